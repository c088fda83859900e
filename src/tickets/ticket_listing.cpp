// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_listing.h"

#include <algorithm>

#include <cstddef>

#include "common/text_format.h"
#include "common/sound_clips.h"
#include "tickets/ticket_tiers.h"

namespace pelmora {

namespace {

// The numbers of ticket `index`; fewer when the array is short.
std::vector<int16_t> TicketNumbers(const TicketSet& set, int index) {
  // The tickets lie one after another in a single array, so ticket `index` starts at index * p:
  // with 6 numbers each, the third ticket (index 2) starts at 12.
  const int p = set.numbersPerTicket();
  std::vector<int16_t> numbers;
  if (p <= 0 || index < 0) return numbers;
  const size_t first = static_cast<size_t>(index) * static_cast<size_t>(p);
  for (size_t i = first; i < first + static_cast<size_t>(p) && i < set.tickets.size(); ++i) {
    numbers.push_back(set.tickets[i]);
  }
  return numbers;
}

// The ticket's own bonus number, or nothing when the set has no bonus numbers or the array ends
// before this ticket. Callers go through here so that a short array is never indexed past its end.
std::optional<int16_t> TicketBonus(const TicketSet& set, int index) {
  if (set.hasBonus == 0 || index < 0 || static_cast<size_t>(index) >= set.bonusNumbers.size()) {
    return std::nullopt;
  }
  return set.bonusNumbers[static_cast<size_t>(index)];
}

ListingLine Heading(std::string text, bool tabbed = false) {
  ListingLine line;
  line.text = std::move(text);
  line.color = kBlue;
  line.tabbed = tabbed;
  return line;
}

// The clip goes by how many numbers are missing: 4 or 5 of 6 is a near win, and so is 3 of 5.
// Three missing counts only for a pick of 6, so 3 of 6 has a clip while 2 of 5 and 4 of 7 have
// none.
std::optional<SoundClip> ResultClip(int pickSize, int matches) {
  const int shortBy = pickSize - matches;
  if (shortBy == 0) return ClipJackpot;
  if (shortBy == 1 || shortBy == 2) return ClipNearWin;
  if (shortBy == 3 && pickSize == 6) return ClipSmallWin;
  return std::nullopt;
}

}  // namespace

// The numbers end at the first 0. Counting starts at 1 without looking at the first slot, so the
// result is at least 1 even for an empty drawing.
int CountWinningNumbers(const DrawRecord& draw) {
  int n = 1;
  while (n < static_cast<int>(draw.numbers.size()) && draw.numbers[static_cast<size_t>(n)] != 0) ++n;
  return n;
}

TicketResult ResultOfTicket(const TicketSet& set, int index, const DrawRecord& winning,
                            bool winningNumbersEntered) {
  TicketResult result;
  const int p = set.numbersPerTicket();
  // Without winning numbers, or with a drawing of another pick size, the result goes back before
  // `shown` is set, and no comparison is made.
  if (!winningNumbersEntered || CountWinningNumbers(winning) != p) return result;
  result.shown = true;
  const std::vector<int16_t> numbers = TicketNumbers(set, index);
  // matched gets one entry per ticket number, in ticket order. MarkDrawnNumbers pairs the entries
  // with the printed numbers by position, so none may be left out.
  for (int16_t number : numbers) {
    bool drawn = false;
    for (int slot = 0; slot < p && slot < static_cast<int>(winning.numbers.size()); ++slot) {
      if (number == winning.numbers[static_cast<size_t>(slot)]) {
        ++result.matches;
        drawn = true;
      }
    }
    result.matched.push_back(drawn);
  }
  // A ticket with its own bonus number is compared by that number alone. In a set without bonus
  // numbers, the drawn bonus counts when it is among the ticket's main numbers.
  if (const auto bonus = TicketBonus(set, index)) {
    result.bonusHit = *bonus == winning.bonus;
    // A drawn bonus of 0 means there is none, so a 0 on the ticket must not be marked as a match.
    result.ownBonusMatched = result.bonusHit && winning.bonus != 0;
  } else if (set.hasBonus == 0 && winning.bonus != 0) {
    for (int16_t number : numbers) result.bonusHit = result.bonusHit || number == winning.bonus;
  }
  // The second drum counts where the drawing gives its numbers.
  if (set.extraCount > 0 && winning.extra[0] != 0) {
    result.extraShown = true;
    for (const int16_t number : TicketExtraNumbers(set, index)) {
      const bool drawn = std::find(winning.extra.begin(), winning.extra.end(), number) != winning.extra.end();
      result.extraMatched.push_back(drawn);
      if (drawn) ++result.extraMatches;
    }
  }
  // The default colour rule. TicketListingLines replaces it when the second drum was compared and
  // the game has prize tiers.
  result.red = result.matches >= 3;
  result.clip = ResultClip(p, result.matches);
  return result;
}

// Gives four heading lines and then one line per ticket, the total TicketScrollRange counts on.
// Short arrays shorten a line's text but drop no line.
std::vector<ListingLine> TicketListingLines(const TicketSet& set, const DrawRecord& winning,
                                            bool winningNumbersEntered, const ListingGame& game) {
  std::vector<ListingLine> lines;
  const WheelHeader& header = set.header;
  const bool withExtra = set.extraCount > 0;

  std::string entered = Format("%d Numbers Entered : ", header.numbersToWheel);
  for (int i = 0; i < header.numbersToWheel && i < static_cast<int>(set.chosenNumbers.size()); ++i) {
    if (i > 0) entered += ",";
    entered += Format("%d", set.chosenNumbers[static_cast<size_t>(i)]);
  }
  lines.push_back(Heading(entered));

  // Tickets entered by hand promise nothing.
  if (header.guaranteeIf == 0) {
    lines.push_back(Heading(kManualTicketsText));
  } else {
    lines.push_back(Heading(Format("Prize Guarantee : %d/%d if %d", header.guaranteeMatch,
                                   header.numbersPerTicket, header.guaranteeIf)));
  }

  std::string count = Format("Number of Tickets : %d, ", header.ticketCount);
  if (winningNumbersEntered) {
    count += "  Winning Numbers : ";
    const int n = CountWinningNumbers(winning);
    // A sorted copy, so the heading shows the numbers in ascending order while the drawing keeps
    // its own.
    std::vector<int16_t> ascending(winning.numbers.begin(), winning.numbers.begin() + n);
    std::sort(ascending.begin(), ascending.end());
    for (int i = 0; i < n; ++i) {
      if (i > 0) count += ",";
      count += Format("%2d", ascending[static_cast<size_t>(i)]);
    }
    if (winning.bonus != 0) count += Format(" %2d", winning.bonus);
    if (withExtra && winning.extra[0] != 0) {
      count += " +";
      for (size_t i = 0; i < winning.extra.size() && winning.extra[i] != 0; ++i) {
        count += (i == 0 ? " " : ",") + Format("%2d", winning.extra[i]);
      }
    }
  }
  lines.push_back(Heading(count));

  // The tabs here and in the ticket lines below must form the same columns: number, ticket, the
  // bonus and second drum where the set has them, then results. MarkDrawnNumbers finds its pieces
  // by this order.
  std::string columns = "Ticket #\t        Ticket";
  if (set.hasBonus != 0) columns += "\tBonus";
  if (withExtra) columns += "\t" + (game.extraName.empty() ? std::string(kExtraColumnText) : game.extraName);
  lines.push_back(Heading(columns + "\tResults", true));

  for (int k = 0; k < header.ticketCount; ++k) {
    ListingLine line;
    line.tabbed = true;
    line.ticket = k;
    line.result = ResultOfTicket(set, k, winning, winningNumbersEntered);
    line.text = Format("  %3d \t", k + 1);
    const std::vector<int16_t> numbers = TicketNumbers(set, k);
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (i > 0) line.text += "-";
      line.text += TwoDigits(numbers[i]);
    }
    if (set.hasBonus != 0) {
      const auto bonus = TicketBonus(set, k);
      // A missing bonus number is shown as 0 rather than left out, so the columns after it stay in
      // place.
      line.text += "\t   " + TwoDigits(bonus.value_or(0)) + "    ";
    }
    if (withExtra) {
      line.text += "\t  ";
      for (const int16_t number : TicketExtraNumbers(set, k)) line.text += " " + TwoDigits(number);
      line.text += "    ";
    }
    bool red = line.result.red;
    if (line.result.shown && line.result.extraShown) {
      // With a second drum, both match counts together make the tier. prize is an index from 0, so
      // index 2 is printed as "Prize 3"; a negative one prints no prize.
      const PrizeTier tier{static_cast<int16_t>(line.result.matches), static_cast<int16_t>(line.result.extraMatches)};
      line.result.prize = PrizeTierWon(game.tiers, tier);
      line.text += "\t     " + FormatTier(tier);
      if (line.result.prize >= 0) line.text += Format("  Prize %d", line.result.prize + 1);
      // When the tiers are known, the colour follows the prize: three matches that win nothing
      // turn black, and a winning tier with fewer matches turns red.
      if (!game.tiers.empty()) red = line.result.prize >= 0;
    } else if (line.result.shown) {
      line.text += Format("\t     %d/%d", line.result.matches, header.numbersPerTicket);
      if (line.result.bonusHit) line.text += "+Bonus";
    }
    line.result.red = red;
    line.color = red ? kRed : kBlack;
    lines.push_back(std::move(line));
  }
  return lines;
}

ListingGame ListingGameOf(const ProgramState& state) {
  const TicketSet& set = state.ticketSet;
  const GameRules& rules = state.database.game;
  // The name and tiers are used only when an open database has the same second drum and pick size
  // as the set. Otherwise the empty result gives the default column heading, and the colour goes
  // by matches.
  if (state.databaseOpen == 0 || set.extraCount == 0 || rules.extraCount != set.extraCount ||
      rules.extraHighest != set.extraHighest || state.database.kind != set.numbersPerTicket()) {
    return {};
  }
  return {rules.extraName, rules.tiers};
}

std::vector<ListingLine> TicketListingLines(const ProgramState& state) {
  return TicketListingLines(state.ticketSet, state.winningDraw, state.winningNumbersEntered != 0,
                            ListingGameOf(state));
}

std::vector<int> ListingTabStops(const std::vector<ListingLine>& lines,
                                 const std::function<int(const std::string&)>& width) {
  // Stops are distances from kListingLeft. The columns are worked out from left to right because
  // each begins at the stop before it, which may just have moved. The loop ends at the first
  // column that no line closes with a tab.
  std::vector<int> stops = kListingTabStops;
  const int blank = width(" ");
  // Column c starts at the stop before it (the first at kListingLeft); the
  // stop after it lies beyond its widest text wherever a tab follows.
  for (size_t column = 0;; ++column) {
    int reach = -1;
    for (const ListingLine& line : lines) {
      if (!line.tabbed) continue;
      size_t start = 0;
      // Steps over `column` tabs; a line with fewer of them ends at npos and has no say in this
      // column.
      for (size_t c = 0; c < column && start != std::string::npos; ++c) {
        const size_t tab = line.text.find('\t', start);
        start = tab == std::string::npos ? tab : tab + 1;
      }
      if (start == std::string::npos) continue;
      const size_t tab = line.text.find('\t', start);
      // The last piece of a line sets no stop, since no text is aligned after it.
      if (tab == std::string::npos) continue;
      const std::string piece = line.text.substr(start, tab - start);
      const int from = column == 0 ? kListingLeft : kListingLeft + stops[column - 1];
      // Leaves at least one blank after the text. With the previous stop at 50, a piece 100 wide
      // and a blank of 4, this stop must lie at 154 or beyond.
      reach = std::max(reach, from + (piece.empty() ? 0 : width(piece)) + blank - kListingLeft);
    }
    if (reach < 0) break;
    if (column < stops.size()) {
      stops[column] = std::max(stops[column], reach);
    } else {
      stops.push_back(std::max(reach, stops.back() + blank));
    }
  }
  // A fixed stop that a moved one passed follows it.
  for (size_t i = 1; i < stops.size(); ++i) stops[i] = std::max(stops[i], stops[i - 1] + blank);
  return stops;
}

ScrollRange TicketScrollRange(const TicketSet& set) {
  // The 4 stands for the heading lines of TicketListingLines; a heading added there must be
  // counted here.
  return {kListingColumns, set.ticketCount() + 4};
}

std::string TicketWindowTitle(const std::string& caption) {
  const size_t slash = caption.find_last_of('/');
  // A long path is turned round so that the file name comes first: "/data/sets/a.tkt" becomes
  // "a.tkt - /data/sets". A short caption, one without a slash and one ending in a slash stay as
  // they are.
  if (caption.size() <= kLongTitle || slash == std::string::npos || slash + 1 == caption.size()) return caption;
  const std::string folder = slash == 0 ? "/" : caption.substr(0, slash);
  return caption.substr(slash + 1) + " - " + folder;
}

ScrollRange ListingTextRange(const std::vector<ListingLine>& lines, int charWidth,
                             const std::function<int(const std::string&)>& width) {
  int right = 0;
  // The same stops as the painting uses, so that the range measured here covers what is drawn.
  const std::vector<int> stops = ListingTabStops(lines, width);
  for (const ListingLine& line : lines) {
    if (line.tabbed) {
      for (const TextPiece& piece : LayOutTabbedText(kListingLeft, line.text, stops, kListingLeft, width)) {
        right = std::max(right, piece.x + width(piece.text));
      }
    } else {
      right = std::max(right, kListingLeft + width(line.text));
    }
  }
  // At least 1, as it is the divisor below. The division rounds up so that the last partly filled
  // character can be reached: 405 pixels at 10 a character give 41.
  const int unit = std::max(charWidth, 1);
  return {(right + unit - 1) / unit, static_cast<int>(lines.size())};
}

namespace {

// A highlighter's stroke behind each drawn number of a ticket line: the
// numbers are the line's second piece ("01-02-..."), its own bonus the
// third, and its second-drum numbers the piece after them.
void MarkDrawnNumbers(Canvas& canvas, const ListingLine& line, const std::vector<int>& stops, bool ownBonus,
                      int y, int h) {
  const auto drawn = [](const std::vector<bool>& marks) {
    return std::find(marks.begin(), marks.end(), true) != marks.end();
  };
  // With nothing to mark, the line is not laid out or measured at all.
  if (!drawn(line.result.matched) && !line.result.ownBonusMatched && !drawn(line.result.extraMatched)) return;
  auto width = [&canvas](const std::string& text) { return text.empty() ? 0 : canvas.TextExtent(text).width; };
  // Uses the left edge and stops that PaintTicketListing gives DrawTabbedText, so that the strokes
  // line up with the text.
  const std::vector<TextPiece> pieces = LayOutTabbedText(kListingLeft, line.text, stops, kListingLeft, width);
  canvas.SetPen(Pen{kMatchMark, 1, DashStyle::None});
  canvas.SetBrush(Brush{kMatchMark, false});
  auto mark = [&](int x, const std::string& number) {
    canvas.DrawRectangle(x - 1, y + 1, x + width(number) + 1, y + h - 1);
  };
  if (pieces.size() > 1) {
    const std::string& numbers = pieces[1].text;
    size_t start = 0;
    for (size_t k = 0; k < line.result.matched.size() && start <= numbers.size(); ++k) {
      // After the last number find returns npos, and min turns that into the end of the text;
      // start then passes the size and the loop stops.
      const size_t end = std::min(numbers.find('-', start), numbers.size());
      // The place comes from measuring all the text before the number, dashes included, as digits
      // and dashes may differ in width.
      if (line.result.matched[k]) mark(pieces[1].x + width(numbers.substr(0, start)), numbers.substr(start, end - start));
      start = end + 1;
    }
  }
  // The numbers of a blank-parted piece, k-th marked where `marks` says.
  auto markWords = [&](const TextPiece& piece, const std::vector<bool>& marks) {
    size_t start = 0;
    for (size_t k = 0; k < marks.size(); ++k) {
      const size_t digits = piece.text.find_first_not_of(' ', start);
      // Fewer numbers in the text than marks simply ends the marking.
      if (digits == std::string::npos) return;
      const size_t end = std::min(piece.text.find(' ', digits), piece.text.size());
      if (marks[k]) mark(piece.x + width(piece.text.substr(0, digits)), piece.text.substr(digits, end - digits));
      start = end;
    }
  };
  if (ownBonus && line.result.ownBonusMatched && pieces.size() > 2) markWords(pieces[2], {true});
  // The bonus column stands before the second drum's, so without it the drum's piece moves from
  // index 3 to 2.
  const size_t extraPiece = ownBonus ? 3 : 2;
  if (drawn(line.result.extraMatched) && pieces.size() > extraPiece) {
    markWords(pieces[extraPiece], line.result.extraMatched);
  }
}

}  // namespace

ListingMetrics MeasureListing(Canvas& canvas) {
  return {canvas.TextExtent(kLineHeightSample).height, canvas.TextExtent(kCharWidthSample).width};
}

void PaintTicketListing(Canvas& canvas, ProgramState& state, ClipPlayer& clips, Extent window) {
  const ListingMetrics metrics = MeasureListing(canvas);
  const int h = metrics.lineHeight;
  const int w = metrics.charWidth;

  const Extent tile = canvas.BitmapSize(kBitmapPlaySlip);
  // A tile without width or height would keep the loops below from advancing, so then no
  // background is drawn.
  if (tile.width > 0 && tile.height > 0) {
    const int right = kListingColumns * w + window.width;
    const int bottom = (state.ticketSet.ticketCount() + 3) * h + window.height;
    for (int y = 0; y <= bottom; y += tile.height) {
      for (int x = 0; x <= right; x += tile.width) canvas.DrawBitmap(x, y, kBitmapPlaySlip);
    }
  }

  // Text with a filled background would cover the tiles and the strokes drawn beneath it.
  canvas.SetTextBackgroundTransparent(true);
  // Clips are played only by the first painting after resultsAnnounced was 0, not by each repaint.
  // The flag is set below even if no line had a result, so it must be 0 again before new results
  // can be heard.
  const bool announce = state.resultsAnnounced == 0;
  int y = 0;
  const std::vector<ListingLine> lines = TicketListingLines(state);
  const std::vector<int> stops =
      ListingTabStops(lines, [&canvas](const std::string& text) { return canvas.TextExtent(text).width; });
  for (const ListingLine& line : lines) {
    // The strokes go first, so that the text is drawn over them.
    if (line.result.shown) MarkDrawnNumbers(canvas, line, stops, state.ticketSet.hasBonus != 0, y, h);
    canvas.SetTextColor(line.color);
    if (line.tabbed) {
      canvas.DrawTabbedText(kListingLeft, y, line.text, stops, kListingLeft);
    } else {
      canvas.DrawText(kListingLeft, y, line.text);
    }
    if (announce && line.result.clip) clips.PlayClip(*line.result.clip);
    y += h;
  }
  state.resultsAnnounced = 1;
}

}  // namespace pelmora
