// The wheel maker on a fixed set of cells: the size reached within each time
// budget, against the best known size. Each run is one search with a fixed
// seed; the counters "tickets" and "best" hold the sizes, "moves" the moves
// made.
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
    {15, 6, 3, 3, 31},   {16, 6, 4, 6, 26},  {18, 6, 5, 6, 536},
    {15, 5, 3, 3, 55},   {16, 5, 4, 5, 150}, {18, 5, 4, 5, 264},
};

void BM_MakeWheel(benchmark::State& state) {
  const Cell& cell = kCells[state.range(0)];
  MakeWheelRequest request;
  request.numbers = cell.numbers;
  request.pick = cell.pick;
  request.match = cell.match;
  request.ifCount = cell.ifCount;
  request.seconds = static_cast<double>(state.range(1));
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
}

void Cells(benchmark::internal::Benchmark* bench) {
  for (int cell = 0; cell < static_cast<int>(std::size(kCells)); ++cell)
    for (int seconds : {1, 5, 20}) bench->Args({cell, seconds});
}

BENCHMARK(BM_MakeWheel)->Apply(Cells)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
