// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas that draws on another and keeps the box of everything drawn
// through it (text, lines, polygons, rectangles; pictures are backgrounds and
// are not counted), so that a window knows where its drawing ends.
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace pelmora {

struct DrawnBox {
  bool empty = true;
  int left = 0;
  int top = 0;
  int right = 0;   // one past the rightmost unit drawn
  int bottom = 0;  // one past the lowest unit drawn
  void Add(int x0, int y0, int x1, int y1);
};

class BoundsCanvas final : public Canvas {
 public:
  explicit BoundsCanvas(Canvas& inner) : inner_(inner) {}

  void SetTextColor(Rgb color) override { inner_.SetTextColor(color); }
  void SetTextBackgroundTransparent(bool transparent) override { inner_.SetTextBackgroundTransparent(transparent); }
  void DrawText(int x, int y, const std::string& text) override;
  void DrawTabbedText(int x, int y, const std::string& text, const std::vector<int>& tabStops,
                      int tabOrigin) override;
  Extent TextExtent(const std::string& text) override { return inner_.TextExtent(text); }
  void SetFont(const Font& font) override { inner_.SetFont(font); }
  void SetPen(const Pen& pen) override;
  void DrawLine(Point from, Point to) override;
  void SetBrush(const Brush& brush) override { inner_.SetBrush(brush); }
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawRectangle(int left, int top, int right, int bottom) override;
  void DrawBitmap(int x, int y, int bitmapId) override { inner_.DrawBitmap(x, y, bitmapId); }
  Extent BitmapSize(int bitmapId) override { return inner_.BitmapSize(bitmapId); }

  const DrawnBox& box() const { return box_; }

 private:
  Canvas& inner_;
  int penWidth_ = 1;
  DrawnBox box_;
};

}  // namespace pelmora
