// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The odds of a ticket set, exactly: over every drawing the game can make,
// how often the set's best ticket matches 0, 1, ..., p numbers, how many of
// its tickets match each count on average, the chance of winning anything
// and how often its wheel's condition is met. The window, its printout and
// pelmora-cli share the lines.
#include <cstdint>
#include <string>
#include <vector>

#include "common/status.h"
#include "common/text_format.h"
#include "common/ticket_set.h"

namespace pelmora {

inline constexpr const char* kTicketOddsTitle = "Ticket Odds";
// A ticket wins something from this many matches on (it is shown red).
inline constexpr int kLowestWinningMatch = 3;

struct TicketOdds {
  int pick = 0;        // p: numbers drawn, numbers on a ticket
  int highest = 0;     // H: the game draws from 1..H
  int tickets = 0;
  uint64_t drawings = 0;  // C(H, p)
  // Entry m: the drawings in which the best ticket matches exactly m.
  std::vector<uint64_t> bestMatch;
  // Entry m: over every drawing, the sum of the tickets that match exactly
  // m; divided by `drawings` it is how many tickets win that on average.
  std::vector<uint64_t> ticketMatches;
  // The drawings in which the best ticket wins something (matches at least
  // kLowestWinningMatch).
  uint64_t winning = 0;
  // A wheel's set (N > 0, n > 0): the drawings with at least n of its N
  // numbers, where the guarantee promises a ticket with k.
  bool hasCondition = false;
  int wheeled = 0;         // N
  int guaranteeMatch = 0;  // k
  int guaranteeIf = 0;     // n
  uint64_t conditionDrawings = 0;
  // ... and among those, how many the set does give k or more.
  uint64_t conditionKept = 0;
};

// Counts the set over the game of p numbers from 1..highest; refused, in a
// sentence, when a ticket holds a number outside the game or one twice, or
// the game is not one of pick..60.
Status ComputeTicketOdds(const TicketSet& set, int highest, TicketOdds& odds);

// A share as the player reads it: "1 in 57" (a count out of the drawings),
// "1 in 13,983,816", "every drawing", "never".
std::string OneIn(uint64_t count, uint64_t drawings);

// The lines of the window and its printout, top to bottom; tabs separate
// the columns of the table.
std::vector<std::string> TicketOddsLines(const TicketOdds& odds, const std::string& setName);

}  // namespace pelmora
