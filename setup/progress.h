// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of an installation: the bar, the percentage and the bytes.
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace pelmora::setup {

// The bar covers x 10..410 and y 120..140 of the dialog.
inline constexpr int kBarLeft = 10;
inline constexpr int kBarRight = 410;
inline constexpr int kBarTop = 120;
inline constexpr int kBarBottom = 140;

// The fraction copied/total, capped at 1 (a count past the total, as when
// a file grew, fills the bar and no more); 0 while the total is 0.
double ProgressFraction(uint64_t copied, uint64_t total);

// The right end of the blue part: 10 + 400 * fraction, truncated.
int ProgressX(uint64_t copied, uint64_t total);

// 100 * fraction rounded, right-aligned in two characters, "% Complete".
std::string PercentText(uint64_t copied, uint64_t total);

// "%lu Bytes/%lu Bytes".
std::string BytesText(uint64_t copied, uint64_t total);

// The blue bar from x 10 to ProgressX; at exactly 0 the whole bar is then
// cleared with white.
void DrawProgress(Canvas& canvas, uint64_t copied, uint64_t total);

}  // namespace pelmora::setup
