// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and sorting large history databases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "history/draw_database.h"

namespace {

// Newest first: one drawing a day going back from 12/28/49.
pelmora::DrawDatabase Sorted(int count) {
  pelmora::DrawDatabase db;
  db.name = "Bench";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = 1;
  int year = 49, month = 12, day = 28;
  for (int i = 0; i < count; ++i) {
    pelmora::DrawRecord r;
    r.date.year = static_cast<int16_t>(year);
    r.date.month = static_cast<int8_t>(month);
    r.date.day = static_cast<int8_t>(day);
    for (int k = 0; k < 6; ++k) r.numbers[static_cast<size_t>(k)] = static_cast<int16_t>((i + 7 * k) % 49 + 1);
    r.bonus = static_cast<int16_t>(i % 49 + 1);
    db.draws.push_back(r);
    if (--day == 0) {
      day = 28;
      if (--month == 0) {
        month = 12;
        year = (year + 99) % 100;
      }
    }
  }
  return db;
}

void BM_ParseDatabase(benchmark::State& state) {
  const std::string text = pelmora::FormatDatabase(Sorted(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    pelmora::DrawDatabase db;
    benchmark::DoNotOptimize(pelmora::ParseDatabase(text, db));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDatabase)->Arg(3276)->Arg(32767);

// The usual case: a table read newest first, sorted on opening.
void BM_SortOrderedTable(benchmark::State& state) {
  const pelmora::DrawDatabase sorted = Sorted(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pelmora::DrawDatabase db = sorted;
    pelmora::SortNewestFirst(db);
    benchmark::DoNotOptimize(db.draws.data());
  }
}
BENCHMARK(BM_SortOrderedTable)->Arg(3276)->Arg(32767);

// A newest drawing appended at the end: the selection sort walks the table.
void BM_SortAfterAppend(benchmark::State& state) {
  pelmora::DrawDatabase appended = Sorted(static_cast<int>(state.range(0)) + 1);
  pelmora::DrawRecord newest = appended.draws.front();
  appended.draws.erase(appended.draws.begin());
  appended.draws.push_back(newest);
  for (auto _ : state) {
    pelmora::DrawDatabase db = appended;
    pelmora::SortNewestFirst(db);
    benchmark::DoNotOptimize(db.draws.data());
  }
}
BENCHMARK(BM_SortAfterAppend)->Arg(3276)->Arg(32766)->Unit(benchmark::kMillisecond);

// A table read in no order at all: the sort on opening does the work.
void BM_SortShuffledTable(benchmark::State& state) {
  pelmora::DrawDatabase shuffled = Sorted(static_cast<int>(state.range(0)));
  std::mt19937 random(19);
  std::shuffle(shuffled.draws.begin(), shuffled.draws.end(), random);
  for (auto _ : state) {
    pelmora::DrawDatabase db = shuffled;
    pelmora::SortNewestFirst(db);
    benchmark::DoNotOptimize(db.draws.data());
  }
}
BENCHMARK(BM_SortShuffledTable)->Arg(3276)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
