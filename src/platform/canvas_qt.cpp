// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas_qt.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QString>

#include <cmath>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

// Draws the canvas calls through the caller's QPainter. Colours, pen and brush are only stored by
// their setters and reach the painter at each drawing call, because text and outlines share the
// painter's one pen; a font goes to the painter at once. Two caches, one of glyphs and one of
// figure widths, belong to the font they were built for and are rebuilt when the painter's font
// differs. Transparent tabbed text in a font of one pitch can go out as a single glyph run, other
// text piece by piece.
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
  // QPainter places text by its baseline, so the ascent is added to the line's top: y 100 with
  // ascent 12 draws at 112.
  painter_.drawText(QPoint(x, y + metrics.ascent()), s);
}

void QtCanvas::DrawTabbedText(int x, int y, const std::string& text,
                              const std::vector<int>& tabStops, int tabOrigin) {
  const QFontMetrics metrics = painter_.fontMetrics();
  const FixedPitchGlyphs* table = transparent_ ? GlyphsOfFixedPitchFont() : nullptr;
  const auto pieces =
      LayOutTabbedText(x, text, tabStops, tabOrigin, [&metrics, table](const std::string& piece) {
        // The glyphs' advances added up as the font's metrics add them.
        if (table) {
          double width = 0;
          bool ascii = true;
          for (const char c : piece) {
            // Bytes of multi-byte UTF-8 characters fail this test whether char is signed
            // (negative) or unsigned (above 0x7e), so the index stays within 0 to 94.
            if (c < 0x20 || c > 0x7e) ascii = false;
            if (ascii) width += table->advances[static_cast<size_t>(c - 0x20)];
          }
          if (ascii) return qRound(width);
        }
        return metrics.horizontalAdvance(QString::fromStdString(piece));
      });
  // In a font of one pitch (the printouts') the line is one text item: fewer
  // and larger items make smaller, faster PDF files.
  if (transparent_ && pieces.size() > 1 && DrawAsOneItem(pieces, y, metrics)) return;
  // With an opaque background each piece fills only its own box; the gaps left by tabs are not
  // painted.
  for (const auto& piece : pieces) DrawText(piece.x, y, piece.text);
}

const QtCanvas::FixedPitchGlyphs* QtCanvas::GlyphsOfFixedPitchFont() {
  const QFont& current = painter_.font();
  // A font found unsuitable stays cached too, with usable false, so it is not shaped again at
  // every call.
  if (fixedPitch_ && fixedPitch_->font == current) return fixedPitch_->usable ? &*fixedPitch_ : nullptr;
  fixedPitch_.emplace();
  FixedPitchGlyphs& table = *fixedPitch_;
  table.font = current;
  if (!QFontInfo(current).fixedPitch()) return nullptr;
  // The printable ASCII characters shaped once as the painter shapes text,
  // each followed by a blank, so that no two of them meet (a font with
  // ligatures or contextual forms among them keeps its plain glyphs) and
  // each has its advance. A font of one pitch does not kern, so a text of
  // them is its characters' glyphs side by side.
  QString all;
  for (char16_t c = 0x20; c <= 0x7e; ++c) {
    all += QChar(c);
    all += QChar(u' ');
  }
  QTextLayout layout(all, current, painter_.device());
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // 95 characters with a blank after each make 190. A single run of 190 glyphs means one raw font
  // and one glyph per character, which the indexing below relies on.
  if (runs.size() != 1 || runs.front().glyphIndexes().size() != all.size()) return nullptr;
  const QGlyphRun& run = runs.front();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (size_t c = 0; c < table.glyphs.size(); ++c) {
    // A character sits at an even place with its blank right after it, so the distance between the
    // two is its advance: 'A' (0x41) is c 33, read at 66 and 67.
    const auto at = static_cast<qsizetype>(2 * c);
    // Glyph 0 marks a character the font lacks; such a font is left to ordinary text drawing.
    if (glyphs[at] == 0) return nullptr;
    table.glyphs[c] = glyphs[at];
    table.advances[c] = positions[at + 1].x() - positions[at].x();
  }
  table.rawFont = run.rawFont();
  // The shaped baseline's distance from the line's top plus ascent; DrawAsOneItem adds it back to
  // meet DrawText's baseline.
  table.baselineOffset = positions.front().y() - line.y() - line.ascent();
  table.usable = true;
  return &table;
}

bool QtCanvas::DrawAsOneItem(const std::vector<TextPiece>& pieces, int y, const QFontMetrics& metrics) {
  const FixedPitchGlyphs* table = GlyphsOfFixedPitchFont();
  if (!table) return false;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  const double baseline = y + metrics.ascent() + table->baselineOffset;
  for (const TextPiece& piece : pieces) {
    double x = piece.x;
    for (const char c : piece.text) {
      // Leaves before the painter is touched, so the caller can still draw the whole line piece by
      // piece.
      if (c < 0x20 || c > 0x7e) return false;
      const auto at = static_cast<size_t>(c - 0x20);
      glyphs.push_back(table->glyphs[at]);
      positions.push_back({x, baseline});
      x += table->advances[at];
    }
  }
  QGlyphRun line;
  line.setRawFont(table->rawFont);
  line.setGlyphIndexes(glyphs);
  line.setPositions(positions);
  painter_.setPen(ToQColor(textColor_));
  // The positions already hold painter coordinates, hence the origin (0, 0).
  painter_.drawGlyphRun(QPointF(0, 0), line);
  return true;
}

namespace {

// Each is ASCII, so its code is a valid index into the 128 advances; a character added here must
// be too.
constexpr std::string_view kFigures = " ()-/0123456789";

}  // namespace

FigureWidths::FigureWidths(const QFontMetrics& metrics) {
  const QFontMetricsF exact(metrics);
  for (const char c : kFigures) advances_[static_cast<size_t>(c)] = exact.horizontalAdvance(QString(QChar(c)));
  for (const char a : kFigures) {
    for (const char b : kFigures) {
      const QString pair = QString(QChar(a)) + QChar(b);
      const double sum = advances_[static_cast<size_t>(a)] + advances_[static_cast<size_t>(b)];
      // One ordered pair out of the 225 that differs from its sum leaves usable_ false, and Width
      // then answers nothing.
      if (std::abs(exact.horizontalAdvance(pair) - sum) > 1e-6) return;
    }
  }
  usable_ = true;
}

std::optional<int> FigureWidths::Width(std::string_view text) const {
  if (!usable_) return std::nullopt;
  double width = 0;
  for (const char c : text) {
    // Tested before the array is indexed, so a byte outside the set, negative ones included, never
    // reaches it.
    if (kFigures.find(c) == std::string_view::npos) return std::nullopt;
    width += advances_[static_cast<size_t>(c)];
  }
  // Rounded once, after the sum: three advances of 7.4 make 22.2 and give 22, where rounding each
  // would give 21.
  return qRound(width);
}

Extent QtCanvas::TextExtent(const std::string& text) {
  const QFontMetrics metrics = painter_.fontMetrics();
  // Only the last font's widths are kept, so alternating between two fonts measures them anew each
  // time.
  if (!figures_ || !(figures_->first == painter_.font())) figures_.emplace(painter_.font(), FigureWidths(metrics));
  if (const std::optional<int> width = figures_->second.Width(text)) return {*width, metrics.height()};
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtCanvas::SetFont(const Font& font) {
  // Saved ahead of the first change, so that a later pixelHeight of 0 can bring it back.
  if (!defaultFont_) defaultFont_ = painter_.font();
  if (font.pixelHeight <= 0) {
    painter_.setFont(*defaultFont_);
    return;
  }
  QFont chosen(QString::fromStdString(font.face));
  chosen.setStyleHint(QFont::SansSerif);
  chosen.setPixelSize(font.pixelHeight);
  // Only two weights come out: 600 is drawn as normal.
  chosen.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  painter_.setFont(chosen);
}

void QtCanvas::ApplyPenAndBrush() {
  if (pen_.style == DashStyle::None) {
    painter_.setPen(Qt::NoPen);
  } else {
    // Thin lines end before their last point, wide ones are rounded.
    const bool thin = pen_.width <= 1;
    // QPen takes width 0 as cosmetic, one device pixel at any scale, while width 1 grows with the
    // painter's transform.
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
  // Under the odd-even rule, an area that the outline encloses twice stays unfilled.
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtCanvas::DrawRectangle(int left, int top, int right, int bottom) {
  // Covers left..right-1 and top..bottom-1, outline included.
  if (right <= left || bottom <= top) return;
  ApplyPenAndBrush();
  // drawRect with a pen covers one unit more than the size it is given. Without a pen that unit
  // would be missing, so the full size is filled directly: left 10 and right 20 fill 10 units
  // here, but pass 9 below.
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
  // A picture that cannot be loaded gives 0 by 0, the size of a null QPixmap.
  const QPixmap picture(PicturePath(bitmapId));
  return {picture.width(), picture.height()};
}

}  // namespace pelmora
