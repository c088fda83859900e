// SPDX-License-Identifier: GPL-3.0-or-later
// stats cluster, ticket performance and wheel backtest: the region report of
// the cluster chart and the past-performance table, over a date range of a
// history database file.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/past_performance.h"
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "cli/cli_ticket_tiers.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/processing_dialog.h"
#include "tickets/ticket_file.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

// Each of the three commands loads a history database, settles a date range, computes a report and
// prints it as text or JSON, with a CSV file and a picture on request. The database is sorted
// newest first on opening, and both the default date range and the drawing indices depend on that
// order. Bad input ends in Refuse or UsageError, and the code after those calls counts on their
// not returning. The functions ahead of the unnamed namespace can be shared with other commands,
// while AddAnalysisCommands ties the options to the argument structs that the Run functions read.
DrawDatabase OpenHistoryDatabase(const std::string& file) {
  DrawDatabase db;
  if (IsAbsolutePath(file)) {
    db.fileName = file;
  } else {
    // The error_code form reports a current folder that cannot be read as a refusal instead of
    // throwing.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) Refuse("Cannot find the current folder: " + ec.message() + ".");
    db.fileName = JoinPath(here.string(), file);
  }
  // fileName is a full path by now, so no folder goes with it.
  db.folder.clear();
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  SortNewestFirst(db);
  return db;
}

// Needs `db` sorted newest first. Both dates or neither must be given. With neither, the range
// spans the whole database: drawings from 01/03/96 to 05/15/96 give the end 05/15/96 and the start
// 01/03/96. An empty database gives a default DateRange, left for the caller to handle.
DateRange DateRangeArguments(const DrawDatabase& db, const std::string& end, const std::string& start) {
  if (end.empty() != start.empty()) UsageError("--end and --start go together");
  DateRange range;
  if (!end.empty()) {
    range.end = ParseDateArgument(end);
    range.start = ParseDateArgument(start);
  } else if (!db.draws.empty()) {
    range.end = db.draws.front().date;
    range.start = db.draws.back().date;
  }
  return range;
}

void SaveCsvFile(const std::string& csv, const std::string& path) {
  if (Status saved = WriteFileAtomically(path, csv); !saved) Refuse(saved.reason());
}

void RefuseWithoutSecondDrum(const DrawDatabase& db, const std::string& file) {
  if (!db.game.hasExtra()) Refuse(Format("The database \"%s\" is of a game without a second drum.", file.c_str()));
}

// Reads "A-B" as two numbers, and a lone "7" as 7 to 7. The pair keeps the order typed, so "9-3"
// gives 9 and 3; a caller that needs them ascending swaps them itself.
std::pair<int, int> ParseSpan(const std::string& text, const char* option) {
  // The search starts at the second character so that a leading minus stays with the first number:
  // "-3-5" is -3 and 5. An empty text finds no dash and is then refused as a number.
  const size_t dash = text.find('-', 1);
  auto number = [&](std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
    // would otherwise pass as 12. A value too large for an int is refused through `error`.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
      UsageError(Format("%s \"%s\" is not two whole numbers joined by \"-\"", option, text.c_str()));
    }
    return value;
  };
  if (dash == std::string::npos) {
    const int single = number(text);
    return {single, single};
  }
  const std::string_view all(text);
  return {number(all.substr(0, dash)), number(all.substr(dash + 1))};
}

// Matches are counted number by number, so tickets of 6 numbers are refused against a database
// whose drawings have 5.
void CheckPickSize(const TicketSet& set, const DrawDatabase& db, const std::string& what,
                   const std::string& database) {
  if (set.numbersPerTicket() != db.kind) {
    Refuse(Format("The tickets of \"%s\" have %d numbers; the drawings of \"%s\" have %d.", what.c_str(),
                  set.numbersPerTicket(), database.c_str(), db.kind));
  }
}

// Sets up the state of a program with this database open and this date range chosen, for the chart
// code that takes a ProgramState. The database is taken by value: a caller that passes its own
// variable keeps it and pays for a copy.
ProgramState AnalysisState(DrawDatabase db, const DateRange& range, bool useBonus) {
  ProgramState state;
  state.database = std::move(db);
  state.databaseOpen = 1;
  state.statistics.mode = 2;
  state.statistics.endDate = range.end;
  state.statistics.startDate = range.start;
  state.useBonus = useBonus ? 1 : 0;
  return state;
}

namespace {

// What the command line gave. The two spans stay text until RunCluster parses them, since their
// limits depend on the database. An empty `png` or `csv` means no such file is wanted, and empty
// dates mean the whole database.
struct ClusterArguments {
  std::string database;
  std::string drawings;
  std::string numbers;
  std::string end;
  std::string start;
  bool useBonus = false;
  bool json = false;
  std::string png;
  std::string csv;
  bool force = false;
};

void RunCluster(const ClusterArguments& args) {
  // Done before the database is read, so a refused output path costs no work.
  CheckOutputFiles({args.csv, args.png}, {args.database}, args.force);
  DrawDatabase db = OpenHistoryDatabase(args.database);
  const DateRange dates = DateRangeArguments(db, args.end, args.start);
  const DrawRange range = FindDrawRange(db, dates.end, dates.start);
  auto [first, last] = ParseSpan(args.drawings, "--drawings");
  auto [low, high] = ParseSpan(args.numbers, "--numbers");
  // Either order is accepted: 9-3 means 3-9. The limit checks below need the ascending order, as
  // they test one side of each span.
  if (first > last) std::swap(first, last);
  if (low > high) std::swap(low, high);
  // Must come before the next check, whose message names the last drawing as limit - 1 and would
  // make no sense for an empty range.
  if (range.empty()) Refuse(Format("The database \"%s\" holds no drawing in the range.", args.database.c_str()));
  // The indices count from the newest drawing of the whole table, not from the start of the range,
  // and `limit` is one past the last. A range with first 10 and limit 20 accepts 10 to 19.
  if (first < range.first || last >= range.limit) {
    UsageError(Format("--drawings %d-%d lies outside the range's drawings %d to %d", first, last, range.first,
                      range.limit - 1));
  }
  // No number above kTableNumbers can be asked for, whatever the database says. With a count of 0
  // every span is refused, because `high` is then at least 1.
  const int highest = std::clamp<int>(db.numbersInLotto, 0, kTableNumbers);
  if (low < 1 || high > highest) UsageError(Format("--numbers %d-%d lies outside 1 to %d", low, high, highest));
  const auto report = ClusterRegionReport(db, first, last, low, high, BonusCounted(db, args.useBonus));
  if (!report) Refuse(Format("The database \"%s\" cannot be charted.", args.database.c_str()));
  if (!args.png.empty() || !args.csv.empty()) {
    // Built only when a file is wanted, because it copies the database. The chart files get the
    // date range but not the region of --drawings and --numbers. They are saved before anything is
    // printed, so a CSV that cannot be written leaves no report on the output.
    const ProgramState state = AnalysisState(db, dates, args.useBonus);
    if (!args.csv.empty()) {
      NoProcessingDialog notice;
      SaveCsvFile(ChartView(state, ChartKind::Cluster, {8, 16}, notice).Csv(), args.csv);
    }
    if (!args.png.empty()) SaveChartPicture(state, ChartKind::Cluster, args.png);
  }
  if (args.json) {
    // "first" and "limit" describe the date range, not the drawings asked for. "r" is a fraction
    // and "percent" the same value times 100, so 0.125 becomes 12.5.
    nlohmann::json document = {{"first", range.first},       {"limit", range.limit},
                               {"iL", report->iL},           {"iR", report->iR},
                               {"nBot", report->nBot},       {"nTop", report->nTop},
                               {"c", report->count},         {"r", report->share},
                               {"percent", report->share * 100.0f},
                               {"bonusCounted", report->bonusCounted},
                               {"text", report->text}};
    // The bonus keys are left out when the bonus was not counted, so a reader should look at
    // "bonusCounted" first.
    if (report->bonusCounted) {
      document["b"] = report->bonusCount;
      document["bonusPercent"] = report->bonusShare * 100.0f;
    }
    PrintJson(document);
    return;
  }
  std::cout << report->text << "\n";
  std::cout << Format("numbers: %4.2f%c\n", static_cast<double>(report->share * 100.0f), '%');
  if (report->bonusCounted) {
    std::cout << Format("bonus numbers: %4.2f%c\n", static_cast<double>(report->bonusShare * 100.0f), '%');
  }
}

// Keys run from "3" to the pick size: a game of 6 gives "3", "4", "5" and "6". Fewer matches are
// not reported. It starts as an object so that a pick size below 3 still prints {} and not null.
nlohmann::json Counters(const PastPerformance& result, const MatchCounters& counters) {
  nlohmann::json out = nlohmann::json::object();
  for (int m = 3; m <= result.pickSize; ++m) out[std::to_string(m)] = counters[static_cast<size_t>(m)];
  return out;
}

// `tiers`, when not null, is the tier-by-tier report (cli_ticket_tiers.h).
void PrintPerformance(const PastPerformance& result, const std::string& caption, bool json,
                      const nlohmann::json& tiers = nullptr) {
  if (json) {
    // Starts as an array so that a range without drawings prints [] and not null.
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : result.rows) {
      nlohmann::json item = {{"date", FormatDrawDate(row.draw.date)},
                             {"text", PastPerformanceRowText(result, row)},
                             {"matchCounts", Counters(result, row.matches)},
                             {"conditionMet", row.conditionMet}};
      if (result.databaseBonus) item["bonusCounts"] = Counters(result, row.bonusMatches);
      if (result.extraCount > 0) {
        // Copies just the first extraCount entries, the ones this game uses.
        item["extra"] = std::vector<int16_t>(row.draw.extra.begin(), row.draw.extra.begin() + result.extraCount);
      }
      // The tickets winning each prize, in the order of "tiers".
      if (!result.tiers.empty()) item["tierCounts"] = row.tierWins;
      rows.push_back(item);
    }
    nlohmann::json document = {{"caption", caption},
                               {"first", result.first},
                               {"limit", result.limit},
                               {"heading", PastPerformanceHeading(result)},
                               {"results", rows},
                               {"totalsText", PastPerformanceTotalsText(result)},
                               {"totals", Counters(result, result.totals)},
                               {"range", PastPerformanceRangeText(result)}};
    if (result.databaseBonus) document["bonusTotals"] = Counters(result, result.bonusTotals);
    // update() throws on a null value, hence the test. The tier report's keys join the top level
    // of the document and replace any of the same name.
    if (!tiers.is_null()) document.update(tiers);
    if (!result.tiers.empty()) document["tierTotals"] = result.tierTotals;
    PrintJson(document);
    return;
  }
  std::cout << caption << "\n" << PastPerformanceHeading(result) << "\n";
  // Collects the numbers of the rows that met the condition, counted from 1 in the order printed:
  // rows at index 0 and 4 give "red rows: 1 5". The entries carry their own leading space, as does
  // " none".
  std::string red;
  for (size_t i = 0; i < result.rows.size(); ++i) {
    std::cout << PastPerformanceRowText(result, result.rows[i]) << "\n";
    if (result.rows[i].conditionMet) red += Format(" %zu", i + 1);
  }
  std::cout << PastPerformanceTotalsText(result) << "\n" << PastPerformanceRangeText(result) << "\n";
  std::cout << "red rows:" << (red.empty() ? std::string(" none") : red) << "\n";
  if (!tiers.is_null()) PrintTierPerformance(tiers);
}

// Serves both performance commands. `file` is a ticket file for one and a wheel file for the
// other; `db` is filled only by ticket performance and `numbers` only by wheel backtest.
struct PerformanceArguments {
  std::string file;
  std::string database;
  std::string db;  // --db, the same as the database argument
  std::string numbers;
  std::string end;
  std::string start;
  bool json = false;
  std::string png;
  std::string csv;
  bool force = false;
};

// Called after the report is printed, so a file that cannot be saved does not cost the player the
// report.
void SavePerformanceFiles(const PastPerformance& result, const PerformanceArguments& args) {
  if (!args.csv.empty()) SaveCsvFile(PastPerformanceCsv(result), args.csv);
  if (!args.png.empty()) SavePastPerformancePicture(result, args.png);
}

// Takes its arguments by value because a database given with --db is moved into the `database`
// field, which the rest of the function reads.
void RunTicketPerformance(PerformanceArguments args) {
  // True when both are given and when neither is, so exactly one has to be there.
  if (args.database.empty() == args.db.empty()) UsageError("give the history database once: as an argument or with --db");
  if (args.database.empty()) args.database = args.db;
  CheckOutputFiles({args.csv, args.png}, {args.file, args.database}, args.force);
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  const DrawDatabase db = OpenHistoryDatabase(args.database);
  CheckPickSize(set, db, args.file, args.database);
  const DateRange dates = DateRangeArguments(db, args.end, args.start);
  // Null, not an empty object, when no tiers are reported; PrintPerformance tests for that. The
  // tier report takes the range as drawing indices, while ComputePastPerformance is given the
  // dates.
  const nlohmann::json tiers =
      ReportsTiers(set, db) ? TierPerformanceJson(set, db, FindDrawRange(db, dates.end, dates.start)) : nullptr;
  const PastPerformance result = ComputePastPerformance(set, db, dates.end, dates.start);
  PrintPerformance(result, PastPerformanceCaption(db.name), args.json, tiers);
  SavePerformanceFiles(result, args);
}

// Follows the same course as RunTicketPerformance, but the tickets are expanded in memory from the
// wheel and the chosen numbers instead of read from a ticket file. The wheel comes first, so an
// error in it shows before the database is opened.
void RunWheelBacktest(const PerformanceArguments& args) {
  CheckOutputFiles({args.csv, args.png}, {args.file, args.database}, args.force);
  const TicketSet set = ExpandWheelArguments(args.file, args.numbers);
  const DrawDatabase db = OpenHistoryDatabase(args.database);
  CheckPickSize(set, db, args.file, args.database);
  const DateRange dates = DateRangeArguments(db, args.end, args.start);
  const nlohmann::json tiers =
      ReportsTiers(set, db) ? TierPerformanceJson(set, db, FindDrawRange(db, dates.end, dates.start)) : nullptr;
  const PastPerformance result = ComputePastPerformance(set, db, dates.end, dates.start);
  PrintPerformance(result, PastPerformanceCaption(db.name), args.json, tiers);
  SavePerformanceFiles(result, args);
}

// The strings stay empty when an option is not given, and DateRangeArguments takes that as the
// sign to use the whole database.
void AddRangeOptions(CLI::App* sub, std::string& end, std::string& start) {
  sub->add_option("--end", end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  sub->add_option("--start", start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
}

void AddFileOptions(CLI::App* sub, std::string& png, std::string& csv, bool& force) {
  sub->add_option("--png", png, "Also save the window's picture as a PNG file");
  sub->add_option("--csv", csv, "Also save the window's numbers as a CSV file");
  AddForceFlag(sub, force);
}

}  // namespace

// The options keep references to the fields of an argument struct and fill them during parsing,
// after this function has returned. The callback's copy of the shared_ptr keeps the struct alive
// until then, so the capture must stay by value.
void AddAnalysisCommands(CommandGroups& groups) {
  auto cluster = std::make_shared<ClusterArguments>();
  CLI::App* sub = groups.stats.add_subcommand(
      "cluster", "The cluster chart's region report over drawings I-J (table indices, 0 the newest) and numbers A-B");
  sub->add_option("database", cluster->database, "History database file (*.db5, *.db6, *.db7)")->required();
  sub->add_option("--drawings", cluster->drawings, "Drawings I-J of the table, 0 the newest")->required();
  sub->add_option("--numbers", cluster->numbers, "Numbers A-B")->required();
  AddRangeOptions(sub, cluster->end, cluster->start);
  sub->add_flag("--use-bonus", cluster->useBonus, "Report the share of the bonus numbers too");
  sub->add_flag("--json", cluster->json, "Print JSON");
  AddFileOptions(sub, cluster->png, cluster->csv, cluster->force);
  sub->callback(Run([cluster] { RunCluster(*cluster); }));

  auto ticket = std::make_shared<PerformanceArguments>();
  sub = groups.ticket.add_subcommand("performance", "The past performance of a ticket file over a history database");
  sub->add_option("file", ticket->file, "Ticket file (*.tkt)")->required();
  // Not required here, because --db can name the database instead; RunTicketPerformance checks
  // that one of the two was given.
  sub->add_option("database", ticket->database, "History database file (*.db5, *.db6, *.db7)");
  sub->add_option("--db", ticket->db, "The history database, as the argument gives it");
  AddRangeOptions(sub, ticket->end, ticket->start);
  sub->add_flag("--json", ticket->json, "Print JSON");
  AddFileOptions(sub, ticket->png, ticket->csv, ticket->force);
  sub->callback(Run([ticket] { RunTicketPerformance(*ticket); }));

  auto wheel = std::make_shared<PerformanceArguments>();
  sub = groups.wheel.add_subcommand(
      "backtest", "A wheel over chosen numbers replayed over a history database, as past performance shows it");
  sub->add_option("file", wheel->file, "Wheel file (*.wl5, *.wl6, *.wl7)")->required();
  // Required, since this command has no --db option to stand in for it.
  sub->add_option("database", wheel->database, "History database file (*.db5, *.db6, *.db7)")->required();
  sub->add_option("--numbers", wheel->numbers, "The N numbers to wheel, in the order of checking: a,b,...")
      ->required();
  AddRangeOptions(sub, wheel->end, wheel->start);
  sub->add_flag("--json", wheel->json, "Print JSON");
  AddFileOptions(sub, wheel->png, wheel->csv, wheel->force);
  sub->callback(Run([wheel] { RunWheelBacktest(*wheel); }));
}

}  // namespace pelmora::cli
