// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest tables the program takes, made in memory from a fixed seed:
// a pick-6 history of 32,767 drawings of 49 with a bonus (one drawing a day,
// 28 days a month, going back from 12/28/49, newest first) and sets of
// tickets of 6 numbers of 49.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "common/draw_table.h"
#include "common/ticket_set.h"

namespace pelmora::bench {

inline constexpr int kLargestHistory = 32767;
inline constexpr int kLargeTicketSet = 20000;

// Six (or seven) different numbers of 1..49.
inline std::array<int16_t, 7> Pick(std::mt19937& random) {
  std::array<int16_t, 49> all{};
  for (int i = 0; i < 49; ++i) all[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  for (size_t i = 0; i < 7; ++i) {
    std::uniform_int_distribution<size_t> at(i, all.size() - 1);
    std::swap(all[i], all[at(random)]);
  }
  std::array<int16_t, 7> picked{};
  std::copy_n(all.begin(), 7, picked.begin());
  return picked;
}

inline DrawDatabase LargeHistory(int count = kLargestHistory) {
  DrawDatabase db;
  db.name = "Large Bench Lotto       ";
  db.fileName = "large.db6";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = 1;
  std::mt19937 random(19);
  int year = 49, month = 12, day = 28;
  for (int i = 0; i < count; ++i) {
    DrawRecord r;
    r.date.year = static_cast<int16_t>(year);
    r.date.month = static_cast<int8_t>(month);
    r.date.day = static_cast<int8_t>(day);
    const std::array<int16_t, 7> picked = Pick(random);
    std::copy_n(picked.begin(), 6, r.numbers.begin());
    r.bonus = picked[6];
    db.draws.push_back(r);
    if (--day == 0) {
      day = 28;
      if (--month == 0) {
        month = 12;
        year = (year + 99) % 100;
      }
    }
  }
  return db;
}

// `count` tickets, each of six different numbers in ascending order, of a
// set wheeling all 49 numbers (the condition: all six drawn among them);
// with a bonus number each when asked.
inline TicketSet LargeTicketSet(int count = kLargeTicketSet, bool bonus = false) {
  TicketSet set;
  set.header.description = "Large Bench Set";
  set.header.numbersToWheel = 49;
  set.header.ticketCount = static_cast<int16_t>(count);
  set.header.guaranteeMatch = 3;
  set.header.numbersPerTicket = 6;
  set.header.guaranteeIf = 6;
  for (int i = 0; i < 49; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  std::mt19937 random(20);
  for (int t = 0; t < count; ++t) {
    std::array<int16_t, 7> picked = Pick(random);
    std::sort(picked.begin(), picked.begin() + 6);
    set.tickets.insert(set.tickets.end(), picked.begin(), picked.begin() + 6);
    if (bonus) set.bonusNumbers.push_back(picked[6]);
  }
  set.hasBonus = bonus ? 1 : 0;
  return set;
}

}  // namespace pelmora::bench
