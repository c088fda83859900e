// SPDX-License-Identifier: GPL-3.0-or-later
// stats numbers, bonus, pairs, skips: the counts behind the chart and table
// windows, over a date range of a history database file.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "analysis/chart_window.h"
#include "analysis/statistics.h"
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/processing_dialog.h"

namespace pelmora::cli {

namespace {

// Counts drawings of a history database over a date range and prints the result as text or JSON.
// AddStatsCommands registers the subcommands; their callbacks enter RunStats, or RunExtra for the
// second drum's counts. Both check the arguments and output paths first, then read and sort the
// database, find the range and print. SaveWindowFiles comes last and builds the matching window's
// view over the same dates for --csv and --png. The newest-first order set by OpenDatabase is what
// the default dates rest on.
enum class StatsCommand { Numbers, Bonus, Pairs, Skips };

// Filled by CLI11 and shared by the subcommands, though not all of them offer every option; a
// field without an option keeps its default.
struct StatsArguments {
  std::string database;
  std::string end;
  std::string start;
  bool useBonus = false;
  bool json = false;
  // An empty png or csv path means that file was not asked for.
  std::string png;
  std::string csv;
  bool force = false;
  // The second drum's table in place of the main drum's.
  bool extra = false;
};

// The database as the program opens it: read, then sorted newest first.
DrawDatabase OpenDatabase(const std::string& file) {
  DrawDatabase db;
  // fileName always ends up as a full path, with the current folder put before a relative one.
  if (IsAbsolutePath(file)) {
    db.fileName = file;
  } else {
    // With an error_code, a current folder that cannot be read ends in a refusal with its reason,
    // not in an exception.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) Refuse("cannot find the current folder: " + ec.message());
    db.fileName = JoinPath(here.string(), file);
  }
  db.folder.clear();
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  // RangeOf and SaveWindowFiles read front() as the newest date and back() as the oldest, which
  // holds only after this sort.
  SortNewestFirst(db);
  return db;
}

// The range the statistics options would give: the dates asked for, or
// the newest and the oldest drawing.
DrawRange RangeOf(const DrawDatabase& db, const std::optional<DrawDate>& end,
                  const std::optional<DrawDate>& start) {
  DrawDate newest;
  DrawDate oldest;
  // An empty database is not refused here: both dates keep their default values, and front() and
  // back() are not touched.
  if (!db.draws.empty()) {
    newest = db.draws.front().date;
    oldest = db.draws.back().date;
  }
  return FindDrawRange(db, end ? *end : newest, start ? *start : oldest);
}

// Keeps the loops over the counting tables between 0 and kTableNumbers whatever the file says: 49
// stays 49, a negative value becomes 0 and gives no rows.
int Highest(const DrawDatabase& db) { return std::clamp<int>(db.numbersInLotto, 0, kTableNumbers); }

// limit is one past the last drawing, so positions 0 to 9 appear as first 0 and limit 10.
nlohmann::json RangeJson(DrawRange range) {
  return {{"first", range.first}, {"limit", range.limit}, {"drawings", range.size()}};
}

void PrintRange(DrawRange range) {
  std::cout << Format("range: %d to %d (%s)\n", range.first, range.limit,
                      Counted(range.size(), "drawing", "drawings").c_str());
}

// Serves both the numbers and the bonus chart. bonusChart picks the counter, and bonusCounted
// affects the count for the numbers chart only.
void PrintFrequencies(const DrawDatabase& db, DrawRange range, bool bonusCounted, bool bonusChart,
                      bool json) {
  const int highest = Highest(db);
  const FrequencyTable chart = bonusChart
                                   ? CountBonusNumbers(db, range)
                                   : CountNumbers(db, range, bonusCounted, FrequencyOrder::NumberOrder);
  // A copy is sorted, because the table is printed in number order and the numbers by count follow
  // it.
  FrequencyTable sorted = chart;
  SortByCountAscending(sorted, highest);
  // The kind and the bonus rule go along with the range size, as the expected count depends on how
  // many numbers each drawing adds.
  const float average = StatisticalAverage(bonusChart ? ChartKind::Bonus : ChartKind::Numbers, range.size(),
                                           db.kind, highest, bonusCounted);
  const auto first = chart.begin();
  // Stops after the game's highest number, so the unused tail of the fixed-size table is not
  // listed.
  const auto last = chart.begin() + highest;

  if (json) {
    nlohmann::json document = RangeJson(range);
    // Left out for the bonus chart, where the choice does not affect the counts.
    if (!bonusChart) document["bonusCounted"] = bonusCounted;
    nlohmann::json table = nlohmann::json::array();
    for (auto entry = first; entry != last; ++entry) {
      table.push_back({{"number", entry->number}, {"count", entry->count}});
    }
    nlohmann::json order = nlohmann::json::array();
    for (int k = 0; k < highest; ++k) order.push_back(sorted[static_cast<size_t>(k)].number);
    document["frequencyTable"] = table;
    document["sortedNumbers"] = order;
    document["statisticalAverage"] = average;
    PrintJson(document);
    return;
  }
  PrintRange(range);
  if (!bonusChart) std::cout << "bonus counted: " << (bonusCounted ? "yes" : "no") << "\n";
  std::cout << "number count\n";
  for (auto entry = first; entry != last; ++entry) {
    std::cout << Format("    %2d %5d\n", entry->number, entry->count);
  }
  std::cout << "by count:";
  for (int k = 0; k < highest; ++k) std::cout << Format(" %d", sorted[static_cast<size_t>(k)].number);
  std::cout << "\n" << Format("Statistical Average = %6.2f", static_cast<double>(average)) << "\n";
}

void PrintPairs(const DrawDatabase& db, DrawRange range, bool bonusCounted, bool json) {
  NoProcessingDialog notice;
  const PairList pairs = ListPairs(db, range, bonusCounted, notice);
  // The threshold is reported beside the list and does not shorten it; every pair from ListPairs
  // is printed.
  const int threshold = TopPairThreshold(pairs);
  if (json) {
    nlohmann::json document = RangeJson(range);
    document["bonusCounted"] = bonusCounted;
    nlohmann::json list = nlohmann::json::array();
    for (const PairEntry& pair : pairs) {
      list.push_back({{"higher", pair.higher}, {"lower", pair.lower}, {"count", pair.count}});
    }
    document["pairList"] = list;
    document["topPairThreshold"] = threshold;
    PrintJson(document);
    return;
  }
  PrintRange(range);
  std::cout << "bonus counted: " << (bonusCounted ? "yes" : "no") << "\n";
  std::cout << Format("top pair threshold: %d\n", threshold);
  std::cout << "higher lower count\n";
  for (const PairEntry& pair : pairs) {
    // The cast matches the %5u in the format.
    std::cout << Format("    %2d    %2d %5u\n", pair.higher, pair.lower, static_cast<unsigned>(pair.count));
  }
}

// extraName is given for the second drum only and adds a line to the text output; db is then the
// drum's own database, so highest is the drum's as well.
void PrintSkips(const DrawDatabase& db, DrawRange range, bool bonusCounted, bool json,
                const std::string& extraName = {}) {
  const int highest = Highest(db);
  const SkipTable skips = BuildSkipMatrix(db, range, bonusCounted);
  if (json) {
    nlohmann::json document = RangeJson(range);
    document["bonusCounted"] = bonusCounted;
    nlohmann::json matrix = nlohmann::json::array();
    nlohmann::json peaks = nlohmann::json::array();
    for (int r = 0; r < highest; ++r) {
      // Row r belongs to number r + 1: the first row of the matrix and the first peak are those of
      // number 1.
      matrix.push_back(skips.matrix[static_cast<size_t>(r)]);
      peaks.push_back(skips.peak[static_cast<size_t>(r)]);
    }
    document["skipMatrix"] = matrix;
    document["skipPeak"] = peaks;
    PrintJson(document);
    return;
  }
  PrintRange(range);
  if (!extraName.empty()) std::cout << "second drum: " << extraName << "\n";
  std::cout << "bonus counted: " << (bonusCounted ? "yes" : "no") << "\n";
  // The heading describes 60 cells in a row: 0 to 58 make 59 single columns, and the last one
  // gathers 59 and more.
  std::cout << "number peak | drawings skipped 0 to 58, then 59 or more\n";
  for (int r = 0; r < highest; ++r) {
    // r + 1 turns the row index into the number it stands for, so row 0 is printed as 1.
    std::cout << Format("    %2d %4d |", r + 1, skips.peak[static_cast<size_t>(r)]);
    for (int16_t cell : skips.matrix[static_cast<size_t>(r)]) std::cout << Format(" %d", cell);
    std::cout << "\n";
  }
}

// Links a subcommand to the window whose picture and CSV it saves. The return after the switch is
// reached only by a value outside the enumeration.
ChartKind KindOf(StatsCommand command) {
  switch (command) {
    case StatsCommand::Numbers: return ChartKind::Numbers;
    case StatsCommand::Bonus: return ChartKind::Bonus;
    case StatsCommand::Pairs: return ChartKind::Pairs;
    case StatsCommand::Skips: return ChartKind::Skipping;
  }
  return ChartKind::Numbers;
}

// --png and --csv: the window's picture and its numbers, made by the
// window's own code over the same range and bonus rule.
void SaveWindowFiles(const StatsArguments& args, ChartKind kind, const DrawDatabase& db,
                     const std::optional<DrawDate>& end, const std::optional<DrawDate>& start,
                     ChartDrum drum = ChartDrum::Main) {
  // Leaves early when neither file is wanted, so no window state is built for a plain count.
  if (args.png.empty() && args.csv.empty()) return;
  DateRange dates;
  // Same defaults as RangeOf, so the files cover the drawings that were printed; an empty database
  // leaves the dates at their defaults.
  if (!db.draws.empty()) {
    dates.end = db.draws.front().date;
    dates.start = db.draws.back().date;
  }
  // Dates from the command line replace the defaults one by one.
  if (end) dates.end = *end;
  if (start) dates.start = *start;
  // Takes the --use-bonus flag itself and not the worked-out bonusCounted, leaving the bonus rule
  // to the window's code.
  const ProgramState state = AnalysisState(db, dates, args.useBonus);
  if (!args.csv.empty()) {
    NoProcessingDialog notice;
    // Fixed cell size: the CSV is text and needs no font measured, whereas SaveChartPicture
    // measures the real one.
    const ChartView view(state, kind, {8, 16}, notice, drum);
    // Goes before the picture, so a CSV that cannot be written ends the command with no PNG made.
    if (Status saved = WriteFileAtomically(args.csv, view.Csv()); !saved) Refuse(saved.reason());
  }
  if (!args.png.empty()) SaveChartPicture(state, kind, args.png, drum);
}

// The call checked and the outputs too, then the dates asked for.
std::pair<std::optional<DrawDate>, std::optional<DrawDate>> CheckedArguments(const StatsArguments& args) {
  // True when exactly one date is given. Both or neither pass, and neither means the whole
  // history.
  if (args.end.empty() != args.start.empty()) UsageError("--end and --start go together");
  CheckOutputFiles({args.csv, args.png}, {args.database}, args.force);
  std::optional<DrawDate> end;
  std::optional<DrawDate> start;
  // An option not given stays an empty optional, which RangeOf and SaveWindowFiles replace with
  // the newest or oldest date.
  if (!args.end.empty()) end = ParseDateArgument(args.end);
  if (!args.start.empty()) start = ParseDateArgument(args.start);
  return {end, start};
}

// Runs one of the four counting commands. The printed table comes before the saved files, so if
// saving is refused the counts have already been shown.
void RunStats(const StatsArguments& args, StatsCommand command) {
  // Settled before the database is opened, so a wrong date or a forbidden output is reported
  // without reading it.
  const auto [end, start] = CheckedArguments(args);

  const DrawDatabase db = OpenDatabase(args.database);
  // Only the skips command registers --extra, so this branch always concerns the skip table.
  if (args.extra) {
    RefuseWithoutSecondDrum(db, db.fileName);
    // The table is built from a database derived for the second drum, and the range is found in
    // that one. The window files get the original db instead, with ChartDrum::Second telling the
    // view which drum to show.
    const DrawDatabase drum = SecondDrumDatabase(db);
    // The bonus rule is passed as false: a bonus number is not part of the second drum's count.
    PrintSkips(drum, RangeOf(drum, end, start), false, args.json, db.game.extraName);
    SaveWindowFiles(args, ChartKind::Skipping, db, end, start, ChartDrum::Second);
    return;
  }
  const DrawRange range = RangeOf(db, end, start);
  // The outcome may differ from the flag, since the database has a say; the output reports this
  // value.
  const bool bonusCounted = BonusCounted(db, args.useBonus);
  switch (command) {
    case StatsCommand::Numbers:
      PrintFrequencies(db, range, bonusCounted, false, args.json);
      break;
    case StatsCommand::Bonus:
      PrintFrequencies(db, range, bonusCounted, true, args.json);
      break;
    case StatsCommand::Pairs:
      PrintPairs(db, range, bonusCounted, args.json);
      break;
    case StatsCommand::Skips:
      PrintSkips(db, range, bonusCounted, args.json);
      break;
  }
  SaveWindowFiles(args, KindOf(command), db, end, start);
}

// Registers one counting command. CLI11 writes into args while parsing, and the callback's copy of
// the shared_ptr keeps it alive until then.
void AddStats(CLI::App& group, const std::string& name, const std::string& description, StatsCommand command) {
  auto args = std::make_shared<StatsArguments>();
  CLI::App* sub = group.add_subcommand(name, description);
  sub->add_option("database", args->database, "History database file (*.db5, *.db6, *.db7)")->required();
  sub->add_option("--end", args->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  sub->add_option("--start", args->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  sub->add_flag("--use-bonus", args->useBonus, "Count the bonus number as one more drawn number");
  sub->add_flag("--json", args->json, "Print JSON");
  sub->add_option("--png", args->png, "Also save the window's picture as a PNG file");
  sub->add_option("--csv", args->csv, "Also save the window's numbers as a CSV file");
  AddForceFlag(sub, args->force);
  // Offered for skips alone; the second drum's frequency counts have their own command, stats
  // extra.
  if (command == StatsCommand::Skips) {
    sub->add_flag("--extra", args->extra, "The second drum's table (a game with a second drum)");
  }
  sub->callback(Run([args, command] { RunStats(*args, command); }));
}

// stats extra: the second drum's counts over the range, with the numbers
// in order of count (ascending, lower number first on a tie) and the
// average a number would have.
void PrintExtraCounts(const DrawDatabase& db, DrawRange range, bool json) {
  const std::vector<FrequencyEntry> table = CountExtraNumbers(db, range);
  std::vector<FrequencyEntry> sorted = table;
  // A stable sort keeps equal counts in table order. With counts 5 for number 3 and 2 for numbers
  // 4 and 7, the order is 4, 7, 3.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FrequencyEntry& a, const FrequencyEntry& b) { return a.count < b.count; });
  // Drawings times numbers per drawing, spread over the drum's numbers: 100 drawings of 2 from 12
  // give 200 / 12, about 16.67. The cast comes first so that the division is not cut to a whole
  // number, and a drum without numbers gives 0 instead of a division by zero.
  const double average =
      db.game.extraHighest > 0 ? static_cast<double>(range.size()) * db.game.extraCount / db.game.extraHighest : 0.0;
  if (json) {
    nlohmann::json document = RangeJson(range);
    document["extraName"] = db.game.extraName;
    nlohmann::json counts = nlohmann::json::array();
    for (const FrequencyEntry& entry : table) counts.push_back({{"number", entry.number}, {"count", entry.count}});
    nlohmann::json order = nlohmann::json::array();
    for (const FrequencyEntry& entry : sorted) order.push_back(entry.number);
    document["frequencyTable"] = counts;
    document["sortedNumbers"] = order;
    document["statisticalAverage"] = average;
    PrintJson(document);
    return;
  }
  PrintRange(range);
  std::cout << "second drum: " << db.game.extraName << "\n";
  std::cout << "number count\n";
  for (const FrequencyEntry& entry : table) std::cout << Format("    %2d %5d\n", entry.number, entry.count);
  std::cout << "by count:";
  for (const FrequencyEntry& entry : sorted) std::cout << Format(" %d", entry.number);
  std::cout << "\n" << Format("Statistical Average = %6.2f", average) << "\n";
}

// Follows the same order as RunStats, but reads the second drum's counts straight from the opened
// database, without a derived one.
void RunExtra(const StatsArguments& args) {
  const auto [end, start] = CheckedArguments(args);
  const DrawDatabase db = OpenDatabase(args.database);
  // Stands before the counting, which needs a game with a second drum.
  RefuseWithoutSecondDrum(db, db.fileName);
  PrintExtraCounts(db, RangeOf(db, end, start), args.json);
  // The numbers chart of the second drum is the window that shows these counts.
  SaveWindowFiles(args, ChartKind::Numbers, db, end, start, ChartDrum::Second);
}

}  // namespace

// stats extra is set up by hand instead of through AddStats, because it runs RunExtra and offers
// no --use-bonus; the other four share AddStats.
void AddStatsCommands(CommandGroups& groups) {
  auto extra = std::make_shared<StatsArguments>();
  CLI::App* extraCommand = groups.stats.add_subcommand(
      "extra", "How often each number of the second drum was drawn, its order by count and the average");
  extraCommand->add_option("database", extra->database, "History database file (*.db5, *.db6, *.db7)")->required();
  extraCommand->add_option("--end", extra->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  extraCommand->add_option("--start", extra->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  extraCommand->add_flag("--json", extra->json, "Print JSON");
  extraCommand->add_option("--png", extra->png, "Also save the second drum's chart as a PNG file");
  extraCommand->add_option("--csv", extra->csv, "Also save the second drum's numbers as a CSV file");
  AddForceFlag(extraCommand, extra->force);
  // The lambda holds its own shared_ptr, so the options filled in by parsing are still there when
  // RunExtra reads them.
  extraCommand->callback(Run([extra] { RunExtra(*extra); }));

  AddStats(groups.stats, "numbers",
           "How often each number was drawn (the numbers chart), its order by count and the average",
           StatsCommand::Numbers);
  AddStats(groups.stats, "bonus", "How often each number was the bonus (the bonus chart) and the average",
           StatsCommand::Bonus);
  AddStats(groups.stats, "pairs", "Every pair of numbers by how often it was drawn, and the top-ten limit",
           StatsCommand::Pairs);
  AddStats(groups.stats, "skips", "How many drawings each number skipped before returning, and each row's peak",
           StatsCommand::Skips);
}

}  // namespace pelmora::cli
