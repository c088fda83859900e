// SPDX-License-Identifier: GPL-3.0-or-later
// Past performance at the largest sizes the program takes: 20,000 tickets
// (and a 32,767-row wheel, as `wheel backtest` counts it) over a history of
// 32,767 drawings.
#include <benchmark/benchmark.h>

#include "analysis/past_performance.h"
#include "large_sets.h"

namespace {

using namespace pelmora;

const DrawDatabase& History() {
  static const DrawDatabase db = bench::LargeHistory();
  return db;
}

void BM_PastPerformanceOfTheLargestTables(benchmark::State& state) {
  const DrawDatabase& db = History();
  const TicketSet set = bench::LargeTicketSet(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    const PastPerformance result = ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date);
    benchmark::DoNotOptimize(result.totals.data());
  }
  state.counters["pairs"] = static_cast<double>(state.range(0)) * static_cast<double>(db.draws.size());
}
// 20,000 tickets with and without bonus numbers of their own; 32,767 rows.
BENCHMARK(BM_PastPerformanceOfTheLargestTables)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({32767, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
