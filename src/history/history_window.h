// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history window's contents: the database's name and size, the column
// heading and one line per drawing, newest first; its scroll range; and the
// date ranges it gives the analyses when it is built. The same lines feed
// the window and pelmora-cli.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/draw_table.h"
#include "common/program_state.h"
#include "platform/canvas.h"

namespace pelmora {

// The name and size lines.
inline constexpr Rgb kDarkRed{128, 0, 0};
// Lines are drawn from x = 1, tab stops measured from 2.
inline constexpr int kHistoryLeft = 1;
inline constexpr int kHistoryTabOrigin = 2;
inline const std::vector<int> kHistoryTabStops = {100, 120};

// Lines above the first drawing.
inline constexpr int kHistoryHeadingLines = 3;
// Columns the window scrolls across.
inline constexpr int kHistoryColumns = 80;

struct HistoryLine {
  std::string text;
  Rgb color = kBlack;
};

// "  <name>", "  N Entries, L Numbers, Pick K Type Lottery" in dark red, the
// column heading in blue, then each drawing in black: "  M/D/Y\tnumbers"
// with month and day as two digits, the year without a leading zero, the
// numbers "-"-separated as two digits, and "\t  BB" for the bonus when the
// game has one; a game with a second drum adds its column, headed by the
// drum's name, with "\t  EE" or "\t  EE-EE".
std::vector<HistoryLine> HistoryListingLines(const DrawDatabase& db);
// The first three of them, above the drawings.
std::vector<HistoryLine> HistoryHeadingLines(const DrawDatabase& db);
// The line of one drawing, as above.
std::string HistoryDrawLine(const DrawDatabase& db, const DrawRecord& record);
// The stops the lines are drawn with: kHistoryTabStops (with a third for a
// second drum's column), each moved right
// where needed so that it lies a character (a "W") past the widest text of
// the column before it; the bonus column would otherwise run into the
// numbers (with most fonts "Winning Numbers" alone is wider than the 20
// pixels between the two stops). `width` measures a piece of text.
std::vector<int> HistoryTabStops(const std::vector<HistoryLine>& lines,
                                 const std::function<int(const std::string&)>& width);

// 80 columns and count + 1 lines.
ScrollRange HistoryScrollRange(const DrawDatabase& db);
// How far the listing's text reaches, in scroll steps: the columns of
// `charWidth` up to the right end of its widest line (tabs laid out as
// painted; `width` measures a piece of text) and its lines, count + 3.
ScrollRange HistoryTextExtent(const DrawDatabase& db, int charWidth,
                                const std::function<int(const std::string&)>& width);
// The window scrolls as far as ScrollLimits of that extent: scrolled to the
// end, the oldest drawing is on the bottom line.

// Line height ("abcdefgHIWJ") and character width ("W") on the canvas.
struct HistoryMetrics {
  int lineHeight = 0;
  int charWidth = 0;
};
HistoryMetrics MeasureHistory(Canvas& canvas);

// The listing laid out for one state of the table and one font: the heading
// lines, the stops every line is drawn with and how far the lines reach.
// Made when the table changes (open, add, delete, sort); a paint then
// formats and draws only the lines in view, however long the table.
struct HistoryLayout {
  HistoryMetrics metrics;
  std::vector<HistoryLine> headings;  // the kHistoryHeadingLines lines above the drawings
  int drawings = 0;                   // the drawings laid out
  std::vector<int> stops;
  // The columns (of metrics.charWidth) up to the widest line's right end,
  // and the lines, count + 3.
  ScrollRange extent;
};

// The widths of the pieces of drawing lines, kept by drawing from one
// layout to the next, so that a change of the table measures only the
// drawings it brings. Good for one font and one width function: it starts
// again when the metrics or the game's kind or bonus differ.
class HistoryWidthCache {
 public:
  struct Widths {
    std::array<int, 4> piece{};  // the date, the numbers, the bonus, the second drum
    int count = 0;               // pieces: 2, 3 with the bonus or the second drum, 4 with both
  };
  const Widths& Of(const DrawDatabase& db, const DrawRecord& record,
                   const std::function<int(const std::string&)>& width);
  // Starts again for another font or game; drops what the table no longer
  // holds when it has grown well past it.
  void Prepare(const DrawDatabase& db, HistoryMetrics metrics);
  size_t size() const { return widths_.size(); }

 private:
  struct Hash {
    size_t operator()(const DrawRecord& record) const;
  };
  std::unordered_map<DrawRecord, Widths, Hash> widths_;
  HistoryMetrics metrics_;
  int kind_ = -1;
  int hasBonus_ = -1;
  int extraCount_ = -1;
};

// Each piece of text between tabs is measured once (through `cache` when
// given, which then keeps the drawings' widths for the next layout).
HistoryLayout LayOutHistory(const DrawDatabase& db, HistoryMetrics metrics,
                            const std::function<int(const std::string&)>& width,
                            HistoryWidthCache* cache = nullptr);

// Paints in listing coordinates; `viewTop` is the listing's y at the top of
// the window (the caller moves the canvas by the scroll position). The
// background picture lies tiled from (0, 0) over 80 columns plus the window's
// width and count + 3 lines plus its height; the tiles the window shows are
// drawn. The heading lines are drawn, then the drawing lines from the first
// one at or below the top of the view up to the first one below its bottom,
// formatted from `db` (the table `layout` was made from).
void PaintHistoryListing(Canvas& canvas, const HistoryLayout& layout, const DrawDatabase& db, Extent window,
                         int viewTop);
// The same, laying the listing out on the canvas first.
void PaintHistoryListing(Canvas& canvas, const DrawDatabase& db, Extent window, int viewTop);

// The ranges of hotPick, coldPick and statistics cover the whole database:
// end at the newest drawing, start at the oldest; all zero dates when there
// are no drawings. The statistics record's mode becomes 2.
void SetRangesToWholeDatabase(ProgramState& state);

}  // namespace pelmora
