// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_printer.h"
#include "platform/printer.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Prints `pages` pages, each a line of text naming it, and keeps the order
// of the calls it receives.
class CountingPrintout final : public Printout {
 public:
  explicit CountingPrintout(int pages) : pages_(pages) {}
  std::string Title() const override { return "Counting"; }
  Status BeginPrinting(Canvas&, const PageRect&) override {
    calls.push_back("begin");
    // A test fills in refusal to stop the job before page 1; an empty one lets it go ahead.
    return refusal.empty() ? Status::Ok() : Status::Fail(refusal);
  }
  void PrintPage(Canvas& canvas, int page, const PageRect&) override {
    calls.push_back("page " + std::to_string(page));
    canvas.DrawText(0, 0, "page " + std::to_string(page));
    current_ = page;
  }
  // Answers from the page printed last, so it is meaningful only after PrintPage. With three pages
  // it is true after pages 1 and 2 (1 < 3, 2 < 3) and false after page 3.
  bool HasNextPage() override {
    calls.push_back("next?");
    return current_ < pages_;
  }
  std::vector<std::string> calls;
  std::string refusal;

 private:
  int pages_;
  int current_ = 0;
};

TEST(PrintJobTest, PagesInOrderAndHasNextPageOnlyAfterEachPage) {
  FakePrinter printer;
  CountingPrintout printout(3);
  // A plain int is enough for an owner here, since only its address is handed over and compared.
  int owner = 0;
  const PrintResult result = printer.Print(&owner, printout);
  EXPECT_TRUE(result.printed());
  EXPECT_EQ(result.pages, 3);
  // The question follows each page, the last included, and is never put before page 1: one "begin"
  // and three pairs of calls make seven entries.
  EXPECT_EQ(printout.calls, (std::vector<std::string>{"begin", "page 1", "next?", "page 2", "next?", "page 3",
                                                       "next?"}));
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].title, "Counting");
  EXPECT_EQ(printer.jobs[0].parent, &owner);
  ASSERT_EQ(printer.jobs[0].pages.size(), 3u);
  EXPECT_EQ(printer.jobs[0].pages[2].TextCalls()[0].text, "page 3");
  EXPECT_EQ(printer.aborts, 0);
}

TEST(PrintJobTest, FailuresAndCancelAreNotSuccess) {
  struct Case {
    const char* name;
    std::string beginFailure;
    int failNewPageAfter;
    int cancelAfterPage;
    std::string refusal;
    PrintOutcome outcome;
    int pages;
    int aborts;
  };
  // A zero in either number switches that failure off. A printer that cannot start has no job to
  // abort, so aborts is 0; the other three stop a started job and abort it once. The pages column
  // counts pages already printed: a printer that refuses a new page after page 1 gives 1, and a
  // cancel during page 2 gives 2, because that page still counts.
  const Case cases[] = {
      {"printer cannot start", "The printer is not ready.", 0, 0, "", PrintOutcome::Failed, 0, 0},
      {"page refused by the printout", "", 0, 0, "The page is too small.", PrintOutcome::Failed, 0, 1},
      {"second page refused by the printer", "", 1, 0, "", PrintOutcome::Failed, 1, 1},
      {"cancelled during page 2", "", 0, 2, "", PrintOutcome::Cancelled, 2, 1},
  };
  for (const Case& c : cases) {
    FakePrinter printer;
    printer.beginFailure = c.beginFailure;
    printer.failNewPageAfter = c.failNewPageAfter;
    printer.cancelAfterPage = c.cancelAfterPage;
    // Four pages leave some still to print at each of the stopping points, so no case can end as a
    // finished job.
    CountingPrintout printout(4);
    printout.refusal = c.refusal;
    const PrintResult result = printer.Print(nullptr, printout);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.pages, c.pages) << c.name;
    EXPECT_EQ(printer.aborts, c.aborts) << c.name;
    if (c.outcome == PrintOutcome::Failed) {
      EXPECT_FALSE(result.reason.empty()) << c.name;
    }
    // The printout's own words must reach the caller unchanged, not wrapped in a general message.
    if (!c.refusal.empty()) {
      EXPECT_EQ(result.reason, c.refusal);
    }
  }
}

TEST(PdfNameTest, OfferedNameIsTheLastChosenOrTheTitleInTheProgramFolder) {
  // Without a last name, a title that is a full path keeps just its file name, and ".pdf" is added
  // after ".tkt" rather than replacing it. The slash in "Lotto 6/49" would otherwise split the
  // name into a folder and a file, so it becomes a hyphen. A last name wins over the title and is
  // offered as it stands.
  const struct {
    const char* last;
    const char* title;
    const char* offered;
  } cases[] = {
      {"", "/home/p/lotto/week1.tkt", "/prog/week1.tkt.pdf"},
      {"", "Lotto 6/49", "/prog/Lotto 6-49.pdf"},
      {"/elsewhere/chart.pdf", "Lotto 6/49", "/elsewhere/chart.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposedPdfName(c.last, "/prog", c.title), c.offered) << c.title;
}

TEST(PdfNameTest, AnExistingFileIsReplacedOnlyAfterYesAndNoAsksForAnotherName) {
  testing::TempFolder folder;
  const std::string old = folder.Write("old.pdf", "older");
  const std::string offered = folder.File("Counting.pdf");
  int owner = 0;

  FakeFileDialog files;
  FakeMessageBox messages;
  // The typed "old" becomes "old.pdf", which exists, so the first question comes up and gets No.
  // The dialog then returns with that name, "old.pdf" is chosen again, and Yes to the second
  // question accepts it.
  files.ScriptAnswers({folder.File("old"), folder.File("old.pdf")});
  messages.ScriptAnswers({kAnswerNo, kAnswerYes});
  EXPECT_EQ(AskPdfName(files, messages, &owner, offered), old);
  ASSERT_EQ(files.requests().size(), 2u) << "No asks again";
  EXPECT_EQ(files.requests()[0].caption, "Print To File");
  EXPECT_EQ(files.requests()[0].filter, "*.pdf");
  EXPECT_TRUE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].startFolder, offered);
  EXPECT_EQ(files.requests()[1].startFolder, old) << "the refused name is offered again to be edited";
  ASSERT_EQ(messages.shown().size(), 2u);
  for (const ShownMessage& shown : messages.shown()) {
    EXPECT_EQ(shown.owner, &owner);
    EXPECT_EQ(shown.text, "Overwrite Existing File ?");
    EXPECT_EQ(shown.caption, "File Already Exists");
    EXPECT_EQ(shown.style, kStyleYesNoExclamation);
  }
  EXPECT_EQ(folder.Read("old.pdf"), "older") << "asking writes nothing";

  // Names typed without ".pdf" get it; a new file is not asked about.
  for (const auto& [typed, expected] : std::vector<std::pair<std::string, std::string>>{
           {"week1", "week1.pdf"}, {"week1.", "week1.pdf"}, {"week1.tkt", "week1.tkt.pdf"}, {"Chart.PDF", "Chart.PDF"}}) {
    FakeFileDialog more;
    FakeMessageBox quiet;
    // Only a ".pdf" ending counts, in capitals too: "week1.tkt" gets a second extension, "week1."
    // does not end up with two dots, and "Chart.PDF" stays as typed.
    more.ScriptAnswers({folder.File(typed)});
    EXPECT_EQ(AskPdfName(more, quiet, nullptr, offered), folder.File(expected)) << typed;
    EXPECT_TRUE(quiet.shown().empty()) << typed;
  }
}

TEST(PdfNameTest, CancelOfTheFileDialogGivesNoNameAndSaysNothing) {
  testing::TempFolder folder;
  folder.Write("old.pdf", "older");
  // At once, and after No to the overwrite question.
  for (const bool afterNo : {false, true}) {
    FakeFileDialog files;
    FakeMessageBox messages;
    // In the first round nothing is scripted, and the fake dialog then answers as if cancelled.
    // The scripted No below is used only in the second round.
    if (afterNo) files.ScriptAnswers({folder.File("old.pdf"), std::nullopt});
    messages.ScriptAnswers({kAnswerNo});
    EXPECT_EQ(AskPdfName(files, messages, nullptr, folder.File("x.pdf")), std::nullopt);
    EXPECT_EQ(files.requests().size(), afterNo ? 2u : 1u);
    EXPECT_EQ(messages.shown().size(), afterNo ? 1u : 0u);
  }
}

}  // namespace
}  // namespace pelmora
