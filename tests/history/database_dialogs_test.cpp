// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/sound_clips.h"
#include "history/create_database_dialog.h"
#include "history/database_chooser.h"
#include "history/delete_drawing_dialog.h"
#include "history/draw_database.h"
#include "common/text_format.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Tests the logic behind three history dialogs without any widgets: making a new database,
// choosing a database file and deleting a drawing. The tests press the buttons as method calls and
// read the outcome back from the dialog, while fakes record the sounds, messages and help pages it
// asked for. The chooser works on real files written to a temporary folder beforehand, whereas the
// delete dialog changes the database it was handed in place. The last test leaves the dialogs
// aside and runs the steps that keep date ranges in line with the newest drawing, whose order
// matters.
DrawRecord Drawing(DrawDate date, std::vector<int16_t> numbers) {
  DrawRecord record;
  record.date = date;
  // std::copy does not check the target's size, so the list must not be longer than the record's
  // number array. Places after the last given number are left as DrawRecord sets them.
  std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
  return record;
}

// --- Create Lottery Database ---------------------------------------------------

// The spinner goes up to 99: a game above 60 is kept in the game layout.
TEST(CreateDatabaseDialogTest, StartsOnPickSixWithoutBonusAndTheSpinnerStopsAtItsLimitsWithAClick) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  CreateDatabaseDialog dialog(clips, messages);
  EXPECT_TRUE(dialog.otherGame());
  EXPECT_EQ(dialog.name(), "Your DataBase");
  EXPECT_EQ(dialog.kind(), 6);
  EXPECT_FALSE(dialog.bonus());
  EXPECT_EQ(dialog.extraCount(), 0);
  EXPECT_EQ(dialog.lottoText(), "49");

  // From 49 it takes 50 presses to reach 99, so the last five press against the limit.
  for (int i = 0; i < 55; ++i) dialog.Up();
  EXPECT_EQ(dialog.numbersInLotto(), 99);
  // 99 presses reach 0 and the other 11 must leave it there, without going negative.
  for (int i = 0; i < 110; ++i) dialog.Down();
  EXPECT_EQ(dialog.numbersInLotto(), 0);
  dialog.Up();
  // The text is padded to two places with a blank, not with a zero.
  EXPECT_EQ(dialog.lottoText(), " 1");
  // 55 up, 110 down and 1 up make 166, so the 16 presses that changed nothing are counted too.
  EXPECT_EQ(clips.played.size(), 166u) << "every press clicks, also at the limits";
}

// Each preset gives its whole game; the name stays the player's to change.
TEST(CreateDatabaseDialogTest, EachPresetGivesItsGame) {
  const std::vector<std::string> names = CreateDatabaseDialog::GameNames();
  // The list is the presets followed by one more entry, so an index into PresetGames() is also the
  // index of the same game in the list.
  ASSERT_EQ(names.size(), PresetGames().size() + 1);
  EXPECT_EQ(names.back(), "Other");
  for (size_t i = 0; i < PresetGames().size(); ++i) {
    const LottoGame& game = PresetGames()[i];
    // Fresh fakes and a fresh dialog for each preset keep one game's choices and messages from
    // reaching the next.
    FakeClipPlayer clips;
    FakeMessageBox messages;
    CreateDatabaseDialog dialog(clips, messages);
    dialog.ChooseGame(static_cast<int>(i));
    EXPECT_FALSE(dialog.fieldsEditable()) << game.name;
    // A preset's fields are its own: the player's clicks leave them.
    dialog.ChoosePick5();
    dialog.Up();
    dialog.ChooseExtraCount(0);
    // The prefix takes 5 characters, so a preset name longer than 19 goes over the 24 the header
    // holds and is cut. The expected value therefore passes through CutToLength too.
    dialog.SetName("Mine " + game.name);
    ASSERT_TRUE(dialog.Ok()) << game.name;
    // Comparing the whole result shows that the pick-5 click, the spinner press and the choice of
    // no second drum above had no effect, while the new name did.
    EXPECT_EQ(dialog.created(), (NewDatabase{CutToLength("Mine " + game.name, 24), game.kind, game.numbersInLotto,
                                             game.hasBonus, game.rules}))
        << game.name;
    EXPECT_TRUE(messages.shown().empty());
  }
}

// "Other" starts from what is shown, a preset included, and every field changes.
TEST(CreateDatabaseDialogTest, OtherMakesAGameOfThePlayersOwnOrSaysWhyItCannotBe) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  CreateDatabaseDialog dialog(clips, messages);
  const int megaMillions = 1;
  // The index is fixed by hand, so this stops the test if the presets are ever reordered and the
  // numbers below would belong to another game.
  ASSERT_EQ(PresetGames()[megaMillions].name, "Mega Millions");
  dialog.ChooseGame(megaMillions);
  // The index one past the last preset is "Other".
  dialog.ChooseGame(static_cast<int>(PresetGames().size()));
  EXPECT_TRUE(dialog.fieldsEditable());
  dialog.SetExtraHighest(25);  // as before April 2025
  dialog.SetName("Mega Millions 2017");
  ASSERT_TRUE(dialog.Ok());
  // A copy of the preset's rules with one field changed, so the comparison also proves that the
  // drum's name and the prize tiers were carried over from the preset.
  GameRules before = PresetGames()[megaMillions].rules;
  before.extraHighest = 25;
  EXPECT_EQ(dialog.created(), (NewDatabase{"Mega Millions 2017", 5, 70, 0, before}));

  struct Case {
    const char* what;
    // Applied to a new dialog that has already been put on pick 5, so a case states just what
    // differs from a plain pick-5 game.
    std::function<void(CreateDatabaseDialog&)> change;
    const char* refusal;  // empty: created
    // Compared only when the game is created; the refused cases leave it empty.
    GameRules game;
  };
  // The two refused tiers fail for different reasons. "6+1" can be read, but asks for six matches
  // in a pick-5 game; "5 and 1" cannot be read as a tier at all, so its message quotes the text as
  // typed.
  const std::vector<Case> cases = {
      {"two stars of 12", [](CreateDatabaseDialog& d) {
         d.ChooseExtraCount(2);
         d.SetExtraHighest(12);
         d.SetExtraName("Stars");
         // The blank after the comma is accepted, and the tiers come out in the order typed: {5,
         // 2}, then {5, 1}.
         d.SetTiersText("5+2, 5+1");
       }, "", GameRules{2, 12, "Stars", 0, {{5, 2}, {5, 1}}}},
      {"a distinct bonus", [](CreateDatabaseDialog& d) {
         d.ChooseBonus(true);
         // The flag counts only together with a bonus: here it gives 1 in the rules, while the
         // next case sets it alone and gets plain default rules.
         d.SetDistinctBonus(true);
       }, "", GameRules{0, 0, "", 1, {}}},
      {"a distinct flag without a bonus is none", [](CreateDatabaseDialog& d) { d.SetDistinctBonus(true); }, "",
       GameRules{}},
      {"a drum with no name", [](CreateDatabaseDialog& d) {
         d.ChooseExtraCount(1);
         d.SetExtraName("");
       }, "The second drum's name is one line of 1 to 24 characters, without blanks at either end.", {}},
      {"a tier that cannot be matched", [](CreateDatabaseDialog& d) { d.SetTiersText("6+1"); },
       "The prize tier 6+1 cannot be matched in this game.", {}},
      {"a tier that does not read", [](CreateDatabaseDialog& d) { d.SetTiersText("5 and 1"); },
       "The prize tier \"5 and 1\" is not of the form 4+1.", {}},
  };
  for (const Case& c : cases) {
    // Separate fakes for each case, so that the message count below is that of this case alone.
    FakeClipPlayer caseClips;
    FakeMessageBox caseMessages;
    CreateDatabaseDialog other(caseClips, caseMessages);
    other.ChoosePick5();
    c.change(other);
    const bool made = other.Ok();
    // Made into a string so that the text is tested: comparing the pointer would not tell whether
    // the refusal is empty.
    EXPECT_EQ(made, std::string(c.refusal).empty()) << c.what;
    if (made) {
      // created() holds a value only after a successful Ok, so it is dereferenced in this branch
      // alone.
      EXPECT_EQ(other.created()->game, c.game) << c.what;
    } else {
      // Must stop the test on a wrong count, since the next line reads the first message.
      ASSERT_EQ(caseMessages.shown().size(), 1u) << c.what;
      EXPECT_EQ(caseMessages.shown()[0].text, c.refusal) << c.what;
    }
  }
}

TEST(CreateDatabaseDialogTest, OkGivesTheHeaderAndRefusesFewerNumbersThanAreDrawn) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  CreateDatabaseDialog dialog(clips, messages);
  dialog.ChoosePick5();
  dialog.ChooseBonus(true);
  dialog.SetName("A name that is longer than the header holds");
  for (int i = 0; i < 45; ++i) dialog.Down();  // 4 numbers for a pick-5 game
  EXPECT_FALSE(dialog.Ok());
  // A refused Ok leaves no result behind, so a caller cannot pick up a half-valid game.
  EXPECT_FALSE(dialog.created());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Create Lottery Database");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);

  // The limit includes equality: a pick-5 game with 5 numbers passes even with the bonus chosen.
  // The same dialog is used again, which shows that a refusal does not end it.
  dialog.Up();  // 5 is enough
  ASSERT_TRUE(dialog.Ok());
  // The name is cut to 24 characters, which here falls in the middle of "than".
  EXPECT_EQ(dialog.created(), (NewDatabase{"A name that is longer th", 5, 5, 1, {}}));
}

// --- Select DataBase File --------------------------------------------------------

class DatabaseChooserTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the temporary folder already exists when its
  // path is put into the state.
  DatabaseChooserTest() {
    state.programFolder = folder.path();
    std::filesystem::create_directories(folder.File("data"));
  }

  void WriteGame(const std::string& name, const std::string& description, int kind, int draws) {
    DrawDatabase db;
    db.name = description;
    db.kind = static_cast<int16_t>(kind);
    db.numbersInLotto = 49;
    db.fileName = name;
    // The loop counter becomes the day of January 1996, so more than 31 drawings would give days
    // that do not exist.
    for (int i = 0; i < draws; ++i) db.draws.push_back(Drawing({96, static_cast<int8_t>(i + 1), 1}, {1, 2, 3, 4, 5, 6}));
    // An ASSERT in a helper returns from the helper only; the calling test goes on, with the
    // failure recorded.
    ASSERT_TRUE(WriteDatabase(db, folder.path()));
  }

  // Declared first and so destroyed last: the folder outlives the state that holds its path.
  testing::TempFolder folder;
  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(DatabaseChooserTest, ListsWholeNamesOfTheTypeAndDescribesTheSelectedHeader) {
  WriteGame("a-long-database-name.db6", "Long Name", 6, 2);
  WriteGame("a-long-database-name-2.db6", "Same Start", 6, 3);
  WriteGame("b.db6", "Second", 6, 0);
  WriteGame("c.db5", "Fives", 5, 1);
  // A file with an unreadable header is still listed, unlike the hidden file and the folder below,
  // whose names also end in .db6.
  folder.Write("data/d.db6", "not a header at all");
  folder.Write("data/.hidden.db6", "");
  std::filesystem::create_directories(folder.File("data/folder.db6"));

  DatabaseChooserDialog chooser(state, clips);
  EXPECT_TRUE(chooser.pick6Checked());
  // The name with "-2" comes first because "-" sorts before the "." of the extension.
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"a-long-database-name-2.db6", "a-long-database-name.db6",
                                                       "b.db6", "d.db6"}));
  EXPECT_EQ(chooser.selected(), 0);
  // The name is padded to 25 characters (10 + 15 here, 9 + 16 below), followed by the pick size,
  // the highest number and the count of drawings on lines of their own.
  EXPECT_EQ(chooser.description(), "Same Start" + std::string(15, ' ') + "\n6\n49\n3");
  // Names that share their first characters are still told apart.
  chooser.Select(1);
  EXPECT_EQ(chooser.description(), "Long Name" + std::string(16, ' ') + "\n6\n49\n2");
  EXPECT_EQ(chooser.Ok(), std::optional<std::string>("a-long-database-name.db6"));

  chooser.Select(3);
  EXPECT_EQ(chooser.description(), "") << "an unreadable header shows nothing, not the last one";
  chooser.Select(2);
  // Taken after the first selection of this file, so that the comparison measures the repeated one
  // alone.
  const int reads = chooser.headerReads();
  chooser.Select(2);
  EXPECT_EQ(chooser.headerReads(), reads) << "the name on show is not read again";
  EXPECT_EQ(chooser.Ok(), std::optional<std::string>("b.db6"));

  chooser.ClickPick5();
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"c.db5"}));
  // One click for the change of pick size; selecting files and pressing Ok made no sound.
  EXPECT_EQ(clips.played, (std::vector<SoundClip>{ClipClick}));
}

// The order of the wheel catalogue: numbers by their value, letters without
// regard to case.
TEST_F(DatabaseChooserTest, ListsNamesInNaturalOrder) {
  for (const char* name : {"game10.db6", "game9.db6", "Game8.db6", "game008b.db6", "apple.db6"}) {
    WriteGame(name, "Game", 6, 1);
  }
  DatabaseChooserDialog chooser(state, clips);
  // 8 and 008 have equal value, so what follows decides: "." comes before "b". By plain character
  // codes "Game8" would lead for its capital, and "game10" would come before "game9".
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"apple.db6", "Game8.db6", "game008b.db6", "game9.db6",
                                                       "game10.db6"}));
}

TEST_F(DatabaseChooserTest, StartsOnPickFiveForFiveNumberTicketsAndOffersNoOkWithoutAFile) {
  // The chooser takes its starting pick size from the open ticket set, so both the open mark and
  // the ticket size are set before it is built.
  state.ticketFileOpen = 1;
  state.ticketSet.header.numbersPerTicket = 5;
  DatabaseChooserDialog chooser(state, clips);
  EXPECT_TRUE(chooser.pick5Checked());
  EXPECT_TRUE(chooser.files().empty());
  EXPECT_FALSE(chooser.okEnabled());
  EXPECT_FALSE(chooser.Ok());
  EXPECT_EQ(chooser.description(), "");

  FakeHelpViewer help;
  chooser.Help(help);
  EXPECT_EQ(help.shown, (std::vector<int>{263}));

  // Seven-number tickets start on Pick 7, the pick-7 databases.
  state.ticketSet.header.numbersPerTicket = 7;
  WriteGame("seven.db7", "Sevens", 7, 0);
  // A new chooser is built because the starting pick size is taken from the state at construction.
  DatabaseChooserDialog sevens(state, clips);
  EXPECT_TRUE(sevens.pick7Checked());
  EXPECT_EQ(sevens.files(), (std::vector<std::string>{"seven.db7"}));
  sevens.ClickPick6();
  EXPECT_FALSE(sevens.pick7Checked());
  EXPECT_TRUE(sevens.files().empty());
}

// --- Delete Data Base Entry --------------------------------------------------

DrawDatabase FourDrawings() {
  // Newest first: index 0 is the newest drawing and index 3 the oldest. The database is returned
  // by value, so each test changes its own copy.
  DrawDatabase db;
  db.kind = 6;
  db.numbersInLotto = 49;
  // Dates are given as year, day, month: {96, 24, 2} is shown as 02/24/96.
  db.draws = {Drawing({96, 24, 2}, {1, 2, 3, 4, 5, 6}), Drawing({96, 17, 2}, {7, 8, 9, 10, 11, 12}),
              Drawing({96, 10, 2}, {13, 14, 15, 16, 17, 18}), Drawing({96, 6, 1}, {3, 14, 22, 35, 41, 49})};
  return db;
}

TEST(DeleteDrawingDialogTest, StepsBothWaysAroundTheTable) {
  DrawDatabase db = FourDrawings();
  FakeClipPlayer clips;
  DeleteDrawingDialog dialog(db, clips, nullptr);
  EXPECT_EQ(dialog.dateText(), "02/24/96");
  // Next moves towards newer drawings, which means a lower index, so from 0 it wraps to 3.
  // Previous raises the index, and from 3 it wraps to 0.
  dialog.Next();
  EXPECT_EQ(dialog.index(), 3) << "after the newest comes the oldest";
  EXPECT_EQ(dialog.dateText(), "01/06/96");
  EXPECT_EQ(dialog.numbersText(), "03,14,22,35,41,49");
  dialog.Previous();
  EXPECT_EQ(dialog.index(), 0) << "after the oldest comes the newest";
  dialog.Previous();
  EXPECT_EQ(dialog.index(), 1);
  EXPECT_EQ(clips.played.size(), 3u);
}

TEST(DeleteDrawingDialogTest, TheBonusShowsForAGameThatDrawsOne) {
  DrawDatabase db = FourDrawings();
  FakeClipPlayer clips;
  DeleteDrawingDialog plain(db, clips, nullptr);
  EXPECT_EQ(plain.bonusText(), "");
  db.hasBonus = 1;
  db.draws[0].bonus = 7;
  db.draws[1].bonus = 33;
  // A second dialog on the same database, opened after the bonus was switched on; the first one
  // covers the game without a bonus.
  DeleteDrawingDialog dialog(db, clips, nullptr);
  EXPECT_EQ(dialog.bonusText(), "07");
  dialog.Previous();
  EXPECT_EQ(dialog.bonusText(), "33");
}

TEST(DeleteDrawingDialogTest, DeletingTheOldestShowsTheNewOldestAndTheLastOneStays) {
  DrawDatabase db = FourDrawings();
  FakeClipPlayer clips;
  int redraws = 0;
  // The callback counts the redraws the dialog asks for. It refers to the local counter, which is
  // declared before the dialog and so outlives it.
  DeleteDrawingDialog dialog(db, clips, [&] { ++redraws; });
  dialog.Next();  // the oldest
  dialog.Delete();
  EXPECT_EQ(db.count(), 3);
  EXPECT_EQ(db.changed, 1);
  // Index 3 no longer exists after the deletion, so the dialog has to step back to 2, the last
  // valid index.
  EXPECT_EQ(dialog.index(), 2);
  EXPECT_EQ(dialog.dateText(), "02/10/96");
  dialog.Delete();
  dialog.Delete();
  EXPECT_EQ(db.count(), 1);
  EXPECT_EQ(dialog.dateText(), "02/24/96");
  dialog.Delete();
  EXPECT_EQ(db.count(), 1) << "the last drawing cannot be deleted";
  // Four presses but three redraws: the refused deletion changes nothing and asks for none.
  EXPECT_EQ(redraws, 3);
}

TEST(DeleteDrawingDialogTest, RangesThatEndedOnTheNewestFollowItAndNoStartPassesItsEnd) {
  ProgramState state;
  state.database = FourDrawings();
  // In these ranges the later date stands first and the earlier one second, so the first is the
  // end that may lie on the newest drawing.
  state.hotPick = {0, {96, 24, 2}, {96, 6, 1}};     // the whole table
  state.coldPick = {1, {96, 17, 2}, {96, 6, 1}};    // ended earlier
  state.statistics = {2, {96, 24, 2}, {96, 24, 2}}; // the newest drawing alone
  // Has to run before the removal: afterwards the old newest date is gone from the table, and a
  // range that ended on it could not be told from one that ended elsewhere.
  const RangesEndingOnNewest noted = NoteRangesEndingOnNewest(state);
  RemoveDraw(state.database, 0);
  MoveRangesToNewest(state, noted);
  // The end moves from February 24 to 17, the new newest drawing, while the start on January 6
  // stays.
  EXPECT_EQ(state.hotPick, (PickOptions{0, {96, 17, 2}, {96, 6, 1}}));
  EXPECT_EQ(state.coldPick, (PickOptions{1, {96, 17, 2}, {96, 6, 1}}));
  // Moving the end alone would leave the start on February 24, after the end on the 17th, so both
  // move.
  EXPECT_EQ(state.statistics, (PickOptions{2, {96, 17, 2}, {96, 17, 2}}));
}

}  // namespace
}  // namespace pelmora
