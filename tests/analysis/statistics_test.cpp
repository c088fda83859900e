// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "analysis/real_draws.h"
#include "platform/fake_processing_dialog.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;

// Fills the number slots in the order given, without sorting, so tests can feed drawings whose
// entries are out of order. Slots past the end of the list keep what a fresh DrawRecord holds. The
// list must not be longer than the record's slots, because k is not checked. A bonus of 0 stands
// for a drawing without one.
DrawRecord Draw(std::initializer_list<int> numbers, int bonus = 0) {
  DrawRecord record;
  size_t k = 0;
  for (int n : numbers) record.numbers[k++] = static_cast<int16_t>(n);
  record.bonus = static_cast<int16_t>(bonus);
  return record;
}

// The drawings are taken in table order, newest first, so a lower index means a more recent
// drawing. The skip tests depend on this.
DrawDatabase Database(int kind, int highest, bool hasBonus, std::vector<DrawRecord> draws) {
  DrawDatabase db;
  db.kind = static_cast<int16_t>(kind);
  db.numbersInLotto = static_cast<int16_t>(highest);
  db.hasBonus = hasBonus ? 1 : 0;
  db.draws = std::move(draws);
  return db;
}

// Ranges are half open: limit is one past the last drawing, so an empty table gives the empty
// range [0, 0).
DrawRange Whole(const DrawDatabase& db) { return DrawRange{0, static_cast<int>(db.draws.size())}; }

// The two selection procedures written out plainly: the orders every faster
// sort has to reproduce.
FrequencyTable PlainAscending(FrequencyTable table, int highest) {
  // Only the first `highest` entries take part; those behind them keep their places.
  for (int p = 0; p < highest; ++p) {
    int best = p;
    for (int i = p + 1; i < highest; ++i) {
      // The strict comparison picks the earliest of equal counts, so a table whose counts are all
      // equal is left as it was.
      if (table[static_cast<size_t>(i)].count < table[static_cast<size_t>(best)].count) best = i;
    }
    // The swap throws the displaced entry back to where the smallest one stood, so ties do not
    // keep their order. Numbers 1, 2, 3 with counts 1, 1, 0 come out as 3, 2, 1, where a stable
    // sort would give 3, 1, 2. A faster sort has to reproduce this too.
    std::swap(table[static_cast<size_t>(p)], table[static_cast<size_t>(best)]);
  }
  return table;
}

// Same procedure with the largest count first and over the whole list. Again the first of equal
// counts wins and the swap can reorder ties.
PairList PlainDescending(PairList pairs) {
  for (int p = 0; p < kPairCount; ++p) {
    int best = p;
    for (int i = p + 1; i < kPairCount; ++i) {
      if (pairs[static_cast<size_t>(i)].count > pairs[static_cast<size_t>(best)].count) best = i;
    }
    std::swap(pairs[static_cast<size_t>(p)], pairs[static_cast<size_t>(best)]);
  }
  return pairs;
}

// (2,1), (3,1), (3,2), ... (60,59) with the counts of the matrix.
PairList GenerationOrder(const PairMatrix& matrix) {
  PairList pairs;
  size_t next = 0;
  for (int r = 1; r < 60; ++r) {
    // Stopping before the diagonal leaves out the -1 cells, which would become 65535 in the
    // unsigned count. The pair (h, l) lands at index (h-1)(h-2)/2 + l-1, so (4, 3) is at 3 + 2 =
    // 5.
    for (int c = 0; c < r; ++c) {
      pairs[next++] = PairEntry{static_cast<int16_t>(r + 1), static_cast<int16_t>(c + 1),
                                static_cast<uint16_t>(matrix[static_cast<size_t>(r)][static_cast<size_t>(c)])};
    }
  }
  return pairs;
}

// Valid only for a table in number order, where number n sits at index n - 1. After sorting by
// count the index no longer tells the number.
int Count(const FrequencyTable& table, int number) {
  return table[static_cast<size_t>(number - 1)].count;
}

TEST(StatisticsTest, OneDrawingWithAndWithoutTheBonus) {
  // The drawing holds 1 to 6 in mixed order and 7 as the bonus, so "n <= drawn" below is the whole
  // test for a counted number.
  const DrawDatabase db = Database(6, 49, true, {Draw({4, 1, 6, 2, 5, 3}, 7)});
  for (const bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus counted" : "bonus not counted");
    const int drawn = bonus ? 7 : 6;
    const FrequencyTable chart = CountNumbers(db, Whole(db), bonus, FrequencyOrder::NumberOrder);
    for (int n = 1; n <= 60; ++n) {
      EXPECT_EQ(chart[static_cast<size_t>(n - 1)].number, n);
      EXPECT_EQ(Count(chart, n), n <= drawn ? 1 : 0) << n;
    }

    const FrequencyTable sorted = CountNumbers(db, Whole(db), bonus, FrequencyOrder::SortedByCount);
    EXPECT_EQ(sorted, PlainAscending(chart, 49));
    // Ascending order puts the numbers not drawn first: 43 zeros and then 6 ones, or 42 and 7 with
    // the bonus.
    for (int k = 0; k < 49; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)].count, k < 49 - drawn ? 0 : 1);

    FakeProcessingDialog notice;
    const PairList pairs = ListPairs(db, Whole(db), bonus, notice);
    // The notice is opened once and is already closed when ListPairs returns.
    EXPECT_THAT(notice.events, ElementsAre("open:Processing Pairs Data.", "close"));
    // Each drawn number pairs with each other one once: 6 * 5 / 2 = 15, or 7 * 6 / 2 = 21 with the
    // bonus.
    const int drawnPairs = drawn * (drawn - 1) / 2;
    // Collected as a set because this test asks which pairs lead the list, not how the ties among
    // them are ordered.
    std::set<std::pair<int, int>> head;
    for (int k = 0; k < kPairCount; ++k) {
      const PairEntry& entry = pairs[static_cast<size_t>(k)];
      EXPECT_EQ(entry.count, k < drawnPairs ? 1 : 0) << k;
      if (k < drawnPairs) head.insert({entry.higher, entry.lower});
    }
    std::set<std::pair<int, int>> expected;
    for (int h = 2; h <= drawn; ++h) {
      for (int l = 1; l < h; ++l) expected.insert({h, l});
    }
    EXPECT_EQ(head, expected);
  }
}

// Both the caller's wish and the game's own bonus flag must be set; either one missing switches
// the bonus off.
TEST(StatisticsTest, BonusIsCountedOnlyWhenAskedAndPresent) {
  EXPECT_TRUE(BonusCounted(Database(6, 49, true, {}), true));
  EXPECT_FALSE(BonusCounted(Database(6, 49, true, {}), false));
  EXPECT_FALSE(BonusCounted(Database(6, 49, false, {}), true));
}

TEST(StatisticsTest, PairTotalsLieBelowTheDiagonalWhateverTheEntryOrder) {
  // 9 before 2 in one drawing and after it in the other: both land in (9, 2).
  const DrawDatabase db = Database(5, 39, true, {Draw({9, 2, 31, 32, 33}, 12), Draw({2, 9, 20, 21, 22}, 30)});
  const PairMatrix plain = BuildPairMatrix(db, Whole(db), false);
  // The row is the higher number less one and the column the lower number less one, so [8][1] is
  // the pair (9, 2).
  EXPECT_EQ(plain[8][1], 2);
  // 30 appears only as a bonus, so its pair with 2 stays at 0 until the bonus is counted.
  EXPECT_EQ(plain[29][1], 0);
  EXPECT_EQ(plain[31][30], 1);
  const PairMatrix withBonus = BuildPairMatrix(db, Whole(db), true);
  EXPECT_EQ(withBonus[29][1], 1);  // 2 and the bonus 30 of the second drawing
  EXPECT_EQ(withBonus[29][8], 1);
  EXPECT_EQ(withBonus[31][11], 1);  // the bonus 12 comes after 32 in its drawing
  for (const PairMatrix* matrix : {&plain, &withBonus}) {
    for (size_t r = 0; r < 60; ++r) {
      // The diagonal and everything above it hold -1, which keeps "not a pair" apart from "never
      // drawn together", which is 0.
      for (size_t c = r; c < 60; ++c) ASSERT_EQ((*matrix)[r][c], -1) << r << "," << c;
    }
  }
}

TEST(StatisticsTest, PairCellsCountTheDrawingsHoldingBothNumbers) {
  // This file runs from oldest to newest, so the reader has to reverse it.
  DrawDatabase db = testing::ReadRealDraws(testing::SharedDataFile("canada-lotto-649.csv"), false, 49);
  ASSERT_GT(db.draws.size(), 300u);
  // Keeps the 300 newest drawings, which bounds the brute-force recount below.
  db.draws.resize(300);
  // Leaves 20 drawings outside the range at each end, so a count that strays past either limit can
  // show up as a difference.
  const PairMatrix matrix = BuildPairMatrix(db, DrawRange{20, 280}, true);
  for (int higher = 2; higher <= 60; ++higher) {
    for (int lower = 1; lower < higher; ++lower) {
      int both = 0;
      for (int i = 20; i < 280; ++i) {
        const DrawRecord& d = db.draws[static_cast<size_t>(i)];
        // The bonus is treated like a seventh number. Using flags means a drawing adds at most 1
        // to a pair.
        bool hasHigher = d.bonus == higher;
        bool hasLower = d.bonus == lower;
        for (size_t k = 0; k < 6; ++k) {
          hasHigher = hasHigher || d.numbers[k] == higher;
          hasLower = hasLower || d.numbers[k] == lower;
        }
        both += hasHigher && hasLower ? 1 : 0;
      }
      ASSERT_EQ(matrix[static_cast<size_t>(higher - 1)][static_cast<size_t>(lower - 1)], both)
          << higher << "," << lower;
    }
  }
}

// One number drawn twice, and the column its gap should fall in. The gap is older - newer - 1, the
// drawings in between: 10 and 12 give column 1.
struct SkipCase {
  const char* name;
  int newer;  // indices where the number 7 is drawn
  int older;
  DrawRange range;
  int column;  // -1: the row stays all zeros
};

// The last column gathers all gaps of 59 or more, so 80 and 10, with 69 drawings between them,
// also land in column 59. When the range holds only one of the two drawings there is no return,
// and the row stays at zero.
TEST(StatisticsTest, SkipGapsGoToTheirColumns) {
  const SkipCase cases[] = {
      {"consecutive drawings", 10, 11, {0, 100}, 0},
      {"one drawing skipped", 10, 12, {0, 100}, 1},
      {"58 skipped", 10, 69, {0, 100}, 58},
      {"59 skipped", 10, 70, {0, 100}, 59},
      {"drawn at 80 and 10", 10, 80, {0, 100}, 59},
      {"older one before the range", 10, 80, {0, 75}, -1},
      {"newer one after the range", 10, 80, {15, 100}, -1},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every drawing holds 41..46, so those come back after 0 skipped drawings each time.
    std::vector<DrawRecord> draws(100, Draw({41, 42, 43, 44, 45, 46}));
    // Slot 0 held 41, so 7 takes its place in these two drawings. The checks below look only at
    // row 6, which belongs to 7.
    draws[static_cast<size_t>(c.newer)].numbers[0] = 7;
    draws[static_cast<size_t>(c.older)].numbers[0] = 7;
    const DrawDatabase db = Database(6, 49, false, draws);
    const SkipTable skips = BuildSkipMatrix(db, c.range, false);
    for (size_t column = 0; column < 60; ++column) {
      EXPECT_EQ(skips.matrix[6][column], static_cast<int>(column) == c.column ? 1 : 0) << column;
    }
    // The peak is the largest cell of the row: 1 for the single return, 0 without one.
    EXPECT_EQ(skips.peak[6], c.column >= 0 ? 1 : 0);
  }
}

TEST(StatisticsTest, SkipPeaksAndTheirHighlight) {
  // 3 returns after 0, 0 and 2 skipped drawings; 4 never returns.
  const DrawDatabase db = Database(5, 10, false,
                                   {Draw({3, 4, 5, 6, 7}), Draw({8, 9, 10, 1, 2}), Draw({1, 2, 8, 9, 10}),
                                    Draw({3, 1, 2, 9, 10}), Draw({3, 5, 6, 7, 8}), Draw({3, 1, 2, 5, 6})});
  // 3 is drawn at indices 0, 3, 4 and 5, which gives gaps of 2, 0 and 0: two returns in column 0
  // and one in column 2. 4 is drawn only at index 0.
  const SkipTable skips = BuildSkipMatrix(db, Whole(db), false);
  EXPECT_EQ(skips.matrix[2][0], 2);
  EXPECT_EQ(skips.matrix[2][2], 1);
  EXPECT_EQ(skips.peak[2], 2);
  EXPECT_EQ(skips.peak[3], 0);
  for (size_t c = 0; c < 60; ++c) {
    EXPECT_EQ(IsSkipHighlight(skips.matrix[2][c], skips.peak[2]), c == 0) << c;
    // With a peak of 0 the zero cells all match it, so the row of a number that never returned is
    // highlighted from end to end.
    EXPECT_TRUE(IsSkipHighlight(skips.matrix[3][c], skips.peak[3])) << c;
  }
  // Peaks only for the numbers of the game.
  for (size_t r = 10; r < 60; ++r) EXPECT_EQ(skips.peak[r], 0);
}

TEST(StatisticsTest, NumbersOutsideTheGameAndRepeatsAreNotCounted) {
  // A bonus of 0 (a drawing stored without one), numbers out of 1..60, and a
  // bonus equal to a drawn number.
  const DrawDatabase db = Database(6, 49, true,
                                   {Draw({1, 2, 3, 4, 5, 6}, 3), Draw({61, -4, 0, 8, 9, 10}, 0),
                                    Draw({11, 12, 13, 14, 15, 16}, 75)});
  const FrequencyTable chart = CountNumbers(db, Whole(db), true, FrequencyOrder::NumberOrder);
  int total = 0;
  for (const FrequencyEntry& entry : chart) total += entry.count;
  EXPECT_EQ(total, 6 + 1 + 3 + 6);
  // Drawn once as a number and once as the bonus of the same drawing; the frequency table counts
  // both.
  EXPECT_EQ(Count(chart, 3), 2);

  const FrequencyTable bonus = CountBonusNumbers(db, Whole(db));
  int bonusTotal = 0;
  for (const FrequencyEntry& entry : bonus) bonusTotal += entry.count;
  // Of the three bonuses only 3 lies within 1..60; 0 and 75 are passed over.
  EXPECT_EQ(bonusTotal, 1);
  EXPECT_EQ(Count(bonus, 3), 1);

  // 3 drawn and as its own bonus: no pair of equal numbers, no gap of 0.
  const SkipTable skips = BuildSkipMatrix(db, Whole(db), true);
  EXPECT_EQ(skips.matrix[2], (std::array<int16_t, 60>{}));
  const PairMatrix matrix = BuildPairMatrix(db, Whole(db), true);
  EXPECT_EQ(matrix[2][2], -1);
  EXPECT_EQ(matrix[9][7], 1);  // 8 and 10 still pair in the drawing with bad numbers
  NoProcessingDialog notice;
  const PairList pairs = ListPairs(db, Whole(db), true, notice);
  int pairTotal = 0;
  for (const PairEntry& entry : pairs) {
    EXPECT_NE(entry.higher, entry.lower);
    pairTotal += entry.count;
  }
  // The 21 position pairs of 1..6 and the bonus 3 less the pair (3, 3); 3 pairs
  // of 8, 9, 10; 15 of 11..16.
  EXPECT_EQ(pairTotal, 20 + 3 + 15);
}

TEST(StatisticsTest, SortedFormLeavesEntriesAboveTheHighestInPlace) {
  // 55 lies beyond the game's 49 numbers: it is counted but not sorted.
  const DrawDatabase db = Database(6, 49, false, {Draw({49, 48, 47, 1, 2, 55}), Draw({49, 48, 3, 4, 5, 6})});
  const FrequencyTable sorted = CountNumbers(db, Whole(db), false, FrequencyOrder::SortedByCount);
  // Sorting stops at the game's highest number, so places 49 to 59 still hold 50 to 60 in number
  // order, with 55 keeping its count of 1.
  for (int k = 49; k < 60; ++k) {
    EXPECT_EQ(sorted[static_cast<size_t>(k)].number, k + 1);
    EXPECT_EQ(sorted[static_cast<size_t>(k)].count, k + 1 == 55 ? 1 : 0);
  }
  // 48 and 49 were each drawn twice, so they fill the last two sorted places.
  EXPECT_EQ(sorted[47].count, 2);
  EXPECT_EQ(sorted[48].count, 2);
}

TEST(StatisticsTest, AllCountsEqualKeepTheNumberAndGenerationOrders) {
  const DrawDatabase db = Database(6, 12, false, {Draw({7, 8, 9, 10, 11, 12}), Draw({6, 5, 4, 3, 2, 1})});
  // Numbers 1 to 12 all have count 1, and 13 to 60 have 0. A sort over all 60 entries would bring
  // the zeros to the front; one limited to the game's 12 numbers moves nothing.
  const FrequencyTable sorted = CountNumbers(db, Whole(db), false, FrequencyOrder::SortedByCount);
  for (int k = 0; k < 60; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)].number, k + 1);

  NoProcessingDialog notice;
  // An empty range makes all pair counts 0, so the descending sort sees nothing but ties and must
  // leave the generation order alone.
  const PairList pairs = ListPairs(db, DrawRange{2, 2}, false, notice);
  EXPECT_EQ(pairs, GenerationOrder(BuildPairMatrix(db, DrawRange{2, 2}, false)));
  EXPECT_EQ(pairs[0], (PairEntry{2, 1, 0}));
  EXPECT_EQ(pairs[5], (PairEntry{4, 3, 0}));
  EXPECT_EQ(pairs[kPairCount - 1], (PairEntry{60, 59, 0}));
}

TEST(StatisticsTest, EmptyRangesCountNothing) {
  const DrawDatabase db = Database(6, 49, true, {Draw({1, 2, 3, 4, 5, 6}, 7), Draw({1, 2, 3, 4, 5, 6}, 7)});
  // Four ways of being empty in a table of two drawings: at its end, inside it, with the limit
  // below the first index, and wholly beyond the table.
  for (const DrawRange range : {DrawRange{2, 2}, DrawRange{1, 1}, DrawRange{2, 0}, DrawRange{5, 9}}) {
    SCOPED_TRACE(::testing::Message() << "[" << range.first << ", " << range.limit << ")");
    const FrequencyTable sorted = CountNumbers(db, range, true, FrequencyOrder::SortedByCount);
    for (int k = 0; k < 60; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)], (FrequencyEntry{static_cast<int16_t>(k + 1), 0}));
    // With nothing counted, both tables are just the numbers 1 to 60 in order with zero counts, so
    // they can be compared directly.
    EXPECT_EQ(CountBonusNumbers(db, range), CountNumbers(db, range, false, FrequencyOrder::NumberOrder));
    EXPECT_EQ(CountBonusNumbers(db, range), sorted);
    FakeProcessingDialog notice;
    const PairList pairs = ListPairs(db, range, true, notice);
    EXPECT_EQ(pairs, GenerationOrder(BuildPairMatrix(db, range, true)));
    EXPECT_EQ(TopPairThreshold(pairs), 0);
    const SkipTable skips = BuildSkipMatrix(db, range, true);
    EXPECT_EQ(skips.matrix, SkipMatrix{});
    EXPECT_EQ(skips.peak, SkipPeak{});
  }
}

TEST(StatisticsTest, RangeIsClippedToTheTable) {
  const DrawDatabase db = Database(6, 49, false, {Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 3, 4, 5, 7})});
  // The range is cut to [0, 2), so the result must equal that of the whole table.
  const FrequencyTable chart = CountNumbers(db, DrawRange{-3, 40}, false, FrequencyOrder::NumberOrder);
  EXPECT_EQ(chart, CountNumbers(db, Whole(db), false, FrequencyOrder::NumberOrder));
  EXPECT_EQ(Count(chart, 1), 2);
}

struct ThresholdCase {
  const char* name;
  std::vector<DrawRecord> draws;
  int threshold;
  int highlighted;  // cells below the diagonal at or above the threshold
};

// The threshold is the count of the tenth pair in the descending list, and cells equal to it are
// highlighted too. With six pairs drawn the tenth count is 0, so all 1770 cells qualify. In the
// tie case the two drawings share 1-2, which leaves 10 + 10 - 1 = 19 distinct pairs, all at or
// above 1.
TEST(StatisticsTest, TopPairLimitIsTheTenthCount) {
  const ThresholdCase cases[] = {
      {"six pairs drawn", {Draw({1, 2, 3, 4, 0})}, 0, 1770},
      {"exactly ten pairs", {Draw({1, 2, 3, 4, 5})}, 1, 10},
      // 1-2 twice; the tenth is one of eighteen pairs drawn once.
      {"ties with the tenth", {Draw({1, 2, 3, 4, 5}), Draw({1, 2, 6, 7, 8})}, 1, 19},
      {"ten above the rest", {Draw({1, 2, 3, 4, 5}), Draw({1, 2, 3, 4, 5}), Draw({1, 2, 6, 7, 8})}, 2, 10},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawDatabase db = Database(5, 39, false, c.draws);
    NoProcessingDialog notice;
    const int threshold = TopPairThreshold(ListPairs(db, Whole(db), false, notice));
    EXPECT_EQ(threshold, c.threshold);
    const PairMatrix matrix = BuildPairMatrix(db, Whole(db), false);
    int highlighted = 0;
    for (size_t r = 0; r < 60; ++r) {
      for (size_t c2 = 0; c2 < 60; ++c2) {
        // Cells holding -1 are not pairs and are left out of the tally.
        if (matrix[r][c2] != -1 && IsTopPairCell(matrix[r][c2], threshold)) ++highlighted;
      }
    }
    EXPECT_EQ(highlighted, c.highlighted);
  }
}

TEST(StatisticsTest, StatisticalAverageAndHotNumbers) {
  struct Case {
    ChartKind kind;
    int draws, pick, highest;
    bool bonus;
    float average;
  };
  // For the number chart the average is draws * (pick, plus 1 with the bonus) / highest, as in
  // 3622 * 7 / 49 = 25354 / 49. For the bonus chart it is draws / highest whatever the bonus flag
  // says, as in 3 / 49. A highest number of 0 gives 0 instead of a division by zero.
  const Case cases[] = {
      {ChartKind::Numbers, 49, 6, 49, false, 6.0f},
      {ChartKind::Numbers, 49, 6, 49, true, 7.0f},
      {ChartKind::Numbers, 3622, 6, 49, true, 25354.0f / 49.0f},
      {ChartKind::Numbers, 10, 5, 39, false, 50.0f / 39.0f},
      {ChartKind::Bonus, 49, 6, 49, true, 1.0f},
      {ChartKind::Bonus, 3, 6, 49, false, 3.0f / 49.0f},
      {ChartKind::Numbers, 0, 6, 49, true, 0.0f},
      {ChartKind::Numbers, 5, 6, 0, false, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(StatisticalAverage(c.kind, c.draws, c.pick, c.highest, c.bonus), c.average);
  }
  // A bonus number drawn exactly as often as the average is COLD.
  const float average = StatisticalAverage(ChartKind::Bonus, 49, 6, 49, true);
  EXPECT_FALSE(IsHotNumber(1, average));
  EXPECT_TRUE(IsHotNumber(2, average));
  // Hot means strictly above the average, so with no drawings a count of 0 against an average of 0
  // is not hot.
  EXPECT_FALSE(IsHotNumber(0, StatisticalAverage(ChartKind::Numbers, 0, 6, 49, false)));
}

TEST(StatisticsTest, FastSortsGiveTheSelectionOrderOnTiedTables) {
  // The fixed seed and the direct use of the engine's output give the same tables on each run, so
  // a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    const int spread = 1 + round % 4;  // counts 0..spread: many ties
    FrequencyTable table;
    for (int k = 0; k < 60; ++k) {
      table[static_cast<size_t>(k)] = FrequencyEntry{static_cast<int16_t>(k + 1),
                                                     static_cast<int16_t>(random() % static_cast<unsigned>(spread + 1))};
    }
    // Runs from 0 to 60, covering an empty sort, a full one and those that must leave a tail
    // untouched.
    const int highest = static_cast<int>(random() % 61);
    FrequencyTable fast = table;
    SortByCountAscending(fast, highest);
    ASSERT_EQ(fast, PlainAscending(table, highest)) << "round " << round;
  }
  for (int round = 0; round < 30; ++round) {
    PairList pairs;
    for (int k = 0; k < kPairCount; ++k) {
      uint16_t count = static_cast<uint16_t>(random() % static_cast<unsigned>(2 + round % 5));
      // Counts above 32767 must still sort above the small ones.
      if (round % 3 == 0 && random() % 50 == 0) count = static_cast<uint16_t>(40000 + random() % 3);
      // Labels that tell every entry apart.
      pairs[static_cast<size_t>(k)] = PairEntry{static_cast<int16_t>(k / 30 + 1),
                                                static_cast<int16_t>(k % 30), count};
    }
    PairList fast = pairs;
    SortByCountDescending(fast);
    ASSERT_EQ(fast, PlainDescending(pairs)) << "round " << round;
  }
}

// newestFirst must match the order of the file, and highest the game's largest number, since it
// also sets how far the frequency sort reaches.
struct RealData {
  const char* file;
  bool newestFirst;
  int highest;
};

TEST(StatisticsTest, RealDrawingsSortAsTheSelectionProcedures) {
  for (const RealData& data : {RealData{"canada-lotto-649.csv", false, 49}, RealData{"uk-lotto.csv", true, 59}}) {
    SCOPED_TRACE(data.file);
    const DrawDatabase db = testing::ReadRealDraws(testing::SharedDataFile(data.file), data.newestFirst, data.highest);
    // Also guarantees that the fixed ranges below, up to index 160 and the last 7 drawings, lie
    // inside the table.
    ASSERT_GT(db.draws.size(), 3000u);
    const int size = static_cast<int>(db.draws.size());
    // The whole table, the 12 newest drawings, 60 from further back, and the 7 oldest.
    for (const DrawRange range : {DrawRange{0, size}, DrawRange{0, 12}, DrawRange{100, 160}, DrawRange{size - 7, size}}) {
      for (const bool bonus : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "[" << range.first << ", " << range.limit << ") bonus " << bonus);
        const FrequencyTable chart = CountNumbers(db, range, bonus, FrequencyOrder::NumberOrder);
        EXPECT_EQ(CountNumbers(db, range, bonus, FrequencyOrder::SortedByCount), PlainAscending(chart, data.highest));
        int total = 0;
        for (const FrequencyEntry& entry : chart) total += entry.count;
        // Two UK drawings were stored without a bonus (0): not counted.
        int bonuses = 0;
        for (int i = range.first; i < range.limit; ++i) bonuses += db.draws[static_cast<size_t>(i)].bonus > 0 ? 1 : 0;
        // Each drawing adds its six numbers, and its bonus when counted and present: [100, 160)
        // gives 360, and up to 60 more with the bonus.
        EXPECT_EQ(total, range.size() * 6 + (bonus ? bonuses : 0));

        NoProcessingDialog notice;
        // The reference starts from the generation order, because the order of ties after the
        // selection procedure depends on where the entries stood before it.
        EXPECT_EQ(ListPairs(db, range, bonus, notice), PlainDescending(GenerationOrder(BuildPairMatrix(db, range, bonus))));

        // Every appearance but the oldest of each number is one return.
        const SkipTable skips = BuildSkipMatrix(db, range, bonus);
        for (int n = 1; n <= 60; ++n) {
          int returns = 0;
          for (int16_t cell : skips.matrix[static_cast<size_t>(n - 1)]) returns += cell;
          // A number drawn 5 times has 4 returns; max keeps a number that was not drawn at 0
          // instead of -1. The sum comes out whole because long gaps are gathered in the last
          // column and not dropped.
          EXPECT_EQ(returns, std::max(0, Count(chart, n) - 1)) << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pelmora
