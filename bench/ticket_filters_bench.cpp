// SPDX-License-Identifier: GPL-3.0-or-later
// Filters counted over every combination of a game: well under a second
// for the 13,983,816 of 6/49. And the drawings a filtered wheel of 15
// numbers guarantees over, found before the search starts.
#include <benchmark/benchmark.h>

#include "tickets/filtered_wheel.h"
#include "tickets/ticket_filters.h"
#include "wheels/make_wheel.h"

namespace {

pelmora::TicketFilters Example() {
  pelmora::TicketFilters f;
  f.sum = pelmora::FilterRange{100, 200};
  f.odd = pelmora::FilterRange{2, 4};
  f.maxRun = 2;
  f.maxPerDecade = 2;
  f.include = {7};
  f.exclude = {13};
  return f;
}

void BM_FilterCountExample649(benchmark::State& state) {
  const pelmora::TicketFilters filters = Example();
  for (auto _ : state) {
    pelmora::FilterCount count;
    benchmark::DoNotOptimize(pelmora::CountPassingCombinations(filters, {6, 49, {}}, {}, count));
    benchmark::DoNotOptimize(count.passing);
  }
}
BENCHMARK(BM_FilterCountExample649)->Unit(benchmark::kMillisecond);

// Every condition at once, max-shared against ten drawings, without include
// (which cuts the walk short).
void BM_FilterCountEveryCondition649(benchmark::State& state) {
  pelmora::TicketFilters filters = Example();
  filters.include.clear();
  filters.low = pelmora::FilterRange{2, 4};
  filters.maxSameFinalDigit = 2;
  filters.maxShared = 2;
  filters.last = 10;
  pelmora::FilterGame game{6, 49, {}};
  for (int d = 0; d < 10; ++d) {
    uint64_t mask = 0;
    for (int i = 0; i < 6; ++i) mask |= uint64_t{1} << ((d * 7 + i * 8) % 49);
    game.recent.push_back(mask);
  }
  for (auto _ : state) {
    pelmora::FilterCount count;
    benchmark::DoNotOptimize(pelmora::CountPassingCombinations(filters, game, {}, count));
    benchmark::DoNotOptimize(count.passing);
  }
}
BENCHMARK(BM_FilterCountEveryCondition649)->Unit(benchmark::kMillisecond);

void BM_FilterCountNothing649(benchmark::State& state) {
  for (auto _ : state) {
    pelmora::FilterCount count;
    benchmark::DoNotOptimize(pelmora::CountPassingCombinations({}, {6, 49, {}}, {}, count));
    benchmark::DoNotOptimize(count.passing);
  }
}
BENCHMARK(BM_FilterCountNothing649)->Unit(benchmark::kMillisecond);

// n = 6: the passing combinations of the 15 numbers; n = 5: every passing
// drawing of the game, the numbers drawn beside the player's counted too.
void BM_FilteredWheelDrawings649(benchmark::State& state) {
  const pelmora::TicketFilters filters = Example();
  const std::vector<int16_t> numbers = {3, 7, 8, 12, 13, 16, 21, 24, 27, 30, 34, 38, 41, 45, 48};
  for (auto _ : state) {
    pelmora::WheelDrawings kept;
    benchmark::DoNotOptimize(pelmora::KeptWheelDrawings(filters, {6, 49, {}}, numbers, static_cast<int>(state.range(0)),
                                                        pelmora::kMaxMakeDrawings, kept));
    benchmark::DoNotOptimize(kept.drawings);
  }
}
BENCHMARK(BM_FilteredWheelDrawings649)->Arg(6)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
