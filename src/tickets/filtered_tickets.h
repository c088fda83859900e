// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filters applied to ticket sets: the tickets of a set that fail, the set
// without them, and the combinations that pass as a set of their own.
#include <string>
#include <vector>

#include "common/status.h"
#include "common/ticket_set.h"
#include "tickets/ticket_filters.h"

namespace pelmora {

// A ticket set holds at most this many tickets (ticketCount is 16-bit).
inline constexpr int kMaxFilteredTickets = 32767;
inline constexpr const char* kFilteredDescription = "Filtered combinations";

struct FailingTicket {
  int index = 0;  // from 0
  std::vector<std::string> failed;  // the conditions it fails
};

// Each ticket of the set that fails the filters, in order.
std::vector<FailingTicket> FailingTickets(const TicketSet& set, const TicketFilters& filters,
                                          const FilterGame& game);

// The set without the tickets `remove` names (indices from 0, ascending),
// their bonus numbers going with them; the header's ticket count follows.
// The chosen numbers and the guarantee stay as they were.
TicketSet WithoutTickets(const TicketSet& set, const std::vector<int>& remove);

// The combinations of game.pick numbers from `numbers` (the whole game when
// empty) that pass, as a new ticket set: numbersToWheel and chosenNumbers
// are the numbers given, no guarantee is claimed. Refused in a sentence when
// none passes or more than kMaxFilteredTickets do.
Status PassingCombinationsSet(const TicketFilters& filters, const FilterGame& game,
                              const std::vector<int16_t>& numbers, TicketSet& set, FilterCount& count);

}  // namespace pelmora
