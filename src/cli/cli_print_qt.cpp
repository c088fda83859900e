// print tickets, print chart: the two printouts as PDF files, drawn by the
// same page code and the same PDF printer as the program's Print commands,
// with no display needed.
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/cli_common.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/printer_qt.h"
#include "printing/report_printout.h"
#include "tickets/ticket_file.h"

namespace pelmora::cli {

namespace {

struct PrintArguments {
  std::string file;
  std::string pdf;
  std::string paper = "A4";
  bool landscape = false;
  std::string end;
  std::string start;
  bool force = false;
  bool json = false;
};

// Qt draws the pages offscreen unless a platform was chosen.
class OffscreenApplication {
 public:
  OffscreenApplication() {
    if (!QGuiApplication::instance()) {
      if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      // Qt's notes about the desktop session mean nothing here.
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
      });
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
  }

 private:
  int argc_ = 1;
  char name_[12] = "pelmora-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

PaperSize Paper(const std::string& text) {
  if (text == "A4" || text == "a4") return PaperSize::A4;
  if (text == "Letter" || text == "letter") return PaperSize::Letter;
  UsageError("not a paper size (A4 or Letter): \"" + text + "\"");
}

std::string Absolute(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  std::error_code ec;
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
  const PaperSize paper = Paper(args.paper);
  OffscreenApplication app;
  PrintableArea area;
  const PrintResult result = PrintToPdf(args.pdf, paper, args.landscape, printout, &area);
  if (!result.printed()) {
    Refuse(Format("Cannot print \"%s\" to \"%s\". %s", args.file.c_str(), args.pdf.c_str(), result.reason.c_str()));
  }
  return {{"pdf", args.pdf},
          {"paper", paper == PaperSize::A4 ? "A4" : "Letter"},
          {"landscape", args.landscape},
          {"pages", result.pages},
          {"printableArea", AreaJson(area)}};
}

void PrintCommon(const nlohmann::json& report) {
  std::cout << "written: " << report["pdf"].get<std::string>() << "\n";
  std::cout << "paper: " << report["paper"].get<std::string>()
            << (report["landscape"].get<bool>() ? " landscape" : " portrait") << "\n";
  std::cout << "pages: " << report["pages"].get<int>() << "\n";
}

void PrintTickets(const PrintArguments& args) {
  if (!args.end.empty() || !args.start.empty()) UsageError("--end and --start belong to print chart");
  CheckOutputFiles({args.pdf}, {args.file}, args.force);
  TicketSet set;
  if (Status read = ReadTicketFile(args.file, set); !read) Refuse(read.reason());
  ReportPrintout printout = ReportPrintout::Tickets(args.file, set);
  nlohmann::json report = PrintPdf(args, printout);
  const TicketPageLayout& layout = printout.ticketLayout();
  report["ticketCount"] = set.ticketCount();
  report["linesPerPage"] = layout.linesPerPage;
  report["headerLines"] = layout.headerLines.size();
  report["tabStop"] = layout.tabStop;
  if (args.json) {
    PrintJson(report);
    return;
  }
  PrintCommon(report);
  std::cout << "tickets: " << set.ticketCount() << "\n";
  std::cout << "lines per page: " << layout.linesPerPage << "\n";
}

void PrintChart(const PrintArguments& args) {
  if (args.end.empty() != args.start.empty()) UsageError("--end and --start go together");
  std::optional<DrawDate> end;
  std::optional<DrawDate> start;
  if (!args.end.empty()) end = ParseDateArgument(args.end);
  if (!args.start.empty()) start = ParseDateArgument(args.start);
  CheckOutputFiles({args.pdf}, {args.file}, args.force);

  DrawDatabase db;
  db.fileName = Absolute(args.file);
  db.folder.clear();
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  SortNewestFirst(db);
  if (db.draws.empty()) {
    Refuse(Format("The database \"%s\" has no drawings: this function requires at least one entry in the "
                  "selected database.",
                  args.file.c_str()));
  }
  StatsOptions range;
  range.mode = 2;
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

void AddCommonOptions(CLI::App* command, PrintArguments& args) {
  command->add_option("--pdf", args.pdf, "PDF file to write")->required();
  command->add_option("--paper", args.paper, "A4 (the default) or Letter");
  command->add_flag("--landscape", args.landscape, "Landscape pages");
  AddForceFlag(command, args.force);
  command->add_flag("--json", args.json, "Print JSON");
}

}  // namespace

void AddPrintCommands(CLI::App& print) {
  auto tickets = std::make_shared<PrintArguments>();
  CLI::App* ticketCommand =
      print.add_subcommand("tickets", "The ticket set's printout (File, Print, Ticket File) as a PDF");
  ticketCommand->add_option("file", tickets->file, "Ticket file (*.tkt)")->required();
  AddCommonOptions(ticketCommand, *tickets);
  ticketCommand->callback(Run([tickets] { PrintTickets(*tickets); }));

  auto chart = std::make_shared<PrintArguments>();
  CLI::App* chartCommand = print.add_subcommand(
      "chart", "The frequency chart's printout (File, Print, Frequency Chart) as a PDF");
  chartCommand->add_option("database", chart->file, "History database file (*.db5, *.db6, *.db7)")->required();
  chartCommand->add_option("--end", chart->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  chartCommand->add_option("--start", chart->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  AddCommonOptions(chartCommand, *chart);
  chartCommand->callback(Run([chart] { PrintChart(*chart); }));
}

}  // namespace pelmora::cli
