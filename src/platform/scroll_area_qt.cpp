#include "platform/scroll_area_qt.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

namespace pelmora {

namespace {

// Dates and numbers, the bulk of every listing.
constexpr std::string_view kFigures = " -/0123456789";

// The advances of the figures when no two of them change each other's
// place (no kerning, no ligature among them), so that a text of them is as
// wide as their advances added up; empty otherwise.
std::optional<std::array<double, 128>> FigureAdvances(const QFontMetrics& metrics) {
  const QFontMetricsF exact(metrics);
  std::array<double, 128> advances{};
  for (const char c : kFigures) advances[static_cast<size_t>(c)] = exact.horizontalAdvance(QString(QChar(c)));
  for (const char a : kFigures) {
    for (const char b : kFigures) {
      const QString pair = QString(QChar(a)) + QChar(b);
      const double sum = advances[static_cast<size_t>(a)] + advances[static_cast<size_t>(b)];
      if (std::abs(exact.horizontalAdvance(pair) - sum) > 1e-6) return std::nullopt;
    }
  }
  return advances;
}

}  // namespace

std::function<int(const std::string&)> TextWidthIn(const QFontMetrics& metrics) {
  const auto figures = std::make_shared<const std::optional<std::array<double, 128>>>(FigureAdvances(metrics));
  return [metrics, figures](const std::string& piece) {
    if (*figures) {
      double width = 0;
      bool plain = true;
      for (const char c : piece) {
        if (kFigures.find(c) == std::string_view::npos) {
          plain = false;
          break;
        }
        width += (**figures)[static_cast<size_t>(c)];
      }
      // As the metrics round the width of the whole text.
      if (plain) return qRound(width);
    }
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
