// SPDX-License-Identifier: GPL-3.0-or-later
// Ticket files, plain and with a game part: what is read is written back and read again unchanged; a
// refused file leaves the open set as it was.
#include "fuzz/fuzz_check.h"
#include "tickets/ticket_file.h"

namespace {

using pelmora::TicketSet;

bool SameTickets(const TicketSet& a, const TicketSet& b) {
  return a.header == b.header && a.chosenNumbers == b.chosenNumbers && a.tickets == b.tickets &&
         a.bonusNumbers == b.bonusNumbers && a.hasBonus == b.hasBonus && a.path == b.path &&
         a.folder == b.folder && a.modified == b.modified && a.gameHighest == b.gameHighest &&
         a.extraCount == b.extraCount && a.extraHighest == b.extraHighest && a.extraNumbers == b.extraNumbers;
}

TicketSet OpenSet() {
  TicketSet set;
  set.header = {"Open set", 7, 1, 3, 6, 6};
  set.path = "/home/player/open.tkt";
  set.chosenNumbers[0] = 4;
  set.tickets = {1, 2, 3, 4, 5, 6};
  set.bonusNumbers = {9};
  set.hasBonus = 1;
  set.modified = 1;
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TicketSet set = OpenSet();
  if (!pelmora::DecodeTicketFile(pelmora::fuzz::Bytes(data, size), set)) {
    FUZZ_CHECK(SameTickets(set, OpenSet()));
    return 0;
  }
  const std::string written = pelmora::EncodeTicketFile(set);
  TicketSet again = OpenSet();
  FUZZ_CHECK(pelmora::DecodeTicketFile(written, again));
  FUZZ_CHECK(SameTickets(set, again));
  FUZZ_CHECK(pelmora::EncodeTicketFile(again) == written);
  return 0;
}
