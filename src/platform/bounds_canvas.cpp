// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bounds_canvas.h"

#include <algorithm>

namespace pelmora {

// Forwards each drawing call to the inner canvas and grows one box around what it covered. Text is
// measured by the inner canvas in its current font, and lines use the width kept from the last
// SetPen. Add puts swapped corners in order, and its first box replaces the zeros, which would
// otherwise stretch the result to the origin.
void DrawnBox::Add(int x0, int y0, int x1, int y1) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  if (empty) {
    left = x0;
    top = y0;
    right = x1;
    bottom = y1;
    empty = false;
    return;
  }
  left = std::min(left, x0);
  top = std::min(top, y0);
  right = std::max(right, x1);
  bottom = std::max(bottom, y1);
}

void BoundsCanvas::DrawText(int x, int y, const std::string& text) {
  inner_.DrawText(x, y, text);
  if (text.empty()) return;
  const Extent size = inner_.TextExtent(text);
  box_.Add(x, y, x + size.width, y + size.height);
}

void BoundsCanvas::DrawTabbedText(int x, int y, const std::string& text, const std::vector<int>& tabStops,
                                  int tabOrigin) {
  inner_.DrawTabbedText(x, y, text, tabStops, tabOrigin);
  // Laid out again here, since the drawing call does not report where its pieces went.
  const auto pieces = LayOutTabbedText(x, text, tabStops, tabOrigin,
                                       [this](const std::string& piece) { return inner_.TextExtent(piece).width; });
  for (const TextPiece& piece : pieces) {
    const Extent size = inner_.TextExtent(piece.text);
    box_.Add(piece.x, y, piece.x + size.width, y + size.height);
  }
}

void BoundsCanvas::SetPen(const Pen& pen) {
  penWidth_ = std::max(1, pen.width);
  inner_.SetPen(pen);
}

void BoundsCanvas::DrawLine(Point from, Point to) {
  inner_.DrawLine(from, to);
  // With width 3, half is 1: a line from (10, 5) to (20, 5) adds 9 to 22 across and 4 to 7 down.
  const int half = penWidth_ / 2;
  box_.Add(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half + 1,
           std::max(from.y, to.y) + half + 1);
}

void BoundsCanvas::DrawPolygon(const std::vector<Point>& points) {
  inner_.DrawPolygon(points);
  for (const Point& p : points) box_.Add(p.x, p.y, p.x + 1, p.y + 1);
}

void BoundsCanvas::DrawRectangle(int left, int top, int right, int bottom) {
  inner_.DrawRectangle(left, top, right, bottom);
  box_.Add(left, top, right + 1, bottom + 1);
}

}  // namespace pelmora
