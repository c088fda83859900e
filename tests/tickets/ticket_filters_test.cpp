// SPDX-License-Identifier: GPL-3.0-or-later
// Filters: the file read and written back, each condition on one ticket, and
// the fast count held to a plain walk over every combination.
#include "tickets/ticket_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "wheels/best_match_count.h"

namespace pelmora {
namespace {

// The limits leave room for many tickets but set several kinds of condition at once. Besides the
// counting, it serves as a non-empty starting value that a refused parse must not disturb.
TicketFilters Example() {
  TicketFilters f;
  f.sum = FilterRange{100, 200};
  f.odd = FilterRange{2, 4};
  f.maxRun = 2;
  f.maxPerDecade = 2;
  f.include = {7};
  f.exclude = {13};
  return f;
}

TEST(FilterFile, ReadsWritesAndReadsBackTheSame) {
  // The text mixes what a hand-written file may contain: a comment, an empty line, blanks around
  // the equals sign and the dash, a carriage return, a list out of order and a last line without a
  // newline.
  const std::string text =
      "# mine\n"
      "  sum = 100 - 200\r\n"
      "odd=3\n"
      "\n"
      "low = 2-4\n"
      "max-run = 2\n"
      "max-per-decade = 2\n"
      "max-same-final-digit = 1\n"
      "include = 21, 7\n"
      "exclude = 13\n"
      "max-shared = 3\n"
      "last = 10";
  TicketFilters f;
  // The second parse in the message runs only when the check fails, where it supplies the reason
  // to print.
  ASSERT_TRUE(ParseFilters(text, f).ok()) << ParseFilters(text, f).reason();
  EXPECT_EQ(f.sum, (FilterRange{100, 200}));
  // A single number is read as a range of one, so "odd=3" becomes 3 to 3 and is written back as
  // "3-3".
  EXPECT_EQ(f.odd, (FilterRange{3, 3}));
  // Lists are stored ascending whatever order the file had, which gives one set of filters a
  // single written form.
  EXPECT_EQ(f.include, (std::vector<int16_t>{7, 21}));
  EXPECT_EQ(f.maxShared, 3);
  EXPECT_EQ(f.last, 10);
  const std::string written = FormatFilters(f);
  EXPECT_EQ(written,
            "# Pelmora filters: one condition a line, name = value\n"
            "sum = 100-200\nodd = 3-3\nlow = 2-4\nmax-run = 2\nmax-per-decade = 2\n"
            "max-same-final-digit = 1\ninclude = 7,21\nexclude = 13\nmax-shared = 3\nlast = 10\n");
  TicketFilters again;
  ASSERT_TRUE(ParseFilters(written, again).ok());
  // The formatted text has to be a fixed point: parsing it must give equal filters, though its
  // spelling differs from the first file.
  EXPECT_EQ(again, f);
  TicketFilters none;
  ASSERT_TRUE(ParseFilters("# nothing\n\n", none).ok());
  EXPECT_TRUE(none.empty());
}

TEST(FilterFile, RefusesWhatItCannotUseNamingTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"sum 100-200", "line 1 is not a condition of the form name = value"},
      {"\nsums = 1-2", "line 2: there is no condition \"sums\""},
      {"odd = 2\nodd = 3", "line 2 repeats the condition odd"},
      {"sum = 200-100", "line 1: the sum is a range from 0 to 420, such as 100-200"},
      {"sum = 0-421", "line 1: the sum is a range from 0 to 420, such as 100-200"},
      {"low = 2-8", "line 1: the low count is a range from 0 to 7, such as 2-4"},
      {"max-run = 0", "line 1: max-run is a number from 1 to 7"},
      {"include = 7,7", "line 1: include is a list of different numbers from 1 to 60, such as 7,21"},
      {"exclude = 61", "line 1: exclude is a list of different numbers from 1 to 60, such as 7,21"},
      {"max-shared = 3", "max-shared and last come together"},
      {"last = 0", "line 1: last is a number of drawings from 1 to 32767"},
      {"include = 5\nexclude = 5", "the number 5 is both included and excluded"},
      {"max-run = -1", "line 1: max-run is a number from 1 to 7"},
  };
  for (const auto& [text, reason] : cases) {
    // Starting from filled filters shows that valid lines before the faulty one, such as "odd = 2"
    // before its repeat, are not kept either.
    TicketFilters f = Example();
    EXPECT_EQ(ParseFilters(text, f).reason(), reason) << text;
    EXPECT_EQ(f, Example()) << "a refused file changes nothing";
  }
}

TEST(TicketFiltersOneTicket, NamesEveryConditionItFails) {
  TicketFilters f = Example();
  f.low = FilterRange{3, 6};
  f.maxSameFinalDigit = 1;
  f.maxShared = 2;
  f.last = 2;
  // Bit v - 1 of a mask stands for the number v, so the second mask is a drawing with 12, 13 and
  // 14. The list runs from the latest drawing back, which is why this one is called "2 back". The
  // empty first mask shares nothing.
  FilterGame game{6, 49, {0, (uint64_t{1} << 11) | (uint64_t{1} << 12) | (uint64_t{1} << 13)}};
  // The sum is 153 with three odd numbers, only 30 and 38 fall in the same decade, and no final
  // digit repeats.
  const int16_t good[] = {7, 15, 22, 30, 38, 41};
  EXPECT_TRUE(PassesFilters(f, game, good));
  // The ticket is out of order, yet 11 to 14 must be found as a run of four. Its four odd numbers
  // stay within 2 to 4, so the odd condition is missing from the list.
  const int16_t bad[] = {13, 12, 14, 11, 3, 9};
  EXPECT_EQ(FailedFilterConditions(f, game, bad),
            (std::vector<std::string>{"the sum 62 is not in 100-200", "4 consecutive numbers, more than 2",
                                      "4 numbers from 10-19, more than 2", "2 numbers ending in 3, more than 1",
                                      "7 is not on it", "13 is on it",
                                      "3 numbers shared with the drawing 2 back, more than 2"}));
}

// Every combination of `from` (ascending), one by one through PassesFilters.
FilterCount PlainCount(const TicketFilters& f, const FilterGame& game, const std::vector<int16_t>& from,
                       std::vector<std::vector<int16_t>>* passing = nullptr) {
  FilterCount count;
  const int n = static_cast<int>(from.size());
  std::vector<int> at(static_cast<size_t>(game.pick));
  // The walk starts at the first positions 0, 1, 2 and so on, which needs at least as many numbers
  // in the list as a ticket holds.
  for (int i = 0; i < game.pick; ++i) at[static_cast<size_t>(i)] = i;
  std::vector<int16_t> ticket(static_cast<size_t>(game.pick));
  while (true) {
    for (int i = 0; i < game.pick; ++i) ticket[static_cast<size_t>(i)] = from[static_cast<size_t>(at[static_cast<size_t>(i)])];
    ++count.combinations;
    if (PassesFilters(f, game, ticket.data())) {
      ++count.passing;
      if (passing) passing->push_back(ticket);
    }
    // The search goes from the right for a position that can still move. With 15 numbers and 6 to
    // pick, the last position stops at 14 and the first at 9; positions already at their stop are
    // skipped.
    int i = game.pick - 1;
    while (i >= 0 && at[static_cast<size_t>(i)] == n - game.pick + i) --i;
    // When every position is at its stop, the last combination has just been counted.
    if (i < 0) return count;
    ++at[static_cast<size_t>(i)];
    // The positions behind the moved one restart directly after it. This gives each combination
    // once, in ascending order, which the comparison of listings relies on.
    for (int j = i + 1; j < game.pick; ++j) at[static_cast<size_t>(j)] = at[static_cast<size_t>(j) - 1] + 1;
  }
}

TicketFilters RandomFilters(std::mt19937& random, const FilterGame& game) {
  // It is true one time in three, so most filters set only a few conditions and still let tickets
  // through.
  auto chance = [&] { return std::uniform_int_distribution<int>(0, 2)(random) == 0; };
  auto pickIn = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  TicketFilters f;
  // This is about the average sum of a ticket: 5 * 21 / 2 = 52 for five of 20. The range then
  // starts between 26 and 52, near the sums that occur often.
  const int middle = game.pick * (game.highest + 1) / 2;
  if (!chance()) { const int lo = pickIn(middle / 2, middle); f.sum = FilterRange{lo, lo + pickIn(0, middle)}; }
  // The upper end is capped at the ticket size, because no ticket can hold more odd numbers than
  // that.
  if (chance()) { const int lo = pickIn(0, game.pick); f.odd = FilterRange{lo, std::min(game.pick, lo + pickIn(0, 2))}; }
  if (chance()) { const int lo = pickIn(0, game.pick); f.low = FilterRange{lo, std::min(game.pick, lo + pickIn(0, 2))}; }
  if (chance()) f.maxRun = pickIn(1, 3);
  if (chance()) f.maxPerDecade = pickIn(1, 3);
  if (chance()) f.maxSameFinalDigit = pickIn(1, 2);
  if (chance()) f.include = {static_cast<int16_t>(pickIn(1, game.highest / 2))};
  // One number from 1 to 9 and one from 10 up are always different and already ascending. The game
  // must reach at least 10, and the smallest used here reaches 12.
  if (chance() && f.include.empty()) f.include = {static_cast<int16_t>(pickIn(1, 9)), static_cast<int16_t>(pickIn(10, game.highest))};
  if (chance()) { const int16_t v = static_cast<int16_t>(pickIn(1, game.highest)); if (f.include.empty() || f.include[0] != v) f.exclude = {v}; }
  // The number of drawings compared never exceeds those the game has, since the count refuses a
  // longer look back.
  if (chance() && !game.recent.empty()) { f.maxShared = pickIn(0, 2); f.last = pickIn(1, static_cast<int>(game.recent.size())); }
  return f;
}

TEST(FilterCounting, AgreesWithThePlainWalkOnSmallGames) {
  // The fixed seed repeats the same filters on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(21);
  struct Game { int pick; int highest; };
  // The games are small enough to walk fully for each trial: 15504, 54264, 50388 and 220
  // combinations.
  for (const Game g : {Game{5, 20}, Game{6, 21}, Game{7, 19}, Game{3, 12}}) {
    FilterGame game{g.pick, g.highest, {}};
    for (int d = 0; d < 4; ++d) {
      // Bits are drawn until the mask holds as many numbers as a ticket. Drawing a bit twice adds
      // nothing, so the loop tries again.
      uint64_t mask = 0;
      while (std::popcount(mask) < g.pick) mask |= uint64_t{1} << std::uniform_int_distribution<int>(0, g.highest - 1)(random);
      game.recent.push_back(mask);
    }
    std::vector<int16_t> all;
    for (int v = 1; v <= g.highest; ++v) all.push_back(static_cast<int16_t>(v));
    for (int trial = 0; trial < 20; ++trial) {
      const TicketFilters f = RandomFilters(random, game);
      FilterCount fast;
      // An empty list of numbers means all numbers of the game, which is why the plain walk gets 1
      // up to the highest.
      ASSERT_TRUE(CountPassingCombinations(f, game, {}, fast).ok()) << FormatFilters(f);
      const FilterCount plain = PlainCount(f, game, all);
      EXPECT_EQ(fast.combinations, plain.combinations);
      EXPECT_EQ(fast.passing, plain.passing) << g.pick << "/" << g.highest << "\n" << FormatFilters(f);
    }
  }
}

TEST(FilterCounting, OverThePlayersNumbersListsThePassingCombinations) {
  const FilterGame game{6, 49, {}};
  TicketFilters f;
  f.sum = FilterRange{120, 180};
  f.maxPerDecade = 2;
  f.include = {7};
  const std::vector<int16_t> numbers = {44, 3, 7, 12, 18, 21, 25, 30, 33, 38, 41, 49, 15, 27, 9};
  // The player's numbers are given out of order, while the listing is expected in ascending order,
  // so the plain walk needs a sorted copy.
  std::vector<int16_t> ascending = numbers;
  std::sort(ascending.begin(), ascending.end());
  std::vector<std::vector<int16_t>> plainList;
  const FilterCount plain = PlainCount(f, game, ascending, &plainList);
  std::vector<std::vector<int16_t>> listed;
  FilterCount fast;
  ASSERT_TRUE(CountPassingCombinations(f, game, numbers, fast, [&](const int16_t* c) {
                // The callback receives a pointer to the six numbers of one passing combination,
                // and the test copies them out at once.
                listed.emplace_back(c, c + 6);
                return true;
              }).ok());
  // Six out of 15 numbers make 5005 combinations, counted before the filters are applied.
  EXPECT_EQ(fast.combinations, 5005u);
  EXPECT_EQ(fast.passing, plain.passing);
  EXPECT_EQ(listed, plainList);
  // Without this check, two empty lists would also count as agreeing.
  EXPECT_GT(plain.passing, 0u);

  // The listing stops when asked to; the count goes on.
  int calls = 0;
  // The callback returns true twice and false on its third call. It must not be called again,
  // while the count still has to reach the full number.
  ASSERT_TRUE(CountPassingCombinations(f, game, numbers, fast, [&](const int16_t*) { return ++calls < 3; }).ok());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(fast.passing, plain.passing);
}

// The example of the help page over the whole of 6/49, checked by six plain
// loops: a sum from 100 to 200, two to four odd numbers, no three
// consecutive, at most two from any decade, must hold 7, never 13.
TEST(FilterCounting, TheHelpPagesExampleOver649) {
  FilterCount fast;
  ASSERT_TRUE(CountPassingCombinations(Example(), FilterGame{6, 49, {}}, {}, fast).ok());
  EXPECT_EQ(fast.combinations, 13983816u);
  uint64_t plain = 0;
  int c[6];
  // The smallest number needs to go no higher than 7, because a ticket starting above 7 cannot
  // hold the required 7. The limits 45 to 49 leave room for the larger numbers that follow.
  for (c[0] = 1; c[0] <= 7; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 45; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 46; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 47; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 48; ++c[4])
            for (c[5] = c[4] + 1; c[5] <= 49; ++c[5]) {
              int sum = 0, odd = 0, run = 1, longest = 1, seven = 0;
              int decades[5] = {};
              bool thirteen = false;
              for (int i = 0; i < 6; ++i) {
                sum += c[i];
                odd += c[i] % 2;
                // A number one above its neighbour lengthens the run, and any other starts again
                // at 1. This works because the loops produce ascending tickets.
                if (i > 0) run = c[i] == c[i - 1] + 1 ? run + 1 : 1;
                longest = std::max(longest, run);
                // Division by 10 groups 1-9, 10-19 and so on up to 40-49, so five counters suffice
                // for 49.
                ++decades[c[i] / 10];
                seven += c[i] == 7;
                thirteen = thirteen || c[i] == 13;
              }
              const int most = *std::max_element(decades, decades + 5);
              plain += sum >= 100 && sum <= 200 && odd >= 2 && odd <= 4 && longest <= 2 && most <= 2 && seven &&
                       !thirteen;
            }
  EXPECT_EQ(fast.passing, plain);
}

TEST(FilterCounting, RefusesFiltersTheGameCannotMeet) {
  TicketFilters f;
  f.include = {1, 2, 3, 4, 5, 6};
  FilterCount count;
  EXPECT_EQ(CountPassingCombinations(f, FilterGame{5, 39, {}}, {}, count).reason(),
            "The filters want 6 numbers on every ticket, but a ticket holds 5.");
  f.include = {45};
  EXPECT_EQ(CountPassingCombinations(f, FilterGame{5, 39, {}}, {}, count).reason(),
            "The filters name 45, but the game draws from 1 to 39.");
  // The included number has to go first, or its own refusal could hide the one about drawings.
  f.include.clear();
  f.maxShared = 2;
  f.last = 5;
  EXPECT_EQ(CountPassingCombinations(f, FilterGame{6, 49, {1, 2}}, {}, count).reason(),
            "The filters compare with the last 5 drawings, but the database holds 2.");
  EXPECT_EQ(CountPassingCombinations(f, FilterGame{6, 49, {}}, {}, count).reason(),
            "Numbers shared with recent drawings need an open database of this game.");
  // Numbers given twice are refused even when no filter is set.
  EXPECT_EQ(CountPassingCombinations(TicketFilters{}, FilterGame{6, 49, {}}, {3, 3}, count).reason(),
            "The number 3 is given twice.");
}

}  // namespace
}  // namespace pelmora
