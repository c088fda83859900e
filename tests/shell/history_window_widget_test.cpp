// SPDX-License-Identifier: GPL-3.0-or-later
// The history side of the main window on screen: databases created, opened,
// listed, pruned and closed through the real dialogs and windows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/text_format.h"
#include "history/database_dialogs_widget.h"
#include "history/draw_database.h"
#include "history/history_window.h"
#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"

namespace pelmora {
namespace {

using testing::Click;
using testing::Then;
using testing::VisibleDialog;

// Takes databases through the main window's dialogs while changing the drawings directly in
// `state`, so that the history window, the file on disk and the saved settings can be checked
// against a known table. Dialog answers are queued with Then before the command that opens the
// dialog. A test that edits the table must call HistoryTableChanged afterwards for the window to
// follow. Closing the database or the main window writes changed drawings to the data folder, and
// a failed write keeps both open when the user answers No.
DrawRecord Drawing(DrawDate date, std::vector<int16_t> numbers, int16_t bonus) {
  DrawRecord record;
  record.date = date;
  std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
  record.bonus = bonus;
  return record;
}

class HistoryWindowWidgetTest : public testing::MainWindowTest {
 protected:
  // Databases are stored in this folder, so it must exist before a test creates or writes one.
  HistoryWindowWidgetTest() { std::filesystem::create_directories(folder.File("data")); }

  // Open Database, taking the first pick-6 file the chooser offers.
  void OpenFirstDatabase(const QString& expected) {
    bool seen = false;
    Then([&] {
      auto* chooser = VisibleDialog<DatabaseChooserWidget>();
      ASSERT_TRUE(chooser);
      seen = true;
      EXPECT_EQ(chooser->windowTitle(), "Select DataBase File");
      ASSERT_EQ(chooser->fileList()->count(), 1);
      EXPECT_EQ(chooser->fileList()->item(0)->text(), expected);
      EXPECT_TRUE(chooser->pick6()->isChecked());
      Click(chooser->okButton());
    });
    Trigger(kCmdOpenDatabase);
    // Without this, a chooser that never opened would let all the checks in the callback pass
    // unseen.
    ASSERT_TRUE(seen);
  }
};

TEST_F(HistoryWindowWidgetTest, CreateOpenListDeleteCloseReopenAndExit) {
  MainFrameWidget& w = window();

  // Create Database: a pick-6 game of 47 numbers with a bonus.
  bool created = false;
  Then([&] {
    auto* dialog = VisibleDialog<CreateDatabaseWidget>();
    ASSERT_TRUE(dialog);
    created = true;
    EXPECT_EQ(dialog->windowTitle(), "Create Lottery Database");
    EXPECT_EQ(dialog->nameField()->text(), "Your DataBase");
    EXPECT_EQ(dialog->lottoField()->text(), "49");
    // Selects the suggested name so that typing replaces it instead of adding to it.
    dialog->nameField()->selectAll();
    QTest::keyClicks(dialog->nameField(), "Weekly Six");
    Click(dialog->bonusYes());
    Click(dialog->down());
    // Two steps down from the default: 49, 48, 47.
    Click(dialog->down());
    EXPECT_EQ(dialog->lottoField()->text(), "47");
    Click(dialog->okButton());
  });
  files.ScriptAnswers({folder.File("data/weekly.db6")});
  Trigger(kCmdCreateDatabase);
  ASSERT_TRUE(created);
  EXPECT_EQ(folder.Read("data/weekly.db6"), Format("%-25s 6 47 0 1", "Weekly Six"));
  EXPECT_FALSE(w.historySubWindow()) << "a new database is not opened";

  // Open it: the history window on the right half, titled with the file name.
  OpenFirstDatabase("weekly.db6");
  QMdiSubWindow* sub = w.historySubWindow();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->windowTitle(), "weekly.db6");
  const QRect client = w.area()->viewport()->rect();
  // The window begins at half the width of the client area and fills its full height.
  EXPECT_EQ(sub->geometry(), QRect(client.width() / 2, 0, client.width() / 2, client.height()));
  EXPECT_EQ(HistoryScrollLines(), 3);

  // Three drawings enter the table; the window follows each change.
  for (const DrawRecord& record : {Drawing({96, 6, 1}, {3, 14, 22, 35, 41, 47}, 7),
                                   Drawing({96, 20, 1}, {1, 2, 3, 4, 5, 6}, 9),
                                   Drawing({96, 13, 1}, {10, 11, 12, 13, 14, 15}, 16)}) {
    ASSERT_TRUE(AppendDraw(state.database, record));
    // Appending puts the record at the end of the table, so it is sorted before the window is
    // told. The dates enter as 6, 20 and 13 January and are listed as 20, 13 and 6.
    SortNewestFirst(state.database);
    w.HistoryTableChanged();
  }
  EXPECT_EQ(HistoryScrollLines(), 6);
  const std::vector<HistoryLine> lines = HistoryListingLines(state.database);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].text, "  3 Entries, 47 Numbers, Pick 6 Type Lottery");
  EXPECT_EQ(lines[3].text, "  01/20/96\t01-02-03-04-05-06\t  09");
  EXPECT_EQ(lines[5].text, "  01/06/96\t03-14-22-35-41-47\t  07");
  // Scrolled part of the way so that the grab, which paints at once, also covers a listing that
  // does not start at its first line.
  w.historyWindow()->verticalScrollBar()->setValue(2);
  EXPECT_FALSE(w.historyWindow()->viewport()->grab().isNull());

  // Delete Entry: step to the second newest and delete it.
  bool deleted = false;
  Then([&] {
    auto* dialog = VisibleDialog<DeleteDrawingWidget>();
    ASSERT_TRUE(dialog);
    deleted = true;
    EXPECT_EQ(dialog->dateField()->text(), "01/20/96");
    Click(dialog->previousButton());
    EXPECT_EQ(dialog->numbers()->text(), "10,11,12,13,14,15");
    Click(dialog->deleteButton());
    // With 13 January gone, the dialog shows the next older drawing.
    EXPECT_EQ(dialog->dateField()->text(), "01/06/96");
    Click(dialog->okButton());
  });
  Trigger(kCmdDeleteEntry);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(HistoryScrollLines(), 5);

  // Close DataBase writes the drawings back, newest first.
  Trigger(kCmdCloseDatabase);
  EXPECT_FALSE(w.historySubWindow());
  // The history window is given up at once, but the MDI area drops the subwindow later in the
  // event loop, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.area()->subWindowList().isEmpty(); }));
  const std::string expected = Format("%-25s 6 47 2 1", "Weekly Six") +
                               "\r\n01/20/96     01-02-03-04-05-06 09"
                               "\r\n01/06/96     03-14-22-35-41-47 07";
  // Two drawings remain, which the 2 in the header must match; 13 January is absent.
  EXPECT_EQ(folder.Read("data/weekly.db6"), expected);
  EXPECT_TRUE(w.action(kCmdOpenDatabase)->isEnabled());

  // Reopen: the same drawings; Exit names the database and its ranges.
  OpenFirstDatabase("weekly.db6");
  ASSERT_TRUE(w.historySubWindow());
  EXPECT_EQ(state.database.count(), 2);
  // On opening, the newest drawing becomes the winning one. The seventh place stays 0 in a pick-6
  // game.
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{1, 2, 3, 4, 5, 6, 0}));
  Trigger(kCmdExit);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(folder.Read("data/weekly.db6"), expected) << "unchanged, so not written";
  const std::string settings = folder.Read("pelmora.ini");
  // A backward search from position 0 succeeds only if the settings begin with this text.
  EXPECT_EQ(settings.rfind("weekly.db6\n"
                           "01/20/96,01/06/96,0\n"
                           "01/20/96,01/06/96,0\n"
                           "01/20/96,01/06/96,0\n",
                           0),
            0u)
      << settings;
}

// Shows that unsaved drawings survive a failed write: the main window refuses to close, the
// database stays open, and a later close saves them.
TEST_F(HistoryWindowWidgetTest, TheSettingsDatabaseIsShownAtStartAndAFailedWriteRefusesTheClose) {
  DrawDatabase db;
  db.name = "Remembered";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.fileName = "kept.db6";
  db.draws = {Drawing({96, 6, 1}, {1, 2, 3, 4, 5, 6}, 0)};
  ASSERT_TRUE(WriteDatabase(db, folder.path()));
  // Written before the first window() call, because the settings name the database to open at the
  // start.
  folder.Write("pelmora.ini", "kept.db6\n01/06/96,01/06/96,0\n01/06/96,01/06/96,0\n01/06/96,01/06/96,0\nNULL\n"
                              "30,40,700,500\n1");
  MainFrameWidget& w = window();
  ASSERT_TRUE(w.historySubWindow());
  EXPECT_EQ(w.historySubWindow()->windowTitle(), "kept.db6");
  EXPECT_EQ(HistoryScrollLines(), 4);

  // Makes the table differ from its file, so that closing has something to write.
  ASSERT_TRUE(AppendDraw(state.database, Drawing({96, 13, 1}, {7, 8, 9, 10, 11, 12}, 0)));
  w.HistoryTableChanged();
  // With its folder gone, the write on closing must fail.
  std::filesystem::remove_all(folder.File("data"));
  // No answers the message about the failed write, and the window then stays open.
  messages.ScriptAnswers({kAnswerNo});
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Saved");
  ASSERT_TRUE(w.historySubWindow());
  EXPECT_TRUE(w.action(kCmdCloseDatabase)->isEnabled());

  // Its own close box asks the same; once the folder is back the drawings are saved.
  std::filesystem::create_directories(folder.File("data"));
  w.historySubWindow()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.historySubWindow(); }));
  // The name fills the first 25 characters, so the rest of the header starts at index 25. Its
  // count of 2 proves that the appended drawing was kept through the failed write.
  EXPECT_EQ(folder.Read("data/kept.db6").find(" 6 49 2 0"), 25u);
  // No unsaved drawings are left, so the same close that was refused above now goes through.
  EXPECT_TRUE(w.close());
}

}  // namespace
}  // namespace pelmora
