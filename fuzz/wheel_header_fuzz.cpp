// SPDX-License-Identifier: GPL-3.0-or-later
// The 35-byte header the wheel catalogue shows for every file: read, written
// back and read again unchanged, and described without fault.
#include "common/byte_io.h"
#include "fuzz/fuzz_check.h"
#include "wheels/wheel_catalog.h"
#include "wheels/wheel_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmora::ByteReader in(pelmora::fuzz::Bytes(data, size));
  pelmora::WheelHeader header;
  if (!pelmora::DecodeWheelHeader(in, header)) {
    FUZZ_CHECK(size < pelmora::kWheelHeaderSize);
    return 0;
  }
  FUZZ_CHECK(header.description.size() < pelmora::kDescriptionBytes);
  FUZZ_CHECK(header.description.find('\0') == std::string::npos);
  (void)pelmora::WheelDescription(header);

  pelmora::ByteWriter out;
  pelmora::EncodeWheelHeader(header, out);
  FUZZ_CHECK(out.bytes().size() == pelmora::kWheelHeaderSize);
  pelmora::ByteReader back(out.bytes());
  pelmora::WheelHeader again;
  FUZZ_CHECK(pelmora::DecodeWheelHeader(back, again));
  FUZZ_CHECK(again == header);
  return 0;
}
