// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_bonus.h"

#include "common/text_format.h"

namespace pelmora {

Status SetTicketBonus(TicketSet& set, const std::vector<int16_t>& bonusNumbers, int highest) {
  const int tickets = set.ticketCount();
  if (static_cast<int>(bonusNumbers.size()) != tickets) {
    return Status::Fail(Format("The set has %d tickets, and %d bonus numbers were given.", tickets,
                               static_cast<int>(bonusNumbers.size())));
  }
  for (size_t i = 0; i < bonusNumbers.size(); ++i) {
    if (bonusNumbers[i] < 1 || bonusNumbers[i] > highest) {
      return Status::Fail(Format("The bonus number %d of ticket %d is not within 1 to %d.", bonusNumbers[i],
                                 static_cast<int>(i) + 1, highest));
    }
  }
  set.bonusNumbers = bonusNumbers;
  set.hasBonus = 1;
  set.modified = 1;
  return Status::Ok();
}

void DropTicketBonus(TicketSet& set) {
  set.hasBonus = 0;
  if (!set.bonusNumbers.empty()) {
    set.bonusNumbers.clear();
    set.modified = 1;
  }
}

}  // namespace pelmora
