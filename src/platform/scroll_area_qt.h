// SPDX-License-Identifier: GPL-3.0-or-later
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

// The keys of a scrolling window, besides the arrows and the page keys the
// scroll area knows: Home and End go to the start and the end of the lines
// (to the top and the bottom when nothing scrolls across), Ctrl+Home to the
// top-left corner and Ctrl+End to the bottom; Ctrl+Page Up and Ctrl+Page
// Down a page to the left and the right.
void UseScrollKeys(QAbstractScrollArea& area);
// What UseScrollKeys does with one key; false when the key is not one of them.
bool ScrollByKey(QAbstractScrollArea& area, int key, Qt::KeyboardModifiers modifiers);

}  // namespace pelmora
