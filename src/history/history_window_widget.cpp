// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_window_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/canvas_qt.h"
#include "platform/scroll_area_qt.h"

namespace pelmora {

// Shows the listing in a scrolled viewport. MeasureText lays out the table, UpdateScrollBars takes
// its limits from that layout, and paintEvent draws the stored layout at the bars' position. The
// database is held by reference, so it must outlive the widget, and Refresh must follow each
// change to it.
HistoryWindowWidget::HistoryWindowWidget(const DrawDatabase& database, QWidget* parent)
    : QAbstractScrollArea(parent), database_(database) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UseScrollKeys(*this);
  MeasureText();
  UpdateScrollBars();
}

int HistoryWindowWidget::charWidth() const {
  // At least 1, as this is both the scroll step and the unit the layout's extent is counted in.
  return std::max(1, QFontMetrics(viewport()->font()).horizontalAdvance(QStringLiteral("W")));
}

int HistoryWindowWidget::lineHeight() const {
  return std::max(1, QFontMetrics(viewport()->font()).height());
}

void HistoryWindowWidget::Refresh() {
  // Measuring comes first because the scroll limits are taken from the new layout.
  MeasureText();
  UpdateScrollBars();
  viewport()->update();
}

void HistoryWindowWidget::MeasureText() {
  layout_ = LayOutHistory(database_, {lineHeight(), charWidth()}, TextWidthIn(QFontMetrics(viewport()->font())),
                          &widths_);
}

void HistoryWindowWidget::UpdateScrollBars() {
  SetScrollLimits(*this, layout_.extent, charWidth(), lineHeight());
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
  // Shifts the painter so that painting works in listing coordinates; bar value 5 at 16 pixels per
  // line gives top = 80.
  painter.translate(-left, -top);
  QtCanvas canvas(painter);
  PaintHistoryListing(canvas, layout_, database_, {viewport()->width(), viewport()->height()}, top);
}

}  // namespace pelmora
