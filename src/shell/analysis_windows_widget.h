// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis windows of the open history database inside the main
// window's MDI area: at most one chart window per kind and one
// past-performance window, each placed by the cascade of the open count, with
// the menu states and open flags that go with them; and the options dialogs
// of the Options menu.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "analysis/chart_window_widget.h"
#include "analysis/past_performance_widget.h"
#include "common/program_state.h"
#include "platform/clip_player.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/processing_dialog.h"
#include "shell/menu_model.h"

namespace pelmora {

class AnalysisWindowsWidget final : public QObject {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    ProcessingDialog& processing;
    ClipPlayer& clips;
    // The main window's printer, for the windows' Print... (grayed without one).
    Printer* printer = nullptr;
  };

  AnalysisWindowsWidget(ProgramState& state, MenuState& menu, QMdiArea& area, QWidget& owner, Services services);
  // Closes what is still open without touching the menu.
  ~AnalysisWindowsWidget() override;

  // Commands 117, 118, 128, 129, 130: refused with "No Data To Process"
  // while the database has no drawings.
  void OpenChart(ChartKind kind);
  // Commands 142, 143: the second drum's frequency chart (Numbers) or
  // skipping table (Skipping), one window each, refused as OpenChart.
  void OpenSecondDrumChart(ChartKind kind);
  // Command 123: the count runs first, behind a notice with Cancel when it
  // takes longer than half a second; the window opens only when it is done.
  void OpenPastPerformance();
  // The milliseconds the notice's delay is measured in (a steady clock
  // unless replaced).
  void SetMillisecondClock(std::function<int64_t()> now) { milliseconds_ = std::move(now); }
  // Commands 121, 122, 124: the options dialog, run modally.
  void RunOptions(int command);

  // Every chart, table and past-performance window closes.
  void CloseAll();
  void ClosePastPerformance();
  // The draw table changed: the chart windows repaint (past performance
  // keeps the drawings it was made from).
  void TableChanged();

  QMdiSubWindow* chartSubWindow(ChartKind kind) const;
  ChartWindowWidget* chart(ChartKind kind) const;
  QMdiSubWindow* secondDrumSubWindow(ChartKind kind) const;
  ChartWindowWidget* secondDrumChart(ChartKind kind) const;
  QMdiSubWindow* pastPerformanceSubWindow() const { return pastSub_; }
  PastPerformanceWidget* pastPerformance() const { return past_; }

 private:
  QMdiSubWindow* AddSubWindow(QWidget* widget, const WindowBox& box);
  Extent Cell() const;
  ChartWindowWidget* NewChartWindow(ChartKind kind, ChartDrum drum);

  ProgramState& state_;
  MenuState& menu_;
  QMdiArea& area_;
  QWidget& owner_;
  Services services_;
  std::array<QPointer<QMdiSubWindow>, 5> chartSubs_;
  std::array<QPointer<ChartWindowWidget>, 5> charts_;
  // The second drum's chart and skipping table.
  std::array<QPointer<QMdiSubWindow>, 2> secondDrumSubs_;
  std::array<QPointer<ChartWindowWidget>, 2> secondDrumCharts_;
  QPointer<QMdiSubWindow> pastSub_;
  QPointer<PastPerformanceWidget> past_;
  bool leaving_ = false;
  std::function<int64_t()> milliseconds_;
};

}  // namespace pelmora
