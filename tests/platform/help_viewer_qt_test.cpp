#include "platform/help_viewer_qt.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBrowser>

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

}  // namespace
}  // namespace pelmora
