// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date of a drawing: a two-digit year, a day and a month.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

struct DrawDate {
  int16_t year = 0;  // two digits, 0..99, as entered
  int8_t day = 0;    // 1..31
  int8_t month = 0;  // 1..12

  // All three fields 0: no date at all.
  bool IsEmpty() const { return year == 0 && day == 0 && month == 0; }
  friend bool operator==(const DrawDate&, const DrawDate&) = default;
};

// Dates are ordered with a century window: years 50..99 are 1950..1999 and
// years 00..49 are 2000..2049, so a history that crosses the year 2000 stays
// in order. The empty date comes before every real date. Files and texts keep
// two-digit years; only the order uses the window.
bool IsLater(const DrawDate& a, const DrawDate& b);
bool IsEarlier(const DrawDate& a, const DrawDate& b);
bool IsSameDate(const DrawDate& a, const DrawDate& b);
// A number that orders dates as IsLater and IsEarlier do: a is later than b
// exactly when its key is greater.
int64_t DateOrderKey(const DrawDate& date);

// The rule of every date entry field: digits and exactly two "/", month 1..12,
// day 1..31 (not checked against the month), year one or two digits, 0..99,
// with a year of 0 only when written "00".
std::optional<DrawDate> ParseDrawDate(std::string_view text);

// MM/DD/YY, each part two digits with a leading zero.
std::string FormatDrawDate(const DrawDate& date);
// How a date is typed, as the date fields show it.
inline constexpr const char* kDateFormText = "MM/DD/YY";

}  // namespace pelmora
