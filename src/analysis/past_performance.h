// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Past performance: how the ticket set would have done in each drawing of a
// date range, which drawings met the condition of its wheel, and the totals.
// The results and the drawings they were counted on are kept from the
// moment they are made, so a later change of the table or of the options
// does not change them. The window, the back-test of a wheel and
// pelmora-cli share the lines.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/draw_table.h"
#include "common/lotto_game.h"
#include "common/ticket_set.h"
#include "platform/canvas.h"

namespace pelmora {

inline constexpr const char* kPastPerformanceTitle = "Past Performance";

// Counters are indexed by the match count m, 3..7; slots 0..2 stay 0.
using MatchCounters = std::array<int32_t, 8>;

struct PastPerformanceRow {
  DrawRecord draw;
  MatchCounters matches{};
  MatchCounters bonusMatches{};
  bool conditionMet = false;
  // For a game that lists its prize tiers: the tickets winning each tier's
  // prize in this drawing, in the order of the tiers.
  std::vector<int32_t> tierWins;
};

struct PastPerformance {
  DrawDate endDate;
  DrawDate startDate;
  int first = 0;
  int limit = 0;
  int pickSize = 0;       // p, the tickets' numbers
  int drawnNumbers = 0;   // the database's kind
  bool databaseBonus = false;
  std::vector<PastPerformanceRow> rows;  // newest first
  MatchCounters totals{};
  MatchCounters bonusTotals{};
  // The game's prize tiers ("4+1"), best first; empty for a game that lists
  // none, whose table counts the matches of 3 and more as it always has.
  // With tiers the columns are the tiers: each ticket wins the prize of the
  // first tier its "main+second" matches reach (PrizeTierWon), its second
  // number being its second-drum matches, or the bonus where the game has
  // no second drum.
  std::vector<PrizeTier> tiers;
  std::vector<int32_t> tierTotals;
  int extraCount = 0;  // the second drum's numbers shown with each drawing
};

// Counts the set over the drawings from `end` back to `start`. A ticket
// matches the bonus by its own bonus number when the set has them, else by
// any of its numbers; a ticket with fewer than 3 matches counts nowhere.
// The condition of the wheel is met when at least "if n" of the drawn
// numbers are among the N wheeled numbers (never when n is 0).
PastPerformance ComputePastPerformance(const TicketSet& set, const DrawDatabase& db, const DrawDate& end,
                                       const DrawDate& start);
// The same, calling `progress` with the drawings counted so far and all of
// them after every few dozen drawings and at the end; when it answers false
// the count stops and there are no results.
std::optional<PastPerformance> ComputePastPerformance(const TicketSet& set, const DrawDatabase& db,
                                                      const DrawDate& end, const DrawDate& start,
                                                      const std::function<bool(int done, int total)>& progress);
// The busy notice of a long count.
inline constexpr const char* kPastPerformanceNotice = "Processing Past Performance.";
std::string PastPerformanceProgressLine(int done, int total);

// "Past Performance for %s", the name cut at its first two blanks.
std::string PastPerformanceCaption(const std::string& databaseName);

// The count columns: one per tier, else matches 3..p (and +B with a bonus).
int PastPerformanceCountColumns(const PastPerformance& result);
// The texts of the table; tabs separate the columns. A game with a second
// drum shows its numbers after the drawn ones (" + 04").
std::string PastPerformanceHeading(const PastPerformance& result);
std::string PastPerformanceRowText(const PastPerformance& result, const PastPerformanceRow& row);
std::string PastPerformanceTotalsText(const PastPerformance& result);
// "From %d/%d/%d to %d/%d/%d": the results' own range.
std::string PastPerformanceRangeText(const PastPerformance& result);
inline constexpr const char* kPastPerformanceLegendRed = "Red -";
inline constexpr const char* kPastPerformanceLegend = " Indicates that the condition of the wheel was met.";

// One CSV row per drawing with a heading row and a totals row.
std::string PastPerformanceCsv(const PastPerformance& result);

// Where everything goes for a character width and line height.
struct PastPerformanceLayout {
  int charWidth = 0;
  int lineHeight = 0;
  std::vector<int> tabStops;  // measured from kPastPerformanceTabOrigin
  int right = 0;               // R, the frame's right edge
  int headingY = 0;
  int headingLineY = 0;
  int rowsTop = 0;
  int separatorY = 0;          // between the rows and the totals
  int totalsY = 0;
  int rangeY = 0;
  int bottom = 0;              // B, the frame's bottom edge
  int dividerX = 0;            // the vertical line after the dates
  int legendY = 0;
};
inline constexpr int kPastPerformanceLeft = 20;
inline constexpr int kPastPerformanceTabOrigin = 1;
// Each stop lies at least a gap past the widest text of its column and
// never before its place in the plain layout.
PastPerformanceLayout LayOutPastPerformance(Canvas& canvas, const PastPerformance& result, Extent cell);

struct PastPerformanceScroll {
  int columns = 0;
  int lines = 0;
};
// 80 columns; enough lines for every row, the totals and the legend.
PastPerformanceScroll PastPerformanceScrollRange(const PastPerformance& result);

// Draws the table in logical coordinates; only the rows that fall into the
// view from `viewTop` down `viewHeight` pixels are drawn.
void PaintPastPerformance(Canvas& canvas, const PastPerformance& result, Extent cell, int viewTop,
                          int viewHeight);
// The same with a layout made before on a canvas of the same font.
void PaintPastPerformance(Canvas& canvas, const PastPerformance& result, const PastPerformanceLayout& layout,
                          int viewTop, int viewHeight);

}  // namespace pelmora
