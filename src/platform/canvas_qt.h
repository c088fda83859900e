// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas over a QPainter that the caller has begun on a widget, an image or
// a printer. Text is drawn in the painter's font; the y of text is the top of
// its line.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

class QPainter;

namespace pelmora {

// Widths of texts of figures (" ()-/0123456789": dates, numbers, counts),
// added up from the characters' exact advances when the font lets no two of
// them change places (no kerning, no ligature among them; checked over every
// pair), rounded as the font's metrics round a whole text. Exactly what
// QFontMetrics measures, without shaping each text.
class FigureWidths {
 public:
  explicit FigureWidths(const QFontMetrics& metrics);
  // Nothing for a text with another character, or in a font that kerns them.
  std::optional<int> Width(std::string_view text) const;

 private:
  bool usable_ = false;
  std::array<double, 128> advances_{};
};

class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter);

  void SetTextColor(Rgb color) override { textColor_ = color; }
  void SetTextBackgroundTransparent(bool transparent) override { transparent_ = transparent; }
  void DrawText(int x, int y, const std::string& text) override;
  void DrawTabbedText(int x, int y, const std::string& text, const std::vector<int>& tabStops,
                      int tabOrigin) override;
  Extent TextExtent(const std::string& text) override;
  // A named face that is missing gives way to the nearest sans-serif face.
  void SetFont(const Font& font) override;

  void SetPen(const Pen& pen) override { pen_ = pen; }
  void DrawLine(Point from, Point to) override;
  void SetBrush(const Brush& brush) override { brush_ = brush; }
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawRectangle(int left, int top, int right, int bottom) override;

  void DrawBitmap(int x, int y, int bitmapId) override;
  Extent BitmapSize(int bitmapId) override;

  // Behind text that is not transparent; white unless changed.
  void SetTextBackgroundColor(Rgb color) { textBackground_ = color; }
  // Pens of width 1 are one device pixel wide whatever the scale (the
  // screen); off, they are one unit wide like any other pen (the printer).
  void SetCosmeticThinLines(bool cosmetic) { cosmeticThinLines_ = cosmetic; }
  // For drawing that Canvas does not offer (a picture scaled to the page).
  QPainter& painter() { return painter_; }

 private:
  void ApplyPenAndBrush();
  // The glyphs of the printable ASCII characters in the painter's font when
  // it has one pitch, shaped once; null for any other font.
  struct FixedPitchGlyphs {
    QFont font;
    bool usable = false;
    QRawFont rawFont;
    std::array<quint32, 95> glyphs{};
    std::array<double, 95> advances{};
    double baselineOffset = 0;
  };
  const FixedPitchGlyphs* GlyphsOfFixedPitchFont();
  // A line of several pieces of printable ASCII in a font of one pitch,
  // drawn as one text item, each piece where DrawText would put it; false
  // (nothing drawn) for any other line.
  bool DrawAsOneItem(const std::vector<TextPiece>& pieces, int y, const QFontMetrics& metrics);

  QPainter& painter_;
  // The painter's font before the first SetFont.
  std::optional<QFont> defaultFont_;
  std::optional<FixedPitchGlyphs> fixedPitch_;
  // The figures' widths in the font they were measured in.
  std::optional<std::pair<QFont, FigureWidths>> figures_;
  Rgb textColor_ = kBlack;
  Rgb textBackground_ = kWhite;
  bool transparent_ = false;
  bool cosmeticThinLines_ = true;
  Pen pen_;
  Brush brush_;
};

}  // namespace pelmora
