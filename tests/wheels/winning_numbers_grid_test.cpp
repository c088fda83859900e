// SPDX-License-Identifier: GPL-3.0-or-later
// The grids of the winning-number and bonus-number dialogs.
#include "wheels/winning_numbers_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;

TEST(WinningNumbersGrid, KeepsTheOrderOfTicking) {
  ProgramState state;
  FakeClipPlayer clips;
  auto grid = WinningNumbersGrid::ForWinningNumbers(state, clips, 5, 39);
  EXPECT_EQ(grid.caption(), "Select Winning Numbers");
  EXPECT_EQ(grid.box(39), BoxFree);
  EXPECT_EQ(grid.box(40), BoxUnavailable);

  for (int n : {30, 5, 12}) grid.ClickBox(n);
  EXPECT_THAT(grid.entryOrder(), ElementsAre(30, 5, 12));
  EXPECT_EQ(grid.caption(), "Choose 2 More Numbers");
  grid.ClickBox(5);
  EXPECT_THAT(grid.entryOrder(), ElementsAre(30, 12));
  grid.ClickBox(5);
  grid.ClickBox(5);
  EXPECT_THAT(grid.entryOrder(), ElementsAre(30, 12, 5));
}

TEST(WinningNumbersGrid, NumbersAboveTheHighestStayGrayedAfterAnUntick) {
  ProgramState state;
  FakeClipPlayer clips;
  auto grid = WinningNumbersGrid::ForWinningNumbers(state, clips, 5, 39);
  for (int n : {1, 2, 3, 4, 5}) grid.ClickBox(n);
  EXPECT_TRUE(grid.complete());
  EXPECT_EQ(grid.box(6), BoxUnavailable);
  grid.ClickBox(5);
  EXPECT_FALSE(grid.complete());
  EXPECT_EQ(grid.box(39), BoxFree);
  EXPECT_EQ(grid.box(40), BoxUnavailable);
}

TEST(WinningNumbersGrid, BonusGridWantsOneNumber) {
  ProgramState state;
  FakeClipPlayer clips;
  auto grid = WinningNumbersGrid::ForBonusNumber(state, clips, 49);
  EXPECT_EQ(grid.caption(), "Select Bonus Number");
  EXPECT_EQ(grid.box(50), BoxUnavailable);
  grid.ClickBox(17);
  EXPECT_TRUE(grid.complete());
  EXPECT_EQ(grid.caption(), "Choose 0 More Numbers");
  EXPECT_THAT(grid.entryOrder(), ElementsAre(17));
  EXPECT_EQ(grid.box(18), BoxUnavailable);
}

// A grayed number above the game's highest freed by a click is grayed again
// at once, so no number of clicks makes it chosen; in the bonus grid only the
// numbers above the highest are grayed, the ones just drawn stay free (a
// second drum may draw one of them as the bonus).
TEST(WinningNumbersGrid, NumbersOutsideTheGameCannotBeChosenByClicking) {
  ProgramState state;
  FakeClipPlayer clips;
  auto winning = WinningNumbersGrid::ForWinningNumbers(state, clips, 5, 39);
  for (int click = 0; click < 3; ++click) {
    winning.ClickBox(55);
    EXPECT_EQ(winning.box(55), BoxUnavailable) << click;
  }
  EXPECT_TRUE(winning.entryOrder().empty());
  EXPECT_EQ(winning.caption(), "Choose 5 More Numbers");

  auto bonus = WinningNumbersGrid::ForBonusNumber(state, clips, 39);
  EXPECT_EQ(bonus.box(14), BoxFree);
  EXPECT_EQ(bonus.box(40), BoxUnavailable);
  bonus.ClickBox(40);
  EXPECT_EQ(bonus.box(40), BoxUnavailable);
  EXPECT_FALSE(bonus.complete());

  bonus.ClickBox(14);
  EXPECT_TRUE(bonus.complete());
  EXPECT_THAT(bonus.entryOrder(), ElementsAre(14));
  bonus.ClickBox(14);  // chosen -> grayed: the selection is open again
  EXPECT_FALSE(bonus.complete());
  for (int number : {3, 7, 14, 22, 35, 38, 39}) EXPECT_EQ(bonus.box(number), BoxFree) << number;
  EXPECT_EQ(bonus.box(40), BoxUnavailable);
}

// A game above 60 gets one box a number, every one of them reachable; a
// game up to 60 keeps its 60 boxes.
TEST(WinningNumbersGrid, AGameAboveSixtyHasABoxForEachNumber) {
  ProgramState state;
  FakeClipPlayer clips;
  struct Case {
    int highest;
    int boxes;
  };
  for (const Case c : {Case{39, 60}, Case{60, 60}, Case{69, 69}, Case{90, 90}, Case{99, 99}}) {
    auto grid = WinningNumbersGrid::ForWinningNumbers(state, clips, 5, c.highest);
    EXPECT_EQ(grid.boxCount(), c.boxes) << c.highest;
    EXPECT_EQ(grid.CountAvailable(), c.highest) << c.highest;
    EXPECT_EQ(grid.box(c.boxes + 1), BoxUnavailable) << c.highest;
  }
  auto grid = WinningNumbersGrid::ForWinningNumbers(state, clips, 6, 90);
  for (int n : {90, 61, 1, 77, 60, 89}) grid.ClickBox(n);
  EXPECT_TRUE(grid.complete());
  EXPECT_THAT(grid.entryOrder(), ElementsAre(90, 61, 1, 77, 60, 89));
  EXPECT_EQ(grid.box(62), BoxUnavailable);
  grid.ClickBox(61);
  EXPECT_EQ(grid.box(62), BoxFree);
  EXPECT_EQ(grid.box(91), BoxUnavailable);
}

// The second drum's grid holds its own numbers only and wants its count.
TEST(WinningNumbersGrid, TheSecondDrumHasAGridOfItsOwn) {
  ProgramState state;
  FakeClipPlayer clips;
  auto stars = WinningNumbersGrid::ForSecondDrum(state, clips, 2, 12);
  EXPECT_EQ(stars.boxCount(), 12);
  EXPECT_EQ(stars.CountAvailable(), 12);
  EXPECT_EQ(stars.caption(), "Choose 2 More Numbers");
  stars.ClickBox(13);  // no such box
  stars.ClickBox(11);
  EXPECT_FALSE(stars.complete());
  stars.ClickBox(2);
  EXPECT_TRUE(stars.complete());
  EXPECT_THAT(stars.entryOrder(), ElementsAre(11, 2));
  EXPECT_EQ(stars.box(12), BoxUnavailable);
}

// A game whose bonus never equals a number drawn keeps them grayed, also
// after a completed choice is opened again.
TEST(WinningNumbersGrid, ABonusKeptApartCannotBeANumberDrawn) {
  ProgramState state;
  FakeClipPlayer clips;
  auto bonus = WinningNumbersGrid::ForBonusNumber(state, clips, 90, {5, 17, 33, 61, 78, 90});
  EXPECT_EQ(bonus.CountAvailable(), 84);
  bonus.ClickBox(61);
  EXPECT_EQ(bonus.box(61), BoxUnavailable);
  EXPECT_FALSE(bonus.complete());
  bonus.ClickBox(44);
  ASSERT_TRUE(bonus.complete());
  bonus.ClickBox(44);
  EXPECT_FALSE(bonus.complete());
  for (int number : {5, 17, 33, 61, 78, 90}) EXPECT_EQ(bonus.box(number), BoxUnavailable) << number;
  EXPECT_EQ(bonus.box(89), BoxFree);
}

}  // namespace
}  // namespace pelmora
