// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawings a filtered wheel guarantees over. A filter applies to a
// drawing as a whole: the p numbers drawn from the game, whether or not they
// are the player's. A wheel of the player's N numbers keeps "k if n over the
// drawings the filters keep" when every drawing of the game that passes the
// filters and holds at least n of the N numbers has a ticket matching k of
// them. For n = p those drawings are the passing p-combinations of the N
// numbers; for n < p the numbers drawn beside the player's count too (the
// sum, the odd numbers and so on are the whole drawing's).
#include <cstdint>
#include <functional>
#include <vector>

#include "common/status.h"
#include "tickets/ticket_filters.h"
#include "wheels/make_wheel_dialog.h"

namespace pelmora {

struct WheelDrawings {
  // The distinct sets of the wheel's positions the kept drawings hold, each
  // a mask (bit i - 1 for position i, the i-th of the player's numbers).
  std::vector<uint64_t> positions;
  // The drawings of the game the filters keep that hold n of the numbers.
  uint64_t drawings = 0;
};

// `numbers` fill the wheel's positions 1..N in order (none twice, each in
// 1..game.highest); `ifCount` is n, 1..game.pick. Refused in a sentence when
// the numbers or the filters do not fit the game, or when the kept drawings
// are too many to search (more than `limit` distinct sets of positions).
Status KeptWheelDrawings(const TicketFilters& filters, const FilterGame& game, const std::vector<int16_t>& numbers,
                         int ifCount, uint64_t limit, WheelDrawings& kept);

// What the Make Wheel dialog may filter with: `options` are the filters of
// Options > Filters..., a filter file's stand in their place; `game` gives the game
// a wheel of each pick is filtered in.
MakeWheelFilterSource WheelFilterSource(const TicketFilters& options, std::function<FilterGame(int pick)> game);

}  // namespace pelmora
