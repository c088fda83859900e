// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_viewer_qt.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace pelmora {
namespace {

TEST(QtHelpViewerTest, ShowsTheHelpPageAtTheTopOrAtAContextsAnchor) {
  QtHelpViewer help;
  help.ShowIndex();
  ASSERT_NE(help.window(), nullptr);
  EXPECT_TRUE(help.window()->isVisible());
  EXPECT_EQ(help.browser()->source().toString(QUrl::RemoveFragment), "qrc:/help/pelmora.html");
  EXPECT_FALSE(help.browser()->document()->isEmpty());
  help.window()->resize(320, 200);

  for (int context : {257, 258, 259, 262, 263, 274}) {
    help.ShowIndex();
    ASSERT_EQ(help.browser()->verticalScrollBar()->value(), 0);
    help.ShowContext(context);
    EXPECT_GT(help.browser()->verticalScrollBar()->value(), 0) << context;
  }
  // A topic further down the page lies further down.
  help.ShowContext(258);
  const int earlier = help.browser()->verticalScrollBar()->value();
  help.ShowContext(262);
  EXPECT_GT(help.browser()->verticalScrollBar()->value(), earlier);
}

TEST(QtHelpViewerTest, EscapeClosesTheHelpWindow) {
  QtHelpViewer help;
  help.ShowIndex();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help.window()));
  help.browser()->setFocus();
  QTest::keyClick(help.browser(), Qt::Key_Escape);
  EXPECT_FALSE(help.window()->isVisible());
  help.ShowContext(258);
  EXPECT_TRUE(help.window()->isVisible()) << "it opens again";
}

// Help asked for from a dialog that holds the rest of the program: the help
// window still takes the player's clicks, and it outlives the dialog.
TEST(QtHelpViewerTest, HelpOpenedFromAModalDialogCanBeReadWhileTheDialogRuns) {
  QWidget main;
  main.show();
  QtHelpViewer help(&main);
  int before = -1;
  int after = -1;
  {
    QDialog dialog(&main);
    QTimer::singleShot(0, &dialog, [&] {
      help.ShowIndex();
      help.window()->resize(320, 200);
      QScrollBar* bar = help.browser()->verticalScrollBar();
      before = bar->value();
      // The arrow at the bottom of the scroll bar, clicked through the
      // window system as the player clicks it.
      const QPoint arrow = bar->mapTo(bar->window(), QPoint(bar->width() / 2, bar->height() - 3));
      QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, arrow);
      after = bar->value();
      dialog.reject();
    });
    dialog.exec();
  }
  EXPECT_GT(after, before);
  ASSERT_NE(help.window(), nullptr);
  EXPECT_TRUE(help.window()->isVisible());
  help.ShowContext(258);
  EXPECT_GT(help.browser()->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace pelmora
