// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstddef>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "wheels/wheel_table.h"

namespace pelmora {

namespace {

// Turns a WheelTable into the bytes of a wheel file and back, and reads and writes such files.
// Decoding checks the header first, then the length it implies, and only then takes the rows;
// writing checks the header and the row count before it encodes. Both directions size the rows as
// tickets times numbers per ticket, or 0 when either is not positive. CheckWheelRows looks at the
// positions themselves and is not called by the reading or writing here, so callers run it
// separately.
size_t PositionCount(const WheelHeader& header) {
  if (header.ticketCount <= 0 || header.numbersPerTicket <= 0) return 0;
  return static_cast<size_t>(header.ticketCount) * static_cast<size_t>(header.numbersPerTicket);
}


}  // namespace

std::string EncodeWheelFile(const WheelTable& wheel) {
  ByteWriter out;
  EncodeWheelHeader(wheel.header, out);
  // Exactly the rows the header announces, so the file always reads back.
  const size_t count = PositionCount(wheel.header);
  // Missing positions are written as 0 and surplus ones are left out.
  for (size_t i = 0; i < count; ++i) out.PutInt16(i < wheel.rows.size() ? wheel.rows[i] : 0);
  return out.Take();
}

Status DecodeWheelFile(std::string_view bytes, WheelTable& wheel) {
  ByteReader in(bytes);
  WheelHeader header;
  if (!DecodeWheelHeader(in, header)) {
    return Status::Fail(TooShortForHeader(bytes.size()));
  }
  // The shape must be checked before the counts are used: a negative ticket count would otherwise
  // pass as zero rows.
  if (Status shape = CheckWheelHeader(header); !shape) return shape;
  const size_t count = PositionCount(header);
  // Compared before the rows are allocated. 10 tickets of 6 need 60 positions, so at least 120
  // bytes must follow the header.
  if (in.remaining() / 2 < count) {
    return Status::Fail(ShorterThanItsHeader(bytes.size(), kWheelHeaderSize + 2 * count, header.ticketCount,
                                             header.numbersPerTicket));
  }
  // A wheel file is exactly its header and rows; a ticket file starts with
  // the same header and goes on with its numbers.
  const size_t expected = kWheelHeaderSize + 2 * count;
  if (bytes.size() != expected) {
    // Shorter files are already refused, so this one is too long; its exact size picks the
    // message. With 10 tickets of 6, 155 bytes are expected, and 277 or 297 are reported as a
    // ticket file.
    const size_t ticketFile = expected + 2 * 60 + 2;
    const size_t tickets = static_cast<size_t>(header.ticketCount);
    if (bytes.size() == ticketFile || bytes.size() == ticketFile + 2 * tickets) {
      return Status::Fail(TicketFileAsWheel(bytes.size(), expected, header.ticketCount, header.numbersPerTicket));
    }
    return Status::Fail(WheelLongerThanItsHeader(bytes.size(), expected, header.ticketCount, header.numbersPerTicket));
  }
  std::vector<int16_t> rows(count);
  for (auto& position : rows) in.GetInt16(position);
  // The caller's wheel is assigned only here, so a refused file leaves it unchanged.
  wheel.header = std::move(header);
  wheel.rows = std::move(rows);
  return Status::Ok();
}

Status ReadWheelFile(const std::string& path, WheelTable& wheel) {
  return ReadFileWith(kWheelFileKind, path, [&](std::string_view bytes) { return DecodeWheelFile(bytes, wheel); });
}

Status WriteWheelFile(const std::string& path, const WheelTable& wheel) {
  // Never write a file that would be refused when read back.
  if (Status shape = CheckWheelHeader(wheel.header); !shape) {
    return Status::Fail(NotWritten(path, "wheel", shape.reason()));
  }
  // The count must match exactly, because EncodeWheelFile would pad or cut the rows without a
  // word. The header check above has already ruled out a zero divisor for the message.
  if (wheel.rows.size() != PositionCount(wheel.header)) {
    return Status::Fail(NotWritten(path, "wheel",
                                   FewerRowsThanItsHeader(wheel.rows.size() / static_cast<size_t>(wheel.header.numbersPerTicket),
                                                          static_cast<size_t>(wheel.header.ticketCount))));
  }
  return WriteFileAtomically(path, EncodeWheelFile(wheel));
}

Status CheckWheelRows(const WheelTable& wheel) {
  const int n = wheel.header.numbersToWheel;
  const int p = wheel.header.numbersPerTicket;
  if (p <= 0) return Status::Fail(TicketSizeImpossible(p));
  if (wheel.rows.size() % static_cast<size_t>(p) != 0) return Status::Fail(NotWholeRows(p));
  const size_t rowCount = wheel.rows.size() / static_cast<size_t>(p);
  // Holds, for each position, the last row it was seen in, with -1 for none; this saves clearing
  // it between rows. Index 0 is unused because positions start at 1.
  std::vector<int> seenInRow(static_cast<size_t>(std::max(n, 0)) + 1, -1);
  for (size_t row = 0; row < rowCount; ++row) {
    for (int i = 0; i < p; ++i) {
      const int position = wheel.rows[row * static_cast<size_t>(p) + static_cast<size_t>(i)];
      // Must come before the lookup below, since position is its index.
      if (position < 1 || position > n) {
        return Status::Fail(RowPositionImpossible(row + 1, position, n));
      }
      int& seen = seenInRow[static_cast<size_t>(position)];
      // In a first row 3 5 3, the first 3 stores row 0 and the second finds it there, so it is
      // refused; a 3 in the next row finds 0, not 1, and passes.
      if (seen == static_cast<int>(row)) {
        return Status::Fail(RowPositionTwice(row + 1, position));
      }
      seen = static_cast<int>(row);
    }
  }
  return Status::Ok();
}

}  // namespace pelmora
