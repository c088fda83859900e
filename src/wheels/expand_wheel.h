// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a wheel into tickets: every position v of every row is replaced by
// the number in slot v-1 of the ticket set's chosenNumbers. Rows keep their
// order and positions keep their order within a row; nothing is sorted.
// With chosenNumbers 17, 3, 42, 8 the row 1 2 4 becomes the ticket 17 3 8.
#include <string>

#include "common/status.h"
#include "common/program_state.h"
#include "common/ticket_set.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Where the wheel file of `set` lies: set.path below programFolder/set.folder
// ("tables"), or set.path itself when it is a full path.
std::string WheelFilePath(const std::string& programFolder, const TicketSet& set);

// Copies the wheel's header into `set` and fills set.tickets with
// ticketCount x numbersPerTicket numbers taken from set.chosenNumbers.
// Refused, with `set` left as it was, when the header is not a wheel's
// (numbersPerTicket 5..7, numbersToWheel 0..60, ticketCount not negative),
// when the wheel holds fewer rows than ticketCount, or when a row holds a
// position outside 1..numbersToWheel or the same position twice. The reason
// names the row (counted from 1). Rows beyond ticketCount are not used.
Status ExpandWheel(const WheelTable& wheel, TicketSet& set);

// Reads the wheel file named by set.path (see WheelFilePath) and expands it
// as above. A file that cannot be read or is refused leaves `set` as it was;
// the reason names the file.
Status ExpandWheel(const std::string& programFolder, TicketSet& set);

// The same for the program's open ticket set.
Status ExpandWheel(ProgramState& state);

}  // namespace pelmora
