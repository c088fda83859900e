// SPDX-License-Identifier: GPL-3.0-or-later
// The History menu's commands over the main window's logic: creating,
// opening, deleting from and closing a database, with the windows around
// recorded.
#include <gtest/gtest.h>

#include <cerrno>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/refusal_texts.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "support/quiet_windows.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Drives a main frame's History commands from end to end with fake windows, message boxes and file
// dialogs around it. Each fixture owns a temporary folder with a data folder in it, and the tests
// put database files there, script the answers, send a command and then compare program state,
// menu, recorded window calls and the bytes on disk. Dialogs are played by callbacks that get the
// real dialog logic, so they must be set before the command that runs them. The derived fixtures
// start from an open database whose file was changed or whose folder was removed behind the
// program's back.
class HistoryWindows final : public testing::QuietWindows {
 public:
  void RepaintTicketWindow() override { ++ticketRepaints; }
  void Quit() override { ++quits; }

  void CreateHistoryWindow(const std::string& caption, const ChildPlacement& placement) override {
    historyWindow = caption;
    historyPlacement = placement;
  }
  void DestroyHistoryWindow() override { historyWindow.reset(); }
  void HistoryTableChanged() override { ++tableChanges; }
  void CloseAnalysisWindows() override { ++analysisClosed; }
  // An unset callback answers false, as if the dialog had been cancelled. The test for null comes
  // first because calling an empty std::function throws.
  bool RunCreateDatabase(CreateDatabaseDialog& dialog) override { return create && create(dialog); }
  bool RunDatabaseChooser(DatabaseChooserDialog& dialog) override { return choose && choose(dialog); }
  void RunDeleteDrawing(DeleteDrawingDialog& dialog) override {
    if (remove) remove(dialog);
  }

  // Holds the caption while the window exists and is empty otherwise, so one field tells both
  // whether the window is open and for which file.
  std::optional<std::string> historyWindow;
  ChildPlacement historyPlacement;
  // The counters run for the whole test and are not reset by a command, so an expected value is
  // the total since the fixture was built.
  int ticketRepaints = 0;
  int tableChanges = 0;
  int analysisClosed = 0;
  int quits = 0;
  std::function<bool(CreateDatabaseDialog&)> create;
  std::function<bool(DatabaseChooserDialog&)> choose;
  std::function<void(DeleteDrawingDialog&)> remove;
};

// Dates are given as year, day, month: {96, 24, 2} appears in a file as 02/24/96. The record has
// seven places, so at most seven numbers may be passed; six of them leave the last place at 0, as
// the comparisons with winningDraw expect.
DrawRecord Drawing(DrawDate date, std::vector<int16_t> numbers, int16_t bonus = 0) {
  DrawRecord record;
  record.date = date;
  std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
  record.bonus = bonus;
  return record;
}

class DatabaseCommandsTest : public ::testing::Test {
 protected:
  // The data folder is made here because databases are written into it, and a write to a missing
  // folder fails.
  DatabaseCommandsTest()
      : state(MakeProgramState(folder.path())),
        sound(state, device),
        frame(state, menu, MainFrame::Services{messages, files, help, sound}, windows) {
    std::filesystem::create_directories(folder.File("data"));
  }

  // Writes straight to disk without going through the frame, so it serves both to prepare a file
  // and to play another program changing it. The drawings go out in the order given. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void WriteGame(const std::string& name, int kind, bool bonus, const std::vector<DrawRecord>& draws) {
    DrawDatabase db;
    db.name = "Game " + name;
    db.kind = static_cast<int16_t>(kind);
    db.numbersInLotto = 49;
    db.hasBonus = bonus ? 1 : 0;
    db.fileName = name;
    db.draws = draws;
    ASSERT_TRUE(WriteDatabase(db, folder.path()));
  }

  // Open Database through the chooser, choosing `name`.
  void Open(const std::string& name) {
    // The name is captured by copy because the callback stays in the recorder after this method
    // returns. The file is looked up by name, since the chooser selects by index. The callback
    // reports success only when Ok hands back that very name.
    windows.choose = [name](DatabaseChooserDialog& chooser) {
      for (size_t i = 0; i < chooser.files().size(); ++i) {
        if (chooser.files()[i] == name) chooser.Select(static_cast<int>(i));
      }
      return chooser.Ok() == std::optional<std::string>(name);
    };
    frame.Command(kCmdOpenDatabase);
  }

  // Members are built in the order declared and destroyed in reverse. The folder must come before
  // the state made from its path, the device before the sound, and the frame last because it is
  // built from the others.
  testing::TempFolder folder;
  ProgramState state;
  MenuState menu;
  FakeMessageBox messages;
  FakeFileDialog files;
  FakeHelpViewer help;
  FakeSoundDevice device;
  Sound sound;
  HistoryWindows windows;
  MainFrame frame;
};

// --- Create Database -----------------------------------------------------------

TEST_F(DatabaseCommandsTest, CreateWritesAFreshHeaderInTheDataFolderAndOpensNothing) {
  // The program's record still holds another game's drawings.
  state.database.draws = {Drawing({96, 6, 1}, {1, 2, 3, 4, 5, 6})};
  windows.create = [](CreateDatabaseDialog& dialog) {
    dialog.SetName("Test");
    dialog.ChoosePick5();
    dialog.ChooseBonus(true);
    for (int i = 0; i < 10; ++i) dialog.Down();
    return dialog.Ok();
  };
  const std::string path = folder.File("data/test.db5");
  // The answer has to be scripted before the command, because the whole exchange with the file
  // dialog is over when Command returns.
  files.ScriptAnswers({path});
  frame.Command(kCmdCreateDatabase);

  ASSERT_EQ(files.requests().size(), 1u);
  EXPECT_TRUE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].caption, "Save File As");
  EXPECT_EQ(files.requests()[0].startFolder, folder.File("data"));
  EXPECT_EQ(files.requests()[0].filter, "*.db5");
  // The name field is 25 characters wide, so "Test" is followed by 21 spaces. Then come 5 numbers
  // per drawing, 39 numbers in the game, 0 drawings and 1 for the bonus. With no drawings the file
  // ends without a line break.
  EXPECT_EQ(folder.Read("data/test.db5"), "Test" + std::string(21, ' ') + " 5 39 0 1");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(windows.historyWindow);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.database.draws.size(), 1u) << "the program's record is left alone";
  EXPECT_TRUE(menu.enabled(kCmdOpenDatabase));
}

TEST_F(DatabaseCommandsTest, ANewDatabaseNamedWithoutExtensionGetsThatOfItsGame) {
  windows.create = [](CreateDatabaseDialog& dialog) {
    dialog.ChoosePick5();
    return dialog.Ok();
  };
  files.ScriptAnswers({folder.File("data/weekly")});
  frame.Command(kCmdCreateDatabase);
  EXPECT_TRUE(CanOpenForReading(folder.File("data/weekly.db5")));
  // The bare name must not exist either, which shows that the extension was added before anything
  // was created.
  EXPECT_FALSE(CanOpenForReading(folder.File("data/weekly")));
}

TEST_F(DatabaseCommandsTest, CreateOverAnExistingFileAsksAndAFailedWriteIsReported) {
  windows.create = [](CreateDatabaseDialog& dialog) { return dialog.Ok(); };
  const std::string existing = folder.Write("data/old.db6", "keep me");
  files.ScriptAnswers({existing});
  // No must stop the command before the file is opened for writing, since opening could already
  // empty it. The old contents are compared below for that reason.
  messages.ScriptAnswers({kAnswerNo});
  frame.Command(kCmdCreateDatabase);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  EXPECT_EQ(messages.shown()[0].caption, "File Already Exists");
  EXPECT_EQ(messages.shown()[0].style, kStyleYesNoExclamation);
  EXPECT_EQ(folder.Read("data/old.db6"), "keep me");

  // Clearing the record lets the next size check count the failed write's message alone.
  messages.Clear();
  // The folder in this path does not exist, so the write fails with ENOENT, and the message must
  // carry that error along with the full path.
  const std::string unwritable = folder.File("no-such-folder/new.db6");
  files.ScriptAnswers({unwritable});
  frame.Command(kCmdCreateDatabase);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Saved");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_EQ(messages.shown()[0].text, FileCannotBeWritten(unwritable, ENOENT));
}

TEST_F(DatabaseCommandsTest, APresetGameIsCreatedInTheGameLayout) {
  windows.create = [](CreateDatabaseDialog& dialog) {
    dialog.ChooseGame(0);  // Powerball
    return dialog.Ok();
  };
  files.ScriptAnswers({folder.File("data/powerball")});
  frame.Command(kCmdCreateDatabase);
  EXPECT_EQ(files.requests()[0].filter, "*.db5");
  // The preset fills the whole header: 5 numbers of 69, no drawings yet and a bonus flag of 0. The
  // second drum is not a bonus number here; it is described by "extra 1/26". The .db5 ending
  // follows from the five main numbers.
  EXPECT_EQ(folder.Read("data/powerball.db5"),
            "Powerball                 5 69 0 0 game extra 1/26 tiers 5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1 "
            "name Powerball");
}

// --- Open Database ---------------------------------------------------------------

// A game above 60 or with a second drum opens with its history window and
// its newest drawing, second drum included; the windows that count by
// number take it as they take every game.
TEST_F(DatabaseCommandsTest, AGameDatabaseOpensAndTheCountingWindowsTakeIt) {
  folder.Write("data/powerbal.db5",
               "Powerball                 5 69 1 0 game extra 1/26 name Powerball\r\n"
               "12/20/25     04-23-35-61-69 + 26");
  windows.choose = [](DatabaseChooserDialog& chooser) {
    // Switching to Pick 5 is enough for Ok to return the .db5 file; the callback selects nothing
    // by hand.
    chooser.ClickPick5();
    return chooser.Ok() == std::optional<std::string>("powerbal.db5");
  };
  frame.Command(kCmdOpenDatabase);
  ASSERT_EQ(windows.historyWindow, std::optional<std::string>("powerbal.db5"));
  EXPECT_TRUE(messages.shown().empty());
  // The five main numbers fill the front of the seven places and the rest stay 0. The 26 after the
  // plus sign goes to the separate extra field and not among the main numbers.
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{4, 23, 35, 61, 69, 0, 0}));
  EXPECT_EQ(state.winningDraw.extra, (std::array<int16_t, 2>{26, 0}));
  for (int id : {kCmdFrequencyOfNumbers, kCmdPastPerformance, kCmdPrintFrequencyChart}) {
    // Cleared for each command, so that a message is charged to the command whose id the failure
    // prints.
    messages.Clear();
    frame.Command(id);
    EXPECT_TRUE(messages.shown().empty()) << id;
  }
  messages.Clear();
  frame.Command(kCmdEnterWinningNumbers);
  EXPECT_TRUE(messages.shown().empty()) << "entry takes every game";
}

TEST_F(DatabaseCommandsTest, OpenShowsTheDatabaseNewestFirstWithItsMenuAndWinningNumbers) {
  // Written oldest first on purpose: 01/03/96 stands before 01/10/96 in the file, so the checks
  // below can tell that opening put the newest drawing in front.
  WriteGame("game.db6", 6, true, {Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6}, 7),
                                  Drawing({96, 10, 1}, {4, 5, 6, 7, 8, 9}, 10)});
  // A ticket window is set up before the database is opened, so that there is something to repaint
  // when the winning numbers change.
  frame.BuildTicketWindow("set.tkt");
  state.ticketFileOpen = 1;
  Open("game.db6");

  EXPECT_EQ(windows.historyWindow, std::optional<std::string>("game.db6"));
  EXPECT_EQ(windows.historyPlacement, (ChildPlacement{400, 0, 400, 500}));
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.database.fileName, "game.db6");
  EXPECT_EQ(state.database.draws.front().date, (DrawDate{96, 10, 1}));
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(state.winningDraw.bonus, 10);
  EXPECT_EQ(state.winningNumbersEntered, 1);
  EXPECT_EQ(windows.ticketRepaints, 1) << "its results follow the new winning numbers";
  // The statistics range spans the whole file: 2 drawings, from the newest, 01/10/96, back to the
  // oldest, 01/03/96.
  EXPECT_EQ(state.statistics, (PickOptions{2, {96, 10, 1}, {96, 3, 1}}));
  for (int id : {kCmdCloseDatabase, kCmdDeleteEntry, kCmdFrequencyOfNumbers, kCmdFrequencyOfBonus,
                 kCmdStatisticsOptions, kCmdSkippingHabitTable, kCmdPrintFrequencyChart}) {
    EXPECT_TRUE(menu.enabled(id)) << id;
  }
  // Opening and creating are switched off while a database is open, so one has to be closed before
  // the next is opened.
  EXPECT_FALSE(menu.enabled(kCmdOpenDatabase));
  EXPECT_FALSE(menu.enabled(kCmdCreateDatabase));
}

TEST_F(DatabaseCommandsTest, TheBonusCommandFollowsTheDatabaseJustRead) {
  // The record still says "bonus" from the last game; the new one has none.
  WriteGame("bonus.db6", 6, true, {});
  WriteGame("plain.db6", 6, false, {});
  Open("bonus.db6");
  EXPECT_TRUE(menu.enabled(kCmdFrequencyOfBonus));
  frame.Command(kCmdCloseDatabase);
  Open("plain.db6");
  EXPECT_EQ(state.database.hasBonus, 0);
  EXPECT_FALSE(menu.enabled(kCmdFrequencyOfBonus));
}

TEST_F(DatabaseCommandsTest, ADamagedFileOpensNothingAndLeavesThePreviousState) {
  WriteGame("good.db6", 6, true, {Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6}, 7)});
  // The header promises 2 drawings and only one line follows. That mismatch is what makes the file
  // unreadable as a database.
  folder.Write("data/bad.db6", Format("%-25s 6 49 2 0\r\n01/03/96     01-02-03-04-05-06", "Bad"));
  Open("good.db6");
  frame.Command(kCmdCloseDatabase);
  // These numbers differ from those of the good file, so a failed open that touched the winning
  // numbers would show up below.
  state.winningDraw.numbers = {9, 8, 7, 6, 5, 4, 0};
  const DrawDatabase before = state.database;

  Open("bad.db6");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Opened");
  // rfind with position 0 finds the text only at the very start, so this checks how the message
  // begins and leaves its ending open.
  EXPECT_EQ(messages.shown()[0].text.rfind("The file \"" + folder.File("data/bad.db6") + "\" is not a history database", 0),
            0u)
      << messages.shown()[0].text;
  EXPECT_FALSE(windows.historyWindow);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.database.fileName, before.fileName) << "no name of a file that was not read";
  EXPECT_EQ(state.database.draws, before.draws);
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{9, 8, 7, 6, 5, 4, 0}));
  EXPECT_TRUE(menu.enabled(kCmdOpenDatabase));
  EXPECT_FALSE(menu.enabled(kCmdCloseDatabase));
  EXPECT_FALSE(menu.enabled(kCmdFrequencyOfNumbers));

  // Nothing written later can land on the good file under the bad one's name.
  Open("good.db6");
  EXPECT_EQ(state.database.count(), 1);
}

// --- Delete Entry ------------------------------------------------------------------

TEST_F(DatabaseCommandsTest, DeleteRedrawsTheWindowAndMovesTheRangesThatEndedOnTheNewest) {
  WriteGame("game.db6", 6, false, {Drawing({96, 24, 2}, {1, 2, 3, 4, 5, 6}),
                                   Drawing({96, 17, 2}, {7, 8, 9, 10, 11, 12}),
                                   Drawing({96, 10, 2}, {13, 14, 15, 16, 17, 18})});
  Open("game.db6");
  // The cold range is moved off the newest drawing, 02/24/96. After the deletion it must stay at
  // 02/17/96, while the hot range has to move there from the drawing that is gone.
  state.coldPick.endDate = {96, 17, 2};
  // Nothing is selected first, so Delete acts on the drawing the dialog opens with, which is the
  // newest.
  windows.remove = [](DeleteDrawingDialog& dialog) { dialog.Delete(); };
  frame.Command(kCmdDeleteEntry);
  EXPECT_EQ(state.database.count(), 2);
  EXPECT_EQ(windows.tableChanges, 1);
  EXPECT_EQ(state.hotPick.endDate, (DrawDate{96, 17, 2}));
  EXPECT_EQ(state.coldPick.endDate, (DrawDate{96, 17, 2}));
  // The deletion is on disk at once.
  const std::string expected = Format("%-25s 6 49 2 0\r\n", "Game game.db6") +
                               "02/17/96     07-08-09-10-11-12\r\n"
                               "02/10/96     13-14-15-16-17-18";
  EXPECT_EQ(folder.Read("data/game.db6"), expected);
  EXPECT_EQ(state.database.changed, 0);
  // Taken after the deletion was written and before closing, so an equal stamp afterwards means
  // that the close left the file alone.
  const FileStamp written = StampOfFile(folder.File("data/game.db6"));
  frame.Command(kCmdCloseDatabase);
  EXPECT_EQ(StampOfFile(folder.File("data/game.db6")), written) << "closing writes nothing new";
}

// --- Closing ------------------------------------------------------------------------

TEST_F(DatabaseCommandsTest, CloseWritesAChangedDatabaseAndClosesTheAnalysisWindows) {
  WriteGame("game.db6", 6, false, {Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
  Open("game.db6");
  // The drawing is added directly to the open table, past the frame, so it is in memory and not
  // yet on disk. Closing has to find the change and write it.
  ASSERT_TRUE(AppendDraw(state.database, Drawing({96, 10, 1}, {4, 5, 6, 7, 8, 9})));
  SortNewestFirst(state.database);
  // Set by hand so that the close has a flag to clear; otherwise the check for 0 below would hold
  // without any work being done.
  state.frequencyWindowOpen = 1;
  frame.Command(kCmdCloseDatabase);

  EXPECT_FALSE(windows.historyWindow);
  EXPECT_EQ(windows.analysisClosed, 1);
  EXPECT_EQ(state.frequencyWindowOpen, 0);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.database.changed, 0);
  EXPECT_NE(folder.Read("data/game.db6").find("01/10/96     04-05-06-07-08-09\r\n01/03/96"), std::string::npos);
  EXPECT_TRUE(menu.enabled(kCmdOpenDatabase));
  EXPECT_TRUE(menu.enabled(kCmdCreateDatabase));
  for (int id : {kCmdCloseDatabase, kCmdDeleteEntry, kCmdFrequencyOfNumbers, kCmdHotPick, kCmdStatisticsOptions,
                 kCmdPrintFrequencyChart, kCmdSkippingHabitTable}) {
    EXPECT_FALSE(menu.enabled(id)) << id;
  }
}

// --- Another program changes the file --------------------------------------------

TEST_F(DatabaseCommandsTest, AnUnsortedFileOpenedAndClosedStaysAsItWas) {
  // The older drawing comes first here. Sorting for display must not count as a change, or closing
  // would rewrite a file that the user only looked at.
  const std::string unsorted = Format("%-25s 6 49 2 0\r\n", "Old") +
                               "01/03/96     01-02-03-04-05-06\r\n"
                               "02/03/96     07-08-09-10-11-12";
  folder.Write("data/old.db6", unsorted);
  Open("old.db6");
  EXPECT_EQ(state.database.draws.front().date, (DrawDate{96, 3, 2})) << "shown newest first";
  frame.Command(kCmdCloseDatabase);
  EXPECT_EQ(folder.Read("data/old.db6"), unsorted);
  EXPECT_TRUE(messages.shown().empty());
}

// The program holds a database while another program adds a drawing to it.
class ChangedOnDiskTest : public DatabaseCommandsTest {
 protected:
  void SetUp() override { Start(); }
  // Kept apart from SetUp so that a test with several cases can bring back the same starting
  // point. After it the open table holds 01/03/96 alone, while the file also holds 01/17/96. The
  // second write bypasses the frame, so the program has not been told of it.
  void Start() {
    WriteGame("game.db6", 6, false, {Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
    Open("game.db6");
    WriteGame("game.db6", 6, false, {Drawing({96, 17, 1}, {7, 8, 9, 10, 11, 12}),
                                     Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
  }
  // Reads into a database of its own, so the result shows the file and not the open table.
  // ReadDatabase finds the file by fileName, which must be set first. EXPECT is used because
  // ASSERT cannot stand in a function that returns a value.
  std::vector<DrawDate> DatesOnDisk() {
    DrawDatabase db;
    db.fileName = "game.db6";
    EXPECT_TRUE(ReadDatabase(db, folder.path()));
    std::vector<DrawDate> dates;
    for (const DrawRecord& record : db.draws) dates.push_back(record.date);
    return dates;
  }
};

TEST_F(ChangedOnDiskTest, EnteringADrawingAsksAndYesReplacesNoAddsToWhatTheFileHolds) {
  struct Case {
    int answer;
    std::vector<DrawDate> onDisk;
  };
  // Yes writes the program's own table, so the other program's 01/17/96 is lost and two drawings
  // remain. No reads the file again and adds the new drawing to it, which gives three.
  const Case cases[] = {
      {kAnswerYes, {{96, 10, 1}, {96, 3, 1}}},
      {kAnswerNo, {{96, 17, 1}, {96, 10, 1}, {96, 3, 1}}},
  };
  for (const Case& c : cases) {
    // SetUp has already prepared the first case. The address comparison is true from the second
    // element on, and only those cases start afresh.
    if (&c != cases) Start();
    messages.ScriptAnswers({c.answer});
    // Messages pile up over the cases, so the checks count from here and not from zero.
    const size_t shownBefore = messages.shown().size();
    state.winningDraw = Drawing({96, 10, 1}, {13, 14, 15, 16, 17, 18});
    frame.AddWinningDraw();
    ASSERT_EQ(messages.shown().size(), shownBefore + 1);
    const ShownMessage& asked = messages.shown().back();
    EXPECT_EQ(asked.text, DatabaseChangedOnDisk(folder.File("data/game.db6")));
    EXPECT_EQ(asked.caption, "File Changed");
    EXPECT_EQ(asked.style, kStyleYesNoExclamation);
    EXPECT_EQ(DatesOnDisk(), c.onDisk) << c.answer;
    EXPECT_EQ(state.database.count(), static_cast<int>(c.onDisk.size())) << "the window shows what the file holds";
    EXPECT_EQ(state.database.changed, 0);
    // Written once, the file is the program's again: no further question.
    state.winningDraw = Drawing({96, 24, 1}, {19, 20, 21, 22, 23, 24});
    frame.AddWinningDraw();
    EXPECT_EQ(messages.shown().size(), shownBefore + 1);
    // Closed at the end of each case, so that the next Start can open the file again.
    frame.Command(kCmdCloseDatabase);
  }
}

TEST_F(ChangedOnDiskTest, WithNothingWaitingTheTableIsReadAgainWithoutAQuestion) {
  // The table has no unsaved change, so nothing can be lost by reading the file again: the count
  // goes from 1 to 2 and no question is needed.
  frame.RefreshOpenDatabase();
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(state.database.count(), 2);
  EXPECT_EQ(windows.tableChanges, 1);
  // Written now, the file is the program's again.
  state.winningDraw = Drawing({96, 24, 1}, {19, 20, 21, 22, 23, 24});
  frame.AddWinningDraw();
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(DatesOnDisk(), (std::vector<DrawDate>{{96, 24, 1}, {96, 17, 1}, {96, 3, 1}}));
}

TEST_F(ChangedOnDiskTest, ADeletionReadAgainTakesOutOnlyTheDrawingDeleted) {
  messages.ScriptAnswers({kAnswerNo});
  // The open table still holds one drawing: add one so that Delete may act.
  state.winningDraw = Drawing({96, 10, 1}, {13, 14, 15, 16, 17, 18});
  frame.AddWinningDraw();
  ASSERT_EQ(DatesOnDisk(), (std::vector<DrawDate>{{96, 17, 1}, {96, 10, 1}, {96, 3, 1}}));
  // The other program adds 01/24/96 on top of the three drawings, so the file holds four while the
  // open table still shows three.
  WriteGame("game.db6", 6, false, {Drawing({96, 24, 1}, {19, 20, 21, 22, 23, 24}),
                                   Drawing({96, 17, 1}, {7, 8, 9, 10, 11, 12}),
                                   Drawing({96, 10, 1}, {13, 14, 15, 16, 17, 18}),
                                   Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
  // No again keeps the other program's work: the file is read afresh and the deletion applied to
  // it. Four drawings less 01/17/96 leave three, and 01/24/96 survives although the open table did
  // not hold it.
  messages.ScriptAnswers({kAnswerNo});
  // The newest shown here is 01/17/96; delete it.
  windows.remove = [](DeleteDrawingDialog& dialog) {
    dialog.Delete();
    // The dialog shows what is now at its place: the other program's newest.
    EXPECT_EQ(dialog.dateText(), "01/24/96");
  };
  frame.Command(kCmdDeleteEntry);
  EXPECT_EQ(DatesOnDisk(), (std::vector<DrawDate>{{96, 24, 1}, {96, 10, 1}, {96, 3, 1}}));
  EXPECT_EQ(state.database.count(), 3);
}

// The drawings of an open database whose folder went away cannot be written.
class FailedWriteTest : public DatabaseCommandsTest {
 protected:
  // The order matters. The database is opened while its folder exists, then changed in memory
  // only, and the folder goes last, so the first write to fail is the one made by the command
  // under test.
  void SetUp() override {
    WriteGame("game.db6", 6, false, {Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
    Open("game.db6");
    ASSERT_TRUE(AppendDraw(state.database, Drawing({96, 10, 1}, {4, 5, 6, 7, 8, 9})));
    SortNewestFirst(state.database);
    std::filesystem::remove_all(folder.File("data"));
  }
};

TEST_F(FailedWriteTest, CloseAsksAndNoKeepsTheWindowTheDrawingsAndTheCommands) {
  messages.ScriptAnswers({kAnswerNo});
  frame.Command(kCmdCloseDatabase);
  ASSERT_EQ(messages.shown().size(), 1u);
  const ShownMessage& asked = messages.shown()[0];
  EXPECT_EQ(asked.caption, "Database Not Saved");
  EXPECT_EQ(asked.style, kStyleYesNoExclamation);
  // The message is checked at both ends: it starts with the reason for the failure and finishes
  // with the question. The text between them is not fixed here.
  EXPECT_EQ(asked.text.rfind(FileCannotBeWritten(folder.File("data/game.db6"), ENOENT), 0), 0u) << asked.text;
  const std::string question = "\n\nClose Anyway ?";
  ASSERT_GT(asked.text.size(), question.size());
  EXPECT_EQ(asked.text.substr(asked.text.size() - question.size()), question);
  EXPECT_TRUE(windows.historyWindow);
  EXPECT_EQ(windows.analysisClosed, 0);
  EXPECT_EQ(state.databaseOpen, 1);
  // The change mark must survive the refused close, because it makes the next close try to write
  // again.
  EXPECT_EQ(state.database.changed, 1);
  EXPECT_EQ(state.database.count(), 2);
  EXPECT_TRUE(menu.enabled(kCmdCloseDatabase));
  EXPECT_TRUE(menu.enabled(kCmdDeleteEntry));
  EXPECT_FALSE(menu.enabled(kCmdOpenDatabase));

  // Once the folder is back the next close writes the drawings.
  std::filesystem::create_directories(folder.File("data"));
  frame.Command(kCmdCloseDatabase);
  EXPECT_FALSE(windows.historyWindow);
  // The name field takes places 0 to 24, so the rest of the header starts at 25. Its count of 2
  // shows that the added drawing was saved too.
  EXPECT_EQ(folder.Read("data/game.db6").find(" 6 49 2 0"), 25u);
}

TEST_F(FailedWriteTest, ExitIsRefusedOnNoAndGoesOnYes) {
  messages.ScriptAnswers({kAnswerNo});
  frame.Command(kCmdExit);
  EXPECT_EQ(windows.quits, 0);
  EXPECT_TRUE(windows.historyWindow);
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_TRUE(menu.enabled(kCmdCloseDatabase));

  // The folder is still missing, so the write fails a second time and the question returns. Yes
  // gives up the unsaved drawing, closes the window and lets the program quit.
  messages.ScriptAnswers({kAnswerYes});
  frame.Command(kCmdExit);
  EXPECT_EQ(windows.quits, 1);
  EXPECT_FALSE(windows.historyWindow);
}

}  // namespace
}  // namespace pelmora
