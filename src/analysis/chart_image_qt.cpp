// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/chart_image_qt.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

#include "analysis/cluster_picture.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/canvas_qt.h"

namespace pelmora {

QFont AnalysisWindowFont() { return QGuiApplication::font(); }

Extent MeasureCell(const QFont& font) {
  const QFontMetrics metrics(font);
  return {std::max(1, metrics.horizontalAdvance(QString::fromUtf8(kCellSample))), std::max(1, metrics.height())};
}

QImage DrawChartImage(const ChartView& view, Extent window, const QFont& font) {
  // A cluster chart of a long range is drawn in groups of drawings, so that
  // the picture stays within what image viewers open (and its memory within
  // a few dozen megabytes however long the range).
  if (view.kind() == ChartKind::Cluster) {
    if (const int perColumn = ClusterDrawingsPerColumn(view, window); perColumn > 1) {
      const Extent picture = ClusterPictureExtent(view, window, perColumn);
      QImage image(picture.width, picture.height, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(font);
      QtCanvas canvas(painter);
      PaintClusterPicture(canvas, view, window, perColumn);
      return image;
    }
  }
  // The frequency charts are laid out for the window's height as on screen;
  // the other kinds are drawn whole.
  const bool chart = view.kind() == ChartKind::Numbers || view.kind() == ChartKind::Bonus;
  ChartViewport viewport;
  viewport.windowWidth = window.width;
  viewport.windowHeight = window.height;
  if (!chart) {
    const Extent whole = view.PictureExtent(window);
    viewport.viewWidth = std::max(whole.width, 1 << 20);
    viewport.viewHeight = std::max(whole.height, 1 << 20);
  } else if (view.highest() > kHighestPlainNumber) {
    // The bars of a game above 60 numbers run far past a window: the
    // picture shows them all on the texture, the heading over their middle.
    viewport.viewWidth = 1 << 20;
  }
  // A first paint finds where the drawing ends; the picture ends there too.
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(font);
    QtCanvas canvas(painter);
    view.Paint(canvas, viewport);
  }
  constexpr int kMargin = 8;
  const DrawnBox& drawn = view.drawn();
  const int width = drawn.empty ? window.width : drawn.right + kMargin;
  const int height = drawn.empty ? window.height : drawn.bottom + kMargin;
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  QtCanvas canvas(painter);
  view.Paint(canvas, viewport);
  return image;
}

QImage DrawPastPerformanceImage(const PastPerformance& result, Extent cell, const QFont& font, bool measureOnly) {
  QImage probe(1, 1, QImage::Format_RGB32);
  int width = 0;
  int height = 0;
  {
    QPainter painter(&probe);
    painter.setFont(font);
    QtCanvas canvas(painter);
    const PastPerformanceLayout layout = LayOutPastPerformance(canvas, result, cell);
    width = std::max(layout.right, 20 + canvas.TextExtent(std::string(kPastPerformanceLegendRed) +
                                                          kPastPerformanceLegend).width) + 20;
    height = layout.legendY + 2 * layout.lineHeight;
  }
  QImage image(width, measureOnly ? 1 : height, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (measureOnly) return image;
  QPainter painter(&image);
  painter.setFont(font);
  QtCanvas canvas(painter);
  PaintPastPerformance(canvas, result, cell, 0, height);
  return image;
}

Status SavePng(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    return Status::Fail(Format("The picture for \"%s\" could not be made.", path.c_str()));
  }
  return WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

Status SaveCsv(const std::string& csv, const std::string& path) { return WriteFileAtomically(path, csv); }

}  // namespace pelmora
