// SPDX-License-Identifier: GPL-3.0-or-later
// Filtered wheels: the drawings the filters keep, the wheel made over them,
// and its guarantee held to a plain walk over every drawing of the game
// with the conditions tested one by one.
#include "tickets/filtered_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "wheels/make_wheel.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

// The conditions the plain walk knows, checked the obvious way.
struct PlainConditions {
  int sumLo = 0, sumHi = 1000;
  int oddLo = 0, oddHi = 7;
  int maxRun = 7;
  int maxPerDecade = 7;
  std::vector<int> include, exclude;

  bool Pass(const std::vector<int>& d) const {
    int sum = 0, odd = 0, run = 1, longest = 1;
    for (size_t i = 0; i < d.size(); ++i) {
      sum += d[i];
      odd += d[i] % 2;
      if (i > 0) run = d[i] == d[i - 1] + 1 ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    for (int decade = 0; decade <= 6; ++decade)
      if (std::count_if(d.begin(), d.end(), [&](int v) { return v / 10 == decade; }) > maxPerDecade) return false;
    for (int v : include)
      if (std::find(d.begin(), d.end(), v) == d.end()) return false;
    for (int v : exclude)
      if (std::find(d.begin(), d.end(), v) != d.end()) return false;
    return sum >= sumLo && sum <= sumHi && odd >= oddLo && odd <= oddHi && longest <= maxRun;
  }

  TicketFilters Filters() const {
    TicketFilters f;
    if (sumLo > 0 || sumHi < 1000) f.sum = FilterRange{sumLo, sumHi};
    if (oddLo > 0 || oddHi < 7) f.odd = FilterRange{oddLo, oddHi};
    if (maxRun < 7) f.maxRun = maxRun;
    if (maxPerDecade < 7) f.maxPerDecade = maxPerDecade;
    for (int v : include) f.include.push_back(static_cast<int16_t>(v));
    for (int v : exclude) f.exclude.push_back(static_cast<int16_t>(v));
    return f;
  }
};

// Every drawing of p numbers from 1..highest, ascending, one by one.
void EveryDrawing(int pick, int highest, const std::function<void(const std::vector<int>&)>& f) {
  std::vector<int> d(static_cast<size_t>(pick));
  for (int i = 0; i < pick; ++i) d[static_cast<size_t>(i)] = i + 1;
  while (true) {
    f(d);
    int i = pick - 1;
    while (i >= 0 && d[static_cast<size_t>(i)] == highest - pick + i + 1) --i;
    if (i < 0) return;
    ++d[static_cast<size_t>(i)];
    for (int j = i + 1; j < pick; ++j) d[static_cast<size_t>(j)] = d[static_cast<size_t>(j - 1)] + 1;
  }
}

struct Walk {
  long kept = 0;       // drawings that pass and hold n of the numbers
  long uncovered = 0;  // of those, drawings no ticket matches k of
};

// The plain walk: each drawing of the game tested against the conditions,
// then against every ticket, its positions read as the player's numbers.
// For n = p only drawings of the player's numbers can hold n of them, and
// only those are walked.
Walk PlainWalk(const WheelTable& wheel, const std::vector<int16_t>& numbers, const PlainConditions& conditions,
               int pick, int highest, int match, int ifCount) {
  Walk walk;
  const int p = wheel.header.numbersPerTicket;
  std::vector<int> game;
  for (int v = 1; v <= highest; ++v)
    if (ifCount < pick || std::find(numbers.begin(), numbers.end(), v) != numbers.end()) game.push_back(v);
  EveryDrawing(pick, static_cast<int>(game.size()), [&](const std::vector<int>& at) {
    std::vector<int> d;
    for (int i : at) d.push_back(game[static_cast<size_t>(i - 1)]);
    auto drawn = [&](int v) { return std::find(d.begin(), d.end(), v) != d.end(); };
    const auto held = std::count_if(numbers.begin(), numbers.end(), [&](int v) { return drawn(v); });
    if (held < ifCount || !conditions.Pass(d)) return;
    ++walk.kept;
    for (int r = 0; r < wheel.rowCount(); ++r) {
      int matches = 0;
      for (int i = 0; i < p; ++i) matches += drawn(numbers[static_cast<size_t>(wheel.rows[r * p + i] - 1)]);
      if (matches >= match) return;
    }
    ++walk.uncovered;
  });
  return walk;
}

MakeWheelResult MakeFiltered(const PlainConditions& conditions, const std::vector<int16_t>& numbers, int pick,
                             int highest, int match, int ifCount, WheelDrawings& kept) {
  const FilterGame game{pick, highest, {}};
  EXPECT_TRUE(KeptWheelDrawings(conditions.Filters(), game, numbers, ifCount, kMaxMakeDrawings, kept));
  MakeWheelRequest request;
  request.numbers = static_cast<int>(numbers.size());
  request.pick = pick;
  request.match = match;
  request.ifCount = ifCount;
  request.seconds = 60;
  request.maxMoves = 300'000;
  request.restricted = true;
  request.kept = kept.positions;
  return MakeWheel(request);
}

// The example of the filter help, over 15 numbers spread across 1..49 that
// hold 7 and 13: the sum range 100-200 of 6/49 (whose sums run 21..279) is
// taken at the same places of these numbers' sums, 59..236: 113-182.
TEST(FilteredWheel, ThreeIfSixOverFifteenNumbersKeepsItsGuaranteeOverEveryDrawingTheFiltersKeep) {
  const std::vector<int16_t> numbers = {3, 7, 8, 12, 13, 16, 21, 24, 27, 30, 34, 38, 41, 45, 48};
  PlainConditions example;
  example.sumLo = 113;
  example.sumHi = 182;
  example.oddLo = 2;
  example.oddHi = 4;
  example.maxRun = 2;
  example.maxPerDecade = 2;
  example.include = {7};
  example.exclude = {13};
  WheelDrawings kept;
  const MakeWheelResult made = MakeFiltered(example, numbers, 6, 49, 3, 6, kept);
  ASSERT_TRUE(made.status) << made.status.reason();

  const Walk walk = PlainWalk(made.wheel, numbers, example, 6, 49, 3, 6);
  EXPECT_GT(walk.kept, 0);
  EXPECT_EQ(static_cast<long>(kept.drawings), walk.kept);
  EXPECT_EQ(walk.uncovered, 0);
  // The header claims only what holds whatever is drawn.
  EXPECT_LT(made.wheel.header.guaranteeMatch, 3);
  EXPECT_TRUE(ProveGuarantee(made.wheel));
  // Fewer tickets than any wheel of every drawing: three tickets of six
  // leave each at least three numbers of its own, and two of each of those
  // make a drawing that none matches three of. The search makes four.
  MakeWheelRequest every;
  every.numbers = 15;
  every.match = 3;
  every.ifCount = 6;
  every.seconds = 60;
  every.maxMoves = 20'000;
  const MakeWheelResult full = MakeWheel(every);
  ASSERT_TRUE(full.status);
  EXPECT_LT(made.wheel.header.ticketCount, full.wheel.header.ticketCount);
}

// Drawings with fewer than p of the numbers: the numbers drawn beside the
// player's count for the filters too, so the walk goes over the whole game.
TEST(FilteredWheel, BelowTheFullIfTheWholeDrawingIsFiltered) {
  struct Case {
    const char* name;
    PlainConditions conditions;
    std::vector<int16_t> numbers;
    int pick, highest, match, ifCount;
  };
  PlainConditions inside;  // a number that must be drawn, among the player's
  inside.include = {4};
  inside.oddLo = 1;
  inside.oddHi = 3;
  PlainConditions outside;  // one the player does not play, and a sum
  outside.include = {17};
  outside.sumLo = 30;
  outside.sumHi = 70;
  PlainConditions spread;  // conditions that never let n of the numbers in alone
  spread.maxRun = 1;
  spread.exclude = {2};
  const Case cases[] = {
      {"include among the numbers", inside, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6, 18, 3, 4},
      {"include outside, a sum", outside, {2, 3, 5, 8, 9, 11, 12, 14, 15}, 5, 17, 2, 3},
      {"no neighbours", spread, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 5, 15, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelDrawings kept;
    const MakeWheelResult made = MakeFiltered(c.conditions, c.numbers, c.pick, c.highest, c.match, c.ifCount, kept);
    ASSERT_TRUE(made.status) << made.status.reason();
    const Walk walk = PlainWalk(made.wheel, c.numbers, c.conditions, c.pick, c.highest, c.match, c.ifCount);
    EXPECT_GT(walk.kept, 0);
    EXPECT_EQ(static_cast<long>(kept.drawings), walk.kept);
    EXPECT_EQ(walk.uncovered, 0);
    EXPECT_TRUE(ProveGuarantee(made.wheel));
  }
}

TEST(FilteredWheel, RefusesNumbersOutsideTheGameAndTooManyDrawings) {
  WheelDrawings kept;
  const FilterGame game{6, 49, {}};
  TicketFilters odd;
  odd.odd = FilterRange{3, 3};
  EXPECT_EQ(KeptWheelDrawings(odd, game, {1, 2, 3, 4, 5, 50}, 6, 100, kept).reason(),
            "The number 50 is outside the game's 1 to 49.");
  EXPECT_EQ(KeptWheelDrawings(odd, game, {1, 2, 3, 4, 5, 5}, 6, 100, kept).reason(), "The number 5 is given twice.");
  const std::vector<int16_t> twelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(KeptWheelDrawings(odd, game, twelve, 6, 100, kept).reason(),
            "The filters keep too many drawings to search.");
  ASSERT_TRUE(KeptWheelDrawings(odd, game, twelve, 6, 1000, kept));
  EXPECT_EQ(kept.drawings, 400u);  // 3 of the 6 odd and 3 of the 6 even: 20 x 20
  EXPECT_EQ(kept.positions.size(), 400u);
}

// What the Make dialog is given: the filters of Options, replaced by a file
// when it names one, a refused file named in the sentence.
TEST(FilteredWheel, TheMakeDialogsSourceUsesTheOptionsOrAFileInTheGameGiven) {
  testing::TempFolder folder;
  TicketFilters options;
  options.odd = FilterRange{3, 3};
  std::vector<int> picksAsked;
  const MakeWheelFilterSource source = WheelFilterSource(options, [&](int pick) {
    picksAsked.push_back(pick);
    return FilterGame{pick, 20, {}};
  });
  EXPECT_TRUE(source.optionsHaveFilters);
  EXPECT_FALSE(WheelFilterSource({}, nullptr).optionsHaveFilters);
  const std::vector<int16_t> twelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<uint64_t> kept;
  uint64_t drawings = 0;
  ASSERT_TRUE(source.keep("", twelve, 6, 6, kept, drawings));
  EXPECT_EQ(drawings, 400u);  // 3 odd and 3 even of six each
  EXPECT_EQ(kept.size(), 400u);
  // The file's filters stand in the place of the options' (include 1 and no
  // odd range).
  ASSERT_TRUE(source.keep(folder.Write("one.flt", "include = 1\n"), twelve, 6, 6, kept, drawings));
  EXPECT_EQ(drawings, 462u);  // C(11, 5)
  // n below p: drawings of 1..20 with five of the twelve, 1 among them.
  ASSERT_TRUE(source.keep(folder.File("one.flt"), twelve, 6, 5, kept, drawings));
  EXPECT_EQ(drawings, 330u * 8u + 462u);  // C(11, 4) x 8 others, and the 6-sets
  EXPECT_EQ(picksAsked, (std::vector<int>{6, 6, 6}));
  const Status missing = source.keep(folder.File("none.flt"), twelve, 6, 6, kept, drawings);
  EXPECT_NE(missing.reason().find("none.flt"), std::string::npos) << missing.reason();
}

}  // namespace
}  // namespace pelmora
