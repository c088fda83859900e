// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history window's contents: the listing painted through QtCanvas on a
// scrolled viewport, one character width across and one line height down
// per scroll step, as far as the text reaches.
#include <QAbstractScrollArea>

#include "common/draw_table.h"
#include "history/history_window.h"

namespace pelmora {

class HistoryWindowWidget final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit HistoryWindowWidget(const DrawDatabase& database, QWidget* parent = nullptr);

  // Lays the listing out again, sets the scroll bars and repaints; called
  // whenever the table changes (a paint draws the lines laid out last).
  void Refresh();

  // Pixels per scroll step across and down.
  int charWidth() const;
  int lineHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void MeasureText();
  void UpdateScrollBars();

  const DrawDatabase& database_;
  // The lines, their stops and how far they reach, laid out when the table
  // changes, not on every paint or resize.
  HistoryLayout layout_;
  // The drawings' widths, kept from one layout to the next.
  HistoryWidthCache widths_;
};

}  // namespace pelmora
