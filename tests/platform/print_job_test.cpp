#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_printer.h"
#include "platform/printer.h"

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
    return refusal.empty() ? Status::Ok() : Status::Fail(refusal);
  }
  void PrintPage(Canvas& canvas, int page, const PageRect&) override {
    calls.push_back("page " + std::to_string(page));
    canvas.DrawText(0, 0, "page " + std::to_string(page));
    current_ = page;
  }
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
  int owner = 0;
  const PrintResult result = printer.Print(&owner, printout);
  EXPECT_TRUE(result.printed());
  EXPECT_EQ(result.pages, 3);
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
    CountingPrintout printout(4);
    printout.refusal = c.refusal;
    const PrintResult result = printer.Print(nullptr, printout);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.pages, c.pages) << c.name;
    EXPECT_EQ(printer.aborts, c.aborts) << c.name;
    if (c.outcome == PrintOutcome::Failed) {
      EXPECT_FALSE(result.reason.empty()) << c.name;
    }
    if (!c.refusal.empty()) {
      EXPECT_EQ(result.reason, c.refusal);
    }
  }
}

}  // namespace
}  // namespace pelmora
