// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics engine: counts over a range of drawings of the open history
// database. Nothing is kept between calls.
#include <array>
#include <cstdint>

#include "history/draw_database.h"
#include "platform/processing_dialog.h"

namespace pelmora {

enum class ChartKind { Numbers = 0, Pairs = 1, Skipping = 2, Bonus = 3, Cluster = 4 };

struct FrequencyEntry {
  int16_t number = 0;  // 1..60
  int16_t count = 0;
  friend bool operator==(const FrequencyEntry&, const FrequencyEntry&) = default;
};
// Entry k starts as number k + 1 with count 0.
using FrequencyTable = std::array<FrequencyEntry, 60>;

struct PairEntry {
  int16_t higher = 0;
  int16_t lower = 0;
  uint16_t count = 0;
  friend bool operator==(const PairEntry&, const PairEntry&) = default;
};
inline constexpr int kPairCount = 1770;  // every unordered pair of 1..60
using PairList = std::array<PairEntry, kPairCount>;

// Row r, column c stand for the numbers r + 1 and c + 1.
using PairMatrix = std::array<std::array<int16_t, 60>, 60>;
// Row r is the number r + 1; column c (0..58) counts returns after exactly c
// drawings without it, column 59 returns after 59 or more.
using SkipMatrix = std::array<std::array<int16_t, 60>, 60>;
using SkipPeak = std::array<int16_t, 60>;

struct SkipTable {
  SkipMatrix matrix{};
  SkipPeak peak{};
};

// The bonus is counted as one more drawn number when the option asks for it
// and the database has bonus numbers.
bool BonusCounted(const DrawDatabase& db, bool useBonus);

enum class FrequencyOrder {
  // The first H entries sorted by count ascending with the selection
  // procedure (ties as it leaves them); entries H..59 stay in place. The hot
  // and cold picks walk this form.
  SortedByCount,
  // Entries 0..H-1 in number order, for the charts.
  NumberOrder,
};

// Counts every drawn number (and the bonus when it is counted) of the range;
// a number outside 1..60 is not counted. The range is clipped to the table.
FrequencyTable CountNumbers(const DrawDatabase& db, DrawRange range, bool bonusCounted,
                            FrequencyOrder order);
// Entries 0..H-1 in number order, counting bonus numbers only.
FrequencyTable CountBonusNumbers(const DrawDatabase& db, DrawRange range);
// How often each second-drum number was drawn over the range: entries for
// 1..M in number order; none for a game without a second drum. Numbers
// outside 1..M are left out.
std::vector<FrequencyEntry> CountExtraNumbers(const DrawDatabase& db, DrawRange range);
// Pair totals below the diagonal; the diagonal and above hold -1.
PairMatrix BuildPairMatrix(const DrawDatabase& db, DrawRange range, bool bonusCounted);
// Every pair, sorted by count descending with the selection procedure, shown
// behind the busy notice "Processing Pairs Data.".
PairList ListPairs(const DrawDatabase& db, DrawRange range, bool bonusCounted,
                   ProcessingDialog& processing);
// Walks the range oldest to newest; a return within one drawing (a number
// that is also the bonus) is no skip. SkipPeak is set for rows 0..H-1.
SkipTable BuildSkipMatrix(const DrawDatabase& db, DrawRange range, bool bonusCounted);

// The two orders the picks depend on, ties included. Each gives exactly what
// the selection procedure gives: for every position p, the first entry of
// p..end with the smallest (largest) count is exchanged with entry p.
// The first `highest` entries by count ascending; the others stay in place.
void SortByCountAscending(FrequencyTable& table, int highest);
// The whole list by count descending (counts compared as unsigned).
void SortByCountDescending(PairList& pairs);

// Numbers chart: (D*P, plus D when the bonus is counted) / H; bonus chart: D / H.
// Single precision; 0 when H is not above 0.
float StatisticalAverage(ChartKind kind, int drawCount, int pickSize, int highestNumber,
                         bool bonusCounted);
// HOT (drawn red) when the count is strictly above the average.
bool IsHotNumber(int count, float average);
// The count of the tenth pair of the sorted list; cells at or above it are highlighted.
int TopPairThreshold(const PairList& sortedPairs);
bool IsTopPairCell(int cell, int threshold);
// A skip cell is highlighted when it reaches its row's peak.
bool IsSkipHighlight(int cell, int rowPeak);

}  // namespace pelmora
