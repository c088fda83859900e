// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas.h"

#include <algorithm>

namespace pelmora {

// Places the pieces of a tabbed text and works out scroll limits. The layout walks a pen along the
// line, jumping to a stop after each tab and then advancing by the measured piece.
std::vector<TextPiece> LayOutTabbedText(int x, const std::string& text,
                                        const std::vector<int>& tabStops, int tabOrigin,
                                        const std::function<int(const std::string&)>& width) {
  std::vector<TextPiece> pieces;
  int penX = x;
  size_t start = 0;
  bool afterTab = false;
  while (true) {
    const size_t tab = text.find('\t', start);
    std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (afterTab) {
      // The first match wins, so stops must ascend. With origin 0, stops 50 and 100 and the pen at
      // 50, the piece starts at 100.
      for (int stop : tabStops) {
        if (tabOrigin + stop > penX) {
          penX = tabOrigin + stop;
          break;
        }
      }
    }
    const int w = piece.empty() ? 0 : width(piece);
    // An empty piece adds no entry, yet its tab has already moved the pen.
    if (!piece.empty()) pieces.push_back({penX, std::move(piece)});
    penX += w;
    if (tab == std::string::npos) break;
    start = tab + 1;
    afterTab = true;
  }
  return pieces;
}

ScrollRange ScrollLimits(const ScrollRange& text, int pageColumns, int pageLines) {
  return {std::max(0, text.columns - pageColumns), std::max(0, text.lines - pageLines)};
}

}  // namespace pelmora
