// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/sound_clips.h"
#include "history/create_database_dialog.h"
#include "history/database_chooser.h"
#include "history/delete_drawing_dialog.h"
#include "history/draw_database.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

DrawRecord Drawing(DrawDate date, std::vector<int16_t> numbers) {
  DrawRecord record;
  record.date = date;
  std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
  return record;
}

// --- Create Lottery Database ---------------------------------------------------

TEST(CreateDatabaseDialogTest, StartsOnPickSixWithoutBonusAndTheSpinnerStopsAtItsLimitsWithAClick) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  CreateDatabaseDialog dialog(clips, messages);
  EXPECT_EQ(dialog.name(), "Your DataBase");
  EXPECT_EQ(dialog.kind(), 6);
  EXPECT_FALSE(dialog.bonus());
  EXPECT_EQ(dialog.lottoText(), "49");

  for (int i = 0; i < 15; ++i) dialog.Up();
  EXPECT_EQ(dialog.numbersInLotto(), 60);
  for (int i = 0; i < 70; ++i) dialog.Down();
  EXPECT_EQ(dialog.numbersInLotto(), 0);
  dialog.Up();
  EXPECT_EQ(dialog.lottoText(), " 1");
  EXPECT_EQ(clips.played.size(), 86u) << "every press clicks, also at the limits";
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
  EXPECT_FALSE(dialog.created());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Create Lottery Database");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);

  dialog.Up();  // 5 is enough
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(dialog.created(), (NewDatabase{"A name that is longer th", 5, 5, 1}));
}

// --- Select DataBase File --------------------------------------------------------

class DatabaseChooserTest : public ::testing::Test {
 protected:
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
    for (int i = 0; i < draws; ++i) db.draws.push_back(Drawing({96, static_cast<int8_t>(i + 1), 1}, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(WriteDatabase(db, folder.path()));
  }

  testing::TempFolder folder;
  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(DatabaseChooserTest, ListsWholeNamesOfTheTypeAndDescribesTheSelectedHeader) {
  WriteGame("a-long-database-name.db6", "Long Name", 6, 2);
  WriteGame("a-long-database-name-2.db6", "Same Start", 6, 3);
  WriteGame("b.db6", "Second", 6, 0);
  WriteGame("c.db5", "Fives", 5, 1);
  folder.Write("data/d.db6", "not a header at all");
  folder.Write("data/.hidden.db6", "");
  std::filesystem::create_directories(folder.File("data/folder.db6"));

  DatabaseChooserDialog chooser(state, clips);
  EXPECT_TRUE(chooser.pick6Checked());
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"a-long-database-name-2.db6", "a-long-database-name.db6",
                                                       "b.db6", "d.db6"}));
  EXPECT_EQ(chooser.selected(), 0);
  EXPECT_EQ(chooser.description(), "Same Start" + std::string(15, ' ') + "\n6\n49\n3");
  // Names that share their first characters are still told apart.
  chooser.Select(1);
  EXPECT_EQ(chooser.description(), "Long Name" + std::string(16, ' ') + "\n6\n49\n2");
  EXPECT_EQ(chooser.Ok(), std::optional<std::string>("a-long-database-name.db6"));

  chooser.Select(3);
  EXPECT_EQ(chooser.description(), "") << "an unreadable header shows nothing, not the last one";
  chooser.Select(2);
  const int reads = chooser.headerReads();
  chooser.Select(2);
  EXPECT_EQ(chooser.headerReads(), reads) << "the name on show is not read again";
  EXPECT_EQ(chooser.Ok(), std::optional<std::string>("b.db6"));

  chooser.ClickPick5();
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"c.db5"}));
  EXPECT_EQ(clips.played, (std::vector<SoundClip>{ClipClick}));
}

// The order of the wheel catalogue: numbers by their value, letters without
// regard to case.
TEST_F(DatabaseChooserTest, ListsNamesInNaturalOrder) {
  for (const char* name : {"game10.db6", "game9.db6", "Game8.db6", "game008b.db6", "apple.db6"}) {
    WriteGame(name, "Game", 6, 1);
  }
  DatabaseChooserDialog chooser(state, clips);
  EXPECT_EQ(chooser.files(), (std::vector<std::string>{"apple.db6", "Game8.db6", "game008b.db6", "game9.db6",
                                                       "game10.db6"}));
}

TEST_F(DatabaseChooserTest, StartsOnPickFiveForFiveNumberTicketsAndOffersNoOkWithoutAFile) {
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
}

// --- Delete Data Base Entry --------------------------------------------------

DrawDatabase FourDrawings() {
  DrawDatabase db;
  db.kind = 6;
  db.numbersInLotto = 49;
  db.draws = {Drawing({96, 24, 2}, {1, 2, 3, 4, 5, 6}), Drawing({96, 17, 2}, {7, 8, 9, 10, 11, 12}),
              Drawing({96, 10, 2}, {13, 14, 15, 16, 17, 18}), Drawing({96, 6, 1}, {3, 14, 22, 35, 41, 49})};
  return db;
}

TEST(DeleteDrawingDialogTest, StepsBothWaysAroundTheTable) {
  DrawDatabase db = FourDrawings();
  FakeClipPlayer clips;
  DeleteDrawingDialog dialog(db, clips, nullptr);
  EXPECT_EQ(dialog.dateText(), "02/24/96");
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
  DeleteDrawingDialog dialog(db, clips, nullptr);
  EXPECT_EQ(dialog.bonusText(), "07");
  dialog.Previous();
  EXPECT_EQ(dialog.bonusText(), "33");
}

TEST(DeleteDrawingDialogTest, DeletingTheOldestShowsTheNewOldestAndTheLastOneStays) {
  DrawDatabase db = FourDrawings();
  FakeClipPlayer clips;
  int redraws = 0;
  DeleteDrawingDialog dialog(db, clips, [&] { ++redraws; });
  dialog.Next();  // the oldest
  dialog.Delete();
  EXPECT_EQ(db.count(), 3);
  EXPECT_EQ(db.changed, 1);
  EXPECT_EQ(dialog.index(), 2);
  EXPECT_EQ(dialog.dateText(), "02/10/96");
  dialog.Delete();
  dialog.Delete();
  EXPECT_EQ(db.count(), 1);
  EXPECT_EQ(dialog.dateText(), "02/24/96");
  dialog.Delete();
  EXPECT_EQ(db.count(), 1) << "the last drawing cannot be deleted";
  EXPECT_EQ(redraws, 3);
}

TEST(DeleteDrawingDialogTest, RangesThatEndedOnTheNewestFollowItAndNoStartPassesItsEnd) {
  ProgramState state;
  state.database = FourDrawings();
  state.hotPick = {0, {96, 24, 2}, {96, 6, 1}};     // the whole table
  state.coldPick = {1, {96, 17, 2}, {96, 6, 1}};    // ended earlier
  state.statistics = {2, {96, 24, 2}, {96, 24, 2}}; // the newest drawing alone
  const RangesEndingOnNewest noted = NoteRangesEndingOnNewest(state);
  RemoveDraw(state.database, 0);
  MoveRangesToNewest(state, noted);
  EXPECT_EQ(state.hotPick, (PickOptions{0, {96, 17, 2}, {96, 6, 1}}));
  EXPECT_EQ(state.coldPick, (PickOptions{1, {96, 17, 2}, {96, 6, 1}}));
  EXPECT_EQ(state.statistics, (PickOptions{2, {96, 17, 2}, {96, 17, 2}}));
}

}  // namespace
}  // namespace pelmora
