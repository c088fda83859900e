// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel maker on a fixed set of cells: the size reached within each time
// budget (1, 5 and 20 s), on one core and on all of them, against the best
// known size. Each run is one call with a fixed seed that stops at the best
// known size; the counters "tickets" and "best" hold the sizes, "jobs" the
// searches run side by side, "moves" the moves made, and "toBest" the
// seconds it took to reach the best known size (0 where it was not reached).
// The first cells are those the shipped library holds above their best
// known size. "All cores" is the machine's cores, or MAKE_WHEEL_BENCH_JOBS
// searches on a shared machine.
//
// BM_MakeGroupWheel does the same for the search over orbits of a group
// (`wheel make --group`) on the cells where a group gives a small wheel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "wheels/group_wheel.h"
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

int AllCores() {
  const char* jobs = std::getenv("MAKE_WHEEL_BENCH_JOBS");
  const int count = jobs ? std::atoi(jobs) : 0;
  return count >= 1 && count <= kMaxMakeJobs ? count : DefaultMakeJobs();
}

MakeWheelRequest Request(const Cell& cell, const benchmark::State& state) {
  MakeWheelRequest request;
  request.numbers = cell.numbers;
  request.pick = cell.pick;
  request.match = cell.match;
  request.ifCount = cell.ifCount;
  request.seconds = static_cast<double>(state.range(1));
  request.jobs = state.range(2) == 0 ? 1 : AllCores();
  request.stopAt = cell.best;
  return request;
}

void Report(benchmark::State& state, const Cell& cell, const MakeWheelRequest& request,
            const MakeWheelResult& made, const std::string& how = "") {
  state.SetLabel(MadeWheelDescription(cell.numbers, cell.pick, cell.match, cell.ifCount) +
                 " pick " + std::to_string(cell.pick) + how);
  state.counters["tickets"] = made.wheel.header.ticketCount;
  state.counters["best"] = cell.best;
  state.counters["moves"] = static_cast<double>(made.moves);
  state.counters["jobs"] = request.jobs;
  state.counters["toBest"] =
      made.status.ok() && made.wheel.header.ticketCount <= cell.best ? made.seconds : 0.0;
}

void BM_MakeWheel(benchmark::State& state) {
  const Cell& cell = kCells[state.range(0)];
  const MakeWheelRequest request = Request(cell, state);
  MakeWheelResult made;
  for (auto _ : state) {
    made = MakeWheel(request);
    benchmark::DoNotOptimize(made.wheel.rows.data());
  }
  Report(state, cell, request, made);
}

struct GroupCell {
  Cell cell;
  const char* group;
};

// The groups of the library's orbit wheels.
const GroupCell kGroupCells[] = {
    {{16, 6, 4, 4, 152}, "cyclic:16"},  {{17, 6, 4, 4, 188}, "cycles:8,8"},
    {{18, 6, 4, 4, 236}, "cyclic:15"},  {{19, 6, 4, 4, 325}, "xor:16"},
    {{20, 6, 4, 4, 382}, "xor:16"},     {{19, 6, 3, 3, 60}, "cycles:6,6,6"},
    {{18, 6, 5, 5, 1546}, "xor:16"},    {{12, 6, 5, 5, 132}, "psl:11"},
};

void BM_MakeGroupWheel(benchmark::State& state) {
  const GroupCell& entry = kGroupCells[state.range(0)];
  const MakeWheelRequest request = Request(entry.cell, state);
  WheelGroup group;
  if (!ParseWheelGroup(entry.group, entry.cell.numbers, group)) {
    state.SkipWithError("unknown group");
    return;
  }
  MakeWheelResult made;
  for (auto _ : state) {
    made = MakeGroupWheel(request, group);
    benchmark::DoNotOptimize(made.wheel.rows.data());
  }
  Report(state, entry.cell, request, made, std::string(", ") + entry.group);
}

void Cells(benchmark::internal::Benchmark* bench) {
  for (int cell = 0; cell < static_cast<int>(std::size(kCells)); ++cell)
    for (int allCores : {0, 1})
      for (int seconds : {1, 5, 20}) bench->Args({cell, seconds, allCores});
}

BENCHMARK(BM_MakeWheel)->Apply(Cells)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void GroupCells(benchmark::internal::Benchmark* bench) {
  for (int cell = 0; cell < static_cast<int>(std::size(kGroupCells)); ++cell)
    for (int allCores : {0, 1})
      for (int seconds : {1, 5, 20}) bench->Args({cell, seconds, allCores});
}

BENCHMARK(BM_MakeGroupWheel)->Apply(GroupCells)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
