// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of a ticket set over a whole game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tickets/ticket_odds.h"

namespace {

// Times ComputeTicketOdds on repeatable random ticket sets. BM_TicketOdds has RandomSet build the
// set once, before the timed loop, so only the odds are measured. The fixed seed gives every run
// with the same standard library the same tickets.
pelmora::TicketSet RandomSet(int count, int pick, int highest) {
  std::mt19937 random(20261222);
  pelmora::TicketSet set;
  set.header = {"Bench", 0, static_cast<int16_t>(count), 0, static_cast<int16_t>(pick), 0};
  std::vector<int16_t> all;
  for (int v = 1; v <= highest; ++v) all.push_back(static_cast<int16_t>(v));
  for (int t = 0; t < count; ++t) {
    // Shuffling the whole pool and taking its front keeps the numbers of a ticket distinct; pick
    // must not exceed highest.
    std::shuffle(all.begin(), all.end(), random);
    set.tickets.insert(set.tickets.end(), all.begin(), all.begin() + pick);
  }
  return set;
}

// 100 tickets over 6/49: well under a second.
void BM_TicketOdds(benchmark::State& state) {
  const int pick = static_cast<int>(state.range(0));
  const int highest = static_cast<int>(state.range(1));
  const pelmora::TicketSet set = RandomSet(static_cast<int>(state.range(2)), pick, highest);
  for (auto _ : state) {
    pelmora::TicketOdds odds;
    benchmark::DoNotOptimize(pelmora::ComputeTicketOdds(set, highest, odds));
    benchmark::DoNotOptimize(odds.bestMatch.data());
  }
}
// The arguments are pick, highest number and ticket count, in that order.
BENCHMARK(BM_TicketOdds)
    ->Args({6, 49, 100})
    ->Args({6, 49, 1000})
    ->Args({5, 39, 100})
    ->Args({7, 60, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
