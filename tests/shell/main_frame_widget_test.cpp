// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame_widget.h"
#include "tickets/ticket_listing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "shell/settings.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"
#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_catalog_widget.h"
#include "wheels/wheel_numbers_widget.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using testing::ClickBox;
using testing::FixedClock;

// Walks the application's top-level widgets and returns the first visible one of type T, or
// nullptr when there is none. A dialog that exists but is hidden does not count, so callers assert
// the result before they use it.
template <class T>
T* VisibleTopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
  }
  return nullptr;
}


// Runs `step` once the event loop of the next dialog is running.
void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// The constructor puts one wheel file on disk before a test first calls window(). Tests drive the
// frame through commands and scripted fakes, then read the outcome from `state`, the widgets and
// the files in `folder`.
class MainFrameWidgetTest : public testing::MainWindowTest {
 protected:
  MainFrameWidgetTest() {
    WheelTable wheel;
    wheel.header = {"Three tickets", 7, 3, 3, 6, 6};
    // Eighteen values make three tickets of six. Each value is a position, counted from 1, in the
    // order the player chose the numbers: with 17, 3, 42, 8, 21, 30, 11 the last row 1, 3, 5, 7,
    // 2, 4 becomes 17, 42, 21, 11, 3, 8.
    wheel.rows = {1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 7, 1, 3, 5, 7, 2, 4};
    EXPECT_TRUE(WriteWheelFile(folder.File("tables/7n3t.wl6"), wheel));
  }

  // Use Wheeling Table by mouse: the first pick-6 wheel, then 7 numbers.
  void UseWheelingTable(const std::vector<int>& numbers) {
    // The steps are queued before the command runs, because Trigger does not return until the
    // dialogs are done. The inner step is likewise queued before the click on OK that brings up
    // the numbers grid.
    Then([this, numbers] {
      auto* catalog = VisibleTopLevel<WheelCatalogWidget>();
      ASSERT_TRUE(catalog);
      Then([numbers] {
        auto* grid = VisibleTopLevel<WheelNumbersWidget>();
        ASSERT_TRUE(grid);
        // The boxes are clicked in the order given, not in numeric order, and that order decides
        // which number each wheel position stands for.
        for (int n : numbers) ClickBox(grid->box(n));
        QTest::mouseClick(grid->okButton(), Qt::LeftButton);
      });
      QTest::mouseClick(catalog->okButton(), Qt::LeftButton);
    });
    Trigger(kCmdUseWheelingTable);
  }

};

TEST_F(MainFrameWidgetTest, MenuBarFollowsTheModelWithHelpAtTheRight) {
  MainFrameWidget& w = window();
  EXPECT_EQ(w.windowTitle(), "Pelmora");
  QStringList titles;
  for (QAction* a : w.menuBar()->actions()) titles << a->text();
  // Help is missing from this list on purpose: it lives in a second menu bar, set as the corner
  // widget of the first, which is checked next.
  EXPECT_EQ(titles, (QStringList{"&File", "&Winning Numbers", "&History", "&Options"}));
  auto* corner = qobject_cast<QMenuBar*>(w.menuBar()->cornerWidget(Qt::TopRightCorner));
  ASSERT_TRUE(corner);
  ASSERT_EQ(corner->actions().size(), 1);
  EXPECT_EQ(corner->actions()[0]->text(), "H&elp");

  // Each command id of the model needs an action, and both must agree on the enabled state from
  // the start.
  for (int id : MenuCommandIds()) {
    ASSERT_TRUE(w.action(id)) << id;
    EXPECT_EQ(w.action(id)->isEnabled(), w.menuState().enabled(id)) << id;
  }
  EXPECT_TRUE(w.action(kCmdSound)->isChecked()) << "sound on after setup";
  EXPECT_FALSE(w.action(kCmdNoSound)->isChecked());

  // The actions follow every change of the model, whoever makes it.
  DatabaseOpened(w.menuState(), state);
  // The event was applied to the model directly, not through an action, so these checks pass only
  // if the frame listens to the model's changes.
  EXPECT_TRUE(w.action(kCmdCloseDatabase)->isEnabled());
  EXPECT_FALSE(w.action(kCmdOpenDatabase)->isEnabled());
  Trigger(kCmdNoSound);
  EXPECT_TRUE(w.action(kCmdNoSound)->isChecked());
  EXPECT_FALSE(w.action(kCmdSound)->isChecked());
  Trigger(kCmdNoSound);  // a second choice does not uncheck it
  EXPECT_TRUE(w.action(kCmdNoSound)->isChecked());
}

TEST_F(MainFrameWidgetTest, BackgroundIsTiledFromTheTopLeftCorner) {
  MainFrameWidget& w = window();
  const QImage shown = w.area()->viewport()->grab().toImage();
  const QImage tile(":/pictures/1103.png");
  ASSERT_FALSE(tile.isNull());
  // The window must be wider than one tile, or the second sample point would not lie in a repeated
  // copy.
  ASSERT_GT(shown.width(), tile.width());
  const qreal ratio = shown.devicePixelRatio();
  // One point lies in the first tile, one in the next column and one in the next row. The
  // remainder maps each back into the picture: x = width + 3 becomes 3. The grabbed image counts
  // device pixels, hence the factor `ratio` on its side only.
  for (const QPoint p : {QPoint(3, 4), QPoint(tile.width() + 3, 4), QPoint(3, tile.height() + 7)}) {
    const QPoint inTile(p.x() % tile.width(), p.y() % tile.height());
    EXPECT_EQ(shown.pixelColor(p * ratio), tile.pixelColor(inTile)) << p.x() << "," << p.y();
  }
}

TEST_F(MainFrameWidgetTest, ASetSavedUnderALongPathShowsItsFileNameFirst) {
  MainFrameWidget& w = window();
  UseWheelingTable({17, 3, 42, 8, 21, 30, 11});
  const std::string sets = folder.File("lottery/saturday draw/sets of the season");
  // The fake dialog only hands back a path, so the folders must exist before the save writes into
  // them.
  std::filesystem::create_directories(sets);
  // The answer has to be scripted before the command, which asks for the file name while it runs.
  files.ScriptAnswers({sets + "/week1.tkt"});
  Trigger(kCmdSaveAs);
  ASSERT_TRUE(w.ticketSubWindow());
  EXPECT_EQ(w.ticketSubWindow()->windowTitle(), QString::fromStdString("week1.tkt - " + sets));
  EXPECT_EQ(state.ticketSet.path, sets + "/week1.tkt");
}

TEST_F(MainFrameWidgetTest, UseWheelingTableSaveCloseAndOpenAgain) {
  MainFrameWidget& w = window();
  UseWheelingTable({17, 3, 42, 8, 21, 30, 11});

  QMdiSubWindow* sub = w.ticketSubWindow();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->windowTitle(), "Untitled");
  const QRect client = w.area()->viewport()->rect();
  // The ticket window takes the left half of the client area at full height. The half is an
  // integer division, so a width of 801 gives 400.
  EXPECT_EQ(sub->geometry(), QRect(0, 0, client.width() / 2, client.height()));
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  // The expected list is the wheel's three rows with positions replaced by numbers: row 2, 3, 4,
  // 5, 6, 7 gives 3, 42, 8, 21, 30, 11.
  EXPECT_EQ(state.ticketSet.tickets,
            (std::vector<int16_t>{17, 3, 42, 8, 21, 30, 3, 42, 8, 21, 30, 11, 17, 42, 21, 11, 3, 8}));
  EXPECT_FALSE(w.action(kCmdUseWheelingTable)->isEnabled());
  EXPECT_TRUE(w.action(kCmdSaveAs)->isEnabled());

  const std::string path = folder.File("mine.tkt");
  files.ScriptAnswers({path});
  Trigger(kCmdSaveAs);
  EXPECT_EQ(sub->windowTitle(), QString::fromStdString(TicketWindowTitle(path)));
  EXPECT_TRUE(CanOpenForReading(path));

  // The ticket window's own close box asks nothing for a saved set.
  sub->close();
  // The wait keeps the event loop running until the frame has let go of the window; `sub` must not
  // be used after this.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ticketSubWindow(); }));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(w.action(kCmdOpenTicketFile)->isEnabled());
  EXPECT_TRUE(w.area()->subWindowList().isEmpty());

  files.ScriptAnswers({path});
  Trigger(kCmdOpenTicketFile);
  ASSERT_TRUE(w.ticketSubWindow());
  EXPECT_EQ(w.ticketSubWindow()->windowTitle(), QString::fromStdString(TicketWindowTitle(path)));

  // Exit writes the settings naming the file on line 5.
  Trigger(kCmdExit);
  EXPECT_FALSE(w.isVisible());
  const std::string settings = folder.Read("pelmora.ini");
  // The newlines on both sides make the path match a whole line, so a longer path that merely
  // contains it does not pass.
  EXPECT_NE(settings.find("\n" + path + "\n"), std::string::npos) << settings;
}

// Keys go where the player's keys go: to the open menu, else to the widget
// with the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // QTest delivers a key straight to the widget it is given, so the target is chosen here: an open
  // menu first, then the focus widget, then the active window.
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_TRUE(target);
  QTest::keyClick(target, key, modifiers);
}

// The offscreen platform has no window manager to activate a new window.
void Activate(QWidget* window) {
  // Activation is only a request and takes effect through events, so wait for it. Without an
  // active window there is no focus widget for Key to find.
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
      << window->windowTitle().toStdString();
}

// A menu command by its mnemonics, Alt and the letter of the popup, then the
// letters of the items.
void Mnemonics(Qt::Key popup, std::initializer_list<Qt::Key> items) {
  // Key looks up the target anew for each letter, so after a letter opens a submenu the next one
  // goes to that submenu. F, T, W opens File, then Create Ticket File, then chooses the wheeling
  // table command.
  Key(popup, Qt::AltModifier);
  for (Qt::Key item : items) Key(item);
}

TEST_F(MainFrameWidgetTest, TheWholeFlowByKeyboard) {
  // A second wheel, listed ahead of the fixture's one, makes the Down key in the catalog matter.
  WheelTable single;
  single.header = {"One ticket", 6, 1, 6, 6, 6};
  single.rows = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(WriteWheelFile(folder.File("tables/6n1t.wl6"), single));
  MainFrameWidget& w = window();
  Activate(&w);

  std::vector<int16_t> orderBeforeOk;
  // A failed ASSERT inside a queued step leaves only that step, so this flag proves to the test
  // itself that the grid was reached.
  bool gridSeen = false;
  Then([&] {
    auto* catalog = VisibleTopLevel<WheelCatalogWidget>();
    ASSERT_TRUE(catalog);
    Activate(catalog);
    EXPECT_EQ(QApplication::focusWidget(), catalog->fileList());
    EXPECT_EQ(catalog->fileList()->currentRow(), 0);
    Key(Qt::Key_Down);  // from 6n1t.wl6 to 7n3t.wl6
    EXPECT_EQ(catalog->fileList()->currentRow(), 1);
    EXPECT_NE(catalog->description()->text().indexOf("Three tickets"), -1);
    Then([&] {
      auto* grid = VisibleTopLevel<WheelNumbersWidget>();
      ASSERT_TRUE(grid);
      gridSeen = true;
      Activate(grid);
      grid->box(5)->setFocus();
      // Space takes a box round a cycle of free, chosen, unavailable and free again.
      Key(Qt::Key_Space);  // 5 chosen
      Key(Qt::Key_Space);  // 5 unavailable
      EXPECT_EQ(grid->model().box(5), BoxUnavailable);
      EXPECT_EQ(grid->box(5)->checkState(), Qt::PartiallyChecked);
      Key(Qt::Key_Space);  // 5 free again
      EXPECT_EQ(grid->model().box(5), BoxFree);
      Key(Qt::Key_Space);  // 5 chosen
      Key(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), grid->box(6));
      Key(Qt::Key_Space);  // 6
      grid->box(2)->setFocus();
      Key(Qt::Key_Space);  // 2
      Key(Qt::Key_Down);
      Key(Qt::Key_Space);  // 3
      grid->box(40)->setFocus();
      Key(Qt::Key_Space);  // 40
      Key(Qt::Key_Up);
      Key(Qt::Key_Space);  // 39
      // Box 6 is chosen here, so three presses make it unavailable, free and chosen again. The
      // order goes from 5, 6, 2, 3, 40, 39 to 5, 2, 3, 40, 39, 6.
      grid->box(6)->setFocus();
      Key(Qt::Key_Space);  // 6 leaves the order
      Key(Qt::Key_Space);
      Key(Qt::Key_Space);  // and comes back last
      grid->box(11)->setFocus();
      Key(Qt::Key_Space);  // 11 completes the seven
      EXPECT_TRUE(grid->model().complete());
      // The order is copied out before Return accepts the dialog, because the grid is out of reach
      // afterwards.
      orderBeforeOk = grid->model().entryOrder();
      Key(Qt::Key_Return);
    });
    Key(Qt::Key_Return);
  });
  Mnemonics(Qt::Key_F, {Qt::Key_T, Qt::Key_W});

  ASSERT_TRUE(gridSeen);
  EXPECT_EQ(orderBeforeOk, (std::vector<int16_t>{5, 2, 3, 40, 39, 6, 11}));
  ASSERT_TRUE(w.ticketSubWindow());
  EXPECT_EQ(w.ticketSubWindow()->windowTitle(), "Untitled");
  // The first row of the wheel is 1 to 6, so the first ticket is the first six entries in order
  // and leaves out 11.
  EXPECT_EQ(std::vector<int16_t>(state.ticketSet.tickets.begin(), state.ticketSet.tickets.begin() + 6),
            (std::vector<int16_t>{5, 2, 3, 40, 39, 6}));

  const std::string path = folder.File("keys.tkt");
  files.ScriptAnswers({path});
  Activate(&w);
  Mnemonics(Qt::Key_F, {Qt::Key_A});
  EXPECT_EQ(w.ticketSubWindow()->windowTitle(), QString::fromStdString(TicketWindowTitle(path)));
  Mnemonics(Qt::Key_F, {Qt::Key_C});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ticketSubWindow(); }));
  EXPECT_TRUE(messages.shown().empty()) << "a saved set closes without a question";

  files.ScriptAnswers({path});
  Mnemonics(Qt::Key_F, {Qt::Key_O});
  ASSERT_TRUE(w.ticketSubWindow());

  // Help is reached at the right end of the bar; About closes with Escape.
  QString aboutCaption;
  QString aboutLicence;
  Then([&] {
    QWidget* about = QApplication::activeModalWidget();
    // A plain check instead of an assertion, so that Escape is still sent below and the caption
    // check after the menu call reports the missing dialog.
    if (about) {
      aboutCaption = about->windowTitle();
      if (auto* licence = about->findChild<QLabel*>("licence")) aboutLicence = licence->text();
      Activate(about);
    }
    Key(Qt::Key_Escape);
  });
  Mnemonics(Qt::Key_E, {Qt::Key_A});
  EXPECT_EQ(aboutCaption, "About PELMORA");
  EXPECT_TRUE(aboutLicence.contains("GNU General Public License")) << aboutLicence.toStdString();
  Activate(&w);

  Mnemonics(Qt::Key_F, {Qt::Key_X});
  EXPECT_FALSE(w.isVisible());
  const std::string settings = folder.Read("pelmora.ini");
  EXPECT_NE(settings.find("\n" + path + "\n"), std::string::npos) << settings;
}

TEST_F(MainFrameWidgetTest, AMaximizedOrMinimizedWindowWritesItsLastNormalPlacement) {
  MainFrameWidget& w = window();
  w.move(30, 40);
  w.resize(700, 500);
  (void)QTest::qWaitFor([&] { return w.size() == QSize(700, 500); });
  EXPECT_EQ(w.size(), QSize(700, 500));
  // The position is read back from the window, since the platform may not place it exactly at 30,
  // 40. The line reads x, y, width, height.
  const std::string normal = Format("%d,%d,700,500", w.x(), w.y());
  for (const auto& [name, show] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"maximized", [&] { w.showMaximized(); }}, {"minimized", [&] { w.showMinimized(); }}}) {
    show();
    QTest::qWait(50);
    ASSERT_TRUE(WriteSettings(state));
    EXPECT_NE(folder.Read("pelmora.ini").find("\n" + normal + "\n"), std::string::npos)
        << name << "\n" << folder.Read("pelmora.ini");
    // Back to normal before the next round, so that each state is entered from the same placement.
    w.showNormal();
    QTest::qWait(50);
  }
}

TEST_F(MainFrameWidgetTest, ClosingWithAnUntitledSetAsksAndNoKeepsEverything) {
  MainFrameWidget& w = window();
  UseWheelingTable({1, 2, 3, 4, 5, 6, 7});
  ASSERT_TRUE(w.ticketSubWindow());
  messages.ScriptAnswers({kAnswerNo});
  // close() returns false when the window refuses the close event, here because the question was
  // answered with No.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "File NOT Saved");
  EXPECT_TRUE(w.ticketSubWindow());
  EXPECT_TRUE(CanOpenForReading(SettingsPath(state)));

  messages.ScriptAnswers({kAnswerYes});
  EXPECT_TRUE(w.close());
  // Exactly one close of the device over both attempts: the refused one must not have released it.
  EXPECT_EQ(device.closes, 1);
}

TEST_F(MainFrameWidgetTest, TheNextStartReopensTheSavedFile) {
  TicketSet set;
  set.header = {"Saved", 7, 1, 3, 6, 6};
  set.tickets = {1, 2, 3, 4, 5, 6};
  const std::string path = folder.File("again.tkt");
  ASSERT_TRUE(WriteTicketFile(path, set));
  folder.Write("pelmora.ini", "NULL\nNULL\nNULL\nNULL\n" + path + "\n30,40,700,500\n0");
  MainFrameWidget& w = window();
  ASSERT_TRUE(w.ticketSubWindow());
  EXPECT_EQ(w.ticketSubWindow()->windowTitle(), QString::fromStdString(TicketWindowTitle(path)));
  EXPECT_TRUE(w.action(kCmdNoSound)->isChecked());
  EXPECT_EQ(state.ticketSet.tickets, set.tickets);
}

}  // namespace
}  // namespace pelmora
