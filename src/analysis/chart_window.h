// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart and table windows: the numbers and bonus frequency charts, the
// pairs table, the skipping table and the cluster chart with its drag
// selection and region report. A ChartView holds what a window computed at
// creation and lays it out through a Canvas in logical coordinates; the
// window on screen shifts them by its scroll position.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/statistics.h"
#include "common/program_state.h"
#include "platform/bounds_canvas.h"
#include "platform/canvas.h"
#include "platform/processing_dialog.h"

namespace pelmora {

inline constexpr const char* kNoDataText =
    "This function requires at least one entry in the selected database.";
inline constexpr const char* kNoDataCaption = "No Data To Process";
inline constexpr const char* kClusterHintCaption =
    "Click left mouse button and drag to select area of interest";
inline constexpr const char* kRegionSelectedCaption = "Region Selected";
// The cell of the tables and the scroll unit: the size of this letter.
inline constexpr const char* kCellSample = "W";
inline constexpr const char* kChartFace = "MS Sans Serif";

// A caption cut at its first two consecutive blanks (the database name is
// kept blank-padded); without them a single trailing blank goes.
std::string TrimCaption(const std::string& caption);
// "Winning Numbers Chart for %s" and the others, trimmed.
std::string ChartTitle(ChartKind kind, const std::string& databaseName);
// "Using database entries from %d/%d/%02d to %d/%d/%02d" (start, then end):
// the years with two digits, as the history shows them.
std::string EntriesRangeText(const DrawDate& end, const DrawDate& start);
// A drawing's date as the charts write it, "%d/%d/%02d".
std::string ChartDateText(const DrawDate& date);
// Said after the range where a window counts the bonus with the numbers.
inline constexpr const char* kBonusCountedText = ", bonus counted";

// The name a window's picture or numbers are first offered under: the
// database's name (its padding gone, a "/" as "-"), what the window shows and
// the extension: "Canada 6-49 frequency.png".
std::string WindowFileName(const std::string& databaseName, const std::string& what, const char* extension);
// What each kind's files are called after the database's name.
const char* ChartFileWord(ChartKind kind);

// Which drum a window counts: the main drum, or the second drum of a game
// that has one (its frequency chart and skipping table).
enum class ChartDrum { Main, Second };
// "Powerball Frequency for %s", "Powerball Skipping Habit Table for %s":
// the second drum's windows under the game's name for its numbers.
std::string SecondDrumChartTitle(ChartKind kind, const std::string& drumName, const std::string& databaseName);
// "Powerball frequency", "Powerball skipping": the second drum's file words.
std::string SecondDrumFileWord(ChartKind kind, const std::string& drumName);

// How many analysis windows are open (the six open flags); 0 above 5.
int OpenAnalysisWindowCount(const ProgramState& state);

// A window's place and size.
struct WindowBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowBox&, const WindowBox&) = default;
};
// The cascade of a new chart window, c being the open count, (cw, ch) the
// size of "W" and the desktop given as left, top, right, bottom.
WindowBox ChartWindowBox(int openCount, int left, int top, int right, int bottom, Extent cell);
WindowBox PastPerformanceWindowBox(int openCount, int left, int top, int right, int bottom, Extent cell);

// Scroll ranges in cells.
struct ChartScroll {
  int columns = 0;
  int lines = 0;
  friend bool operator==(const ChartScroll&, const ChartScroll&) = default;
};

// The scroll position in cells and the window's outer size. The view is the
// part of the logical picture being drawn; it is the window's size on
// screen and the whole picture for an image.
struct ChartViewport {
  int hpos = 0;
  int vpos = 0;
  int windowWidth = 0;   // WW
  int windowHeight = 0;  // WH
  int viewWidth = 0;     // 0: the window's width
  int viewHeight = 0;    // 0: the window's height
};

// A rectangle in logical (unscrolled) coordinates.
struct LogicalRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const LogicalRect&, const LogicalRect&) = default;
};

// The report of a cluster region: drawings iL (newer) to iR (older) of the
// table and the numbers nBot to nTop.
struct RegionReport {
  int iL = 0;
  int iR = 0;
  int nBot = 0;
  int nTop = 0;
  int count = 0;        // c: drawn numbers of those drawings in the band
  float share = 0.0f;   // r = c / ((iR - iL + 1) * P)
  bool bonusCounted = false;
  int bonusCount = 0;   // b
  float bonusShare = 0.0f;  // b / (iR - iL + 1)
  std::string text;
};
// The report over drawings first..last (table indices, both included, in
// either order) and the numbers low..high; nothing when they leave the table
// or the pick size is not above 0.
std::optional<RegionReport> ClusterRegionReport(const DrawDatabase& db, int first, int last, int low,
                                                int high, bool bonusCounted);

// Where the pointer is against the cluster plot.
enum class PlotPlace { Inside, Outside, Border };

// What a pointer move asks of the window.
struct PointerResult {
  std::optional<std::string> caption;  // a new caption
  bool repaint = false;                // the outline moved
};

class ChartView {
 public:
  // Creation: copies the statistics dates and useBonus, takes the range and
  // computes the kind's counts (the pairs behind the busy notice). `cell` is
  // the size of "W" in the window's font.
  // The second drum's windows count the drum as a game of its own (see
  // SecondDrumDatabase), kept from creation.
  ChartView(const ProgramState& state, ChartKind kind, Extent cell, ProcessingDialog& processing,
            ChartDrum drum = ChartDrum::Main);

  ChartKind kind() const { return kind_; }
  ChartDrum drum() const { return drum_ ? ChartDrum::Second : ChartDrum::Main; }
  // The database the window counts: the open one, or its second drum.
  const DrawDatabase& database() const { return drum_ ? *drum_ : state_.database; }
  // What the window's files are called after the database's name.
  std::string FileWord() const;
  // The game's name for the second drum's numbers ("Powerball").
  const std::string& drumName() const { return state_.database.game.extraName; }
  const std::string& title() const { return title_; }
  Extent cell() const { return cell_; }
  const DrawDate& endDate() const { return endDate_; }
  const DrawDate& startDate() const { return startDate_; }
  bool useBonus() const { return useBonus_ != 0; }
  // Looked up again from the window's dates against the table as it is now.
  DrawRange range() const;
  int highest() const;
  int pickSize() const;
  // The window's bonus rule with the database's bonus flag.
  bool bonusCounted() const;

  // The counts computed at creation.
  const FrequencyTable& frequencies() const { return frequencies_; }
  const PairMatrix& pairMatrix() const { return pairMatrix_; }
  const PairList& pairList() const { return pairList_; }
  int topPairThreshold() const { return topPairThreshold_; }
  const SkipTable& skips() const { return skips_; }

  // The frequency chart's scale and baseline for a window of height WH.
  float Scale(int windowHeight) const;
  int Baseline(int windowHeight) const;

  // Horizontal and vertical ranges for a window of the given outer size
  // and view: once painted, the ranges end where the drawing ends.
  ChartScroll ScrollRanges(Extent window, Extent view = {}) const;
  // The box of the kind's drawing at the last paint (empty before).
  const DrawnBox& drawn() const { return drawn_; }
  // The range the window counts over, and ", bonus counted" when it counts
  // the bonus with the drawn numbers.
  std::string RangeText() const;
  // The frequency chart's bar pitch in the chart's font.
  int BarPitch(Canvas& canvas) const;
  // The whole scrollable picture: the ranges in cells plus one window.
  Extent PictureExtent(Extent window) const;

  // The background, then the kind's drawing (and a cluster outline while
  // selecting), in logical coordinates.
  void Paint(Canvas& canvas, const ChartViewport& viewport) const;

  // The numbers of the window, one CSV row per line with a heading row.
  std::string Csv() const;

  // --- The cluster selection, in client coordinates of the window ---------
  PlotPlace Place(Point client, const ChartViewport& viewport) const;
  // Starts selecting when the press is inside the plot and no selection
  // runs; true when it started.
  bool PressLeft(Point client, const ChartViewport& viewport);
  PointerResult MovePointer(Point client, const ChartViewport& viewport);
  // The pointer left the window (it may leave straight from the plot when
  // the plot reaches the window's edge): the hint goes with it.
  std::optional<std::string> PointerLeft();
  // Ends a selection: the report over the drawings and numbers the outline
  // covers, clamped to the range and to 1..H. Nothing without a selection.
  std::optional<RegionReport> ReleaseLeft();
  bool selecting() const { return selecting_; }
  bool hintShown() const { return hint_; }
  // The outline, in logical coordinates.
  const LogicalRect& selection() const { return selection_; }

 private:
  void PaintBackground(Canvas& canvas, const ChartViewport& viewport) const;
  void PaintFrequencyChart(Canvas& canvas, const ChartViewport& viewport) const;
  void PaintPairsTable(Canvas& canvas) const;
  void PaintSkippingTable(Canvas& canvas, const ChartViewport& viewport) const;
  void PaintCluster(Canvas& canvas, const ChartViewport& viewport) const;
  Point Logical(Point client, const ChartViewport& viewport) const;
  PlotPlace PlaceOf(Point logical) const;

  const ProgramState& state_;
  ChartKind kind_;
  std::optional<DrawDatabase> drum_;
  Extent cell_;
  std::string title_;
  DrawDate endDate_;
  DrawDate startDate_;
  int16_t useBonus_ = 0;
  DrawRange createdRange_;

  FrequencyTable frequencies_{};
  PairMatrix pairMatrix_{};
  PairList pairList_{};
  int topPairThreshold_ = 0;
  SkipTable skips_{};

  mutable DrawnBox drawn_;
  bool selecting_ = false;
  bool hint_ = false;
  Point anchor_;
  LogicalRect selection_;
};

// The cluster chart's frame for `columns` columns of marks: a row and its
// line for each number, the box round them, the dates of the range's newest
// and oldest drawings over it and "Number Drawn" down the left. The window
// draws a column a drawing; a long range's picture groups drawings.
void PaintClusterFrame(Canvas& canvas, const ChartView& view, int columns);

}  // namespace pelmora
