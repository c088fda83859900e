// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/chart_window.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/text_format.h"
#include "platform/bounds_canvas.h"

namespace pelmora {

namespace {

// Counts the drawings of a date range once, in the ChartView constructor, and turns the result
// into one of five charts or tables, as a painted picture or as CSV text. Paint draws in logical
// coordinates and notes in drawn_ where the drawing ended; the scroll ranges and the background of
// a large game read that box, so before a first paint they work with estimates. The cluster chart
// also takes the pointer: a press starts a selection, moves stretch it, and the release turns it
// into drawings and numbers for ClusterRegionReport. The free functions before the class supply
// the titles, file names, window boxes and that report.
constexpr Rgb kGray{130, 130, 130};
// The step from one background tile to the next, in pixels. A bitmap smaller than this would leave
// gaps between the tiles.
constexpr int kTextureWidth = 92;
constexpr int kTextureHeight = 56;

// Years as the history shows them, always two digits.
std::string DateText(const DrawDate& date) {
  // Month and day are not padded, the year is: month 3, day 7, year 5 gives "3/7/05".
  return Format("%d/%d/%02d", date.month, date.day, date.year);
}

const Pen kOutlinePen{kBlack, 1, DashStyle::Solid};
const Pen kDashedPen{kBlack, 1, DashStyle::Dash};
const Pen kSelectionPen{kRed, 2, DashStyle::Dash};

// The corners go round the outline from the top left, so that neighbours in the list share an
// edge; another order would cross the shape.
std::vector<Point> Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Text drawn one letter under the other; blanks keep their place.
void DrawVertical(Canvas& canvas, int x, int y, int step, std::string_view text) {
  // Steps through bytes, not characters, so the text has to be plain ASCII. A blank draws nothing
  // but still uses up its step.
  for (size_t j = 0; j < text.size(); ++j) {
    if (text[j] == ' ') continue;
    canvas.DrawText(x, y + static_cast<int>(j) * step, std::string(1, text[j]));
  }
}

}  // namespace

// Cuts at the first double blank, wherever it stands, and otherwise drops one blank at the end:
// "Daily 5   " and "Daily 5 " both give "Daily 5". A caption that begins with two blanks becomes
// empty.
std::string TrimCaption(const std::string& caption) {
  const size_t blanks = caption.find("  ");
  if (blanks != std::string::npos) return caption.substr(0, blanks);
  if (!caption.empty() && caption.back() == ' ') return caption.substr(0, caption.size() - 1);
  return caption;
}

// The database name stands last in every title, so trimming the finished title also takes off the
// padding of the name. A double blank inside the name cuts off what follows it.
std::string ChartTitle(ChartKind kind, const std::string& databaseName) {
  const char* name = databaseName.c_str();
  std::string title;
  switch (kind) {
    case ChartKind::Numbers: title = Format("Winning Numbers Chart for %s", name); break;
    case ChartKind::Pairs: title = Format("Winning Pairs Table for %s", name); break;
    case ChartKind::Skipping: title = Format("Skipping Habit Table for %s", name); break;
    case ChartKind::Bonus: title = Format("Bonus Number Frequency for %s", name); break;
    case ChartKind::Cluster: title = Format("Cluster Analysis for %s", name); break;
  }
  return TrimCaption(title);
}

std::string ChartDateText(const DrawDate& date) { return DateText(date); }

// Takes the end date first but prints the start date first; swapped arguments would compile and
// give a backward range.
std::string EntriesRangeText(const DrawDate& end, const DrawDate& start) {
  return Format("Using database entries from %d/%d/%02d to %d/%d/%02d", start.month, start.day, start.year,
                end.month, end.day, end.year);
}

// Builds "name what.extension"; the extension is passed without its dot. The name "Pick 3/4" with
// "pairs" and "csv" gives "Pick 3-4 pairs.csv". An empty name leaves out the blank as well, giving
// "pairs.csv".
std::string WindowFileName(const std::string& databaseName, const std::string& what, const char* extension) {
  std::string name = TrimCaption(databaseName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A slash would be read as a folder separator in the path.
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return (name.empty() ? what : name + " " + what) + "." + extension;
}

const char* ChartFileWord(ChartKind kind) {
  switch (kind) {
    case ChartKind::Numbers: return "frequency";
    case ChartKind::Pairs: return "pairs";
    case ChartKind::Skipping: return "skipping";
    case ChartKind::Bonus: return "bonus";
    case ChartKind::Cluster: return "cluster";
  }
  // Reached just for a value outside the enumeration.
  return "chart";
}

// The second drum has two titles: the skipping table has its own, and any other kind is named as a
// frequency chart. SecondDrumFileWord divides the kinds the same way, so change both together.
std::string SecondDrumChartTitle(ChartKind kind, const std::string& drumName, const std::string& databaseName) {
  const char* drum = drumName.c_str();
  const char* name = databaseName.c_str();
  if (kind == ChartKind::Skipping) return TrimCaption(Format("%s Skipping Habit Table for %s", drum, name));
  return TrimCaption(Format("%s Frequency for %s", drum, name));
}

std::string SecondDrumFileWord(ChartKind kind, const std::string& drumName) {
  return drumName + " " + ChartFileWord(kind == ChartKind::Skipping ? ChartKind::Skipping : ChartKind::Numbers);
}

// Adds up the open flags, which count as 0 or 1. With all six set the sum is 6, and the result
// starts again at 0.
int OpenAnalysisWindowCount(const ProgramState& state) {
  const int count = state.frequencyWindowOpen + state.pairsWindowOpen + state.skippingWindowOpen +
                    state.bonusFrequencyWindowOpen + state.clusterWindowOpen +
                    state.pastPerformanceWindowOpen;
  return count > 5 ? 0 : count;
}

// Each step of `c` moves the box one cell width to the right and two cell heights down, so that
// stacked windows leave the earlier ones showing. The divisions come before the multiplications
// and drop the remainder: with a cell 8 wide, c = 1 and right = 1280, the width is 71 * 8 + 8 =
// 576.
WindowBox ChartWindowBox(int c, int left, int top, int right, int bottom, Extent cell) {
  const int cw = cell.width;
  const int ch = cell.height;
  return {left + (c + 2) * cw, top + (4 + 2 * c) * ch, (right / 18) * cw + c * cw,
          (bottom / 30) * ch + c * cw};
}

// The top moves down two lines per step while the height shrinks by three, so the lower edge rises
// by one line: it lies 2 + c lines above `bottom`.
WindowBox PastPerformanceWindowBox(int c, int left, int top, int /*right*/, int bottom, Extent cell) {
  const int cw = cell.width;
  const int ch = cell.height;
  return {left + (c + 2) * cw, top + (4 + 2 * c) * ch, 45 * cw, bottom - top - (6 + 3 * c) * ch};
}

// Counts how many winning numbers of the drawings first..last, both included, fall into low..high,
// both included. The ends may come in either order. There is no report when the drawings reach
// outside the table or the game has no main numbers. The table runs from newest to oldest, so
// `last` supplies the earlier date of the text.
std::optional<RegionReport> ClusterRegionReport(const DrawDatabase& db, int first, int last, int low,
                                                int high, bool bonusCounted) {
  const int size = static_cast<int>(db.draws.size());
  const int pick = std::clamp<int>(db.kind, 0, 7);
  // Sorted before the bounds check, which can then test one end on each side.
  if (first > last) std::swap(first, last);
  if (low > high) std::swap(low, high);
  if (first < 0 || last >= size || pick <= 0) return std::nullopt;
  RegionReport report;
  report.iL = first;
  report.iR = last;
  report.nBot = low;
  report.nTop = high;
  report.bonusCounted = bonusCounted && db.hasBonus != 0;
  // A drawing adds one for every number inside the band, so it can count several times.
  for (int i = first; i <= last; ++i) {
    const DrawRecord& draw = db.draws[static_cast<size_t>(i)];
    for (int k = 0; k < pick; ++k) {
      const int n = draw.numbers[static_cast<size_t>(k)];
      if (n >= low && n <= high) ++report.count;
    }
    if (draw.bonus >= low && draw.bonus <= high) ++report.bonusCount;
  }
  const int drawings = last - first + 1;
  // Measured against all main numbers drawn: 15 hits in 10 drawings of 6 numbers are 15 / 60 =
  // 0.25, printed as 25.00%. The divisor is at least 1, since the checks above leave at least one
  // drawing and one number.
  report.share = static_cast<float>(report.count) / static_cast<float>(drawings * pick);
  const DrawDate& older = db.draws[static_cast<size_t>(last)].date;
  const DrawDate& newer = db.draws[static_cast<size_t>(first)].date;
  report.text = Format(
      "The numbers you selected, (%d - %d) account for %4.2f%c of the winning numbers between %d/%d/%d and "
      "%d/%d/%d.",
      low, high, static_cast<double>(report.share * 100.0f), '%', older.month, older.day, older.year,
      newer.month, newer.day, newer.year);
  if (report.bonusCounted) {
    // A drawing has one bonus number, so the divisor here is the drawings alone.
    report.bonusShare = static_cast<float>(report.bonusCount) / static_cast<float>(drawings);
    report.text += Format("\nIt also accounts for %4.2f%c of the Bonus Numbers",
                          static_cast<double>(report.bonusShare * 100.0f), '%');
  } else {
    // The loop counted the bonus in any case; the count is cleared so that the report holds no
    // figure its text leaves out.
    report.bonusCount = 0;
  }
  return report;
}

// Does the counting for its kind here, so that painting and Csv just read the results. The cell is
// raised to at least 1 by 1, because the scroll ranges and the mapping of the pointer divide by
// it.
ChartView::ChartView(const ProgramState& state, ChartKind kind, Extent cell, ProcessingDialog& processing,
                     ChartDrum drum)
    : state_(state),
      kind_(kind),
      cell_{std::max(1, cell.width), std::max(1, cell.height)},
      title_(drum == ChartDrum::Second
                 ? SecondDrumChartTitle(kind, state.database.game.extraName, state.database.name)
                 : ChartTitle(kind, state.database.name)),
      endDate_(state.statistics.endDate),
      startDate_(state.statistics.startDate),
      useBonus_(state.useBonus) {
  // Has to come before the range and the counts below, which are taken from database().
  if (drum == ChartDrum::Second) drum_ = SecondDrumDatabase(state.database);
  // The range the counts cover. range() looks the dates up again at every call, so it can differ
  // from this one if the table changes later.
  createdRange_ = range();
  const DrawDatabase& db = database();
  const bool counted = bonusCounted();
  switch (kind_) {
    case ChartKind::Numbers:
      frequencies_ = CountNumbers(db, createdRange_, counted, FrequencyOrder::NumberOrder);
      break;
    case ChartKind::Bonus:
      frequencies_ = CountBonusNumbers(db, createdRange_);
      break;
    case ChartKind::Pairs:
      pairMatrix_ = BuildPairMatrix(db, createdRange_, counted);
      // The matrix fills the cells of the table; the list serves to find the threshold from which
      // a cell is red, so it must be built before TopPairThreshold is called.
      pairList_ = ListPairs(db, createdRange_, counted, processing);
      topPairThreshold_ = TopPairThreshold(pairList_);
      break;
    case ChartKind::Skipping:
      skips_ = BuildSkipMatrix(db, createdRange_, counted);
      break;
    // Nothing to count: PaintCluster and Csv read the drawings themselves.
    case ChartKind::Cluster:
      break;
  }
}

std::string ChartView::FileWord() const {
  return drum_ ? SecondDrumFileWord(kind_, state_.database.game.extraName) : std::string(ChartFileWord(kind_));
}

// Finds the drawings between the two dates as a half-open range: `limit` is one past the last
// drawing.
DrawRange ChartView::range() const {
  DrawRange r = FindDrawRange(database(), endDate_, startDate_);
  // Only drawings the table holds now.
  const int size = static_cast<int>(database().draws.size());
  // `first` is clamped before `limit`, which uses it as its lower end, so the size cannot be
  // negative. With 100 drawings, a found range of 90 to 120 becomes 90 to 100, and one from 110
  // becomes the empty range at 100.
  r.first = std::clamp(r.first, 0, size);
  r.limit = std::clamp(r.limit, r.first, size);
  return r;
}

// Kept within kTableNumbers because the painters and Csv use it as the bound when they index the
// count tables. A game without numbers gives 0, and their loops over numbers then do nothing.
int ChartView::highest() const { return std::clamp<int>(database().numbersInLotto, 0, kTableNumbers); }

// At most seven main numbers are read from a drawing, whatever the database states.
int ChartView::pickSize() const { return std::clamp<int>(database().kind, 0, 7); }

bool ChartView::bonusCounted() const { return BonusCounted(database(), useBonus_ != 0); }

// Pixels per count for the bars, chosen so that the tallest bar leaves 50 pixels above it and ten
// text lines below. With a height of 600, lines of 16 and a highest count of 30 that is (600 - 50
// - 160) / 30 = 13. It reads frequencies_, so it is meant for the two frequency charts.
float ChartView::Scale(int windowHeight) const {
  const int ch = cell_.height;
  int most = 0;
  for (int i = 0; i < highest(); ++i) most = std::max<int>(most, frequencies_[static_cast<size_t>(i)].count);
  // Stays in use when nothing was counted, which also avoids dividing by zero, or when the window
  // is too low for the formula.
  float s = 0.5f;
  if (most > 0 && windowHeight > 10 * ch + 100) {
    s = static_cast<float>(windowHeight - 50 - 10 * ch) / static_cast<float>(most);
  }
  // Below a tenth of a pixel per count the bars would be flat, so the chart outgrows the window
  // instead: 390 pixels for a count of 5000 give 0.078, and the scale becomes 1.
  if (s < 0.1f) s = 1.0f;
  return s;
}

// The y of the foot of the bars: the tallest bar plus 50 pixels, in the example of Scale 30 * 13 +
// 50 = 440. Bars and foot fit together only if both functions are given the same height.
int ChartView::Baseline(int windowHeight) const {
  int most = 0;
  for (int i = 0; i < highest(); ++i) most = std::max<int>(most, frequencies_[static_cast<size_t>(i)].count);
  return static_cast<int>(std::trunc(static_cast<float>(most) * Scale(windowHeight) + 50.0f));
}

std::string ChartView::RangeText() const {
  std::string text = EntriesRangeText(endDate_, startDate_);
  // The bonus chart counts nothing but the bonus.
  if (bonusCounted() && kind_ != ChartKind::Bonus) text += kBonusCountedText;
  return text;
}

// Returns the ranges in cells, not pixels. After a paint they come from the measured box; before
// it they are estimated from the layout of the kind. A `view` without width means that the whole
// window shows the drawing.
ChartScroll ChartView::ScrollRanges(Extent window, Extent view) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int h = highest();
  if (!drawn_.empty) {
    // Scrolled to the end, the drawing's last column and line reach the
    // view's right and bottom edges.
    const Extent seen = view.width > 0 ? view : window;
    // Two pixels of margin are added and the sum is rounded up to whole cells, so that a partly
    // filled last cell can still be reached: a right edge at 797 with cells 8 wide gives 806 / 8 =
    // 100 columns.
    const ScrollRange limits = ScrollLimits({(drawn_.right + 2 + cw - 1) / cw, (drawn_.bottom + 2 + ch - 1) / ch},
                                            seen.width / cw, seen.height / ch);
    return {limits.columns, limits.lines};
  }
  // Estimates that follow the painters: two cells a number across the frequency and pairs charts,
  // five pixels a drawing across the cluster chart. A change to those layouts belongs here too.
  switch (kind_) {
    case ChartKind::Numbers:
    case ChartKind::Bonus:
      return {2 * h, (3 * ch + Baseline(window.height) + 40) / ch};
    case ChartKind::Pairs:
      return {2 * h, h + 15};
    case ChartKind::Skipping:
      return {120, h + 15};
    case ChartKind::Cluster:
      return {(5 * range().size() + cw + 34) / cw, (3 * ch + h * ch + 90) / ch};
  }
  return {};
}

// Scroll distance plus one window, since a window scrolled to its end still shows a full window of
// content beyond that position.
Extent ChartView::PictureExtent(Extent window) const {
  const ChartScroll scroll = ScrollRanges(window);
  return {scroll.columns * cell_.width + window.width, scroll.lines * cell_.height + window.height};
}

// Tiles lie at fixed logical positions, so the texture moves along with the drawing when it is
// scrolled. The scroll position serves only to leave out tiles; shifting the canvas is up to the
// caller.
void ChartView::PaintBackground(Canvas& canvas, const ChartViewport& viewport) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int ww = viewport.windowWidth;
  const int wh = viewport.windowHeight;
  int xMax = kind_ == ChartKind::Cluster ? 5 * range().size() + cw + ww + 34 : 180 * cw;
  int yMax = (highest() + 15) * ch + wh;
  // Only the tiles that reach into the part being drawn.
  const int viewLeft = viewport.hpos * cw;
  const int viewTop = viewport.vpos * ch;
  const int viewRight = viewLeft + (viewport.viewWidth > 0 ? viewport.viewWidth : ww);
  const int viewBottom = viewTop + (viewport.viewHeight > 0 ? viewport.viewHeight : wh);
  // The drawings of a game above 60 numbers reach past the plain games'
  // texture: once painted, it covers the whole drawing.
  if (highest() > kHighestPlainNumber && !drawn_.empty) {
    xMax = std::max(xMax, drawn_.right + kTextureWidth);
    yMax = std::max(yMax, drawn_.bottom + kTextureHeight);
  }
  for (int y = 0; y <= yMax; y += kTextureHeight) {
    // A tile that merely touches the view is left out: with the view starting at 112, the tile
    // from 56 to 112 is skipped.
    if (y + kTextureHeight <= viewTop || y >= viewBottom) continue;
    for (int x = 0; x <= xMax; x += kTextureWidth) {
      if (x + kTextureWidth <= viewLeft || x >= viewRight) continue;
      canvas.DrawBitmap(x, y, kBitmapChartTexture);
    }
  }
}

// The background goes straight to `target`, past the BoundsCanvas, for the texture would otherwise
// count as part of the drawing and swell its box. It also still sees the box of the previous
// paint, as drawn_ is replaced at the end.
void ChartView::Paint(Canvas& target, const ChartViewport& viewport) const {
  PaintBackground(target, viewport);
  // Where the drawing ends, for the scroll ranges and the saved picture.
  BoundsCanvas canvas(target);
  // Lets the texture show between the letters.
  canvas.SetTextBackgroundTransparent(true);
  canvas.SetTextColor(kBlack);
  switch (kind_) {
    case ChartKind::Numbers:
    case ChartKind::Bonus: PaintFrequencyChart(canvas, viewport); break;
    case ChartKind::Pairs: PaintPairsTable(canvas); break;
    case ChartKind::Skipping: PaintSkippingTable(canvas, viewport); break;
    case ChartKind::Cluster: PaintCluster(canvas, viewport); break;
  }
  drawn_ = canvas.box();
}

// The distance from one bar to the next. It measures with the font set on the canvas, so the
// chart's font has to be chosen first. A widest label of 24 pixels gives 28.
int ChartView::BarPitch(Canvas& canvas) const {
  const int h = highest();
  int widest = canvas.TextExtent(Format("%2d", h)).width;
  for (int i = 0; i < h; ++i) {
    widest = std::max(widest, canvas.TextExtent(Format("%d", frequencies_[static_cast<size_t>(i)].count)).width);
  }
  // Twenty pixels, or the widest label and a little more, so that no two
  // labels run together.
  return std::max(20, widest + 4);
}

// Draws bars, labels, average line, headings and legend from one foot line `yb`; y grows downward,
// so a taller bar has a smaller top.
void ChartView::PaintFrequencyChart(Canvas& canvas, const ChartViewport& viewport) const {
  const int ch = cell_.height;
  const int h = highest();
  // The chart fills the part of the window that shows it, legend included.
  const int wh = viewport.viewHeight > 0 ? viewport.viewHeight : viewport.windowHeight;
  const int viewWidth = viewport.viewWidth > 0 ? viewport.viewWidth : viewport.windowWidth;
  int most = 0;
  for (int i = 0; i < h; ++i) most = std::max<int>(most, frequencies_[static_cast<size_t>(i)].count);
  // Counts of three digits get the smaller font. Set before BarPitch, which measures the labels in
  // it.
  canvas.SetFont({kChartFace, most <= 99 ? 14 : 11, 700});
  const int pitch = BarPitch(canvas);
  const float s = Scale(wh);
  const int yb = Baseline(wh);
  const DrawRange r = range();
  const float average = StatisticalAverage(kind_ == ChartKind::Bonus ? ChartKind::Bonus : ChartKind::Numbers,
                                           r.size(), pickSize(), h, bonusCounted());

  canvas.SetPen(kOutlinePen);
  for (int i = 0; i < h; ++i) {
    const int n = frequencies_[static_cast<size_t>(i)].count;
    canvas.SetBrush({IsHotNumber(n, average) ? kRed : kBlue, false});
    // With a foot at 440, a count of 30 and 13 pixels a count, the top is 440 - 390 = 50.
    const int top = static_cast<int>(std::trunc(static_cast<float>(yb) - static_cast<float>(n) * s));
    // Bars are 15 pixels wide and at least 20 apart, so five pixels or more stay free between
    // them.
    canvas.DrawPolygon(Box(50 + pitch * i, top, 65 + pitch * i, yb));
  }
  canvas.SetTextColor(kBlack);
  for (int i = 0; i < h; ++i) {
    const int n = frequencies_[static_cast<size_t>(i)].count;
    canvas.DrawText(50 + pitch * i, yb, Format("%2d", i + 1));
    canvas.DrawText(50 + pitch * i,
                    static_cast<int>(std::trunc(static_cast<float>(yb) - static_cast<float>(n) * s - 15.0f)),
                    Format("%d", n));
  }
  // Uses the scale of the bars, so a bar that crosses the dashed line has a count above the
  // average.
  const int averageY = static_cast<int>(std::trunc(static_cast<float>(yb) - average * s));
  canvas.SetPen(kDashedPen);
  canvas.DrawLine({45, averageY}, {pitch * h + 55, averageY});

  const int middle = (pitch * h + 70) / 2;
  // The heading names the drawings the chart covers and whether the bonus
  // was counted.
  const std::string heading = title_ + "   " + RangeText();
  // Centred over the bars, but inside the window when it fits there and
  // never cut at the left edge.
  const int headingWidth = canvas.TextExtent(heading).width;
  // With the middle at 650, a heading of 700 and a view of 900, centring gives 300, but the
  // heading would then be cut at the right, so it starts at 900 - 700 - 4 = 196.
  canvas.DrawText(std::max(2, std::min(middle - headingWidth / 2, viewWidth - headingWidth - 4)), ch, heading);
  const std::string axis = "Frequency VS Number Drawn";
  canvas.DrawText(middle - canvas.TextExtent(axis).width / 2, yb + ch + 5, axis);

  const int b = yb + 3 * ch;
  canvas.SetPen(kDashedPen);
  canvas.DrawLine({40, b + 48}, {65, b + 48});
  canvas.DrawText(70, b + 40, Format("Statistical Average = %6.2f", static_cast<double>(average)));
  canvas.SetPen(kOutlinePen);
  canvas.SetBrush({kRed, false});
  canvas.DrawPolygon(Box(50, b, 65, b + 15));
  canvas.DrawText(70, b, "HOT Numbers");
  canvas.SetBrush({kBlue, false});
  canvas.DrawPolygon(Box(50, b + 20, 65, b + 35));
  canvas.DrawText(70, b + 20, "COLD Numbers");
  // Puts back the default font, so that the chart's bold one does not stay on the canvas.
  canvas.SetFont({});
}

// Lays the table out in units of two cells: row labels at x0, number i + 1 in the column at x0 +
// (i + 1) * w. The grid needs one line more than there are numbers, to close the last cell.
void ChartView::PaintPairsTable(Canvas& canvas) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int h = highest();
  const int x0 = 3 * cw;
  const int w = 2 * cw;
  const int y0 = 2 * ch;
  canvas.SetPen(kOutlinePen);
  for (int i = 0; i <= h; ++i) canvas.DrawLine({x0 + (i + 1) * w, y0}, {x0 + (i + 1) * w, y0 + h * ch});
  for (int j = 0; j <= h; ++j) canvas.DrawLine({x0 + w, y0 + j * ch}, {x0 + (h + 1) * w, y0 + j * ch});

  canvas.SetTextColor(kBlack);
  canvas.DrawText(x0, 0, RangeText());
  for (int i = 0; i < h; ++i) {
    const std::string label = Format("%2d", i + 1);
    canvas.DrawText(x0 + (i + 1) * w, ch, label);
    canvas.DrawText(x0 + (i + 1) * w, y0 + h * ch, label);
  }
  for (int j = 0; j < h; ++j) {
    const std::string label = Format("%2d", j + 1);
    canvas.DrawText(x0, y0 + j * ch, label);
    canvas.DrawText(x0 + (h + 2) * w, y0 + j * ch, label);
  }
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < h; ++j) {
      // The row comes first in the matrix: j runs down the table and i across it.
      const int v = pairMatrix_[static_cast<size_t>(j)][static_cast<size_t>(i)];
      // A value of -1 marks a cell without a count and is shown as a grey X. It has to be sorted
      // out before the comparison with the threshold.
      if (v == -1) {
        canvas.SetTextColor(kGray);
        canvas.DrawText(x0 + (i + 1) * w, y0 + j * ch, Format("%3c", 'X'));
      } else {
        canvas.SetTextColor(IsTopPairCell(v, topPairThreshold_) ? kRed : kBlack);
        canvas.DrawText(x0 + (i + 1) * w, y0 + j * ch, Format("%3d", v));
      }
    }
  }
  const std::string red = "Red -";
  canvas.SetTextColor(kRed);
  // The lower labels fill line h + 2, so the legend takes the next one. The black text starts
  // where the measured red word ends.
  canvas.DrawText(x0, (h + 3) * ch, red);
  canvas.SetTextColor(kBlack);
  canvas.DrawText(x0 + canvas.TextExtent(red).width, (h + 3) * ch,
                  " Indicates the top 10 occuring pairs for this data");
}

// Rows are the numbers and columns the lengths of the skip, starting at 0, on the same grid of two
// cells as the pairs table.
void ChartView::PaintSkippingTable(Canvas& canvas, const ChartViewport& viewport) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int h = highest();
  const int x0 = 3 * cw;
  const int w = 2 * cw;
  const int y0 = 2 * ch;
  const int y1 = h * ch + 2 * ch;
  canvas.SetPen(kOutlinePen);
  for (int i = 0; i <= kSkipColumns; ++i) canvas.DrawLine({x0 + (i + 1) * w, y0}, {x0 + (i + 1) * w, y1});
  // The right end is written out as 61 columns, and the right-hand labels as 62; both must be
  // changed along with kSkipColumns.
  for (int j = 0; j <= h; ++j) canvas.DrawLine({x0 + w, y0 + j * ch}, {x0 + 61 * w, y0 + j * ch});

  canvas.SetTextColor(kBlack);
  for (int i = 0; i < kSkipColumns; ++i) {
    const std::string label = Format("%2d", i);
    canvas.DrawText(x0 + (i + 1) * w, ch, label);
    canvas.DrawText(x0 + (i + 1) * w, y1, label);
  }
  for (int j = 0; j < h; ++j) {
    const std::string label = Format("%2d", j + 1);
    canvas.DrawText(x0, y0 + j * ch, label);
    canvas.DrawText(x0 + 62 * w, y0 + j * ch, label);
  }
  for (int i = 0; i < kSkipColumns; ++i) {
    for (int j = 0; j < h; ++j) {
      const int v = skips_.matrix[static_cast<size_t>(j)][static_cast<size_t>(i)];
      // A cell is compared with the peak of its own row, so the red marks tell about one number
      // and not about the whole table.
      canvas.SetTextColor(IsSkipHighlight(v, skips_.peak[static_cast<size_t>(j)]) ? kRed : kBlack);
      canvas.DrawText(x0 + (i + 1) * w, y0 + j * ch, Format("%3d", v));
    }
  }
  canvas.SetTextColor(kBlack);
  // Over the columns it names, whatever the window's width.
  canvas.DrawText(x0 + w, 0, "Number of Drawings Skipped   " + RangeText());
  // Placed by the height of the window rather than of the table, so that it stands near the middle
  // of the view before any scrolling.
  DrawVertical(canvas, cw, viewport.windowHeight / 2 - 6, ch, "Number Drawn");
  const std::string red = "Red -";
  canvas.SetTextColor(kRed);
  canvas.DrawText(x0, (h + 3) * ch, red);
  canvas.SetTextColor(kBlack);
  canvas.DrawText(x0 + canvas.TextExtent(red).width, (h + 3) * ch,
                  " Indicates the most frequent Skip Pattern for that number drawn");
}

// Draws what surrounds the marks: number labels, row lines, border and the dates on top. The width
// comes from `columns`, not from the range, so a caller can use a plot with fewer columns than
// drawings.
void PaintClusterFrame(Canvas& canvas, const ChartView& view, int columns) {
  const int cw = view.cell().width;
  const int ch = view.cell().height;
  const int h = view.highest();
  const DrawRange r = view.range();
  const int xl = cw + 33;
  const int xr = cw + 34 + 5 * columns;
  auto rowTop = [h, ch](int n) { return (h - n + 1) * ch; };

  canvas.SetTextColor(kBlack);
  canvas.SetPen(kOutlinePen);
  for (int n = h; n >= 1; --n) {
    canvas.DrawText(30, rowTop(n), Format("%2d", n));
    canvas.DrawLine({xl, rowTop(n)}, {xr, rowTop(n)});
  }
  canvas.DrawLine({xl, (h + 1) * ch}, {xr, (h + 1) * ch});
  canvas.DrawLine({xl, ch}, {xl, (h + 1) * ch});
  canvas.DrawLine({xr, ch}, {xr, (h + 1) * ch});

  const DrawDatabase& db = view.database();
  // An empty range has no first and last drawing to name.
  if (r.size() > 0) {
    // The range runs from newest to oldest, so time goes backward from left to right.
    const std::string newest = DateText(db.draws[static_cast<size_t>(r.first)].date);
    const std::string oldest = DateText(db.draws[static_cast<size_t>(r.limit - 1)].date);
    const int x = cw + 34;
    const int origin = 2;
    const int gap = cw;
    // Each stop at least past the text before it, never before its own place.
    int middle = 30 + cw + (5 * columns) / 2 + 3 - 3 * cw;
    // Stops are counted from `origin`, hence the subtraction. For a single drawing with cells 8
    // wide the middle would be 19, inside the first date; with a date 50 wide the stop moves to 42
    // + 50 + 8 - 2 = 98.
    middle = std::max(middle, x + canvas.TextExtent(newest).width + gap - origin);
    const std::string time = "Time";
    // Measures just the first letter of the date, so the date begins at the right border and runs
    // on past it.
    int last = xr - canvas.TextExtent(oldest.substr(0, 1)).width;
    last = std::max(last, origin + middle + canvas.TextExtent(time).width + gap - origin);
    canvas.DrawTabbedText(x, 0, newest + "\t" + time + "\t" + oldest, {middle, last}, origin);
  }
  // Twelve places starting five lines above half the numbers put the caption about the middle of
  // the rows.
  DrawVertical(canvas, 3, (h / 2 - 5) * ch, ch, "Number Drawn");
}

// Draws the frame, then the marks of the drawings in view, the dates along the foot, and last the
// selection, so that its outline lies over the marks.
void ChartView::PaintCluster(Canvas& canvas, const ChartViewport& viewport) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int h = highest();
  const DrawRange r = range();
  const int d = r.size();
  auto rowTop = [h, ch](int n) { return (h - n + 1) * ch; };
  PaintClusterFrame(canvas, *this, d);
  const DrawDatabase& db = database();

  canvas.SetBrush({kBlue, false});
  canvas.SetPen(kOutlinePen);
  const int hposX = viewport.hpos * cw;
  int start = r.first;
  // Goes back one column from the left edge of the view, for a mark may be partly visible there.
  // Scrolled by 160 with cells 8 wide: (160 - 38) / 5 = 24, less one is 23; that column's mark
  // covers 158 to 161. Just past the threshold the result is one before the range, which the clamp
  // below corrects.
  if (hposX > 30 + cw) start = (hposX - 30 - cw) / 5 + r.first - 1;
  // Never before the first drawing of the range.
  start = std::max(start, r.first);
  const int visibleWidth = viewport.viewWidth > 0 ? viewport.viewWidth : viewport.windowWidth;
  const int pick = pickSize();
  const bool withBonus = bonusCounted();
  for (int i = start; i < r.limit; ++i) {
    const DrawRecord& draw = db.draws[static_cast<size_t>(i)];
    // Five pixels a drawing, of which the mark takes three. ReleaseLeft maps back with the same
    // figures, so change them together.
    const int x0 = cw + 35 + 5 * (i - r.first);
    auto mark = [&](int n) {
      // Only numbers that have a row of the plot.
      if (n < 1 || n > h) return;
      canvas.DrawPolygon(Box(x0, rowTop(n), x0 + 3, rowTop(n) + ch));
    };
    for (int k = 0; k < pick; ++k) mark(draw.numbers[static_cast<size_t>(k)]);
    if (withBonus) mark(draw.bonus);
    // Tested after drawing, so the first column beyond the right edge is still painted before the
    // loop ends.
    if (x0 > hposX + visibleWidth) break;
  }

  // Dates along the foot of the plot, one a date's width and two letters
  // apart, so that the player sees which drawings a stretch covers; only
  // those in view are drawn.
  if (d > 0) {
    const int dateWidth = canvas.TextExtent("12/31/99").width;
    // The added 4 rounds up to whole columns: a date 50 wide with cells of 8 needs 66 pixels, and
    // (66 + 4) / 5 = 14 columns give 70.
    const int step = std::max(1, (dateWidth + 2 * cw + 4) / 5);
    const int footY = (h + 1) * ch;
    canvas.SetPen(kOutlinePen);
    canvas.SetTextColor(kBlack);
    // Dividing and multiplying by `step` rounds down to one of its multiples, so that scrolling
    // keeps the dates at the same drawings. Scrolled by 1000, with a date 50 wide, cells of 8 and
    // a step of 14: 907 / 5 = 181, and 181 / 14 * 14 = 168. The date's width is taken off first,
    // so that a date cut by the left edge is still drawn.
    const int from = std::max(0, (hposX - dateWidth - cw - 35) / 5 / step * step);
    for (int k = from; k < d; k += step) {
      const int x = cw + 35 + 5 * k;
      if (x > hposX + visibleWidth) break;
      canvas.DrawLine({x + 1, footY}, {x + 1, footY + 4});
      canvas.DrawText(x, footY + 4, DateText(db.draws[static_cast<size_t>(r.first + k)].date));
    }
  }

  if (selecting_) {
    const LogicalRect& s = selection_;
    canvas.SetPen(kSelectionPen);
    canvas.DrawLine({s.left, s.top}, {s.right, s.top});
    canvas.DrawLine({s.right, s.top}, {s.right, s.bottom});
    canvas.DrawLine({s.right, s.bottom}, {s.left, s.bottom});
    canvas.DrawLine({s.left, s.bottom}, {s.left, s.top});
    canvas.SetPen(kOutlinePen);
  }
}

// Scroll positions are in cells, pointer positions in pixels: three columns of 8 and a pointer at
// 10 give 34.
Point ChartView::Logical(Point client, const ChartViewport& viewport) const {
  return {viewport.hpos * cell_.width + client.x, viewport.vpos * cell_.height + client.y};
}

// Tells the inside of the plot from its outside, with the frame line itself as a third answer. An
// empty range has its left and right edges in one place, so nothing lies inside and no selection
// can start.
PlotPlace ChartView::PlaceOf(Point p) const {
  const int cw = cell_.width;
  const int ch = cell_.height;
  const int left = cw + 34;
  const int right = cw + 34 + 5 * range().size();
  const int top = ch;
  const int bottom = (highest() + 1) * ch;
  if (p.x > left && p.x < right && p.y > top && p.y < bottom) return PlotPlace::Inside;
  if (p.x < left || p.x > right || p.y < top || p.y > bottom) return PlotPlace::Outside;
  return PlotPlace::Border;
}

PlotPlace ChartView::Place(Point client, const ChartViewport& viewport) const {
  return PlaceOf(Logical(client, viewport));
}

// Starts a selection, and returns true, only on the cluster chart, inside the plot and when none
// is running. The selection begins as a single point, so a click without a move still reports the
// drawing and number under it.
bool ChartView::PressLeft(Point client, const ChartViewport& viewport) {
  if (kind_ != ChartKind::Cluster || selecting_) return false;
  const Point p = Logical(client, viewport);
  if (PlaceOf(p) != PlotPlace::Inside) return false;
  selecting_ = true;
  anchor_ = p;
  selection_ = {p.x, p.y, p.x, p.y};
  return true;
}

// Stretches a running selection and switches the caption between hint and title. hint_ remembers
// which one is showing, so a caption is returned just when it changes.
PointerResult ChartView::MovePointer(Point client, const ChartViewport& viewport) {
  PointerResult result;
  if (kind_ != ChartKind::Cluster) return result;
  const Point p = Logical(client, viewport);
  switch (PlaceOf(p)) {
    case PlotPlace::Inside:
      if (!hint_) {
        result.caption = kClusterHintCaption;
        hint_ = true;
      }
      if (selecting_) {
        // Built anew from the fixed anchor, so dragging left or up works too, and left and top
        // stay the smaller values. Outside the plot the last rectangle is kept.
        selection_ = {std::min(anchor_.x, p.x), std::min(anchor_.y, p.y), std::max(anchor_.x, p.x),
                      std::max(anchor_.y, p.y)};
        result.repaint = true;
      }
      break;
    case PlotPlace::Outside:
      if (hint_) {
        result.caption = title_;
        hint_ = false;
      }
      break;
    // On the frame line nothing changes, so a pointer resting there does not make the caption flip
    // back and forth.
    case PlotPlace::Border: break;
  }
  return result;
}

// Gives back the title if the hint was showing. A running selection is left alone.
std::optional<std::string> ChartView::PointerLeft() {
  if (!hint_) return std::nullopt;
  hint_ = false;
  return title_;
}

// Ends the selection and reports on it. The state is cleared before the checks, so a release
// without a report does not leave an outline behind. The x position is mapped back by the layout
// of PaintCluster: with cells of 8 and a range from drawing 10, x = 163 gives (163 + 50 - 43) / 5
// = 34, the 25th column.
std::optional<RegionReport> ChartView::ReleaseLeft() {
  if (!selecting_) return std::nullopt;
  selecting_ = false;
  const LogicalRect s = selection_;
  selection_ = {};
  const DrawRange r = range();
  const int h = highest();
  // Also guards the clamps below, which need a lower end no greater than the upper one.
  if (r.empty() || h <= 0) return std::nullopt;
  const int cw = cell_.width;
  const int ch = cell_.height;
  // The outline is kept in logical coordinates, so scrolling while the
  // button is held moves nothing; the mapping stays within the plot.
  auto index = [&](int x) { return std::clamp((x + 5 * r.first - cw - 35) / 5, r.first, r.limit - 1); };
  auto number = [&](int y) { return std::clamp(h - y / ch + 1, 1, h); };
  // Rows count downward from the highest number, so the bottom of the outline is the low end.
  return ClusterRegionReport(database(), index(s.left), index(s.right), number(s.bottom),
                             number(s.top), bonusCounted());
}

// Writes a heading line and then the same figures the painters show, with 1 or 0 where the chart
// uses colour in the frequency and pairs kinds.
std::string ChartView::Csv() const {
  const int h = highest();
  std::string out;
  switch (kind_) {
    case ChartKind::Numbers:
    case ChartKind::Bonus: {
      const float average = StatisticalAverage(kind_, range().size(), pickSize(), h, bonusCounted());
      out = "number,count,hot\n";
      for (int i = 0; i < h; ++i) {
        const int n = frequencies_[static_cast<size_t>(i)].count;
        out += Format("%d,%d,%d\n", i + 1, n, IsHotNumber(n, average) ? 1 : 0);
      }
      break;
    }
    case ChartKind::Pairs:
      out = "higher,lower,count,top\n";
      // Goes through the half of the matrix below the diagonal, so a pair appears once, higher
      // number first: 49 numbers give 49 * 48 / 2 = 1176 lines.
      for (int r = 1; r < h; ++r) {
        for (int c = 0; c < r; ++c) {
          const int v = pairMatrix_[static_cast<size_t>(r)][static_cast<size_t>(c)];
          out += Format("%d,%d,%d,%d\n", r + 1, c + 1, v, IsTopPairCell(v, topPairThreshold_) ? 1 : 0);
        }
      }
      break;
    case ChartKind::Skipping:
      out = "number";
      // One column fewer than kSkipColumns, as the last gets the heading "59+" below. That text is
      // fixed and has to follow the constant.
      for (int c = 0; c < kSkipColumns - 1; ++c) out += Format(",%d", c);
      out += ",59+,peak\n";
      for (int r = 0; r < h; ++r) {
        out += Format("%d", r + 1);
        for (int c = 0; c < kSkipColumns; ++c) {
          out += Format(",%d", skips_.matrix[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        }
        out += Format(",%d\n", skips_.peak[static_cast<size_t>(r)]);
      }
      break;
    case ChartKind::Cluster: {
      const DrawRange r = range();
      const int pick = pickSize();
      out = "date";
      for (int k = 0; k < pick; ++k) out += Format(",number%d", k + 1);
      // Depends on whether the database has a bonus, not on whether it is counted. The lines below
      // use the same test, which keeps them in step with the heading.
      if (database().hasBonus != 0) out += ",bonus";
      out += "\n";
      for (int i = r.first; i < r.limit; ++i) {
        const DrawRecord& draw = database().draws[static_cast<size_t>(i)];
        out += DateText(draw.date);
        for (int k = 0; k < pick; ++k) out += Format(",%d", draw.numbers[static_cast<size_t>(k)]);
        if (database().hasBonus != 0) out += Format(",%d", draw.bonus);
        out += "\n";
      }
      break;
    }
  }
  return out;
}

}  // namespace pelmora
