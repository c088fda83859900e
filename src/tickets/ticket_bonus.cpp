// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_bonus.h"

#include "common/text_format.h"

namespace pelmora {

// Replaces or drops the per-ticket extras of a set as a whole. Both setters check the count and
// then each value before they assign anything, so a refusal leaves the set unchanged, and success
// marks it modified.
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

Status SetTicketExtra(TicketSet& set, const std::vector<int16_t>& extraNumbers) {
  const int c = set.extraCount;
  if (c <= 0) return Status::Fail("The tickets have no second-drum numbers.");
  const int tickets = set.ticketCount();
  // The product is taken in 64 bits so that a large ticket count times c cannot overflow an int.
  if (static_cast<long long>(extraNumbers.size()) != static_cast<long long>(tickets) * c) {
    return Status::Fail(Format("The set has %d tickets of %d second-drum %s, and %d numbers were given.", tickets, c,
                               c == 1 ? "number" : "numbers", static_cast<int>(extraNumbers.size())));
  }
  for (size_t i = 0; i < extraNumbers.size(); ++i) {
    // Turns a flat position into a ticket number from 1: with c = 2, position 5 gives 5 / 2 + 1 =
    // 3.
    const int ticket = static_cast<int>(i) / c + 1;
    if (extraNumbers[i] < 1 || extraNumbers[i] > set.extraHighest) {
      return Status::Fail(Format("The second-drum number %d of ticket %d is not within 1 to %d.", extraNumbers[i],
                                 ticket, set.extraHighest));
    }
    // A ticket's first number is skipped, as the one before it belongs to the previous ticket,
    // where the same number is allowed.
    if (i % static_cast<size_t>(c) != 0 && extraNumbers[i] == extraNumbers[i - 1]) {
      return Status::Fail(Format("Ticket %d has the second-drum number %d twice.", ticket, extraNumbers[i]));
    }
  }
  set.extraNumbers = extraNumbers;
  set.modified = 1;
  return Status::Ok();
}

// The flag is cleared in either case, but a set that held no bonus numbers is not marked as
// changed.
void DropTicketBonus(TicketSet& set) {
  set.hasBonus = 0;
  if (!set.bonusNumbers.empty()) {
    set.bonusNumbers.clear();
    set.modified = 1;
  }
}

}  // namespace pelmora
