// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_tier_totals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace pelmora {

namespace {

// Numbers 1..127 as bits of two words.
using NumberMask = std::array<uint64_t, 2>;

// Number 70 goes to word 1, bit 6. Numbers outside 1..127 are dropped, so a 0 in a slot can never
// count as a match.
void AddNumber(NumberMask& mask, int number) {
  if (number <= 0 || number >= 128) return;
  mask[static_cast<size_t>(number / 64)] |= uint64_t{1} << (number % 64);
}

// The range test comes first and keeps the index and the shift within the two words.
bool HasNumber(const NumberMask& mask, int number) {
  return number > 0 && number < 128 && ((mask[static_cast<size_t>(number / 64)] >> (number % 64)) & 1U) != 0;
}

// Works on bits, so a number repeated on a ticket or in a drawing counts once.
int CommonNumbers(const NumberMask& a, const NumberMask& b) {
  return std::popcount(a[0] & b[0]) + std::popcount(a[1] & b[1]);
}

// The tickets (from 0, in order) that match at least `fewest` of `drawn`,
// into `out`. Written once, compiled for the plain instruction set and,
// where the processor has one, for its population-count instruction.
template <typename Popcount>
inline __attribute__((always_inline)) void ScanTickets(const std::vector<NumberMask>& tickets, const NumberMask& drawn,
                                                       int fewest, std::vector<int>& out, Popcount popcount) {
  // The caller passes the same vector for each drawing; clearing it drops the last drawing's
  // tickets while its storage is reused.
  out.clear();
  const size_t count = tickets.size();
  for (size_t t = 0; t < count; ++t) {
    if (popcount(tickets[t][0] & drawn[0]) + popcount(tickets[t][1] & drawn[1]) >= fewest) {
      out.push_back(static_cast<int>(t));
    }
  }
}

void ScanPlain(const std::vector<NumberMask>& tickets, const NumberMask& drawn, int fewest, std::vector<int>& out) {
  ScanTickets(tickets, drawn, fewest, out, [](uint64_t x) { return std::popcount(x); });
}

using ScanFunction = void (*)(const std::vector<NumberMask>&, const NumberMask&, int, std::vector<int>&);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// May run only where the processor has the instruction, so it is to be reached through ChooseScan
// and not called directly.
__attribute__((target("popcnt"))) void ScanPopcnt(const std::vector<NumberMask>& tickets, const NumberMask& drawn,
                                                  int fewest, std::vector<int>& out) {
  ScanTickets(tickets, drawn, fewest, out, [](uint64_t x) { return __builtin_popcountll(x); });
}
// Asks the processor at run time, so one program runs with or without the instruction; both scans
// give the same tickets.
ScanFunction ChooseScan() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") ? ScanPopcnt : ScanPlain;
}
#else
ScanFunction ChooseScan() { return ScanPlain; }
#endif

// Ties of unlisted tiers: more main matches first, then more second ones.
bool MoreMatches(const PrizeTier& a, const PrizeTier& b) {
  // Main matches decide before second ones: 4+0 comes before 3+2, and 4+1 before 4+0.
  return a.main != b.main ? a.main > b.main : a.extra > b.extra;
}

}  // namespace

// Packs each ticket into bits and tabulates the prize of each match once. Every drawing is then
// scanned for tickets with enough main matches, and only those get their second figure and prize
// worked out. The wins are tallied by match on the way, and the totals are read from that tally.
TierPerformance ComputeTierPerformance(const TicketSet& set, const DrawDatabase& db, DrawRange range,
                                       const std::vector<PrizeTier>& tiers) {
  TierPerformance result;
  const int p = set.numbersPerTicket();
  const int count = set.ticketCount();
  // Such a set gives an empty result, without even zero totals for the listed tiers.
  if (p <= 0 || count <= 0 || set.tickets.size() < static_cast<size_t>(count) * static_cast<size_t>(p)) {
    return result;
  }
  // Both must draw the same count of second numbers. If they differ, the second figure comes from
  // the bonus instead.
  result.extraCounted = set.extraCount > 0 && db.game.extraCount == set.extraCount;
  // Used only when extraCounted is true, which requires a positive count.
  const size_t c = static_cast<size_t>(set.extraCount);

  std::vector<NumberMask> tickets(static_cast<size_t>(count), NumberMask{});
  for (size_t t = 0; t < tickets.size(); ++t) {
    for (size_t k = 0; k < static_cast<size_t>(p); ++k) AddNumber(tickets[t], set.tickets[t * static_cast<size_t>(p) + k]);
  }
  // A bonus per ticket is used only when there is exactly one for each. Otherwise the drawn bonus
  // is looked for among the ticket's main numbers.
  const bool ownBonus = set.hasBonus != 0 && set.bonusNumbers.size() == static_cast<size_t>(count);

  // The prize of every match, looked up rather than searched for each pair;
  // main matches 0..7, second figures 0..2.
  std::array<std::array<int, kMaxExtraNumbers + 1>, 8> prizeOf{};
  for (int m = 0; m < 8; ++m) {
    for (int e = 0; e <= kMaxExtraNumbers; ++e) {
      prizeOf[static_cast<size_t>(m)][static_cast<size_t>(e)] =
          PrizeTierWon(tiers, {static_cast<int16_t>(m), static_cast<int16_t>(e)});
    }
  }
  // The fewest main matches that can win: none below it needs a look at the second figure.
  int fewest = tiers.empty() ? 3 : 8;
  for (const PrizeTier& tier : tiers) fewest = std::min<int>(fewest, tier.main);
  std::array<std::array<long long, kMaxExtraNumbers + 1>, 8> won{};  // [main][extra] -> wins
  // The range is cut to the drawings that exist; an empty or reversed one leaves the loop without
  // a pass.
  const int first = std::max(range.first, 0);
  const int limit = std::min(range.limit, static_cast<int>(db.draws.size()));
  // Chosen on the first call and kept for later ones.
  static const ScanFunction scan = ChooseScan();
  std::vector<int> candidates;
  for (int d = first; d < limit; ++d) {
    const DrawRecord& draw = db.draws[static_cast<size_t>(d)];
    NumberMask drawn{};
    // Only the first p slots are read, so a drawing with more numbers is matched on as many as a
    // ticket holds.
    for (int slot = 0; slot < p && slot < static_cast<int>(draw.numbers.size()); ++slot) {
      AddNumber(drawn, draw.numbers[static_cast<size_t>(slot)]);
    }
    scan(tickets, drawn, fewest, candidates);
    for (const int t : candidates) {
      const size_t at = static_cast<size_t>(t);
      const int main = CommonNumbers(tickets[at], drawn);
      int extra = 0;
      if (result.extraCounted) {
        // The second test stops at the end of the stored numbers, so a ticket whose second numbers
        // are incomplete is matched on those present.
        for (size_t k = 0; k < c && at * c + k < set.extraNumbers.size(); ++k) {
          const int16_t number = set.extraNumbers[at * c + k];
          if (std::find(draw.extra.begin(), draw.extra.end(), number) != draw.extra.end()) ++extra;
        }
      } else if (draw.bonus != 0) {
        extra = ownBonus ? (set.bonusNumbers[at] == draw.bonus ? 1 : 0) : (HasNumber(tickets[at], draw.bonus) ? 1 : 0);
      }
      // Both figures are capped to the table's last row and column before they index it.
      const size_t m = static_cast<size_t>(std::min(main, 7));
      const size_t e = static_cast<size_t>(std::min(extra, kMaxExtraNumbers));
      const int prize = prizeOf[m][e];
      // With tiers listed, a match without a prize is no win. Without tiers, the scan's minimum of
      // three main matches has already decided.
      if (!tiers.empty() && prize < 0) continue;
      result.wins.push_back({d, t, PrizeTier{static_cast<int16_t>(m), static_cast<int16_t>(e)}, prize});
      ++won[m][e];
    }
  }

  for (size_t i = 0; i < tiers.size(); ++i) {
    // A listed tier that lies outside the tally keeps its place in the totals with a count of 0.
    const bool fits = tiers[i].main >= 0 && tiers[i].main < 8 && tiers[i].extra >= 0 && tiers[i].extra <= kMaxExtraNumbers;
    const long long n = fits ? won[static_cast<size_t>(tiers[i].main)][static_cast<size_t>(tiers[i].extra)] : 0;
    result.totals.push_back({tiers[i], static_cast<int>(i), n});
  }
  std::vector<TierTotal> unlisted;
  for (size_t m = 0; m < won.size(); ++m) {
    for (size_t e = 0; e < won[m].size(); ++e) {
      const PrizeTier tier{static_cast<int16_t>(m), static_cast<int16_t>(e)};
      // A win can have a prize although its exact match is not a listed tier; these are gathered
      // here so that their wins are not missing from the totals.
      if (won[m][e] == 0 || TierIndex(tiers, tier) >= 0) continue;
      unlisted.push_back({tier, prizeOf[m][e], won[m][e]});
    }
  }
  // The tally is walked from the lowest match up, so the order has to be turned round before these
  // follow the listed tiers.
  std::sort(unlisted.begin(), unlisted.end(), [](const TierTotal& a, const TierTotal& b) { return MoreMatches(a.tier, b.tier); });
  result.totals.insert(result.totals.end(), unlisted.begin(), unlisted.end());
  return result;
}

}  // namespace pelmora
