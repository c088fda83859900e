// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/refusal_texts.h"
#include "wheels/import_wheel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "common/sound_clips.h"
#include "support/temp_folder.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// --- Import Wheeling Table dialog ------------------------------------------

struct ImportDialogTest : ::testing::Test {
  // Members are built in declaration order, so state and clips must stand before dialog, which is
  // constructed from both. The dialog keeps working on this state after construction.
  ProgramState state;
  FakeClipPlayer clips;
  ImportWheelDialog dialog{state, clips};

  // Counts ClipClick alone, so a click that played another clip, or none, would show up as a wrong
  // total.
  int Clicks() const {
    return static_cast<int>(std::count(clips.played.begin(), clips.played.end(), ClipClick));
  }
};

// Fixes the values the other dialog tests count their clicks from: N 10, k 3, n 6, p 6. Numbers
// below ten are padded to two places with a leading space.
TEST_F(ImportDialogTest, OpensWithItsStartValues) {
  EXPECT_EQ(dialog.caption(), "Import Wheeling Table");
  EXPECT_EQ(dialog.description(), "Description");
  EXPECT_EQ(dialog.numbersToWheelText(), "10");
  EXPECT_EQ(dialog.guaranteeMatchText(), " 3");
  EXPECT_EQ(dialog.guaranteeIfText(), " 6");
  EXPECT_EQ(dialog.checkedPickRadio(), kImportPick6RadioId);
  EXPECT_TRUE(dialog.textFileChecked());
  EXPECT_FALSE(dialog.confirmGuaranteeChecked());
  EXPECT_THAT(clips.played, IsEmpty());
}

TEST_F(ImportDialogTest, NumbersToWheelStaysWithinPickSizeAnd54) {
  // 44 clicks take N from 10 to 54 and the last 6 change nothing. On the way down 48 clicks reach
  // 6, the pick size, and 12 are spare.
  for (int i = 0; i < 50; ++i) dialog.NumbersToWheelUp();
  EXPECT_EQ(dialog.numbersToWheelText(), "54");
  for (int i = 0; i < 60; ++i) dialog.NumbersToWheelDown();
  EXPECT_EQ(dialog.numbersToWheelText(), " 6");
  // Choosing pick 5 lowers the floor but leaves N at 6, so it takes one more down click to reach
  // 5.
  dialog.ClickPickRadio(kImportPick5RadioId);
  dialog.NumbersToWheelDown();
  EXPECT_EQ(dialog.numbersToWheel(), 5);
  // Every click sounds, whether or not the value moved.
  EXPECT_EQ(Clicks(), 112);
}

TEST_F(ImportDialogTest, GuaranteeSpinnersFollowTheirRules) {
  // k starts at 3, so the third click reaches p = 6 and the other two are held there.
  for (int i = 0; i < 5; ++i) dialog.GuaranteeMatchUp();
  EXPECT_EQ(dialog.guaranteeMatch(), 6);  // up clamps to p
  // n already starts at p = 6, so going up has no effect.
  dialog.GuaranteeIfUp();
  EXPECT_EQ(dialog.guaranteeIf(), 6);
  // n may drop below k: it becomes 5 here while k is still 6. The spinners do not hold the two
  // against each other.
  dialog.GuaranteeIfDown();
  EXPECT_EQ(dialog.guaranteeIf(), 5);
  // Six clicks bring k from 6 to 0 and the last two are held at 0, so the text can't show a
  // negative value.
  for (int i = 0; i < 8; ++i) dialog.GuaranteeMatchDown();
  EXPECT_EQ(dialog.guaranteeMatch(), 0);
  dialog.GuaranteeIfDown();  // k = 0 blocks n down
  EXPECT_EQ(dialog.guaranteeIf(), 5);
  // With k back at 1 the block on n is lifted, and five of the eight clicks take n from 5 down to
  // 0.
  dialog.GuaranteeMatchUp();
  for (int i = 0; i < 8; ++i) dialog.GuaranteeIfDown();
  EXPECT_EQ(dialog.guaranteeIf(), 0);
}

TEST_F(ImportDialogTest, ChangingThePickSizeClampsTheCounters) {
  // Three clicks raise k from 3 to 6, the highest value for pick 6, so that the change to pick 5
  // has something to clamp.
  dialog.GuaranteeMatchUp();
  dialog.GuaranteeMatchUp();
  dialog.GuaranteeMatchUp();
  ASSERT_EQ(dialog.guaranteeMatch(), 6);
  ASSERT_EQ(dialog.guaranteeIf(), 6);
  // Command takes a control's id and acts as a click on that control. Going to pick 5 pulls k and
  // n from 6 to 5; N stays at 10 because it is already within 5 to 54.
  dialog.Command(kImportPick5RadioId);
  EXPECT_EQ(dialog.PickSize(), 5);
  EXPECT_EQ(dialog.guaranteeMatch(), 5);
  EXPECT_EQ(dialog.guaranteeIf(), 5);
  EXPECT_EQ(dialog.numbersToWheel(), 10);

  // Five clicks bring N from 10 to 5, the lowest value pick 5 allows, which puts it below the p of
  // 7 chosen next.
  for (int i = 0; i < 5; ++i) dialog.NumbersToWheelDown();
  ASSERT_EQ(dialog.numbersToWheel(), 5);
  dialog.Command(kImportPick7RadioId);  // N below the new p rises to it
  EXPECT_EQ(dialog.PickSize(), 7);
  EXPECT_EQ(dialog.numbersToWheel(), 7);
  // A larger pick raises N when it must but leaves k alone: 5 is still within the new limit of 7.
  EXPECT_EQ(dialog.guaranteeMatch(), 5);
  // Three k clicks, two radios sent through Command and five N clicks. A radio sounds the same
  // clip as a spinner.
  EXPECT_EQ(Clicks(), 3 + 2 + 5);
}

// Ok does three things at once: it writes the settings to the state's wheel header, fills the
// universe and returns a code that tells the source of the rows and whether to verify. The four
// cases cover each pairing of source and verification, while the settings stay the same.
TEST_F(ImportDialogTest, OkWritesTheWheelHeaderAndUniverseAndTellsTheSource) {
  struct Case {
    bool manual;
    bool confirm;
    int result;
  };
  // The codes are 5 for a text file and 3 for rows by hand, and with the guarantee check 13 and
  // 15. The flow picks its next step from them, so they must stay distinct.
  for (const Case c : {Case{false, false, 5}, Case{false, true, 13}, Case{true, false, 3},
                       Case{true, true, 15}}) {
    ProgramState s;
    // Set beforehand to show that Ok leaves the ticket count as it finds it; the count belongs to
    // whoever reads or enters the rows.
    s.importWheel.wheel.header.ticketCount = 4;
    ImportWheelDialog d(s, clips);
    d.SetDescription("A description that runs past the field");
    // Must come before the n click below: pick 5 first clamps n from 6 to 5, and the click then
    // makes it 4.
    d.ClickPickRadio(kImportPick5RadioId);
    d.GuaranteeMatchDown();  // k 2
    d.GuaranteeIfDown();     // n 4
    d.NumbersToWheelUp();    // N 11
    if (c.manual) d.Command(kImportEnterManuallyRadioId);
    if (c.confirm) d.Command(kImportConfirmGuaranteeId);
    EXPECT_EQ(d.Ok(), c.result);
    const WheelHeader& h = s.importWheel.wheel.header;
    // Cut at 24 characters, which here leaves the space after "runs" as the last one. The cut does
    // not trim.
    EXPECT_EQ(h.description, "A description that runs ");
    EXPECT_EQ(h.numbersToWheel, 11);
    EXPECT_EQ(h.guaranteeMatch, 2);
    EXPECT_EQ(h.numbersPerTicket, 5);
    EXPECT_EQ(h.guaranteeIf, 4);
    EXPECT_EQ(h.ticketCount, 4);
    // U = N + p - n = 12
    EXPECT_THAT(s.importWheel.universe, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
  }
  // Cancel returns 2, which is none of the four codes Ok can give.
  EXPECT_EQ(dialog.Cancel(), 2);
}

TEST(ImportSettings, RefusesWhatTheDialogCouldNotProduce) {
  // Settings built without any values must pass, so the defaults themselves have to keep the
  // rules.
  EXPECT_TRUE(CheckImportSettings(ImportSettings{}));
  struct Case {
    ImportSettings settings;
    const char* reasonPart;
  };
  // The values after the description are N, k, n and p. The second and third rows break both ends
  // of the range for N: 55 is above 54, and 5 is below a pick size of 6. The last description has
  // 25 characters, one too many.
  const std::vector<Case> cases = {
      {{"x", 10, 3, 6, 4}, "numbers per ticket"},
      {{"x", 55, 3, 6, 6}, "numbers to wheel"},
      {{"x", 5, 3, 5, 6}, "numbers to wheel"},
      {{"x", 10, 7, 6, 6}, "guarantee match"},
      {{"x", 10, 3, -1, 6}, "guarantee if"},
      {{"twenty-five characters!!!", 10, 3, 6, 6}, "description"},
  };
  // The reason has to name the field at fault, so it is searched for that field's words and not
  // compared as a whole.
  for (const Case& c : cases) {
    const Status status = CheckImportSettings(c.settings);
    EXPECT_FALSE(status) << c.reasonPart;
    EXPECT_THAT(status.reason(), HasSubstr(c.reasonPart));
  }
  // Sits right on the limits: 24 characters, N 54, k and n both 0, and p 7.
  EXPECT_TRUE(CheckImportSettings({"twenty-four characters!!", 54, 0, 0, 7}));
  // A cut never splits a character.
  EXPECT_EQ(CutDescription(std::string(23, 'a') + "\xc3\xa9"), std::string(23, 'a'));
}

// --- Rows from a text file ---------------------------------------------------

WheelTable EmptyWheel(int numbersToWheel, int perTicket) {
  // A table ready for the reader, which takes two facts from the header: p tells how many numbers
  // make a row, and N is the highest position a row may hold.
  WheelTable wheel;
  wheel.header.numbersToWheel = static_cast<int16_t>(numbersToWheel);
  wheel.header.numbersPerTicket = static_cast<int16_t>(perTicket);
  return wheel;
}

TEST(WheelText, ReadsOneRowPerLineWithDigits) {
  WheelTable wheel = EmptyWheel(10, 6);
  // Three lines but two tickets: the blank line in the middle is not counted as a row.
  ASSERT_TRUE(ReadWheelText("1 2 3 4 5 6\n\n1 2 3 7 8 9\n", wheel));
  EXPECT_EQ(wheel.header.ticketCount, 2);
  EXPECT_THAT(wheel.rows, ElementsAre(1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9));

  // Any white space separates; the order within a row is kept; the last line
  // needs no line end.
  WheelTable five = EmptyWheel(7, 5);
  // A leading plus sign is accepted, so +7 reads as 7, the highest position when N is 7. The line
  // of a tab, a blank and a carriage return holds no digit and makes no row.
  ASSERT_TRUE(ReadWheelText("  5\t4 3  2 1\r\n\t \r\n+7 1 2 3 6", five));
  EXPECT_EQ(five.header.ticketCount, 2);
  EXPECT_THAT(five.rows, ElementsAre(5, 4, 3, 2, 1, 7, 1, 2, 3, 6));
}

// A line is cut into pieces of 79 characters and a piece counts as a row when it has a digit in
// it. The row count therefore depends on the length of a line as well as on its line ends.
TEST(WheelText, CountsRowsByPiecesOfAtMost79Characters) {
  const std::string row = "1 2 3 4 5 6";
  EXPECT_EQ(CountWheelTextRows(row + "\n" + row + "\n"), 2);
  // The 79 blanks fill one piece exactly. It has no digit, so just the second line counts.
  EXPECT_EQ(CountWheelTextRows(std::string(79, ' ') + "\n" + row), 1);
  // A line of 80 characters whose last one is a digit counts as two rows.
  EXPECT_EQ(CountWheelTextRows(std::string(70, ' ') + "1 2 3 4 5"), 1);
  // 71 blanks and 9 characters make 80. The first piece ends after the 4, and the 5 alone forms a
  // second piece, which counts as a row. With 70 blanks, as above, all of it fits into one piece.
  EXPECT_EQ(CountWheelTextRows(std::string(71, ' ') + "1 2 3 4 5"), 2);
  EXPECT_EQ(CountWheelTextRows(""), 0);
}

// The reader takes the number of rows times p as the count of numbers the text must hold. It
// refuses a text with fewer or more, as well as one with a bad number, and a refusal must leave
// the table as it was.
TEST(WheelText, RefusesTextThatIsNotExactlyItsRowsNamingTheLine) {
  struct Case {
    const char* text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"1 2 3 4 5 6\n1 2 3 4 5 11\n", TextPositionImpossible(2, "11", 10)},
      {"1 2 3 4 5 6\n0 2 3 4 5 6\n", TextPositionImpossible(2, "0", 10)},
      {"1 2 3 4 5 6\n-1 2 3 4 5 6\n", TextPositionImpossible(2, "-1", 10)},
      {"1 2 3 4 5 6\n\n1 2 3 2 5 6\n", TextPositionTwice(3, 2, 2)},
      {"1 2 3 4 5 6\n1 2 x 4 5 6\n", TextNotANumber(2, "\"x\"")},
      {"1 2 3 4 5 6\n1,2,3,4,5,6\n", TextNotANumber(2, "\"1,2,3,4,5,6\"")},
      {"1 2 3 4 5 6\nrow 2\n", TextNotANumber(2, "\"row\"")},
      // A row split over two lines counts as two rows.
      {"1 2 3\n4 5 6\n", TextEndsEarly(2, 6, 2, 6, 12, 79)},
      {"1 2 3 4 5 6\n1 2 3 4 5\n", TextEndsEarly(2, 11, 2, 6, 12, 79)},
      {"1 2 3 4 5 6 7\n", TextHasMoreNumbers(1, 1, 6)},
      // A file without rows would make a wheel without tickets.
      {"\n  \n", TextHoldsNoRows()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WheelTable wheel = EmptyWheel(10, 6);
    // Marks the table with a row that no accepted text could give, since it repeats a position.
    // Several of the cases begin with a good row, so a reader that stored rows as it went would be
    // caught here.
    wheel.rows = {9, 9, 9, 9, 9, 9};
    wheel.header.ticketCount = 1;
    const Status status = ReadWheelText(c.text, wheel);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.reason(), c.reason);
    EXPECT_THAT(wheel.rows, ElementsAre(9, 9, 9, 9, 9, 9));
    EXPECT_EQ(wheel.header.ticketCount, 1);
  }
}

TEST(WheelText, AFileReasonNamesTheFile) {
  testing::TempFolder folder;
  WheelTable wheel = EmptyWheel(10, 6);
  const std::string path = folder.Write("rows.txt", "1 2 3 4 5 60\n");
  // The file version wraps the reason of the text reader in one that also names the path, so line
  // and file are both told.
  const Status status = ReadWheelTextFile(path, wheel);
  EXPECT_EQ(status.reason(), TextFileNotImported(path, TextPositionImpossible(1, "60", 10)));
  // A missing file is a failure too, and not an empty text.
  EXPECT_FALSE(ReadWheelTextFile(folder.File("none.txt"), wheel));
}

// --- Enter Numbers for Wheeling Table -------------------------------------

struct WheelRowsTest : ::testing::Test {
  // The body runs after the members are built, so N becomes 10 when dialog already exists. A
  // dialog that copied N on construction would not see this value.
  WheelRowsTest() { state.importWheel.wheel.header.numbersToWheel = 10; }
  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  WheelRowsDialog dialog{state, clips, messages, 6};

  // Clicks in the order given. That order matters, because a row keeps it.
  void Click(std::vector<int> numbers) {
    for (int n : numbers) dialog.ClickBox(n);
  }
};

TEST_F(WheelRowsTest, RefusesAPositionAboveN) {
  dialog.ClickBox(3);
  // 11 is above N = 10, so the click is taken back: the box stays free, the row keeps its one
  // number and the title still asks for 5 more. It sounds ClipAttention in place of the click.
  dialog.ClickBox(11);
  EXPECT_EQ(dialog.box(11), BoxFree);
  EXPECT_THAT(dialog.row(), ElementsAre(3));
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipClick", "ClipAttention"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "The number selected exceeds the number to be wheeled.");
  EXPECT_EQ(messages.shown()[0].caption, "Invalid Entry");
  EXPECT_EQ(messages.shown()[0].style, 48);
  EXPECT_EQ(dialog.caption(), "Choose 5 More Numbers");
}

TEST_F(WheelRowsTest, KeepsClickOrderAndAtMostPPositions) {
  EXPECT_EQ(dialog.caption(), "Choose 6 More Numbers");
  Click({5, 3, 9, 1, 2});
  // Taking 3 out leaves 5, 9, 1, 2 in their order. The 10 and 4 clicked next go to the end and
  // complete the row; 10 equals N and is still allowed.
  dialog.ClickBox(3);  // a second click unchecks: two-state boxes
  EXPECT_EQ(dialog.box(3), BoxFree);
  Click({10, 4});
  EXPECT_THAT(dialog.row(), ElementsAre(5, 9, 1, 2, 10, 4));
  EXPECT_EQ(dialog.caption(), "Choose 0 More Numbers");
  EXPECT_TRUE(dialog.complete());
  EXPECT_EQ(dialog.box(7), BoxFree);  // nothing is grayed

  dialog.ClickBox(7);  // a seventh position is undone
  EXPECT_EQ(dialog.box(7), BoxFree);
  EXPECT_THAT(dialog.row(), ElementsAre(5, 9, 1, 2, 10, 4));
  EXPECT_EQ(dialog.caption(), "Choose 0 More Numbers");
  EXPECT_TRUE(dialog.complete());

  dialog.ClickBox(9);
  EXPECT_FALSE(dialog.complete());
  EXPECT_EQ(dialog.caption(), "Choose 1 More Numbers");
  // 7 goes to the end of the row and not to the place that 9 left.
  dialog.ClickBox(7);
  EXPECT_THAT(dialog.row(), ElementsAre(5, 1, 2, 10, 4, 7));
  // 5 + 1 + 2 clicks complete the row and three more follow, 11 in all. The seventh position that
  // was undone sounds like the others, with no ClipAttention and no message.
  EXPECT_EQ(clips.PlayedNames(), std::vector<std::string>(11, "ClipClick"));
}

TEST_F(WheelRowsTest, AddAppendsRowsInClickOrderAndDoneHandsThemOver) {
  // Done fails while no row has been added, so a wheel without tickets can't come out of this
  // dialog.
  EXPECT_FALSE(dialog.Done());
  Click({6, 5, 4, 3, 2});
  dialog.Add();  // incomplete: nothing
  EXPECT_EQ(dialog.rowsEntered(), 0);
  // The sixth number completes the row that the Add above left in place; had that Add cleared it,
  // this would be a row of one.
  dialog.ClickBox(1);
  dialog.Add();
  EXPECT_EQ(dialog.caption(), "1 Ticket Entered.");
  // Add frees the boxes, so the next row starts from nothing and may use the same numbers again.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(dialog.box(n), BoxFree) << n;
  EXPECT_FALSE(dialog.complete());
  Click({10, 1, 2, 3, 4, 5});
  dialog.Add();
  EXPECT_EQ(dialog.caption(), "2 Tickets Entered.");
  Click({7, 8});  // checked but never added
  // The half-made row of 7 and 8 neither blocks Done nor gets into the wheel.
  ASSERT_TRUE(dialog.Done());
  const WheelTable& wheel = state.importWheel.wheel;
  EXPECT_EQ(wheel.header.ticketCount, 2);
  EXPECT_EQ(wheel.header.numbersPerTicket, 6);
  EXPECT_THAT(wheel.rows, ElementsAre(6, 5, 4, 3, 2, 1, 10, 1, 2, 3, 4, 5));
}

// --- The import flow ---------------------------------------------------------

// Plays the dialogs' parts from scripts.
class ScriptedDialogs final : public ImportDialogRunner {
 public:
  // Left alone, the script accepts the start values, which means a text file without verification.
  std::function<int(ImportWheelDialog&)> import = [](ImportWheelDialog& d) { return d.Ok(); };
  // Left alone, the rows dialog is cancelled. A test that wants rows by hand has to replace this.
  std::function<int(WheelRowsDialog&)> rows = [](WheelRowsDialog&) { return 2; };
  int RunImportWheelDialog(ImportWheelDialog& dialog) override { return import(dialog); }
  int RunWheelRowsDialog(WheelRowsDialog& dialog) override { return rows(dialog); }
};

struct ImportFlowTest : ::testing::Test {
  ImportFlowTest() { state.programFolder = program.path(); }

  ImportOutcome Run() {
    // Gathers the fakes for one run. State and fakes live in the fixture, so a test that runs the
    // import twice carries both over unless it resets them.
    return ImportWheel(state, ImportServices{dialogs, files, messages, clips, processing});
  }
  WheelTable Saved(const std::string& path) {
    WheelTable wheel;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. After a failed read the test goes on with whatever the table
    // holds.
    EXPECT_TRUE(ReadWheelFile(path, wheel));
    return wheel;
  }

  testing::TempFolder program;
  ProgramState state;
  ScriptedDialogs dialogs;
  FakeFileDialog files;
  FakeMessageBox messages;
  FakeClipPlayer clips;
  FakeProcessingDialog processing;
};

TEST_F(ImportFlowTest, ImportsATextFileIntoTables) {
  const std::string text = program.Write("rows.txt", "1 2 3 4 5 6\n\n1 2 3 7 8 9\n");
  const std::string target = program.File("tables/new.wl6");
  // Written for the sake of the folder it creates: saving does not make missing folders, and the
  // target is in tables.
  program.Write("tables/.keep", "");
  // Answers are used in the order of the dialogs: first the text file to open, then the wheel file
  // to save.
  files.ScriptAnswers({text, target});
  state.importWheel.wheel.rows = {1, 2, 3, 4, 5, 6};  // a previous import's rows

  const ImportOutcome outcome = Run();
  ASSERT_EQ(outcome.end, ImportEnd::Saved) << outcome.reason;
  EXPECT_EQ(outcome.path, target);
  const WheelTable saved = Saved(target);
  // N 10, two tickets, k 3, and 6 for both p and n: the start values with the ticket count taken
  // from the text.
  EXPECT_EQ(saved.header, (WheelHeader{"Description", 10, 2, 3, 6, 6}));
  EXPECT_THAT(saved.rows, ElementsAre(1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9));
  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_FALSE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].caption, "Select Text File To Import");
  EXPECT_EQ(files.requests()[0].startFolder, program.path());
  EXPECT_EQ(files.requests()[0].filter, "*.txt");
  EXPECT_TRUE(files.requests()[1].save);
  EXPECT_EQ(files.requests()[1].caption, "Save Wheel File");
  EXPECT_EQ(files.requests()[1].startFolder, program.path() + "/tables");
  EXPECT_EQ(files.requests()[1].filter, "*.wl6");
  EXPECT_THAT(messages.shown(), IsEmpty());
  // Without the check box for the guarantee the check is not run, so its progress dialog does not
  // open.
  EXPECT_THAT(processing.events, IsEmpty());
}

TEST_F(ImportFlowTest, VerifiesAndSavesTheRepairedWheelOfRowsEnteredByHand) {
  // 5 out of 5 if 5 over six numbers needs all six 5-number rows; five are
  // entered, the check offers the missing one and Yes adds it.
  dialogs.import = [](ImportWheelDialog& d) {
    // Pick 5 has to come first: it clamps n to 5 and lets N go down to 6 with four clicks. Two
    // more clicks take k from 3 to 5, and the result is 5 if 5 on 6 numbers.
    d.ClickPickRadio(kImportPick5RadioId);
    for (int i = 0; i < 4; ++i) d.NumbersToWheelDown();
    d.GuaranteeMatchUp();
    d.GuaranteeMatchUp();
    d.ClickEnterManually();
    d.ClickConfirmGuarantee();
    return d.Ok();
  };
  dialogs.rows = [](WheelRowsDialog& d) {
    const std::vector<std::vector<int>> rows = {
        {2, 3, 4, 5, 6}, {1, 3, 4, 5, 6}, {1, 2, 4, 5, 6}, {1, 2, 3, 5, 6}, {6, 1, 2, 3, 4}};
    for (const auto& row : rows) {
      for (int n : row) d.ClickBox(n);
      d.Add();
    }
    // 1 lets the flow go on with the rows, while 2 is the code for a cancelled dialog.
    return d.Done() ? 1 : 2;
  };
  const std::string target = program.Write("tables/six.wl5", "old");
  // One answer is enough, since rows entered by hand need no text file and the first file dialog
  // is already the save dialog.
  files.ScriptAnswers({target});
  // In order: yes to adding the missing row, OK to the notice after the check, yes to overwriting
  // the old file.
  messages.ScriptAnswers({kAnswerYes, kAnswerOk, kAnswerYes});

  ASSERT_EQ(Run().end, ImportEnd::Saved);
  const WheelTable saved = Saved(target);
  EXPECT_EQ(saved.header.ticketCount, 6);
  EXPECT_EQ(saved.header.numbersToWheel, 6);
  EXPECT_THAT(std::vector<int16_t>(saved.rows.begin(), saved.rows.begin() + 5),
              ElementsAre(2, 3, 4, 5, 6));
  // The five rows entered leave out 1, 2, 3, 4 and 5 in turn. The one missing leaves out 6, and
  // the repair appends it behind the others without sorting them.
  EXPECT_THAT(std::vector<int16_t>(saved.rows.end() - 5, saved.rows.end()),
              ElementsAre(1, 2, 3, 4, 5));
  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[0].caption, "Invalid Guarantee.");
  EXPECT_EQ(messages.shown()[1].caption, "Confirm Guarantee.");
  EXPECT_EQ(messages.shown()[2].text, "Overwrite Existing File ?");
  EXPECT_EQ(messages.shown()[2].caption, "File Already Exists");
  EXPECT_EQ(messages.shown()[2].style, 52);
  EXPECT_THAT(processing.events, ElementsAre("open:Confirming Wheel.", "close"));
}

// The same rows with the gap left open: the wheel is saved only when the
// player says so.
TEST_F(ImportFlowTest, AWheelLeftInvalidIsSavedOnlyWhenThePlayerSaysSo) {
  dialogs.import = [](ImportWheelDialog& d) {
    d.ClickPickRadio(kImportPick5RadioId);
    for (int i = 0; i < 4; ++i) d.NumbersToWheelDown();
    d.GuaranteeMatchUp();
    d.GuaranteeMatchUp();
    d.ClickEnterManually();
    d.ClickConfirmGuarantee();
    return d.Ok();
  };
  // Enters a single row of the six that are needed, so the check is sure to find a gap.
  dialogs.rows = [](WheelRowsDialog& d) {
    for (int n : {2, 3, 4, 5, 6}) d.ClickBox(n);
    d.Add();
    return d.Done() ? 1 : 2;
  };
  std::filesystem::create_directories(program.File("tables"));
  for (const int answer : {kAnswerNo, kAnswerYes}) {
    SCOPED_TRACE(answer);
    // A new fake clears the messages of the round before, so the count of three and the indexes
    // below refer to this run.
    messages = FakeMessageBox{};
    const std::string target = program.File(answer == kAnswerYes ? "tables/kept.wl5" : "tables/never.wl5");
    files.ScriptAnswers({target});
    // No to the repair, then the answer to saving it as it is.
    messages.ScriptAnswers({kAnswerNo, kAnswerOk, answer});
    const ImportOutcome outcome = Run();
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[2].text, kSaveInvalidWheelText);
    EXPECT_EQ(messages.shown()[2].style, kStyleYesNoExclamation);
    EXPECT_EQ(outcome.end, answer == kAnswerYes ? ImportEnd::Saved : ImportEnd::Cancelled);
    // Checks the disk as well as the outcome: a No must not leave a file behind.
    EXPECT_EQ(std::filesystem::exists(target), answer == kAnswerYes);
  }
}

TEST_F(ImportFlowTest, APick7WheelIsVerifiedAndRepaired) {
  // 5 out of 7 if 7 on 10 numbers: one ticket leaves 1-2-3-4-8-9-10 first.
  dialogs.import = [](ImportWheelDialog& d) {
    // Going from pick 6 to pick 7 raises neither k nor n, so both are clicked up: k from 3 to 5
    // and n from 6 to 7.
    d.ClickPickRadio(kImportPick7RadioId);
    d.GuaranteeMatchUp();
    d.GuaranteeMatchUp();
    d.GuaranteeIfUp();
    d.ClickConfirmGuarantee();
    return d.Ok();
  };
  const std::string text = program.Write("rows.txt", "1 2 3 4 5 6 7\n");
  files.ScriptAnswers({text, program.File("seven.wl7")});
  ASSERT_EQ(Run().end, ImportEnd::Saved);
  EXPECT_EQ(files.requests()[1].filter, "*.wl7");
  EXPECT_THAT(processing.events, Not(IsEmpty()));
  ASSERT_GE(messages.shown().size(), 2u);
  // The ticket is 1 to 7. Seven numbers starting 1-2-3-4-5 already share five with it, so the
  // first failure has just four of them, 1-2-3-4, plus 8, 9 and 10.
  EXPECT_EQ(messages.shown()[0].text,
            "Wheel guarantee is invalid, starting with :\n1-2-3-4-8-9-10 \nWould you like to add this combination ?");
  EXPECT_THAT(messages.shown().back().text, StartsWith("Added "));
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(program.File("seven.wl7"), saved).ok());
  EXPECT_EQ(saved.header.numbersPerTicket, 7);
  EXPECT_EQ(saved.header.guaranteeMatch, 5);
  EXPECT_EQ(saved.header.guaranteeIf, 7);
  EXPECT_GT(saved.header.ticketCount, 1);
  // Proves the wheel as read back from disk, so a repair that was not written to the file would
  // fail here. How many tickets it adds is left open.
  EXPECT_TRUE(ProveGuarantee(saved).ok());
}

TEST_F(ImportFlowTest, DecliningToOverwriteKeepsTheOldFile) {
  const std::string text = program.Write("rows.txt", "1 2 3 4 5 6\n");
  const std::string target = program.Write("tables/old.wl6", "old wheel");
  files.ScriptAnswers({text, target});
  messages.ScriptAnswers({kAnswerNo});
  // Before any failed save, No to overwriting ends the import; the save dialog does not come
  // again.
  EXPECT_EQ(Run().end, ImportEnd::Cancelled);
  EXPECT_EQ(program.Read("tables/old.wl6"), "old wheel");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
}

TEST_F(ImportFlowTest, EveryCancelEndsSilentlyWithoutAFile) {
  const std::string text = program.Write("rows.txt", "1 2 3 4 5 6\n");
  struct Case {
    const char* name;
    std::function<int(ImportWheelDialog&)> import;
    std::vector<std::optional<std::string>> files;
    // How many file dialogs have opened by the time of the cancel, which shows that the flow
    // stopped at the right step.
    size_t requests;
  };
  // Chooses rows by hand; the default rows script then answers with a cancel.
  const auto manual = [](ImportWheelDialog& d) {
    d.ClickEnterManually();
    return d.Ok();
  };
  const std::vector<Case> cases = {
      {"import dialog", [](ImportWheelDialog& d) { return d.Cancel(); }, {}, 0},
      {"rows dialog", manual, {}, 0},
      {"text file dialog", [](ImportWheelDialog& d) { return d.Ok(); }, {std::nullopt}, 1},
      {"save dialog", [](ImportWheelDialog& d) { return d.Ok(); }, {text, std::nullopt}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake for each case, so its request count starts from zero. This is also why Run, which
    // is tied to the fixture's own file dialog, is not used here.
    FakeFileDialog scripted;
    scripted.ScriptAnswers(c.files);
    dialogs.import = c.import;
    const ImportOutcome outcome =
        ImportWheel(state, ImportServices{dialogs, scripted, messages, clips, processing});
    EXPECT_EQ(outcome.end, ImportEnd::Cancelled);
    EXPECT_EQ(scripted.requests().size(), c.requests);
  }
  // The message fake is shared by the cases, so one check at the end covers them together.
  EXPECT_THAT(messages.shown(), IsEmpty());
}

// Rows typed by hand are kept when the wheel file cannot be written: the
// reason is shown and the save dialog comes again.
struct FailedSaveTest : ImportFlowTest {
  FailedSaveTest() {
    dialogs.import = [](ImportWheelDialog& d) {
      d.ClickEnterManually();
      return d.Ok();
    };
    // Enters two rows that share 5 and 6, so a repeated number between rows is no obstacle. The
    // flow has to hold on to both rows through a failed save.
    dialogs.rows = [](WheelRowsDialog& d) {
      for (int n : {1, 2, 3, 4, 5, 6}) d.ClickBox(n);
      d.Add();
      for (int n : {5, 6, 7, 8, 9, 10}) d.ClickBox(n);
      d.Add();
      return d.Done() ? 1 : 2;
    };
  }
  // Its folder does not exist, so writing there fails with ENOENT. The name is built from program,
  // a member of the base class, which is ready before this one.
  const std::string unwritable = program.File("no/such/folder/w.wl6");
};

TEST_F(FailedSaveTest, TheSaveDialogComesAgainUntilTheWheelIsSaved) {
  // The second name is typed without its extension.
  files.ScriptAnswers({unwritable, program.File("w")});
  const ImportOutcome outcome = Run();
  ASSERT_EQ(outcome.end, ImportEnd::Saved);
  // The extension for the pick size is added to the typed name, and the outcome tells the full
  // path.
  EXPECT_EQ(outcome.path, program.File("w.wl6"));
  // Both rows are in the file although the rows dialog ran once: they outlived the failed save.
  EXPECT_THAT(Saved(outcome.path).rows, ElementsAre(1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 9, 10));
  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_EQ(files.requests()[1].caption, "Save Wheel File");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, FileCannotBeWritten(unwritable, ENOENT));
  EXPECT_EQ(messages.shown()[0].caption, "Error");
  EXPECT_EQ(messages.shown()[0].style, 48);
}

TEST_F(FailedSaveTest, CancelAfterAFailureAsksBeforeTheRowsAreThrownAway) {
  // Cancel, No: the dialog again; No to overwriting: the dialog again; Cancel, Yes: the end.
  const std::string existing = program.Write("old.wl6", "old");
  // The four answers in turn: a save that fails, a cancel, an existing file, a second cancel. The
  // first and third messages below belong to the failed write and the overwrite question, the
  // second and fourth to the cancels.
  files.ScriptAnswers({unwritable, std::nullopt, existing, std::nullopt});
  messages.ScriptAnswers({kAnswerOk, kAnswerNo, kAnswerNo, kAnswerYes});
  const ImportOutcome outcome = Run();
  // After a failed save, giving up ends as Refused and not as Cancelled, which is the outcome of a
  // plain cancel.
  EXPECT_EQ(outcome.end, ImportEnd::Refused);
  EXPECT_EQ(files.requests().size(), 4u);
  ASSERT_EQ(messages.shown().size(), 4u);
  EXPECT_EQ(messages.shown()[1].text, "The wheel has not been saved.  Throw Away Its Tickets ?");
  EXPECT_EQ(messages.shown()[1].caption, "Wheel NOT Saved");
  EXPECT_EQ(messages.shown()[1].style, 52);
  EXPECT_EQ(messages.shown()[2].text, "Overwrite Existing File ?");
  EXPECT_EQ(messages.shown()[3].caption, "Wheel NOT Saved");
  EXPECT_EQ(program.Read("old.wl6"), "old");
}

TEST_F(ImportFlowTest, ShowsWhyNothingWasSaved) {
  program.Write("bad.txt", "1 2 3 4 5 6\n1 2 3 4 5 99\n");
  struct Case {
    std::vector<std::optional<std::string>> files;
    const char* text;  // the message starts with this
    const char* part;
  };
  // The message for a bad line holds the whole path in its middle, which differs from run to run.
  // So its start and the part after the folder are checked apart. 99 is refused because N is 10.
  const std::vector<Case> cases = {
      {{program.File("none.txt")}, "Invalid File Name.", "Invalid File Name."},
      {{program.File("bad.txt")}, "The text file \"", "bad.txt\" cannot be imported: on line 2, the number 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The fixture's message fake lasts over both cases, and the check below expects exactly one
    // message.
    messages.Clear();
    FakeFileDialog scripted;
    scripted.ScriptAnswers(c.files);
    const ImportOutcome outcome =
        ImportWheel(state, ImportServices{dialogs, scripted, messages, clips, processing});
    EXPECT_EQ(outcome.end, ImportEnd::Refused);
    // One request: the flow stops after the text file was chosen and does not go on to the save
    // dialog.
    EXPECT_EQ(scripted.requests().size(), c.files.size());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_THAT(messages.shown()[0].text, StartsWith(c.text));
    EXPECT_THAT(messages.shown()[0].text, HasSubstr(c.part));
    EXPECT_EQ(messages.shown()[0].caption, "Error");
    EXPECT_EQ(messages.shown()[0].style, 48);
  }
}

}  // namespace
}  // namespace pelmora
