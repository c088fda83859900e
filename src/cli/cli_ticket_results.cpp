// ticket check and ticket list: a ticket file against winning numbers, by the
// code that draws the ticket window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/sound_clips.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"

namespace pelmora::cli {

namespace {

struct ResultArguments {
  std::string file;
  std::string numbers;
  int bonus = 0;
  bool json = false;
};

TicketSet ReadSet(const std::string& file) {
  TicketSet set;
  if (Status read = ReadTicketFile(file, set); !read) Refuse(read.reason());
  return set;
}

// The winning drawing as the winning-number dialog leaves it: the numbers in
// the order given, empty slots after them.
DrawRecord WinningDraw(const ResultArguments& args) {
  DrawRecord draw;
  const std::vector<int16_t> numbers = ParseNumberList(args.numbers);
  if (numbers.size() > draw.numbers.size()) {
    UsageError("at most 7 winning numbers: \"" + args.numbers + "\"");
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > 60) {
      UsageError("winning numbers lie in 1..60: \"" + args.numbers + "\"");
    }
    for (size_t j = 0; j < i; ++j) {
      if (numbers[j] == numbers[i]) {
        UsageError("The winning number " + std::to_string(numbers[i]) + " is given twice: \"" + args.numbers +
                   "\".");
      }
    }
    draw.numbers[i] = numbers[i];
  }
  if (args.bonus < 0 || args.bonus > 60) UsageError("the bonus lies in 1..60 (0 for none)");
  draw.bonus = static_cast<int16_t>(args.bonus);
  return draw;
}

nlohmann::json ClipJson(const std::optional<SoundClip>& clip) {
  return clip ? nlohmann::json(std::string(ClipName(*clip))) : nlohmann::json();
}

void Check(const ResultArguments& args) {
  const DrawRecord draw = WinningDraw(args);
  const TicketSet set = ReadSet(args.file);
  const int count = CountWinningNumbers(draw);
  // A drawing of this game draws as many numbers as a ticket holds.
  if (count != set.numbersPerTicket()) {
    UsageError(std::to_string(count) + " winning numbers were given; the tickets of \"" + args.file + "\" have " +
               std::to_string(set.numbersPerTicket()) + ".");
  }
  const std::vector<std::vector<int16_t>> tickets = SplitRows(set.tickets, set.numbersPerTicket());
  std::vector<TicketResult> results;
  for (int k = 0; k < set.ticketCount(); ++k) results.push_back(ResultOfTicket(set, k, draw, true));
  const bool shown = !results.empty() && results.front().shown;

  if (args.json) {
    nlohmann::json document;
    document["numbersPerTicket"] = set.numbersPerTicket();
    document["winningNumbers"] = std::vector<int16_t>(draw.numbers.begin(), draw.numbers.begin() + count);
    document["bonus"] = draw.bonus;
    document["resultsShown"] = shown;
    nlohmann::json list = nlohmann::json::array();
    for (size_t k = 0; k < results.size(); ++k) {
      list.push_back({{"ticket", k + 1},
                      {"numbers", k < tickets.size() ? tickets[k] : std::vector<int16_t>{}},
                      {"m", results[k].matches},
                      {"bonusHit", results[k].bonusHit},
                      {"red", results[k].red},
                      {"clip", ClipJson(results[k].clip)}});
    }
    document["tickets"] = list;
    PrintJson(document);
    return;
  }
  if (!shown) {
    std::cout << "no results: " << count << " winning numbers for tickets of " << set.numbersPerTicket()
              << " numbers\n";
    return;
  }
  for (size_t k = 0; k < results.size(); ++k) {
    const TicketResult& r = results[k];
    std::cout << "ticket " << k + 1 << ": " << (k < tickets.size() ? JoinNumbers(tickets[k]) : "")
              << "  m=" << r.matches << " bonusHit=" << (r.bonusHit ? "yes" : "no")
              << " red=" << (r.red ? "yes" : "no") << " clip="
              << (r.clip ? std::string(ClipName(*r.clip)) : "none") << "\n";
  }
}

void List(const ResultArguments& args) {
  const bool entered = !args.numbers.empty();
  const DrawRecord draw = entered ? WinningDraw(args) : DrawRecord{};
  const TicketSet set = ReadSet(args.file);
  const std::vector<ListingLine> lines = TicketListingLines(set, draw, entered);
  if (args.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const ListingLine& line : lines) {
      list.push_back({{"text", JsonText(line.text)},
                      {"color", {line.color.red, line.color.green, line.color.blue}}});
    }
    PrintJson({{"lines", list}});
    return;
  }
  for (const ListingLine& line : lines) std::cout << ListLine(line.text) << "\n";
}

void AddCommonOptions(CLI::App* command, ResultArguments& args, bool numbersRequired) {
  command->add_option("file", args.file, "Ticket file (*.tkt)")->required();
  CLI::Option* numbers =
      command->add_option("--numbers", args.numbers, "Winning numbers in the order drawn, e.g. 3,14,22,31,40,45");
  if (numbersRequired) numbers->required();
  command->add_option("--bonus", args.bonus, "Winning bonus number (0 for none)")->needs(numbers);
  command->add_flag("--json", args.json, "Print JSON");
}

}  // namespace

void AddTicketResultCommands(CommandGroups& groups) {
  auto check = std::make_shared<ResultArguments>();
  CLI::App* checkCommand = groups.ticket.add_subcommand(
      "check", "Each ticket's matches, bonus mark, colour and clip against winning numbers");
  AddCommonOptions(checkCommand, *check, true);
  checkCommand->callback(Run([check] { Check(*check); }));

  auto list = std::make_shared<ResultArguments>();
  CLI::App* listCommand = groups.ticket.add_subcommand(
      "list", "The ticket window's listing, line by line (fields parted by tabs)");
  AddCommonOptions(listCommand, *list, false);
  listCommand->callback(Run([list] { List(*list); }));
}

}  // namespace pelmora::cli
