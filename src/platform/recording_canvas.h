// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas that keeps every drawing call, with fixed text metrics so tests can
// assert layouts exactly: every character is 8 pixels wide and 16 high. It
// can measure text with another canvas instead (a real font's metrics).
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace pelmora {

struct CanvasCall {
  enum class Kind { Text, TabbedText, Line, Polygon, Rectangle, Bitmap };
  Kind kind = Kind::Text;
  // Text and tabbed text: where the call drew, what, and in which colour.
  int x = 0;
  int y = 0;
  std::string text;
  Rgb textColor;
  bool transparent = false;
  Font font;
  std::vector<int> tabStops;
  int tabOrigin = 0;
  // Tabbed text: each piece and where it was placed.
  std::vector<TextPiece> pieces;
  // Lines, polygons, rectangles: the points (a rectangle as left-top, right-bottom).
  std::vector<Point> points;
  Pen pen;
  Brush brush;
  // Bitmaps.
  int bitmapId = 0;
};

class RecordingCanvas final : public Canvas {
 public:
  static constexpr int kCharWidth = 8;
  static constexpr int kLineHeight = 16;

  void SetTextColor(Rgb color) override { textColor_ = color; }
  void SetTextBackgroundTransparent(bool transparent) override { transparent_ = transparent; }
  void DrawText(int x, int y, const std::string& text) override;
  void DrawTabbedText(int x, int y, const std::string& text, const std::vector<int>& tabStops,
                      int tabOrigin) override;
  Extent TextExtent(const std::string& text) override;
  void SetFont(const Font& font) override;
  // Text is measured (and fonts set) on `measurer` from now on; null goes
  // back to the fixed metrics.
  void MeasureWith(Canvas* measurer) { measurer_ = measurer; }

  void SetPen(const Pen& pen) override { pen_ = pen; }
  void DrawLine(Point from, Point to) override;
  void SetBrush(const Brush& brush) override { brush_ = brush; }
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawRectangle(int left, int top, int right, int bottom) override;

  void DrawBitmap(int x, int y, int bitmapId) override;
  Extent BitmapSize(int bitmapId) override;

  const std::vector<CanvasCall>& calls() const { return calls_; }
  // Only the text and tabbed-text calls, in order.
  std::vector<CanvasCall> TextCalls() const;
  // Only the calls of one kind.
  std::vector<CanvasCall> CallsOf(CanvasCall::Kind kind) const;
  void Clear() { calls_.clear(); }

 private:
  CanvasCall Base(CanvasCall::Kind kind) const;
  std::vector<CanvasCall> calls_;
  Rgb textColor_ = kBlack;
  bool transparent_ = false;
  Font font_;
  Canvas* measurer_ = nullptr;
  Pen pen_;
  Brush brush_;
};

}  // namespace pelmora
