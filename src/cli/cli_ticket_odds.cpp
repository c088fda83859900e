// SPDX-License-Identifier: GPL-3.0-or-later
// ticket odds: a ticket file's exact odds over every drawing of a game.
#include <memory>
#include <string>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/file_io.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_odds.h"

namespace pelmora::cli {

namespace {

// Computes the odds of a ticket set for a game with a given highest number and prints them as text
// or JSON. The options fill a shared OddsArguments, which the callback passes to Odds. Odds
// settles the highest number, lets ComputeTicketOdds fill one TicketOdds, and both output forms
// draw on that result.
struct OddsArguments {
  std::string file;
  int lotto = 0;
  bool json = false;
};

void Odds(const OddsArguments& args) {
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  // Without --lotto the game is the one the program offers for such a set.
  const int highest = args.lotto > 0 ? args.lotto : (set.numbersPerTicket() == 5 ? 39 : 49);
  if (highest > 60) UsageError("--lotto must be at most 60");
  TicketOdds odds;
  // ComputeTicketOdds gets only the set and not its path, so the file's name is put in front of
  // the reason here.
  if (Status counted = ComputeTicketOdds(set, highest, odds); !counted)
    Refuse(args.file + ": " + counted.reason());
  if (args.json) {
    nlohmann::json document = {{"numbersPerTicket", odds.pick},
                               {"lotto", odds.highest},
                               {"tickets", odds.tickets},
                               {"drawings", odds.drawings},
                               {"bestMatch", odds.bestMatch},
                               {"ticketMatches", odds.ticketMatches},
                               {"winning", odds.winning}};
    // Without a condition the "guarantee" key is absent, not null, so a reader of the JSON must
    // test for it.
    if (odds.hasCondition) {
      document["guarantee"] = {{"numbersToWheel", odds.wheeled},
                               {"guaranteeMatch", odds.guaranteeMatch},
                               {"guaranteeIf", odds.guaranteeIf},
                               {"drawings", odds.conditionDrawings},
                               {"kept", odds.conditionKept}};
    }
    PrintJson(document);
    return;
  }
  for (const std::string& line : TicketOddsLines(odds, BaseName(args.file))) std::cout << line << "\n";
}

}  // namespace

void AddTicketOddsCommands(CommandGroups& groups) {
  auto odds = std::make_shared<OddsArguments>();
  CLI::App* command = groups.ticket.add_subcommand(
      "odds", "Exact odds of a ticket set: in how many of the game's drawings its best ticket matches each count");
  command->add_option("file", odds->file, "Ticket file (*.tkt)")->required();
  // The range check applies only to a value that was typed. The initial 0 therefore stays as the
  // sign for "not given", and a user cannot enter 0 to mean the same.
  command->add_option("--lotto", odds->lotto,
                      "The game's highest number (default 39 for tickets of 5 numbers, else 49)")
      ->check(CLI::Range(1, 60));
  command->add_flag("--json", odds->json, "Print JSON");
  command->callback(Run([odds] { Odds(*odds); }));
}

}  // namespace pelmora::cli
