// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern statistics: the expected shares held to plain enumeration and to
// the textbook formulas, the counts over a small table.
#include "analysis/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "wheels/best_match_count.h"

namespace pelmora {
namespace {

// Holds the pattern tables to results found independently. Game builds a table from a pick size, a
// highest number and drawings listed newest first. With no drawings ComputePatterns still yields
// classes, combinations and expected shares, which are compared with a full enumeration of small
// games and with closed formulas for 6/49. With drawings, the observed counts, the text lines and
// the CSV heading are checked over index ranges of that list.
DrawDatabase Game(int pick, int highest, const std::vector<std::vector<int16_t>>& newestFirst) {
  DrawDatabase db;
  db.kind = static_cast<int16_t>(pick);
  db.numbersInLotto = static_cast<int16_t>(highest);
  for (const auto& numbers : newestFirst) {
    DrawRecord r;
    std::copy(numbers.begin(), numbers.end(), r.numbers.begin());
    db.draws.push_back(r);
  }
  return db;
}

// Every combination of a small game put in its class by hand.
TEST(PatternShares, AgreeWithEveryCombinationOfASmallGame) {
  for (const auto& [pick, highest] : {std::pair{5, 16}, std::pair{6, 21}, std::pair{7, 17}}) {
    const DrawDatabase db = Game(pick, highest, {});
    for (PatternKind kind : {PatternKind::OddEven, PatternKind::LowHigh, PatternKind::Sum, PatternKind::Consecutive}) {
      const PatternTable table = ComputePatterns(db, {0, 0}, kind);
      std::vector<uint64_t> counted(table.classes.size(), 0);
      std::vector<int> c(static_cast<size_t>(pick));
      // Starts at the lowest combination, 1..pick. The end of the loop steps to the next in
      // ascending order, so each combination is met once.
      for (int i = 0; i < pick; ++i) c[static_cast<size_t>(i)] = i + 1;
      while (true) {
        int odd = 0, low = 0, sum = 0, run = 1, longest = 1;
        for (int i = 0; i < pick; ++i) {
          const int v = c[static_cast<size_t>(i)];
          odd += v % 2;
          // The low half is rounded down for an odd highest number: of 21 numbers 1..10 are low,
          // of 17 only 1..8.
          low += v <= highest / 2 ? 1 : 0;
          sum += v;
          if (i > 0) run = v == c[static_cast<size_t>(i) - 1] + 1 ? run + 1 : 1;
          longest = std::max(longest, run);
        }
        // Class 0 is the band of the smallest possible sum, 1 + 2 + ... + pick, which is 21 for
        // pick 6. Subtracting that band makes the sum classes start at 0.
        const int lowestBand = pick * (pick + 1) / 2 / kSumBand;
        const int index = kind == PatternKind::OddEven   ? odd
                          : kind == PatternKind::LowHigh ? low
                          : kind == PatternKind::Sum     ? sum / kSumBand - lowestBand
                                                         : longest - 1;
        // The checked access throws when a combination falls outside the table's classes, so a
        // missing class fails the test.
        ++counted.at(static_cast<size_t>(index));
        // Looks from the right for a place that can still grow. Place i ends at highest - pick + 1
        // + i: in 5/16 the first ends at 12 and the last at 16.
        int i = pick - 1;
        while (i >= 0 && c[static_cast<size_t>(i)] == highest - pick + 1 + i) --i;
        // Every place is at its end, as in 12-13-14-15-16, so no combination is left.
        if (i < 0) break;
        ++c[static_cast<size_t>(i)];
        // The places after the raised one take the lowest values allowed: 1-2-3-4-16 is followed
        // by 1-2-3-5-6.
        for (int j = i + 1; j < pick; ++j) c[static_cast<size_t>(j)] = c[static_cast<size_t>(j) - 1] + 1;
      }
      for (size_t k = 0; k < counted.size(); ++k) {
        EXPECT_EQ(table.classes[k].combinations, counted[k])
            << PatternKindName(kind) << " " << pick << "/" << highest << " " << table.classes[k].label;
        // The combinations are whole numbers and must agree exactly; the shares are quotients and
        // get a small margin for rounding.
        EXPECT_NEAR(table.classes[k].expectedShare,
                    static_cast<double>(counted[k]) / static_cast<double>(Binomial(highest, pick)), 1e-12);
      }
    }
  }
}

TEST(PatternShares, Of649FollowTheBinomialAndHypergeometricFormulas) {
  const DrawDatabase db = Game(6, 49, {});
  // The number of ways to choose 6 of 49.
  const double all = 13983816.0;
  const PatternTable odd = ComputePatterns(db, {0, 0}, PatternKind::OddEven);
  ASSERT_EQ(odd.classes.size(), 7u);
  for (int j = 0; j <= 6; ++j)  // 25 odd and 24 even numbers
    EXPECT_DOUBLE_EQ(odd.classes[static_cast<size_t>(j)].expectedShare,
                     static_cast<double>(Binomial(25, j) * Binomial(24, 6 - j)) / all);
  // 2300 * 2024 = 4655200 combinations, or 33.29 percent.
  EXPECT_NEAR(odd.classes[3].expectedShare, 0.333, 0.001);
  EXPECT_EQ(odd.classes[3].label, "3 odd");
  const PatternTable low = ComputePatterns(db, {0, 0}, PatternKind::LowHigh);  // low is 1..24
  for (int j = 0; j <= 6; ++j)
    EXPECT_DOUBLE_EQ(low.classes[static_cast<size_t>(j)].expectedShare,
                     static_cast<double>(Binomial(24, j) * Binomial(25, 6 - j)) / all);
  // The share follows from the 6 numbers of the drawing before and the 43 others, so it needs no
  // drawings in the table.
  const PatternTable repeats = ComputePatterns(db, {0, 0}, PatternKind::Repeats);
  for (int j = 0; j <= 6; ++j)
    EXPECT_DOUBLE_EQ(repeats.classes[static_cast<size_t>(j)].expectedShare,
                     static_cast<double>(Binomial(6, j) * Binomial(43, 6 - j)) / all);
  // No two consecutive: choose 6 of 44 and spread them out.
  const PatternTable runs = ComputePatterns(db, {0, 0}, PatternKind::Consecutive);
  EXPECT_EQ(runs.classes[0].combinations, Binomial(44, 6));
  // A run of six can start at 1..44.
  EXPECT_EQ(runs.classes[5].combinations, 44u);
  uint64_t total = 0;
  // Each combination has one sum, so the classes must add up to all combinations with none lost at
  // the edges of the bands.
  for (const PatternClass& c : ComputePatterns(db, {0, 0}, PatternKind::Sum).classes) total += c.combinations;
  EXPECT_EQ(total, 13983816u);
  // Here the shares are of single numbers, not of drawings: 9 of the 49 lie in 1-9, and 10 in
  // 40-49.
  const PatternTable decades = ComputePatterns(db, {0, 0}, PatternKind::Decades);
  ASSERT_EQ(decades.classes.size(), 5u);
  EXPECT_EQ(decades.classes[0].label, "1-9");
  EXPECT_DOUBLE_EQ(decades.classes[0].expectedShare, 9.0 / 49);
  EXPECT_DOUBLE_EQ(decades.classes[4].expectedShare, 10.0 / 49);
  const PatternTable digits = ComputePatterns(db, {0, 0}, PatternKind::FinalDigits);
  EXPECT_DOUBLE_EQ(digits.classes[0].expectedShare, 4.0 / 49);  // 10, 20, 30, 40
  EXPECT_DOUBLE_EQ(digits.classes[9].expectedShare, 5.0 / 49);
}

TEST(PatternCounts, CountTheDrawingsOfTheRange) {
  const DrawDatabase db = Game(6, 49, {{1, 2, 3, 10, 20, 49},    // newest
                                       {2, 3, 4, 11, 21, 30},
                                       {5, 7, 9, 40, 42, 44},
                                       {5, 7, 9, 11, 13, 15}});  // oldest
  // The range counts from the newest drawing and leaves out its end: {0, 3} takes the three
  // newest, and {3, 4} only the oldest, whose six numbers are all odd.
  const PatternTable odd = ComputePatterns(db, {0, 3}, PatternKind::OddEven);
  EXPECT_EQ(odd.total, 3);
  EXPECT_EQ(odd.classes[3].observed, 3);  // 1 3 49, 3 11 21, 5 7 9
  EXPECT_EQ(ComputePatterns(db, {3, 4}, PatternKind::OddEven).classes[6].observed, 1);
  EXPECT_DOUBLE_EQ(odd.classes[3].expected, 3 * odd.classes[3].expectedShare);
  // Each drawing is compared with the next older one: 2 and 3 return in the newest, nothing in the
  // second, and 5, 7 and 9 in the third.
  const PatternTable repeats = ComputePatterns(db, {0, 4}, PatternKind::Repeats);
  EXPECT_EQ(repeats.total, 3) << "the oldest has no drawing before it";
  EXPECT_EQ(repeats.classes[2].observed, 1);  // 2 3
  EXPECT_EQ(repeats.classes[0].observed, 1);
  EXPECT_EQ(repeats.classes[3].observed, 1);  // 5 7 9
  const PatternTable runs = ComputePatterns(db, {0, 4}, PatternKind::Consecutive);
  EXPECT_EQ(runs.classes[2].observed, 2);
  EXPECT_EQ(runs.classes[0].observed, 2);
  const PatternTable decades = ComputePatterns(db, {0, 1}, PatternKind::Decades);
  // A drawing gives six entries here, one for each number, so one drawing makes a total of 6.
  EXPECT_EQ(decades.total, 6);
  EXPECT_EQ(decades.classes[0].observed, 3);
  EXPECT_EQ(decades.classes[4].observed, 1);
  const std::vector<std::string> lines = PatternLines(odd);
  EXPECT_EQ(lines[4], "3 odd\t3\t100.0 %\t33.3 %\t1.0");
  EXPECT_EQ(PatternCsv(odd).substr(0, PatternCsv(odd).find("\r\n")), "class,drawings,expected share,expected,combinations");
}

}  // namespace
}  // namespace pelmora
