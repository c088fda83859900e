// SPDX-License-Identifier: GPL-3.0-or-later
// Reading operators' history files: the real histories as the import reads
// them (columns, dates, eras), and the plan into an empty database.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "common/file_io.h"
#include "history/draw_import.h"

namespace {

std::string History(const std::string& name) {
  std::string path;
  if (const char* folder = std::getenv("PELMORA_SHARED_DATA")) {
    path = std::string(folder) + "/" + name;
  } else {
    std::string here = __FILE__;  // .../bench/draw_import_bench.cpp, beside ../shared/data
    here = here.substr(0, here.rfind('/'));
    here = here.substr(0, here.rfind('/'));
    path = here + "/../shared/data/" + name;
  }
  std::string bytes;
  // A file that can't be read comes back as an empty string, which the caller takes as the sign to
  // skip.
  if (!pelmora::ReadWholeFile(path, bytes)) return "";
  return bytes;
}

void ReadHistory(benchmark::State& state, const char* name) {
  const std::string bytes = History(name);
  // Stopping ahead of the timing loop reports this one benchmark as an error and lets the others
  // run on.
  if (bytes.empty()) {
    state.SkipWithError("the real history is not at hand");
    return;
  }
  for (auto _ : state) {
    // A new reading for each pass keeps results of the last one out of the next.
    pelmora::DrawFileReading reading;
    benchmark::DoNotOptimize(pelmora::ReadDrawFile(bytes, {}, reading).ok());
    // The database is set up from what the reading itself suggests, so the plan is made against
    // matching settings. This step is timed too.
    pelmora::DrawDatabase db = pelmora::MakeNewDatabase(pelmora::SuggestNewDatabase(reading));
    benchmark::DoNotOptimize(pelmora::PlanImport(db, reading).added.size());
  }
  // The rate is file bytes over the time of the whole pass, planning included, not of the parsing
  // alone.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_ReadCanadianHistory(benchmark::State& state) { ReadHistory(state, "canada-lotto-649.csv"); }
void BM_ReadUkHistory(benchmark::State& state) { ReadHistory(state, "uk-lotto.csv"); }
BENCHMARK(BM_ReadCanadianHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUkHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
