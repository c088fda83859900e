// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_tiers.h"

#include <algorithm>

namespace pelmora {

// Expresses a ticket's result as a main and a second figure. TierOfTicket takes the main matches
// from the result and, for a set with a second drum, has ExtraMatches compare the ticket's slice
// from TicketExtraNumbers with the winning drawing.
std::vector<int16_t> TicketExtraNumbers(const TicketSet& set, int index) {
  const int count = std::clamp<int>(set.extraCount, 0, kMaxExtraNumbers);
  const size_t from = static_cast<size_t>(index) * static_cast<size_t>(count);
  // Tickets lie one after another: with two numbers each, ticket 2 owns entries 4 and 5. An
  // incomplete slice counts as none.
  if (index < 0 || count == 0 || from + static_cast<size_t>(count) > set.extraNumbers.size()) return {};
  return std::vector<int16_t>(set.extraNumbers.begin() + static_cast<std::ptrdiff_t>(from),
                              set.extraNumbers.begin() + static_cast<std::ptrdiff_t>(from) + count);
}

int ExtraMatches(const TicketSet& set, int index, const DrawRecord& winning) {
  int matches = 0;
  for (const int16_t number : TicketExtraNumbers(set, index)) {
    // A 0 is skipped so that it cannot match a 0 in the drawing.
    if (number != 0 && std::find(winning.extra.begin(), winning.extra.end(), number) != winning.extra.end()) ++matches;
  }
  return matches;
}

std::optional<PrizeTier> TierOfTicket(const TicketSet& set, int index, const DrawRecord& winning,
                                      const TicketResult& result) {
  if (!result.shown) return std::nullopt;
  const int extra = set.extraCount > 0 ? ExtraMatches(set, index, winning) : (result.bonusHit ? 1 : 0);
  return PrizeTier{static_cast<int16_t>(result.matches), static_cast<int16_t>(extra)};
}

}  // namespace pelmora
