// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket file "*.tkt": header, 60 chosen numbers, the tickets, a bonus
// flag and, when the flag is not 0, one bonus number per ticket.
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/status.h"
#include "common/ticket_set.h"

namespace pelmora {

// 157 + 2*T*p bytes, plus 2*T with bonus numbers. The flag is written as 0 or 1.
// A set with a game (gameHighest not 0) adds its game part: "GAME", the
// highest number, the second drum's count and highest number (16 bits
// each), then T*c second-drum numbers. A plain set's file is exactly as it
// always was.
std::string EncodeTicketFile(const TicketSet& set);
// Fills header, chosenNumbers, tickets, bonusNumbers and hasBonus (any non-zero
// flag means bonus numbers follow; without them bonusNumbers is emptied). A
// file shorter than its header promises, a header that fails
// CheckWheelHeader (numbersPerTicket not 5..7, a negative ticketCount,
// numbersToWheel outside 0..60), no tickets at all, or a ticket number
// outside 1..60 or twice in one ticket is refused with a reason (a detail
// of common/refusal_texts.h) and `set` is left untouched. A game part (bytes
// after the bonus section starting "GAME") must be whole, and the numbers
// are then checked against its highest number and second drum; any other
// bytes after the last value are ignored. path, folder and
// modified are not touched.
Status DecodeTicketFile(std::string_view bytes, TicketSet& set);

// Reads and decodes; the reason names the file.
Status ReadTicketFile(const std::string& path, TicketSet& set);
// Saved through WriteFileAtomically, so a failed save leaves the old file
// whole. Refuses (writing nothing) a header that fails CheckWheelHeader,
// tickets that are not ticketCount x numbersPerTicket numbers or that the
// reader would refuse, and bonus
// numbers that are not one per ticket while hasBonus is set. Does not touch
// the set: the caller sets path and clears modified after success. `stamp`
// receives the stamp of the file as written.
Status WriteTicketFile(const std::string& path, const TicketSet& set, FileStamp* stamp = nullptr);

}  // namespace pelmora
