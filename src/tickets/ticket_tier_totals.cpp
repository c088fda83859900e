// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_tier_totals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <map>

namespace pelmora {

namespace {

// Numbers 1..127 as bits of two words.
using NumberMask = std::array<uint64_t, 2>;

void AddNumber(NumberMask& mask, int number) {
  if (number <= 0 || number >= 128) return;
  mask[static_cast<size_t>(number / 64)] |= uint64_t{1} << (number % 64);
}

bool HasNumber(const NumberMask& mask, int number) {
  return number > 0 && number < 128 && ((mask[static_cast<size_t>(number / 64)] >> (number % 64)) & 1U) != 0;
}

int CommonNumbers(const NumberMask& a, const NumberMask& b) {
  return std::popcount(a[0] & b[0]) + std::popcount(a[1] & b[1]);
}

// Ties of unlisted tiers: more main matches first, then more second ones.
bool MoreMatches(const PrizeTier& a, const PrizeTier& b) {
  return a.main != b.main ? a.main > b.main : a.extra > b.extra;
}

}  // namespace

TierPerformance ComputeTierPerformance(const TicketSet& set, const DrawDatabase& db, DrawRange range,
                                       const std::vector<PrizeTier>& tiers) {
  TierPerformance result;
  const int p = set.numbersPerTicket();
  const int count = set.ticketCount();
  if (p <= 0 || count <= 0 || set.tickets.size() < static_cast<size_t>(count) * static_cast<size_t>(p)) {
    return result;
  }
  result.extraCounted = set.extraCount > 0 && db.game.extraCount == set.extraCount;
  const size_t c = static_cast<size_t>(set.extraCount);

  std::vector<NumberMask> tickets(static_cast<size_t>(count), NumberMask{});
  for (size_t t = 0; t < tickets.size(); ++t) {
    for (size_t k = 0; k < static_cast<size_t>(p); ++k) AddNumber(tickets[t], set.tickets[t * static_cast<size_t>(p) + k]);
  }
  const bool ownBonus = set.hasBonus != 0 && set.bonusNumbers.size() == static_cast<size_t>(count);

  std::map<std::pair<int, int>, long long> won;  // (main, extra) -> count
  const int first = std::max(range.first, 0);
  const int limit = std::min(range.limit, static_cast<int>(db.draws.size()));
  for (int d = first; d < limit; ++d) {
    const DrawRecord& draw = db.draws[static_cast<size_t>(d)];
    NumberMask drawn{};
    for (int slot = 0; slot < p && slot < static_cast<int>(draw.numbers.size()); ++slot) {
      AddNumber(drawn, draw.numbers[static_cast<size_t>(slot)]);
    }
    for (int t = 0; t < count; ++t) {
      const size_t at = static_cast<size_t>(t);
      const int main = CommonNumbers(tickets[at], drawn);
      int extra = 0;
      if (result.extraCounted) {
        for (size_t k = 0; k < c && at * c + k < set.extraNumbers.size(); ++k) {
          const int16_t number = set.extraNumbers[at * c + k];
          if (std::find(draw.extra.begin(), draw.extra.end(), number) != draw.extra.end()) ++extra;
        }
      } else if (draw.bonus != 0) {
        extra = ownBonus ? (set.bonusNumbers[at] == draw.bonus ? 1 : 0) : (HasNumber(tickets[at], draw.bonus) ? 1 : 0);
      }
      const PrizeTier tier{static_cast<int16_t>(main), static_cast<int16_t>(extra)};
      const int prize = PrizeTierWon(tiers, tier);
      if (tiers.empty() ? main < 3 : prize < 0) continue;
      result.wins.push_back({d, t, tier, prize});
      ++won[{main, extra}];
    }
  }

  for (size_t i = 0; i < tiers.size(); ++i) {
    const auto it = won.find({tiers[i].main, tiers[i].extra});
    result.totals.push_back({tiers[i], static_cast<int>(i), it == won.end() ? 0 : it->second});
  }
  std::vector<TierTotal> unlisted;
  for (const auto& [key, n] : won) {
    const PrizeTier tier{static_cast<int16_t>(key.first), static_cast<int16_t>(key.second)};
    if (TierIndex(tiers, tier) >= 0) continue;
    unlisted.push_back({tier, PrizeTierWon(tiers, tier), n});
  }
  std::sort(unlisted.begin(), unlisted.end(), [](const TierTotal& a, const TierTotal& b) { return MoreMatches(a.tier, b.tier); });
  result.totals.insert(result.totals.end(), unlisted.begin(), unlisted.end());
  return result;
}

}  // namespace pelmora
