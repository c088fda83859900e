// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recording_canvas.h"

namespace pelmora {

// Keeps drawing calls as data instead of painting them. The setters change the current colours,
// font, pen and brush; each draw method takes a copy of that state from Base, adds its own
// arguments and appends the result to calls_. A later setter therefore leaves recorded calls as
// they were. TextCalls and CallsOf return filtered copies in drawing order.
CanvasCall RecordingCanvas::Base(CanvasCall::Kind kind) const {
  CanvasCall call;
  call.kind = kind;
  call.textColor = textColor_;
  call.transparent = transparent_;
  call.font = font_;
  call.pen = pen_;
  call.brush = brush_;
  return call;
}

void RecordingCanvas::DrawText(int x, int y, const std::string& text) {
  CanvasCall call = Base(CanvasCall::Kind::Text);
  call.x = x;
  call.y = y;
  call.text = text;
  // Plain text counts as one piece at x, so a reader of pieces can treat both kinds of text alike.
  call.pieces.push_back({x, text});
  calls_.push_back(std::move(call));
}

void RecordingCanvas::DrawTabbedText(int x, int y, const std::string& text,
                                     const std::vector<int>& tabStops, int tabOrigin) {
  CanvasCall call = Base(CanvasCall::Kind::TabbedText);
  call.x = x;
  call.y = y;
  call.text = text;
  call.tabStops = tabStops;
  call.tabOrigin = tabOrigin;
  // Measuring through TextExtent makes the pieces follow the measurer when one is set, and the
  // fixed widths otherwise.
  call.pieces = LayOutTabbedText(x, text, tabStops, tabOrigin,
                                 [this](const std::string& piece) { return TextExtent(piece).width; });
  calls_.push_back(std::move(call));
}

void RecordingCanvas::SetFont(const Font& font) {
  font_ = font;
  // The measurer needs the same font, or its widths would not match the recorded one.
  if (measurer_) measurer_->SetFont(font);
}

Extent RecordingCanvas::TextExtent(const std::string& text) {
  if (measurer_) return measurer_->TextExtent(text);
  // The width counts bytes: "abc" is 24 by 16, and an empty text is 0 by 16.
  return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
}

void RecordingCanvas::DrawLine(Point from, Point to) {
  CanvasCall call = Base(CanvasCall::Kind::Line);
  call.points = {from, to};
  calls_.push_back(std::move(call));
}

void RecordingCanvas::DrawPolygon(const std::vector<Point>& points) {
  CanvasCall call = Base(CanvasCall::Kind::Polygon);
  call.points = points;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::DrawRectangle(int left, int top, int right, int bottom) {
  CanvasCall call = Base(CanvasCall::Kind::Rectangle);
  call.points = {{left, top}, {right, bottom}};
  calls_.push_back(std::move(call));
}

void RecordingCanvas::DrawBitmap(int x, int y, int bitmapId) {
  CanvasCall call = Base(CanvasCall::Kind::Bitmap);
  call.x = x;
  call.y = y;
  call.bitmapId = bitmapId;
  calls_.push_back(std::move(call));
}

Extent RecordingCanvas::BitmapSize(int bitmapId) {
  switch (bitmapId) {
    case kBitmapLogo: return {200, 150};
    case kBitmapBackground: return {320, 140};
    case kBitmapPlaySlip: return {80, 274};
    case kBitmapChartTexture: return {92, 56};
    // An unknown id has no size, yet DrawBitmap still records it.
    default: return {0, 0};
  }
}

std::vector<CanvasCall> RecordingCanvas::TextCalls() const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls_)
    if (c.kind == CanvasCall::Kind::Text || c.kind == CanvasCall::Kind::TabbedText) out.push_back(c);
  return out;
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCall::Kind kind) const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

}  // namespace pelmora
