// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/past_performance_widget.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "analysis/chart_image_qt.h"
#include "analysis/chart_window_widget.h"
#include "common/text_format.h"
#include "platform/canvas_qt.h"
#include "platform/scroll_area_qt.h"

namespace pelmora {

PastPerformanceWidget::PastPerformanceWidget(const ProgramState& state, Services services, QWidget* parent)
    : PastPerformanceWidget(state,
                            ComputePastPerformance(state.ticketSet, state.database, state.statistics.endDate,
                                                   state.statistics.startDate),
                            services, parent) {}

PastPerformanceWidget::PastPerformanceWidget(const ProgramState& state, PastPerformance result, Services services,
                                             QWidget* parent)
    : QAbstractScrollArea(parent),
      state_(state),
      services_(services),
      result_(std::move(result)),
      cell_(MeasureCell(viewport()->font())) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UseScrollKeys(*this);
  setWindowTitle(QString::fromStdString(PastPerformanceCaption(state.database.name)));
  savePicture_ = new QAction(QString::fromUtf8(kSavePictureText), this);
  saveNumbers_ = new QAction(QString::fromUtf8(kSaveNumbersText), this);
  connect(savePicture_, &QAction::triggered, this, [this] { SavePicture(); });
  connect(saveNumbers_, &QAction::triggered, this, [this] { SaveNumbers(); });
  addAction(savePicture_);
  addAction(saveNumbers_);
  print_ = AddPrintAction(*this, services_.printer != nullptr && services_.printout != nullptr, [this] { Print(); });
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UpdateScrollBars();
}

int PastPerformanceWidget::TableWidth() const {
  // Measured once: the results never change.
  if (!tableWidth_) tableWidth_ = DrawPastPerformanceImage(result_, cell_, viewport()->font(), true).width();
  return *tableWidth_;
}

void PastPerformanceWidget::UpdateScrollBars() {
  const PastPerformanceScroll range = PastPerformanceScrollRange(result_);
  // Scrolled across to the end, the table's right edge reaches the window's.
  const int columns = (TableWidth() + cell_.width - 1) / cell_.width;
  horizontalScrollBar()->setRange(0, std::max(0, std::min(range.columns, columns - viewport()->width() / cell_.width)));
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / cell_.width));
  // Scrolled to the end, the legend is the last line in view.
  verticalScrollBar()->setRange(0, std::max(0, range.lines - viewport()->height() / cell_.height + 1));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / cell_.height));
}

void PastPerformanceWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void PastPerformanceWidget::scrollContentsBy(int, int) { viewport()->update(); }

void PastPerformanceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(viewport()->font());
  const int left = horizontalScrollBar()->value() * cell_.width;
  const int top = verticalScrollBar()->value() * cell_.height;
  painter.translate(-left, -top);
  QtCanvas canvas(painter);
  if (!layout_) layout_ = LayOutPastPerformance(canvas, result_, cell_);
  PaintPastPerformance(canvas, result_, *layout_, top, viewport()->height());
}

void PastPerformanceWidget::SavePicture() {
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, "past performance", "png"), kSavePictureCaption, "*.png",
                 [this](const std::string& path) {
                   return SavePng(DrawPastPerformanceImage(result_, cell_, viewport()->font()), path);
                 });
}

void PastPerformanceWidget::SaveNumbers() {
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, "past performance", "csv"), kSaveNumbersCaption, "*.csv",
                 [this](const std::string& path) { return SaveCsv(PastPerformanceCsv(result_), path); });
}

void PastPerformanceWidget::Print() {
  if (!services_.printer || !services_.printout) return;
  std::unique_ptr<Printout> printout = services_.printout(result_, state_.database.name);
  if (printout) PrintWindowPages(*services_.printer, services_.messages, *this, *printout);
}

}  // namespace pelmora
