// SPDX-License-Identifier: GPL-3.0-or-later
// The Enter Winning Numbers and Enter Bonus Number dialogs without a screen.
#include "analysis/winning_numbers_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "analysis/random.h"
#include "common/program_state.h"
#include "history/draw_database.h"
#include "history/winning_draw.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "support/fixed_clock.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The arguments come in the order a date is typed, while DrawDate's braces take year, day, month:
// Draw(5, 8, 96, ...) builds DrawDate{96, 8, 5}. Numbers keep the order of the list and fill the
// record from its first slot. The index is not checked, so a list must not be longer than the
// record's seven slots.
DrawRecord Draw(int month, int day, int year, std::initializer_list<int> numbers, int bonus = 0) {
  DrawRecord record;
  record.date = DrawDate{static_cast<int16_t>(year), static_cast<int8_t>(day), static_cast<int8_t>(month)};
  size_t i = 0;
  for (int n : numbers) record.numbers[i++] = static_cast<int16_t>(n);
  record.bonus = static_cast<int16_t>(bonus);
  return record;
}

// The dialog under test works on this fixture's state and fakes, so a test sets state up before
// Open and reads the results from the same members after Ok.
class WinningNumbersDialogTest : public ::testing::Test {
 protected:
  // A pick-5 game of 39 numbers with a bonus, one drawing on 05/01/96.
  void OpenBonusDatabase() {
    state.databaseOpen = 1;
    state.database.kind = 5;
    state.database.numbersInLotto = 39;
    state.database.hasBonus = 1;
    // The single drawing gives the second-drawing test a date to collide with, and lets the bonus
    // test see that the count is still 1 after OK.
    state.database.draws = {Draw(5, 1, 96, {1, 2, 3, 4, 5}, 6)};
  }

  WinningNumbersDialog Open(int kind, int highest) {
    WinningNumbersDialog::Services services{
        messages,
        [this](const std::vector<int16_t>& drawn, int highest) -> std::optional<int16_t> {
          // Records what the dialog passes, not what Open was given: this highest is the lambda's
          // own parameter. Both the log and the answer are reached through the fixture, so a test
          // may change bonusAnswer while the dialog is already open.
          bonusAsked.push_back({drawn, highest});
          return bonusAnswer;
        },
        nullptr};
    // Today is handed in as fixed text, so the tests that expect the date field to fall back to
    // 03/05/26 do not depend on the real clock.
    return WinningNumbersDialog(state, clips, services, kind, highest, "03/05/26");
  }

  struct BonusCall {
    std::vector<int16_t> drawn;
    int highest = 0;
  };

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  std::vector<BonusCall> bonusAsked;
  // Empty, as it starts, plays a cancelled bonus dialog; a value plays OK with that number.
  std::optional<int16_t> bonusAnswer;
};

// The three steps build on one state without resetting it, so each one shows which source wins
// over those before it. With nothing open the start is 6 of 60, and an open ticket file changes
// only the count, to 5 of 60.
TEST(WinningEntryDefaults, TheDatabaseDecidesThenTheTicketSet) {
  ProgramState state;
  EXPECT_EQ(WinningEntryDefaults(state), (WinningEntryStart{6, 60}));
  state.ticketFileOpen = 1;
  state.ticketSet.header.numbersPerTicket = 5;
  EXPECT_EQ(WinningEntryDefaults(state), (WinningEntryStart{5, 60}));
  state.databaseOpen = 1;
  // The kind differs from the ticket set's 5 while the ticket file is still open, so a result of 6
  // can only come from the database.
  state.database.kind = 6;
  state.database.numbersInLotto = 42;
  EXPECT_EQ(WinningEntryDefaults(state), (WinningEntryStart{6, 42}));
}

TEST(WinningNumbersDate, TodayIsTheLocalDateInTwoDigitFields) {
  EXPECT_EQ(DateText(1772712000), "03/05/26");  // noon UTC, the same day in every time zone
}

TEST_F(WinningNumbersDialogTest, OkWaitsForEveryNumberThenKeepsTheEntryOrder) {
  auto dialog = Open(5, 39);
  EXPECT_EQ(dialog.dateText(), "03/05/26");
  // Four of the five numbers: OK must refuse and leave the winning drawing empty, even though the
  // date is already valid.
  for (int n : {30, 5, 12, 39}) dialog.grid().ClickBox(n);
  EXPECT_EQ(dialog.Ok(), kEndStayOpen);
  EXPECT_EQ(state.winningDraw, DrawRecord{});

  dialog.grid().ClickBox(1);
  // A month and day of one digit are accepted as typed. The numbers below are expected as clicked,
  // 30 first and 1 last, so sorting them anywhere on the way would fail the test.
  dialog.SetDateText("5/8/96");
  ASSERT_EQ(dialog.Ok(), kEndOk);
  EXPECT_EQ(state.winningDraw, Draw(5, 8, 96, {30, 5, 12, 39, 1}));
  EXPECT_THAT(messages.shown(), IsEmpty());
}

// Cancel (the dialog dropped without OK) leaves the winning drawing as it was.
TEST_F(WinningNumbersDialogTest, NothingReachesTheWinningDrawingBeforeOk) {
  // A filled drawing, not an empty one, so that clearing it by mistake would show as well as
  // overwriting it.
  state.winningDraw = Draw(1, 2, 96, {1, 2, 3, 4, 5, 6});
  {
    // The inner block ends the dialog's life without a call to Ok, which is how a cancel looks at
    // this level. All six numbers and a good date are in, so only the absent OK keeps them out.
    auto dialog = Open(6, 49);
    for (int n : {7, 8, 9, 10, 11, 12}) dialog.grid().ClickBox(n);
    dialog.SetDateText("02/02/96");
  }
  EXPECT_EQ(state.winningDraw, Draw(1, 2, 96, {1, 2, 3, 4, 5, 6}));
}

TEST_F(WinningNumbersDialogTest, ARefusedDateBringsTodayBackWithClipsOrAMessage) {
  struct Case {
    int16_t soundOn;
    std::vector<std::string> clips;
    size_t messages;
  };
  // With sound on the refusal is two clips and no message; with sound off it is one message and no
  // clip.
  for (const Case& c : {Case{1, {"ClipAttention", "ClipBadDate"}, 0}, Case{0, {}, 1}}) {
    state.soundOn = c.soundOn;
    clips.played.clear();
    messages.Clear();
    auto dialog = Open(6, 49);
    for (int n : {1, 2, 3, 4, 5, 6}) dialog.grid().ClickBox(n);
    // Drops whatever opening the dialog and ticking the boxes played, so that the comparison below
    // sees the clips of Ok alone.
    clips.played.clear();
    // There is no month 13; the numbers are complete, so the date is the only reason left to
    // refuse.
    dialog.SetDateText("13/1/96");
    EXPECT_EQ(dialog.Ok(), kEndStayOpen);
    EXPECT_EQ(dialog.dateText(), "03/05/26");
    EXPECT_EQ(clips.PlayedNames(), c.clips);
    // Must stop the test on a mismatch, because the lines below index the first message.
    ASSERT_EQ(messages.shown().size(), c.messages);
    if (c.messages == 1) {
      EXPECT_EQ(messages.shown()[0].text, "Please Reenter Date.\nWrite it MM/DD/YY, as 05/15/96.");
      EXPECT_EQ(messages.shown()[0].caption, "Date Entered Incorrectly!");
      EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
    }
    EXPECT_TRUE(dialog.grid().complete()) << "the numbers stay ticked";
    EXPECT_EQ(state.winningDraw, DrawRecord{});
  }
}

// A paste of several lines is refused in words, sound on or off; a paste
// longer than a date is refused as a date, never cut to its first 8 characters.
TEST_F(WinningNumbersDialogTest, ADateWithALineBreakOrTooLongIsRefusedNotCut) {
  for (const int16_t soundOn : {int16_t{1}, int16_t{0}}) {
    state.soundOn = soundOn;
    messages.Clear();
    auto dialog = Open(6, 49);
    for (int n : {1, 2, 3, 4, 5, 6}) dialog.grid().ClickBox(n);
    // One case each for a line feed between two dates, a line end after a whole date, a leading
    // tab and the delete character. The second and third hold a single valid date, so trimming the
    // text before the check would wrongly let them pass.
    for (const char* text : {"12/01/25\n12/02/25", "12/01/25\r\n", "\t12/01/25", "12/01/25\x7f"}) {
      dialog.SetDateText(text);
      EXPECT_EQ(dialog.Ok(), kEndStayOpen) << text;
      EXPECT_EQ(dialog.dateText(), "03/05/26");
      ASSERT_FALSE(messages.shown().empty());
      // Messages pile up over the four texts, so the newest one is compared.
      EXPECT_EQ(messages.shown().back().text,
                "The date holds a line break or another control character. Please enter one date, as mm/dd/yy.");
      EXPECT_EQ(messages.shown().back().caption, "Date Entered Incorrectly!");
    }
    // Two dates run together, 16 characters with no control character among them. The first 8
    // would read as the valid date 12/01/25, so a cut would end the dialog instead of keeping it
    // open.
    dialog.SetDateText("12/01/2512/02/25");
    EXPECT_EQ(dialog.Ok(), kEndStayOpen);
    EXPECT_EQ(state.winningDraw, DrawRecord{});
  }
}

TEST_F(WinningNumbersDialogTest, UpdateDatabaseNeedsADatabaseAndThenAlternates) {
  {
    auto dialog = Open(6, 60);
    dialog.ClickUpdateDatabase();
    EXPECT_EQ(dialog.updateDatabase(), BoxUnavailable);
    EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipAttention", "ClipNoDatabase"}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Database Not Selected !");
    EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
    // A second click must not turn the unavailable box into a chosen one.
    dialog.ClickUpdateDatabase();
    EXPECT_EQ(dialog.updateDatabase(), BoxUnavailable);
  }
  OpenBonusDatabase();
  // A fresh dialog, opened after the database, starts with a box that can be chosen. Clicks 1 and
  // 3 choose it, clicks 2 and 4 free it again.
  auto dialog = Open(5, 39);
  std::vector<BoxState> seen;
  for (int click = 0; click < 4; ++click) {
    dialog.ClickUpdateDatabase();
    seen.push_back(dialog.updateDatabase());
  }
  EXPECT_THAT(seen, ElementsAre(BoxChosen, BoxFree, BoxChosen, BoxFree));
}

// The bonus dialog gets the numbers just drawn (so it can gray them) and the
// game's count; cancelling it returns to this dialog with nothing kept.
TEST_F(WinningNumbersDialogTest, UpdateDatabaseAsksForTheBonusAndItsCancelReturns) {
  OpenBonusDatabase();
  auto dialog = Open(5, 39);
  for (int n : {30, 5, 12, 20, 9}) dialog.grid().ClickBox(n);
  dialog.SetDateText("05/08/96");
  dialog.ClickUpdateDatabase();

  // bonusAnswer is still empty, so the bonus question comes back cancelled and Ok must keep the
  // dialog open without storing anything.
  EXPECT_EQ(dialog.Ok(), kEndStayOpen);
  ASSERT_EQ(bonusAsked.size(), 1u);
  EXPECT_THAT(bonusAsked[0].drawn, ElementsAre(30, 5, 12, 20, 9));
  EXPECT_EQ(bonusAsked[0].highest, 39);
  EXPECT_EQ(state.winningDraw, DrawRecord{});
  EXPECT_TRUE(dialog.grid().complete());

  // The same dialog is confirmed again with nothing retyped, so the numbers, the date and the
  // Update Database choice must all have survived the cancel.
  bonusAnswer = 17;
  ASSERT_EQ(dialog.Ok(), kEndUpdateDatabase);
  EXPECT_EQ(state.winningDraw, Draw(5, 8, 96, {30, 5, 12, 20, 9}, 17));
  EXPECT_EQ(state.database.count(), 1) << "the dialog itself adds nothing";
}

TEST_F(WinningNumbersDialogTest, ASecondDrawingOfADayIsAddedOnlyWhenThePlayerSaysSo) {
  OpenBonusDatabase();
  // Without a bonus Ok has no bonus to ask for, which leaves the question about the repeated date
  // as the only thing between Ok and its result.
  state.database.hasBonus = 0;
  auto dialog = Open(5, 39);
  for (int n : {10, 11, 12, 13, 14}) dialog.grid().ClickBox(n);
  // Typed without leading zeros, yet it must match the stored 05/01/96: the dates are compared as
  // dates, not as text. The question shows the two-digit form while the field keeps what was
  // typed.
  dialog.SetDateText("5/1/96");
  dialog.ClickUpdateDatabase();

  messages.ScriptAnswers({kAnswerNo});
  EXPECT_EQ(dialog.Ok(), kEndStayOpen);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "A drawing dated 05/01/96 is already in the database.  Add this one too ?");
  EXPECT_EQ(messages.shown()[0].caption, "Drawing Already Entered");
  EXPECT_EQ(messages.shown()[0].style, kStyleYesNoQuestion);
  EXPECT_EQ(dialog.dateText(), "5/1/96");
  EXPECT_THAT(dialog.grid().entryOrder(), ElementsAre(10, 11, 12, 13, 14));
  EXPECT_EQ(dialog.updateDatabase(), BoxChosen);
  EXPECT_EQ(state.winningDraw, DrawRecord{});

  // The refusal kept the whole entry, so a second Ok asks again and this time goes through.
  messages.ScriptAnswers({kAnswerYes});
  EXPECT_EQ(dialog.Ok(), kEndUpdateDatabase);
  EXPECT_EQ(state.winningDraw, Draw(5, 1, 96, {10, 11, 12, 13, 14}));

  // Without Update Database nothing is added, so nothing is asked.
  messages.Clear();
  auto plain = Open(5, 39);
  for (int n : {10, 11, 12, 13, 14}) plain.grid().ClickBox(n);
  plain.SetDateText("05/01/96");
  EXPECT_EQ(plain.Ok(), kEndOk);
  EXPECT_THAT(messages.shown(), IsEmpty());
}

// A drawing of a two-drum game: the main numbers, then the second drum's in
// their own grid; OK waits for both, and the drawing reaches the file with them.
TEST_F(WinningNumbersDialogTest, TheSecondDrumIsChosenInItsOwnGridAndSavedWithTheDrawing) {
  DrawDatabase& db = state.database;
  // The line describes a game of 5 numbers from 50 with no drawings yet and no bonus, plus 2
  // numbers from a second drum of 12.
  ASSERT_TRUE(ParseDatabase("EuroMillions              5 50 0 0 game extra 2/12 name Lucky Stars", db));
  db.fileName = "euromill.db5";
  state.databaseOpen = 1;
  auto dialog = Open(5, 50);
  ASSERT_NE(dialog.extraGrid(), nullptr);
  EXPECT_EQ(dialog.extraGrid()->boxCount(), 12);
  EXPECT_EQ(dialog.extraName(), "Lucky Stars");
  for (int n : {50, 3, 14, 22, 35}) dialog.grid().ClickBox(n);
  // With the main numbers complete, the caption moves on to count what the second drum still
  // needs.
  EXPECT_EQ(dialog.caption(), "Choose 2 More Lucky Stars");
  EXPECT_FALSE(dialog.okEnabled());
  dialog.SetDateText("05/02/25");
  dialog.ClickUpdateDatabase();
  EXPECT_EQ(dialog.Ok(), kEndStayOpen);
  // The higher number goes first, so the stored pair and the saved line, both 11 then 2, prove
  // that this grid keeps the entry order too.
  dialog.extraGrid()->ClickBox(11);
  dialog.extraGrid()->ClickBox(2);
  EXPECT_EQ(dialog.caption(), "Choose 0 More Numbers");
  ASSERT_EQ(dialog.Ok(), kEndUpdateDatabase);
  EXPECT_EQ(state.winningDraw.extra, (std::array<int16_t, 2>{11, 2}));
  EXPECT_THAT(bonusAsked, IsEmpty());

  // Ok only fills the winning drawing; this call puts it into the database, and the count in the
  // first line goes from 0 to 1.
  ASSERT_TRUE(AddWinningDraw(state));
  EXPECT_EQ(FormatDatabase(db), "EuroMillions              5 50 1 0 game extra 2/12 name Lucky Stars\r\n"
                                "05/02/25     50-03-14-22-35 + 11-02");

  // Simulate fills both grids, the second within its drum.
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  PickServices picks{messages, random, clock, processing, nullptr};
  // A new dialog is needed because the first one's grids are already full.
  auto simulated = Open(5, 50);
  simulated.Simulate(picks);
  EXPECT_TRUE(simulated.okEnabled());
  for (int16_t n : simulated.extraGrid()->entryOrder()) EXPECT_LE(n, 12);
  EXPECT_EQ(simulated.extraGrid()->entryOrder().size(), 2u);
}

// A game that says so keeps its bonus apart from the numbers drawn; any
// other lets a drawn number be the bonus too.
TEST(BonusNumbersKeptApart, OnlyForAGameWithADistinctBonus) {
  DrawDatabase db;
  db.hasBonus = 1;
  EXPECT_THAT(BonusNumbersKeptApart(db, {5, 17, 90}), IsEmpty());
  // Only this flag changes between the two calls, so it alone decides whether the drawn numbers
  // come back or an empty list does.
  db.game.bonusDistinct = 1;
  EXPECT_THAT(BonusNumbersKeptApart(db, {5, 17, 90}), ElementsAre(5, 17, 90));
}

TEST_F(WinningNumbersDialogTest, SimulateFillsTheRestAndNeverAGrayedNumber) {
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  PickServices picks{messages, random, clock, processing, nullptr};

  auto dialog = Open(5, 39);
  // One number is ticked by hand first: Simulate must add the other four behind it and leave 7 at
  // the front.
  dialog.grid().ClickBox(7);
  clips.played.clear();
  dialog.Simulate(picks);
  ASSERT_TRUE(dialog.grid().complete());
  EXPECT_EQ(dialog.grid().entryOrder().front(), 7);
  for (int16_t n : dialog.grid().entryOrder()) EXPECT_LE(n, 39);
  EXPECT_EQ(clips.PlayedNames().front(), "ClipQuick");

  clips.played.clear();
  const std::vector<int16_t> before = dialog.grid().entryOrder();
  // On a full grid Simulate changes nothing, neither the numbers nor their order.
  dialog.Simulate(picks);
  EXPECT_EQ(dialog.grid().entryOrder(), before);
  EXPECT_THAT(clips.played, IsEmpty()) << "complete: no clip";

  // Six numbers cannot be drawn from five, so Simulate shows a message and ticks none instead of
  // filling part of the grid.
  auto tooFew = Open(6, 5);
  tooFew.Simulate(picks);
  EXPECT_THAT(tooFew.grid().entryOrder(), IsEmpty());
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text, "The Number Needed Exceeds the Number Available.");
}

TEST(BonusNumberDialog, OkTakesTheTickedNumberOnly) {
  ProgramState state;
  FakeClipPlayer clips;
  BonusNumberDialog dialog(state, clips, 39);
  // With nothing ticked there is no bonus to take. The refusals leave the dialog usable, and the
  // same object succeeds once 14 is ticked.
  EXPECT_FALSE(dialog.Ok());
  dialog.grid().ClickBox(40);  // above the game's highest: stays grayed
  EXPECT_FALSE(dialog.Ok());
  dialog.grid().ClickBox(14);  // one of the numbers drawn may be the bonus too
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(dialog.bonus(), 14);
}

}  // namespace
}  // namespace pelmora
