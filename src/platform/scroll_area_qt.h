#pragma once
// The scroll bars of a window that draws text through a canvas: one step a
// character width across and a line height down, as far as the text reaches.
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <functional>
#include <string>

#include "platform/canvas.h"

namespace pelmora {

// How wide a piece of text is in the font of `metrics`.
std::function<int(const std::string&)> TextWidthIn(const QFontMetrics& metrics);

// Sets both bars of `area` for text reaching `text` (in scroll steps of
// `charWidth` by `lineHeight` pixels), with ScrollLimits for its viewport.
void SetScrollLimits(QAbstractScrollArea& area, const ScrollRange& text, int charWidth, int lineHeight);

}  // namespace pelmora
