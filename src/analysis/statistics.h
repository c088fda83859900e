// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics engine: counts over a range of drawings of the open history
// database. Nothing is kept between calls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "history/draw_database.h"
#include "platform/processing_dialog.h"

namespace pelmora {

enum class ChartKind { Numbers = 0, Pairs = 1, Skipping = 2, Bonus = 3, Cluster = 4 };

// The tables hold every number a game can have, 1..99; a game of H numbers
// uses the first H entries (rows, columns), the rest stay as made.
inline constexpr int kTableNumbers = kHighestGameNumber;

struct FrequencyEntry {
  int16_t number = 0;  // 1..99
  int16_t count = 0;
  friend bool operator==(const FrequencyEntry&, const FrequencyEntry&) = default;
};
// Entry k starts as number k + 1 with count 0.
using FrequencyTable = std::array<FrequencyEntry, kTableNumbers>;

struct PairEntry {
  int16_t higher = 0;
  int16_t lower = 0;
  uint16_t count = 0;
  friend bool operator==(const PairEntry&, const PairEntry&) = default;
};
inline constexpr int kPairCount = 1770;  // every unordered pair of 1..60
inline constexpr int kMaxPairCount = kTableNumbers * (kTableNumbers - 1) / 2;  // of 1..99
// The pairs of a game: those of 1..60 for the games of up to 60 numbers (as
// they have always been listed), of 1..H above.
int PairCountOf(const DrawDatabase& db);
// The pairs in a list of up to kMaxPairCount entries; a new list holds
// kPairCount entries {0, 0, 0}.
class PairList {
 public:
  using value_type = PairEntry;
  using iterator = PairEntry*;
  using const_iterator = const PairEntry*;

  size_t size() const { return size_; }
  // Clamped to 0..kMaxPairCount; new entries are {0, 0, 0}.
  void resize(size_t size);
  PairEntry& operator[](size_t i) { return entries_[i]; }
  const PairEntry& operator[](size_t i) const { return entries_[i]; }
  PairEntry* data() { return entries_.data(); }
  const PairEntry* data() const { return entries_.data(); }
  iterator begin() { return entries_.data(); }
  iterator end() { return entries_.data() + size_; }
  const_iterator begin() const { return entries_.data(); }
  const_iterator end() const { return entries_.data() + size_; }
  friend bool operator==(const PairList& a, const PairList& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::array<PairEntry, kMaxPairCount> entries_{};
  size_t size_ = kPairCount;
};

// Row r, column c stand for the numbers r + 1 and c + 1.
using PairMatrix = std::array<std::array<int16_t, kTableNumbers>, kTableNumbers>;
// Row r is the number r + 1; column c (0..58) counts returns after exactly c
// drawings without it, column 59 returns after 59 or more.
inline constexpr int kSkipColumns = 60;
using SkipMatrix = std::array<std::array<int16_t, kSkipColumns>, kTableNumbers>;
using SkipPeak = std::array<int16_t, kTableNumbers>;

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
// a number outside 1..60 (1..H for a game above 60) is not counted. The
// range is clipped to the table.
FrequencyTable CountNumbers(const DrawDatabase& db, DrawRange range, bool bonusCounted,
                            FrequencyOrder order);
// Entries 0..H-1 in number order, counting bonus numbers only.
FrequencyTable CountBonusNumbers(const DrawDatabase& db, DrawRange range);
// How often each second-drum number was drawn over the range: entries for
// 1..M in number order; none for a game without a second drum. Numbers
// outside 1..M are left out.
std::vector<FrequencyEntry> CountExtraNumbers(const DrawDatabase& db, DrawRange range);
// The second drum seen as a game of its own: kind c, numbersInLotto M, no
// bonus, each drawing's numbers its second-drum numbers; name, dates and
// order as the database's. Every count above then gives the second drum's
// chart and tables. Empty of drawings for a game without a second drum.
DrawDatabase SecondDrumDatabase(const DrawDatabase& db);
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
