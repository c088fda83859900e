// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/analysis_windows_widget.h"

#include <QIcon>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "analysis/chart_image_qt.h"
#include "analysis/pick_options_widget.h"
#include "printing/analysis_printout.h"

namespace pelmora {

namespace {

// Opens, places and closes the chart, second-drum and past-performance windows in the MDI area,
// and runs the options dialogs. An open call takes its place from the number of windows already
// open, builds the widget, updates menu and state, then wraps the widget in a subwindow. The
// arrays hold QPointers, so a window the user closes empties its own slot and can be opened again.
// The subwindow's destroyed signal is the one path by which menu and state learn of a closing,
// whoever caused it. Only the destructor silences that path, through leaving_.
const char* const kProgramIcon = ":/pictures/icon0.png";

// The enum value is used directly as an index into arrays of five, so each ChartKind passed here
// must lie in 0 to 4.
size_t Slot(ChartKind kind) { return static_cast<size_t>(kind); }
// Skipping takes slot 1 and any other kind slot 0, so callers should pass only Numbers or
// Skipping; another kind would share the slot of Numbers.
size_t SecondDrumSlot(ChartKind kind) { return kind == ChartKind::Skipping ? 1 : 0; }

}  // namespace

AnalysisWindowsWidget::AnalysisWindowsWidget(ProgramState& state, MenuState& menu, QMdiArea& area,
                                             QWidget& owner, Services services)
    : QObject(nullptr),
      state_(state),
      menu_(menu),
      area_(area),
      owner_(owner),
      services_(services),
      milliseconds_([] {
        // A steady clock does not jump when the system time is set, so a measured delay stays
        // right.
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
      }) {}

AnalysisWindowsWidget::~AnalysisWindowsWidget() {
  // Must come before the deletions: the destroyed handlers are still connected here and would
  // otherwise update the menu and the program state. Deleting an empty QPointer's null is
  // harmless.
  leaving_ = true;
  for (auto& sub : chartSubs_) delete sub.data();
  for (auto& sub : secondDrumSubs_) delete sub.data();
  delete pastSub_.data();
}

Extent AnalysisWindowsWidget::Cell() const { return MeasureCell(area_.font()); }

QMdiSubWindow* AnalysisWindowsWidget::AddSubWindow(QWidget* widget, const WindowBox& box) {
  auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  sub->setWidget(widget);
  // Closing deletes the subwindow and the widget in it, which is what fires destroyed and clears
  // the QPointers.
  sub->setAttribute(Qt::WA_DeleteOnClose, true);
  sub->setWindowTitle(widget->windowTitle());
  sub->setWindowIcon(QIcon(kProgramIcon));
  area_.addSubWindow(sub);
  sub->setGeometry(box.x, box.y, box.width, box.height);
  sub->show();
  widget->setFocus();
  return sub;
}

void AnalysisWindowsWidget::OpenChart(ChartKind kind) {
  if (chartSubs_[Slot(kind)]) return;
  if (state_.database.draws.empty()) {
    services_.messages.Show(static_cast<QWidget*>(&owner_), kNoDataText, kNoDataCaption, kStyleInformation);
    return;
  }
  const int c = OpenAnalysisWindowCount(state_);
  // The edges are passed as left plus width because QRect::right() is one less: for left 0 and
  // width 800 it gives 799, while 800 is passed here.
  const QRect desktop = area_.viewport()->rect();
  const WindowBox box = ChartWindowBox(c, desktop.left(), desktop.top(), desktop.left() + desktop.width(),
                                       desktop.top() + desktop.height(), Cell());
  auto* widget = NewChartWindow(kind, ChartDrum::Main);
  ChartWindowBuilt(menu_, state_, kind);
  QMdiSubWindow* sub = AddSubWindow(widget, box);
  // Qt clears QPointers before it emits destroyed, so the slot is already empty when this handler
  // runs.
  connect(sub, &QObject::destroyed, this, [this, kind] {
    if (leaving_) return;
    ChartWindowClosed(menu_, state_, kind);
  });
  chartSubs_[Slot(kind)] = sub;
  charts_[Slot(kind)] = widget;
  widget->Refresh();
}

// The new widget has no parent yet; AddSubWindow hands it to a subwindow, which then owns it.
ChartWindowWidget* AnalysisWindowsWidget::NewChartWindow(ChartKind kind, ChartDrum drum) {
  return new ChartWindowWidget(
      state_, kind,
      ChartWindowWidget::Services{services_.messages, services_.files, services_.processing, services_.printer,
                                  [](const ChartView& view) { return ChartWindowPrintout(view); }},
      nullptr, drum);
}

void AnalysisWindowsWidget::OpenSecondDrumChart(ChartKind kind) {
  const size_t slot = SecondDrumSlot(kind);
  if (secondDrumSubs_[slot] || !state_.database.game.hasExtra()) return;
  if (state_.database.draws.empty()) {
    services_.messages.Show(static_cast<QWidget*>(&owner_), kNoDataText, kNoDataCaption, kStyleInformation);
    return;
  }
  // The second-drum windows are added to the count here, so the sum can pass 5; the cascade then
  // starts over. With five analysis windows and one second-drum window open, the sum is 6 and the
  // new window gets place 0.
  const int open = OpenAnalysisWindowCount(state_) + state_.extraFrequencyWindowOpen + state_.extraSkippingWindowOpen;
  const QRect desktop = area_.viewport()->rect();
  const WindowBox box = ChartWindowBox(open > 5 ? 0 : open, desktop.left(), desktop.top(),
                                       desktop.left() + desktop.width(), desktop.top() + desktop.height(), Cell());
  auto* widget = NewChartWindow(kind, ChartDrum::Second);
  SecondDrumWindowBuilt(menu_, state_, kind);
  QMdiSubWindow* sub = AddSubWindow(widget, box);
  connect(sub, &QObject::destroyed, this, [this, kind] {
    if (leaving_) return;
    SecondDrumWindowClosed(menu_, state_, kind);
  });
  secondDrumSubs_[slot] = sub;
  secondDrumCharts_[slot] = widget;
  widget->Refresh();
}

void AnalysisWindowsWidget::OpenPastPerformance() {
  if (pastSub_) return;
  const int c = OpenAnalysisWindowCount(state_);
  const QRect desktop = area_.viewport()->rect();
  const WindowBox box = PastPerformanceWindowBox(c, desktop.left(), desktop.top(),
                                                 desktop.left() + desktop.width(),
                                                 desktop.top() + desktop.height(), Cell());
  // The count runs behind a notice with Cancel once it takes longer than
  // half a second; the window opens only with the whole result.
  std::optional<PastPerformance> result;
  {
    // The notice lives in a block of its own, so it is gone before the result's window is built.
    LateNotice notice(services_.processing, kPastPerformanceNotice, milliseconds_);
    result = ComputePastPerformance(state_.ticketSet, state_.database, state_.statistics.endDate,
                                    state_.statistics.startDate, [&notice](int done, int total) {
                                      return notice.Step([=] { return PastPerformanceProgressLine(done, total); });
                                    });
  }
  // An empty result opens nothing. pastSub_ is tested again because a window may have been opened
  // while the count ran.
  if (!result || pastSub_) return;
  auto* widget = new PastPerformanceWidget(
      state_, std::move(*result),
      PastPerformanceWidget::Services{
          services_.messages, services_.files, services_.printer,
          [](const PastPerformance& result, const std::string& databaseName) -> std::unique_ptr<Printout> {
            return std::make_unique<TablePrintout>(PastPerformanceCaption(databaseName),
                                                   PastPerformancePrintTable(result, databaseName));
          }});
  PastPerformanceWindowBuilt(menu_, state_);
  QMdiSubWindow* sub = AddSubWindow(widget, box);
  // As wide as the table and its scroll bar, within the main window's area.
  const int frame = sub->width() - widget->width();
  // Example with the area starting at 0 and 1000 wide, box.x 100 and box.width 400: room is 900,
  // so a wanted width of 600 is used as it is, 1200 is cut to 900, and 300 is raised to 400. The
  // box's width wins even when room is smaller.
  const int wanted = widget->TableWidth() + widget->verticalScrollBar()->sizeHint().width() + frame + 4;
  const int room = desktop.left() + desktop.width() - box.x;
  sub->resize(std::max(box.width, std::min(wanted, room)), sub->height());
  connect(sub, &QObject::destroyed, this, [this] {
    if (leaving_) return;
    PastPerformanceWindowClosed(menu_, state_);
  });
  pastSub_ = sub;
  past_ = widget;
}

void AnalysisWindowsWidget::RunOptions(int command) {
  // Any command other than the hot and cold pick gets the statistics dialog.
  PickOptionsDialog model = command == kCmdHotPick    ? PickOptionsDialog::ForHotPick(state_, services_.clips)
                            : command == kCmdColdPick ? PickOptionsDialog::ForColdPick(state_, services_.clips)
                                                      : PickOptionsDialog::ForStatistics(state_, services_.clips);
  PickOptionsWidget dialog(std::move(model), &owner_);
  dialog.exec();
}

// Unlike in the destructor, leaving_ is still false, so each deletion runs its destroyed handler
// and brings the menu up to date.
void AnalysisWindowsWidget::CloseAll() {
  for (auto& sub : chartSubs_) {
    if (sub) delete sub.data();
  }
  for (auto& sub : secondDrumSubs_) {
    if (sub) delete sub.data();
  }
  ClosePastPerformance();
}

void AnalysisWindowsWidget::ClosePastPerformance() {
  if (pastSub_) delete pastSub_.data();
}

void AnalysisWindowsWidget::TableChanged() {
  for (auto& chart : charts_) {
    if (chart) chart->Refresh();
  }
  for (auto& chart : secondDrumCharts_) {
    if (chart) chart->Refresh();
  }
}

QMdiSubWindow* AnalysisWindowsWidget::chartSubWindow(ChartKind kind) const { return chartSubs_[Slot(kind)]; }

ChartWindowWidget* AnalysisWindowsWidget::chart(ChartKind kind) const { return charts_[Slot(kind)]; }

QMdiSubWindow* AnalysisWindowsWidget::secondDrumSubWindow(ChartKind kind) const {
  return secondDrumSubs_[SecondDrumSlot(kind)];
}

ChartWindowWidget* AnalysisWindowsWidget::secondDrumChart(ChartKind kind) const {
  return secondDrumCharts_[SecondDrumSlot(kind)];
}

}  // namespace pelmora
