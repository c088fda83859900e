// SPDX-License-Identifier: GPL-3.0-or-later
// filter count and filter apply: the filters given as options or read from
// a filter file, applied to every combination of a game (or of the player's
// numbers) and to a ticket file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "cli/cli_filter_options.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "tickets/filtered_tickets.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_filters.h"
#include "tickets/ticket_odds.h"

namespace pelmora::cli {

// Builds the filter count and filter apply verbs and the condition options they share. Parsing
// only stores text in a ConditionOptions; when a verb runs, FilterConditions turns that text into
// filters, and FilterGameFor adds the pick, the highest number and, for max-shared, the recent
// drawings. Count walks the combinations of a game, Apply the tickets of a file. Both check the
// output path first, then build filters and game in that order, compute, write the file if one is
// asked for, and print last.
void AddConditionOptions(CLI::App* command, ConditionOptions& options) {
  command->add_option("--filters,--filter", options.filterFile, "A filter file (*.flt); options given as well replace its lines");
  const std::vector<std::pair<const char*, const char*>> conditions = {
      {"sum", "A-B: the sum of the numbers from A to B"},
      {"odd", "A-B: A to B odd numbers"},
      {"low", "A-B: A to B low numbers (at most half the highest, rounded down)"},
      {"max-run", "K: no more than K consecutive numbers"},
      {"max-per-decade", "K: at most K numbers from any decade (1-9, 10-19, ...)"},
      {"max-same-final-digit", "K: at most K numbers ending in the same digit"},
      {"include", "a,b,...: numbers every ticket holds"},
      {"exclude", "a,b,...: numbers no ticket holds"},
      {"max-shared", "K: at most K numbers shared with any of the last D drawings (with --last, --db)"},
      {"last", "D: the newest D drawings of --db"},
  };
  for (const auto& [name, help] : conditions) {
    // The lambda runs during parsing, when this loop is over, so it keeps its own copy of the
    // name. The options object is held by reference and must outlive the parse.
    command->add_option_function<std::string>(
        std::string("--") + name,
        [&options, name = std::string(name)](const std::string& value) { options.given.emplace_back(name, value); },
        help);
  }
  command->add_option("--db", options.database, "History database for --max-shared (*.db5, *.db6, *.db7)");
}

TicketFilters FilterConditions(const ConditionOptions& options) {
  TicketFilters filters;
  // The file is read before the options are applied, so an option has the last word: a file with
  // sum 100-150 and --sum 120-180 end up as 120-180.
  if (!options.filterFile.empty())
    if (Status read = ReadFilterFile(options.filterFile, filters); !read) Refuse(read.reason());
  for (const auto& [name, value] : options.given) {
    if (Status set = SetFilterCondition(filters, name, value); !set)
      UsageError("--" + name + " " + value + ": " + set.reason() + ".");
  }
  // The test is true when just one of the two is present, last being 0 when absent. It looks at
  // the merged filters, so one of the pair may come from the file and the other from an option.
  if (filters.maxShared.has_value() != (filters.last > 0)) UsageError("--max-shared and --last come together.");
  // This also runs after the merge, so it catches a number included by the file and excluded by an
  // option. The first such number ends the call.
  for (int16_t v : filters.include)
    if (std::find(filters.exclude.begin(), filters.exclude.end(), v) != filters.exclude.end())
      UsageError(Format("The number %d is both included and excluded.", v));
  return filters;
}

FilterGame FilterGameFor(const ConditionOptions& options, const TicketFilters& filters, int pick, int highest) {
  FilterGame game{pick, highest, {}};
  // Without max-shared no drawings are needed, so a database given with --db is not even opened.
  if (!filters.maxShared) return game;
  if (options.database.empty()) UsageError("--max-shared compares with a database: give it with --db.");
  const DrawDatabase db = OpenHistoryDatabase(options.database);
  // A database of 5-number drawings is refused for 6-number tickets, so shared numbers are counted
  // only between rows of the same size.
  if (db.kind != pick)
    Refuse(Format("The database \"%s\" draws %d numbers; the tickets hold %d.", options.database.c_str(), db.kind,
                  pick));
  // FilterConditions has already made sure that last is above 0 whenever maxShared is set. Filters
  // built in another way need the same check before they come here.
  game.recent = RecentDrawings(db, filters.last);
  return game;
}

namespace {

struct CountArguments {
  ConditionOptions conditions;
  int lotto = 49;
  int pick = 6;
  // Empty means the whole game from 1 to lotto; otherwise only combinations of these numbers are
  // counted.
  std::string numbers;
  std::string output;
  bool force = false;
  bool json = false;
};

void Count(const CountArguments& args) {
  // Checked before any file is read or combination counted, so an unusable output ends the call
  // before the long work. The input files are handed over along with the output.
  CheckOutputFiles({args.output}, {args.conditions.filterFile, args.conditions.database}, args.force);
  const TicketFilters filters = FilterConditions(args.conditions);
  const FilterGame game = FilterGameFor(args.conditions, filters, args.pick, args.lotto);
  const std::vector<int16_t> numbers = args.numbers.empty() ? std::vector<int16_t>{} : ParseNumberList(args.numbers);
  FilterCount count;
  // Counting comes before the ticket set is built, so conditions that do not fit the game end as a
  // usage error. A failure in building or writing the set further down is a refusal instead.
  if (Status fits = CountPassingCombinations(filters, game, numbers, count); !fits) UsageError(fits.reason());
  if (!args.output.empty()) {
    TicketSet set;
    if (Status made = PassingCombinationsSet(filters, game, numbers, set, count); !made) Refuse(made.reason());
    if (Status written = WriteTicketFile(args.output, set); !written) Refuse(written.reason());
  }
  if (args.json) {
    PrintJson({{"combinations", count.combinations}, {"passing", count.passing}});
    return;
  }
  std::cout << GroupedNumber(count.passing) << " of " << GroupedNumber(count.combinations) << "\n";
  if (!args.output.empty()) std::cout << "written: " << args.output << "\n";
}

struct ApplyArguments {
  ConditionOptions conditions;
  std::string file;
  // 0 means that --lotto was not given, and Apply then chooses by the size of the tickets.
  int lotto = 0;
  std::string output;
  bool force = false;
  bool json = false;
};

void Apply(const ApplyArguments& args) {
  CheckOutputFiles({args.output}, {args.file, args.conditions.filterFile, args.conditions.database}, args.force);
  const TicketFilters filters = FilterConditions(args.conditions);
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  // The option accepts only 1 to 60, so 0 can come only from the default. Tickets of 5 numbers
  // then count as a game up to 39, tickets of any other size as a game up to 49.
  const int highest = args.lotto > 0 ? args.lotto : (set.numbersPerTicket() == 5 ? 39 : 49);
  const FilterGame game = FilterGameFor(args.conditions, filters, set.numbersPerTicket(), highest);
  // The game depends on the ticket size, so this check has to wait until the ticket file is read.
  if (Status fits = CheckFiltersInGame(filters, game); !fits) UsageError(fits.reason());
  const std::vector<FailingTicket> failing = FailingTickets(set, filters, game);
  std::vector<int> remove;
  for (const FailingTicket& f : failing) remove.push_back(f.index);
  // The failing tickets are left out of a new set while the one read stays whole: every f.index is
  // a position in set, and the failing tickets are printed from it below.
  const TicketSet kept = WithoutTickets(set, remove);
  if (!args.output.empty()) {
    // Refuse does not return, so when nothing passes neither the file nor the list of failing
    // tickets appears. Without -o the same outcome is printed as an ordinary result.
    if (kept.ticketCount() == 0) Refuse("No ticket of \"" + args.file + "\" passes the filters; nothing was written.");
    if (Status written = WriteTicketFile(args.output, kept); !written) Refuse(written.reason());
  }
  // Row i holds ticket i, so a failing index picks its row directly. With 6 numbers per ticket,
  // index 2 covers values 12 to 17 and is shown as ticket 3, since the printed numbers start at 1.
  const std::vector<std::vector<int16_t>> tickets = SplitRows(set.tickets, set.numbersPerTicket());
  if (args.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const FailingTicket& f : failing)
      list.push_back({{"ticket", f.index + 1}, {"numbers", tickets[static_cast<size_t>(f.index)]}, {"failed", f.failed}});
    PrintJson({{"tickets", set.ticketCount()}, {"passing", kept.ticketCount()}, {"failing", list}});
    return;
  }
  for (const FailingTicket& f : failing) {
    std::cout << "ticket " << f.index + 1 << ": " << JoinNumbers(tickets[static_cast<size_t>(f.index)]) << ": ";
    for (size_t i = 0; i < f.failed.size(); ++i) std::cout << (i ? "; " : "") << f.failed[i];
    std::cout << "\n";
  }
  std::cout << kept.ticketCount() << " of " << set.ticketCount() << " tickets pass\n";
  if (!args.output.empty()) std::cout << "written: " << args.output << "\n";
}

}  // namespace

void AddFilterCommands(CLI::App& filter) {
  // The options are bound to fields of this object and the callback holds a copy of the pointer,
  // so the object lives on after this function returns, until the command line is parsed and the
  // verb has run.
  auto count = std::make_shared<CountArguments>();
  CLI::App* countCommand = filter.add_subcommand(
      "count", "Count the combinations of a game, or of the numbers given, that pass the filters");
  AddConditionOptions(countCommand, count->conditions);
  countCommand->add_option("--lotto", count->lotto, "The game's highest number (default 49)")->check(CLI::Range(1, 60));
  countCommand->add_option("--pick", count->pick, "Numbers on a ticket (default 6)")->check(CLI::Range(1, 7));
  countCommand->add_option("--numbers", count->numbers, "Count over the combinations of these numbers only");
  countCommand->add_option("-o,--output", count->output,
                           "Write the passing combinations as a ticket file (at most 32767)");
  AddForceFlag(countCommand, count->force);
  countCommand->add_flag("--json", count->json, "Print JSON");
  countCommand->callback(Run([count] { Count(*count); }));

  auto apply = std::make_shared<ApplyArguments>();
  CLI::App* applyCommand =
      filter.add_subcommand("apply", "List the tickets of a ticket file that fail the filters; -o keeps the others");
  applyCommand->add_option("file", apply->file, "Ticket file (*.tkt)")->required();
  AddConditionOptions(applyCommand, apply->conditions);
  applyCommand->add_option("--lotto", apply->lotto, "The game's highest number (default 39 for 5 numbers, else 49)")
      ->check(CLI::Range(1, 60));
  applyCommand->add_option("-o,--output", apply->output, "Write the tickets that pass as a new ticket file");
  AddForceFlag(applyCommand, apply->force);
  applyCommand->add_flag("--json", apply->json, "Print JSON");
  applyCommand->callback(Run([apply] { Apply(*apply); }));
}

}  // namespace pelmora::cli
