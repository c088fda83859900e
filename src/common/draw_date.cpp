// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/draw_date.h"

#include <cstddef>
#include <limits>

#include "common/text_format.h"

namespace pelmora {

namespace {

// One to two digits, nothing else; -1 when the part does not qualify.
int SmallNumber(std::string_view part) {
  if (part.empty() || part.size() > 2) return -1;
  int value = 0;
  for (const char c : part) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The empty date lowest, then by windowed year, month and day. The raw year
// breaks ties between years the window folds together (only possible outside
// 0..99), so the order stays total.
int64_t DateOrderKey(const DrawDate& d) {
  if (d.IsEmpty()) return std::numeric_limits<int64_t>::min();
  const int64_t windowed = (d.year >= 0 && d.year < 50) ? d.year + 100 : d.year;
  int64_t key = windowed;
  key = key * 65536 + (d.year + 32768);
  key = key * 256 + (d.month + 128);
  key = key * 256 + (d.day + 128);
  return key;
}

bool IsLater(const DrawDate& a, const DrawDate& b) { return DateOrderKey(a) > DateOrderKey(b); }

bool IsEarlier(const DrawDate& a, const DrawDate& b) { return DateOrderKey(a) < DateOrderKey(b); }

bool IsSameDate(const DrawDate& a, const DrawDate& b) { return a == b; }

std::optional<DrawDate> ParseDrawDate(std::string_view text) {
  for (const char c : text) {
    if (c != '/' && (c < '0' || c > '9')) return std::nullopt;
  }
  const size_t firstSlash = text.find('/');
  if (firstSlash == std::string_view::npos) return std::nullopt;
  const size_t secondSlash = text.find('/', firstSlash + 1);
  if (secondSlash == std::string_view::npos) return std::nullopt;
  if (text.find('/', secondSlash + 1) != std::string_view::npos) return std::nullopt;

  const std::string_view monthText = text.substr(0, firstSlash);
  const std::string_view dayText = text.substr(firstSlash + 1, secondSlash - firstSlash - 1);
  const std::string_view yearText = text.substr(secondSlash + 1);
  const int month = SmallNumber(monthText);
  const int day = SmallNumber(dayText);
  const int year = SmallNumber(yearText);
  if (month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > 31) return std::nullopt;
  if (year < 0) return std::nullopt;
  // The year 2000 is written "00"; a lone "0" is refused.
  if (year == 0 && yearText != "00") return std::nullopt;

  DrawDate date;
  date.year = static_cast<int16_t>(year);
  date.day = static_cast<int8_t>(day);
  date.month = static_cast<int8_t>(month);
  return date;
}

std::string FormatDrawDate(const DrawDate& date) {
  return TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/" + TwoDigits(date.year);
}

}  // namespace pelmora
