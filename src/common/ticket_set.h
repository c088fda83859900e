// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open ticket set: a wheel header, the wheeled numbers, the tickets and
// optional bonus numbers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/wheel_records.h"

namespace pelmora {

struct TicketSet {
  WheelHeader header;
  // File name last used: the wheel file's bare name after Use Wheeling
  // Table, the full path after Open or Save As.
  std::string path;
  std::string folder = "tables";
  // Slot v-1 holds the number that wheel position v stands for; only the
  // first numbersToWheel slots are used.
  std::array<int16_t, 60> chosenNumbers{};
  // ticketCount x numbersPerTicket numbers, ticket after ticket.
  std::vector<int16_t> tickets;
  // One per ticket, present exactly when hasBonus is 1.
  std::vector<int16_t> bonusNumbers;
  int16_t hasBonus = 0;
  // Bonus numbers were added or removed since the last save.
  int16_t modified = 0;
  // The game the tickets are for, kept only by the game layout of the file:
  // its highest main number (0 in the plain layout, where numbers run
  // 1..60) and its second drum, `extraCount` (0, 1 or 2) numbers of
  // 1..`extraHighest` per ticket, ticket after ticket in `extraNumbers`.
  int16_t gameHighest = 0;
  int16_t extraCount = 0;
  int16_t extraHighest = 0;
  std::vector<int16_t> extraNumbers;

  int ticketCount() const { return header.ticketCount; }
  // Back to the plain layout: no game, no second-drum numbers. Done
  // whenever the tickets are replaced or released.
  void DropGame() {
    gameHighest = 0;
    extraCount = 0;
    extraHighest = 0;
    extraNumbers.clear();
  }
  int numbersPerTicket() const { return header.numbersPerTicket; }
};

}  // namespace pelmora
