// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates and drawings written the way tests read them: Date(3, 15, 96) is
// 03/15/96; Draw(date, {1, 2, 3, 4, 5, 6}, 7) has the bonus 7.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/draw_table.h"

namespace pelmora::testing {

inline DrawDate Date(int month, int day, int year) {
  DrawDate d;
  d.month = static_cast<int8_t>(month);
  d.day = static_cast<int8_t>(day);
  d.year = static_cast<int16_t>(year);
  return d;
}

inline DrawRecord Draw(DrawDate date, std::vector<int> numbers, int bonus = 0) {
  DrawRecord r;
  r.date = date;
  for (size_t i = 0; i < numbers.size() && i < r.numbers.size(); ++i) {
    r.numbers[i] = static_cast<int16_t>(numbers[i]);
  }
  r.bonus = static_cast<int16_t>(bonus);
  return r;
}

}  // namespace pelmora::testing
