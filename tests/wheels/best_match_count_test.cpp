// SPDX-License-Identifier: GPL-3.0-or-later
// The exact counts of drawings by best match, held to a plain walk over every
// drawing and to the hypergeometric formula.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "wheels/best_match_count.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Every drawing against every ticket, number by number.
std::vector<uint64_t> PlainBestMatch(const std::vector<int16_t>& tickets, int pick, int highest) {
  // counts[m] holds the drawings whose best ticket matches m numbers; m runs from 0 to pick, hence
  // the extra slot.
  std::vector<uint64_t> counts(static_cast<size_t>(pick) + 1, 0);
  std::vector<int> drawing(static_cast<size_t>(pick));
  for (int i = 0; i < pick; ++i) drawing[static_cast<size_t>(i)] = i + 1;
  while (true) {
    // Stays 0 when there are no tickets, so each drawing then counts as matching nothing.
    int best = 0;
    for (size_t at = 0; at < tickets.size(); at += static_cast<size_t>(pick)) {
      int matches = 0;
      for (int i = 0; i < pick; ++i)
        for (int d : drawing) matches += tickets[at + static_cast<size_t>(i)] == d ? 1 : 0;
      best = std::max(best, matches);
    }
    ++counts[static_cast<size_t>(best)];
    // Steps to the next drawing in ascending order: finds the last position not yet at its highest
    // value, raises it and refills the rest with consecutive numbers. For 3 of 10, the drawing 1 9
    // 10 has only its first position below the tops 8 9 10, so 2 3 4 follows.
    int i = pick - 1;
    while (i >= 0 && drawing[static_cast<size_t>(i)] == highest - pick + 1 + i) --i;
    // Each position is at its top, so this was the last drawing.
    if (i < 0) return counts;
    ++drawing[static_cast<size_t>(i)];
    for (int j = i + 1; j < pick; ++j) drawing[static_cast<size_t>(j)] = drawing[static_cast<size_t>(j) - 1] + 1;
  }
}

// Shuffles 1 to highest anew for each ticket and takes the first pick numbers, so no ticket
// repeats a number or leaves the game. Two tickets may still be equal, and the numbers within one
// are not sorted.
std::vector<int16_t> RandomTickets(std::mt19937& random, int count, int pick, int highest) {
  std::vector<int16_t> tickets;
  for (int t = 0; t < count; ++t) {
    std::vector<int16_t> all;
    for (int v = 1; v <= highest; ++v) all.push_back(static_cast<int16_t>(v));
    std::shuffle(all.begin(), all.end(), random);
    tickets.insert(tickets.end(), all.begin(), all.begin() + pick);
  }
  return tickets;
}

// Turns each ticket into a bit mask with number n at bit n - 1: a ticket 1 3 4 becomes binary
// 1101. Numbers must lie in 1 to 64, and a number held twice would leave only one bit.
std::vector<uint64_t> MasksOf(const std::vector<int16_t>& tickets, int pick) {
  std::vector<uint64_t> masks;
  for (size_t at = 0; at < tickets.size(); at += static_cast<size_t>(pick)) {
    uint64_t mask = 0;
    for (int i = 0; i < pick; ++i) mask |= uint64_t{1} << (tickets[at + static_cast<size_t>(i)] - 1);
    masks.push_back(mask);
  }
  return masks;
}

// The shape of one random case. The games must stay small because the tests visit each drawing
// several times; 6 of 18 already has 18,564.
struct SmallGame {
  int pick;
  int highest;
  int tickets;
};

class BestMatchSmallGames : public ::testing::TestWithParam<SmallGame> {};

TEST_P(BestMatchSmallGames, AgreesWithThePlainWalkBothWays) {
  const SmallGame game = GetParam();
  // Seeding from the game gives the same tickets on each run, so a failure can be repeated: 3 of
  // 10 with 4 tickets seeds 3104.
  std::mt19937 random(static_cast<unsigned>(game.pick * 1000 + game.highest * 10 + game.tickets));
  for (int trial = 0; trial < 3; ++trial) {
    const std::vector<int16_t> tickets = RandomTickets(random, game.tickets, game.pick, game.highest);
    std::vector<uint64_t> counts;
    ASSERT_TRUE(CountBestMatch(tickets, game.pick, game.highest, counts).ok());
    EXPECT_EQ(counts, PlainBestMatch(tickets, game.pick, game.highest));
    const std::vector<uint64_t> masks = MasksOf(tickets, game.pick);
    for (int m = 2; m < game.pick; ++m) {
      // The two counting methods must agree on the same masks, whichever of them CountBestMatch
      // may rely on.
      EXPECT_EQ(CountCoveredDrawings(masks, game.pick, game.highest, m, CoverCounting::Widening),
                CountCoveredDrawings(masks, game.pick, game.highest, m, CoverCounting::Walk))
          << "m=" << m;
    }
  }
}

TEST_P(BestMatchSmallGames, CountsTheDrawingsWhereAConditionIsMetAndKept) {
  const SmallGame game = GetParam();
  std::mt19937 random(static_cast<unsigned>(game.tickets * 7 + game.highest));
  const std::vector<int16_t> tickets = RandomTickets(random, game.tickets, game.pick, game.highest);
  const std::vector<uint64_t> masks = MasksOf(tickets, game.pick);
  // The wheel's numbers spread over the game: every other number from the
  // top down, so that drawings must still find them late.
  uint64_t wheeled = 0;
  int wheeledCount = 0;
  for (int v = game.highest; v >= 1 && wheeledCount < game.pick + 3; v -= 2, ++wheeledCount)
    wheeled |= uint64_t{1} << (v - 1);
  // A small game can run out of every other number: 3 of 10 wants 6 of them but finds only 10, 8,
  // 6, 4 and 2. All its numbers are then taken as wheeled.
  if (wheeledCount < game.pick + 3) {
    wheeled = (uint64_t{1} << game.highest) - 1;
    wheeledCount = game.highest;
  }
  // need is how many wheeled numbers a drawing must hold to qualify, and m how many a ticket must
  // match to keep it. At need 0 each drawing qualifies, and at m 0 any ticket keeps it.
  for (int need = 0; need <= game.pick; ++need) {
    for (int m = 0; m <= game.pick; ++m) {
      uint64_t qualifying = 0;
      uint64_t kept = 0;
      std::vector<int> d(static_cast<size_t>(game.pick));
      for (int i = 0; i < game.pick; ++i) d[static_cast<size_t>(i)] = i + 1;
      while (true) {
        uint64_t drawing = 0;
        for (int v : d) drawing |= uint64_t{1} << (v - 1);
        if (std::popcount(drawing & wheeled) >= need) {
          ++qualifying;
          bool held = false;
          // One ticket with m matches is enough; further ones must not count the drawing again.
          for (uint64_t t : masks) held = held || std::popcount(t & drawing) >= m;
          kept += held ? 1 : 0;
        }
        int i = game.pick - 1;
        while (i >= 0 && d[static_cast<size_t>(i)] == game.highest - game.pick + 1 + i) --i;
        if (i < 0) break;
        ++d[static_cast<size_t>(i)];
        for (int j = i + 1; j < game.pick; ++j) d[static_cast<size_t>(j)] = d[static_cast<size_t>(j) - 1] + 1;
      }
      // Takes only how many numbers are wheeled, since which ones they are does not change this
      // count. The covered count below needs the mask itself, because the tickets hold particular
      // numbers.
      EXPECT_EQ(CountQualifyingDrawings(game.pick, game.highest, wheeledCount, need), qualifying);
      EXPECT_EQ(CountCoveredQualifying(masks, game.pick, game.highest, m, wheeled, need), kept)
          << "m=" << m << " need=" << need;
    }
  }
}

// Includes the extremes: 6 of 6 has a single drawing, which the one ticket must match, and 60
// tickets over the 792 drawings of 5 of 12 overlap heavily.
INSTANTIATE_TEST_SUITE_P(Games, BestMatchSmallGames,
                         ::testing::Values(SmallGame{3, 10, 4}, SmallGame{5, 15, 1}, SmallGame{5, 18, 12},
                                           SmallGame{6, 16, 7}, SmallGame{6, 18, 30}, SmallGame{7, 15, 9},
                                           SmallGame{6, 6, 1}, SmallGame{5, 12, 60}));

TEST(BestMatchCount, OneTicketOver649FollowsTheHypergeometricFormula) {
  // A drawing matching m takes m of the ticket's 6 numbers and 6 - m of the 43 others. For m = 5
  // that is 6 * 43 = 258 drawings.
  const std::vector<int16_t> ticket = {5, 12, 19, 33, 41, 49};
  std::vector<uint64_t> counts;
  ASSERT_TRUE(CountBestMatch(ticket, 6, 49, counts).ok());
  ASSERT_EQ(counts.size(), 7u);
  for (int m = 0; m <= 6; ++m)
    EXPECT_EQ(counts[static_cast<size_t>(m)], Binomial(6, m) * Binomial(43, 6 - m)) << "m=" << m;
  EXPECT_EQ(Binomial(49, 6), 13983816u);
}

TEST(BestMatchCount, RepeatedTicketsCountOnceAndNoTicketsMatchNothing) {
  std::vector<uint64_t> counts;
  // The second row is the first one reversed, so order within a row must not make it a different
  // ticket.
  ASSERT_TRUE(CountBestMatch({1, 2, 3, 4, 5, 5, 4, 3, 2, 1}, 5, 20, counts).ok());
  EXPECT_EQ(counts[5], 1u);
  EXPECT_EQ(counts, PlainBestMatch({1, 2, 3, 4, 5}, 5, 20));
  // Reuses the filled vector, so counts left from the call before would show up in the comparison
  // below.
  ASSERT_TRUE(CountBestMatch({}, 6, 49, counts).ok());
  EXPECT_EQ(counts, (std::vector<uint64_t>{13983816u, 0, 0, 0, 0, 0, 0}));
}

TEST(BestMatchCount, RefusesTicketsItCannotCount) {
  struct Case {
    std::vector<int16_t> tickets;
    int pick;
    int highest;
    std::string reason;
  };
  // The last three cases hold no tickets, so only the ticket size or the game's range can be the
  // reason for refusal.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 50}, 6, 49, "Ticket 1 holds 50, outside 1 to 49."},
      {{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 4, 6}, 6, 49, "Ticket 2 holds 4 twice."},
      {{1, 2, 3, 4, 5, 0}, 6, 49, "Ticket 1 holds 0, outside 1 to 49."},
      {{1, 2, 3}, 6, 49, "The tickets do not fill rows of 6 numbers."},
      {{}, 8, 49, "Tickets of 8 numbers cannot be counted; 1 to 7 can."},
      {{}, 6, 64, "A game of 6 numbers from 1 to 64 cannot be counted."},
      {{}, 6, 5, "A game of 6 numbers from 1 to 5 cannot be counted."},
  };
  for (const Case& c : cases) {
    std::vector<uint64_t> counts;
    EXPECT_EQ(CountBestMatch(c.tickets, c.pick, c.highest, counts).reason(), c.reason);
  }
}

// A shipped wheel's tickets over a whole 6/49 game, drawing by drawing.
TEST(BestMatchCount, AShippedWheelOver649AgreesWithThePlainWalk) {
  WheelTable wheel;
  ASSERT_TRUE(ReadWheelFile(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6", wheel).ok());
  TicketSet set;
  const int chosen[] = {3, 8, 14, 21, 22, 30, 37, 41, 45, 49};
  for (int i = 0; i < 10; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(chosen[i]);
  ASSERT_TRUE(ExpandWheel(wheel, set).ok());
  std::vector<uint64_t> counts;
  ASSERT_TRUE(CountBestMatch(set.tickets, 6, 49, counts).ok());

  const std::vector<uint64_t> masks = MasksOf(set.tickets, 6);
  std::vector<uint64_t> plain(7, 0);
  // Each limit leaves room for the numbers still to come: a stops at 44 so that 45 to 49 can
  // follow. The loops visit 13,983,816 drawings, which is why matches are counted on masks here
  // and not number by number.
  for (int a = 1; a <= 44; ++a)
    for (int b = a + 1; b <= 45; ++b)
      for (int c = b + 1; c <= 46; ++c)
        for (int d = c + 1; d <= 47; ++d)
          for (int e = d + 1; e <= 48; ++e)
            for (int f = e + 1; f <= 49; ++f) {
              const uint64_t drawing = (uint64_t{1} << (a - 1)) | (uint64_t{1} << (b - 1)) |
                                       (uint64_t{1} << (c - 1)) | (uint64_t{1} << (d - 1)) |
                                       (uint64_t{1} << (e - 1)) | (uint64_t{1} << (f - 1));
              int best = 0;
              for (uint64_t ticket : masks) best = std::max(best, std::popcount(drawing & ticket));
              ++plain[static_cast<size_t>(best)];
            }
  EXPECT_EQ(counts, plain);
}

}  // namespace
}  // namespace pelmora
