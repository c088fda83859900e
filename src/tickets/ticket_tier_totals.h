// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ticket set replayed over drawings of a history database, tier by tier:
// which ticket won which tier ("4+1") in which drawing, and how often each
// tier was won.
#include <cstdint>
#include <vector>

#include "common/draw_table.h"
#include "common/lotto_game.h"
#include "common/ticket_set.h"

namespace pelmora {

struct TierWin {
  int drawing = 0;  // index in the newest-first table
  int ticket = 0;   // from 0
  PrizeTier tier;
  int prize = -1;  // place in the game's tiers (0 the best); -1 where it lists none
};

struct TierTotal {
  PrizeTier tier;
  int prize = -1;
  long long count = 0;
};

struct TierPerformance {
  // The second drum was counted (the set and the database both have it);
  // otherwise a tier's second figure is 1 when the bonus was hit, as the
  // ticket listing marks "+Bonus".
  bool extraCounted = false;
  // Drawings newest first, tickets in their order within a drawing.
  std::vector<TierWin> wins;
  // Every tier the game lists, best first, then the tiers won that it does
  // not list, more matches first.
  std::vector<TierTotal> totals;
};

// A win is a match the game's tiers give a prize for; where the game lists
// no tiers, every match of three or more main numbers. The drawings are
// those of `range` (a slice of the newest-first table).
TierPerformance ComputeTierPerformance(const TicketSet& set, const DrawDatabase& db, DrawRange range,
                                       const std::vector<PrizeTier>& tiers);

}  // namespace pelmora
