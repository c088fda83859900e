// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_qt.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "support/pdf_text.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::TempFolder;

// `pages` pages, each with the line "Page N of the test"; `onPage` runs
// while a page is drawn.
class LinesPrintout final : public Printout {
 public:
  explicit LinesPrintout(int pages) : pages_(pages) {}
  std::string Title() const override { return "Test printout"; }
  void PrintPage(Canvas& canvas, int page, const PageRect& area) override {
    // These keep the values of the page drawn last, for the metrics test to read once the job is
    // over.
    this->area = area;
    letter = canvas.TextExtent("W");
    digits = canvas.TextExtent("12");
    canvas.DrawText(2, 0, "Page " + std::to_string(page) + " of the test");
    // Not reset between jobs; page 1 of the next job sets it back to 1, so the same printout can
    // be printed again after a cancelled or finished job.
    current_ = page;
    // Runs after the page's text is drawn, so a cancel requested from here still leaves this page
    // counted.
    if (onPage) onPage(page);
  }
  bool HasNextPage() override { return current_ < pages_; }

  std::function<void(int)> onPage;
  PageRect area;
  Extent letter;
  Extent digits;

 private:
  int pages_;
  int current_ = 0;
};

class QtPrinterTest : public ::testing::Test {
 protected:
  QtPrinterTest() : printer(files, messages, folder.path()) {
    printer.SetPreviewBeforePrinting(false);
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString());
    SetUpPage(printer.printer(), PaperSize::A4, false);
  }
  void SetUp() override {
    // The tests read their PDFs back with these tools. A fatal failure in SetUp keeps the test
    // body from running without them.
    if (!testing::HavePdfTools()) GTEST_FAIL() << "poppler-utils missing";
  }

  TempFolder folder;
  FakeFileDialog files;
  FakeMessageBox messages;
  // Declared last because its constructor takes the three members above: members are built in
  // order of declaration and destroyed in reverse, so the printer goes before what it was given.
  QtPrinter printer;
};

TEST_F(QtPrinterTest, AFileWithoutANameIsAskedForAndEveryPageReachesThePdf) {
  const std::string pdf = folder.File("out.pdf");
  files.ScriptAnswers({pdf});
  QWidget owner;
  owner.show();
  LinesPrintout printout(3);
  std::vector<bool> ownerEnabled;
  std::vector<std::string> notices;
  printout.onPage = [&](int) {
    // Sampled while a page is drawn, because the owner is enabled again by the time Print returns.
    ownerEnabled.push_back(owner.isEnabled());
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "printProgress" && top->isVisible()) {
        for (QLabel* label : top->findChildren<QLabel*>()) notices.push_back(label->text().toStdString());
      }
    }
  };

  const PrintResult result = printer.Print(&owner, printout);
  ASSERT_TRUE(result.printed()) << result.reason;
  EXPECT_EQ(result.pages, 3);
  ASSERT_EQ(files.requests().size(), 1u);
  EXPECT_TRUE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].caption, "Print To File");
  EXPECT_EQ(files.requests()[0].filter, "*.pdf");
  EXPECT_EQ(files.requests()[0].startFolder, folder.File("Test printout.pdf")) << "the job's title is offered";
  EXPECT_EQ(ownerEnabled, (std::vector<bool>{false, false, false}));
  // Two labels on each of three pages make six texts: index 0 is the title line seen on page 1,
  // and index 5 the page line seen on page 3.
  ASSERT_EQ(notices.size(), 6u) << "the progress notice is up on every page";
  EXPECT_EQ(notices[0], "Printing \"Test printout\".");
  EXPECT_EQ(notices[5], "Page 3");
  EXPECT_TRUE(owner.isEnabled());

  EXPECT_EQ(testing::PdfPageCount(pdf), 3);
  const auto lines = testing::PdfLines(pdf);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], (std::vector<std::string>{"Page 3 of the test"}));

  // The name was for that job only: the next one asks again; Cancel there
  // prints nothing.
  const PrintResult second = printer.Print(&owner, printout);
  // The single scripted answer went to the first job, so this dialog counts as cancelled. The
  // request count below adds up over both jobs.
  EXPECT_EQ(second.outcome, PrintOutcome::Cancelled);
  EXPECT_EQ(files.requests().size(), 2u);
}

// As after Printer setup with "Print to File (PDF)": the printer has a file
// name of its own, and still every job asks for its file, so that printing
// the tickets and then the chart keeps both.
TEST_F(QtPrinterTest, EveryJobToAPdfAsksForItsFileAndKeepsTheOthers) {
  const std::string setUp = folder.File("print.pdf");
  printer.printer().setOutputFileName(QString::fromStdString(setUp));
  const std::string first = folder.File("tickets.pdf");
  const std::string second = folder.File("chart.pdf");
  files.ScriptAnswers({first, second});
  LinesPrintout three(3);
  LinesPrintout one(1);
  ASSERT_TRUE(printer.Print(nullptr, three).printed());
  ASSERT_TRUE(printer.Print(nullptr, one).printed());

  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_EQ(files.requests()[1].startFolder, first) << "the name last chosen is offered";
  EXPECT_EQ(testing::PdfPageCount(first), 3);
  EXPECT_EQ(testing::PdfPageCount(second), 1);
  // The set-up name must not be used even for a moment as the output, or a file would be left
  // there.
  EXPECT_FALSE(std::filesystem::exists(setUp));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(printer.printer().outputFileName().toStdString(), setUp) << "the printer stays as set up";

  // Offered the last name again and told No, then Cancel: nothing is printed
  // or said, and the file stays.
  files.ScriptAnswers({second, std::nullopt});
  messages.ScriptAnswers({kAnswerNo});
  EXPECT_EQ(printer.Print(nullptr, three).outcome, PrintOutcome::Cancelled);
  // Index 2 is the third dialog overall and the first of this job. The No that follows opens a
  // fourth, which is cancelled.
  EXPECT_EQ(files.requests()[2].startFolder, second);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  // The refused job had three pages, so a count that is still 1 shows that the chart was not
  // replaced.
  EXPECT_EQ(testing::PdfPageCount(second), 1);
}

TEST_F(QtPrinterTest, PagesAreIn96UnitsPerInchWithAFixedPitchFont) {
  // Whatever resolution the printer was left at.
  for (const int dpi : {96, 600, 1200}) {
    printer.printer().setResolution(dpi);
    files.ScriptAnswers({folder.File("metrics.pdf")});
    LinesPrintout printout(1);
    ASSERT_TRUE(printer.Print(nullptr, printout).printed()) << dpi;
    // A4 less 10 mm margins: 190 x 277 mm.
    EXPECT_NEAR(printout.area.width(), 190 / 25.4 * 96, 3) << dpi;
    // 190 mm is about 718.1 units and 277 mm about 1046.9. The slack of 3 leaves room for rounding
    // at the different resolutions.
    EXPECT_NEAR(printout.area.height(), 277 / 25.4 * 96, 3) << dpi;
    EXPECT_EQ(printout.area.left, 0);
    // Holds only when all characters share one width; in a proportional font a "W" is wider than a
    // digit, and twice its width would exceed "12".
    EXPECT_EQ(printout.digits.width, 2 * printout.letter.width) << "DejaVu Sans Mono";
    // The height of a line is somewhat more than the font size. The bounds also catch an extent
    // left in device pixels: at 600 dpi, 10 pt alone would be about 83.
    EXPECT_GE(printout.letter.height, 14) << dpi;  // 10 pt is 13.3 units
    EXPECT_LE(printout.letter.height, 17) << dpi;
  }
}

TEST_F(QtPrinterTest, CancelLeavesNoPartOfThePdfAndKeepsAnOlderFile) {
  const std::string pdf = folder.Write("kept.pdf", "the older file");
  files.ScriptAnswers({pdf});
  LinesPrintout printout(5);
  printout.onPage = [&](int page) {
    // Page 2 is already drawn when the cancel arrives, which is why the result counts two pages of
    // the five.
    if (page == 2) printer.RequestCancel();
  };
  const PrintResult result = printer.Print(nullptr, printout);
  EXPECT_EQ(result.outcome, PrintOutcome::Cancelled);
  EXPECT_EQ(result.pages, 2);
  // The old text shows that a job stopped halfway has not touched the file at the chosen path.
  EXPECT_EQ(folder.Read("kept.pdf"), "the older file");

  // A new job starts without the old Cancel.
  files.ScriptAnswers({folder.File("fresh.pdf")});
  // Without this the callback would cancel the new job at page 2 as well.
  printout.onPage = nullptr;
  EXPECT_TRUE(printer.Print(nullptr, printout).printed());
  EXPECT_EQ(testing::PdfPageCount(folder.File("fresh.pdf")), 5);
}

TEST_F(QtPrinterTest, APdfThatCannotBeWrittenFailsWithTheReason) {
  const std::string pdf = folder.File("missing/folder/out.pdf");
  files.ScriptAnswers({pdf});
  LinesPrintout printout(1);
  const PrintResult result = printer.Print(nullptr, printout);
  EXPECT_EQ(result.outcome, PrintOutcome::Failed);
  // The reason has to contain the full path, so that the user can tell which file could not be
  // written.
  EXPECT_NE(result.reason.find(pdf), std::string::npos) << result.reason;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(QtPrinterTest, ThePreviewComesFirstAndItsCancelPrintsNothing) {
  printer.SetPreviewBeforePrinting(true);
  const std::string pdf = folder.File("previewed.pdf");
  LinesPrintout printout(2);
  int drawn = 0;
  printout.onPage = [&](int) { ++drawn; };
  for (const bool print : {false, true}) {
    files.ScriptAnswers({pdf});
    drawn = 0;
    bool seen = false;
    // Queued before Print, which blocks while the preview is up; the timer then fires inside the
    // preview's event loop.
    QTimer::singleShot(0, [&] {
      QDialog* preview = printer.previewDialog();
      seen = preview && preview->isVisible();
      if (!preview) return;
      if (print) {
        preview->findChild<QPushButton*>("print")->click();
      } else {
        preview->reject();
      }
    });
    const PrintResult result = printer.Print(nullptr, printout);
    EXPECT_TRUE(seen);
    // The two pages are drawn once for the preview and, after "print", once more for the job,
    // hence 2 or 4. These are lower bounds because a preview may draw its pages again.
    EXPECT_GE(drawn, print ? 4 : 2) << "the preview draws the pages through the printout";
    EXPECT_EQ(result.outcome, print ? PrintOutcome::Printed : PrintOutcome::Cancelled);
    // The count runs over both rounds: the cancelled preview must add no request, and the printed
    // one adds the first.
    EXPECT_EQ(files.requests().size(), print ? 1u : 0u) << "the file is asked for after the preview";
  }
  EXPECT_EQ(testing::PdfPageCount(pdf), 2);
}

TEST_F(QtPrinterTest, SetupShowsThePrinterDialogWithoutAPageRangeAndWithOkForPrint) {
  // Both flags start at the failing value, so a dialog that never comes up cannot pass the checks
  // below.
  bool offered = true;
  bool shown = false;
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    shown = dialog != nullptr;
    if (!dialog) return;
    offered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      // Hidden buttons are left out, as the user cannot see them. The "&" marks a keyboard
      // shortcut in Qt button texts, so "&OK" has to be reduced to "OK" before comparing.
      if (button->isVisible()) buttons << button->text().remove(QLatin1Char('&'));
    }
    dialog->reject();
  });
  EXPECT_FALSE(printer.Setup(nullptr));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(offered);
  EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(u',').toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("Print"))) << "setting up prints nothing";
}

}  // namespace
}  // namespace pelmora
