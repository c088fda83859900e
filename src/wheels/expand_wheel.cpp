// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/expand_wheel.h"

#include <cstddef>
#include <vector>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

// Turns a wheel file into the tickets of a ticket set. The overload taking a folder finds and
// reads the file, then hands the table to the overload that checks it and swaps positions for
// chosen numbers; the ProgramState overload feeds the program's own folder and ticket set into
// that path. Each refusal travels back as a Status, and the set is written only after the last
// check has passed.
std::string WheelFilePath(const std::string& programFolder, const TicketSet& set) {
  if (IsAbsolutePath(set.path)) return set.path;
  return JoinPath(JoinPath(programFolder, set.folder), set.path);
}

Status ExpandWheel(const WheelTable& wheel, TicketSet& set) {
  if (Status shape = CheckWheelHeader(wheel.header); !shape) return shape;
  const size_t rowCount = static_cast<size_t>(wheel.header.ticketCount);
  const size_t perRow = static_cast<size_t>(wheel.header.numbersPerTicket);
  const size_t count = rowCount * perRow;
  if (rowCount == 0) return Status::Fail(HoldsNoTickets());
  // Must come before the copy below, because begin() + count would run past the end of a shorter
  // table. With 12 announced rows of 6, 72 entries are needed; 66 would be refused as 11 rows of
  // 12.
  if (wheel.rows.size() < count) return Status::Fail(FewerRowsThanItsHeader(wheel.rows.size() / perRow, rowCount));
  // Only the rows the header announces become tickets; they are checked as
  // a table of their own so that every position has a chosen number.
  WheelTable used;
  used.header = wheel.header;
  used.rows.assign(wheel.rows.begin(), wheel.rows.begin() + static_cast<ptrdiff_t>(count));
  if (Status rows = CheckWheelRows(used); !rows) return rows;

  std::vector<int16_t> tickets;
  tickets.reserve(count);
  for (int16_t position : used.rows) tickets.push_back(set.chosenNumbers[static_cast<size_t>(position - 1)]);
  set.header = wheel.header;
  set.tickets = std::move(tickets);
  return Status::Ok();
}

Status ExpandWheel(const std::string& programFolder, TicketSet& set) {
  const std::string path = WheelFilePath(programFolder, set);
  WheelTable wheel;
  if (Status read = ReadWheelFile(path, wheel); !read) return read;
  if (Status expanded = ExpandWheel(wheel, set); !expanded) {
    return Status::Fail(WheelCannotBeUsed(path, expanded.reason()));
  }
  return Status::Ok();
}

Status ExpandWheel(ProgramState& state) { return ExpandWheel(state.programFolder, state.ticketSet); }

}  // namespace pelmora
