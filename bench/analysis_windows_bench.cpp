// SPDX-License-Identifier: GPL-3.0-or-later
// Opening each chart and table window over the Canadian 6/49 history: the
// counts made at creation and one full repaint of the window scrolled to its
// end, drawn on a canvas that keeps nothing. And past performance of a
// ten-number wheel over the whole history.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "analysis/chart_window.h"
#include "analysis/past_performance.h"
#include "analysis/real_draws.h"

namespace {

using namespace pelmora;

// The folder variable wins whenever it is set. Otherwise the path comes from __FILE__, fixed at
// compile time, so a program run away from its source tree needs the variable.
std::string DataFile(const std::string& name) {
  if (const char* folder = std::getenv("PELMORA_SHARED_DATA")) return std::string(folder) + "/" + name;
  std::string here = __FILE__;  // .../bench/analysis_windows_bench.cpp, beside ../shared/data
  // The first cut drops the file name and the second drops bench, which leaves the folder whose
  // sibling is shared.
  here = here.substr(0, here.rfind('/'));
  here = here.substr(0, here.rfind('/'));
  return here + "/../shared/data/" + name;
}

// Text is 7 by 16 pixels; every call is dropped.
class NullCanvas final : public Canvas {
 public:
  void SetTextColor(Rgb) override {}
  void SetTextBackgroundTransparent(bool) override {}
  void DrawText(int, int, const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void DrawTabbedText(int, int, const std::string& text, const std::vector<int>&, int) override {
    benchmark::DoNotOptimize(text.data());
  }
  // Width counts bytes, with no font involved: "12345" measures 35 by 16.
  Extent TextExtent(const std::string& text) override { return {static_cast<int>(text.size()) * 7, 16}; }
  void SetPen(const Pen&) override {}
  void DrawLine(Point, Point) override {}
  void SetBrush(const Brush&) override {}
  void DrawPolygon(const std::vector<Point>& points) override { benchmark::DoNotOptimize(points.data()); }
  void DrawRectangle(int, int, int, int) override {}
  void DrawBitmap(int, int, int) override {}
  Extent BitmapSize(int) override { return {92, 56}; }
};

// Built on the first call and kept for the run. Both benchmarks call it ahead of their timing
// loops, so reading the CSV is not timed.
const ProgramState& Canada() {
  static const ProgramState state = [] {
    ProgramState s;
    s.database = testing::ReadRealDraws(DataFile("canada-lotto-649.csv"), false, 49);
    s.databaseOpen = 1;
    // The draws run newest first, so front gives the end date and back the start date, and the
    // period spans the whole history. Both calls need at least one drawing in the table.
    s.statistics.endDate = s.database.draws.front().date;
    s.statistics.startDate = s.database.draws.back().date;
    s.useBonus = 1;
    return s;
  }();
  return state;
}

void BM_OpenAndPaintChartWindow(benchmark::State& bench) {
  const ChartKind kind = static_cast<ChartKind>(bench.range(0));
  const ProgramState& state = Canada();
  const Extent cell{9, 16};
  NullCanvas canvas;
  for (auto _ : bench) {
    NoProcessingDialog notice;
    // The view is built inside the loop so that the counting done at creation is timed along with
    // the paint.
    const ChartView view(state, kind, cell, notice);
    const ChartScroll scroll = view.ScrollRanges({800, 600});
    ChartViewport viewport;
    // Both scroll positions take the end of their range, worked out for the same 800 by 600 size
    // that the viewport gets below. Change the two sizes together.
    viewport.hpos = scroll.columns;
    viewport.vpos = scroll.lines;
    viewport.windowWidth = 800;
    viewport.windowHeight = 600;
    view.Paint(canvas, viewport);
    benchmark::DoNotOptimize(view.frequencies().data());
  }
}
// Both ends are included, so this runs kinds 0, 1, 2, 3 and 4, each cast straight to ChartKind.
BENCHMARK(BM_OpenAndPaintChartWindow)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_PastPerformanceOfAWheel(benchmark::State& bench) {
  const ProgramState& state = Canada();
  TicketSet set;
  // The ticket count starts at 0 and is raised once for each ticket the loop below adds, so it
  // stays in step with the rows.
  set.header = {"", 10, 0, 3, 6, 4};
  for (int16_t n = 1; n <= 10; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = n;
  // Every six of the ten numbers: 210 tickets.
  for (int mask = 0; mask < 1024; ++mask) {
    // Bit n stands for the number n + 1, and only masks with six bits set make a ticket: 63 gives
    // 1 to 6, 1008 gives 5 to 10.
    if (__builtin_popcount(static_cast<unsigned>(mask)) != 6) continue;
    // Bits are read from low to high, so each ticket's numbers ascend. Tickets lie end to end, six
    // entries each, 1,260 in all.
    for (int16_t n = 0; n < 10; ++n)
      if (mask & (1 << n)) set.tickets.push_back(static_cast<int16_t>(n + 1));
    ++set.header.ticketCount;
  }
  NullCanvas canvas;
  for (auto _ : bench) {
    const PastPerformance result =
        ComputePastPerformance(set, state.database, state.statistics.endDate, state.statistics.startDate);
    PaintPastPerformance(canvas, result, Extent{9, 16}, 0, 600);
    benchmark::DoNotOptimize(result.totals.data());
  }
}
BENCHMARK(BM_PastPerformanceOfAWheel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
