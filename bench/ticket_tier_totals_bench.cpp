// SPDX-License-Identifier: GPL-3.0-or-later
// ticket performance tier by tier over the largest tables: 20,000 tickets
// (or fewer) of 6 of 49 over 32,767 drawings, with the tiers of a 6/49 game
// whose second figure is the bonus, and with a second drum of 1 of 10.
#include <benchmark/benchmark.h>

#include <random>

#include "large_sets.h"
#include "tickets/ticket_tier_totals.h"

namespace pelmora {
namespace {

const std::vector<PrizeTier> kTiers = {{6, 0}, {5, 1}, {5, 0}, {4, 0}, {3, 0}};

void BM_TierPerformanceOfTheLargestTables(benchmark::State& state) {
  static const DrawDatabase plain = bench::LargeHistory();
  DrawDatabase db = plain;
  TicketSet set = bench::LargeTicketSet(static_cast<int>(state.range(0)));
  const bool secondDrum = state.range(1) != 0;
  if (secondDrum) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> drum(1, 10);
    db.game.extraCount = 1;
    db.game.extraHighest = 10;
    for (DrawRecord& draw : db.draws) draw.extra[0] = static_cast<int16_t>(drum(random));
    set.gameHighest = 49;
    set.extraCount = 1;
    set.extraHighest = 10;
    for (int t = 0; t < set.ticketCount(); ++t) set.extraNumbers.push_back(static_cast<int16_t>(drum(random)));
  }
  for (auto _ : state) {
    const TierPerformance result = ComputeTierPerformance(set, db, {0, db.count()}, kTiers);
    benchmark::DoNotOptimize(result.wins.data());
    state.counters["wins"] = static_cast<double>(result.wins.size());
  }
  state.counters["pairs"] = static_cast<double>(state.range(0)) * static_cast<double>(db.draws.size());
}
BENCHMARK(BM_TierPerformanceOfTheLargestTables)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
