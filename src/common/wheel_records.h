// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wheel's 35-byte header as a record, and a wheel in memory: the header,
// then T rows of p positions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

inline constexpr size_t kWheelHeaderSize = 35;
inline constexpr size_t kDescriptionBytes = 25;  // NUL-terminated, at most 24 characters
// Highest wheel position and the slots of `chosenNumbers`: the number grid has 60 boxes.
inline constexpr int kMaxNumbersToWheel = 60;

// Guarantee: k (`guaranteeMatch`) out of p (`numbersPerTicket`) if n (`guaranteeIf`).
struct WheelHeader {
  std::string description;      // at most 24 characters
  int16_t numbersToWheel = 0;   // N: positions run 1..N
  int16_t ticketCount = 0;      // T: rows that follow
  int16_t guaranteeMatch = 0;   // k
  int16_t numbersPerTicket = 0; // p: 5, 6 or 7
  int16_t guaranteeIf = 0;      // n
  friend bool operator==(const WheelHeader&, const WheelHeader&) = default;
};

struct WheelTable {
  WheelHeader header;
  // T x p positions, row after row, each in 1..N (as entered, not sorted).
  std::vector<int16_t> rows;

  int rowCount() const {
    const int p = header.numbersPerTicket;
    return p > 0 ? static_cast<int>(rows.size()) / p : 0;
  }
};

}  // namespace pelmora
