// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_window_widget.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake_sound_device.h"

namespace pelmora {
namespace {

TEST(TicketWindowWidgetTest, ResultClipsPlayAfterTheFirstPaintOnlyAndScrollingIsSilent) {
  ProgramState state;
  TicketSet& set = state.ticketSet;
  set.header = {"Widget", 6, 2, 3, 6, 6};
  set.tickets = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 40};
  state.winningDraw.numbers = {1, 2, 3, 4, 5, 6, 0};
  state.winningNumbersEntered = 1;
  FakeClipPlayer clips;

  TicketWindowWidget window(state, clips);
  window.resize(300, 120);
  window.show();
  (void)QTest::qWaitFor([&] { return state.resultsAnnounced == 1; });
  EXPECT_EQ(state.resultsAnnounced, 1);
  (void)QTest::qWaitFor([&] { return clips.played.size() == 2; });
  EXPECT_EQ(clips.played.size(), 2u);
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipJackpot", "ClipNearWin"}));

  window.verticalScrollBar()->setValue(3);
  window.horizontalScrollBar()->setValue(10);
  window.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(clips.played.size(), 2u);

  // New winning numbers announce again.
  state.resultsAnnounced = 0;
  window.Refresh();
  (void)QTest::qWaitFor([&] { return clips.played.size() == 4; });
  EXPECT_EQ(clips.played.size(), 4u);
}

// Scrolled to the end, the last line and the last column of text are at the
// window's edges: no line or column of bare background follows them.
TEST(TicketWindowWidgetTest, ScrollingEndsAtTheLastLineAndColumnOfText) {
  ProgramState state;
  TicketSet& set = state.ticketSet;
  set.header = {"Scroll", 6, 12, 3, 6, 6};
  for (int t = 0; t < 12; ++t) set.tickets.insert(set.tickets.end(), {1, 2, 3, 4, 5, 6});
  FakeClipPlayer clips;
  TicketWindowWidget window(state, clips);
  window.resize(900, 900);
  window.show();
  EXPECT_EQ(window.verticalScrollBar()->maximum(), 0) << "all 16 lines fit";
  EXPECT_EQ(window.horizontalScrollBar()->maximum(), 0) << "every column fits";

  window.resize(160, 120);
  QApplication::processEvents();
  const int lines = 16;
  const int shown = window.viewport()->height() / window.lineHeight();
  ASSERT_LT(shown, lines);
  EXPECT_EQ(window.verticalScrollBar()->maximum(), lines - shown);
  EXPECT_GT(window.horizontalScrollBar()->maximum(), 0);
  EXPECT_LT(window.horizontalScrollBar()->maximum(), 80 - window.viewport()->width() / window.charWidth());
}

}  // namespace
}  // namespace pelmora
