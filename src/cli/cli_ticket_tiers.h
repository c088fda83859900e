// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ticket performance tier by tier: each ticket's win in each drawing of a
// game's history, and the totals per tier.
#include <nlohmann/json.hpp>

#include <string>

#include "common/draw_table.h"
#include "common/ticket_set.h"

namespace pelmora::cli {

// Whether the tiers are reported: the game lists prize tiers or has a
// second drum, or the tickets carry second-drum numbers.
bool ReportsTiers(const TicketSet& set, const DrawDatabase& db);

// "tiers" (each tier's "tier", "prize" and "count"), "wins" (each win's
// "date", "ticket", "numbers", "extra" where the tickets have a second
// drum, "tier" and "prize") and "extraCounted", over `range`.
nlohmann::json TierPerformanceJson(const TicketSet& set, const DrawDatabase& db, DrawRange range);
// The same as text lines.
void PrintTierPerformance(const nlohmann::json& tiers);

}  // namespace pelmora::cli
