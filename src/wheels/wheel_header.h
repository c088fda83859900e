// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 35-byte header at the front of every wheel file and every ticket file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/byte_io.h"
#include "common/status.h"
#include "common/wheel_records.h"

namespace pelmora {

// Writes the 35 bytes: the description padded with NULs (cut to 24
// characters), then the five 16-bit little-endian fields.
void EncodeWheelHeader(const WheelHeader& header, ByteWriter& out);
// Reads 35 bytes; false when fewer remain. The description ends at the first
// NUL within its 25 bytes and is at most 24 characters.
bool DecodeWheelHeader(ByteReader& in, WheelHeader& header);

// The shape every wheel and ticket file must have before its rows can be
// read: numbersPerTicket 5, 6 or 7, ticketCount not negative, numbersToWheel
// in 0..60. The reason is a detail of common/refusal_texts.h naming the value.
Status CheckWheelHeader(const WheelHeader& header);

}  // namespace pelmora
