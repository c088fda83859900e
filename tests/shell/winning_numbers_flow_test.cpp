// SPDX-License-Identifier: GPL-3.0-or-later
// Enter Winning Numbers and the ticket set's bonus numbers, as the main
// window carries them out around its dialogs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/winning_numbers_dialog.h"
#include "common/refusal_texts.h"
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

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the main frame's commands for winning numbers and ticket bonus numbers without real
// dialogs. The frame asks Windows for a dialog, and the test's callback answers by writing into
// the shared ProgramState and returning how the dialog ended. The tests then compare the state,
// the menu, the messages, the database file and the counts of repaints and history updates.
class Windows final : public testing::QuietWindows {
 public:
  Rect ClientRect() override { return {0, 0, 800, 600}; }
  void RepaintTicketWindow() override { ++repaints; }
  // The question is logged before the callback runs, so it can be checked even for a cancelled
  // dialog. What the callback writes into the state is already there when the frame receives the
  // code.
  int RunWinningNumbers(int kind, int highest) override {
    asked.push_back({kind, highest});
    return winning ? winning() : 2;
  }
  bool RunInsertBonus() override { return bonus ? bonus() : false; }
  void HistoryTableChanged() override { ++tableChanges; }

  std::vector<WinningEntryStart> asked;
  std::function<int()> winning;
  std::function<bool()> bonus;
  int repaints = 0;
  int tableChanges = 0;
};

// The date is given as year, day, month: Drawing(8, ...) is 05/08/96 in the database file. Number
// places beyond those passed keep the record's defaults.
DrawRecord Drawing(int day, std::vector<int16_t> numbers, int16_t bonus = 0) {
  DrawRecord record;
  record.date = DrawDate{96, static_cast<int8_t>(day), 5};
  for (size_t i = 0; i < numbers.size(); ++i) record.numbers[i] = numbers[i];
  record.bonus = bonus;
  return record;
}

class WinningNumbersFlowTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration: the folder before the state that takes
  // its path, state and device before sound, and the frame last because it is given all the
  // others.
  WinningNumbersFlowTest() : state(MakeProgramState(folder.path())), sound(state, device) {
    state.databaseOpen = 1;
    state.database.fileName = "pick6.db6";
    state.database.kind = 6;
    state.database.numbersInLotto = 49;
    state.database.draws = {Drawing(1, {1, 2, 3, 4, 5, 6})};
    state.ticketSet.header.numbersPerTicket = 6;
    state.ticketSet.header.ticketCount = 1;
    state.ticketSet.tickets = {1, 2, 3, 4, 5, 6};
    frame.BuildTicketWindow("tickets.tkt");
    state.ticketFileOpen = 1;
    // Clears what building the ticket window may have counted, so the tests see only the repaints
    // of their own commands.
    windows.repaints = 0;
  }

  // The dialog ends with `code`, leaving `drawing` on OK as the real one does.
  void Answer(int code, const DrawRecord& drawing) {
    // The code and the drawing are captured by copy because the callback runs later, inside
    // Command, when the temporary passed to Answer is gone.
    windows.winning = [this, code, drawing] {
      if (code != kEndCancel) state.winningDraw = drawing;
      return code;
    };
  }

  testing::TempFolder folder;
  ProgramState state;
  MenuState menu;
  FakeMessageBox messages;
  FakeFileDialog files;
  FakeHelpViewer help;
  FakeSoundDevice device;
  Sound sound;
  Windows windows;
  MainFrame frame{state, menu, MainFrame::Services{messages, files, help, sound}, windows};
};

TEST_F(WinningNumbersFlowTest, CancelChangesNothingAndOkShowsTheResults) {
  Answer(kEndCancel, {});
  frame.Command(kCmdEnterWinningNumbers);
  EXPECT_THAT(windows.asked, ElementsAre(WinningEntryStart{6, 49}));
  EXPECT_EQ(state.winningNumbersEntered, 0);
  EXPECT_EQ(windows.repaints, 0);

  // Set to 1 beforehand, so the 0 checked below shows that OK resets it.
  state.resultsAnnounced = 1;
  Answer(kEndOk, Drawing(8, {1, 2, 3, 10, 11, 12}));
  frame.Command(kCmdEnterWinningNumbers);
  EXPECT_EQ(state.winningNumbersEntered, 1);
  EXPECT_EQ(state.resultsAnnounced, 0) << "the clips play again";
  EXPECT_EQ(windows.repaints, 1);
  EXPECT_EQ(state.database.count(), 1) << "OK alone adds nothing";
  EXPECT_EQ(windows.tableChanges, 0);
}

TEST_F(WinningNumbersFlowTest, UpdateDatabaseAddsTheDrawingWritesItAndTellsTheHistoryWindow) {
  // The data folder must exist for the write to succeed; the next test leaves it out to make the
  // write fail.
  std::filesystem::create_directories(folder.File("data"));
  Answer(kEndUpdateDatabase, Drawing(8, {1, 2, 3, 10, 11, 12}));
  frame.Command(kCmdEnterWinningNumbers);
  ASSERT_EQ(state.database.count(), 2);
  // A new drawing goes to the front, as the list is kept newest first.
  EXPECT_EQ(state.database.draws.front(), Drawing(8, {1, 2, 3, 10, 11, 12}));
  EXPECT_EQ(state.database.changed, 0);
  // The text searched for runs from the end of the heading line into the first drawing, so it also
  // proves that the new drawing is written directly below the heading.
  EXPECT_NE(folder.Read("data/pick6.db6").find(" 6 49 2 0\r\n05/08/96     01-02-03-10-11-12\r\n"), std::string::npos);
  EXPECT_EQ(windows.tableChanges, 1);
  EXPECT_EQ(windows.repaints, 1);
  EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(WinningNumbersFlowTest, ADrawingThatCannotBeWrittenIsSaidAndStaysToBeWritten) {
  Answer(kEndUpdateDatabase, Drawing(8, {1, 2, 3, 10, 11, 12}));
  frame.Command(kCmdEnterWinningNumbers);
  ASSERT_EQ(state.database.count(), 2);
  EXPECT_EQ(state.database.changed, 1);
  // The drawing is in memory although the file was not written, so the history window has to be
  // told all the same.
  EXPECT_EQ(windows.tableChanges, 1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Saved");
  EXPECT_EQ(messages.shown()[0].text, FileCannotBeWritten(folder.File("data/pick6.db6"), ENOENT));
}

TEST_F(WinningNumbersFlowTest, AFullDatabaseIsReportedAndKeptAsItWas) {
  state.database.draws.assign(kMaxDraws, Drawing(1, {1, 2, 3, 4, 5, 6}));
  Answer(kEndUpdateDatabase, Drawing(8, {1, 2, 3, 10, 11, 12}));
  frame.Command(kCmdEnterWinningNumbers);
  EXPECT_EQ(state.database.count(), kMaxDraws);
  EXPECT_EQ(windows.tableChanges, 0);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Updated");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the reason after it open.
  EXPECT_EQ(messages.shown()[0].text.rfind("Cannot add the drawing to \"pick6.db6\".\n\n", 0), 0u)
      << messages.shown()[0].text;
  EXPECT_EQ(state.winningNumbersEntered, 1) << "the results are still shown";
}

TEST_F(WinningNumbersFlowTest, BonusNumbersAddedOnOkAndRemovedAgain) {
  windows.bonus = [] { return false; };
  frame.Command(kCmdAddBonusNumbers);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
  EXPECT_FALSE(menu.enabled(kCmdRemoveBonusNumbers));

  windows.bonus = [this] {
    // Only the numbers are filled in here; hasBonus and modified, checked below, are therefore set
    // by the command itself.
    state.ticketSet.bonusNumbers = {7};
    return true;
  };
  frame.Command(kCmdAddBonusNumbers);
  EXPECT_EQ(state.ticketSet.hasBonus, 1);
  EXPECT_EQ(state.ticketSet.modified, 1);
  EXPECT_TRUE(menu.enabled(kCmdRemoveBonusNumbers));
  EXPECT_EQ(windows.repaints, 1);

  // Cleared so that the 1 below can come only from the removal.
  state.ticketSet.modified = 0;
  frame.Command(kCmdRemoveBonusNumbers);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
  EXPECT_THAT(state.ticketSet.bonusNumbers, IsEmpty());
  EXPECT_EQ(state.ticketSet.modified, 1);
  EXPECT_FALSE(menu.enabled(kCmdRemoveBonusNumbers));
  // One repaint for adding and one for removing; the cancelled dialog caused none.
  EXPECT_EQ(windows.repaints, 2);
}

}  // namespace
}  // namespace pelmora
