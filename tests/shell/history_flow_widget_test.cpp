// SPDX-License-Identifier: GPL-3.0-or-later
// A player's history, start to end, on screen: with a ticket set open, a
// database is created and opened, drawings are entered through the winning
// numbers dialogs with Update Database, one is deleted, the database is
// closed and reopened, and Exit remembers it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "analysis/winning_numbers_widget.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/database_dialogs_widget.h"
#include "history/draw_database.h"
#include "history/history_window.h"
#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"

namespace pelmora {
namespace {

using testing::Click;
using testing::ClickBox;
using testing::Then;
using testing::VisibleDialog;

// The database commands of the History menu and those that follow an open
// database, as the menu shows them.
struct DatabaseMenu {
  // The order of these flags matters: both constants below and Menu() fill them by position. A new
  // flag needs a value at the same place in all three and an entry in the output operator; a value
  // left off at the end would silently become false.
  bool open, create, deleteEntry, close, numbers, pairs, skipping, bonus, cluster, hot, cold, statistics,
      pastPerformance, printChart;
  friend bool operator==(const DatabaseMenu&, const DatabaseMenu&) = default;
};

// GoogleTest prints values through this operator when a comparison fails, so naming each flag
// shows which command is in the wrong state.
std::ostream& operator<<(std::ostream& out, const DatabaseMenu& m) {
  return out << "open " << m.open << " create " << m.create << " delete " << m.deleteEntry << " close "
             << m.close << " numbers " << m.numbers << " pairs " << m.pairs << " skipping " << m.skipping
             << " bonus " << m.bonus << " cluster " << m.cluster << " hot " << m.hot << " cold " << m.cold
             << " statistics " << m.statistics << " past " << m.pastPerformance << " print " << m.printChart;
}

// Open and Create are the two commands offered while nothing is open, and in the opposite constant
// they are the two that are refused.
constexpr DatabaseMenu kNoDatabase{true, true, false, false, false, false, false, false,
                                   false, false, false, false, false, false};
// A bonus game of the open tickets' pick size.
constexpr DatabaseMenu kBonusDatabaseOpen{false, false, true, true, true, true, true,
                                          true,  true,  true, true, true, true, true};

// Sets up the files before the window exists, and wraps the dialogs the tests open repeatedly. The
// helpers queue their answers, trigger the command and then check that the answers really ran.
class HistoryFlowWidgetTest : public testing::MainWindowTest {
 protected:
  // Runs before the first window() call in a test. EXPECT is used because the ASSERT macros return
  // from the function, which a constructor does not allow.
  HistoryFlowWidgetTest() {
    std::filesystem::create_directories(folder.File("data"));
    TicketSet set;
    set.header = {"Two tickets", 12, 2, 3, 6, 6};
    // One flat list with six numbers to a ticket: 1 to 6 is the first ticket, 10 to 15 the second.
    set.tickets = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15};
    EXPECT_TRUE(WriteTicketFile(folder.File("two.tkt"), set));
  }

  // Reads the enabled state of the real actions, in the field order of DatabaseMenu.
  DatabaseMenu Menu() {
    auto on = [this](int id) { return window().action(id)->isEnabled(); };
    return {on(kCmdOpenDatabase),       on(kCmdCreateDatabase),     on(kCmdDeleteEntry),
            on(kCmdCloseDatabase),      on(kCmdFrequencyOfNumbers), on(kCmdFrequencyOfPairs),
            on(kCmdSkippingHabitTable), on(kCmdFrequencyOfBonus),   on(kCmdClusterAnalysis),
            on(kCmdHotPick),            on(kCmdColdPick),           on(kCmdStatisticsOptions),
            on(kCmdPastPerformance),    on(kCmdPrintFrequencyChart)};
  }

  // Open Database with the keyboard: the only pick-6 file is selected, Enter takes it.
  void OpenWithEnter(const QString& expected, int count) {
    // A failed ASSERT inside the callback leaves just the callback, and a dialog that never opens
    // would skip its checks altogether. The flag turns both cases into a failure after the
    // trigger.
    bool seen = false;
    Then([&] {
      auto* chooser = VisibleDialog<DatabaseChooserWidget>();
      ASSERT_TRUE(chooser);
      seen = true;
      ASSERT_EQ(chooser->fileList()->count(), 1);
      EXPECT_EQ(chooser->fileList()->currentItem()->text(), expected);
      // The name is padded to 25 characters, followed by the pick size, the highest number and the
      // count of drawings, each on its own line.
      EXPECT_EQ(chooser->description()->text().toStdString(), Format("%-25s\n6\n49\n%d", "Flow Six", count));
      QTest::keyClick(chooser->fileList(), Qt::Key_Return);
    });
    Trigger(kCmdOpenDatabase);
    ASSERT_TRUE(seen);
  }

  // Enter Winning Numbers: the numbers clicked in order, the date typed,
  // Update Database ticked, Enter; the bonus dialog gets `bonus` and Enter.
  // With `cancelBonusFirst` its first showing is cancelled with Escape, which
  // returns to 996 with the numbers kept.
  void EnterDrawing(const std::vector<int>& numbers, const char* date, int bonus, bool cancelBonusFirst = false) {
    // Counts the showings of the bonus dialog, so the callback can tell the first from the second
    // and the total can be checked at the end.
    int bonusShown = 0;
    bool seen = false;
    Then([&] {
      auto* dialog = VisibleDialog<WinningNumbersWidget>();
      ASSERT_TRUE(dialog);
      seen = true;
      EXPECT_EQ(dialog->windowTitle(), "Select Winning Numbers");
      // The third check state marks a box that is outside the game, as opposed to one that is
      // merely not picked.
      EXPECT_EQ(dialog->box(50)->checkState(), Qt::PartiallyChecked) << "above the game's 49";
      for (int n : numbers) ClickBox(dialog->box(n));
      EXPECT_EQ(dialog->windowTitle(), "Choose 0 More Numbers");
      dialog->dateField()->selectAll();
      QTest::keyClicks(dialog->dateField(), date);
      Click(dialog->updateDatabaseBox());
      EXPECT_EQ(dialog->updateDatabaseBox()->checkState(), Qt::Checked);
      // Kept in a named function because the cancelling path queues it twice. It captures locals
      // by reference, so it has to run before this callback returns.
      std::function<void()> answerBonus = [&] {
        auto* bonusDialog = VisibleDialog<BonusNumberWidget>();
        ASSERT_TRUE(bonusDialog);
        ++bonusShown;
        EXPECT_EQ(bonusDialog->windowTitle(), "Select Bonus Number");
        // Unchecked rather than partially checked means the box can still be picked, even though
        // its number is in the drawing.
        EXPECT_EQ(bonusDialog->box(numbers[0])->checkState(), Qt::Unchecked) << "a drawn number may be the bonus";
        if (cancelBonusFirst && bonusShown == 1) {
          QTest::keyClick(bonusDialog, Qt::Key_Escape);
          return;
        }
        ClickBox(bonusDialog->box(bonus));
        QTest::keyClick(bonusDialog, Qt::Key_Return);
      };
      // Must be queued before Return is pressed: that key opens the bonus dialog and control stays
      // there until it is answered.
      Then(answerBonus);
      QTest::keyClick(dialog->dateField(), Qt::Key_Return);
      if (cancelBonusFirst) {
        ASSERT_TRUE(dialog->isVisible()) << "996 stays when the bonus is cancelled";
        EXPECT_EQ(dialog->box(numbers[0])->checkState(), Qt::Checked);
        EXPECT_EQ(dialog->dateField()->text(), date);
        // By now bonusShown is 1, so this second run counts to 2, skips the Escape branch and
        // picks the bonus.
        Then(answerBonus);
        QTest::keyClick(dialog->dateField(), Qt::Key_Return);
      }
    });
    Trigger(kCmdEnterWinningNumbers);
    ASSERT_TRUE(seen);
    EXPECT_EQ(bonusShown, cancelBonusFirst ? 2 : 1);
  }
};

TEST_F(HistoryFlowWidgetTest, TheHistoryOfAGameFromCreationToExit) {
  MainFrameWidget& w = window();
  // File dialogs are answered from this script, so the path has to be in place before the command
  // asks for it.
  files.ScriptAnswers({folder.File("two.tkt")});
  Trigger(kCmdOpenTicketFile);
  ASSERT_TRUE(w.ticketSubWindow());
  // An open ticket file alone enables none of the commands that need a database.
  EXPECT_EQ(Menu(), kNoDatabase);

  // Create Database from the keyboard: a name, Tab to the radios, Enter.
  bool created = false;
  Then([&] {
    auto* dialog = VisibleDialog<CreateDatabaseWidget>();
    ASSERT_TRUE(dialog);
    created = true;
    EXPECT_EQ(dialog->windowTitle(), "Create Lottery Database");
    EXPECT_EQ(dialog->focusWidget(), dialog->nameField());
    // There is no selectAll here: the typed name must replace the suggested one by itself, as the
    // file header checked below holds nothing but "Flow Six".
    QTest::keyClicks(dialog->nameField(), "Flow Six");
    Click(dialog->bonusYes());
    EXPECT_EQ(dialog->lottoField()->text(), "49");
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
  });
  files.ScriptAnswers({folder.File("data/flow.db6")});
  Trigger(kCmdCreateDatabase);
  ASSERT_TRUE(created);
  // The first request was for the ticket file, so index 1 is the save request of Create Database.
  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_EQ(files.requests()[1].caption, "Save File As");
  EXPECT_EQ(files.requests()[1].filter, "*.db6");
  // The header holds the name padded to 25 characters, pick 6, highest number 49, 0 drawings and 1
  // for a game with a bonus.
  EXPECT_EQ(folder.Read("data/flow.db6"), Format("%-25s 6 49 0 1", "Flow Six"));
  EXPECT_EQ(Menu(), kNoDatabase) << "a new database is not opened";

  OpenWithEnter("flow.db6", 0);
  ASSERT_TRUE(w.historySubWindow());
  EXPECT_EQ(w.historySubWindow()->windowTitle(), "flow.db6");
  EXPECT_EQ(Menu(), kBonusDatabaseOpen);
  // An empty history still has three lines: the name, the summary and the column titles. Each
  // drawing adds one more.
  EXPECT_EQ(HistoryScrollLines(), 3);

  // Three drawings; the second is older than the first and sorts below it.
  EnterDrawing({30, 5, 12, 40, 41, 42}, "05/08/96", 7, /*cancelBonusFirst=*/true);
  EXPECT_EQ(HistoryScrollLines(), 4);
  // DrawDate is written year, day, month, so {96, 8, 5} is 05/08/96.
  EXPECT_EQ(state.hotPick.startDate, (DrawDate{96, 8, 5})) << "the first drawing starts every range";
  EnterDrawing({20, 21, 22, 23, 24, 25}, "05/01/96", 26);
  EXPECT_EQ(HistoryScrollLines(), 5);
  EXPECT_EQ(state.hotPick.endDate, (DrawDate{96, 8, 5})) << "an older drawing moves no end";
  // Forgets the sounds of the earlier drawings, so that the count of wins below belongs to the
  // third drawing alone.
  device.played.clear();
  EnterDrawing({1, 2, 3, 14, 13, 12}, "05/15/96", 11);
  EXPECT_EQ(HistoryScrollLines(), 6);
  // 05/15/96 is newer than the end of the range, so the end moves up to it.
  EXPECT_EQ(state.hotPick.endDate, (DrawDate{96, 15, 5}));
  EXPECT_EQ(state.statistics.endDate, (DrawDate{96, 15, 5}));
  EXPECT_EQ(state.hotPick.startDate, (DrawDate{96, 8, 5})) << "a later drawing moves no start";

  const std::vector<HistoryLine> history = HistoryListingLines(state.database);
  ASSERT_EQ(history.size(), 6u);
  EXPECT_EQ(history[0].text, "  Flow Six                ");
  EXPECT_EQ(history[1].text, "  3 Entries, 49 Numbers, Pick 6 Type Lottery");
  EXPECT_EQ(history[2].text, "  Date\tWinning Numbers\tBonus");
  // Numbers stay in the order they were clicked, 14-13-12, and are not sorted for the history.
  EXPECT_EQ(history[3].text, "  05/15/96\t01-02-03-14-13-12\t  11");
  EXPECT_EQ(history[4].text, "  05/08/96\t30-05-12-40-41-42\t  07");
  EXPECT_EQ(history[5].text, "  05/01/96\t20-21-22-23-24-25\t  26");

  // The ticket listing shows the results against the last drawing entered.
  const std::vector<ListingLine> tickets = TicketListingLines(state);
  ASSERT_EQ(tickets.size(), 6u);
  // The ticket listing, unlike the history, shows the same drawing sorted, with the bonus 11 after
  // it.
  EXPECT_NE(tickets[2].text.find("Winning Numbers :  1, 2, 3,12,13,14 11"), std::string::npos) << tickets[2].text;
  // Ticket 1 2 3 4 5 6 shares 1, 2 and 3 with the drawing, and the bonus 11 is not on it.
  EXPECT_NE(tickets[4].text.find("3/6"), std::string::npos) << tickets[4].text;
  EXPECT_EQ(tickets[4].color, kRed);
  // Ticket 10 to 15 shares 12, 13 and 14, and also holds the bonus 11.
  EXPECT_NE(tickets[5].text.find("3/6+Bonus"), std::string::npos) << tickets[5].text;
  EXPECT_EQ(tickets[5].color, kRed);
  // The ticket window was repainted: each three-number win is announced.
  auto smallWins = [&] { return std::ranges::count(device.PlayedNames(), std::string("ClipSmallWin")); };
  (void)QTest::qWaitFor([&] { return smallWins() == 2; });
  // Painting happens in the event loop, so the wait above gives it time. Its result is ignored
  // because this check reports the actual count if the wait runs out.
  EXPECT_EQ(smallWins(), 2);

  // Delete Entry: Previous to the second newest, Delete, Escape closes.
  bool deleted = false;
  Then([&] {
    auto* dialog = VisibleDialog<DeleteDrawingWidget>();
    ASSERT_TRUE(dialog);
    deleted = true;
    EXPECT_EQ(dialog->windowTitle(), "Delete Data Base Entry");
    EXPECT_EQ(dialog->dateField()->text(), "05/15/96");
    EXPECT_EQ(dialog->numbers()->text(), "01,02,03,14,13,12");
    Click(dialog->previousButton());
    EXPECT_EQ(dialog->dateField()->text(), "05/08/96");
    Click(dialog->deleteButton());
    // After a deletion the dialog moves on to the next older drawing.
    EXPECT_EQ(dialog->dateField()->text(), "05/01/96");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Trigger(kCmdDeleteEntry);
  ASSERT_TRUE(deleted);
  // Three heading lines and the two drawings left.
  EXPECT_EQ(HistoryScrollLines(), 5);
  EXPECT_EQ(state.hotPick.endDate, (DrawDate{96, 15, 5})) << "the newest stayed";
  EXPECT_EQ(Menu(), kBonusDatabaseOpen);
  // Each drawing entered and deleted is on disk at once; closing the
  // window writes nothing new.
  const std::string expected = Format("%-25s 6 49 2 1", "Flow Six") +
                               "\r\n05/15/96     01-02-03-14-13-12 11"
                               "\r\n05/01/96     20-21-22-23-24-25 26";
  // The count in the header has dropped to 2 along with the deleted line. Each drawing begins with
  // its line break, so the file does not end in one.
  EXPECT_EQ(folder.Read("data/flow.db6"), expected);
  // Equal text could not reveal a rewrite with the same content, so the file stamp is kept for
  // comparison after the close.
  const FileStamp written = StampOfFile(folder.File("data/flow.db6"));

  Trigger(kCmdCloseDatabase);
  EXPECT_FALSE(w.historySubWindow());
  EXPECT_EQ(Menu(), kNoDatabase);
  EXPECT_EQ(StampOfFile(folder.File("data/flow.db6")), written);

  // Reopened: the newest drawing is the winning drawing again.
  OpenWithEnter("flow.db6", 2);
  ASSERT_TRUE(w.historySubWindow());
  EXPECT_EQ(Menu(), kBonusDatabaseOpen);
  EXPECT_EQ(state.database.count(), 2);
  // The array has seven places; a pick-6 drawing leaves the last one 0.
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{1, 2, 3, 14, 13, 12, 0}));
  EXPECT_EQ(state.winningDraw.bonus, 11);
  // Opening sets the range from the oldest drawing to the newest. Before the close the start was
  // still 05/08/96, as entering the older 05/01/96 had not moved it.
  EXPECT_EQ(state.hotPick.startDate, (DrawDate{96, 1, 5}));

  Trigger(kCmdExit);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(folder.Read("data/flow.db6"), expected);
  const std::string settings = folder.Read("pelmora.ini");
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // settings begin and leaves the rest of the file open. The three range lines give the newest
  // date first, then the oldest.
  EXPECT_EQ(settings.rfind("flow.db6\n"
                           "05/15/96,05/01/96,0\n"
                           "05/15/96,05/01/96,0\n"
                           "05/15/96,05/01/96,0\n",
                           0),
            0u)
      << settings;
}

// Covers two refusals in one session: a file that cannot be read, then a drawing the user declines
// to add. After each one the window, the menu or the database must be as it was before.
TEST_F(HistoryFlowWidgetTest, RefusalsOnScreenLeaveEverythingAsItWas) {
  // The header promises 2 drawings but one follows, which is what makes this file damaged.
  folder.Write("data/damaged.db6", Format("%-25s 6 49 2 0", "Damaged") + "\r\n05/01/96     01-02-03-04-05-06");
  const std::string good = Format("%-25s 6 49 1 0", "Good") + "\r\n05/08/96     07-08-09-10-11-12";
  folder.Write("data/good.db6", good);
  MainFrameWidget& w = window();

  // The damaged file comes first in the chooser: it opens nothing.
  Then([&] {
    auto* chooser = VisibleDialog<DatabaseChooserWidget>();
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->fileList()->currentItem()->text(), "damaged.db6");
    QTest::keyClick(chooser->fileList(), Qt::Key_Return);
  });
  Trigger(kCmdOpenDatabase);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Opened");
  EXPECT_NE(messages.shown()[0].text.find("damaged.db6\""), std::string::npos) << messages.shown()[0].text;
  EXPECT_FALSE(w.historySubWindow());
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(Menu(), kNoDatabase);

  Then([&] {
    auto* chooser = VisibleDialog<DatabaseChooserWidget>();
    ASSERT_TRUE(chooser);
    // The damaged file is selected at first, so one step down reaches the good one.
    QTest::keyClick(chooser->fileList(), Qt::Key_Down);
    ASSERT_EQ(chooser->fileList()->currentItem()->text(), "good.db6");
    QTest::keyClick(chooser->fileList(), Qt::Key_Return);
  });
  Trigger(kCmdOpenDatabase);
  ASSERT_TRUE(w.historySubWindow());
  // A copy to compare with after the refused entry, which must not replace the winning drawing.
  const DrawRecord winning = state.winningDraw;

  // A second drawing of 05/08/96: No returns to the dialog with all kept,
  // Escape then cancels it.
  messages.Clear();
  // The log was cleared first, so the count of 1 below excludes the message about the damaged
  // file. The No is consumed while Return is handled.
  messages.ScriptAnswers({kAnswerNo});
  bool seen = false;
  Then([&] {
    auto* dialog = VisibleDialog<WinningNumbersWidget>();
    ASSERT_TRUE(dialog);
    seen = true;
    for (int n : {31, 32, 33, 34, 35, 36}) ClickBox(dialog->box(n));
    dialog->dateField()->selectAll();
    // Typed without leading zeros, yet the message below names 05/08/96, so the dates are compared
    // by value and not as text.
    QTest::keyClicks(dialog->dateField(), "5/8/96");
    Click(dialog->updateDatabaseBox());
    // This game has no bonus, so Return leads straight to the question about the duplicate date
    // and no bonus dialog has to be answered.
    QTest::keyClick(dialog->dateField(), Qt::Key_Return);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->box(36)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->dateField()->text(), "5/8/96");
    EXPECT_EQ(dialog->updateDatabaseBox()->checkState(), Qt::Checked);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Trigger(kCmdEnterWinningNumbers);
  ASSERT_TRUE(seen);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Drawing Already Entered");
  EXPECT_EQ(messages.shown()[0].text, "A drawing dated 05/08/96 is already in the database.  Add this one too ?");
  EXPECT_EQ(state.database.count(), 1);
  // With the changed flag still 0, Exit has nothing to write.
  EXPECT_EQ(state.database.changed, 0);
  EXPECT_EQ(state.winningDraw, winning);
  EXPECT_EQ(HistoryScrollLines(), 4);

  Trigger(kCmdExit);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(folder.Read("data/good.db6"), good) << "unchanged, so not written";
}

}  // namespace
}  // namespace pelmora
