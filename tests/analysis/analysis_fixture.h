// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small history databases in a program state, for the analysis windows.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state.h"

namespace pelmora::testing {

inline DrawRecord Draw(std::initializer_list<int> numbers, int bonus = 0) {
  DrawRecord record;
  size_t k = 0;
  for (int n : numbers) record.numbers[k++] = static_cast<int16_t>(n);
  record.bonus = static_cast<int16_t>(bonus);
  return record;
}

// Drawing i (0 the newest) is dated 12/(28 - i)/20, then back a month every
// 28 drawings and a year every 336.
inline DrawDate DateOf(int index) {
  DrawDate date;
  date.year = static_cast<int16_t>(20 - index / 336);
  date.month = static_cast<int8_t>(12 - (index / 28) % 12);
  date.day = static_cast<int8_t>(28 - index % 28);
  return date;
}

// An open database of the drawings given newest first; the statistics
// options cover all of them.
inline ProgramState StateWith(int kind, int highest, bool hasBonus, std::vector<DrawRecord> draws,
                              std::string name = "Small Game") {
  ProgramState state;
  state.databaseOpen = 1;
  state.database.name = std::move(name);
  state.database.kind = static_cast<int16_t>(kind);
  state.database.numbersInLotto = static_cast<int16_t>(highest);
  state.database.hasBonus = hasBonus ? 1 : 0;
  for (size_t i = 0; i < draws.size(); ++i) draws[i].date = DateOf(static_cast<int>(i));
  state.database.draws = std::move(draws);
  if (!state.database.draws.empty()) {
    state.statistics.endDate = state.database.draws.front().date;
    state.statistics.startDate = state.database.draws.back().date;
  }
  state.statistics.mode = 2;
  return state;
}

}  // namespace pelmora::testing
