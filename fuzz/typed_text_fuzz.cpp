// SPDX-License-Identifier: GPL-3.0-or-later
// What the player types: a drawing date read, written as MM/DD/YY and read
// again gives the same date; a wheel description cut to its 24 bytes is kept
// whole through the file header.
#include "common/byte_io.h"
#include "common/draw_date.h"
#include "fuzz/fuzz_check.h"
#include "wheels/import_wheel_dialog.h"
#include "wheels/wheel_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = pelmora::fuzz::Bytes(data, size);
  if (const auto date = pelmora::ParseDrawDate(text)) {
    const std::string written = pelmora::FormatDrawDate(*date);
    const auto again = pelmora::ParseDrawDate(written);
    FUZZ_CHECK(again.has_value() && *again == *date);
  }

  pelmora::WheelHeader header;
  header.description = pelmora::CutDescription(std::string(text.substr(0, text.find('\0'))));
  FUZZ_CHECK(header.description.size() < pelmora::kDescriptionBytes);
  pelmora::ByteWriter out;
  pelmora::EncodeWheelHeader(header, out);
  pelmora::ByteReader in(out.bytes());
  pelmora::WheelHeader again;
  FUZZ_CHECK(pelmora::DecodeWheelHeader(in, again));
  FUZZ_CHECK(again.description == header.description);
  return 0;
}
