// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wheel in memory and its file: the header, then T rows of p positions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "common/wheel_records.h"
#include "wheels/wheel_header.h"

namespace pelmora {

// The bytes of a wheel file.
std::string EncodeWheelFile(const WheelTable& wheel);
// Refuses a file shorter than its header promises and a header that fails
// CheckWheelHeader, with a reason; `wheel` is untouched on failure. Bytes after
// the last row are ignored.
Status DecodeWheelFile(std::string_view bytes, WheelTable& wheel);

Status ReadWheelFile(const std::string& path, WheelTable& wheel);
// Saved through WriteFileAtomically. Refuses (writing nothing) a header that
// fails CheckWheelHeader or rows that are not ticketCount x numbersPerTicket.
Status WriteWheelFile(const std::string& path, const WheelTable& wheel);

// Every row position lies in 1..N and no row repeats a position. The reason
// names the first row (counted from 1) that breaks this. Rows are counted
// from `rows`, not from the header.
Status CheckWheelRows(const WheelTable& wheel);

}  // namespace pelmora
