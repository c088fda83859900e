// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pattern statistics: the shape of the drawings of a date range (odd and
// even, low and high, sums, runs of consecutive numbers, decades, final
// digits, numbers repeated from the drawing before), each class counted
// beside what the game's combinations give: the expected share, exact.
// The window, its picture and printout, and pelmora-cli share the tables
// and the chart drawn here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/draw_table.h"
#include "platform/canvas.h"

namespace pelmora {

enum class PatternKind { OddEven, LowHigh, Sum, Consecutive, Decades, FinalDigits, Repeats };

inline constexpr PatternKind kPatternKinds[] = {PatternKind::OddEven,     PatternKind::LowHigh, PatternKind::Sum,
                                                PatternKind::Consecutive, PatternKind::Decades,
                                                PatternKind::FinalDigits, PatternKind::Repeats};
inline constexpr int kSumBand = 20;  // the sums are counted in bands of 20

// "odd-even", "low-high", "sum", "consecutive", "decades", "final-digits",
// "repeats": the names pelmora-cli takes.
std::string_view PatternKindName(PatternKind kind);
std::optional<PatternKind> PatternKindFromName(std::string_view name);
// "Odd and Even Numbers", ...: the window's and the picture's title.
std::string PatternTitle(PatternKind kind);

struct PatternClass {
  std::string label;       // "3 odd", "100-119", "1-9", ...
  int64_t observed = 0;    // drawings (or numbers drawn) in the class
  double expectedShare = 0;  // the share the game's combinations give
  double expected = 0;     // expectedShare times the total counted
  // For classes of drawings: the combinations of the game in the class
  // (their share of C(H, p) is expectedShare); 0 for classes of numbers.
  uint64_t combinations = 0;
};

struct PatternTable {
  PatternKind kind = PatternKind::OddEven;
  int pick = 0;      // numbers drawn
  int highest = 0;   // from 1..highest
  // What is counted: drawings, or numbers drawn (decades, final digits).
  bool countsNumbers = false;
  int64_t total = 0;  // drawings (or numbers) counted
  std::vector<PatternClass> classes;
};

// The drawings of `range` in the newest-first table of `db`. Repeats
// compare each drawing with the one before it in time (the next in the
// table), so the oldest drawing of the table counts only where it has one.
PatternTable ComputePatterns(const DrawDatabase& db, DrawRange range, PatternKind kind);

// The table's lines, tabs between the columns: class, observed, share,
// expected share, expected count.
std::vector<std::string> PatternLines(const PatternTable& table);
// One CSV row per class, with a heading row.
std::string PatternCsv(const PatternTable& table);

// The chart: one bar per class for what was counted, a black mark across
// each bar at what the combinations lead one to expect, the labels below
// and the title with the range above. Draws into `size` from (0, 0).
void DrawPatternChart(Canvas& canvas, const PatternTable& table, const std::string& rangeText, Extent size);

}  // namespace pelmora
