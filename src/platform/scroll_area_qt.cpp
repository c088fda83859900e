#include "platform/scroll_area_qt.h"

#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/canvas_qt.h"

namespace pelmora {

std::function<int(const std::string&)> TextWidthIn(const QFontMetrics& metrics) {
  const auto figures = std::make_shared<const FigureWidths>(metrics);
  return [metrics, figures](const std::string& piece) {
    if (const std::optional<int> width = figures->Width(piece)) return *width;
    return metrics.horizontalAdvance(QString::fromStdString(piece));
  };
}

void SetScrollLimits(QAbstractScrollArea& area, const ScrollRange& text, int charWidth, int lineHeight) {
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
