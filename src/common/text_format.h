// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// printf-style formatting into a std::string. The format is always a literal
// of the program (the compiler checks it); runtime text goes in as %s.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text cut to at most `maxBytes` bytes, backing off so that no UTF-8
// character is cut in two.
std::string CutToLength(std::string_view text, size_t maxBytes);

// True when the text holds a line break, a tab or another control character
// (a byte below 32, or 127): what no typed name or date holds, and what a
// paste of several lines brings.
bool HasControlCharacter(std::string_view text);

// Number written as two digits with a leading zero below 10 ("0%d" / "%d").
std::string TwoDigits(int value);

// 13983816 -> "13,983,816".
std::string GroupedNumber(uint64_t value);

// The count and the noun that agrees with it: "1 drawing", "2 drawings";
// "1 number was given", "3 numbers were given".
std::string Counted(long long count, const char* one, const char* many);

// Natural order of names, the one order of every list of files: runs of
// digits compare by their value, so "7n7t.wl6" comes before "10n10t.wl6";
// letters compare without regard to case, and names equal that way fall
// back to their bytes.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace pelmora
