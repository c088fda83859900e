// SPDX-License-Identifier: GPL-3.0-or-later
// The counts of past performance against the rule counted ticket by ticket,
// number by number, on random sets and tables, irregular tickets and
// drawings among them; and the progress and Cancel of a long count.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/past_performance.h"

namespace pelmora {
namespace {

// m = how many of the ticket's p numbers are among the drawing's; from 3
// matches on, the bonus: the ticket's own, else any of its numbers.
PastPerformance CountedOneByOne(const TicketSet& set, const DrawDatabase& db) {
  // Only the rows and the two totals are filled here; the other fields keep their defaults, so a
  // test may compare nothing else with the result of ComputePastPerformance.
  PastPerformance result;
  const int p = set.numbersPerTicket();
  for (const DrawRecord& draw : db.draws) {
    PastPerformanceRow row;
    row.draw = draw;
    const auto drawn = draw.numbers.begin();
    // The search ends after db.kind places. A pick-5 drawing leaves later places of the array
    // unfilled, and an irregular ticket number equal to what lies there must not count as a match.
    const auto drawnEnd = drawn + db.kind;
    for (int t = 0; t < set.ticketCount(); ++t) {
      const auto ticket = set.tickets.begin() + t * p;
      int m = 0;
      // Counted by place on the ticket, so a repeated number counts each time: a ticket with 7
      // twice gains 2 from a drawing that holds one 7.
      for (int k = 0; k < p; ++k) m += std::find(drawn, drawnEnd, ticket[k]) != drawnEnd ? 1 : 0;
      if (m < 3) continue;
      ++row.matches[static_cast<size_t>(m)];
      ++result.totals[static_cast<size_t>(m)];
      // A game without a bonus stops here even when the set has bonus numbers of its own, as in
      // rounds 3, 7 and 11 below.
      if (db.hasBonus == 0) continue;
      const bool bonus = set.hasBonus != 0 ? set.bonusNumbers[static_cast<size_t>(t)] == draw.bonus
                                           : std::find(ticket, ticket + p, draw.bonus) != ticket + p;
      if (bonus) {
        ++row.bonusMatches[static_cast<size_t>(m)];
        ++result.bonusTotals[static_cast<size_t>(m)];
      }
    }
    int among = 0;
    // This loop runs over the drawing instead of the set, so a wheeled number drawn twice by an
    // irregular drawing counts twice towards the condition.
    for (auto n = drawn; n != drawnEnd; ++n) {
      const auto first = set.chosenNumbers.begin();
      among += std::find(first, first + set.header.numbersToWheel, *n) != first + set.header.numbersToWheel;
    }
    // A guaranteeIf of 0 means no condition. Without the first test every drawing would meet it,
    // since among is at least 0.
    row.conditionMet = set.header.guaranteeIf > 0 && among >= set.header.guaranteeIf;
    result.rows.push_back(row);
  }
  return result;
}

// Numbers of 1..`highest`, now and then one out of range or repeated.
int16_t Number(std::mt19937& random, int highest, bool irregular) {
  if (irregular) {
    // 0 and -1 lie below the range and 63, 64 and 99 above both highest numbers used, 12 and 60; 7
    // is regular and serves to make repeats.
    const int odd[] = {0, -1, 63, 64, 99, 7};
    return static_cast<int16_t>(odd[std::uniform_int_distribution<int>(0, 5)(random)]);
  }
  return static_cast<int16_t>(std::uniform_int_distribution<int>(1, highest)(random));
}

TEST(PastPerformanceCount, MatchesTheCountTicketByTicket) {
  // The seed is fixed, but the standard leaves the distributions' values to the library, so no
  // check below names a particular ticket.
  std::mt19937 random(19);
  std::bernoulli_distribution rarely(0.03);
  // Pick sizes repeat after 3 rounds and the bonus pairings after 4, so 12 rounds join each pick
  // size once with each of the four pairings of table bonus and own bonus.
  for (int round = 0; round < 12; ++round) {
    const int pick = 5 + round % 3;
    const int highest = round % 2 == 0 ? 12 : 60;  // few numbers: many matches
    ProgramState state = testing::StateWith(pick, highest, round % 4 < 2, {});
    for (int d = 0; d < 150; ++d) {
      DrawRecord draw;
      draw.date = testing::DateOf(d);
      for (int k = 0; k < pick; ++k) draw.numbers[static_cast<size_t>(k)] = Number(random, highest, rarely(random));
      draw.bonus = state.database.hasBonus != 0 ? Number(random, highest, rarely(random)) : 0;
      state.database.draws.push_back(draw);
    }
    TicketSet set;
    // The condition is off in rounds 0, 3, 6 and 9, which are the pick-5 rounds; picks 6 and 7
    // need 4 wheeled numbers.
    set.header = {"", 10, 0, 3, static_cast<int16_t>(pick), static_cast<int16_t>(round % 3 == 0 ? 0 : 4)};
    for (int n = 0; n < 10; ++n) set.chosenNumbers[static_cast<size_t>(n)] = static_cast<int16_t>(n + 1);
    const int tickets = 200;
    set.header.ticketCount = tickets;
    for (int i = 0; i < tickets * pick; ++i) set.tickets.push_back(Number(random, highest, rarely(random)));
    if (round % 2 == 1) {
      set.hasBonus = 1;
      for (int t = 0; t < tickets; ++t) set.bonusNumbers.push_back(Number(random, highest, rarely(random)));
    }
    const DrawDatabase& db = state.database;
    const PastPerformance fast =
        ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date);
    const PastPerformance slow = CountedOneByOne(set, db);
    SCOPED_TRACE(round);
    // Must stop the test on a difference, because the loop indexes both row lists by the size of
    // one.
    ASSERT_EQ(fast.rows.size(), slow.rows.size());
    for (size_t i = 0; i < fast.rows.size(); ++i) {
      EXPECT_EQ(fast.rows[i].matches, slow.rows[i].matches) << i;
      EXPECT_EQ(fast.rows[i].bonusMatches, slow.rows[i].bonusMatches) << i;
      EXPECT_EQ(fast.rows[i].conditionMet, slow.rows[i].conditionMet) << i;
    }
    EXPECT_EQ(fast.totals, slow.totals);
    EXPECT_EQ(fast.bonusTotals, slow.bonusTotals);
  }
}

TEST(PastPerformanceCount, ReportsProgressAndStopsOnCancel) {
  ProgramState state = testing::StateWith(6, 49, false, {});
  for (int d = 0; d < 200; ++d) {
    state.database.draws.push_back(testing::Draw({1, 2, 3, 4, 5, 6}));
    state.database.draws.back().date = testing::DateOf(d);
  }
  TicketSet set;
  set.header = {"", 6, 1, 3, 6, 0};
  // The single ticket shares 1, 2 and 3 with each of the 200 drawings, which gives 200 tickets
  // with three matches.
  set.tickets = {1, 2, 3, 10, 11, 12};
  const DrawDatabase& db = state.database;
  std::vector<std::pair<int, int>> calls;
  const auto all = ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date,
                                          [&calls](int done, int total) {
                                            calls.emplace_back(done, total);
                                            return true;
                                          });
  ASSERT_TRUE(all);
  EXPECT_EQ(all->totals[3], 200);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), (std::pair<int, int>{200, 200}));
  // The done count must rise from call to call, so no step is reported twice.
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].first, calls[i - 1].first);

  int asked = 0;
  // Answers yes to the first call and no to the second. One further call after that would raise
  // asked to 3.
  const auto cancelled = ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date,
                                                [&asked](int, int) { return ++asked < 2; });
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(asked, 2) << "the count stops at the first No";
}

}  // namespace
}  // namespace pelmora
