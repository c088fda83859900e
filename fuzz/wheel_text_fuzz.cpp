// SPDX-License-Identifier: GPL-3.0-or-later
// Wheel rows from a text file, for a pick size and a count of numbers given
// by the first two bytes: the rows read are written as text and read again
// unchanged; a refused text leaves the wheel as it was.
#include "fuzz/fuzz_check.h"
#include "wheels/wheel_text_file.h"

namespace {

pelmora::WheelTable Importing(int pick, int numbers) {
  pelmora::WheelTable wheel;
  wheel.header = {"Importing", static_cast<int16_t>(numbers), 0, 3, static_cast<int16_t>(pick), 6};
  return wheel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int pick = 5 + data[0] % 3;
  const int numbers = data[1] % 61;
  const std::string_view text = pelmora::fuzz::Bytes(data + 2, size - 2);

  pelmora::WheelTable wheel = Importing(pick, numbers);
  const pelmora::WheelTable before = wheel;
  if (!pelmora::ReadWheelText(text, wheel)) {
    FUZZ_CHECK(wheel.header == before.header && wheel.rows == before.rows);
    return 0;
  }
  FUZZ_CHECK(wheel.rows.size() == static_cast<size_t>(wheel.header.ticketCount) * pick);
  const std::string written = pelmora::FormatWheelText(wheel);
  pelmora::WheelTable again = Importing(pick, numbers);
  FUZZ_CHECK(pelmora::ReadWheelText(written, again));
  FUZZ_CHECK(again.header == wheel.header && again.rows == wheel.rows);
  return 0;
}
