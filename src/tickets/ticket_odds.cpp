// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_odds.h"

#include <algorithm>
#include <bit>

#include "common/text_format.h"
#include "wheels/best_match_count.h"

namespace pelmora {

// Counts every drawing a game can make against a ticket set and turns the counts into text.
// ComputeTicketOdds checks the set and the game, counts into a local result and hands it over only
// at the end, so a refusal leaves the caller's odds as they were. TicketOddsLines then formats a
// finished count with OneIn and Percent. The order of its lines matters, because the window and
// the printout find the table by its position among them.
Status ComputeTicketOdds(const TicketSet& set, int highest, TicketOdds& odds) {
  const int pick = set.numbersPerTicket();
  if (pick < 1 || pick > kMaxCountedPick)
    return Status::Fail(Format("Tickets of %d numbers cannot be counted.", pick));
  if (highest < pick || highest > 60)
    return Status::Fail(Format("A game of %d numbers drawn from 1 to %d is not one to count.", pick, highest));
  const int count = std::max(set.ticketCount(), 0);
  // Must come before the copy below, which would otherwise run past the end of the vector. The
  // factors are widened first so that the product is not computed in int.
  if (set.tickets.size() < static_cast<size_t>(count) * static_cast<size_t>(pick))
    return Status::Fail("The ticket set holds fewer tickets than its header names.");
  // Numbers stored beyond the counted tickets are left out here and play no part in any count.
  const std::vector<int16_t> tickets(set.tickets.begin(),
                                     set.tickets.begin() + static_cast<std::ptrdiff_t>(count) * pick);
  TicketOdds result;
  result.pick = pick;
  result.highest = highest;
  result.tickets = count;
  result.drawings = Binomial(highest, pick);
  // Has to succeed before the ticket masks are built further down: tickets with numbers outside
  // the game are refused here, which keeps the shifts by number - 1 in range.
  if (Status counted = CountBestMatch(tickets, pick, highest, result.bestMatch); !counted) return counted;
  // Each ticket matches exactly m in C(p, m) C(H - p, p - m) drawings.
  result.ticketMatches.assign(static_cast<size_t>(pick) + 1, 0);
  // For one ticket of 6 numbers from 1 to 49 and m = 3 this is C(6,3) * C(43,3) = 20 * 12,341 =
  // 246,820 drawings.
  for (int m = 0; m <= pick; ++m)
    result.ticketMatches[static_cast<size_t>(m)] =
        static_cast<uint64_t>(count) * Binomial(pick, m) * Binomial(highest - pick, pick - m);
  // With fewer than three numbers per ticket the loop does not run and winning stays 0.
  for (int m = kLowestWinningMatch; m <= pick; ++m) result.winning += result.bestMatch[static_cast<size_t>(m)];

  const WheelHeader& h = set.header;
  const int wheeled = h.numbersToWheel;
  // A header that does not describe a usable wheel is no error: the odds are still returned, with
  // hasCondition left false.
  if (wheeled > 0 && wheeled <= 60 && h.guaranteeIf > 0 && h.guaranteeIf <= pick && h.guaranteeMatch >= 0 &&
      h.guaranteeMatch <= pick) {
    uint64_t mask = 0;
    bool distinct = true;
    for (int i = 0; i < wheeled; ++i) {
      const int v = set.chosenNumbers[static_cast<size_t>(i)];
      // The range test comes first because it guards the shift. A repeated number finds its bit
      // already set, and either case drops the condition, not the whole count.
      if (v < 1 || v > highest || (mask >> (v - 1)) & 1) {
        distinct = false;
        break;
      }
      mask |= uint64_t{1} << (v - 1);
    }
    if (distinct) {
      std::vector<uint64_t> masks;
      for (int t = 0; t < count; ++t) {
        // Same layout as the wheel's mask, number v in bit v - 1, so numbers up to 60 fit one word
        // and both kinds of mask can be passed to one count.
        uint64_t ticket = 0;
        for (int i = 0; i < pick; ++i)
          ticket |= uint64_t{1} << (tickets[static_cast<size_t>(t * pick + i)] - 1);
        masks.push_back(ticket);
      }
      result.hasCondition = true;
      result.wheeled = wheeled;
      result.guaranteeMatch = h.guaranteeMatch;
      result.guaranteeIf = h.guaranteeIf;
      // How many drawings meet the condition depends on how many numbers are wheeled, not on
      // which; how many are kept depends on the tickets, so the next call needs the actual masks.
      result.conditionDrawings = CountQualifyingDrawings(pick, highest, wheeled, h.guaranteeIf);
      result.conditionKept = CountCoveredQualifying(masks, pick, highest, h.guaranteeMatch, mask, h.guaranteeIf);
    }
  }
  odds = std::move(result);
  return Status::Ok();
}

std::string OneIn(uint64_t count, uint64_t drawings) {
  // Tested first, so there is no division by zero and 0 out of 0 drawings also reads "never".
  if (count == 0) return "never";
  if (count >= drawings) return "every drawing";
  const double ratio = static_cast<double>(drawings) / static_cast<double>(count);
  // From 100 on the ratio is rounded to a whole number: 13,983,816 / 13,545 = 1032.4 gives "1 in
  // 1,032". Below that two decimals stay: 13,983,816 / 246,820 gives "1 in 56.66".
  if (ratio >= 100.0) return "1 in " + GroupedNumber(static_cast<uint64_t>(ratio + 0.5));
  return Format("1 in %.2f", ratio);
}

namespace {

std::string Percent(uint64_t count, uint64_t drawings) {
  if (drawings == 0) return "0 %";
  return Format("%.4f %%", 100.0 * static_cast<double>(count) / static_cast<double>(drawings));
}

}  // namespace

std::vector<std::string> TicketOddsLines(const TicketOdds& odds, const std::string& setName) {
  std::vector<std::string> lines;
  lines.push_back(Format("%s: %d tickets of %d numbers", setName.c_str(), odds.tickets, odds.pick));
  lines.push_back(Format("Every drawing of %d numbers from 1 to %d: %s drawings", odds.pick, odds.highest,
                         GroupedNumber(odds.drawings).c_str()));
  lines.push_back("");
  lines.push_back("Best ticket matches\tDrawings\tShare\tOdds\tTickets matching, on average");
  // Best match first, down to and including 0, so a set of 6 numbers gives 7 rows.
  for (int m = odds.pick; m >= 0; --m) {
    const uint64_t count = odds.bestMatch[static_cast<size_t>(m)];
    // Ten tickets of 6 from 49 have 2,468,200 ticket matches at m = 3; over 13,983,816 drawings
    // that is 0.176504 tickets on average.
    const double average = odds.drawings == 0 ? 0.0
                                              : static_cast<double>(odds.ticketMatches[static_cast<size_t>(m)]) /
                                                    static_cast<double>(odds.drawings);
    lines.push_back(Format("%d of %d\t%s\t%s\t%s\t%.6f", m, odds.pick, GroupedNumber(count).c_str(),
                           Percent(count, odds.drawings).c_str(), OneIn(count, odds.drawings).c_str(), average));
  }
  lines.push_back("");
  if (odds.pick >= kLowestWinningMatch) {
    lines.push_back(Format("A ticket with %d or more matches: %s of %s drawings (%s, %s).", kLowestWinningMatch,
                           GroupedNumber(odds.winning).c_str(), GroupedNumber(odds.drawings).c_str(),
                           Percent(odds.winning, odds.drawings).c_str(),
                           OneIn(odds.winning, odds.drawings).c_str()));
  }
  if (odds.hasCondition) {
    lines.push_back(Format("%d or more of the %d wheeled numbers drawn: %s drawings (%s, %s).", odds.guaranteeIf,
                           odds.wheeled, GroupedNumber(odds.conditionDrawings).c_str(),
                           Percent(odds.conditionDrawings, odds.drawings).c_str(),
                           OneIn(odds.conditionDrawings, odds.drawings).c_str()));
    // The kept drawings are a part of the condition's drawings, so this unsigned difference does
    // not wrap.
    const uint64_t missed = odds.conditionDrawings - odds.conditionKept;
    if (missed == 0)
      lines.push_back(Format("In every one of them a ticket matches %d or more: the guarantee %d if %d holds.",
                             odds.guaranteeMatch, odds.guaranteeMatch, odds.guaranteeIf));
    else
      lines.push_back(Format("In %s of them no ticket matches %d: the guarantee %d if %d does not hold.",
                             GroupedNumber(missed).c_str(), odds.guaranteeMatch, odds.guaranteeMatch,
                             odds.guaranteeIf));
  }
  return lines;
}

}  // namespace pelmora
