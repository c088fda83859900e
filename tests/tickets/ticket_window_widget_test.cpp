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
  QTRY_COMPARE(state.resultsAnnounced, int16_t{1});
  QTRY_COMPARE(clips.played.size(), size_t{2});
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipJackpot", "ClipNearWin"}));

  EXPECT_EQ(window.verticalScrollBar()->maximum(), 6);
  EXPECT_EQ(window.horizontalScrollBar()->maximum(), 80);
  window.verticalScrollBar()->setValue(3);
  window.horizontalScrollBar()->setValue(10);
  window.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(clips.played.size(), 2u);

  // New winning numbers announce again.
  state.resultsAnnounced = 0;
  window.Refresh();
  QTRY_COMPARE(clips.played.size(), size_t{4});
}

}  // namespace
}  // namespace pelmora
