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

namespace pelmora::cli {

namespace {

struct BonusArguments {
  std::string file;
  std::string set;
  bool remove = false;
  int lotto = 49;
  bool json = false;
};

void Bonus(const BonusArguments& args) {
  if (args.set.empty() == !args.remove) UsageError("give either --set or --remove");
  if (args.lotto < 1 || args.lotto > 60) UsageError("--lotto must be 1 to 60");
  TicketSet set;
  FileLock lock;
  LockOrRefuse(args.file, lock);
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  if (args.remove) {
    DropTicketBonus(set);
  } else if (Status given = SetTicketBonus(set, ParseNumberList(args.set), args.lotto); !given) {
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

void AddTicketBonusCommands(CommandGroups& groups) {
  auto bonus = std::make_shared<BonusArguments>();
  CLI::App* command = groups.ticket.add_subcommand(
      "bonus", "Give every ticket of a ticket file its bonus number, or remove them all, and save");
  command->add_option("file", bonus->file, "Ticket file (*.tkt)")->required();
  auto* setOption =
      command->add_option("--set", bonus->set, "One bonus number per ticket, in ticket order: a,b,c,...");
  auto* removeOption = command->add_flag("--remove", bonus->remove, "Remove every bonus number");
  setOption->excludes(removeOption);
  command->add_option("--lotto", bonus->lotto, "The highest bonus number allowed (default 49)");
  command->add_flag("--json", bonus->json, "Print JSON");
  command->callback(Run([bonus] { Bonus(*bonus); }));
}

}  // namespace pelmora::cli
