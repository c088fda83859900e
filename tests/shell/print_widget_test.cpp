// SPDX-License-Identifier: GPL-3.0-or-later
// File, Print and Printer setup on the real main window, printing to a PDF file.
#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/printer_qt.h"
#include "shell/menu_model.h"
#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support_qt/main_window_test.h"
#include "history/draw_database.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

// Runs printing commands on a main window and checks the dialogs they open and the PDF they
// produce. The two page tests write their data to a file in the temporary folder, name it in the
// shared state, set the window's printer to PDF, script the output path and then trigger the
// command. A zero-delay timer must be queued before each Trigger, because the checks after it rely
// on the timer having fired and dealt with the dialog while the command ran.
class PrintWidgetTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    // This fails rather than skips, and a fatal failure in SetUp also keeps the test body from
    // running.
    if (!testing::HavePdfTools()) GTEST_FAIL() << "poppler-utils missing";
  }

  // The set the settings named, reopened at start under its path.
  std::string OpenTicketFile() {
    TicketSet set;
    set.header.numbersToWheel = 8;
    set.header.ticketCount = 90;
    set.header.guaranteeMatch = 4;
    set.header.numbersPerTicket = 6;
    set.header.guaranteeIf = 6;
    for (int i = 0; i < 8; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(5 * i + 3);
    // The remainder picks six neighbours in a ring of the eight chosen numbers, so no ticket
    // repeats a number. Ticket 0 is 3, 8, 13, 18, 23, 28 and ticket 5 wraps to 28, 33, 38, 3, 8,
    // 13.
    for (int t = 0; t < 90; ++t)
      for (int k = 0; k < 6; ++k) set.tickets.push_back(static_cast<int16_t>((t + k) % 8 * 5 + 3));
    const std::string path = folder.File("ninety.tkt");
    EXPECT_TRUE(WriteTicketFile(path, set));
    // Only the path and the open flag go into the state here; the header and tickets are in the
    // file.
    state.ticketSet.path = path;
    state.ticketFileOpen = 1;
    return path;
  }

  // A PDF printer without a file name, as when no printer is installed.
  void PrintToFile() {
    QPrinter& printer = window().ownPrinter()->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    SetUpPage(printer, PaperSize::A4, false);
  }
};

TEST_F(PrintWidgetTest, TicketFileToAPdfGivesTheSamePagesAsTheCommandLine) {
  const std::string tickets = OpenTicketFile();
  PrintToFile();
  const std::string fromWindow = folder.File("window.pdf");
  files.ScriptAnswers({fromWindow});
  bool previewed = false;
  QTimer::singleShot(0, [&] {
    QDialog* preview = window().ownPrinter()->previewDialog();
    previewed = preview != nullptr;
    // The button is found by its Qt object name, not by its label.
    if (preview) preview->findChild<QPushButton*>("print")->click();
  });
  Trigger(kCmdPrintTicketFile);
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(window().isEnabled());

  const std::string fromCli = folder.File("cli.pdf");
  const auto run = testing::RunCli({"print", "tickets", tickets, "--pdf", fromCli});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const int pages = testing::PdfPageCount(fromCli);
  // At least two pages are needed for the comparison to cover a page break.
  EXPECT_GE(pages, 2);
  EXPECT_EQ(testing::PdfPageCount(fromWindow), pages);
  EXPECT_EQ(testing::PdfLines(fromWindow), testing::PdfLines(fromCli));
  const auto a = testing::PdfWords(fromWindow);
  const auto b = testing::PdfWords(fromCli);
  // The sizes must match before the loop, which indexes both lists with one counter.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].text, b[i].text);
    EXPECT_DOUBLE_EQ(a[i].xMin, b[i].xMin) << a[i].text;
    EXPECT_DOUBLE_EQ(a[i].yMin, b[i].yMin) << a[i].text;
  }
}

TEST_F(PrintWidgetTest, FrequencyChartOfTheOpenDatabaseOverItsWholeRange) {
  std::filesystem::create_directories(folder.File("data"));
  DrawDatabase db;
  db.name = "Test Lotto";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.fileName = "test.db6";
  for (int i = 0; i < 20; ++i) {
    DrawRecord record;
    // The fields are year, day, month. Draws run backwards from 2/28/96 to 2/9/96, the range
    // expected in the printed heading.
    record.date = {96, static_cast<int8_t>(28 - i), 2};
    for (int k = 0; k < 6; ++k) record.numbers[static_cast<size_t>(k)] = static_cast<int16_t>((i + 8 * k) % 49 + 1);
    db.draws.push_back(record);
  }
  ASSERT_TRUE(WriteDatabase(db, folder.path()));
  state.database.fileName = "test.db6";
  state.databaseOpen = 1;
  PrintToFile();
  const std::string pdf = folder.File("chart.pdf");
  files.ScriptAnswers({pdf});
  QTimer::singleShot(0, [&] {
    if (QDialog* preview = window().ownPrinter()->previewDialog()) preview->findChild<QPushButton*>("print")->click();
  });
  Trigger(kCmdPrintFrequencyChart);
  EXPECT_TRUE(messages.shown().empty());

  std::vector<std::string> lines;
  for (const auto& page : testing::PdfLines(pdf)) lines.insert(lines.end(), page.begin(), page.end());
  const auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(has("Frequency VS Number Drawn for Test Lotto"));
  EXPECT_TRUE(has("Using database entries from 2/9/96 to 2/28/96"));
  // Twenty draws of six numbers spread over 49 give 120 / 49 = 2.449, printed as 2.45.
  EXPECT_TRUE(has("Statistical Average = 2.45"));
}

TEST_F(PrintWidgetTest, PrinterSetupShowsThePrinterDialog) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    shown = dialog != nullptr;
    // Rejecting closes the dialog so that the command can finish.
    if (dialog) dialog->reject();
  });
  Trigger(kCmdPrinterSetup);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pelmora
