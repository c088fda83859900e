// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the numbers to wheel: the order of checking, following the open
// database, OK.
#include "wheels/wheel_numbers_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;

// Tests the choice of the numbers to wheel. Clicked boxes build up an entry order, and Ok copies
// it to state.ticketSet.chosenNumbers once the wheel has as many as it needs. The dialog follows
// the program state it was given: Activate takes the highest number from the open database when
// its kind matches the wheel's 6 numbers per ticket, and drops chosen numbers above it. The later
// tests cover hot and cold numbers, the opening count, large games, and key numbers for games with
// a second drum.
class WheelNumbersDialogTest : public ::testing::Test {
 protected:
  WheelNumbersDialogTest() { state.ticketSet.header.numbersPerTicket = 6; }

  void OpenDatabase(int kind, int highest, int drawings = 1) {
    state.databaseOpen = 1;
    state.database.kind = static_cast<int16_t>(kind);
    state.database.numbersInLotto = static_cast<int16_t>(highest);
    // The records are blank, since only their count matters here: none at all makes a database
    // unfit for hot and cold numbers.
    state.database.draws.assign(static_cast<size_t>(drawings), DrawRecord{});
  }

  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(WheelNumbersDialogTest, EntryOrderFollowsChecksAndUnchecks) {
  WheelNumbersDialog dialog(state, clips, 6, "49");
  for (int n : {5, 9, 2}) dialog.ClickBox(n);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(5, 9, 2));
  // A second click unchecks the box and closes the gap, and the next number joins at the end and
  // not in the freed place.
  dialog.ClickBox(9);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(5, 2));
  dialog.ClickBox(30);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(5, 2, 30));
}

TEST_F(WheelNumbersDialogTest, UncheckingTheFirstMovesTheLaterOnesForward) {
  WheelNumbersDialog dialog(state, clips, 4, "49");
  for (int n : {17, 3, 42, 8}) dialog.ClickBox(n);
  dialog.ClickBox(17);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(3, 42, 8));
  EXPECT_EQ(dialog.box(17), BoxFree) << "freed again by the uncompletion";
  // Checked again, 17 goes last: its earlier first place is not remembered.
  dialog.ClickBox(17);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(3, 42, 8, 17));
}

TEST_F(WheelNumbersDialogTest, OkCopiesTheOrderOnlyWhenComplete) {
  // Fills the slots with a value no box can give, so any slot written by Ok shows.
  state.ticketSet.chosenNumbers.fill(-1);
  WheelNumbersDialog dialog(state, clips, 3, "49");
  dialog.ClickBox(17);
  dialog.ClickBox(3);
  // Two of three numbers are not enough, and nothing may be copied from an incomplete choice.
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], -1);

  dialog.ClickBox(42);
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], 17);
  EXPECT_EQ(state.ticketSet.chosenNumbers[1], 3);
  EXPECT_EQ(state.ticketSet.chosenNumbers[2], 42);
  EXPECT_EQ(state.ticketSet.chosenNumbers[3], -1) << "slots from need on are not touched";
}

TEST_F(WheelNumbersDialogTest, ActivationFollowsTheDatabaseCountWithoutSound) {
  struct Case {
    const char* start;
    int highest;
    int firstUnavailable;
  };
  // The three cases make Activate count down from 49 to 44, up from 40 to 44, and stay at 39. The
  // first unavailable box is always one above the database's highest number.
  for (const Case& c : {Case{"49", 44, 45}, Case{"40", 44, 45}, Case{"39", 39, 40}}) {
    SCOPED_TRACE(c.start);
    FakeClipPlayer sound;
    OpenDatabase(6, c.highest);
    WheelNumbersDialog dialog(state, sound, 6, c.start);
    dialog.ClickBox(2);
    // Forgets whatever the click on box 2 played, so that anything left in the list comes from
    // Activate.
    sound.played.clear();
    dialog.Activate();
    EXPECT_EQ(dialog.NumbersInLotto(), c.highest);
    EXPECT_EQ(dialog.box(c.firstUnavailable - 1), BoxFree);
    EXPECT_EQ(dialog.box(c.firstUnavailable), BoxUnavailable);
    EXPECT_EQ(dialog.box(2), BoxChosen);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(state.soundOn, 1) << "sound comes back";
  }
}

TEST_F(WheelNumbersDialogTest, ActivationIgnoresADatabaseOfAnotherPickSize) {
  // A pick 5 database does not fit tickets of 6 numbers, so its 39 must not replace the 49.
  OpenDatabase(5, 39);
  WheelNumbersDialog dialog(state, clips, 6, "49");
  dialog.Activate();
  EXPECT_EQ(dialog.numbersInLottoText(), "49");
  state.databaseOpen = 0;
  dialog.Activate();
  EXPECT_EQ(dialog.numbersInLottoText(), "49");
}

TEST_F(WheelNumbersDialogTest, ActivationDroppingSeveralChosenNumbersKeepsTheOrderTrue) {
  WheelNumbersDialog dialog(state, clips, 4, "49");
  for (int n : {45, 10, 47}) dialog.ClickBox(n);
  // Opened only after the numbers were chosen, so that activation has to take the count down from
  // 49 past both 47 and 45.
  OpenDatabase(6, 40);
  dialog.Activate();  // one step from 41 to 40 drops both 45 and 47
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(10));
  // The remaining 10 and these three make exactly the four needed. If only one of the two dropped
  // numbers had been counted off, the wheel would seem full one number too early.
  for (int n : {20, 30, 40}) dialog.ClickBox(n);
  ASSERT_TRUE(dialog.Ok());
  EXPECT_THAT(std::vector<int16_t>(state.ticketSet.chosenNumbers.begin(),
                                   state.ticketSet.chosenNumbers.begin() + 4),
              ElementsAre(10, 20, 30, 40));
}

TEST_F(WheelNumbersDialogTest, HotAndColdNeedADatabaseOfTheWheelsPickSizeWithDrawings) {
  WheelNumbersDialog dialog(state, clips, 6, "49");
  // Each step lacks one condition: here no database is open, then one has no drawings, then one is
  // of pick 5. Only an open pick 6 database with drawings passes.
  EXPECT_FALSE(dialog.DatabaseCompatible());
  OpenDatabase(6, 49, 0);
  EXPECT_FALSE(dialog.DatabaseCompatible()) << "an empty database does not do";
  OpenDatabase(5, 39, 3);
  EXPECT_FALSE(dialog.DatabaseCompatible());
  OpenDatabase(6, 49, 3);
  EXPECT_TRUE(dialog.DatabaseCompatible());
  EXPECT_EQ(dialog.IncompatibleMessage(),
            "You Have Selected a Database Which Is NOT Compatible With This Wheeling System.");
}

TEST_F(WheelNumbersDialogTest, OpeningCountDependsOnTheWheelAndTheOpenDatabase) {
  struct Case {
    bool open;
    int kind;
    int highest;
    const char* path;
    const char* text;
  };
  // The columns are database open, its kind, its highest number, the wheel file and the expected
  // text. A database that is closed or of an unsuitable kind leaves the default, 39 for a .wl5
  // file and 49 for the others. A pick 6 database supplies its 44 to .wl6 and .wl7 wheels alike,
  // but not to a .wl5.
  const Case cases[] = {
      {true, 6, 44, "big.wl6", "44"},  {false, 6, 44, "big.wl6", "49"},
      {false, 5, 42, "small.wl5", "39"}, {true, 6, 44, "small.wl5", "39"},
      {true, 5, 42, "small.wl5", "42"}, {true, 5, 42, "big.wl6", "49"},
      {true, 6, 44, "seven.wl7", "44"}, {false, 6, 44, "seven.wl7", "49"},
  };
  for (const Case& c : cases) {
    ProgramState s;
    s.databaseOpen = c.open ? 1 : 0;
    s.database.kind = static_cast<int16_t>(c.kind);
    s.database.numbersInLotto = static_cast<int16_t>(c.highest);
    EXPECT_EQ(WheelNumbersInLottoText(s, c.path), c.text) << c.path << " kind " << c.kind;
  }
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// Australian Powerball draws 7 of 35: a 6-number wheel's tickets reach it
// with one key number, and the dialog says so when the keys do not fit.
TEST_F(WheelNumbersDialogTest, AGameAboveSixtyHasABoxForEveryNumber) {
  OpenDatabase(6, 49);
  // A game of 49 still gets 60 boxes; the count grows only for a game that goes beyond them.
  EXPECT_EQ(WheelNumbersDialog(state, clips, 3, "49").boxCount(), 60);
  OpenDatabase(6, 90);
  WheelNumbersDialog dialog(state, clips, 3, "90");
  ASSERT_EQ(dialog.boxCount(), 90);
  // 88 and 61 lie above the usual 60 boxes, and both must reach the state in the order clicked.
  for (int n : {88, 7, 61}) dialog.ClickBox(n);
  ASSERT_TRUE(dialog.Ok());
  EXPECT_THAT(std::vector<int>(state.ticketSet.chosenNumbers.begin(), state.ticketSet.chosenNumbers.begin() + 3),
              ElementsAre(88, 7, 61));
}

TEST_F(WheelNumbersDialogTest, AGameOfMoreNumbersThanTheWheelTakesItsDrumWithKeys) {
  // The game draws 7 while the wheel's tickets hold 6, so exactly one key number fills the gap: 6
  // + 1 = 7, whereas no key leaves 6 and two make 8. The extra fields are set before the dialog is
  // built, which then offers the second drum.
  OpenDatabase(7, 35);
  state.database.game.extraCount = 1;
  state.database.game.extraHighest = 20;
  state.database.game.extraName = "Powerball";
  WheelNumbersDialog dialog(state, clips, 7, "35");
  ASSERT_TRUE(dialog.secondDrum());
  EXPECT_EQ(dialog.secondDrum()->game().pickSize, 7);
  EXPECT_TRUE(dialog.CheckKeysForGame(1));
  EXPECT_EQ(dialog.CheckKeysForGame(0).reason(),
            "The game draws 7 numbers, and the tickets would hold 6: give 1 key number.");
  EXPECT_EQ(dialog.CheckKeysForGame(2).reason(),
            "The game draws 7 numbers, and the tickets would hold 8: give 1 key number.");
  // A game of the wheel's own pick size takes no keys.
  OpenDatabase(6, 35);
  state.database.game.extraCount = 1;
  state.database.game.extraHighest = 10;
  WheelNumbersDialog same(state, clips, 7, "35");
  EXPECT_TRUE(same.CheckKeysForGame(0));
  EXPECT_EQ(same.CheckKeysForGame(1).reason(),
            "The game draws 6 numbers, and the tickets would hold 7: key numbers do not fit them.");
  // A plain database offers no second drum and asks nothing of the keys.
  state.database.game = {};
  // The database is still pick 6, where two keys would make tickets of 8. They pass because the
  // key count is judged only for a game with a second drum.
  WheelNumbersDialog plain(state, clips, 7, "35");
  EXPECT_FALSE(plain.secondDrum());
  EXPECT_TRUE(plain.CheckKeysForGame(2));
}

}  // namespace
}  // namespace pelmora
