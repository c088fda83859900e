// SPDX-License-Identifier: GPL-3.0-or-later
// Wheels made with key numbers, and the proof over chosen drawings, held to
// plain walks over every drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "wheels/kept_drawings.h"
#include "wheels/make_wheel.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

// Every set of `size` values of 1..highest, ascending.
void EverySet(int size, int highest, const std::function<void(const std::vector<int>&)>& f) {
  std::vector<int> d(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) d[static_cast<size_t>(i)] = i + 1;
  while (size <= highest) {
    f(d);
    int i = size - 1;
    while (i >= 0 && d[static_cast<size_t>(i)] == highest - size + i + 1) --i;
    if (i < 0) return;
    ++d[static_cast<size_t>(i)];
    for (int j = i + 1; j < size; ++j) d[static_cast<size_t>(j)] = d[static_cast<size_t>(j - 1)] + 1;
  }
}

// Drawings of p values from 1..N + p (the values above N not wheeled) that
// hold every key and n wheeled values without any ticket matching k.
long PlainUncovered(const WheelTable& wheel, const std::vector<int>& keys, int match, int ifCount) {
  const int n = wheel.header.numbersToWheel, p = wheel.header.numbersPerTicket;
  long uncovered = 0;
  EverySet(p, n + p, [&](const std::vector<int>& d) {
    auto drawn = [&](int v) { return std::find(d.begin(), d.end(), v) != d.end(); };
    if (std::count_if(d.begin(), d.end(), [&](int v) { return v <= n; }) < ifCount) return;
    if (!std::all_of(keys.begin(), keys.end(), drawn)) return;
    for (int r = 0; r < wheel.rowCount(); ++r) {
      int matches = 0;
      for (int i = 0; i < p; ++i) matches += drawn(wheel.rows[r * p + i]);
      if (matches >= match) return;
    }
    ++uncovered;
  });
  return uncovered;
}

// A request bounded by its moves, so that it gives the same wheel each run.
MakeWheelRequest Request(int numbers, int pick, int match, int ifCount) {
  MakeWheelRequest request;
  request.numbers = numbers;
  request.pick = pick;
  request.match = match;
  request.ifCount = ifCount;
  request.seconds = 60;
  request.maxMoves = 100'000;
  return request;
}

TEST(MakeKeyedWheel, EveryTicketHoldsTheKeysAndBothGuaranteesHold) {
  struct Case {
    int numbers, pick, match, ifCount;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {12, 6, 4, 6, {7}},       // a pick-5 wheel of 11 numbers 3 if 5 inside
      {11, 6, 4, 5, {1, 11}},   // a pick-4 wheel of 9 numbers 2 if 3: no wheel file holds one
      {10, 5, 3, 5, {4}},       // pick 5 around a pick-4 wheel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers * 100 + c.match * 10 + c.ifCount);
    const MakeWheelResult made = MakeKeyedWheel(Request(c.numbers, c.pick, c.match, c.ifCount), c.keys);
    ASSERT_TRUE(made.status) << made.status.reason();
    const WheelTable& wheel = made.wheel;
    const int keys = static_cast<int>(c.keys.size());
    EXPECT_EQ(wheel.header.numbersPerTicket, c.pick);
    EXPECT_EQ(wheel.header.numbersToWheel, c.numbers);
    EXPECT_EQ(wheel.header.guaranteeMatch, c.match - keys);
    EXPECT_EQ(wheel.header.guaranteeIf, c.ifCount);
    for (int r = 0; r < wheel.rowCount(); ++r)
      for (int key : c.keys) {
        const auto row = wheel.rows.begin() + r * c.pick;
        EXPECT_NE(std::find(row, row + c.pick, key), row + c.pick) << "row " << r;
      }
    // With the keys drawn, k counting them; whatever is drawn, the header's.
    EXPECT_EQ(PlainUncovered(wheel, c.keys, c.match, c.ifCount), 0);
    EXPECT_EQ(PlainUncovered(wheel, {}, c.match - keys, c.ifCount), 0);
    EXPECT_TRUE(ProveGuarantee(wheel));
  }
}

TEST(MakeKeyedWheel, RefusesKeysThatLeaveNoWheel) {
  MakeWheelRequest request = Request(12, 6, 3, 6);
  const struct {
    std::vector<int> keys;
    int match;
    const char* reason;
  } cases[] = {
      {{}, 3, "One or two key numbers go on every ticket, not 0."},
      {{1, 2, 3}, 3, "One or two key numbers go on every ticket, not 3."},
      {{13}, 3, "The key position 13 is not one of 1 to 12."},
      {{4, 4}, 3, "The key position 4 is given twice."},
      {{1, 2}, 2, "With 2 key numbers on every ticket the guarantee must match more than 2."},
  };
  for (const auto& c : cases) {
    request.match = c.match;
    EXPECT_EQ(MakeKeyedWheel(request, c.keys).status.reason(), c.reason);
  }
}

WheelTable Rows(int numbers, int pick, std::vector<int16_t> rows) {
  WheelTable wheel;
  wheel.header.numbersToWheel = static_cast<int16_t>(numbers);
  wheel.header.numbersPerTicket = static_cast<int16_t>(pick);
  wheel.header.ticketCount = static_cast<int16_t>(rows.size() / static_cast<size_t>(pick));
  wheel.rows = std::move(rows);
  return wheel;
}

uint64_t Drawing(std::initializer_list<int> positions) {
  uint64_t mask = 0;
  for (int v : positions) mask |= uint64_t{1} << (v - 1);
  return mask;
}

TEST(MakeWheel, RefusesKeptDrawingsThatAreNotDrawingsOfTheWheel) {
  MakeWheelRequest request = Request(8, 6, 3, 5);
  request.restricted = true;
  const struct {
    std::vector<uint64_t> kept;
    const char* reason;
  } cases[] = {
      {{}, "No drawing is kept, so there is nothing to guarantee."},
      {{Drawing({1, 2, 3, 4})}, "A kept drawing does not hold 5 to 6 of the positions 1 to 8."},
      {{Drawing({1, 2, 3, 4, 5, 6, 7})}, "A kept drawing does not hold 5 to 6 of the positions 1 to 8."},
      {{Drawing({1, 2, 3, 4, 9})}, "A kept drawing does not hold 5 to 6 of the positions 1 to 8."},
  };
  for (const auto& c : cases) {
    request.kept = c.kept;
    EXPECT_EQ(MakeWheel(request).status.reason(), c.reason);
  }
}

TEST(ProveKeptDrawings, NamesTheFirstDrawingNoRowMatches) {
  const WheelTable wheel = Rows(8, 4, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(ProveKeptDrawings(wheel, 2, {Drawing({1, 2, 5}), Drawing({5, 8, 3})}));
  EXPECT_EQ(ProveKeptDrawings(wheel, 2, {Drawing({1, 2, 5}), Drawing({1, 5}), Drawing({3, 7})}).reason(),
            "the drawing 1-5 is not covered");
  EXPECT_TRUE(ProveKeptDrawings(wheel, 0, {Drawing({1, 5, 8})}));
  // Every 3 of the 8 positions: two of them lie in one row, and 1-2-5 is the
  // first, in lexicographic order, that no row holds whole.
  EXPECT_TRUE(ProveEverySubset(wheel, 2, 3));
  EXPECT_EQ(ProveEverySubset(wheel, 3, 3).reason(), "the drawing 1-2-5 is not covered");
}

}  // namespace
}  // namespace pelmora
