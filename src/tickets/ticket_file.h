#pragma once
// The ticket file "*.tkt": header, 60 chosen numbers, the tickets, a bonus
// flag and, when the flag is not 0, one bonus number per ticket.
#include <string>
#include <string_view>

#include "common/status.h"
#include "tickets/ticket_set.h"

namespace pelmora {

// 157 + 2*T*p bytes, plus 2*T with bonus numbers. The flag is written as 0 or 1.
std::string EncodeTicketFile(const TicketSet& set);
// Fills header, chosenNumbers, tickets, bonusNumbers and hasBonus (any non-zero
// flag means bonus numbers follow). A file shorter than its header promises is
// refused with a reason and `set` is left untouched. path and modified are not
// touched.
Status DecodeTicketFile(std::string_view bytes, TicketSet& set);

Status ReadTicketFile(const std::string& path, TicketSet& set);
Status WriteTicketFile(const std::string& path, const TicketSet& set);

}  // namespace pelmora
