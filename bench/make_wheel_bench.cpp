// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel maker on a fixed set of cells: the size reached within each time
// budget (1, 5 and 20 s), on one core and on all of them, against the best
// known size. Each run is one call with a fixed seed that stops at the best
// known size; the counters "tickets" and "best" hold the sizes, "jobs" the
// searches run side by side, "moves" the moves made, and "toBest" the
// seconds it took to reach the best known size (0 where it was not reached).
// The first cells are those the shipped library holds above their best
// known size.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "wheels/make_wheel.h"

namespace pelmora {
namespace {

struct Cell {
  int numbers, pick, match, ifCount;
  int best;  // best known size (covering records, measured wheel sizes)
};

constexpr Cell kCells[] = {
    {16, 6, 4, 4, 152},  {17, 6, 4, 4, 188},  {18, 6, 4, 4, 236},  {19, 6, 4, 4, 325},
    {20, 6, 4, 4, 382},  {19, 6, 3, 3, 60},   {18, 6, 5, 5, 1546}, {15, 6, 3, 3, 31},
    {16, 6, 4, 6, 26},   {18, 6, 5, 6, 536},  {15, 5, 3, 3, 55},   {16, 5, 4, 5, 150},
    {18, 5, 4, 5, 264},
};

void BM_MakeWheel(benchmark::State& state) {
  const Cell& cell = kCells[state.range(0)];
  MakeWheelRequest request;
  request.numbers = cell.numbers;
  request.pick = cell.pick;
  request.match = cell.match;
  request.ifCount = cell.ifCount;
  request.seconds = static_cast<double>(state.range(1));
  request.jobs = state.range(2) == 0 ? 1 : DefaultMakeJobs();
  request.stopAt = cell.best;
  MakeWheelResult made;
  for (auto _ : state) {
    made = MakeWheel(request);
    benchmark::DoNotOptimize(made.wheel.rows.data());
  }
  state.SetLabel(MadeWheelDescription(cell.numbers, cell.pick, cell.match, cell.ifCount) +
                 " pick " + std::to_string(cell.pick));
  state.counters["tickets"] = made.wheel.header.ticketCount;
  state.counters["best"] = cell.best;
  state.counters["moves"] = static_cast<double>(made.moves);
  state.counters["jobs"] = request.jobs;
  state.counters["toBest"] =
      made.status.ok() && made.wheel.header.ticketCount <= cell.best ? made.seconds : 0.0;
}

void Cells(benchmark::internal::Benchmark* bench) {
  for (int cell = 0; cell < static_cast<int>(std::size(kCells)); ++cell)
    for (int allCores : {0, 1})
      for (int seconds : {1, 5, 20}) bench->Args({cell, seconds, allCores});
}

BENCHMARK(BM_MakeWheel)->Apply(Cells)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
