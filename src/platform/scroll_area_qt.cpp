// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scroll_area_qt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/canvas_qt.h"

namespace pelmora {

// Scrolls a text window in whole characters and lines rather than pixels. SetScrollLimits works
// out both bars from the viewport's size at the time of the call, so a resize calls for another
// one. UseScrollKeys installs a filter that hands key presses to ScrollByKey, which moves the same
// bars. The function returned by TextWidthIn holds its own copy of the metrics and can outlive the
// argument; it asks FigureWidths first and measures with Qt when that has no answer.
std::function<int(const std::string&)> TextWidthIn(const QFontMetrics& metrics) {
  const auto figures = std::make_shared<const FigureWidths>(metrics);
  return [metrics, figures](const std::string& piece) {
    if (const std::optional<int> width = figures->Width(piece)) return *width;
    return metrics.horizontalAdvance(QString::fromStdString(piece));
  };
}

namespace {

class ScrollKeys final : public QObject {
 public:
  // The area is the filter's parent and deletes it, so no one else has to own it.
  explicit ScrollKeys(QAbstractScrollArea& area) : QObject(&area), area_(area) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &area_ && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // True keeps the key from the area; other keys go on to its usual handling.
      if (ScrollByKey(area_, key->key(), key->modifiers())) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QAbstractScrollArea& area_;
};

}  // namespace

bool ScrollByKey(QAbstractScrollArea& area, int key, Qt::KeyboardModifiers modifiers) {
  QScrollBar* across = area.horizontalScrollBar();
  QScrollBar* down = area.verticalScrollBar();
  const bool control = (modifiers & Qt::ControlModifier) != 0;
  const bool nothingAcross = across->maximum() <= across->minimum();
  switch (key) {
    case Qt::Key_Home:
      if (control) {
        across->setValue(across->minimum());
        down->setValue(down->minimum());
      } else {
        (nothingAcross ? down : across)->setValue((nothingAcross ? down : across)->minimum());
      }
      return true;
    case Qt::Key_End:
      if (control) {
        // Ctrl+End goes to the first column, not the right edge.
        across->setValue(across->minimum());
        down->setValue(down->maximum());
      } else {
        (nothingAcross ? down : across)->setValue((nothingAcross ? down : across)->maximum());
      }
      return true;
    case Qt::Key_PageUp:
      // Without Ctrl the key is left to the area, which pages up and down itself.
      if (!control) return false;
      across->triggerAction(QAbstractSlider::SliderPageStepSub);
      return true;
    case Qt::Key_PageDown:
      if (!control) return false;
      across->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return true;
    default: return false;
  }
}

void UseScrollKeys(QAbstractScrollArea& area) {
  area.setFocusPolicy(Qt::StrongFocus);
  area.installEventFilter(new ScrollKeys(area));
}

void SetScrollLimits(QAbstractScrollArea& area, const ScrollRange& text, int charWidth, int lineHeight) {
  // At least one column, even in a viewport narrower than a character: 805 pixels at 8 each make
  // 100 columns, 5 pixels make 1. The inner max prevents a division by zero.
  const int pageColumns = std::max(1, area.viewport()->width() / std::max(1, charWidth));
  const int pageLines = std::max(1, area.viewport()->height() / std::max(1, lineHeight));
  const ScrollRange limits = ScrollLimits(text, pageColumns, pageLines);
  area.horizontalScrollBar()->setRange(0, limits.columns);
  area.horizontalScrollBar()->setSingleStep(1);
  area.horizontalScrollBar()->setPageStep(pageColumns);
  area.verticalScrollBar()->setRange(0, limits.lines);
  area.verticalScrollBar()->setSingleStep(1);
  area.verticalScrollBar()->setPageStep(pageLines);
}

}  // namespace pelmora
