#include "history/history_window_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/canvas_qt.h"

namespace pelmora {

HistoryWindowWidget::HistoryWindowWidget(const DrawDatabase& database, QWidget* parent)
    : QAbstractScrollArea(parent), database_(database) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  MeasureText();
  UpdateScrollBars();
}

int HistoryWindowWidget::charWidth() const {
  return std::max(1, QFontMetrics(viewport()->font()).horizontalAdvance(QStringLiteral("W")));
}

int HistoryWindowWidget::lineHeight() const {
  return std::max(1, QFontMetrics(viewport()->font()).height());
}

void HistoryWindowWidget::Refresh() {
  MeasureText();
  UpdateScrollBars();
  viewport()->update();
}

void HistoryWindowWidget::MeasureText() {
  const QFontMetrics metrics(viewport()->font());
  text_ = HistoryTextExtent(database_, charWidth(), [&metrics](const std::string& piece) {
    return metrics.horizontalAdvance(QString::fromStdString(piece));
  });
}

void HistoryWindowWidget::UpdateScrollBars() {
  const int pageColumns = std::max(1, viewport()->width() / charWidth());
  const int pageLines = std::max(1, viewport()->height() / lineHeight());
  const HistoryScroll limits = HistoryScrollLimits(text_, pageColumns, pageLines);
  horizontalScrollBar()->setRange(0, limits.columns);
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setPageStep(pageColumns);
  verticalScrollBar()->setRange(0, limits.lines);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(pageLines);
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
