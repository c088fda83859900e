// SPDX-License-Identifier: GPL-3.0-or-later
// The Make Wheel dialog's logic: saving under the catalogue's naming,
// Cancel, refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake_processing_dialog.h"
#include "shell/settings.h"
#include "support/temp_folder.h"
#include "wheels/make_wheel_dialog.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_catalog.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Runs the Make Wheel dialog's logic without a window, against a temporary program folder and a
// fake notice that records what is opened, reported and closed. Settings go in through setters,
// Make searches and saves, and the tests read the file back from the tables folder and prove its
// guarantee anew. The catalogue search is also tested alone, on wheels written for it.
class MakeWheelDialogTest : public ::testing::Test {
 protected:
  MakeWheelDialogTest() : state(MakeProgramState(folder.path())) {}

  // Stands before state because members are built in the order they are declared, and state is
  // made from this folder's path.
  testing::TempFolder folder;
  ProgramState state;
  FakeProcessingDialog notice;
};

TEST_F(MakeWheelDialogTest, SavesTheProvedWheelInTablesAndAddsALetterWhenTheNameIsTaken) {
  MakeWheelDialog dialog(state, 6);
  dialog.SetNumbers(10);
  dialog.SetMatch(3);
  dialog.SetIf(3);
  dialog.SetSeconds(1);
  const MakeWheelOutcome first = dialog.Make(notice);
  ASSERT_TRUE(first.saved) << first.message;
  // The name is built from the result: 10 numbers, 10 tickets, pick 6. The test therefore counts
  // on the search reaching ten tickets within its one second.
  EXPECT_EQ(first.fileName, "10n10t.wl6");
  EXPECT_EQ(notice.events, (std::vector<std::string>{"open cancellable:Making Wheel.", "close"}));
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(folder.File("tables/10n10t.wl6"), saved).ok());
  EXPECT_EQ(saved.header.description, "10 Numbers 3 if 3");
  EXPECT_TRUE(ProveGuarantee(saved).ok());

  // The new file is in the tables folder by now, but it must not be reported as a wheel that was
  // already there.
  EXPECT_EQ(first.note, "") << "the catalogue held no such wheel";

  const MakeWheelOutcome second = dialog.Make(notice);
  ASSERT_TRUE(second.saved);
  EXPECT_EQ(second.fileName, "10n10tb.wl6");
  EXPECT_TRUE(std::filesystem::exists(folder.File("tables/10n10t.wl6")));
  // The first one is as small: the player hears of it.
  EXPECT_EQ(second.note, SmallerWheelNote("10n10t.wl6", 10, 10));
  EXPECT_EQ(second.note,
            "The catalogue already holds \"10n10t.wl6\", 10 tickets for this guarantee; the new wheel has 10.");
}

TEST_F(MakeWheelDialogTest, TheCatalogueIsSearchedForTheSameOrAStrongerGuarantee) {
  std::filesystem::create_directories(folder.File("tables"));
  struct Shipped {
    const char* name;
    int numbers, tickets, match, ifCount;
  };
  for (const Shipped& w : {Shipped{"a.wl6", 20, 463, 4, 4}, Shipped{"b.wl6", 20, 300, 3, 5},
                           Shipped{"c.wl6", 20, 470, 5, 5}, Shipped{"d.wl6", 21, 100, 3, 4},
                           Shipped{"e.wl6", 20, 440, 3, 3}}) {
    WheelTable wheel;
    // The 20 is replaced below by each wheel's own count. All rows are the same ticket, which
    // could not keep the stated guarantee: the search goes by the header and does not prove the
    // rows.
    wheel.header = {"Shipped", 20, static_cast<int16_t>(w.tickets), static_cast<int16_t>(w.match), 6,
                    static_cast<int16_t>(w.ifCount)};
    wheel.header.numbersToWheel = static_cast<int16_t>(w.numbers);
    for (int t = 0; t < w.tickets; ++t) wheel.rows.insert(wheel.rows.end(), {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(WriteWheelFile(folder.File(std::string("tables/") + w.name), wheel).ok());
  }
  // 3 if 4 on 20: a.wl6 (a higher match) and e.wl6 (fewer drawn) qualify, e
  // is smaller; 3 if 5 and 5 if 5 ask for more drawn numbers, d has 21.
  const auto found = SmallestCatalogWheel(folder.File("tables"), 20, 6, 3, 4);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->fileName, "e.wl6");
  EXPECT_EQ(found->tickets, 440);
  // No wheel here matches more than 5, so 6 if 6 finds nothing.
  EXPECT_FALSE(SmallestCatalogWheel(folder.File("tables"), 20, 6, 6, 6));
  // The last argument leaves a file out of the search; without e.wl6 the 463 tickets of a.wl6 are
  // the fewest that qualify.
  EXPECT_EQ(SmallestCatalogWheel(folder.File("tables"), 20, 6, 3, 4, "e.wl6")->fileName, "a.wl6");
}

TEST_F(MakeWheelDialogTest, OpensOnThePickItIsGivenWithTwelveNumbersFourIfFour) {
  const MakeWheelDialog five(state, 5);
  EXPECT_EQ(five.pick(), 5);
  EXPECT_EQ(five.numbers(), 12);
  EXPECT_EQ(five.match(), 4);
  EXPECT_EQ(five.ifCount(), 4);
  EXPECT_EQ(MakeWheelDialog(state, 7).pick(), 7);
  // A pick of 8 is not taken over; the dialog falls back to 6.
  EXPECT_EQ(MakeWheelDialog(state, 8).pick(), 6);
}

TEST_F(MakeWheelDialogTest, CancelStopsTheSearchAndSavesTheSmallestWheelFoundSoFar) {
  MakeWheelDialog dialog(state, 6);
  dialog.SetNumbers(18);
  dialog.SetSeconds(60);
  // Cancels at the second progress report, so the 60 seconds are only an upper limit. The first
  // report already names a best wheel, which means there is something to save.
  notice.cancelAt = 2;
  const MakeWheelOutcome outcome = dialog.Make(notice);
  EXPECT_TRUE(outcome.cancelled);
  ASSERT_TRUE(outcome.saved) << outcome.message;
  ASSERT_EQ(notice.progress.size(), 2u);
  EXPECT_EQ(notice.progress[0].rfind("Best so far: ", 0), 0u) << notice.progress[0];
  EXPECT_EQ(notice.events.back(), "close");
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(folder.File("tables/" + outcome.fileName), saved).ok());
  EXPECT_TRUE(ProveGuarantee(saved).ok());
  // The ticket count comes from the saved file, as the size reached when the search stops is not
  // known beforehand.
  EXPECT_EQ(outcome.message,
            "The search was stopped. The smallest wheel it had found, " +
                std::to_string(saved.header.ticketCount) + " tickets, is saved as \"" + outcome.fileName +
                "\".");
}

TEST_F(MakeWheelDialogTest, RefusesAGuaranteeThatCannotBeMadeWithoutOpeningTheNotice) {
  MakeWheelDialog dialog(state, 6);
  dialog.SetMatch(5);
  dialog.SetIf(4);
  // The setters accept a match above the if count; the conflict shows only in Problem, and Make
  // returns the same text before it opens the notice.
  EXPECT_EQ(dialog.Problem(), "The guarantee needs a match count from 1 to 4, not 5.");
  const MakeWheelOutcome outcome = dialog.Make(notice);
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(outcome.message, dialog.Problem());
  EXPECT_TRUE(notice.events.empty());
  // Mends the match first, so that the zero seconds are the only problem left to report.
  dialog.SetMatch(4);
  dialog.SetSeconds(0);
  EXPECT_EQ(dialog.Problem(), "The search needs at least one second.");
}

TEST(MakeWheelProgress, LineNamesTheBestSizeTheSizeTriedAndTheTimeLeft) {
  // The 7.6 seconds left appear as a whole 8; the 2.4 and the 1000 do not appear in the line.
  EXPECT_EQ(MakeWheelDialog::ProgressLine({41, 40, 2.4, 1000, 7.6}),
            "Best so far: 41 tickets, trying 40, 8 s left");
}

}  // namespace
}  // namespace pelmora
