// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bonus numbers of a ticket set, one per ticket, set or dropped as a whole.
#include <cstdint>
#include <vector>

#include "common/status.h"
#include "common/ticket_set.h"

namespace pelmora {

// One bonus number per ticket, each within 1..highest: hasBonus and
// modified become 1. Anything else is refused and the set is left as it was.
Status SetTicketBonus(TicketSet& set, const std::vector<int16_t>& bonusNumbers, int highest);

// For a set with a second drum: its numbers, extraCount a ticket ticket
// after ticket, each within 1..extraHighest and different within a ticket;
// modified becomes 1. Anything else is refused and the set is left as it was.
Status SetTicketExtra(TicketSet& set, const std::vector<int16_t>& extraNumbers);

// hasBonus 0 and the bonus numbers released; modified becomes 1 only when
// there were bonus numbers to release.
void DropTicketBonus(TicketSet& set);

}  // namespace pelmora
