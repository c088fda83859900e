// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/past_performance.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "analysis/chart_window.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "tickets/ticket_tiers.h"

namespace pelmora {

namespace {

// The y of the heading. The lines and rows below are reckoned down from it.
constexpr int kTop = 20;

// Gives one piece more than there are tabs, so there is at least one even for an empty text, and a
// text that ends in a tab ends in an empty piece: "a\tb\t" gives "a", "b" and "".
std::vector<std::string> SplitTabs(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t tab = text.find('\t', start);
    pieces.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return pieces;
}

}  // namespace

namespace {

// Numbers 1..63 as the bits of one word: the numbers two masks share are
// the bits of their AND, and how many they share is its population count.
using NumberMask = uint64_t;
// The bit's place is the number itself, so bit 0 stays unused and 63 is the last that fits in 64
// bits.
constexpr int kHighestMaskNumber = 63;

bool InMask(int number) { return number >= 1 && number <= kHighestMaskNumber; }
// Call it only for a number that passed InMask: a negative shift, or one of 64 or more, is
// undefined.
NumberMask Bit(int number) { return NumberMask{1} << number; }

// The tickets as masks. A ticket with a number outside 1..63, or with one
// number twice, cannot be told by its mask (a repeated number counts twice
// when the ticket's numbers are looked up one by one): it is counted the
// long way.
struct TicketMasks {
  // One mask per ticket, at the ticket's own index, so the tickets' own bonus numbers can be read
  // with the same index.
  std::vector<NumberMask> masks;
  // In ascending order, which CountTiers needs to walk it alongside the tickets.
  std::vector<int> irregular;  // tickets counted number by number
};

// The set must hold at least tickets * p numbers, and tickets must not be negative;
// ComputePastPerformance sees to both before it calls.
TicketMasks MaskTickets(const TicketSet& set, int tickets, int p) {
  TicketMasks out;
  out.masks.resize(static_cast<size_t>(tickets));
  for (int t = 0; t < tickets; ++t) {
    const int16_t* ticket = set.tickets.data() + static_cast<size_t>(t) * static_cast<size_t>(p);
    NumberMask mask = 0;
    bool regular = true;
    for (int k = 0; k < p; ++k) {
      // The repeat test comes before the bit is set; the other way round each number would look
      // like a repeat of itself. A ticket 5, 5, 9 fails at its second 5.
      if (!InMask(ticket[k]) || (mask & Bit(ticket[k])) != 0) regular = false;
      if (InMask(ticket[k])) mask |= Bit(ticket[k]);
    }
    out.masks[static_cast<size_t>(t)] = mask;
    if (!regular) out.irregular.push_back(t);
  }
  return out;
}

// What one drawing is counted against, and where its counts go.
struct DrawingCount {
  NumberMask drawn = 0;       // the drawing's numbers in 1..63
  // The plain value, compared with a ticket's own bonus number, so it works outside 1..63 as well.
  int16_t bonus = 0;
  NumberMask bonusBit = 0;    // the bonus as a bit, 0 outside 1..63
  bool countBonus = false;    // the database has a bonus
  const int16_t* ownBonus = nullptr;  // the tickets' own bonus numbers, or null
  // Points into the result's rows, which must not be resized while it is in use.
  PastPerformanceRow* row = nullptr;
};

// Match counting over the regular tickets for a few drawings at once (each
// ticket's mask is read once for all of them). Written once, compiled for
// the plain instruction set and, where the processor has one, for its
// population-count instruction.
template <int kDrawings, typename Popcount>
inline __attribute__((always_inline)) void CountRegular(const TicketMasks& tickets, const DrawingCount* d,
                                                        Popcount popcount) {
  // For each ticket the AND with a drawing's mask leaves the shared numbers, and their count picks
  // the row's counter. With p at most 7 the count stays within the counters.
  const NumberMask* masks = tickets.masks.data();
  const size_t count = tickets.masks.size();
  for (size_t t = 0; t < count; ++t) {
    const NumberMask mask = masks[t];
    for (int j = 0; j < kDrawings; ++j) {
      const int m = popcount(mask & d[j].drawn);
      // Fewer than three matches have no column in the report. This also drops the irregular
      // tickets, whose masks the caller has set to 0.
      if (m < 3) continue;
      PastPerformanceRow& row = *d[j].row;
      ++row.matches[static_cast<size_t>(m)];
      if (!d[j].countBonus) continue;
      // With own bonus numbers the ticket's must equal the drawn one; without them the drawn bonus
      // has to be among the ticket's numbers. A bonusBit of 0 matches no ticket.
      const bool bonus = d[j].ownBonus ? d[j].ownBonus[t] == d[j].bonus : (mask & d[j].bonusBit) != 0;
      if (bonus) ++row.bonusMatches[static_cast<size_t>(m)];
    }
  }
}

// Drawings counted together.
constexpr int kDrawingsAtOnce = 8;

// A full block goes through the tickets once for its eight drawings; a shorter one at the end goes
// through them once per drawing. With 21 drawings that is 8, 8, and then 5 singly. Forced inlining
// places the loops inside the caller, so they are compiled for the caller's instruction set.
template <typename Popcount>
inline __attribute__((always_inline)) void CountBlock(const TicketMasks& tickets, const DrawingCount* d, int n,
                                                      Popcount popcount) {
  if (n == kDrawingsAtOnce) {
    CountRegular<kDrawingsAtOnce>(tickets, d, popcount);
  } else {
    for (int j = 0; j < n; ++j) CountRegular<1>(tickets, d + j, popcount);
  }
}

void CountRegularPlain(const TicketMasks& tickets, const DrawingCount* d, int n) {
  CountBlock(tickets, d, n, [](NumberMask x) { return std::popcount(x); });
}

using CountFunction = void (*)(const TicketMasks&, const DrawingCount*, int);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// May run only on a processor with the popcnt instruction, so it is reached through ChooseCount
// alone.
__attribute__((target("popcnt"))) void CountRegularPopcnt(const TicketMasks& tickets, const DrawingCount* d, int n) {
  CountBlock(tickets, d, n, [](NumberMask x) { return __builtin_popcountll(x); });
}
CountFunction ChooseCount() {
  // Fills in the processor data that the support test on the next line reads.
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") ? CountRegularPopcnt : CountRegularPlain;
}
#else
CountFunction ChooseCount() { return CountRegularPlain; }
#endif

// Drawings counted between two calls of the progress function.
constexpr int kProgressBlock = 64;

// The tickets of one drawing by the prize tier each wins (a ticket of any
// number of matches may win one: "0+1").
void CountTiers(const TicketSet& set, const TicketMasks& masks, int tickets, bool ownBonus,
                PastPerformance& result, PastPerformanceRow& row) {
  const int p = result.pickSize;
  // Only the first drawnNumbers entries belong to the drawing; the searches below stop there.
  const auto drawn = row.draw.numbers.begin();
  const auto drawnEnd = drawn + result.drawnNumbers;
  NumberMask drawnMask = 0;
  for (auto n = drawn; n != drawnEnd; ++n) {
    if (InMask(*n)) drawnMask |= Bit(*n);
  }
  // A cursor into masks.irregular that moves on when its ticket comes up. This spares a search per
  // ticket and works because both run upwards.
  size_t irregular = 0;
  row.tierWins.assign(result.tiers.size(), 0);
  for (int t = 0; t < tickets; ++t) {
    const int16_t* ticket = set.tickets.data() + static_cast<size_t>(t) * static_cast<size_t>(p);
    TicketResult matched;
    matched.shown = true;
    // An irregular ticket's mask has been set to 0, so it would show no matches; its numbers are
    // looked up singly. A ticket 5, 5, 9 has two matches in a drawing with a 5 but no 9.
    if (irregular < masks.irregular.size() && masks.irregular[irregular] == t) {
      ++irregular;
      for (int k = 0; k < p; ++k) {
        if (std::find(drawn, drawnEnd, ticket[k]) != drawnEnd) ++matched.matches;
      }
    } else {
      matched.matches = std::popcount(masks.masks[static_cast<size_t>(t)] & drawnMask);
    }
    if (result.databaseBonus) {
      matched.bonusHit = ownBonus ? set.bonusNumbers[static_cast<size_t>(t)] == row.draw.bonus
                                  : std::find(ticket, ticket + p, row.draw.bonus) != ticket + p;
    }
    const std::optional<PrizeTier> tier = TierOfTicket(set, t, row.draw, matched);
    // -1 stands for no prize, both when the ticket has no tier and when PrizeTierWon gives back a
    // negative index. A ticket thus adds to one tier at most.
    const int won = tier ? PrizeTierWon(result.tiers, *tier) : -1;
    if (won >= 0) ++row.tierWins[static_cast<size_t>(won)];
  }
  // The totals build up over the drawings, so this must run once per row, with tierTotals already
  // sized to the tiers.
  for (size_t i = 0; i < row.tierWins.size(); ++i) result.tierTotals[i] += row.tierWins[i];
}

}  // namespace

PastPerformance ComputePastPerformance(const TicketSet& set, const DrawDatabase& db, const DrawDate& end,
                                       const DrawDate& start) {
  // The result is missing only when the progress function returns false. This one returns true
  // each time, so the value can be taken without a test.
  return *ComputePastPerformance(set, db, end, start, [](int, int) { return true; });
}

std::optional<PastPerformance> ComputePastPerformance(const TicketSet& set, const DrawDatabase& db,
                                                      const DrawDate& end, const DrawDate& start,
                                                      const std::function<bool(int, int)>& progress) {
  PastPerformance result;
  result.endDate = end;
  result.startDate = start;
  const DrawRange range = FindDrawRange(db, end, start);
  const int size = static_cast<int>(db.draws.size());
  result.first = std::clamp(range.first, 0, size);
  // Limiting from first upwards keeps the number of rows from going negative: with 10 drawings, a
  // range starting at 12 becomes 10..10 and gives no rows.
  result.limit = std::clamp(range.limit, result.first, size);
  // The counters are indexed by the number of matches and read up to 7, so a pick size above that
  // is cut.
  result.pickSize = std::clamp(set.numbersPerTicket(), 0, 7);
  result.drawnNumbers = std::clamp<int>(db.kind, 0, 7);
  result.databaseBonus = db.hasBonus != 0;
  result.tiers = db.game.tiers;
  result.tierTotals.assign(result.tiers.size(), 0);
  result.extraCount = db.game.hasExtra() ? std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers) : 0;
  const int p = result.pickSize;
  // Never more tickets than the stored numbers fill: 100 numbers at six a ticket give 16. A pick
  // size of 0 gives no tickets and avoids the division.
  const int tickets = std::min<int>(set.ticketCount(), p > 0 ? static_cast<int>(set.tickets.size()) / p : 0);
  // Own bonus numbers count only when there is one for each ticket; a shorter list would be read
  // past its end. Otherwise the drawn bonus is sought among the ticket's numbers.
  const bool ownBonus = set.hasBonus != 0 && static_cast<int>(set.bonusNumbers.size()) >= tickets;
  // Keeps the search for the guarantee's condition within the numbers a set can hold.
  const int wheeled = std::clamp<int>(set.header.numbersToWheel, 0, kMaxNumbersToWheel);
  const int ifDrawn = set.header.guaranteeIf;

  TicketMasks masks = MaskTickets(set, std::max(tickets, 0), p);
  // The irregular tickets are counted apart; their masks match nothing.
  for (int t : masks.irregular) masks.masks[static_cast<size_t>(t)] = 0;
  // Chosen on the first call and kept, so the processor is asked once per run of the program.
  static const CountFunction countRegular = ChooseCount();

  const int total = result.limit - result.first;
  // Sized once, before the loop, because the counts below keep pointers to these rows.
  result.rows.resize(static_cast<size_t>(total));
  for (int block = 0; block < total; block += kDrawingsAtOnce) {
    // Blocks start at multiples of 8, so this asks after 64, 128 and so on; with 200 drawings the
    // calls come at 64, 128, 192 and, after the loop, 200. False gives up the whole result, not
    // just the rest.
    if (block % kProgressBlock == 0 && block > 0 && !progress(block, total)) return std::nullopt;
    const int n = std::min(kDrawingsAtOnce, total - block);
    std::array<DrawingCount, kDrawingsAtOnce> counts{};
    for (int j = 0; j < n; ++j) {
      PastPerformanceRow& row = result.rows[static_cast<size_t>(block + j)];
      // The row keeps the drawing itself, so the texts can be made later from the result alone.
      row.draw = db.draws[static_cast<size_t>(result.first + block + j)];
      DrawingCount& count = counts[static_cast<size_t>(j)];
      for (int k = 0; k < result.drawnNumbers; ++k) {
        const int number = row.draw.numbers[static_cast<size_t>(k)];
        if (InMask(number)) count.drawn |= Bit(number);
      }
      count.bonus = row.draw.bonus;
      // Bit must not be given a number outside 1..63; 0 then stands for a bonus that no mask
      // contains.
      count.bonusBit = InMask(row.draw.bonus) ? Bit(row.draw.bonus) : 0;
      count.countBonus = result.databaseBonus;
      count.ownBonus = ownBonus ? set.bonusNumbers.data() : nullptr;
      count.row = &row;
    }
    // A regular ticket has no number outside 1..63, so a drawn number
    // outside them matches none of its numbers.
    countRegular(masks, counts.data(), n);

    for (int j = 0; j < n; ++j) {
      PastPerformanceRow& row = result.rows[static_cast<size_t>(block + j)];
      const auto drawn = row.draw.numbers.begin();
      const auto drawnEnd = drawn + result.drawnNumbers;
      // The same rules as in CountRegular, for the tickets it skipped: three matches at least,
      // then the bonus. A change to one has to be made in the other, or the two kinds of ticket
      // would be counted differently.
      for (int t : masks.irregular) {
        const int16_t* ticket = set.tickets.data() + static_cast<size_t>(t) * static_cast<size_t>(p);
        int m = 0;
        for (int k = 0; k < p; ++k) {
          if (std::find(drawn, drawnEnd, ticket[k]) != drawnEnd) ++m;
        }
        if (m < 3) continue;
        ++row.matches[static_cast<size_t>(m)];
        if (!result.databaseBonus) continue;
        const bool bonus = ownBonus ? set.bonusNumbers[static_cast<size_t>(t)] == row.draw.bonus
                                    : std::find(ticket, ticket + p, row.draw.bonus) != ticket + p;
        if (bonus) ++row.bonusMatches[static_cast<size_t>(m)];
      }
      // The tiers need their own pass over all tickets, since a prize may take fewer than three
      // matches. The counts by matches are filled either way.
      if (!result.tiers.empty()) CountTiers(set, masks, tickets, ownBonus, result, row);
      for (int m = 3; m <= 7; ++m) {
        result.totals[static_cast<size_t>(m)] += row.matches[static_cast<size_t>(m)];
        result.bonusTotals[static_cast<size_t>(m)] += row.bonusMatches[static_cast<size_t>(m)];
      }

      // The guarantee's condition: enough of the drawn numbers are among the wheeled ones. With a
      // condition of 4, a drawing with five of its numbers among them meets it, one with three
      // does not. Without a condition the row keeps its default.
      if (ifDrawn > 0) {
        int among = 0;
        for (auto n = drawn; n != drawnEnd; ++n) {
          const auto first = set.chosenNumbers.begin();
          if (std::find(first, first + wheeled, *n) != first + wheeled) ++among;
        }
        row.conditionMet = among >= ifDrawn;
      }
    }
  }
  // The last call reports the full count, and false here still discards the finished result. An
  // empty range makes no call at all.
  if (total > 0 && !progress(total, total)) return std::nullopt;
  return result;
}

std::string PastPerformanceProgressLine(int done, int total) {
  return Format("Drawing %d of %d", done, total);
}

std::string PastPerformanceCaption(const std::string& databaseName) {
  return TrimCaption(Format("Past Performance for %s", databaseName.c_str()));
}

namespace {

// " + 04", " + 02-11": the second drum's numbers after the drawn ones.
std::string ExtraText(const PastPerformance& result, const DrawRecord& draw, const char* separator) {
  std::string text;
  // The separator stands only before the first number, and without a second drum the text stays
  // empty, so callers can add it unasked.
  for (int k = 0; k < result.extraCount; ++k) {
    text += k == 0 ? separator : "-";
    text += TwoDigits(draw.extra[static_cast<size_t>(k)]);
  }
  return text;
}

}  // namespace

// Must agree with the heading, the rows and the totals, as the layout sizes its tab stops by it.
// Pick 6 has columns for 3 to 6 matches: four, or eight with a bonus. A pick size below 3 has
// none.
int PastPerformanceCountColumns(const PastPerformance& result) {
  if (!result.tiers.empty()) return static_cast<int>(result.tiers.size());
  return std::max(0, result.pickSize - 2) * (result.databaseBonus ? 2 : 1);
}

std::string PastPerformanceHeading(const PastPerformance& result) {
  std::string text = "  Date\tWinning Numbers\t";
  if (!result.tiers.empty()) {
    for (const PrizeTier& tier : result.tiers) text += FormatTier(tier) + "\t";
    return text;
  }
  // Each match count is followed by its bonus column, the order the rows and totals keep too. Pick
  // 5 with a bonus starts "3/5", "+B", "4/5", "+B".
  for (int m = 3; m <= result.pickSize; ++m) {
    text += Format("%d/%d\t", m, result.pickSize);
    if (result.databaseBonus) text += "+B\t";
  }
  return text;
}

std::string PastPerformanceRowText(const PastPerformance& result, const PastPerformanceRow& row) {
  const DrawDate& date = row.draw.date;
  std::string text = " " + TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/" +
                     TwoDigits(date.year) + "\t";
  for (int k = 0; k < result.drawnNumbers; ++k) {
    if (k > 0) text += "-";
    text += TwoDigits(row.draw.numbers[static_cast<size_t>(k)]);
  }
  if (result.databaseBonus) text += " (" + TwoDigits(row.draw.bonus) + ")";
  text += ExtraText(result, row.draw, " + ");
  text += "\t";
  if (!result.tiers.empty()) {
    for (size_t i = 0; i < result.tiers.size(); ++i) {
      // A row without a count for this tier shows 0, so the later columns stay in their places.
      text += Format("%d\t", i < row.tierWins.size() ? row.tierWins[i] : 0);
    }
    return text;
  }
  for (int m = 3; m <= result.pickSize; ++m) {
    text += Format("%d\t", row.matches[static_cast<size_t>(m)]);
    if (result.databaseBonus) text += Format("%d\t", row.bonusMatches[static_cast<size_t>(m)]);
  }
  return text;
}

std::string PastPerformanceTotalsText(const PastPerformance& result) {
  // One tab, not two: the label spans the dates and the numbers, so the first total is piece 1
  // here but column 2 of the rows.
  std::string text = "Total Winnings \t";
  if (!result.tiers.empty()) {
    for (int32_t total : result.tierTotals) text += Format("%d\t", total);
    return text;
  }
  for (int m = 3; m <= result.pickSize; ++m) {
    text += Format("%d\t", result.totals[static_cast<size_t>(m)]);
    if (result.databaseBonus) text += Format("%d\t", result.bonusTotals[static_cast<size_t>(m)]);
  }
  return text;
}

std::string PastPerformanceRangeText(const PastPerformance& result) {
  const DrawDate& s = result.startDate;
  const DrawDate& e = result.endDate;
  return Format("From %d/%d/%02d to %d/%d/%02d", s.month, s.day, s.year, e.month, e.day, e.year);
}

namespace {

// "date,numbers[,bonus]" of a drawing.
std::string DrawingCsv(const PastPerformance& result, const DrawRecord& draw) {
  std::string out = Format("%d/%d/%d,", draw.date.month, draw.date.day, draw.date.year);
  // The dashes keep the drawn numbers in one field, so the row has the same number of commas
  // whatever the game's size.
  for (int k = 0; k < result.drawnNumbers; ++k) out += Format(k > 0 ? "-%d" : "%d", draw.numbers[static_cast<size_t>(k)]);
  if (result.databaseBonus) out += Format(",%d", draw.bonus);
  return out;
}

// With tiers: a column per tier ("4+1").
std::string TierCsv(const PastPerformance& result) {
  std::string out = "date,numbers";
  if (result.databaseBonus) out += ",bonus";
  if (result.extraCount > 0) out += ",extra";
  for (const PrizeTier& tier : result.tiers) out += "," + FormatTier(tier);
  out += ",condition met\n";
  for (const PastPerformanceRow& row : result.rows) {
    out += DrawingCsv(result, row.draw);
    if (result.extraCount > 0) {
      // The first number opens the field with a comma and the next joins it with a dash, so the
      // second drum fills one column.
      for (int k = 0; k < result.extraCount; ++k) {
        out += Format(k > 0 ? "-%d" : ",%d", row.draw.extra[static_cast<size_t>(k)]);
      }
    }
    for (size_t i = 0; i < result.tiers.size(); ++i) out += Format(",%d", i < row.tierWins.size() ? row.tierWins[i] : 0);
    out += Format(",%d\n", row.conditionMet ? 1 : 0);
  }
  // The commas stand for the empty fields under numbers, bonus and second drum. With both of the
  // latter the line starts "total,,,,5": four fields, then the first tier's total. The closing
  // comma leaves the condition's field empty.
  out += "total,";
  if (result.databaseBonus) out += ",";
  if (result.extraCount > 0) out += ",";
  for (int32_t total : result.tierTotals) out += Format(",%d", total);
  out += ",\n";
  return out;
}

}  // namespace

std::string PastPerformanceCsv(const PastPerformance& result) {
  if (!result.tiers.empty()) return TierCsv(result);
  std::string out = "date,numbers";
  if (result.databaseBonus) out += ",bonus";
  for (int m = 3; m <= result.pickSize; ++m) {
    out += Format(",%d/%d", m, result.pickSize);
    if (result.databaseBonus) out += Format(",%d/%d+B", m, result.pickSize);
  }
  out += ",condition met\n";
  for (const PastPerformanceRow& row : result.rows) {
    out += DrawingCsv(result, row.draw);
    for (int m = 3; m <= result.pickSize; ++m) {
      out += Format(",%d", row.matches[static_cast<size_t>(m)]);
      if (result.databaseBonus) out += Format(",%d", row.bonusMatches[static_cast<size_t>(m)]);
    }
    out += Format(",%d\n", row.conditionMet ? 1 : 0);
  }
  // The empty fields again: "total,,,12" with a bonus and "total,,12" without, so that 12 falls
  // under the first match column.
  out += result.databaseBonus ? "total,," : "total,";
  for (int m = 3; m <= result.pickSize; ++m) {
    out += Format(",%d", result.totals[static_cast<size_t>(m)]);
    if (result.databaseBonus) out += Format(",%d", result.bonusTotals[static_cast<size_t>(m)]);
  }
  out += ",\n";
  return out;
}

// Each column gets its usual place unless its widest text needs more room, which then pushes all
// later columns to the right. All rows are measured, seen or not, so the columns do not shift
// while scrolling.
PastPerformanceLayout LayOutPastPerformance(Canvas& canvas, const PastPerformance& result, Extent cell) {
  PastPerformanceLayout layout;
  const int cw = std::max(1, cell.width);
  const int lh = std::max(1, cell.height);
  layout.charWidth = cw;
  layout.lineHeight = lh;
  const int x0 = kPastPerformanceLeft;
  const int origin = kPastPerformanceTabOrigin;
  const int gap = std::max(2, cw / 2);
  const int p = result.pickSize;
  const int k = PastPerformanceCountColumns(result);

  // The plain places: t0 = 7 cw, t1 ten characters on (one more for pick 6
  // and for a bonus), then every 3 cw.
  std::vector<int> plain(static_cast<size_t>(k + 1));
  for (int j = 0; j <= k; ++j) {
    if (j == 0) {
      plain[0] = 7 * cw;
    } else if (j == 1) {
      plain[1] = plain[0] + 10 * cw + (p == 6 ? cw : 0) + (result.databaseBonus ? cw : 0);
    } else {
      plain[static_cast<size_t>(j)] = plain[static_cast<size_t>(j - 1)] + 3 * cw;
    }
  }

  // The widest text of every column: 0 the dates, 1 the numbers, then the counts.
  std::vector<int> widest(static_cast<size_t>(k + 2), 0);
  auto measure = [&](const std::string& line, int firstColumn) {
    const auto pieces = SplitTabs(line);
    for (size_t i = 0; i < pieces.size(); ++i) {
      const size_t column = static_cast<size_t>(firstColumn) + i;
      // Texts that end in a tab bring an empty last piece beyond the last column; it is passed
      // over here.
      if (column >= widest.size() || pieces[i].empty()) continue;
      widest[column] = std::max(widest[column], canvas.TextExtent(pieces[i]).width);
    }
  };
  measure(PastPerformanceHeading(result), 0);
  for (const auto& row : result.rows) measure(PastPerformanceRowText(result, row), 0);
  // The totals' label spans the dates and the numbers.
  const std::string totals = PastPerformanceTotalsText(result);
  const auto totalPieces = SplitTabs(totals);
  // Starts at 1 to leave the label out: measured as a date, it would push the numbers far to the
  // right.
  for (size_t i = 1; i < totalPieces.size(); ++i) {
    const size_t column = i + 1;
    if (column < widest.size() && !totalPieces[i].empty()) {
      widest[column] = std::max(widest[column], canvas.TextExtent(totalPieces[i]).width);
    }
  }
  const int labelEnd = x0 + canvas.TextExtent(totalPieces[0]).width;
  layout.dividerX = x0 + canvas.TextExtent("00/00/00   ").width;

  layout.tabStops.assign(static_cast<size_t>(k + 1), 0);
  int columnStart = x0;
  for (int j = 0; j <= k; ++j) {
    int at = origin + plain[static_cast<size_t>(j)];
    // Here at is a place on the canvas. If the origin and left edge were both 20, a usual stop of
    // 56 and dates 70 wide with a gap of 4 would give the larger of 76 and 94, and so a stop of 74
    // from the origin.
    at = std::max(at, columnStart + widest[static_cast<size_t>(j)] + gap);
    // The numbers start to the right of the dividing line, and the first count to the right of the
    // totals' label, which runs under both columns before it.
    if (j == 0) at = std::max(at, layout.dividerX + gap);
    if (j == 1) at = std::max(at, labelEnd + gap);
    layout.tabStops[static_cast<size_t>(j)] = at - origin;
    columnStart = at;
  }
  // Here columnStart is where the last column begins, so its widest text still fits inside the
  // frame.
  layout.right = std::max(x0 + plain[static_cast<size_t>(k)] + 2 * cw,
                          columnStart + widest[static_cast<size_t>(k + 1)] + gap);

  // The lines follow the text rows.
  const int rows = static_cast<int>(result.rows.size());
  layout.headingY = kTop;
  layout.headingLineY = kTop + lh + 5;
  layout.rowsTop = kTop + lh + 7;
  const int rowsEnd = layout.rowsTop + rows * lh;
  layout.separatorY = rowsEnd + 2;
  layout.totalsY = rowsEnd + 4;
  layout.rangeY = layout.totalsY + lh;
  layout.bottom = layout.rangeY + lh + 4;
  // The legend stands below the frame. With lines lower than 8 the second term is the larger and
  // keeps it clear of the bottom line.
  layout.legendY = std::max(layout.rangeY + 2 * lh, layout.bottom + 4);
  return layout;
}

PastPerformanceScroll PastPerformanceScrollRange(const PastPerformance& result) {
  return {80, static_cast<int>(result.rows.size()) + 8};
}

void PaintPastPerformance(Canvas& canvas, const PastPerformance& result, Extent cell, int viewTop,
                          int viewHeight) {
  // Measures all rows anew on each call; a caller that paints often can keep the layout and use
  // the other overload.
  PaintPastPerformance(canvas, result, LayOutPastPerformance(canvas, result, cell), viewTop, viewHeight);
}

void PaintPastPerformance(Canvas& canvas, const PastPerformance& result, const PastPerformanceLayout& layout,
                          int viewTop, int viewHeight) {
  const int x0 = kPastPerformanceLeft;
  const int origin = kPastPerformanceTabOrigin;
  const int lh = layout.lineHeight;

  // The frame comes first, as its white filling would cover any text drawn before it.
  canvas.SetBrush({kWhite, true});
  canvas.SetPen({kBlack, 3, DashStyle::Solid});
  canvas.DrawRectangle(17, 17, layout.right, layout.bottom);
  canvas.SetPen({kBlack, 1, DashStyle::Solid});
  canvas.DrawLine({17, layout.headingLineY}, {layout.right, layout.headingLineY});
  canvas.DrawLine({17, layout.separatorY}, {layout.right, layout.separatorY});
  canvas.DrawLine({layout.dividerX, kTop}, {layout.dividerX, layout.separatorY});

  canvas.SetTextBackgroundTransparent(true);
  canvas.SetTextColor(kBlack);
  canvas.DrawTabbedText(x0, layout.headingY, PastPerformanceHeading(result), layout.tabStops, origin);
  for (size_t i = 0; i < result.rows.size(); ++i) {
    const int y = layout.rowsTop + static_cast<int>(i) * lh;
    // Rows wholly above the view are passed over, and the first one below it ends the loop, since
    // y only grows. With the view at 100 and lines of 16, a row at 84 is skipped and one at 85 is
    // drawn.
    if (y + lh <= viewTop) continue;
    if (y > viewTop + viewHeight) break;
    const PastPerformanceRow& row = result.rows[i];
    canvas.SetTextColor(row.conditionMet ? kRed : kBlack);
    canvas.DrawTabbedText(x0, y, PastPerformanceRowText(result, row), layout.tabStops, origin);
  }
  // The last row painted may have left the colour red.
  canvas.SetTextColor(kBlack);
  std::string totals = PastPerformanceTotalsText(result);
  // A label narrower than the first stop would put the first total under the numbers.
  if (x0 + canvas.TextExtent("Total Winnings ").width <= origin + layout.tabStops.front()) {
    totals.insert(totals.find('\t'), "\t");
  }
  canvas.DrawTabbedText(x0, layout.totalsY, totals, layout.tabStops, origin);
  canvas.DrawTabbedText(x0, layout.rangeY, PastPerformanceRangeText(result), layout.tabStops, origin);
  canvas.SetTextColor(kRed);
  canvas.DrawText(x0, layout.legendY, kPastPerformanceLegendRed);
  canvas.SetTextColor(kBlack);
  // Starts where the red part ends, so the two read as one line in two colours.
  canvas.DrawText(x0 + canvas.TextExtent(kPastPerformanceLegendRed).width, layout.legendY,
                  kPastPerformanceLegend);
}

}  // namespace pelmora
