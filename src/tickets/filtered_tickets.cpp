// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/filtered_tickets.h"

#include <algorithm>

#include "common/text_format.h"
#include "tickets/ticket_odds.h"

namespace pelmora {

// Applies filters to whole ticket sets: it finds the tickets that fail, copies a set without given
// tickets, and gathers passing combinations into a new set. FailingTickets yields ascending
// indices, which is the order WithoutTickets relies on. Tickets are slices of one flat array, p
// numbers apiece.
std::vector<FailingTicket> FailingTickets(const TicketSet& set, const TicketFilters& filters,
                                          const FilterGame& game) {
  std::vector<FailingTicket> failing;
  const size_t p = static_cast<size_t>(std::max(set.numbersPerTicket(), 0));
  // Stops at the last ticket whose numbers are all stored, whatever the count says: with p = 6 and
  // 20 numbers, tickets 0 to 2 are judged, since ticket 3 would need 24.
  for (int t = 0; t < set.ticketCount() && (static_cast<size_t>(t) + 1) * p <= set.tickets.size(); ++t) {
    std::vector<std::string> failed = FailedFilterConditions(filters, game, set.tickets.data() + static_cast<size_t>(t) * p);
    if (!failed.empty()) failing.push_back({t, std::move(failed)});
  }
  return failing;
}

TicketSet WithoutTickets(const TicketSet& set, const std::vector<int>& remove) {
  // The copy carries over every other field; only the per-ticket arrays are emptied and rebuilt.
  TicketSet kept = set;
  kept.tickets.clear();
  kept.bonusNumbers.clear();
  kept.extraNumbers.clear();
  const size_t c = static_cast<size_t>(std::max<int>(set.extraCount, 0));
  const size_t p = static_cast<size_t>(std::max(set.numbersPerTicket(), 0));
  int count = 0;
  for (int t = 0; t < set.ticketCount() && (static_cast<size_t>(t) + 1) * p <= set.tickets.size(); ++t) {
    // An unsorted list could make the search miss an index and keep a ticket meant to go.
    if (std::binary_search(remove.begin(), remove.end(), t)) continue;
    kept.tickets.insert(kept.tickets.end(), set.tickets.begin() + static_cast<std::ptrdiff_t>(t * p),
                        set.tickets.begin() + static_cast<std::ptrdiff_t>((t + 1) * p));
    if (set.hasBonus && static_cast<size_t>(t) < set.bonusNumbers.size())
      kept.bonusNumbers.push_back(set.bonusNumbers[static_cast<size_t>(t)]);
    // A game's second-drum numbers go with their ticket.
    for (size_t k = 0; k < c && (static_cast<size_t>(t) + 1) * c <= set.extraNumbers.size(); ++k) {
      kept.extraNumbers.push_back(set.extraNumbers[static_cast<size_t>(t) * c + k]);
    }
    ++count;
  }
  kept.header.ticketCount = static_cast<int16_t>(count);
  kept.modified = 1;
  return kept;
}

Status PassingCombinationsSet(const TicketFilters& filters, const FilterGame& game,
                              const std::vector<int16_t>& numbers, TicketSet& set, FilterCount& count) {
  // Built apart and moved into the caller's set only at the end, so a refusal leaves that set as
  // it was.
  TicketSet made;
  bool tooMany = false;
  if (Status counted = CountPassingCombinations(filters, game, numbers, count, [&](const int16_t* combination) {
        // The test precedes the insert, so exactly kMaxFilteredTickets combinations are still
        // accepted and only one more sets the flag.
        if (made.tickets.size() >= static_cast<size_t>(kMaxFilteredTickets) * static_cast<size_t>(game.pick)) {
          tooMany = true;
          return false;
        }
        made.tickets.insert(made.tickets.end(), combination, combination + game.pick);
        return true;
      });
      !counted)
    return counted;
  if (count.passing == 0) return Status::Fail("No combination passes the filters.");
  if (tooMany)
    return Status::Fail(Format("%s combinations pass the filters; a ticket set holds at most %d.",
                               GroupedNumber(count.passing).c_str(), kMaxFilteredTickets));
  made.header.description = kFilteredDescription;
  made.header.numbersPerTicket = static_cast<int16_t>(game.pick);
  // The refusals above leave at most 32,767 here, which is what a 16-bit count can hold.
  made.header.ticketCount = static_cast<int16_t>(count.passing);
  // Sorted in a copy because the caller's list is const; an empty list gives numbersToWheel 0.
  std::vector<int16_t> chosen = numbers;
  std::sort(chosen.begin(), chosen.end());
  made.header.numbersToWheel = static_cast<int16_t>(chosen.size());
  std::copy(chosen.begin(), chosen.end(), made.chosenNumbers.begin());
  made.modified = 1;
  set = std::move(made);
  return Status::Ok();
}

}  // namespace pelmora
