// SPDX-License-Identifier: GPL-3.0-or-later
// ticket bonus: one bonus number per ticket set into a ticket file, or
// every bonus number removed, as Add To Ticket File and Remove From Ticket
// File leave the set; the file is saved in place.
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "tickets/ticket_bonus.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_tiers.h"

namespace pelmora::cli {

namespace {

// Turns the parsed options into one read, change and write of a ticket file.
// AddTicketBonusCommands binds the options to a shared BonusArguments, and its callback hands that
// to Bonus once the command line is parsed. Bonus then takes one of two paths: sets with
// second-drum numbers have those replaced, other sets get or lose their bonus numbers. Either way
// the file is written before the result is printed, so the output describes what was saved.
struct BonusArguments {
  std::string file;
  std::string set;
  bool remove = false;
  int lotto = 0;  // 0: 49, or the second drum's highest number
  bool json = false;
};

void Bonus(const BonusArguments& args) {
  // True when both or neither are given: no --set and no --remove compares true with true, --set
  // together with --remove compares false with false. The checks in this function have no return
  // behind them, so they rely on UsageError and Refuse not coming back.
  if (args.set.empty() == !args.remove) UsageError("give either --set or --remove");
  // 0 stands for an option that was not given and passes; 61 or -1 is refused.
  if (args.lotto != 0 && (args.lotto < 1 || args.lotto > 60)) UsageError("--lotto must be 1 to 60");
  TicketSet set;
  // Declared at function level so that the lock object lives until the end, across the read, the
  // change and the write. Locking after the read could let another holder of the lock change the
  // file in between.
  FileLock lock;
  LockOrRefuse(args.file, lock);
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  // A game's tickets carry their second drum's numbers in place of a bonus.
  if (set.extraCount > 0) {
    if (args.remove) Refuse("The tickets of \"" + args.file + "\" need their second-drum numbers; they cannot be removed.");
    if (args.lotto != 0) UsageError("--lotto does not go with second-drum numbers: the ticket file gives their range");
    // The list is flat, ticket after ticket: with two second-drum numbers per ticket, the first
    // two belong to the first ticket and the next two to the second.
    if (Status given = SetTicketExtra(set, ParseNumberList(args.set)); !given) UsageError(given.reason());
    if (Status written = WriteTicketFile(args.file, set); !written) Refuse(written.reason());
    nlohmann::json extra = nlohmann::json::array();
    for (int t = 0; t < set.ticketCount(); ++t) extra.push_back(TicketExtraNumbers(set, t));
    if (args.json) {
      // bonusNumbers is null when hasBonus is 0, so the key is present in both cases.
      PrintJson({{"hasBonus", set.hasBonus},
                 {"bonusNumbers", set.hasBonus != 0 ? nlohmann::json(set.bonusNumbers) : nlohmann::json()},
                 {"extra", extra}});
      return;
    }
    std::cout << "extra:";
    for (int t = 0; t < set.ticketCount(); ++t) std::cout << " " << JoinNumbers(TicketExtraNumbers(set, t));
    std::cout << "\n";
    return;
  }
  if (args.remove) {
    DropTicketBonus(set);
  } else if (Status given = SetTicketBonus(set, ParseNumberList(args.set), args.lotto != 0 ? args.lotto : 49); !given) {
    UsageError(given.reason());
  }
  if (Status written = WriteTicketFile(args.file, set); !written) Refuse(written.reason());

  if (args.json) {
    PrintJson({{"hasBonus", set.hasBonus},
               {"bonusNumbers", set.hasBonus != 0 ? nlohmann::json(set.bonusNumbers) : nlohmann::json()}});
    return;
  }
  std::cout << "hasBonus: " << set.hasBonus << "\n";
  std::cout << "bonusNumbers: " << (set.hasBonus != 0 ? JoinNumbers(set.bonusNumbers) : "none") << "\n";
}

}  // namespace

// The options keep references to the fields of `bonus` and fill them at parse time, after this
// function has returned. The callback's copy of the shared pointer keeps them alive until then.
void AddTicketBonusCommands(CommandGroups& groups) {
  auto bonus = std::make_shared<BonusArguments>();
  CLI::App* command = groups.ticket.add_subcommand(
      "bonus", "Give every ticket of a ticket file its bonus number, or remove them all, and save");
  command->add_option("file", bonus->file, "Ticket file (*.tkt)")->required();
  auto* setOption =
      command->add_option("--set", bonus->set,
                          "One bonus number per ticket, in ticket order: a,b,c,... (a game's tickets: their "
                          "second-drum numbers, ticket after ticket)");
  auto* removeOption = command->add_flag("--remove", bonus->remove, "Remove every bonus number");
  // The parser refuses the two together; that neither was given is found only in Bonus.
  setOption->excludes(removeOption);
  command->add_option("--lotto", bonus->lotto,
                      "The highest bonus number allowed (default 49); a game's second-drum numbers keep their own range");
  command->add_flag("--json", bonus->json, "Print JSON");
  command->callback(Run([bonus] { Bonus(*bonus); }));
}

}  // namespace pelmora::cli
