// SPDX-License-Identifier: GPL-3.0-or-later
// A winning drawing joining the open database.
#include "history/winning_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "history/draw_database.h"
#include "support/draws.h"

namespace pelmora {
namespace {

using testing::Date;
using testing::Draw;

// Checks how a winning drawing joins the draw table in a ProgramState, and how the date ranges for
// hot picks, cold picks and statistics follow it. Each test of the joining starts from an open
// six-number table, sets the winning drawing, calls AddWinningDraw and reads the outcome from the
// same state. Ranges are set beforehand where their old dates matter. A separate test covers the
// lookup of a drawing by date.
ProgramState OpenPickSix(std::vector<DrawRecord> draws) {
  ProgramState state;
  state.databaseOpen = 1;
  state.database.kind = 6;
  state.database.numbersInLotto = 49;
  state.database.draws = std::move(draws);
  return state;
}

TEST(AddWinningDraw, NewestDrawingMovesTheRangesThatEndedAtTheNewest) {
  ProgramState state = OpenPickSix({Draw(Date(5, 8, 96), {1, 2, 3, 4, 5, 6}),
                                    Draw(Date(5, 1, 96), {7, 8, 9, 10, 11, 12})});
  // This range ends on 5/8/96, the newest date in the table, so it must follow to 5/15/96. The
  // cold range ends a week earlier and must stay.
  state.hotPick = {0, Date(5, 8, 96), Date(5, 1, 96)};
  state.coldPick = {0, Date(5, 1, 96), Date(5, 1, 96)};  // ends before the newest
  state.statistics = {2, Date(5, 8, 96), Date(5, 1, 96)};
  state.winningDraw = Draw(Date(5, 15, 96), {30, 5, 12, 44, 2, 19});

  ASSERT_TRUE(AddWinningDraw(state));
  ASSERT_EQ(state.database.count(), 3);
  EXPECT_EQ(state.database.draws.front(), state.winningDraw);
  EXPECT_EQ(state.database.changed, 1);
  EXPECT_EQ(state.hotPick.endDate, Date(5, 15, 96));
  EXPECT_EQ(state.statistics.endDate, Date(5, 15, 96));
  EXPECT_EQ(state.coldPick.endDate, Date(5, 1, 96));
  EXPECT_EQ(state.hotPick.startDate, Date(5, 1, 96)) << "start dates stay";
}

TEST(AddWinningDraw, OlderDrawingIsSortedInAndMovesNoRange) {
  ProgramState state = OpenPickSix({Draw(Date(5, 8, 96), {1, 2, 3, 4, 5, 6}),
                                    Draw(Date(5, 1, 96), {7, 8, 9, 10, 11, 12})});
  state.hotPick = state.coldPick = state.statistics = {0, Date(5, 8, 96), Date(5, 1, 96)};
  // 5/4 falls between the two stored dates, so the drawing belongs at index 1 and 5/8 remains the
  // newest.
  state.winningDraw = Draw(Date(5, 4, 96), {13, 14, 15, 16, 17, 18});

  ASSERT_TRUE(AddWinningDraw(state));
  ASSERT_EQ(state.database.count(), 3);
  EXPECT_EQ(state.database.draws[1], state.winningDraw);
  for (const PickOptions* range : {&state.hotPick, &state.coldPick, &state.statistics}) {
    EXPECT_EQ(range->endDate, Date(5, 8, 96));
  }
}

// With no earlier drawing to compare against, both ends of each range take the new date, although
// none was set here.
TEST(AddWinningDraw, FirstDrawingOfAnEmptyTableStartsAndEndsEveryRange) {
  ProgramState state = OpenPickSix({});
  state.winningDraw = Draw(Date(1, 6, 96), {3, 14, 22, 35, 41, 49}, 7);
  ASSERT_TRUE(AddWinningDraw(state));
  EXPECT_EQ(state.database.count(), 1);
  for (const PickOptions* range : {&state.hotPick, &state.coldPick, &state.statistics}) {
    EXPECT_EQ(range->endDate, Date(1, 6, 96));
    EXPECT_EQ(range->startDate, Date(1, 6, 96));
  }
}

// A closed database counts as success with nothing added, while a full table gives a failed Status
// with a reason.
TEST(AddWinningDraw, NothingWithoutAnOpenDatabaseAndAFullTableIsRefused) {
  ProgramState closed = OpenPickSix({});
  closed.databaseOpen = 0;
  ASSERT_TRUE(AddWinningDraw(closed));
  EXPECT_EQ(closed.database.count(), 0);

  ProgramState full = OpenPickSix(std::vector<DrawRecord>(kMaxDraws, Draw(Date(1, 1, 90), {1, 2, 3, 4, 5, 6})));
  // The range ends at the table's newest date, so it would move to 2/2/96 if ranges were updated
  // before the refusal.
  full.hotPick.endDate = Date(1, 1, 90);
  full.winningDraw = Draw(Date(2, 2, 96), {7, 8, 9, 10, 11, 12});
  const Status added = AddWinningDraw(full);
  ASSERT_FALSE(added);
  EXPECT_NE(added.reason().find("full"), std::string::npos) << added.reason();
  EXPECT_EQ(full.database.count(), kMaxDraws);
  EXPECT_EQ(full.database.changed, 0);
  EXPECT_EQ(full.hotPick.endDate, Date(1, 1, 90));
}

TEST(AddWinningDraw, HasDrawingDatedLooksAtEveryDrawing) {
  const ProgramState state = OpenPickSix({Draw(Date(5, 8, 96), {1, 2, 3, 4, 5, 6}),
                                          Draw(Date(5, 1, 96), {7, 8, 9, 10, 11, 12})});
  // The match is the last entry, so looking at the newest drawing alone would miss it. The two
  // misses differ from it only in day or only in year.
  EXPECT_TRUE(HasDrawingDated(state.database, Date(5, 1, 96)));
  EXPECT_FALSE(HasDrawingDated(state.database, Date(5, 2, 96)));
  EXPECT_FALSE(HasDrawingDated(state.database, Date(5, 1, 97)));
}

}  // namespace
}  // namespace pelmora
