// SPDX-License-Identifier: GPL-3.0-or-later
// ticket show: a ticket file as the program opens it.
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_tiers.h"

namespace pelmora::cli {

namespace {

// Prints one ticket file as text or as a JSON document without changing it. The parsed options
// reach Show through a shared ShowArguments held by the verb's callback. Show reads the file into
// a TicketSet, cuts the flat number lists to the sizes in the header, and then writes one of the
// two forms from the same data.
struct ShowArguments {
  std::string file;
  bool json = false;
};

void Show(const ShowArguments& args) {
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  const WheelHeader& header = set.header;
  // The header's numbersToWheel decides how many entries are in use; chosenNumbers must hold at
  // least that many, and entries behind them are not shown.
  const std::vector<int16_t> chosen(set.chosenNumbers.begin(),
                                    set.chosenNumbers.begin() + header.numbersToWheel);
  // The tickets lie in one flat list: with 6 numbers per ticket, 12 entries make two rows.
  const std::vector<std::vector<int16_t>> tickets = SplitRows(set.tickets, header.numbersPerTicket);

  if (args.json) {
    nlohmann::json document = HeaderJson(header);
    document["chosenNumbers"] = chosen;
    document["tickets"] = tickets;
    document["hasBonus"] = set.hasBonus;
    // Null rather than an empty list when the set has no bonus numbers.
    document["bonusNumbers"] = set.hasBonus != 0 ? nlohmann::json(set.bonusNumbers) : nlohmann::json();
    // The game part's fields appear only for a ticket file that has one.
    if (set.gameHighest != 0) {
      document["gameHighest"] = set.gameHighest;
      document["extraCount"] = set.extraCount;
      document["extraHighest"] = set.extraHighest;
      nlohmann::json extra = nlohmann::json::array();
      for (int t = 0; t < set.ticketCount(); ++t) extra.push_back(TicketExtraNumbers(set, t));
      document["extra"] = extra;
    }
    PrintJson(document);
    return;
  }
  PrintHeaderText(header);
  std::cout << "chosenNumbers: " << JoinNumbers(chosen) << "\n";
  std::cout << "tickets:\n";
  for (size_t t = 0; t < tickets.size(); ++t) {
    std::cout << "  " << t + 1 << ": " << JoinNumbers(tickets[t]);
    // Second-drum numbers follow the ticket's own after a "+", so a ticket without them ends at
    // its main numbers.
    if (set.extraCount > 0) std::cout << " + " << JoinNumbers(TicketExtraNumbers(set, static_cast<int>(t)));
    std::cout << "\n";
  }
  std::cout << "hasBonus: " << set.hasBonus << "\n";
  std::cout << "bonusNumbers: " << (set.hasBonus != 0 ? JoinNumbers(set.bonusNumbers) : "none") << "\n";
  // Depends on gameHighest and not on extraCount, so a game without second-drum numbers still gets
  // both lines, the second one starting with "extra: 0 of".
  if (set.gameHighest != 0) {
    std::cout << "gameHighest: " << set.gameHighest << "\n";
    std::cout << "extra: " << set.extraCount << " of " << set.extraHighest << "\n";
  }
}

}  // namespace

// The options write into `show` when the command line is parsed, after this function has ended;
// the pointer copied into the callback keeps it alive.
void AddTicketFileCommands(CommandGroups& groups) {
  auto show = std::make_shared<ShowArguments>();
  CLI::App* command = groups.ticket.add_subcommand(
      "show", "The header, chosen numbers, tickets and bonus numbers of a ticket file");
  command->add_option("file", show->file, "Ticket file (*.tkt)")->required();
  command->add_flag("--json", show->json, "Print JSON");
  command->callback(Run([show] { Show(*show); }));
}

}  // namespace pelmora::cli
