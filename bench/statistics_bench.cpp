// SPDX-License-Identifier: GPL-3.0-or-later
// The pair list and the number counts over the Canadian 6/49 history, with
// the plain selection sorts beside the ones the engine uses.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "analysis/real_draws.h"
#include "analysis/statistics.h"

namespace {

using namespace pelmora;

std::string DataFile(const std::string& name) {
  if (const char* folder = std::getenv("PELMORA_SHARED_DATA")) return std::string(folder) + "/" + name;
  std::string here = __FILE__;  // .../bench/statistics_bench.cpp, beside ../shared/data
  here = here.substr(0, here.rfind('/'));
  here = here.substr(0, here.rfind('/'));
  return here + "/../shared/data/" + name;
}

// Loaded once, on the first call. The benchmarks below reach it through RangeOf ahead of their
// loops, which keeps the file reading out of the times.
const DrawDatabase& Canada() {
  static const DrawDatabase db = testing::ReadRealDraws(DataFile("canada-lotto-649.csv"), false, 49);
  return db;
}

DrawRange Whole(const DrawDatabase& db) { return DrawRange{0, static_cast<int>(db.draws.size())}; }

// Sorts only the first `highest` entries and leaves the rest in place. The strict comparison picks
// the earliest of equal counts, yet the swap can still reorder ties: counts 2a, 2b, 1 become 1,
// 2b, 2a.
void PlainAscending(FrequencyTable& table, int highest) {
  for (int p = 0; p < highest; ++p) {
    int best = p;
    for (int i = p + 1; i < highest; ++i) {
      if (table[static_cast<size_t>(i)].count < table[static_cast<size_t>(best)].count) best = i;
    }
    std::swap(table[static_cast<size_t>(p)], table[static_cast<size_t>(best)]);
  }
}

// The same selection with the comparison turned round, over the full list. The work is the same
// whatever the order of the input, since every pass scans to the end.
void PlainDescending(PairList& pairs) {
  for (int p = 0; p < kPairCount; ++p) {
    int best = p;
    for (int i = p + 1; i < kPairCount; ++i) {
      if (pairs[static_cast<size_t>(i)].count > pairs[static_cast<size_t>(best)].count) best = i;
    }
    std::swap(pairs[static_cast<size_t>(p)], pairs[static_cast<size_t>(best)]);
  }
}

PairList UnsortedPairs(const DrawDatabase& db, DrawRange range) {
  const PairMatrix matrix = BuildPairMatrix(db, range, true);
  PairList pairs;
  size_t next = 0;
  // Walks the matrix below its diagonal, so each pair is listed once: 1 + 2 + ... + 59 = 1,770
  // entries, which the list must have room for. Indexes start at 0 and numbers at 1, so r = 1, c =
  // 0 becomes the pair 2, 1.
  for (int r = 1; r < 60; ++r) {
    for (int c = 0; c < r; ++c) {
      pairs[next++] = PairEntry{static_cast<int16_t>(r + 1), static_cast<int16_t>(c + 1),
                                static_cast<uint16_t>(matrix[static_cast<size_t>(r)][static_cast<size_t>(c)])};
    }
  }
  return pairs;
}

// Ranges: the whole history, and the last 52 drawings (small counts, many ties).
DrawRange RangeOf(const benchmark::State& state) {
  const DrawRange whole = Whole(Canada());
  // Argument 0 takes the whole history and any other the first 52 entries, so the table must hold
  // at least that many.
  return state.range(0) == 0 ? whole : DrawRange{0, 52};
}

void BM_ListPairs(benchmark::State& state) {
  const DrawRange range = RangeOf(state);
  NoProcessingDialog notice;
  for (auto _ : state) benchmark::DoNotOptimize(ListPairs(Canada(), range, true, notice));
}
BENCHMARK(BM_ListPairs)->Arg(0)->Arg(1);

void BM_SortPairsPlainSelection(benchmark::State& state) {
  const PairList unsorted = UnsortedPairs(Canada(), RangeOf(state));
  for (auto _ : state) {
    // Sorting works in place, so each pass needs a fresh unsorted copy. The copy is timed here and
    // in the engine's benchmark alike, which keeps the two comparable.
    PairList pairs = unsorted;
    PlainDescending(pairs);
    benchmark::DoNotOptimize(pairs);
  }
}
BENCHMARK(BM_SortPairsPlainSelection)->Arg(0)->Arg(1);

void BM_SortPairsEngine(benchmark::State& state) {
  const PairList unsorted = UnsortedPairs(Canada(), RangeOf(state));
  for (auto _ : state) {
    PairList pairs = unsorted;
    SortByCountDescending(pairs);
    benchmark::DoNotOptimize(pairs);
  }
}
BENCHMARK(BM_SortPairsEngine)->Arg(0)->Arg(1);

void BM_CountNumbersSorted(benchmark::State& state) {
  const DrawRange range = RangeOf(state);
  for (auto _ : state) {
    // Counting and sorting are timed together, so compare this with the plain version below, which
    // also counts inside its loop.
    benchmark::DoNotOptimize(CountNumbers(Canada(), range, true, FrequencyOrder::SortedByCount));
  }
}
BENCHMARK(BM_CountNumbersSorted)->Arg(0)->Arg(1);

void BM_CountNumbersPlainSelection(benchmark::State& state) {
  const DrawRange range = RangeOf(state);
  for (auto _ : state) {
    FrequencyTable table = CountNumbers(Canada(), range, true, FrequencyOrder::NumberOrder);
    // The limit 49 matches the lottery's highest number, so entries beyond it take no part in the
    // sort.
    PlainAscending(table, 49);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_CountNumbersPlainSelection)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
