// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// stats patterns: the pattern statistics of a history database.
#include <string>

#include "analysis/patterns.h"

namespace pelmora::cli {

// The pattern chart drawn offscreen for an 800 x 600 window and saved as
// PNG; refused with a sentence naming the file (or in a build without Qt).
void SavePatternPicture(const PatternTable& table, const std::string& rangeText, const std::string& path);

}  // namespace pelmora::cli
