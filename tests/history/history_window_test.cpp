// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

DrawRecord Drawing(DrawDate date, std::vector<int16_t> numbers, int16_t bonus = 0) {
  DrawRecord record;
  record.date = date;
  std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
  record.bonus = bonus;
  return record;
}

DrawDatabase Game(bool bonus, std::vector<DrawRecord> draws) {
  DrawDatabase db;
  db.name = "Florida Lotto           ";  // 24 characters as read from a file
  db.kind = 6;
  db.numbersInLotto = 53;
  db.hasBonus = bonus ? 1 : 0;
  db.draws = std::move(draws);
  return db;
}

std::vector<std::string> Texts(const std::vector<HistoryLine>& lines) {
  std::vector<std::string> texts;
  for (const HistoryLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(HistoryListingTest, LinesWithAndWithoutTheBonusColumn) {
  const std::vector<DrawRecord> draws = {Drawing({5, 5, 1}, {3, 14, 22, 35, 41, 49}, 7),
                                         Drawing({99, 31, 12}, {1, 2, 10, 20, 30, 53}, 12)};
  const std::vector<HistoryLine> bonus = HistoryListingLines(Game(true, draws));
  EXPECT_EQ(Texts(bonus), (std::vector<std::string>{
                              "  Florida Lotto           ",
                              "  2 Entries, 53 Numbers, Pick 6 Type Lottery",
                              "  Date\tWinning Numbers\tBonus",
                              "  01/05/5\t03-14-22-35-41-49\t  07",  // the year has no leading zero
                              "  12/31/99\t01-02-10-20-30-53\t  12",
                          }));
  EXPECT_EQ(bonus[0].color, (Rgb{128, 0, 0}));
  EXPECT_EQ(bonus[1].color, (Rgb{128, 0, 0}));
  EXPECT_EQ(bonus[2].color, kBlue);
  EXPECT_EQ(bonus[3].color, kBlack);

  const std::vector<HistoryLine> plain = HistoryListingLines(Game(false, draws));
  EXPECT_EQ(plain[2].text, "  Date\tWinning Numbers");
  EXPECT_EQ(plain[3].text, "  01/05/5\t03-14-22-35-41-49");

  // A database without drawings still has its three heading lines.
  EXPECT_EQ(HistoryListingLines(Game(false, {})).size(), 3u);
  EXPECT_EQ(HistoryScrollRange(Game(false, draws)), (ScrollRange{80, 3}));
}

// The window scrolls until the widest line's end and the oldest drawing reach
// its edges, and no further: 8 pixels a character, the size line the widest
// (1 + 44 * 8 = 353 pixels, 45 steps), 5 lines.
TEST(HistoryListingTest, ScrollsAsFarAsTheTextReaches) {
  const auto eight = [](const std::string& piece) { return 8 * static_cast<int>(piece.size()); };
  const DrawDatabase db = Game(true, {Drawing({5, 5, 1}, {3, 14, 22, 35, 41, 49}, 7),
                                      Drawing({99, 31, 12}, {1, 2, 10, 20, 30, 53}, 12)});
  const ScrollRange text = HistoryTextExtent(db, 8, eight);
  EXPECT_EQ(text, (ScrollRange{45, 5}));
  EXPECT_EQ(HistoryTextExtent(Game(false, {}), 8, eight).lines, 3) << "the headings alone";

  struct Case {
    int pageColumns, pageLines;
    ScrollRange limits;
  };
  for (const Case c : {Case{40, 3, {5, 2}}, Case{45, 5, {0, 0}}, Case{60, 10, {0, 0}}, Case{1, 1, {44, 4}}}) {
    EXPECT_EQ(ScrollLimits(text, c.pageColumns, c.pageLines), c.limits) << c.pageColumns << "x" << c.pageLines;
  }
}

TEST(HistoryListingTest, PaintsOnlyTheLinesInViewOverTheTiledBackground) {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 40; ++i) draws.push_back(Drawing({96, static_cast<int8_t>(28 - i % 28), 2}, {1, 2, 3, 4, 5, 6}));
  const DrawDatabase db = Game(false, draws);
  const int h = RecordingCanvas::kLineHeight;

  struct Case {
    int viewTop;
    int firstDrawing;
    int lastDrawing;
  };
  // A window 3 lines high: the headings always, then the drawings from the
  // first line at the top of the view to the first line below its bottom.
  for (const Case c : {Case{0, 0, 0}, Case{5 * h, 2, 5}, Case{40 * h, 37, 39}}) {
    RecordingCanvas canvas;
    PaintHistoryListing(canvas, db, {300, 3 * h}, c.viewTop);
    const auto text = canvas.TextCalls();
    ASSERT_GE(text.size(), 3u) << c.viewTop;
    std::vector<int> drawn;
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(text[i].kind, CanvasCall::Kind::TabbedText);
      EXPECT_EQ(text[i].x, 1);
      EXPECT_EQ(text[i].tabStops, (std::vector<int>{100, 120}));
      EXPECT_EQ(text[i].tabOrigin, 2);
      EXPECT_TRUE(text[i].transparent);
      if (i < 3) {
        EXPECT_EQ(text[i].y, static_cast<int>(i) * h);
      } else {
        drawn.push_back(text[i].y / h - 3);
      }
    }
    ASSERT_FALSE(drawn.empty()) << c.viewTop;
    EXPECT_EQ(drawn.front(), c.firstDrawing) << c.viewTop;
    EXPECT_EQ(drawn.back(), c.lastDrawing) << c.viewTop;
    EXPECT_EQ(static_cast<int>(drawn.size()), c.lastDrawing - c.firstDrawing + 1) << c.viewTop;

    // Tiles on the grid from (0, 0), covering the view.
    const auto tiles = canvas.CallsOf(CanvasCall::Kind::Bitmap);
    ASSERT_FALSE(tiles.empty());
    int top = tiles.front().y;
    int bottom = 0;
    for (const CanvasCall& tile : tiles) {
      EXPECT_EQ(tile.bitmapId, kBitmapBackground);
      EXPECT_EQ(tile.x % 320, 0);
      EXPECT_EQ(tile.y % 140, 0);
      top = std::min(top, tile.y);
      bottom = std::max(bottom, tile.y + 140);
    }
    EXPECT_LE(top, c.viewTop);
    EXPECT_GE(bottom, c.viewTop + 3 * h);
  }
}

// With 8 pixels a character the numbers (17 characters from 102) end at 238:
// the bonus stop moves from 120 to a character past them, so neither the
// heading's "Bonus" nor a bonus number runs into the numbers before it.
TEST(HistoryListingTest, TheBonusColumnStartsPastTheWidestNumbers) {
  const DrawDatabase db = Game(true, {Drawing({5, 5, 1}, {3, 14, 22, 35, 41, 49}, 7)});
  RecordingCanvas canvas;
  PaintHistoryListing(canvas, db, {400, 200}, 0);
  const auto text = canvas.TextCalls();
  ASSERT_EQ(text.size(), 4u);
  for (const CanvasCall& call : text) EXPECT_EQ(call.tabStops, (std::vector<int>{100, 244})) << call.text;
  const auto eight = [](const std::string& piece) { return 8 * static_cast<int>(piece.size()); };
  for (size_t line : {size_t{2}, size_t{3}}) {
    const auto pieces = LayOutTabbedText(1, text[line].text, text[line].tabStops, 2, eight);
    ASSERT_EQ(pieces.size(), 3u) << text[line].text;
    EXPECT_GT(pieces[2].x, pieces[1].x + eight(pieces[1].text)) << text[line].text;
  }
}

TEST(HistoryListingTest, RangesCoverTheWholeDatabase) {
  ProgramState state;
  state.hotPick = {1, {96, 1, 1}, {95, 1, 1}};
  state.database = Game(false, {Drawing({96, 24, 2}, {1, 2, 3, 4, 5, 6}), Drawing({96, 3, 1}, {1, 2, 3, 4, 5, 6})});
  SetRangesToWholeDatabase(state);
  for (const PickOptions& options : {state.hotPick, state.coldPick, state.statistics}) {
    EXPECT_EQ(options.endDate, (DrawDate{96, 24, 2}));
    EXPECT_EQ(options.startDate, (DrawDate{96, 3, 1}));
  }
  EXPECT_EQ(state.hotPick.mode, 1) << "the pick modes stay";
  EXPECT_EQ(state.statistics.mode, 2);

  state.database.draws.clear();
  SetRangesToWholeDatabase(state);
  EXPECT_TRUE(state.coldPick.endDate.IsEmpty());
  EXPECT_TRUE(state.coldPick.startDate.IsEmpty());
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// The layout made once per change places the stops as HistoryTabStops does
// over the same lines, for any widths, a name with tabs in it included, and
// reaches as far as the widest line laid out.
TEST(HistoryLayoutTest, PlacesTheStopsAsTheLinesAskAndReachesTheirEnd) {
  // Wide digits and narrow letters, so that each column decides somewhere.
  const auto width = [](const std::string& piece) {
    int w = 0;
    for (const char c : piece) w += (c >= '0' && c <= '9') ? 11 : 5;
    return w;
  };
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 30; ++i) {
    draws.push_back(Drawing({static_cast<int16_t>(i % 100), static_cast<int8_t>(1 + i % 28), static_cast<int8_t>(1 + i % 12)},
                            {static_cast<int16_t>(1 + i), 14, 22, 35, 41, 49}, static_cast<int16_t>(1 + i % 9)));
  }
  for (const bool bonus : {false, true}) {
    for (const std::string name : {"Florida Lotto           ", "A\ttabbed\tname\tof a game"}) {
      DrawDatabase db = Game(bonus, draws);
      db.name = name;
      HistoryWidthCache cache;
      const HistoryLayout layout = LayOutHistory(db, {16, 8}, width, &cache);
      const std::vector<HistoryLine> lines = HistoryListingLines(db);
      EXPECT_EQ(Texts(layout.headings), Texts({lines.begin(), lines.begin() + 3}));
      EXPECT_EQ(layout.drawings, 30);
      EXPECT_EQ(layout.stops, HistoryTabStops(lines, width)) << bonus << " " << name;
      int right = 0;
      for (const HistoryLine& line : lines) {
        for (const TextPiece& piece : LayOutTabbedText(kHistoryLeft, line.text, layout.stops, kHistoryTabOrigin, width)) {
          right = std::max(right, piece.x + width(piece.text));
        }
      }
      EXPECT_EQ(layout.extent, (ScrollRange{(right + 7) / 8, static_cast<int>(lines.size())})) << bonus << " " << name;

      // Laid out again after a change, the cache measures only the drawing
      // it has not seen; the result is the one laid out afresh.
      int measured = 0;
      const auto counting = [&](const std::string& piece) {
        ++measured;
        return width(piece);
      };
      db.draws.erase(db.draws.begin() + 4);
      db.draws.insert(db.draws.begin(), Drawing({99, 31, 12}, {10, 20, 30, 40, 48, 49}, 10));
      const HistoryLayout again = LayOutHistory(db, {16, 8}, counting, &cache);
      const HistoryLayout fresh = LayOutHistory(db, {16, 8}, width);
      EXPECT_EQ(again.stops, fresh.stops);
      EXPECT_EQ(again.extent, fresh.extent);
      const int headingPieces = bonus ? 5 : 4;  // and the gap's "W"
      EXPECT_EQ(measured, headingPieces + (name[1] == '\t' ? 3 : 0) + 1 + (bonus ? 3 : 2));
    }
  }
}

// A paint formats only the drawings in view, from the table.
TEST(HistoryLayoutTest, APaintDrawsTheTablesLinesInView) {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 50; ++i) draws.push_back(Drawing({96, static_cast<int8_t>(1 + i % 28), 3}, {1, 2, 3, 4, 5, static_cast<int16_t>(6 + i % 40)}));
  const DrawDatabase db = Game(false, draws);
  const auto eight = [](const std::string& piece) { return 8 * static_cast<int>(piece.size()); };
  const HistoryLayout layout = LayOutHistory(db, {16, 8}, eight);
  RecordingCanvas canvas;
  PaintHistoryListing(canvas, layout, db, {300, 48}, 20 * 16);
  std::vector<std::string> drawn;
  for (const CanvasCall& call : canvas.TextCalls()) drawn.push_back(call.text);
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  EXPECT_EQ(drawn, (std::vector<std::string>{lines[0].text, lines[1].text, lines[2].text, lines[20].text,
                                             lines[21].text, lines[22].text, lines[23].text}));
}

}  // namespace
}  // namespace pelmora
