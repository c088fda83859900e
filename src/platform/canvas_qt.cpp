#include "platform/canvas_qt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QString>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

Qt::PenStyle ToQtStyle(DashStyle style) {
  switch (style) {
    case DashStyle::Solid: return Qt::SolidLine;
    case DashStyle::Dash: return Qt::DashLine;
    case DashStyle::Dot: return Qt::DotLine;
    case DashStyle::DashDot: return Qt::DashDotLine;
    case DashStyle::None: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QString PicturePath(int bitmapId) { return QStringLiteral(":/pictures/%1.png").arg(bitmapId); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) { RegisterResources(); }

void QtCanvas::DrawText(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  if (!transparent_) {
    painter_.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(),
                      ToQColor(textBackground_));
  }
  painter_.setPen(ToQColor(textColor_));
  painter_.drawText(QPoint(x, y + metrics.ascent()), s);
}

void QtCanvas::DrawTabbedText(int x, int y, const std::string& text,
                              const std::vector<int>& tabStops, int tabOrigin) {
  const QFontMetrics metrics = painter_.fontMetrics();
  const auto pieces =
      LayOutTabbedText(x, text, tabStops, tabOrigin, [&metrics](const std::string& piece) {
        return metrics.horizontalAdvance(QString::fromStdString(piece));
      });
  for (const auto& piece : pieces) DrawText(piece.x, y, piece.text);
}

Extent QtCanvas::TextExtent(const std::string& text) {
  const QFontMetrics metrics = painter_.fontMetrics();
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtCanvas::SetFont(const Font& font) {
  if (!defaultFont_) defaultFont_ = painter_.font();
  if (font.pixelHeight <= 0) {
    painter_.setFont(*defaultFont_);
    return;
  }
  QFont chosen(QString::fromStdString(font.face));
  chosen.setStyleHint(QFont::SansSerif);
  chosen.setPixelSize(font.pixelHeight);
  chosen.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  painter_.setFont(chosen);
}

void QtCanvas::ApplyPenAndBrush() {
  if (pen_.style == DashStyle::None) {
    painter_.setPen(Qt::NoPen);
  } else {
    // Thin lines end before their last point, wide ones are rounded.
    const bool thin = pen_.width <= 1;
    const int width = thin ? (cosmeticThinLines_ ? 0 : 1) : pen_.width;
    QPen pen(ToQColor(pen_.color), width, ToQtStyle(pen_.style), thin ? Qt::FlatCap : Qt::RoundCap);
    painter_.setPen(pen);
  }
  if (brush_.hollow) {
    painter_.setBrush(Qt::NoBrush);
  } else {
    painter_.setBrush(ToQColor(brush_.color));
  }
}

void QtCanvas::DrawLine(Point from, Point to) {
  ApplyPenAndBrush();
  painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::DrawPolygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  QPolygon polygon;
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  ApplyPenAndBrush();
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtCanvas::DrawRectangle(int left, int top, int right, int bottom) {
  // Covers left..right-1 and top..bottom-1, outline included.
  if (right <= left || bottom <= top) return;
  ApplyPenAndBrush();
  if (pen_.style == DashStyle::None) {
    if (!brush_.hollow) painter_.fillRect(left, top, right - left, bottom - top, ToQColor(brush_.color));
    return;
  }
  painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void QtCanvas::DrawBitmap(int x, int y, int bitmapId) {
  const QPixmap picture(PicturePath(bitmapId));
  if (!picture.isNull()) painter_.drawPixmap(x, y, picture);
}

Extent QtCanvas::BitmapSize(int bitmapId) {
  const QPixmap picture(PicturePath(bitmapId));
  return {picture.width(), picture.height()};
}

}  // namespace pelmora
