// SPDX-License-Identifier: GPL-3.0-or-later
// Filter files: whatever is accepted is written back, read again and found
// the same, and the text written is written again unchanged. Each accepted
// set of conditions is applied to a few tickets and counted over a small
// game, the count agreeing with the tickets one by one.
#include <string>

#include "fuzz/fuzz_check.h"
#include "tickets/ticket_filters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmora::TicketFilters filters;
  if (!pelmora::ParseFilters(pelmora::fuzz::Bytes(data, size), filters).ok()) return 0;
  const std::string written = pelmora::FormatFilters(filters);
  pelmora::TicketFilters again;
  FUZZ_CHECK(pelmora::ParseFilters(written, again).ok());
  FUZZ_CHECK(again == filters);
  FUZZ_CHECK(pelmora::FormatFilters(again) == written);

  // A game of 3 from 1..12 walked both ways.
  const pelmora::FilterGame game{3, 12, {0x7, 0x38, 0x1c0, 0xe00}};
  pelmora::FilterCount count;
  if (!pelmora::CountPassingCombinations(filters, game, {}, count).ok()) return 0;
  uint64_t plain = 0;
  for (int16_t a = 1; a <= 12; ++a)
    for (int16_t b = static_cast<int16_t>(a + 1); b <= 12; ++b)
      for (int16_t c = static_cast<int16_t>(b + 1); c <= 12; ++c) {
        const int16_t ticket[] = {a, b, c};
        plain += pelmora::PassesFilters(filters, game, ticket) ? 1 : 0;
      }
  FUZZ_CHECK(count.combinations == 220);
  FUZZ_CHECK(count.passing == plain);
  return 0;
}
