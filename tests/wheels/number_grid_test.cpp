// SPDX-License-Identifier: GPL-3.0-or-later
// The grid every number dialog shares, driven through the wheel numbers
// dialog: the click cycle, completion, the Numbers In Lotto spinner.
#include "wheels/number_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"
#include "wheels/wheel_numbers_dialog.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::Eq;

// Clicks boxes and spinner steps on a WheelNumbersDialog and reads back the state of boxes 1 to
// 60, the caption, the order of entry and the sounds played. Three things move together in the
// dialog: choosing a box lowers the count in the caption, reaching zero grays the free boxes, and
// Numbers In Lotto decides which of them come free again. TakeChangedBoxes empties the list it
// returns, so a test calls it once after setup to see only its own changes. The layout, control id
// and text reading functions are plain calculations, checked without a dialog.
std::vector<BoxState> Boxes(const NumberGridDialog& grid, int first, int last) {
  std::vector<BoxState> boxes;
  for (int n = first; n <= last; ++n) boxes.push_back(grid.box(n));
  return boxes;
}

// Each test gets a fresh state and sound recorder, and builds its own grid from a count of numbers
// to choose and the text for Numbers In Lotto.
class NumberGridTest : public ::testing::Test {
 protected:
  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(NumberGridTest, SetupGraysTheBoxesAboveNumbersInLotto) {
  WheelNumbersDialog grid(state, clips, 6, "49");
  EXPECT_EQ(grid.caption(), "Choose 6 More Numbers");
  EXPECT_EQ(grid.numbersInLottoText(), "49");
  EXPECT_THAT(Boxes(grid, 1, 49), Each(Eq(BoxFree)));
  EXPECT_THAT(Boxes(grid, 50, 60), Each(Eq(BoxUnavailable)));
  EXPECT_FALSE(grid.complete());
  // Graying boxes 50 to 60 during setup is silent. Sounds belong to clicks and spinner steps.
  EXPECT_TRUE(clips.played.empty());
}

TEST_F(NumberGridTest, ClickCyclesFreeChosenUnavailableFree) {
  WheelNumbersDialog grid(state, clips, 6, "49");
  grid.ClickBox(5);
  EXPECT_EQ(grid.box(5), BoxChosen);
  EXPECT_EQ(grid.caption(), "Choose 5 More Numbers");
  grid.ClickBox(5);
  EXPECT_EQ(grid.box(5), BoxUnavailable) << "a chosen box is grayed, not freed";
  // Graying a chosen box gives its place back, so the caption rises from 5 to 6 on the second
  // click, before the box is free again.
  EXPECT_EQ(grid.caption(), "Choose 6 More Numbers");
  grid.ClickBox(5);
  EXPECT_EQ(grid.box(5), BoxFree);
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipClick", "ClipClick", "ClipClick"));

  // 0 and 61 lie just outside the grid on either side. They are ignored without a sound, so the
  // count of three clicks stays.
  grid.ClickBox(0);
  grid.ClickBox(61);
  EXPECT_EQ(clips.played.size(), 3u) << "no box outside 1..60";
}

TEST_F(NumberGridTest, CompletionGraysTheRestAndUncompletionFreesOnlyUpToNumbersInLotto) {
  WheelNumbersDialog grid(state, clips, 3, "10");
  for (int n : {1, 2, 3}) grid.ClickBox(n);
  EXPECT_TRUE(grid.complete());
  EXPECT_EQ(grid.caption(), "Choose 0 More Numbers");
  // The third choice grays everything not chosen, including 4 to 10, which lie within Numbers In
  // Lotto.
  EXPECT_THAT(Boxes(grid, 4, 60), Each(Eq(BoxUnavailable)));

  grid.ClickBox(2);  // chosen -> grayed, then the uncompletion frees it with the rest
  EXPECT_FALSE(grid.complete());
  EXPECT_EQ(grid.caption(), "Choose 1 More Numbers");
  // Box 2 ends free and not gray: its own click grays it, the grid is then one short, and all gray
  // boxes up to 10 are freed. Boxes 11 to 60 stay gray because they lie above the count.
  EXPECT_THAT(Boxes(grid, 1, 10),
              ElementsAre(BoxChosen, BoxFree, BoxChosen, BoxFree, BoxFree, BoxFree, BoxFree,
                          BoxFree, BoxFree, BoxFree));
  EXPECT_THAT(Boxes(grid, 11, 60), Each(Eq(BoxUnavailable)));
}

TEST_F(NumberGridTest, ClickingAGrayedBoxWhileCompleteGraysItAgainAtOnce) {
  WheelNumbersDialog grid(state, clips, 2, "49");
  grid.ClickBox(1);
  grid.ClickBox(2);
  // Forgets the two clicks that completed the grid, so the sound check below sees the third alone.
  clips.played.clear();
  // The click frees box 30 for a moment, but the grid is still complete and free boxes are grayed
  // again. One click sounds all the same.
  grid.ClickBox(30);
  EXPECT_EQ(grid.box(30), BoxUnavailable);
  EXPECT_TRUE(grid.complete());
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipClick"));
}

TEST_F(NumberGridTest, AGrayedNumberAboveTheCountCanBeFreedAndChosen) {
  WheelNumbersDialog grid(state, clips, 6, "49");
  // Numbers In Lotto sets only how the box starts. A click on a gray box above 49 still takes it
  // to free, and the next one to chosen.
  grid.ClickBox(55);
  EXPECT_EQ(grid.box(55), BoxFree);
  grid.ClickBox(55);
  EXPECT_EQ(grid.box(55), BoxChosen);
  EXPECT_THAT(grid.entryOrder(), ElementsAre(55));
}

TEST_F(NumberGridTest, SpinnerDownDropsAChosenNumberAboveTheNewCount) {
  WheelNumbersDialog grid(state, clips, 6, "49");
  for (int n : {3, 49}) grid.ClickBox(n);
  EXPECT_EQ(grid.caption(), "Choose 4 More Numbers");
  // Going from 49 to 48 grays box 49. As it was chosen, it must also leave the order of entry and
  // give its place back, so the caption goes from 4 to 5.
  grid.SpinnerDown();
  EXPECT_EQ(grid.numbersInLottoText(), "48");
  EXPECT_EQ(grid.box(49), BoxUnavailable);
  EXPECT_EQ(grid.caption(), "Choose 5 More Numbers");
  EXPECT_THAT(grid.entryOrder(), ElementsAre(3));

  grid.SpinnerUp();
  EXPECT_EQ(grid.numbersInLottoText(), "49");
  // Stepping back up frees the box but does not restore the lost choice.
  EXPECT_EQ(grid.box(49), BoxFree);
  EXPECT_EQ(grid.box(50), BoxUnavailable);
}

TEST_F(NumberGridTest, SpinnerStepsChangeOneBoxAndShowTheValueInTwoColumns) {
  struct Case {
    std::string start;
    bool up;
    std::string shown;
    std::vector<int> changed;
    size_t clicks;
  };
  // The changed box is the old count on the way down and the new count on the way up, so 10 down
  // and 9 up both report box 10. A step pads its text to two places, as in " 9". At either limit
  // the text is left as it was, which is why the last row shows "0" and not " 0".
  const Case cases[] = {
      {"10", false, " 9", {10}, 1},
      {"9", true, "10", {10}, 1},
      {"1", false, " 0", {1}, 1},
      {"59", true, "60", {60}, 1},
      {"60", true, "60", {}, 0},  // the top: nothing happens
      {"0", false, "0", {}, 0},   // the bottom: nothing happens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + (c.up ? " up" : " down"));
    FakeClipPlayer sound;
    WheelNumbersDialog grid(state, sound, 6, c.start);
    // Throws away the changes reported by the setup, which would otherwise mix with those of the
    // step.
    grid.TakeChangedBoxes();
    if (c.up) {
      grid.SpinnerUp();
    } else {
      grid.SpinnerDown();
    }
    EXPECT_EQ(grid.numbersInLottoText(), c.shown);
    EXPECT_EQ(grid.TakeChangedBoxes(), c.changed);
    EXPECT_EQ(sound.played.size(), c.clicks);
  }
}

TEST_F(NumberGridTest, ChangedBoxesAreReportedOnceEach) {
  WheelNumbersDialog grid(state, clips, 2, "5");
  // Setup reports boxes as well, so the list is emptied before the first click.
  grid.TakeChangedBoxes();
  grid.ClickBox(1);
  EXPECT_THAT(grid.TakeChangedBoxes(), ElementsAre(1));
  EXPECT_TRUE(grid.TakeChangedBoxes().empty());
  grid.ClickBox(2);  // completes: 3, 4 and 5 are grayed too
  // Boxes 6 to 60 were gray from the start with a count of 5, so completion does not change them
  // and they are not reported.
  EXPECT_THAT(grid.TakeChangedBoxes(), ElementsAre(2, 3, 4, 5));
}

// Columns of ten, top to bottom: 60 boxes make the six columns of every
// one-drum game, 99 ten columns; a second drum's rows of ten: 12 make two
// rows, 7 one.
TEST(LayOutGrid, PutsTheBoxesInColumnsOfTen) {
  // The cell is {row, column}, both counted from 0, and it is where the box of the given number
  // must lie.
  struct Case {
    int boxes;
    GridFlow flow;
    int rows;
    int columns;
    int number;
    GridCell cell;
  };
  constexpr GridFlow kColumns = GridFlow::Columns;
  constexpr GridFlow kRows = GridFlow::Rows;
  // Down the columns, 69 falls at row 68 % 10 = 8 and column 68 / 10 = 6. Along the rows the two
  // swap roles, so 12 falls at row 1, column 1. A single short row is only as wide as its boxes: 7
  // boxes give 7 columns, not 10.
  const Case cases[] = {
      {60, kColumns, 10, 6, 1, {0, 0}},   {60, kColumns, 10, 6, 10, {9, 0}}, {60, kColumns, 10, 6, 11, {0, 1}},
      {60, kColumns, 10, 6, 60, {9, 5}},  {99, kColumns, 10, 10, 61, {0, 6}}, {99, kColumns, 10, 10, 99, {8, 9}},
      {69, kColumns, 10, 7, 69, {8, 6}},  {12, kRows, 2, 10, 10, {0, 9}},     {12, kRows, 2, 10, 12, {1, 1}},
      {26, kRows, 3, 10, 21, {2, 0}},     {7, kRows, 1, 7, 7, {0, 6}},
  };
  for (const Case& c : cases) {
    const GridLayout layout = LayOutGrid(c.boxes, c.flow);
    EXPECT_EQ(layout.rows, c.rows) << c.boxes;
    EXPECT_EQ(layout.columns, c.columns) << c.boxes;
    // Has to stop the test on failure, as the next line indexes cells with the number.
    ASSERT_EQ(layout.cells.size(), static_cast<size_t>(c.boxes));
    EXPECT_EQ(layout.cells[static_cast<size_t>(c.number - 1)], c.cell) << c.boxes << " " << c.number;
  }
  // Every 60-box grid lays out as it always has: number n at row (n-1) % 10,
  // column (n-1) / 10.
  const GridLayout sixty = LayOutGrid(60);
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(sixty.cells[static_cast<size_t>(n - 1)], (GridCell{(n - 1) % 10, (n - 1) / 10}));
}

TEST(GridBoxes, SixtyUpToSixtyThenOneANumberAndIdsClearOfTheOtherControls) {
  // A game of 39 numbers still gets 60 boxes. Only above 60 does the grid grow, by one box for
  // each number.
  EXPECT_EQ(GridBoxesFor(39), 60);
  EXPECT_EQ(GridBoxesFor(60), 60);
  EXPECT_EQ(GridBoxesFor(61), 61);
  EXPECT_EQ(GridBoxesFor(99), 99);
  EXPECT_EQ(BoxControlId(1), 101);
  EXPECT_EQ(BoxControlId(60), 160);
  // Ids run as 100 + n up to box 60 and then jump to 340 + n, so 61 gives 401 and 99 gives 439.
  // Code that finds the number from the id must handle both ranges.
  EXPECT_EQ(BoxControlId(61), 401);
  EXPECT_EQ(BoxControlId(99), 439);
}

TEST(ReadNumbersInLotto, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading blanks are skipped, reading stops at the first character that is no digit, and text
  // without a leading number gives 0. A minus sign is kept, so a caller can get a negative value.
  const Case cases[] = {{"49", 49}, {" 9", 9}, {"7x", 7}, {"", 0}, {"x7", 0}, {"-3", -3}};
  for (const Case& c : cases) EXPECT_EQ(ReadNumbersInLotto(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace pelmora
