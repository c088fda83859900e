// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the scrolling windows, pressed as the player presses them.
#include "platform/scroll_area_qt.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Presses real key events on a bare scroll area and reads back where its two scroll bars stand. A
// position pairs the horizontal value with the vertical one, and the single test walks one area
// through a chain of keys. It then takes away the horizontal range, because Home and End change
// their meaning when there is nothing to scroll across.
struct Position {
  int across;
  int down;
  friend bool operator==(const Position&, const Position&) = default;
};

TEST(ScrollKeysTest, HomeEndAndTheirControlFormsReachTheEdges) {
  QAbstractScrollArea area;
  UseScrollKeys(area);
  area.resize(300, 200);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  area.setFocus();
  auto at = [&] { return Position{area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()}; };
  area.horizontalScrollBar()->setRange(0, 40);
  area.horizontalScrollBar()->setPageStep(10);
  area.verticalScrollBar()->setRange(0, 500);
  area.horizontalScrollBar()->setValue(20);
  area.verticalScrollBar()->setValue(250);

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Position after;
  };
  // Each step starts where the last one ended. Control+Page Up at the left edge therefore stays at
  // 0, and Control+Page Down then moves one page step, from 0 to 10.
  const Step steps[] = {
      {Qt::Key_End, Qt::NoModifier, {40, 250}},        {Qt::Key_Home, Qt::NoModifier, {0, 250}},
      {Qt::Key_End, Qt::ControlModifier, {0, 500}},    {Qt::Key_PageUp, Qt::ControlModifier, {0, 500}},
      {Qt::Key_PageDown, Qt::ControlModifier, {10, 500}}, {Qt::Key_Home, Qt::ControlModifier, {0, 0}},
      {Qt::Key_Down, Qt::NoModifier, {0, 1}},          {Qt::Key_Right, Qt::NoModifier, {1, 1}},
  };
  for (const Step& step : steps) {
    QTest::keyClick(&area, step.key, step.modifiers);
    EXPECT_EQ(at(), step.after) << step.key;
  }

  // Nothing to scroll across: Home and End go to the top and the bottom.
  area.horizontalScrollBar()->setRange(0, 0);
  QTest::keyClick(&area, Qt::Key_End);
  EXPECT_EQ(at(), (Position{0, 500}));
  QTest::keyClick(&area, Qt::Key_Home);
  EXPECT_EQ(at(), (Position{0, 0}));
}

}  // namespace
}  // namespace pelmora
