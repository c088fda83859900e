// SPDX-License-Identifier: GPL-3.0-or-later
// The windows and printouts at the largest sizes, drawn through Qt
// offscreen with the program's own fonts:
// - the history window: laying out the listing when it opens and when the
//   table changes (with the widths kept from before), and a Page Down (one paint of an 800 x 600 view a page further), on the
//   3,622 Canadian drawings and on 32,767; and the same Page Down laying the
//   listing out again on every paint, as the window once did;
// - the cluster chart's picture over the whole 32,767-drawing table, drawn
//   and saved as PNG;
// - the past-performance window of 20,000 tickets over 32,767 drawings:
//   laying its table out (once, at its first paint) and a Page Down;
// - the ticket printout of 20,000 tickets as a PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/chart_image_qt.h"
#include "analysis/past_performance.h"
#include "analysis/real_draws.h"
#include "history/history_window.h"
#include "large_sets.h"
#include "platform/canvas_qt.h"
#include "platform/printer_qt.h"
#include "platform/scroll_area_qt.h"
#include "printing/report_printout.h"

namespace {

using namespace pelmora;

std::string DataFile(const std::string& name) {
  if (const char* folder = std::getenv("PELMORA_SHARED_DATA")) return std::string(folder) + "/" + name;
  std::string here = __FILE__;  // .../bench/large_windows_qt_bench.cpp, beside ../shared/data
  here = here.substr(0, here.rfind('/'));
  here = here.substr(0, here.rfind('/'));
  return here + "/../shared/data/" + name;
}

const DrawDatabase& Canada() {
  static const DrawDatabase db = testing::ReadRealDraws(DataFile("canada-lotto-649.csv"), false, 49);
  return db;
}

const DrawDatabase& Largest() {
  static const DrawDatabase db = bench::LargeHistory();
  return db;
}

const DrawDatabase& History(int64_t which) { return which == 0 ? Canada() : Largest(); }

constexpr Extent kView{800, 600};

HistoryLayout LayOut(const DrawDatabase& db, const QFont& font, HistoryWidthCache* cache = nullptr) {
  const QFontMetrics metrics(font);
  return LayOutHistory(db, {metrics.height(), metrics.horizontalAdvance(QStringLiteral("W"))},
                       TextWidthIn(metrics), cache);
}

void BM_HistoryWindowLayOut(benchmark::State& state) {
  const DrawDatabase& db = History(state.range(0));
  const QFont font = QApplication::font();
  for (auto _ : state) benchmark::DoNotOptimize(LayOut(db, font).extent);
  state.counters["drawings"] = static_cast<double>(db.draws.size());
}
BENCHMARK(BM_HistoryWindowLayOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A drawing added (and the table sorted) or deleted: the window lays out
// again with the widths it kept, measuring only the new drawing.
void BM_HistoryWindowLayOutAfterAChange(benchmark::State& state) {
  DrawDatabase db = History(state.range(0));
  const QFont font = QApplication::font();
  HistoryWidthCache cache;
  LayOut(db, font, &cache);
  DrawRecord added = db.draws.back();
  for (auto _ : state) {
    added.numbers[0] = static_cast<int16_t>(added.numbers[0] % 49 + 1);
    db.draws.back() = added;
    benchmark::DoNotOptimize(LayOut(db, font, &cache).extent);
  }
  state.counters["drawings"] = static_cast<double>(db.draws.size());
}
BENCHMARK(BM_HistoryWindowLayOutAfterAChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration is one Page Down from where the last one left off, back to
// the top at the end; `relayOut` lays the listing out on every paint.
void PageDown(benchmark::State& state, bool relayOut) {
  const DrawDatabase& db = History(state.range(0));
  QImage image(kView.width, kView.height, QImage::Format_RGB32);
  const QFont font = QApplication::font();
  const HistoryLayout layout = LayOut(db, font);
  const int h = layout.metrics.lineHeight;
  const int page = kView.height / h;
  int line = 0;
  for (auto _ : state) {
    line += page;
    if (line + page > layout.extent.lines) line = 0;
    QPainter painter(&image);
    painter.setFont(font);
    painter.translate(0, -line * h);
    QtCanvas canvas(painter);
    if (relayOut) {
      PaintHistoryListing(canvas, db, kView, line * h);
    } else {
      PaintHistoryListing(canvas, layout, db, kView, line * h);
    }
  }
  state.counters["drawings"] = static_cast<double>(db.draws.size());
}
void BM_HistoryWindowPageDown(benchmark::State& state) { PageDown(state, false); }
void BM_HistoryWindowPageDownLayingOutEachPaint(benchmark::State& state) { PageDown(state, true); }
BENCHMARK(BM_HistoryWindowPageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryWindowPageDownLayingOutEachPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ClusterPictureOfTheWholeTable(benchmark::State& state) {
  ProgramState program;
  program.database = Largest();
  program.databaseOpen = 1;
  program.statistics.endDate = program.database.draws.front().date;
  program.statistics.startDate = program.database.draws.back().date;
  const QFont font = AnalysisWindowFont();
  NoProcessingDialog notice;
  const ChartView view(program, ChartKind::Cluster, MeasureCell(font), notice);
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("cluster.png")).toStdString();
  for (auto _ : state) {
    const QImage image = DrawChartImage(view, {800, 600}, font);
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
    benchmark::DoNotOptimize(SavePng(image, path));
  }
}
BENCHMARK(BM_ClusterPictureOfTheWholeTable)->Unit(benchmark::kMillisecond)->Iterations(3);

const PastPerformance& LargestPastPerformance() {
  static const PastPerformance result = [] {
    const TicketSet set = bench::LargeTicketSet();
    const DrawDatabase& db = Largest();
    return ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date);
  }();
  return result;
}

void BM_PastPerformanceWindowLayOut(benchmark::State& state) {
  const PastPerformance& result = LargestPastPerformance();
  QImage image(kView.width, kView.height, QImage::Format_RGB32);
  const QFont font = AnalysisWindowFont();
  const Extent cell = MeasureCell(font);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    QtCanvas canvas(painter);
    benchmark::DoNotOptimize(LayOutPastPerformance(canvas, result, cell).right);
  }
}
BENCHMARK(BM_PastPerformanceWindowLayOut)->Unit(benchmark::kMillisecond);

void BM_PastPerformanceWindowPageDown(benchmark::State& state) {
  const PastPerformance& result = LargestPastPerformance();
  QImage image(kView.width, kView.height, QImage::Format_RGB32);
  const QFont font = AnalysisWindowFont();
  const Extent cell = MeasureCell(font);
  std::optional<PastPerformanceLayout> layout;
  {
    QPainter painter(&image);
    painter.setFont(font);
    QtCanvas canvas(painter);
    layout = LayOutPastPerformance(canvas, result, cell);
  }
  int top = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    QtCanvas canvas(painter);
    top += kView.height;
    if (top > layout->bottom) top = 0;
    painter.translate(0, -top);
    PaintPastPerformance(canvas, result, *layout, top, kView.height);
  }
}
BENCHMARK(BM_PastPerformanceWindowPageDown)->Unit(benchmark::kMillisecond);

void BM_PrintTicketsToPdf(benchmark::State& state) {
  const TicketSet set = bench::LargeTicketSet(static_cast<int>(state.range(0)), true);
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("tickets.pdf")).toStdString();
  for (auto _ : state) {
    ReportPrintout printout = ReportPrintout::Tickets("large.tkt", set);
    benchmark::DoNotOptimize(PrintToPdf(path, PaperSize::A4, false, printout, nullptr));
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
}
BENCHMARK(BM_PrintTicketsToPdf)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
