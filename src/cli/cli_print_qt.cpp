// SPDX-License-Identifier: GPL-3.0-or-later
// print tickets, print chart and the analysis windows' printouts
// (performance, pairs, skips, bonus, cluster) as PDF files, drawn by the same
// page code and the same PDF printer as the program's Print commands, with no
// display needed.
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "analysis/past_performance.h"
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/printer_qt.h"
#include "platform/processing_dialog.h"
#include "printing/analysis_printout.h"
#include "printing/report_printout.h"
#include "tickets/ticket_file.h"

namespace pelmora::cli {

namespace {

// Turns the print subcommands into PDF files. AddPrintCommands binds the options to a
// PrintArguments owned by the subcommand's callback, which after parsing hands it to PrintTickets,
// PrintChart, PrintPerformance or PrintWindow. These check the output path before reading input,
// build a printout and give it to PrintPdf, which starts Qt, prints and returns the common part of
// a JSON report. The caller then adds its layout's figures, and the report serves --json and the
// common lines of the plain text. A bad call ends in UsageError and bad data in Refuse; the code
// after both relies on their not returning.
struct PrintArguments {
  // The main input: the ticket file for tickets and performance, the history database for chart
  // and the window commands.
  std::string file;
  std::string pdf;
  std::string paper = "A4";
  bool landscape = false;
  // Dates stay as typed until a command parses them; an empty string means the option was not
  // given.
  std::string end;
  std::string start;
  bool force = false;
  bool json = false;
  // The analysis printouts.
  std::string database;
  // The wish from the command line, not the outcome: PrintWindow reports view.bonusCounted(),
  // which is what the window settled on.
  bool useBonus = false;
  // Spans such as "10-19", used by print cluster and parsed in PrintWindow once the range is
  // known; empty means no narrowing.
  std::string drawings;
  std::string numbers;
  // print numbers and print skips: the second drum's window.
  bool secondDrum = false;
  // print tickets: the winning numbers whose results the lines carry.
  std::string winning;
  // Read together with extra only when winning is filled in; 0 stands for no bonus number.
  int bonus = 0;
  std::string extra;
};

// Qt draws the pages offscreen unless a platform was chosen.
class OffscreenApplication {
 public:
  // Does nothing if an application already exists, since Qt allows one at a time; app_ then stays
  // null and the existing one is left alone on destruction. Setting the platform has to come
  // before the QGuiApplication is made, because Qt picks its platform plugin in that constructor.
  OffscreenApplication() {
    if (!QGuiApplication::instance()) {
      if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      // Qt's notes about the desktop session mean nothing here.
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // The handler is global to the process and stays installed after this object is gone, so
        // later debug, info and warning messages are dropped too.
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
      });
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
  }

 private:
  // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
  // members. They are declared before app_ because members are destroyed in reverse order: the
  // application goes first, while its arguments still exist.
  int argc_ = 1;
  // Twelve characters: eleven for the name and one for the closing zero. The array is writable
  // because argv takes char*, not const char*.
  char name_[12] = "pelmora-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// Accepts four exact spellings, so "a4" passes but "LETTER" is a usage error. No value follows the
// last line, which is sound only as long as UsageError does not return.
PaperSize Paper(const std::string& text) {
  if (text == "A4" || text == "a4") return PaperSize::A4;
  if (text == "Letter" || text == "letter") return PaperSize::Letter;
  UsageError("not a paper size (A4 or Letter): \"" + text + "\"");
}

// Resolves a relative name against the current folder; an absolute one is returned unchanged,
// without asking for that folder.
std::string Absolute(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  std::error_code ec;
  // The error_code overload reports a deleted or unreadable folder through ec, so the failure
  // becomes a refusal with a reason instead of an exception.
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) Refuse("Cannot find the current folder: " + ec.message() + ".");
  return JoinPath(here.string(), file);
}

nlohmann::json AreaJson(const PrintableArea& area) {
  return {{"pageWidth", area.pageWidth}, {"pageHeight", area.pageHeight}, {"left", area.left},
          {"top", area.top},             {"right", area.right},           {"bottom", area.bottom}};
}

// Prints, refuses a failed job with its reason, and gives the common part of
// the report.
nlohmann::json PrintPdf(const PrintArguments& args, Printout& printout) {
  // Paper is settled before Qt starts, so a wrong --paper ends the command with no print job
  // begun.
  const PaperSize paper = Paper(args.paper);
  // Has to live until PrintToPdf is done. It is destroyed when this function returns, so what
  // callers read from the printout afterwards must not need a running application.
  OffscreenApplication app;
  PrintableArea area;
  // PrintToPdf fills area with the page measurements it used, and they go into the report below.
  const PrintResult result = PrintToPdf(args.pdf, paper, args.landscape, printout, &area);
  if (!result.printed()) {
    Refuse(Format("Cannot print \"%s\" to \"%s\". %s", args.file.c_str(), args.pdf.c_str(), result.reason.c_str()));
  }
  // Paper is written in one spelling whatever was typed: "a4" is reported as "A4".
  return {{"pdf", args.pdf},
          {"paper", paper == PaperSize::A4 ? "A4" : "Letter"},
          {"landscape", args.landscape},
          {"pages", result.pages},
          {"printableArea", AreaJson(area)}};
}

// Takes its values back out of the JSON, so the report has to come from PrintPdf: get<> throws if
// a key is absent or has another type.
void PrintCommon(const nlohmann::json& report) {
  std::cout << "written: " << report["pdf"].get<std::string>() << "\n";
  std::cout << "paper: " << report["paper"].get<std::string>()
            << (report["landscape"].get<bool>() ? " landscape" : " portrait") << "\n";
  std::cout << "pages: " << report["pages"].get<int>() << "\n";
}

void PrintTickets(const PrintArguments& args) {
  if (!args.end.empty() || !args.start.empty()) UsageError("--end and --start belong to print chart");
  // Comes before the ticket file is read, so an output that may not be written is refused before
  // any work is done.
  CheckOutputFiles({args.pdf}, {args.file}, args.force);
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  // Stays empty without --numbers, and the tickets are then printed without results. The set must
  // be read first, because the winning numbers are interpreted for its game.
  std::optional<DrawRecord> winning;
  if (!args.winning.empty()) winning = WinningNumbersForSet(args.winning, args.bonus, set, args.file, args.extra);
  ReportPrintout printout = ReportPrintout::Tickets(args.file, set, winning);
  nlohmann::json report = PrintPdf(args, printout);
  // Asked for after PrintPdf, which takes the printout by non-const reference, so that whatever
  // printing settles is included.
  const TicketPageLayout& layout = printout.ticketLayout();
  report["ticketCount"] = set.ticketCount();
  report["linesPerPage"] = layout.linesPerPage;
  report["headerLines"] = layout.headerLines.size();
  report["tabStop"] = layout.tabStop;
  // Tells a reader of the JSON whether the lines carry results, that is, whether winning numbers
  // were given.
  report["results"] = winning.has_value();
  if (args.json) {
    PrintJson(report);
    return;
  }
  PrintCommon(report);
  std::cout << "tickets: " << set.ticketCount() << "\n";
  std::cout << "lines per page: " << layout.linesPerPage << "\n";
}

void PrintChart(const PrintArguments& args) {
  // The two emptiness tests differ exactly when one date is missing. With --end alone this
  // compares false with true and stops; with neither date the whole history is charted.
  if (args.end.empty() != args.start.empty()) UsageError("--end and --start go together");
  std::optional<DrawDate> end;
  std::optional<DrawDate> start;
  if (!args.end.empty()) end = ParseDateArgument(args.end);
  if (!args.start.empty()) start = ParseDateArgument(args.start);
  CheckOutputFiles({args.pdf}, {args.file}, args.force);

  DrawDatabase db;
  // The database gets its full path in fileName and an empty folder, the form in which it is
  // passed to ReadDatabase.
  db.fileName = Absolute(args.file);
  db.folder.clear();
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  // Must precede the range below, which takes front() as the newest drawing and back() as the
  // oldest.
  SortNewestFirst(db);
  // Guards front() and back(), which are undefined on an empty list.
  if (db.draws.empty()) {
    Refuse(Format("The database \"%s\" has no drawings: this function requires at least one entry in the "
                  "selected database.",
                  args.file.c_str()));
  }
  StatsOptions range;
  range.mode = 2;
  // endDate is the newer limit and startDate the older one, following the newest-first order.
  range.endDate = end ? *end : db.draws.front().date;
  range.startDate = start ? *start : db.draws.back().date;

  ReportPrintout printout = ReportPrintout::FrequencyChart(DatabasePrintTitle(db), db, range);
  nlohmann::json report = PrintPdf(args, printout);
  const ChartPageLayout& layout = printout.chartLayout();
  report["drawings"] = layout.drawCount;
  report["numbersInLotto"] = layout.highest;
  report["numbersPerPage"] = layout.numbersPerPage;
  report["highestCount"] = layout.highestCount;
  report["scale"] = layout.scale;
  report["baseline"] = layout.baseline;
  report["statisticalAverage"] = layout.average;
  if (args.json) {
    PrintJson(report);
    return;
  }
  PrintCommon(report);
  std::cout << Format("drawings: %d\n", layout.drawCount);
  std::cout << Format("numbers per page: %d\n", layout.numbersPerPage);
  std::cout << Format("scale: %.4f\n", layout.scale);
  std::cout << Format("Statistical Average = %6.2f\n", static_cast<double>(layout.average));
}

// The pages of a table printout: how its rows and columns were spread.
void AddTableReport(nlohmann::json& report, const TablePrintout& printout) {
  const TablePageLayout& layout = printout.layout();
  // Report() takes the presence of "rows" as the sign of a table printout, so renaming this key
  // would drop the row and band lines from the plain text.
  report["rows"] = printout.table().rows.size();
  report["columns"] = printout.table().columns.size();
  report["bands"] = layout.bands.size();
  report["rowsPerPage"] = layout.bodyLines;
}

// Shared ending of the performance and window commands. Charts and clusters have no "rows" key and
// get just the common lines, while their other figures appear in the JSON.
void Report(const nlohmann::json& report, bool json) {
  if (json) {
    PrintJson(report);
    return;
  }
  PrintCommon(report);
  if (report.contains("rows")) {
    std::cout << "rows: " << report["rows"].get<int>() << "\n";
    std::cout << "column bands: " << report["bands"].get<int>() << "\n";
  }
}

// Needs two inputs, and both are named to CheckOutputFiles along with the PDF.
void PrintPerformance(const PrintArguments& args) {
  CheckOutputFiles({args.pdf}, {args.file, args.database}, args.force);
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  const DrawDatabase db = OpenHistoryDatabase(args.database);
  // The tickets and the database have to agree on the game before they are compared, so this
  // stands ahead of ComputePastPerformance.
  CheckPickSize(set, db, args.file, args.database);
  const DateRange dates = DateRangeArguments(db, args.end, args.start);
  const PastPerformance result = ComputePastPerformance(set, db, dates.end, dates.start);
  TablePrintout printout(PastPerformanceCaption(db.name), PastPerformancePrintTable(result, db.name));
  nlohmann::json report = PrintPdf(args, printout);
  AddTableReport(report, printout);
  // Counted from the computed result, while "rows" comes from the printed table; the two are
  // separate figures.
  report["drawings"] = result.rows.size();
  Report(report, args.json);
}

// The database with at least one drawing, as the windows need it.
DrawDatabase ChartDatabase(const std::string& file) {
  DrawDatabase db = OpenHistoryDatabase(file);
  if (db.draws.empty()) {
    Refuse(Format("The database \"%s\" has no drawings: this function requires at least one entry in the "
                  "selected database.",
                  file.c_str()));
  }
  return db;
}

// Builds the window's view without showing a window, then splits: the cluster chart can be
// narrowed to a part and has its own layout figures, the other kinds print through
// ChartWindowPrintout.
void PrintWindow(const PrintArguments& args, ChartKind kind) {
  if ((!args.drawings.empty() || !args.numbers.empty()) && kind != ChartKind::Cluster) {
    UsageError("--drawings and --numbers belong to print cluster");
  }
  CheckOutputFiles({args.pdf}, {args.file}, args.force);
  DrawDatabase db = ChartDatabase(args.file);
  // This check and the date range both read db, so they stand before it is moved away.
  if (args.secondDrum) RefuseWithoutSecondDrum(db, args.file);
  const DateRange dates = DateRangeArguments(db, args.end, args.start);
  // db is moved from here and must not be used again; later messages name args.file instead.
  const ProgramState state = AnalysisState(std::move(db), dates, args.useBonus);
  NoProcessingDialog notice;
  // The cell size is a fixed 8 by 16 rather than one measured from a font, as no Qt application
  // has been started at this point; PrintPdf does that later.
  const ChartView view(state, kind, {8, 16}, notice, args.secondDrum ? ChartDrum::Second : ChartDrum::Main);
  if (kind != ChartKind::Cluster) {
    std::unique_ptr<Printout> printout = ChartWindowPrintout(view);
    nlohmann::json report = PrintPdf(args, *printout);
    // ChartWindowPrintout returns the base type, so the cast finds out whether this kind printed
    // as a table; otherwise it gives null and no table figures are added.
    if (const auto* table = dynamic_cast<const TablePrintout*>(printout.get())) AddTableReport(report, *table);
    report["drawings"] = view.range().size();
    report["bonusCounted"] = view.bonusCounted();
    Report(report, args.json);
    return;
  }
  const DrawRange range = view.range();
  // Checked before the cluster part is built, since an empty range has no first drawing to start
  // from.
  if (range.empty()) Refuse(Format("The database \"%s\" holds no drawing in the range.", args.file.c_str()));
  // Starts as the whole window. The drawings are half open, limit being one past the last, while
  // the numbers 1 to highest include both ends.
  ClusterPart part{range.first, range.limit, 1, view.highest()};
  if (!args.drawings.empty()) {
    auto [first, last] = ParseSpan(args.drawings, "--drawings");
    // A span may be typed either way round: 19-10 means the same as 10-19.
    if (first > last) std::swap(first, last);
    // Positions count from the newest drawing of the database, not of the range. With a range of
    // first 5 and limit 25, 5-24 is accepted, but 0-4 and 5-25 are refused.
    if (first < range.first || last >= range.limit) {
      UsageError(Format("--drawings %d-%d lies outside the range's drawings %d to %d", first, last, range.first,
                        range.limit - 1));
    }
    part.first = first;
    // Turns the inclusive end into the exclusive limit: 10-19 gives first 10 and limit 20,
    // reported as 10 drawings.
    part.limit = last + 1;
  }
  if (!args.numbers.empty()) {
    auto [low, high] = ParseSpan(args.numbers, "--numbers");
    if (low > high) std::swap(low, high);
    if (low < 1 || high > view.highest()) {
      UsageError(Format("--numbers %d-%d lies outside 1 to %d", low, high, view.highest()));
    }
    part.low = low;
    part.high = high;
  }
  std::unique_ptr<ClusterPrintout> printout = ClusterWindowPrintout(view, part);
  nlohmann::json report = PrintPdf(args, *printout);
  const ClusterPageLayout& layout = printout->layout();
  report["drawings"] = part.limit - part.first;
  report["first"] = part.first;
  report["limit"] = part.limit;
  report["low"] = part.low;
  report["high"] = part.high;
  report["drawingsPerPage"] = layout.drawingsPerPage;
  report["labelStep"] = layout.labelStep;
  report["bonusCounted"] = view.bonusCounted();
  Report(report, args.json);
}

// CLI11 keeps references to these fields and fills them during parsing, so args must outlive this
// call; the callers hold it in a shared_ptr.
void AddCommonOptions(CLI::App* command, PrintArguments& args) {
  command->add_option("--pdf", args.pdf, "PDF file to write")->required();
  command->add_option("--paper", args.paper, "A4 (the default) or Letter");
  command->add_flag("--landscape", args.landscape, "Landscape pages");
  AddForceFlag(command, args.force);
  command->add_flag("--json", args.json, "Print JSON");
}

}  // namespace

// Registers the subcommands without printing. The lambdas copy their shared_ptr, which keeps the
// arguments alive after this function returns and until the callback runs.
void AddPrintCommands(CLI::App& print) {
  auto tickets = std::make_shared<PrintArguments>();
  CLI::App* ticketCommand =
      print.add_subcommand("tickets", "The ticket set's printout (File, Print, Ticket File) as a PDF");
  ticketCommand->add_option("file", tickets->file, "Ticket file (*.tkt)")->required();
  AddCommonOptions(ticketCommand, *tickets);
  // Stored in winning, not in numbers, which belongs to the cluster chart's --numbers.
  CLI::Option* winning = ticketCommand->add_option(
      "--numbers", tickets->winning, "Winning numbers in the order drawn, e.g. 3,14,22,31,40,45: each line's result");
  // needs() makes CLI11 reject --bonus without --numbers, so a bonus cannot be given and then
  // silently ignored.
  ticketCommand->add_option("--bonus", tickets->bonus, "Winning bonus number (0 for none)")->needs(winning);
  ticketCommand->add_option("--extra", tickets->extra, "Winning second-drum numbers: a or a,b (games with a second drum)")
      ->needs(winning);
  ticketCommand->callback(Run([tickets] { PrintTickets(*tickets); }));

  auto chart = std::make_shared<PrintArguments>();
  CLI::App* chartCommand = print.add_subcommand(
      "chart", "The frequency chart's printout (File, Print, Frequency Chart) as a PDF");
  // The option is called database but fills file, where PrintChart looks for its input.
  chartCommand->add_option("database", chart->file, "History database file (*.db5, *.db6, *.db7)")->required();
  chartCommand->add_option("--end", chart->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  chartCommand->add_option("--start", chart->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  AddCommonOptions(chartCommand, *chart);
  chartCommand->callback(Run([chart] { PrintChart(*chart); }));

  auto performance = std::make_shared<PrintArguments>();
  CLI::App* performanceCommand =
      print.add_subcommand("performance", "The past-performance window's printout of a ticket file as a PDF");
  performanceCommand->add_option("file", performance->file, "Ticket file (*.tkt)")->required();
  performanceCommand->add_option("database", performance->database, "History database file (*.db5, *.db6, *.db7)")
      ->required();
  performanceCommand->add_option("--end", performance->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  performanceCommand->add_option("--start", performance->start,
                                 "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  AddCommonOptions(performanceCommand, *performance);
  performanceCommand->callback(Run([performance] { PrintPerformance(*performance); }));

  // One row per window command; these differ in name, text, kind and a few options, so a loop can
  // register them.
  struct Window {
    const char* name;
    const char* description;
    ChartKind kind;
  };
  const Window windows[] = {
      {"pairs", "The winning pairs table's printout as a PDF", ChartKind::Pairs},
      {"skips", "The skipping habit table's printout as a PDF", ChartKind::Skipping},
      {"bonus", "The bonus number frequency chart's printout as a PDF", ChartKind::Bonus},
      {"numbers", "The winning numbers chart window's printout (its bonus rule) as a PDF", ChartKind::Numbers},
      {"cluster", "The cluster chart's printout, or a part of it, as a PDF", ChartKind::Cluster},
  };
  for (const Window& window : windows) {
    // Made inside the loop so that no two commands share option values.
    auto args = std::make_shared<PrintArguments>();
    CLI::App* command = print.add_subcommand(window.name, window.description);
    command->add_option("database", args->file, "History database file (*.db5, *.db6, *.db7)")->required();
    command->add_option("--end", args->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
    command->add_option("--start", args->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
    // The bonus chart counts the bonus numbers themselves, so the choice has no place there.
    if (window.kind != ChartKind::Bonus) {
      command->add_flag("--use-bonus", args->useBonus, "Count the bonus number as one more drawn number");
    }
    if (window.kind == ChartKind::Numbers || window.kind == ChartKind::Skipping) {
      // A plain flag here, unlike --extra of print tickets, which takes the second-drum numbers.
      command->add_flag("--extra", args->secondDrum, "The second drum's window (a game with a second drum)");
    }
    if (window.kind == ChartKind::Cluster) {
      command->add_option("--drawings", args->drawings, "Only drawings I-J of the table, 0 the newest");
      command->add_option("--numbers", args->numbers, "Only numbers A-B");
    }
    AddCommonOptions(command, *args);
    // Copied because the callback runs after the local windows array is gone; a captured reference
    // would dangle.
    const ChartKind kind = window.kind;
    command->callback(Run([args, kind] { PrintWindow(*args, kind); }));
  }
}

}  // namespace pelmora::cli
