// SPDX-License-Identifier: GPL-3.0-or-later
// Entering tickets by hand: the pick size radios, the lock after the first
// Add, Add and Done.
#include "tickets/ticket_numbers_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"

namespace pelmora {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Eq;

// Runs hand entry of tickets on TicketNumbersDialog by plain method calls, with a fake clip player
// in place of sound. A typical test builds the dialog on the fixture's ProgramState, checks
// numbers through ClickBox, then reads the box states and texts and what Add, Done or Cancel left
// in state.ticketSet. That state is shared: a database or ticket set placed there before or after
// construction changes how the dialog answers.
std::vector<BoxState> Boxes(const NumberGridDialog& grid, int first, int last) {
  std::vector<BoxState> boxes;
  for (int n = first; n <= last; ++n) boxes.push_back(grid.box(n));
  return boxes;
}

class TicketNumbersDialogTest : public ::testing::Test {
 protected:
  // Opens a database in name only: the flag, the kind and the highest number are set and no
  // drawings are added. It may also be called after a dialog was built, to test how that dialog
  // reacts to the change.
  void OpenDatabase(int kind, int highest) {
    state.databaseOpen = 1;
    state.database.kind = static_cast<int16_t>(kind);
    state.database.numbersInLotto = static_cast<int16_t>(highest);
  }
  // Clicks in the order given, which need not be ascending. Nothing is asserted here, so a refused
  // click shows only in the test's later expectations.
  void Check(TicketNumbersDialog& dialog, std::initializer_list<int> numbers) {
    for (int n : numbers) dialog.ClickBox(n);
  }

  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(TicketNumbersDialogTest, OpeningValuesFollowTheOpenDatabase) {
  struct Case {
    bool open;
    int kind;
    int highest;
    int pickSize;
    const char* text;
  };
  // Kinds 5 and 6 hand over their own pick size and highest number. With no open database, or with
  // kind 7, the start is 6 and "49", so the 47 of the last case is ignored.
  const Case cases[] = {
      {false, 5, 42, 6, "49"}, {true, 5, 42, 5, "42"}, {true, 6, 44, 6, "44"}, {true, 7, 47, 6, "49"}};
  for (const Case& c : cases) {
    ProgramState s;
    s.databaseOpen = c.open ? 1 : 0;
    s.database.kind = static_cast<int16_t>(c.kind);
    s.database.numbersInLotto = static_cast<int16_t>(c.highest);
    const TicketEntryStart start = TicketEntryDefaults(s);
    EXPECT_EQ(start.pickSize, c.pickSize) << c.kind;
    EXPECT_EQ(start.numbersInLottoText, c.text) << c.kind;
  }
}

TEST_F(TicketNumbersDialogTest, Pick5WithoutADatabaseMovesTo39) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  EXPECT_TRUE(dialog.pick6Checked());
  EXPECT_FALSE(dialog.pick5Checked());
  dialog.Pick5();
  EXPECT_TRUE(dialog.pick5Checked());
  EXPECT_EQ(dialog.need(), 5);
  EXPECT_EQ(dialog.numbersInLottoText(), "39");
  // The caption counts what is still missing: five needed, none checked.
  EXPECT_EQ(dialog.caption(), "Choose 5 More Numbers");
  EXPECT_EQ(dialog.box(39), BoxFree);
  EXPECT_THAT(Boxes(dialog, 40, 60), Each(Eq(BoxUnavailable)));

  dialog.Pick6();  // frees 40..49 again
  EXPECT_EQ(dialog.numbersInLottoText(), "49");
  EXPECT_THAT(Boxes(dialog, 40, 49), Each(Eq(BoxFree)));
  EXPECT_EQ(dialog.box(50), BoxUnavailable);
}

TEST_F(TicketNumbersDialogTest, SixCheckedNumbersKeepPick6) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  // Six checked numbers can't fit a ticket of five, so Pick5 must change nothing: radio, need and
  // count all stay.
  Check(dialog, {1, 2, 3, 4, 5, 6});
  dialog.Pick5();
  EXPECT_TRUE(dialog.pick6Checked());
  EXPECT_EQ(dialog.need(), 6);
  EXPECT_EQ(dialog.numbersInLottoText(), "49");
}

TEST_F(TicketNumbersDialogTest, AGrayedNumberAboveTheCountIsGrayedAgainOnTheNextChange) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  // 55 lies above the count of 49, so the click has to end with the box gray, not checked.
  dialog.ClickBox(55);
  EXPECT_EQ(dialog.box(55), BoxUnavailable);
}

TEST_F(TicketNumbersDialogTest, AddStoresTheTicketAscendingAndCountsInTheCaption) {
  state.ticketSet.tickets = {9, 9, 9};  // left over from an earlier set
  TicketNumbersDialog dialog(state, clips, 6, "49");
  // Five of six numbers, so the first Add must leave the three old values alone. Only the Add that
  // succeeds replaces them.
  Check(dialog, {7, 3, 41, 22, 18});
  dialog.Add();
  EXPECT_EQ(state.ticketSet.tickets.size(), 3u) << "an incomplete ticket is not added";
  dialog.ClickBox(9);
  dialog.Add();
  EXPECT_THAT(state.ticketSet.tickets, ElementsAre(3, 7, 9, 18, 22, 41));
  EXPECT_EQ(state.ticketSet.header.ticketCount, 1);
  EXPECT_EQ(dialog.caption(), "1 Ticket Entered.");
  EXPECT_FALSE(dialog.complete());
  // Add frees the boxes up to the count for the next ticket, while those above 49 stay gray.
  EXPECT_THAT(Boxes(dialog, 1, 49), Each(Eq(BoxFree)));
  EXPECT_THAT(Boxes(dialog, 50, 60), Each(Eq(BoxUnavailable)));

  Check(dialog, {1, 2, 3, 4, 5, 6});
  dialog.Add();
  EXPECT_EQ(dialog.caption(), "2 Tickets Entered.");
  EXPECT_EQ(state.ticketSet.header.ticketCount, 2);
  // The second Add appends to the first: 2 tickets of 6 numbers make 12 values in one flat list.
  EXPECT_EQ(state.ticketSet.tickets.size(), 12u);
}

TEST_F(TicketNumbersDialogTest, AfterTheFirstAddPickSizeAndCountAreFixed) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  Check(dialog, {1, 2, 3, 4, 5, 6});
  dialog.Add();
  // Drops the clips of the clicks and the Add, so an empty list at the end proves that the calls
  // below were silent.
  clips.played.clear();
  dialog.Pick5();
  dialog.SpinnerDown();
  dialog.SpinnerUp();
  dialog.Activate();
  EXPECT_TRUE(dialog.pick6Checked());
  EXPECT_EQ(dialog.need(), 6);
  EXPECT_EQ(dialog.numbersInLottoText(), "49");
  EXPECT_TRUE(clips.played.empty());

  // The lock holds in the other direction too: after one Add a Pick 5 dialog refuses Pick6 and
  // keeps its 39.
  TicketNumbersDialog five(state, clips, 5, "39");
  Check(five, {1, 2, 3, 4, 5});
  five.Add();
  five.Pick6();
  EXPECT_TRUE(five.pick5Checked());
  EXPECT_EQ(five.numbersInLottoText(), "39");
}

TEST_F(TicketNumbersDialogTest, DoneListsTheNumbersInOrderOfFirstUse) {
  // Filled with a number no ticket here uses, so any slot that Done fails to overwrite shows up as
  // 33.
  state.ticketSet.chosenNumbers.fill(33);
  TicketNumbersDialog dialog(state, clips, 6, "49");
  EXPECT_FALSE(dialog.Done()) << "no ticket: ends as Cancel";
  Check(dialog, {1, 2, 3, 4, 5, 6});
  dialog.Add();
  // Overlaps the first ticket in 4, 5 and 6, so 12 entered values hold 9 different numbers.
  Check(dialog, {4, 5, 6, 7, 8, 9});
  dialog.Add();
  ASSERT_TRUE(dialog.Done());
  const TicketSet& set = state.ticketSet;
  // Slots 0 to 8 expect 1 to 9 and the other 51 expect 0. The comparison covers the length as
  // well, so the list must have exactly 60 slots.
  std::vector<int16_t> expected(60, 0);
  for (int i = 0; i < 9; ++i) expected[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  EXPECT_THAT(set.chosenNumbers, ElementsAreArray(expected));
  EXPECT_EQ(set.header.numbersToWheel, 9);
  EXPECT_EQ(set.header.numbersPerTicket, 6);
  EXPECT_EQ(set.header.guaranteeMatch, 0);
  EXPECT_EQ(set.header.guaranteeIf, 0);
  EXPECT_EQ(set.header.ticketCount, 2);
}

TEST_F(TicketNumbersDialogTest, AGameAboveSixtyHasABoxForEveryNumberAndKeepsItsGame) {
  OpenDatabase(6, 49);
  // A game to 49 still gets 60 boxes; the grid grows only for the higher game below.
  EXPECT_EQ(TicketNumbersDialog(state, clips, 6, "49").boxCount(), 60);
  OpenDatabase(6, 90);
  TicketNumbersDialog dialog(state, clips, 6, "90");
  ASSERT_EQ(dialog.boxCount(), 90);
  Check(dialog, {75, 5, 61, 90, 12, 88});
  dialog.Add();
  ASSERT_TRUE(dialog.Done());
  EXPECT_THAT(state.ticketSet.tickets, ElementsAre(5, 12, 61, 75, 88, 90));
  EXPECT_EQ(state.ticketSet.gameHighest, 90) << "the set is saved in the game layout";
}

TEST_F(TicketNumbersDialogTest, CancelReleasesTheTicketsAdded) {
  TicketNumbersDialog dialog(state, clips, 5, "39");
  Check(dialog, {1, 2, 3, 4, 5});
  // Add has already written the ticket to the shared state, so Cancel must empty the list and
  // reset the count.
  dialog.Add();
  dialog.Cancel();
  EXPECT_TRUE(state.ticketSet.tickets.empty());
  EXPECT_EQ(state.ticketSet.header.ticketCount, 0);
}

TEST_F(TicketNumbersDialogTest, ActivationReturnsToTheDatabasePickSizeWithoutSound) {
  OpenDatabase(6, 44);
  TicketNumbersDialog dialog(state, clips, 6, "44");
  // The open database is Pick 6, so its 44 doesn't apply to Pick 5 and the count becomes 39.
  dialog.Pick5();
  EXPECT_EQ(dialog.numbersInLottoText(), "39");
  clips.played.clear();
  dialog.Activate();
  EXPECT_TRUE(dialog.pick6Checked());
  EXPECT_EQ(dialog.numbersInLottoText(), "44");
  EXPECT_EQ(dialog.box(44), BoxFree);
  EXPECT_EQ(dialog.box(45), BoxUnavailable);
  EXPECT_TRUE(clips.played.empty());
  // Activate must be silent without leaving the sound switched off afterwards.
  EXPECT_EQ(state.soundOn, 1);

  state.databaseOpen = 0;  // without a database the checked radio decides
  dialog.Pick5();
  dialog.Activate();
  EXPECT_TRUE(dialog.pick5Checked());
  EXPECT_EQ(dialog.numbersInLottoText(), "39");
}

TEST_F(TicketNumbersDialogTest, SwitchingToPick5KeepsTheBoxesBetweenTheCountsGrayed) {
  // Built at 39, so the boxes from 40 up start gray. The Pick 5 database opened next raises the
  // text to 42, but boxes 40 to 42 stay gray, unlike a switch to Pick 6, which frees boxes up to
  // its count.
  TicketNumbersDialog dialog(state, clips, 6, "39");
  OpenDatabase(5, 42);
  dialog.Pick5();
  EXPECT_EQ(dialog.numbersInLottoText(), "42");
  EXPECT_THAT(Boxes(dialog, 40, 42), Each(Eq(BoxUnavailable)));
}

TEST_F(TicketNumbersDialogTest, HotAndColdNeedADatabaseOfTheTicketsPickSize) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  // No database, then one of the wrong pick size, both fail; only the Pick 6 one matches this Pick
  // 6 dialog.
  EXPECT_FALSE(dialog.DatabaseCompatible());
  OpenDatabase(5, 39);
  EXPECT_FALSE(dialog.DatabaseCompatible());
  OpenDatabase(6, 49);
  EXPECT_TRUE(dialog.DatabaseCompatible()) << "no drawings needed";
  EXPECT_EQ(dialog.IncompatibleMessage(),
            "You Have Selected a Database Which Is NOT Compatible With This Type of Ticket.");
}

}  // namespace
}  // namespace pelmora
