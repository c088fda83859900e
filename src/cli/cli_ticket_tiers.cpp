// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_ticket_tiers.h"

#include <iostream>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/lotto_game.h"
#include "tickets/ticket_tier_totals.h"
#include "tickets/ticket_tiers.h"

namespace pelmora::cli {

namespace {

// Works out how a ticket set did against a range of past drawings and reports it tier by tier.
// TierPerformanceJson runs ComputeTierPerformance and turns its totals and wins into one JSON
// object; PrintTierPerformance prints text from that same object, so key names and value types
// must agree in both. Prizes and tickets are counted from 0 in the results and from 1 in the
// report, and a negative prize becomes null.
nlohmann::json PrizeJson(int prize) { return prize >= 0 ? nlohmann::json(prize + 1) : nlohmann::json(); }

// The tickets lie end to end in one flat array, p numbers each: with p = 6, ticket 2 is elements
// 12 to 17. The index is not checked here, so it must name an existing ticket.
std::vector<int16_t> TicketNumbersOf(const TicketSet& set, int ticket) {
  const size_t p = static_cast<size_t>(set.numbersPerTicket());
  const auto from = set.tickets.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(ticket) * p);
  return std::vector<int16_t>(from, from + static_cast<std::ptrdiff_t>(p));
}

}  // namespace

bool ReportsTiers(const TicketSet& set, const DrawDatabase& db) {
  return set.extraCount > 0 || db.game.hasExtra() || !db.game.tiers.empty();
}

nlohmann::json TierPerformanceJson(const TicketSet& set, const DrawDatabase& db, DrawRange range) {
  const TierPerformance result = ComputeTierPerformance(set, db, range, db.game.tiers);
  nlohmann::json totals = nlohmann::json::array();
  for (const TierTotal& total : result.totals) {
    totals.push_back({{"tier", FormatTier(total.tier)}, {"prize", PrizeJson(total.prize)}, {"count", total.count}});
  }
  nlohmann::json wins = nlohmann::json::array();
  for (const TierWin& win : result.wins) {
    // A win names its drawing by index into db.draws, so the dates come out right only with the
    // database the wins were computed from.
    nlohmann::json item = {{"date", FormatDrawDate(db.draws[static_cast<size_t>(win.drawing)].date)},
                           {"ticket", win.ticket + 1},
                           {"numbers", TicketNumbersOf(set, win.ticket)}};
    // The key is left out, not set to null, when there is no second drum; the printing tests for
    // its presence.
    if (set.extraCount > 0) item["extra"] = TicketExtraNumbers(set, win.ticket);
    item["tier"] = FormatTier(win.tier);
    item["prize"] = PrizeJson(win.prize);
    wins.push_back(item);
  }
  return {{"tiers", totals}, {"wins", wins}, {"extraCounted", result.extraCounted}};
}

void PrintTierPerformance(const nlohmann::json& tiers) {
  std::cout << "tiers:\n";
  for (const auto& total : tiers["tiers"]) {
    std::cout << "  " << total["tier"].get<std::string>() << "\t"
              << (total["prize"].is_null() ? std::string("no prize") : "prize " + total["prize"].dump()) << "\t"
              << total["count"].get<long long>() << "\n";
  }
  std::cout << "wins:\n";
  for (const auto& win : tiers["wins"]) {
    std::cout << "  " << win["date"].get<std::string>() << "\tticket " << win["ticket"].get<int>() << "\t"
              << JoinNumbers(win["numbers"].get<std::vector<int16_t>>());
    // The object is const, so reading an absent key with [] would be undefined; contains has to
    // come first.
    if (win.contains("extra")) std::cout << " + " << JoinNumbers(win["extra"].get<std::vector<int16_t>>());
    std::cout << "\t" << win["tier"].get<std::string>();
    if (!win["prize"].is_null()) std::cout << "\tprize " << win["prize"].dump();
    std::cout << "\n";
  }
}

}  // namespace pelmora::cli
