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
  const Extent picture = view.PictureExtent(window);
  QImage image(std::max(1, picture.width), std::max(1, picture.height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  QtCanvas canvas(painter);
  ChartViewport viewport;
  viewport.windowWidth = window.width;
  viewport.windowHeight = window.height;
  viewport.viewWidth = picture.width;
  viewport.viewHeight = picture.height;
  view.Paint(canvas, viewport);
  return image;
}

QImage DrawPastPerformanceImage(const PastPerformance& result, Extent cell, const QFont& font) {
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
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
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
