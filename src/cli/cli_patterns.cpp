// SPDX-License-Identifier: GPL-3.0-or-later
// stats patterns: the shape of the drawings of a date range beside the
// shares the game's combinations give.
#include "cli/cli_patterns.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/chart_window.h"
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"

namespace pelmora::cli {

namespace {

// Sets the drawings of a date range beside the shares expected for the game, one table per
// pattern, and prints the tables as text or JSON. Patterns settles the kinds, the dates and the
// output paths before it opens the database. It then finds the range, computes a PatternTable for
// each kind and hands those same tables to the CSV file, the picture and the printed output, so
// all of them show the same numbers.
struct PatternArguments {
  std::string database;
  std::string kind;
  std::string end;
  std::string start;
  std::string csv;
  std::string png;
  bool force = false;
  bool json = false;
};

void Patterns(const PatternArguments& args) {
  std::vector<PatternKind> kinds;
  // Without --kind the report covers all of kPatternKinds in their order there; a name that is not
  // known ends the call.
  if (args.kind.empty()) {
    kinds.assign(std::begin(kPatternKinds), std::end(kPatternKinds));
  } else if (const auto kind = PatternKindFromName(args.kind)) {
    kinds.push_back(*kind);
  } else {
    UsageError("--kind is one of odd-even, low-high, sum, consecutive, decades, final-digits, repeats.");
  }
  // The files are made from the first table alone, so more than one kind would leave the others
  // out without a word.
  if ((!args.csv.empty() || !args.png.empty()) && kinds.size() != 1)
    UsageError("--csv and --png save one pattern: give it with --kind.");
  const std::optional<DrawDate> end = args.end.empty() ? std::nullopt : std::optional(ParseDateArgument(args.end));
  const std::optional<DrawDate> start =
      args.start.empty() ? std::nullopt : std::optional(ParseDateArgument(args.start));
  CheckOutputFiles({args.csv, args.png}, {args.database}, args.force);
  const DrawDatabase db = OpenHistoryDatabase(args.database);
  DrawDate newest, oldest;
  // Front and back may not be read on an empty list, so both dates then keep their initial value.
  // Otherwise the draws are taken as standing newest first, which makes the front the newest.
  if (!db.draws.empty()) {
    newest = db.draws.front().date;
    oldest = db.draws.back().date;
  }
  // Each end of the range falls back on its own, so --start alone runs from that date to the
  // newest drawing.
  const DrawDate to = end ? *end : newest;
  const DrawDate from = start ? *start : oldest;
  const DrawRange range = FindDrawRange(db, to, from);
  const std::string rangeText = EntriesRangeText(to, from);

  std::vector<PatternTable> tables;
  for (PatternKind kind : kinds) tables.push_back(ComputePatterns(db, range, kind));
  if (!args.csv.empty()) SaveCsvFile(PatternCsv(tables.front()), args.csv);
  // The picture is saved before anything is printed, so a refusal here leaves standard output
  // without a half-finished report.
  if (!args.png.empty()) SavePatternPicture(tables.front(), rangeText, args.png);

  if (args.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const PatternTable& t : tables) {
      nlohmann::json classes = nlohmann::json::array();
      for (const PatternClass& c : t.classes)
        classes.push_back({{"label", c.label},
                           {"observed", c.observed},
                           {"expectedShare", c.expectedShare},
                           {"expected", c.expected},
                           {"combinations", c.combinations}});
      // The "counts" field tells what the total is made of: single numbers when countsNumbers is
      // set, otherwise whole drawings.
      list.push_back({{"kind", std::string(PatternKindName(t.kind))},
                      {"title", PatternTitle(t.kind)},
                      {"counts", t.countsNumbers ? "numbers" : "drawings"},
                      {"total", t.total},
                      {"classes", classes}});
    }
    PrintJson({{"range", {{"first", range.first}, {"limit", range.limit}, {"drawings", range.size()}}},
               {"patterns", list}});
    return;
  }
  std::cout << rangeText << "\n";
  for (const PatternTable& t : tables) {
    std::cout << "\n";
    for (const std::string& line : PatternLines(t)) std::cout << line << "\n";
  }
}

}  // namespace

void AddPatternCommands(CommandGroups& groups) {
  // The callback shares ownership of the arguments, because the options write into them and
  // Patterns reads them only after this function has returned.
  auto args = std::make_shared<PatternArguments>();
  CLI::App* command = groups.stats.add_subcommand(
      "patterns", "Odd/even, low/high, sums, runs, decades, final digits and repeats beside their expected shares");
  command->add_option("database", args->database, "History database file (*.db5, *.db6, *.db7)")->required();
  command->add_option("--kind", args->kind,
                      "One pattern: odd-even, low-high, sum, consecutive, decades, final-digits or repeats");
  command->add_option("--end", args->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  command->add_option("--start", args->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  command->add_option("--csv", args->csv, "Also save the pattern's numbers as a CSV file (with --kind)");
  command->add_option("--png", args->png, "Also save the pattern's chart as a PNG file (with --kind)");
  AddForceFlag(command, args->force);
  command->add_flag("--json", args->json, "Print JSON");
  command->callback(Run([args] { Patterns(*args); }));
}

}  // namespace pelmora::cli
