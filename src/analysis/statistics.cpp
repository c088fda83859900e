// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/statistics.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace pelmora {

namespace {

// Counts how often numbers, pairs and returns after a skip occur in a range of drawings, and ranks
// the counts for the picks and charts. A count clips the range to the stored drawings, then raises
// cells of a freshly made table; main numbers, pairs and skips share one filter that drops values
// out of bounds and appends the bonus on request. Pairs are counted by order of appearance and
// folded into one total afterwards. Both sorts use one tree-based routine whose treatment of ties
// is part of the result.
constexpr int kHighestPossible = kTableNumbers;
constexpr const char* kPairsNotice = "Processing Pairs Data.";

// The drawings of the range that really lie in the table.
struct Slice {
  int first = 0;
  int limit = 0;
};

// The limit is exclusive. With 100 drawings, 90..120 becomes 90..100 and a reversed 50..20 becomes
// the empty 50..50, so the counting loops can index draws without checks of their own.
Slice ClipRange(const DrawDatabase& db, DrawRange range) {
  const int size = static_cast<int>(db.draws.size());
  Slice slice;
  slice.first = std::clamp(range.first, 0, size);
  slice.limit = std::clamp(range.limit, 0, size);
  if (slice.limit < slice.first) slice.limit = slice.first;
  return slice;
}

// At most 7, which together with the bonus fills the 8 slots of DrawNumbers; a larger size could
// write past them.
int PickSize(const DrawDatabase& db) { return std::clamp<int>(db.kind, 0, 7); }

int Highest(const DrawDatabase& db) { return std::clamp<int>(db.numbersInLotto, 0, kHighestPossible); }

// The numbers counted: 1..60 for the games of up to 60 numbers, as the
// tables have always counted them, 1..H above.
int CountableLimit(const DrawDatabase& db) {
  // A game of 49 still counts up to 60, while Highest gives 49 for it; a game of 75 gets 75 from
  // both.
  return std::clamp<int>(db.numbersInLotto, kHighestPlainNumber, kHighestPossible);
}

// The numbers one drawing contributes, in order: its drawn numbers, then the
// bonus when it is counted. Numbers outside 1..99 are left out.
struct DrawNumbers {
  std::array<int16_t, 8> values{};
  int size = 0;
};

// Accepted values are packed to the front, so an unused slot holding 0 leaves no gap. The limit
// must not exceed kHighestPossible, because callers use value - 1 as a table index.
DrawNumbers NumbersOf(const DrawRecord& record, int pickSize, bool bonusCounted, int limit) {
  DrawNumbers out;
  auto add = [&out, limit](int16_t number) {
    if (number >= 1 && number <= limit) out.values[static_cast<size_t>(out.size++)] = number;
  };
  for (int k = 0; k < pickSize; ++k) add(record.numbers[static_cast<size_t>(k)]);
  if (bonusCounted) add(record.bonus);
  return out;
}

void Increment(int16_t& cell) { cell = static_cast<int16_t>(cell + 1); }

}  // namespace

std::vector<FrequencyEntry> CountExtraNumbers(const DrawDatabase& db, DrawRange range) {
  // Without a second drum this is 0: the table stays empty and the range test below rejects every
  // number before it can index it.
  const int highest = db.game.hasExtra() ? std::clamp<int>(db.game.extraHighest, 0, kHighestExtraNumber) : 0;
  std::vector<FrequencyEntry> table;
  for (int n = 1; n <= highest; ++n) table.push_back({static_cast<int16_t>(n), 0});
  const Slice slice = ClipRange(db, range);
  const size_t count = static_cast<size_t>(std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers));
  for (int i = slice.first; i < slice.limit; ++i) {
    const DrawRecord& record = db.draws[static_cast<size_t>(i)];
    for (size_t k = 0; k < count; ++k) {
      const int number = record.extra[k];
      if (number >= 1 && number <= highest) Increment(table[static_cast<size_t>(number - 1)].count);
    }
  }
  return table;
}

namespace {

FrequencyTable FreshTable() {
  FrequencyTable table;
  for (int k = 0; k < kHighestPossible; ++k) {
    table[static_cast<size_t>(k)] = FrequencyEntry{static_cast<int16_t>(k + 1), 0};
  }
  return table;
}

// How often each ordered pair (x, y) of positions a < b occurred, before the fold.
using PairCounts = std::array<std::array<int, kHighestPossible>, kHighestPossible>;

// Kept off the stack: 99 by 99 counters.
std::unique_ptr<PairCounts> CountPairs(const DrawDatabase& db, DrawRange range, bool bonusCounted) {
  auto owned = std::make_unique<PairCounts>();
  PairCounts& counts = *owned;
  const Slice slice = ClipRange(db, range);
  const int pickSize = PickSize(db);
  const int limit = CountableLimit(db);
  for (int i = slice.first; i < slice.limit; ++i) {
    const DrawNumbers numbers = NumbersOf(db.draws[static_cast<size_t>(i)], pickSize, bonusCounted, limit);
    for (int a = 0; a < numbers.size; ++a) {
      for (int b = a + 1; b < numbers.size; ++b) {
        const int x = numbers.values[static_cast<size_t>(a)];
        const int y = numbers.values[static_cast<size_t>(b)];
        // A number that is also the bonus pairs with itself: no pair.
        if (x == y) continue;
        ++counts[static_cast<size_t>(x - 1)][static_cast<size_t>(y - 1)];
      }
    }
  }
  return owned;
}

// The total of the pair of numbers r + 1 > c + 1, whichever came first.
int PairTotal(const PairCounts& counts, int r, int c) {
  // If 5 came before 12 three times and after it twice, cells [4][11] and [11][4] add up to 5. On
  // the diagonal one cell would be added twice, so callers keep r above c.
  return counts[static_cast<size_t>(r)][static_cast<size_t>(c)] +
         counts[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

// Gives the order of the selection procedure without its quadratic cost.
// A tournament tree over the positions keeps, for every subtree, the first
// position holding the best entry among the positions not yet settled; the
// left child wins ties, so the root is always the first best entry of
// p..n-1. After the exchange only the two positions touched are replayed.
template <typename Entry, typename Better>
void SelectionOrder(Entry* entries, int n, Better better) {
  if (n <= 1) return;
  // Rounded up to a power of two: 5 entries get 8 leaves. The root is node 1, the children of node
  // k are 2k and 2k + 1, and spare leaves hold -1, which loses to any position.
  int leaves = 1;
  while (leaves < n) leaves *= 2;
  std::vector<int> winner(static_cast<size_t>(2 * leaves), -1);
  auto at = [&winner](int node) -> int& { return winner[static_cast<size_t>(node)]; };
  auto play = [&](int left, int right) {
    if (left < 0) return right;
    if (right < 0) return left;
    // The right side must be strictly better to win. Numbers 1, 2, 3 with counts 2, 2, 1 sorted
    // ascending end as 3, 2, 1, because 3 is exchanged with 1; a stable sort would give 3, 1, 2.
    return better(entries[right], entries[left]) ? right : left;
  };
  auto replay = [&](int position) {
    for (int node = (leaves + position) / 2; node >= 1; node /= 2) {
      at(node) = play(at(2 * node), at(2 * node + 1));
    }
  };
  for (int i = 0; i < n; ++i) at(leaves + i) = i;
  for (int node = leaves - 1; node >= 1; --node) at(node) = play(at(2 * node), at(2 * node + 1));

  for (int p = 0; p < n; ++p) {
    const int best = at(1);
    if (best != p) {
      std::swap(entries[p], entries[best]);
      replay(best);
    }
    // Position p is settled and leaves the contest, so the next root is chosen from p + 1 onwards.
    // This replay also refreshes the nodes shared with the path of best.
    at(leaves + p) = -1;
    replay(p);
  }
}

}  // namespace

bool BonusCounted(const DrawDatabase& db, bool useBonus) { return useBonus && db.hasBonus != 0; }

void SortByCountAscending(FrequencyTable& table, int highest) {
  SelectionOrder(table.data(), std::clamp(highest, 0, kHighestPossible),
                 [](const FrequencyEntry& a, const FrequencyEntry& b) { return a.count < b.count; });
}

int PairCountOf(const DrawDatabase& db) {
  // 60 numbers give 1770 pairs and 75 give 2775. ListPairs repeats this clamp for its loops; the
  // two must change together, or its list is filled short or past its size.
  const int numbers = std::clamp<int>(db.numbersInLotto, kHighestPlainNumber, kHighestPossible);
  return numbers * (numbers - 1) / 2;
}

DrawDatabase SecondDrumDatabase(const DrawDatabase& db) {
  DrawDatabase drum;
  drum.name = db.name;
  drum.fileName = db.fileName;
  drum.folder = db.folder;
  if (!db.game.hasExtra()) return drum;
  const int count = std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers);
  drum.kind = static_cast<int16_t>(count);
  drum.numbersInLotto = static_cast<int16_t>(std::clamp<int>(db.game.extraHighest, 0, kHighestExtraNumber));
  drum.draws.reserve(db.draws.size());
  for (const DrawRecord& record : db.draws) {
    DrawRecord seen;
    seen.date = record.date;
    // Second-drum numbers move into the main number slots, with kind set to their count, which
    // lets the ordinary counting functions read them.
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) seen.numbers[k] = record.extra[k];
    drum.draws.push_back(seen);
  }
  return drum;
}

void PairList::resize(size_t size) {
  const size_t wanted = std::min<size_t>(size, kMaxPairCount);
  // Shrinking moves size_ alone, so slots beyond it may still hold old pairs; they are cleared
  // here when the list grows again.
  for (size_t i = size_; i < wanted; ++i) entries_[i] = PairEntry{};
  size_ = wanted;
}

void SortByCountDescending(PairList& pairs) {
  SelectionOrder(pairs.data(), static_cast<int>(pairs.size()),
                 [](const PairEntry& a, const PairEntry& b) { return a.count > b.count; });
}

FrequencyTable CountNumbers(const DrawDatabase& db, DrawRange range, bool bonusCounted,
                            FrequencyOrder order) {
  FrequencyTable table = FreshTable();
  const Slice slice = ClipRange(db, range);
  const int pickSize = PickSize(db);
  const int limit = CountableLimit(db);
  for (int i = slice.first; i < slice.limit; ++i) {
    const DrawNumbers numbers = NumbersOf(db.draws[static_cast<size_t>(i)], pickSize, bonusCounted, limit);
    for (int k = 0; k < numbers.size; ++k) {
      Increment(table[static_cast<size_t>(numbers.values[static_cast<size_t>(k)] - 1)].count);
    }
  }
  // Must follow the counting loop, which finds an entry by number - 1; sorting breaks that link.
  if (order == FrequencyOrder::SortedByCount) SortByCountAscending(table, Highest(db));
  return table;
}

FrequencyTable CountBonusNumbers(const DrawDatabase& db, DrawRange range) {
  FrequencyTable table = FreshTable();
  const Slice slice = ClipRange(db, range);
  for (int i = slice.first; i < slice.limit; ++i) {
    const int bonus = db.draws[static_cast<size_t>(i)].bonus;
    if (bonus >= 1 && bonus <= CountableLimit(db)) Increment(table[static_cast<size_t>(bonus - 1)].count);
  }
  return table;
}

PairMatrix BuildPairMatrix(const DrawDatabase& db, DrawRange range, bool bonusCounted) {
  const auto owned = CountPairs(db, range, bonusCounted);
  const PairCounts& counts = *owned;
  PairMatrix matrix;
  for (int r = 0; r < kHighestPossible; ++r) {
    for (int c = 0; c < kHighestPossible; ++c) {
      // The -1 cells can never reach a threshold from TopPairThreshold, which is a count of at
      // least 0.
      matrix[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          r > c ? static_cast<int16_t>(PairTotal(counts, r, c)) : int16_t{-1};
    }
  }
  return matrix;
}

PairList ListPairs(const DrawDatabase& db, DrawRange range, bool bonusCounted,
                   ProcessingDialog& processing) {
  const ProcessingScope notice(processing, kPairsNotice);
  const auto owned = CountPairs(db, range, bonusCounted);
  const PairCounts& counts = *owned;
  PairList pairs;
  pairs.resize(static_cast<size_t>(PairCountOf(db)));
  const int numbers = std::clamp<int>(db.numbersInLotto, kHighestPlainNumber, kHighestPossible);
  size_t next = 0;
  for (int r = 1; r < numbers; ++r) {
    for (int c = 0; c < r; ++c) {
      // Pairs go in as (2,1), (3,1), (3,2), (4,1) and so on. The sort resolves ties from this
      // starting order, so changing the loops would change how equally frequent pairs rank.
      pairs[next++] = PairEntry{static_cast<int16_t>(r + 1), static_cast<int16_t>(c + 1),
                                static_cast<uint16_t>(PairTotal(counts, r, c))};
    }
  }
  SortByCountDescending(pairs);
  return pairs;
}

SkipTable BuildSkipMatrix(const DrawDatabase& db, DrawRange range, bool bonusCounted) {
  SkipTable table;
  const Slice slice = ClipRange(db, range);
  const int pickSize = PickSize(db);
  const int limit = CountableLimit(db);
  std::array<int, kHighestPossible> lastSeen;
  // -1 marks a number not yet met in the range, so its first sighting counts no return. 0 could
  // not serve, being a valid drawing index.
  lastSeen.fill(-1);
  for (int i = slice.limit - 1; i >= slice.first; --i) {
    const DrawNumbers numbers = NumbersOf(db.draws[static_cast<size_t>(i)], pickSize, bonusCounted, limit);
    for (int k = 0; k < numbers.size; ++k) {
      const size_t row = static_cast<size_t>(numbers.values[static_cast<size_t>(k)] - 1);
      if (lastSeen[row] >= 0) {
        const int gap = lastSeen[row] - i;
        // A gap of 0 is the same number twice in one drawing.
        if (gap >= 1) {
          // Seen at index 10 and again at 7, the gap is 3 and column 2 counts it: two drawings
          // passed without the number. Gaps of 60 and more share column 59.
          const int column = gap >= kSkipColumns ? kSkipColumns - 1 : gap - 1;
          Increment(table.matrix[row][static_cast<size_t>(column)]);
        }
      }
      lastSeen[row] = i;
    }
  }
  const int highest = Highest(db);
  for (int r = 0; r < highest; ++r) {
    const auto& row = table.matrix[static_cast<size_t>(r)];
    table.peak[static_cast<size_t>(r)] = std::max<int16_t>(0, *std::max_element(row.begin(), row.end()));
  }
  return table;
}

float StatisticalAverage(ChartKind kind, int drawCount, int pickSize, int highestNumber,
                         bool bonusCounted) {
  if (highestNumber <= 0) return 0.0f;
  int drawn = drawCount;
  // 100 drawings of 6 from 49 with the bonus give 700 / 49, about 14.29, so a count of 15 is hot
  // and 14 is not. The bonus chart gives 100 / 49, about 2.04.
  if (kind != ChartKind::Bonus) drawn = drawCount * pickSize + (bonusCounted ? drawCount : 0);
  return static_cast<float>(drawn) / static_cast<float>(highestNumber);
}

bool IsHotNumber(int count, float average) { return static_cast<float>(count) > average; }

// Index 9 is the tenth pair only after SortByCountDescending. Pairs tied with it also reach the
// threshold, so more than ten cells can be highlighted.
int TopPairThreshold(const PairList& sortedPairs) { return sortedPairs[9].count; }

bool IsTopPairCell(int cell, int threshold) { return cell >= threshold; }

bool IsSkipHighlight(int cell, int rowPeak) { return cell >= rowPeak; }

}  // namespace pelmora
