// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/chart_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "platform/fake_processing_dialog.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

using testing::Draw;
using testing::StateWith;
using ::testing::HasSubstr;

// Paints chart views onto a recording canvas and compares the recorded texts, polygons and lines
// with positions worked out by hand. The histories come from StateWith, which dates them newest
// first from 12/28/20. The fixed character cell makes every coordinate predictable, so a changed
// cell size would shift most expected numbers. Mouse tests drive a view through press, move and
// release and check the report that comes back.
constexpr Extent kCell{RecordingCanvas::kCharWidth, RecordingCanvas::kLineHeight};  // cw 8, ch 16

ChartViewport Window(int width, int height, int hpos = 0, int vpos = 0) {
  ChartViewport viewport;
  viewport.hpos = hpos;
  viewport.vpos = vpos;
  viewport.windowWidth = width;
  viewport.windowHeight = height;
  return viewport;
}

// Scrolled to its end, a window of `window` shows the last column and line of
// the drawing, and one step less would not.
void ExpectScrollEndsAtTheDrawing(const ChartView& view, Extent window) {
  // The ranges count cells, so they are multiplied by the cell size before being compared with the
  // drawn box in pixels. The upper bounds allow two pixels of slack, and are skipped at a range of
  // 0, where there is no step less. A failed ASSERT leaves only this helper; the calling test goes
  // on.
  const ChartScroll range = view.ScrollRanges(window);
  const DrawnBox& drawn = view.drawn();
  ASSERT_FALSE(drawn.empty);
  EXPECT_GE(range.columns * kCell.width + window.width, drawn.right);
  EXPECT_GE(range.lines * kCell.height + window.height, drawn.bottom);
  if (range.columns > 0) {
    EXPECT_LT((range.columns - 1) * kCell.width + window.width, drawn.right + 2);
  }
  if (range.lines > 0) {
    EXPECT_LT((range.lines - 1) * kCell.height + window.height, drawn.bottom + 2);
  }
}

// Matches the whole text, not a part of it. Callers mostly use at(0), which throws and fails the
// test when the text was never painted, instead of reading past the end.
std::vector<CanvasCall> Texts(const RecordingCanvas& canvas, const std::string& text) {
  std::vector<CanvasCall> out;
  for (const auto& call : canvas.TextCalls())
    if (call.text == text) out.push_back(call);
  return out;
}

// Pick 6 of 1..12: numbers 1, 2, 3 twice (HOT), 4..9 once (equal to the
// average 12 / 12, so COLD), 10..12 never.
ProgramState TwoDrawings() {
  return StateWith(6, 12, false, {Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 3, 7, 8, 9})});
}

// Single blanks inside a name survive, while a trailing blank or a double blank ends it: "Two
// words" keeps only "Two". The 24-character name has no padding at all and must come through
// whole.
TEST(ChartTitle, CutAtTheBlanksThatPadTheName) {
  struct Case {
    const char* name;
    const char* title;
  } cases[] = {
      {"Lotto 649               ", "Winning Numbers Chart for Lotto 649"},
      {"Lotto 649 ", "Winning Numbers Chart for Lotto 649"},
      {"Exactly twenty-four char", "Winning Numbers Chart for Exactly twenty-four char"},
      {"Two  words", "Winning Numbers Chart for Two"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartTitle(ChartKind::Numbers, c.name), c.title) << c.name;
  EXPECT_EQ(ChartTitle(ChartKind::Cluster, "Lotto 649   "), "Cluster Analysis for Lotto 649");
}

TEST(ChartPlacement, CascadesByTheOpenWindows) {
  // Each open window moves the first value by 8 and the second by 32: with two open, 16 + 2 * 8 =
  // 32 and 64 + 2 * 32 = 128. The past performance box starts from the same corner, so one open
  // window gives 24 and 96.
  EXPECT_EQ(ChartWindowBox(0, 0, 0, 1800, 900, kCell), (WindowBox{16, 64, 800, 480}));
  EXPECT_EQ(ChartWindowBox(2, 0, 0, 1800, 900, kCell), (WindowBox{32, 128, 816, 496}));
  EXPECT_EQ(PastPerformanceWindowBox(1, 0, 0, 1800, 900, kCell), (WindowBox{24, 96, 360, 756}));
  ProgramState state;
  state.frequencyWindowOpen = state.pairsWindowOpen = 1;
  EXPECT_EQ(OpenAnalysisWindowCount(state), 2);
  state.skippingWindowOpen = state.bonusFrequencyWindowOpen = state.clusterWindowOpen =
      state.pastPerformanceWindowOpen = 1;
  // With all six flags set the expected count is 0, not 6, the count that gives the first position
  // of the cascade.
  EXPECT_EQ(OpenAnalysisWindowCount(state), 0);
}

TEST(FrequencyChart, BarsAboveTheAverageAreRedAndTheLegendNamesIt) {
  const ProgramState state = TwoDrawings();
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Numbers, kCell, notice);
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400));

  // s = (400 - 50 - 160) / 2 = 95, baseline 2 * 95 + 50 = 240.
  const auto polygons = canvas.CallsOf(CanvasCall::Kind::Polygon);
  ASSERT_EQ(polygons.size(), 12u + 2u);  // the bars and the legend squares
  // Number 1 was drawn twice, so its bar is 2 * 95 = 190 high, from 240 up to 50. The corners run
  // top left, top right, bottom right, bottom left.
  EXPECT_EQ(polygons[0].points, (std::vector<Point>{{50, 50}, {65, 50}, {65, 240}, {50, 240}}));
  EXPECT_EQ(polygons[0].brush.color, kRed);
  // Bars stand 20 pixels apart and are 15 wide: number 4 begins at 50 + 3 * 20 = 110, and its
  // single occurrence puts the top at 240 - 95 = 145.
  EXPECT_EQ(polygons[3].points, (std::vector<Point>{{110, 145}, {125, 145}, {125, 240}, {110, 240}}));
  EXPECT_EQ(polygons[3].brush.color, kBlue);  // equal to the average: COLD
  // Number 12 was never drawn, yet its bar is still recorded, with its top on the baseline. The
  // total of 12 bars above relies on that.
  EXPECT_EQ(polygons[11].points[0], (Point{270, 240}));
  for (const auto& bar : polygons) EXPECT_EQ(bar.pen, (Pen{kBlack, 1, DashStyle::Solid}));

  const auto lines = canvas.CallsOf(CanvasCall::Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  // The average of 1.00 lies one scale step above the baseline, 240 - 95 = 145, level with the
  // bars of numbers drawn once.
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{45, 145}, {295, 145}}));
  EXPECT_EQ(lines[0].pen.style, DashStyle::Dash);
  // The sample line of the legend runs at mid-height of its 16-pixel text, which starts at 328.
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{40, 336}, {65, 336}}));

  EXPECT_EQ(Texts(canvas, " 1").at(0).x, 50);
  EXPECT_EQ(Texts(canvas, " 1").at(0).y, 240);
  EXPECT_EQ(Texts(canvas, "Statistical Average =   1.00").at(0).y, 328);
  EXPECT_EQ(Texts(canvas, "HOT Numbers").at(0).y, 288);
  EXPECT_EQ(Texts(canvas, "Frequency VS Number Drawn").at(0).y, 261);
  const std::string heading = "Winning Numbers Chart for Small Game   Using database entries from 12/27/20 to 12/28/20";
  ASSERT_EQ(Texts(canvas, heading).size(), 1u);
  EXPECT_EQ(Texts(canvas, heading)[0].x, 2);  // wider than the bars: from the left edge
  EXPECT_EQ(Texts(canvas, heading)[0].font, (Font{kChartFace, 14, 700}));
  // The background covers the view from the top-left corner.
  EXPECT_EQ(canvas.calls().front().kind, CanvasCall::Kind::Bitmap);
  EXPECT_EQ(canvas.calls().front().bitmapId, kBitmapChartTexture);
  // Nothing below the legend: the window need not scroll down.
  EXPECT_EQ(view.ScrollRanges({400, 400}).lines, 0);
  ExpectScrollEndsAtTheDrawing(view, {400, 400});
}

// All drawings of a case are alike, so the highest count M equals the number of drawings. A height
// of 400 gives 190 / 2 = 95 and 190 / 100 = 1.9. A height of 200 is below the limit of 260 and
// gets the fixed 0.5. The height of 261 just passes that limit, and 51 / 600 = 0.085 is then
// raised to 1.
TEST(FrequencyChart, ScaleAndFontFollowTheHighestCountAndTheWindow) {
  struct Case {
    int drawings;
    int windowHeight;
    float scale;
    int fontHeight;
  } cases[] = {
      {2, 400, 95.0f, 14},   // (WH - 50 - 10 ch) / M
      {2, 200, 0.5f, 14},    // a window no taller than 10 ch + 100
      {100, 400, 1.9f, 11},  // a count of 100 takes the smaller font
      {600, 261, 1.0f, 11},  // below 0.1 a pixel per occurrence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawings);
    std::vector<DrawRecord> draws(static_cast<size_t>(c.drawings), Draw({1, 2, 3, 4, 5, 6}));
    const ProgramState state = StateWith(6, 49, false, draws);
    NoProcessingDialog notice;
    const ChartView view(state, ChartKind::Numbers, kCell, notice);
    EXPECT_FLOAT_EQ(view.Scale(c.windowHeight), c.scale);
    RecordingCanvas canvas;
    view.Paint(canvas, Window(400, c.windowHeight));
    EXPECT_EQ(canvas.TextCalls().front().font.pixelHeight, c.fontHeight);
  }
}

// Each drawing has one bonus number, so the average is 2 drawings / 10 numbers = 0.20, not the
// 1.20 that six numbers a drawing would give. Index 6 of the frequencies is number 7.
TEST(FrequencyChart, BonusChartAveragesOverTheDrawings) {
  ProgramState state = StateWith(6, 10, true, {Draw({1, 2, 3, 4, 5, 6}, 7), Draw({1, 2, 3, 4, 5, 6}, 7)});
  state.useBonus = 1;
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Bonus, kCell, notice);
  EXPECT_EQ(view.frequencies()[6].count, 2);
  EXPECT_EQ(view.title(), "Bonus Number Frequency for Small Game");
  EXPECT_THAT(view.Csv(), HasSubstr("\n7,2,1\n"));
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400));
  EXPECT_EQ(Texts(canvas, "Statistical Average =   0.20").size(), 1u);
}

// With no numbers at all the average is given as 0.00. With three numbers and one drawing of pick
// 6 it is 6 / 3 = 2.00.
TEST(FrequencyChart, AGameWithoutNumbersOrFewerThanThePickDividesByNothing) {
  for (int highest : {0, 3}) {
    SCOPED_TRACE(highest);
    const ProgramState state = StateWith(6, highest, false, {Draw({1, 2, 3, 0, 0, 0})});
    NoProcessingDialog notice;
    const ChartView view(state, ChartKind::Numbers, kCell, notice);
    RecordingCanvas canvas;
    view.Paint(canvas, Window(400, 400));
    // One bar for each number plus the two legend squares, so a game without numbers still paints
    // its legend.
    EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Polygon).size(), static_cast<size_t>(highest) + 2u);
    const std::string average = highest == 0 ? "Statistical Average =   0.00" : "Statistical Average =   2.00";
    EXPECT_EQ(Texts(canvas, average).size(), 1u);
    // A division by zero would show up as coordinates far off the canvas, which this bound
    // catches.
    for (const auto& polygon : canvas.CallsOf(CanvasCall::Kind::Polygon))
      for (const Point& p : polygon.points) EXPECT_LT(std::abs(p.y), 10000);
  }
}

TEST(PairsTable, TiesWithTheTenthPairAreRedAndNoPairIsAGrayX) {
  const ProgramState state = TwoDrawings();
  FakeProcessingDialog notice;
  const ChartView view(state, ChartKind::Pairs, kCell, notice);
  // The notice has been opened and closed again once the constructor returns, before anything is
  // painted.
  EXPECT_EQ(notice.events, (std::vector<std::string>{"open:Processing Pairs Data.", "close"}));
  // Three pairs were drawn twice, (1,2), (1,3) and (2,3), so the tenth place falls among the pairs
  // drawn once and the threshold is 1.
  EXPECT_EQ(view.topPairThreshold(), 1);
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400));
  int red = 0;
  int gray = 0;
  for (const auto& call : canvas.TextCalls()) {
    // The legend's own "Red -" is painted in red too and must not be counted as a pair.
    if (call.textColor == kRed && call.text != "Red -") ++red;
    if (call.textColor == (Rgb{130, 130, 130})) {
      EXPECT_EQ(call.text, "  X");
      ++gray;
    }
  }
  // Each drawing holds 15 pairs and three are common to both: 15 + 15 - 3 = 27.
  EXPECT_EQ(red, 27);           // every pair drawn at least once ties with the tenth
  EXPECT_EQ(gray, 12 * 13 / 2);  // the diagonal and above
  // Pair (2, 1) drawn twice: row 2, column 1.
  bool found = false;
  for (const auto& call : canvas.TextCalls()) {
    // Columns start at 24 + 16 * column and rows at 32 + 16 * (row - 1), which gives 40 and 48 for
    // this cell.
    if (call.x == 40 && call.y == 48 && call.text == "  2") found = call.textColor == kRed;
  }
  EXPECT_TRUE(found);
  // The text follows "Red -", five characters of 8 pixels from the left margin of 24.
  EXPECT_EQ(Texts(canvas, " Indicates the top 10 occuring pairs for this data").at(0).x, 24 + 5 * 8);
  EXPECT_THAT(view.Csv(), HasSubstr("\n2,1,2,1\n"));
  EXPECT_THAT(view.Csv(), HasSubstr("\n12,11,0,0\n"));
}

TEST(SkippingTable, ANumberThatNeverReturnedIsRedThroughout) {
  // 1 is drawn in both drawings (a skip of 0); 10 never.
  const ProgramState state = TwoDrawings();
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Skipping, kCell, notice);
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400));
  const int y0 = 32;
  // Collects the cells of one number by position. The lower x bound leaves out the row label and
  // the upper one ends after column 60, since the cells are 16 pixels wide.
  auto cellsOfRow = [&](int number) {
    std::vector<CanvasCall> row;
    for (const auto& call : canvas.TextCalls()) {
      if (call.y == y0 + (number - 1) * 16 && call.x >= 24 + 16 && call.x < 24 + 61 * 16) row.push_back(call);
    }
    return row;
  };
  const auto never = cellsOfRow(10);
  // All 60 cells are expected although the window is only 400 pixels wide, so the row is not cut
  // off at the window's edge.
  ASSERT_EQ(never.size(), 60u);
  for (const auto& call : never) EXPECT_EQ(call.textColor, kRed);
  const auto one = cellsOfRow(1);
  ASSERT_EQ(one.size(), 60u);
  EXPECT_EQ(one[0].text, "  1");
  EXPECT_EQ(one[0].textColor, kRed);
  EXPECT_EQ(one[1].textColor, kBlack);
  ExpectScrollEndsAtTheDrawing(view, {400, 400});
  EXPECT_THAT(view.Csv(), HasSubstr("\n1,1,0,0,"));
}

// Forty pick-6 drawings of 1..10, with numbers outside the plot in the newest.
ProgramState ClusterState() {
  // The newest drawing holds 12, above the highest number 10, and no bonus. The other 39 are
  // alike, with six numbers and bonus 7, so expected marks and shares can be counted by hand.
  std::vector<DrawRecord> draws;
  draws.push_back(Draw({1, 2, 3, 4, 5, 12}, 0));
  for (int i = 1; i < 40; ++i) draws.push_back(Draw({1, 2, 3, 4, 5, 6}, 7));
  ProgramState state = StateWith(6, 10, true, draws);
  state.useBonus = 1;
  return state;
}

TEST(ClusterChart, MarksOnlyNumbersOfThePlotAndNothingBeforeTheFirstDrawing) {
  ProgramState state = ClusterState();
  // The range starts at drawing 1.
  state.statistics.endDate = state.database.draws[1].date;
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Cluster, kCell, notice);
  ASSERT_EQ(view.range().first, 1);
  // Five cells are 40 pixels, still left of the first mark position at 43; six cells are 48
  // pixels, already past it.
  for (int hpos : {0, 5, 6, 12}) {
    SCOPED_TRACE(hpos);
    RecordingCanvas canvas;
    view.Paint(canvas, Window(2000, 400, hpos));
    const auto marks = canvas.CallsOf(CanvasCall::Kind::Polygon);
    // Drawings 1..39, six numbers and the bonus each; scrolled further the
    // drawings left of the view are left out.
    if (hpos <= 5) {
      EXPECT_EQ(marks.size(), 39u * 7u);
    }
    for (const auto& mark : marks) {
      EXPECT_GE(mark.points[0].x, 8 + 35);
      EXPECT_GE(mark.points[0].y, 16);
      // Number n has its row at (11 - n) * 16, so 10 starts at 16 and the row of 1 ends at 11 * 16
      // = 176.
      EXPECT_LE(mark.points[2].y, 11 * 16);
      EXPECT_EQ(mark.brush.color, kBlue);
    }
  }

  // From the newest drawing on, 12 and the missing bonus have no row.
  state.statistics.endDate = state.database.draws[0].date;
  const ChartView whole(state, ChartKind::Cluster, kCell, notice);
  RecordingCanvas canvas;
  whole.Paint(canvas, Window(2000, 400));
  // The newest drawing gives five marks and each of the other 39 gives seven: 5 + 273 = 278.
  EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Polygon).size(), 5u + 39u * 7u);
  const auto header = canvas.CallsOf(CanvasCall::Kind::TabbedText);
  ASSERT_EQ(header.size(), 1u);
  // The newest date stands on the left. Drawing 39 lies one month back, on day 28 - 11 = 17, hence
  // 11/17/20.
  EXPECT_EQ(header[0].text, "12/28/20\tTime\t11/17/20");
}

TEST(ClusterChart, HeaderTabsNeverPutADateUnderAnother) {
  // Two drawings: the middle stop would fall inside the first date.
  ProgramState state = StateWith(6, 10, false, {Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 3, 4, 5, 6})});
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Cluster, kCell, notice);
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400));
  const auto header = canvas.CallsOf(CanvasCall::Kind::TabbedText);
  ASSERT_EQ(header.size(), 1u);
  const auto& pieces = header[0].pieces;
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].x, 8 + 34);
  for (size_t i = 1; i < pieces.size(); ++i) {
    // Each piece must begin beyond the end of the one before, at 8 pixels a character. The first
    // date alone reaches from 42 to 106, while two drawings of 5 pixels cover only 10.
    EXPECT_GT(pieces[i].x, pieces[i - 1].x + static_cast<int>(pieces[i - 1].text.size()) * 8);
  }
}

TEST(ClusterChart, AnEmptyRangeIsDrawnWithoutReadingADrawing) {
  ProgramState state = ClusterState();
  // Older than every drawing: first and limit are both the table's end.
  state.statistics.endDate = {19, 1, 1};
  state.statistics.startDate = {19, 1, 1};
  NoProcessingDialog notice;
  ChartView view(state, ChartKind::Cluster, kCell, notice);
  ASSERT_TRUE(view.range().empty());
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400, 3));
  EXPECT_TRUE(canvas.CallsOf(CanvasCall::Kind::TabbedText).empty());
  EXPECT_TRUE(canvas.CallsOf(CanvasCall::Kind::Polygon).empty());
  // No selection can start on an empty chart, so the release that follows has nothing to report.
  EXPECT_FALSE(view.PressLeft({50, 50}, Window(400, 400)));
  EXPECT_FALSE(view.ReleaseLeft());
}

// A pixel x belongs to drawing (x - 43) / 5 and a pixel y to number 11 - y / 16, both rounded
// down: 49 and 81 give drawing 1 and number 6, one of its six numbers, or 16.67%. In the last case
// 49 to 55 covers drawings 1 and 2, and 17 to 175 covers the rows 10 down to 1, so all 12 numbers
// count.
TEST(ClusterSelection, ReportsTheShareOfTheCoveredBand) {
  const ProgramState state = ClusterState();
  NoProcessingDialog notice;
  struct Case {
    Point from, to;
    const char* text;
  } cases[] = {
      // One pixel on drawing 1's mark of number 6 (rows: y(n) = (11 - n) * 16).
      {{43 + 5 + 1, 80 + 1}, {43 + 5 + 1, 80 + 1},
       "The numbers you selected, (6 - 6) account for 16.67% of the winning numbers between 12/27/20 and "
       "12/27/20.\nIt also accounts for 0.00% of the Bonus Numbers"},
      // The same pixel on drawing 0, which has no 6.
      {{44, 81}, {44, 81}, "The numbers you selected, (6 - 6) account for 0.00% of the winning numbers"},
      // Every row of drawings 1 and 2.
      {{49, 17}, {55, 175}, "The numbers you selected, (1 - 10) account for 100.00% of the winning numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new view for each case, so no selection carries over. The release must also clear the
    // selection it reports on.
    ChartView view(state, ChartKind::Cluster, kCell, notice);
    ASSERT_TRUE(view.PressLeft(c.from, Window(400, 400)));
    view.MovePointer(c.to, Window(400, 400));
    const auto report = view.ReleaseLeft();
    ASSERT_TRUE(report);
    EXPECT_THAT(report->text, HasSubstr(c.text));
    EXPECT_FALSE(view.selecting());
    EXPECT_EQ(view.selection(), LogicalRect{});
  }
}

TEST(ClusterSelection, ScrollingDuringTheDragKeepsTheOutlineOnTheChart) {
  const ProgramState state = ClusterState();
  NoProcessingDialog notice;
  ChartView view(state, ChartKind::Cluster, kCell, notice);
  ASSERT_TRUE(view.PressLeft({50, 20}, Window(400, 400)));
  // A second press while selecting starts nothing.
  EXPECT_FALSE(view.PressLeft({200, 100}, Window(400, 400)));
  // Scrolled ten cells right, the pointer at client 100 is logical 180.
  const PointerResult moved = view.MovePointer({100, 170}, Window(400, 400, 10));
  EXPECT_TRUE(moved.repaint);
  EXPECT_EQ(view.selection(), (LogicalRect{50, 20, 180, 170}));
  RecordingCanvas canvas;
  view.Paint(canvas, Window(400, 400, 10));
  const auto lines = canvas.CallsOf(CanvasCall::Kind::Line);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.back().pen, (Pen{kRed, 2, DashStyle::Dash}));
  // The last four lines are the sides of the outline, the top one first. Its points are logical,
  // so the corner pressed before scrolling is still at 50, 20.
  EXPECT_EQ(lines[lines.size() - 4].points, (std::vector<Point>{{50, 20}, {180, 20}}));
  const auto report = view.ReleaseLeft();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->iL, 1);   // (50 - 43) / 5
  EXPECT_EQ(report->iR, 27);  // (180 - 43) / 5
  // Rows run downwards from 10 to 1: the press at y 20 is in row 20 / 16 = 1, number 10, and the
  // pointer at y 170 is in row 10, number 1.
  EXPECT_EQ(report->nTop, 10);
  EXPECT_EQ(report->nBot, 1);

  // Pressed at the last drawing, scrolled far right and released unmoved:
  // still the last drawing of the range.
  ChartView last(state, ChartKind::Cluster, kCell, notice);
  // This is x 241, and (241 - 43) / 5 rounds down to 39, the last of the 40 drawings.
  ASSERT_TRUE(last.PressLeft({8 + 34 + 5 * 40 - 1, 100}, Window(400, 400)));
  const auto end = last.ReleaseLeft();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->iL, 39);
  EXPECT_EQ(end->iR, 39);
}

// A caption is returned only when it has to change, so each repeated move within the same area
// must return nothing. The border counts as neither side: the hint stays there, and only the move
// to x 10 brings the title back.
TEST(ClusterSelection, HintCaptionFollowsThePointerInAndOut) {
  const ProgramState state = ClusterState();
  NoProcessingDialog notice;
  ChartView view(state, ChartKind::Cluster, kCell, notice);
  EXPECT_EQ(view.MovePointer({100, 100}, Window(400, 400)).caption, std::string(kClusterHintCaption));
  EXPECT_FALSE(view.MovePointer({110, 100}, Window(400, 400)).caption);
  EXPECT_FALSE(view.MovePointer({8 + 34, 100}, Window(400, 400)).caption);  // on the border
  EXPECT_EQ(view.MovePointer({10, 100}, Window(400, 400)).caption, std::string("Cluster Analysis for Small Game"));
  EXPECT_FALSE(view.MovePointer({5, 100}, Window(400, 400)).caption);
  // Leaving the window straight from the plot takes the hint away once.
  EXPECT_FALSE(view.PointerLeft());
  EXPECT_TRUE(view.MovePointer({100, 100}, Window(400, 400)).caption);
  EXPECT_EQ(view.PointerLeft(), std::string("Cluster Analysis for Small Game"));
  EXPECT_FALSE(view.PointerLeft());
  EXPECT_FALSE(view.hintShown());
  // Outside the plot a press is ignored.
  EXPECT_FALSE(view.PressLeft({10, 100}, Window(400, 400)));
}

// Both pairs of bounds are passed in reverse and must come back sorted. Drawings 1 and 2 hold 12
// numbers, of which only the two sixes lie in the band 6 to 7; the sevens are bonus numbers and
// count only there, 2 of 2.
TEST(ClusterRegionReport, CountsOnlyTheDrawnNumbersAndRefusesDrawingsOutsideTheTable) {
  const ProgramState state = ClusterState();
  const auto report = ClusterRegionReport(state.database, 2, 1, 7, 6, true);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->iL, 1);
  EXPECT_EQ(report->nBot, 6);
  EXPECT_EQ(report->count, 2);
  EXPECT_FLOAT_EQ(report->share, 2.0f / 12.0f);
  EXPECT_EQ(report->bonusCount, 2);
  EXPECT_THAT(report->text, HasSubstr("\nIt also accounts for 100.00% of the Bonus Numbers"));
  // The table has drawings 0 to 39, so 40 is the first index past its end, and -1 lies before its
  // start.
  EXPECT_FALSE(ClusterRegionReport(state.database, 0, 40, 1, 10, false));
  EXPECT_FALSE(ClusterRegionReport(state.database, -1, 3, 1, 10, false));
}

}  // namespace
}  // namespace pelmora
