// SPDX-License-Identifier: GPL-3.0-or-later
// Key numbers on every ticket: the guarantees the set states hold over
// every drawing, drawn with the keys or without them.
#include "wheels/key_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Plays wheels with key numbers through every possible drawing of a small pool. A wheel file is
// expanded onto consecutive numbers, the keys are added, and tickets and drawings are compared as
// bit masks. The header copied before the keys gives the stronger guarantee, the set's own header
// afterwards the general one. A second test pins the wording and the refusals. The helper uses
// EXPECT since gtest's ASSERT cannot stand in a function that returns a value.
TicketSet Expanded(const std::string& wheelFile, int firstNumber) {
  WheelTable wheel;
  EXPECT_TRUE(ReadWheelFile(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/" + wheelFile, wheel).ok());
  TicketSet set;
  for (int i = 0; i < wheel.header.numbersToWheel; ++i)
    set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(firstNumber + i);
  EXPECT_TRUE(ExpandWheel(wheel, set).ok());
  return set;
}

struct KeyCase {
  const char* wheel;
  std::vector<int16_t> keys;
};

class KeyNumbersGuarantee : public ::testing::TestWithParam<KeyCase> {};

// Every drawing of p + K numbers against every ticket.
TEST_P(KeyNumbersGuarantee, HoldsOverEveryDrawing) {
  const KeyCase c = GetParam();
  TicketSet set = Expanded(c.wheel, 3);
  // Copied before the keys go in: AddKeyNumbers raises the counts in set.header, and the checks
  // below need both states.
  const WheelHeader wheel = set.header;
  ASSERT_TRUE(AddKeyNumbers(set, c.keys).ok());
  const int k = static_cast<int>(c.keys.size());
  const int p = set.numbersPerTicket();
  ASSERT_EQ(p, wheel.numbersPerTicket + k);
  ASSERT_EQ(set.header.numbersToWheel, wheel.numbersToWheel + k);
  EXPECT_EQ(set.header.guaranteeMatch, wheel.guaranteeMatch);
  EXPECT_EQ(set.header.guaranteeIf, wheel.guaranteeIf + k);
  std::vector<uint64_t> tickets;
  for (int t = 0; t < set.ticketCount(); ++t) {
    uint64_t mask = 0;
    for (int i = 0; i < p; ++i) mask |= uint64_t{1} << (set.tickets[static_cast<size_t>(t * p + i)] - 1);
    // A number standing twice on a ticket sets the same bit again, so the count falls below p.
    ASSERT_EQ(std::popcount(mask), p);
    tickets.push_back(mask);
  }
  uint64_t keys = 0;
  for (int16_t key : c.keys) keys |= uint64_t{1} << (key - 1);
  uint64_t others = 0;
  for (int i = k; i < set.header.numbersToWheel; ++i) others |= uint64_t{1} << (set.chosenNumbers[static_cast<size_t>(i)] - 1);
  // The keys are among 1 and 2, the wheeled numbers from 3 on, and two
  // numbers above them stay off the tickets.
  const int highest = wheel.numbersToWheel + 4;
  int checkedWithKeys = 0;
  std::vector<int> d(static_cast<size_t>(p));
  for (int i = 0; i < p; ++i) d[static_cast<size_t>(i)] = i + 1;
  while (true) {
    uint64_t drawing = 0;
    for (int v : d) drawing |= uint64_t{1} << (v - 1);
    int best = 0;
    for (uint64_t t : tickets) best = std::max(best, std::popcount(t & drawing));
    // At most k of the drawn numbers are keys, so enough wheeled ones remain. For 10n14t.wl5, 4 if
    // 5, with one key: six drawn of the eleven include at least five wheeled, hence a match of 4.
    if (std::popcount(drawing & (keys | others)) >= set.header.guaranteeIf) {
      EXPECT_GE(best, set.header.guaranteeMatch);
    }
    // Once all keys are drawn, each adds a match on every ticket: 4 if 5 with one key gives 4 + 1
    // = 5.
    if ((drawing & keys) == keys && std::popcount(drawing & others) >= wheel.guaranteeIf) {
      EXPECT_GE(best, wheel.guaranteeMatch + k);
      ++checkedWithKeys;
    }
    // Finds the last place not yet at its largest value. With highest 14 and p 6, place 5 ends at
    // 14 and place 0 at 9, so the walk stops after 9 to 14.
    int i = p - 1;
    while (i >= 0 && d[static_cast<size_t>(i)] == highest - p + 1 + i) --i;
    if (i < 0) break;
    ++d[static_cast<size_t>(i)];
    for (int j = i + 1; j < p; ++j) d[static_cast<size_t>(j)] = d[static_cast<size_t>(j) - 1] + 1;
  }
  // Without this, a walk that met no drawing holding every key would pass with the stronger check
  // never run.
  EXPECT_GT(checkedWithKeys, 0);
}

INSTANTIATE_TEST_SUITE_P(Wheels, KeyNumbersGuarantee,
                         ::testing::Values(KeyCase{"10n14t.wl5", {1}}, KeyCase{"10n14t.wl5", {1, 2}},
                                           KeyCase{"10n10t.wl6", {2}}, KeyCase{"11n5t.wl5", {2, 1}}));

TEST(KeyNumbers, StatesTheGuaranteeInWordsAndRefusesWhatCannotBePlayed) {
  TicketSet set = Expanded("10n14t.wl5", 3);
  const WheelHeader wheel = set.header;
  EXPECT_EQ(KeyGuaranteeText(wheel, {7}),
            "Key number 7 is on every ticket. Whenever it is drawn with 5 of your other 10 numbers, at least one "
            "ticket matches 5 of the numbers drawn.");
  EXPECT_EQ(KeyGuaranteeText(wheel, {7, 21}),
            "Key numbers 7 and 21 are on every ticket. Whenever both are drawn with 5 of your other 10 numbers, at "
            "least one ticket matches 6 of the numbers drawn.");
  // The wheeled numbers are 3 to 12, so 5 collides, while 1, 2 and 30 are free and fail by their
  // count alone.
  const std::vector<std::pair<std::vector<int16_t>, std::string>> refusals = {
      {{1, 2, 30}, "At most 2 key numbers go on every ticket; 3 were given."},
      {{5}, "The key number 5 is one of the wheeled numbers too."},
      {{1, 1}, "The key number 1 is given twice."},
      {{50}, "The key number 50 is outside 1 to 49."},
  };
  for (const auto& [keys, reason] : refusals) EXPECT_EQ(CheckKeyNumbers(set, keys, 49).reason(), reason);
  TicketSet six = Expanded("10n10t.wl6", 3);
  EXPECT_EQ(CheckKeyNumbers(six, {1, 2}, 49).reason(),
            "With 2 key numbers the tickets would hold 8 numbers; at most 7 can be played.");
  const TicketSet before = set;
  // A refusal has to leave the tickets as they were, whereas an empty key list is accepted and
  // changes nothing.
  EXPECT_FALSE(AddKeyNumbers(set, {5}).ok());
  EXPECT_EQ(set.tickets, before.tickets);
  EXPECT_TRUE(AddKeyNumbers(set, {}).ok());
  EXPECT_EQ(set.header.numbersPerTicket, 5);
}

}  // namespace
}  // namespace pelmora
