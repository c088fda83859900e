// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What windows and printouts draw on: the screen and the printer through
// QPainter, a recording canvas in tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Extent {
  int width = 0;
  int height = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

enum class DashStyle { Solid, Dash, Dot, DashDot, None };

struct Pen {
  Rgb color = kBlack;
  int width = 1;
  DashStyle style = DashStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Rgb color = kWhite;
  bool hollow = false;  // draws no fill
  friend bool operator==(const Brush&, const Brush&) = default;
};

// A font to draw text in; a pixel height of 0 is the surface's default font.
struct Font {
  std::string face;
  int pixelHeight = 0;
  int weight = 400;  // 700 is bold
  friend bool operator==(const Font&, const Font&) = default;
};

// Pictures of the program, by resource number.
enum BitmapId : int {
  kBitmapLogo = 1102,            // 200 x 150
  kBitmapBackground = 1103,      // 320 x 140
  kBitmapPlaySlip = 1104,        // 80 x 274
  kBitmapChartTexture = 1109,    // 92 x 56
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetTextColor(Rgb color) = 0;
  // Transparent: text is drawn without filling its background.
  virtual void SetTextBackgroundTransparent(bool transparent) = 0;
  virtual void DrawText(int x, int y, const std::string& text) = 0;
  // Tab characters move to the next stop right of the pen; stops are measured
  // from `tabOrigin` (see LayOutTabbedText).
  virtual void DrawTabbedText(int x, int y, const std::string& text,
                              const std::vector<int>& tabStops, int tabOrigin) = 0;
  virtual Extent TextExtent(const std::string& text) = 0;
  // Text and its extents use this font from now on.
  virtual void SetFont(const Font& /*font*/) {}

  virtual void SetPen(const Pen& pen) = 0;
  virtual void DrawLine(Point from, Point to) = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  // Filled with the brush and outlined with the pen.
  virtual void DrawPolygon(const std::vector<Point>& points) = 0;
  virtual void DrawRectangle(int left, int top, int right, int bottom) = 0;

  virtual void DrawBitmap(int x, int y, int bitmapId) = 0;
  virtual Extent BitmapSize(int bitmapId) = 0;
};

// One piece of a tabbed text and where it starts.
struct TextPiece {
  int x = 0;
  std::string text;
  friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// How far a window scrolls, in scroll steps: columns of one character width
// across and lines of one line height down.
struct ScrollRange {
  int columns = 0;
  int lines = 0;
  friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// The scroll bars' largest positions for a window of `pageColumns` by
// `pageLines` over text that reaches `text`: it scrolls until the last column
// and the last line of text reach its right and bottom edges, and no further.
ScrollRange ScrollLimits(const ScrollRange& text, int pageColumns, int pageLines);

// Splits `text` at its tabs and places each piece: the first at `x`, each
// following one at the first stop (tabOrigin + stop) strictly right of where
// the previous piece ended; past the last stop a piece follows the previous
// one directly. `width` measures a piece.
std::vector<TextPiece> LayOutTabbedText(int x, const std::string& text,
                                        const std::vector<int>& tabStops, int tabOrigin,
                                        const std::function<int(const std::string&)>& width);

}  // namespace pelmora
