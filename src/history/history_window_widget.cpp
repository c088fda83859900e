#include "history/history_window_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "history/history_window.h"
#include "platform/canvas_qt.h"

namespace pelmora {

HistoryWindowWidget::HistoryWindowWidget(const DrawDatabase& database, QWidget* parent)
    : QAbstractScrollArea(parent), database_(database) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  UpdateScrollBars();
}

int HistoryWindowWidget::charWidth() const {
  return std::max(1, QFontMetrics(viewport()->font()).horizontalAdvance(QStringLiteral("W")));
}

int HistoryWindowWidget::lineHeight() const {
  return std::max(1, QFontMetrics(viewport()->font()).height());
}

void HistoryWindowWidget::Refresh() {
  UpdateScrollBars();
  viewport()->update();
}

void HistoryWindowWidget::UpdateScrollBars() {
  const HistoryScroll range = HistoryScrollRange(database_);
  horizontalScrollBar()->setRange(0, range.columns);
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / charWidth()));
  verticalScrollBar()->setRange(0, range.lines);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / lineHeight()));
}

void HistoryWindowWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void HistoryWindowWidget::scrollContentsBy(int, int) { viewport()->update(); }

void HistoryWindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(viewport()->font());
  const int left = horizontalScrollBar()->value() * charWidth();
  const int top = verticalScrollBar()->value() * lineHeight();
  painter.translate(-left, -top);
  QtCanvas canvas(painter);
  PaintHistoryListing(canvas, database_, {viewport()->width(), viewport()->height()}, top);
}

}  // namespace pelmora
