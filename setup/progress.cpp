// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/progress.h"

#include <algorithm>
#include <cstdio>

namespace pelmora::setup {

namespace {

// Turns a byte count and a total into a bar position, a percentage and a text, and paints the bar
// as filled polygons. Position and percentage cap the count at the total and take a total of 0 as
// no progress, which also avoids a division by zero; the byte text shows the count uncapped.
void FillBar(Canvas& canvas, Rgb color, int x) {
  canvas.SetPen(Pen{color, 1, DashStyle::Solid});
  canvas.SetBrush(Brush{color, false});
  canvas.DrawPolygon({{kBarLeft, kBarBottom}, {kBarLeft, kBarTop}, {x, kBarTop}, {x, kBarBottom}});
}

}  // namespace

double ProgressFraction(uint64_t copied, uint64_t total) {
  if (total == 0) return 0.0;
  return static_cast<double>(std::min(copied, total)) / static_cast<double>(total);
}

int ProgressX(uint64_t copied, uint64_t total) {
  if (total == 0) return kBarLeft;
  // In whole numbers, so that a full count gives exactly 410.
  return kBarLeft + static_cast<int>(std::min(copied, total) * (kBarRight - kBarLeft) / total);
}

std::string PercentText(uint64_t copied, uint64_t total) {
  int percent = 0;
  // 1 of 8 gives (200 + 8) / 16 = 13, and 199 of 200 already gives 100.
  if (total > 0) {
    // Rounded half up: (100 * copied / total) + 1/2.
    percent = static_cast<int>((200 * std::min(copied, total) + total) / (2 * total));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%2d%% Complete", percent);
  return text;
}

std::string BytesText(uint64_t copied, uint64_t total) {
  char text[64];
  std::snprintf(text, sizeof text, "%lu Bytes/%lu Bytes", static_cast<unsigned long>(copied),
                static_cast<unsigned long>(total));
  return text;
}

void DrawProgress(Canvas& canvas, uint64_t copied, uint64_t total) {
  FillBar(canvas, kBlue, ProgressX(copied, total));
  // The blue polygon has no width here, so white over the full bar wipes what an earlier count
  // painted.
  if (total == 0 || copied == 0) FillBar(canvas, kWhite, kBarRight);
}

}  // namespace pelmora::setup
