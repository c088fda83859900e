// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_window_widget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/canvas_qt.h"
#include "platform/fake_sound_device.h"
#include "platform/recording_canvas.h"
#include "tickets/ticket_listing.h"

namespace pelmora {
namespace {

// Checks when the ticket window plays its result clips, where its scroll bars stop, and whether
// the listing's columns stay apart in the window's font. The first two tests show a
// TicketWindowWidget over a ProgramState; the third takes only the font from it and paints through
// PaintTicketListing onto a recording canvas. The state's resultsAnnounced ties painting to sound:
// at 0 the next paint plays the clips and sets it to 1, after which painting is silent.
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
  // qWaitFor also returns when its time runs out, so this expectation is what reports a paint that
  // never came.
  EXPECT_EQ(state.resultsAnnounced, 1);
  (void)QTest::qWaitFor([&] { return clips.played.size() == 2; });
  EXPECT_EQ(clips.played.size(), 2u);
  // One clip for each ticket, in ticket order: the first matches all six numbers, the second five,
  // missing with its 40.
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipJackpot", "ClipNearWin"}));

  window.verticalScrollBar()->setValue(3);
  window.horizontalScrollBar()->setValue(10);
  window.viewport()->repaint();
  // Delivers any repaint still queued by the scroll bars, so that a clip played by mistake is in
  // the count below.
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
  // Whole lines only, by integer division. The scroll bar counts lines too, so its maximum is the
  // lines that do not fit.
  const int shown = window.viewport()->height() / window.lineHeight();
  ASSERT_LT(shown, lines);
  EXPECT_EQ(window.verticalScrollBar()->maximum(), lines - shown);
  EXPECT_GT(window.horizontalScrollBar()->maximum(), 0);
  // The right side is the range a page of 80 columns would need; the text is narrower, so
  // scrolling must end sooner.
  EXPECT_LT(window.horizontalScrollBar()->maximum(), 80 - window.viewport()->width() / window.charWidth());
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// With the window's own font, the widest lines of a game's set (a bonus, two
// second-drum numbers, the tier and its prize) keep a blank between columns.
TEST(TicketWindowWidgetTest, AGamesWiderLinesKeepTheirColumnsApart) {
  ProgramState state;
  TicketSet& set = state.ticketSet;
  set.header = {"Widget", 10, 2, 3, 7, 7};
  set.tickets = {41, 42, 43, 44, 45, 46, 47, 41, 42, 43, 44, 45, 46, 48};
  set.hasBonus = 1;
  set.bonusNumbers = {48, 47};
  set.gameHighest = 50;
  set.extraCount = 2;
  set.extraHighest = 12;
  set.extraNumbers = {11, 12, 1, 2};
  state.winningDraw.numbers = {41, 42, 43, 44, 45, 46, 47};
  state.winningDraw.extra = {11, 12};
  state.winningNumbersEntered = 1;
  state.resultsAnnounced = 1;
  state.databaseOpen = 1;
  state.database.kind = 7;
  state.database.numbersInLotto = 50;
  state.database.game.extraCount = 2;
  state.database.game.extraHighest = 12;
  state.database.game.extraName = "Lucky Stars";
  state.database.game.tiers = {{7, 2}, {7, 1}};

  FakeClipPlayer clips;
  TicketWindowWidget window(state, clips);
  // A painter needs something to paint on before it can measure text, and one pixel is enough
  // because nothing is drawn here.
  QImage probe(1, 1, QImage::Format_RGB32);
  QPainter measuring(&probe);
  measuring.setFont(window.viewport()->font());
  QtCanvas metrics(measuring);
  RecordingCanvas canvas;
  canvas.MeasureWith(&metrics);
  PaintTicketListing(canvas, state, clips, {300, 200});
  const int blank = metrics.TextExtent(" ").width;
  int tabbed = 0;
  for (const CanvasCall& call : canvas.TextCalls()) {
    if (call.kind != CanvasCall::Kind::TabbedText) continue;
    ++tabbed;
    ASSERT_EQ(call.pieces.size(), 5u) << call.text;
    for (size_t i = 1; i < call.pieces.size(); ++i) {
      // The right edge of the piece before. If that piece starts at 100 and is 50 wide, and a
      // blank is 4, the next may not start before 154.
      const int end = call.pieces[i - 1].x + metrics.TextExtent(call.pieces[i - 1].text).width;
      EXPECT_GE(call.pieces[i].x, end + blank) << call.text;
    }
  }
  // Without this count the loop would pass even if no tabbed line had been painted.
  EXPECT_EQ(tabbed, 3);
  EXPECT_NE(canvas.TextCalls()[4].text.find("7+2  Prize 1"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
