// SPDX-License-Identifier: GPL-3.0-or-later
// Wheel files: what is read is written back and read again unchanged; a
// refused file leaves the wheel as it was.
#include "fuzz/fuzz_check.h"
#include "wheels/wheel_table.h"

namespace {

pelmora::WheelTable OpenWheel() {
  pelmora::WheelTable wheel;
  wheel.header = {"Open wheel", 7, 1, 3, 6, 6};
  wheel.rows = {1, 2, 3, 4, 5, 6};
  return wheel;
}

bool SameWheel(const pelmora::WheelTable& a, const pelmora::WheelTable& b) {
  return a.header == b.header && a.rows == b.rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmora::WheelTable wheel = OpenWheel();
  if (!pelmora::DecodeWheelFile(pelmora::fuzz::Bytes(data, size), wheel)) {
    FUZZ_CHECK(SameWheel(wheel, OpenWheel()));
    return 0;
  }
  const std::string written = pelmora::EncodeWheelFile(wheel);
  pelmora::WheelTable again = OpenWheel();
  FUZZ_CHECK(pelmora::DecodeWheelFile(written, again));
  FUZZ_CHECK(SameWheel(wheel, again));
  FUZZ_CHECK(pelmora::EncodeWheelFile(again) == written);
  return 0;
}
