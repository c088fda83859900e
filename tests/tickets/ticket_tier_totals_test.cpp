// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_tier_totals.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

// Checks how the wins of a ticket set over a range of drawings are gathered. Each test builds a
// set and a DrawDatabase by hand and passes both to ComputeTierPerformance, which returns the
// single wins in drawing and ticket order plus totals per tier. The first test has a second drum
// and a list of prize tiers; the second has one drum, a bonus and no list.
DrawRecord Drawing(std::vector<int16_t> numbers, std::vector<int16_t> extra, int16_t bonus = 0) {
  DrawRecord draw;
  std::copy(numbers.begin(), numbers.end(), draw.numbers.begin());
  std::copy(extra.begin(), extra.end(), draw.extra.begin());
  draw.bonus = bonus;
  return draw;
}

// Two EuroMillions tickets over three drawings, newest first.
TEST(TicketTierTotals, EachWinNamesItsTicketDrawingAndTierAndTheTotalsCountEveryTier) {
  TicketSet set;
  set.header = {"Test", 8, 2, 0, 5, 0};
  set.tickets = {1, 2, 3, 4, 5, 1, 2, 3, 40, 50};
  set.gameHighest = 50;
  set.extraCount = 2;
  set.extraHighest = 12;
  // Two numbers per ticket, in ticket order: 3 and 7 belong to ticket 0, 7 and 11 to ticket 1.
  set.extraNumbers = {3, 7, 7, 11};
  DrawDatabase db;
  db.kind = 5;
  db.numbersInLotto = 50;
  db.game.extraCount = 2;
  db.game.extraHighest = 12;
  db.draws = {Drawing({1, 2, 3, 4, 30}, {3, 11}), Drawing({1, 2, 3, 40, 50}, {7, 11}),
              Drawing({10, 20, 30, 41, 42}, {3, 7})};
  const std::vector<PrizeTier> tiers = {{5, 2}, {4, 1}, {2, 2}, {3, 0}};

  const TierPerformance result = ComputeTierPerformance(set, db, {0, 3}, tiers);
  EXPECT_TRUE(result.extraCounted);
  struct Win {
    int drawing, ticket, main, extra, prize;
  };
  const std::vector<Win> expected = {
      {0, 0, 4, 1, 1},  // 4+1
      {0, 1, 3, 1, 3},  // 3+1 is not listed: the 3+0 prize
      {1, 0, 3, 1, 3},
      {1, 1, 5, 2, 0},
      // the third drawing: 0+2 and 0+1 win nothing
  };
  ASSERT_EQ(result.wins.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result.wins[i].drawing, expected[i].drawing);
    EXPECT_EQ(result.wins[i].ticket, expected[i].ticket);
    EXPECT_EQ(result.wins[i].tier, (PrizeTier{static_cast<int16_t>(expected[i].main), static_cast<int16_t>(expected[i].extra)}));
    EXPECT_EQ(result.wins[i].prize, expected[i].prize);
  }
  // The listed tiers best first, each with its count, then 3+1 won at the 3+0 prize.
  ASSERT_EQ(result.totals.size(), 5u);
  // Listed tiers stay in the totals even when nothing won them, as 2+2 and 3+0 here. The two 3+1
  // wins count under their own tier, although they take the 3+0 prize.
  const std::vector<long long> counts = {1, 1, 0, 0, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(result.totals[i].tier, tiers[i]);
    EXPECT_EQ(result.totals[i].prize, static_cast<int>(i));
  }
  EXPECT_EQ(result.totals[4].tier, (PrizeTier{3, 1}));
  EXPECT_EQ(result.totals[4].prize, 3);
  for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(result.totals[i].count, counts[i]) << i;

  // Only the range's drawings count.
  EXPECT_EQ(ComputeTierPerformance(set, db, {1, 2}, tiers).wins.size(), 2u);
}

// Without tiers every match of three or more wins; a one-drum set's second
// figure is the bonus hit, its own bonus where it has one.
TEST(TicketTierTotals, OneDrumSetsCountTheBonusAsTheListingMarksIt) {
  TicketSet set;
  set.header = {"Test", 6, 1, 0, 6, 0};
  set.tickets = {1, 2, 3, 4, 5, 6};
  DrawDatabase db;
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = 1;
  // The ticket holds 1 to 6, so the drawings match it in 3, 2 and 4 numbers. The middle one has
  // its bonus 3 on the ticket but still wins nothing, as two matches are too few.
  db.draws = {Drawing({1, 2, 3, 40, 41, 42}, {}, 4), Drawing({1, 2, 40, 41, 42, 43}, {}, 3),
              Drawing({1, 2, 3, 4, 41, 42}, {}, 9)};
  TierPerformance result = ComputeTierPerformance(set, db, {0, 3}, {});
  EXPECT_FALSE(result.extraCounted);
  ASSERT_EQ(result.wins.size(), 2u);
  EXPECT_EQ(result.wins[0].tier, (PrizeTier{3, 1}));
  EXPECT_EQ(result.wins[1].tier, (PrizeTier{4, 0}));
  ASSERT_EQ(result.totals.size(), 2u);
  // Best tier first, not the order in which the wins came.
  EXPECT_EQ(result.totals[0].tier, (PrizeTier{4, 0}));
  EXPECT_EQ(result.totals[1].tier, (PrizeTier{3, 1}));

  set.hasBonus = 1;
  // With a bonus of its own the ticket scores the second figure only where 9 is the drawn bonus;
  // the 4 among its main numbers no longer counts.
  set.bonusNumbers = {9};
  result = ComputeTierPerformance(set, db, {0, 3}, {});
  ASSERT_EQ(result.wins.size(), 2u);
  EXPECT_EQ(result.wins[0].tier, (PrizeTier{3, 0})) << "its own bonus 9 was not drawn there";
  EXPECT_EQ(result.wins[1].tier, (PrizeTier{4, 1}));
}

}  // namespace
}  // namespace pelmora
