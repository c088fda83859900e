// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wheel rows from a plain text file: one row per line, p decimal positions
// separated by white space.
//
// The rows are counted first: the text is taken in pieces of at most 79
// characters (a longer line gives several pieces) and every piece that holds
// a digit counts as one row. Then rows x p whole numbers are read, separated
// by any white space, line ends included. The file is refused, with a reason
// naming the line, when it holds anything but numbers and white space, fewer
// or more numbers than its rows need, a position outside 1..N, or a row with
// the same position twice.
#include <string>
#include <string_view>

#include "common/status.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Pieces of a text line, as the rows are counted.
inline constexpr size_t kTextPieceLength = 79;

// The rows the text holds by the counting rule above.
int CountWheelTextRows(std::string_view text);

// Reads the rows for wheel.header's numbersPerTicket (p) and numbersToWheel
// (N) into wheel.rows and sets ticketCount. On failure `wheel` is untouched
// and the reason starts with "line %d: ".
Status ReadWheelText(std::string_view text, WheelTable& wheel);

// The rows as text: one row per line, positions separated by a blank, each
// line ended by CR LF. ReadWheelText reads it back to the same rows.
std::string FormatWheelText(const WheelTable& wheel);

// The same from a file. A file that cannot be read gives the reason of
// ReadWholeFile; a refused one names the file, then the line.
Status ReadWheelTextFile(const std::string& path, WheelTable& wheel);

}  // namespace pelmora
