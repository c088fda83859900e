#pragma once
// A wheel in memory and its file: the header, then T rows of p positions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "wheels/wheel_header.h"

namespace pelmora {

struct WheelTable {
  WheelHeader header;
  // T x p positions, row after row, each in 1..N (as entered, not sorted).
  std::vector<int16_t> rows;

  int rowCount() const {
    const int p = header.numbersPerTicket;
    return p > 0 ? static_cast<int>(rows.size()) / p : 0;
  }
};

// The bytes of a wheel file.
std::string EncodeWheelFile(const WheelTable& wheel);
// Refuses a file shorter than its header promises and a numbersPerTicket
// outside 5..7, with a reason; `wheel` is untouched on failure.
Status DecodeWheelFile(std::string_view bytes, WheelTable& wheel);

Status ReadWheelFile(const std::string& path, WheelTable& wheel);
Status WriteWheelFile(const std::string& path, const WheelTable& wheel);

// Every row position lies in 1..N and no row repeats a position. The reason
// names the first row (counted from 1) that breaks this.
Status CheckWheelRows(const WheelTable& wheel);

}  // namespace pelmora
