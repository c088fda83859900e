// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ticket's matches in the "main+second" notation of prize tiers.
#include <optional>
#include <vector>

#include "common/draw_table.h"
#include "common/lotto_game.h"
#include "common/ticket_set.h"
#include "tickets/ticket_listing.h"

namespace pelmora {

// The second-drum numbers of ticket `index` (counting from 0); none for a
// set without them.
std::vector<int16_t> TicketExtraNumbers(const TicketSet& set, int index);
// How many of them the winning drawing's second drum holds.
int ExtraMatches(const TicketSet& set, int index, const DrawRecord& winning);
// "m+e" of ticket `index` whose result is `result`: e counts the matched
// second-drum numbers, or for a set without a second drum is 1 when the
// bonus was hit. None when no result is shown.
std::optional<PrizeTier> TierOfTicket(const TicketSet& set, int index, const DrawRecord& winning,
                                      const TicketResult& result);

}  // namespace pelmora
