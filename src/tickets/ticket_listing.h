// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket window's listing: a four-line heading (the wheeled numbers, the
// guarantee, the ticket count with the winning numbers, the column heading)
// and one line per ticket with its result against the winning numbers. The
// same lines feed the window, the printout and pelmora-cli.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/draw_database.h"
#include "platform/canvas.h"
#include "platform/clip_player.h"
#include "common/program_state.h"
#include "common/lotto_game.h"
#include "common/ticket_set.h"

namespace pelmora {

inline constexpr const char* kUntitledCaption = "Untitled";
// Text is drawn from x = 2, tab stops measured from there. These are the
// least stops; a column whose text reaches further moves the next one right
// (ListingTabStops).
inline constexpr int kListingLeft = 2;
inline const std::vector<int> kListingTabStops = {75, 220, 275};
// The column heading of the second drum when the game's name is not known.
inline constexpr const char* kExtraColumnText = "Extra";
// The line height is the height of this text, the character width that of "W".
inline constexpr const char* kLineHeightSample = "abcdefgHIWJ";
inline constexpr const char* kCharWidthSample = "W";
// The ticket window's title for its caption: the caption itself while it is
// at most kLongTitle characters; a longer path shows its file name first and
// its folder after it, "week1.tkt - /home/player/lotto/sets", so that the
// name stays in view when the title bar cuts the end.
inline constexpr size_t kLongTitle = 40;
std::string TicketWindowTitle(const std::string& caption);

// Columns the listing scrolls across.
inline constexpr int kListingColumns = 80;
inline constexpr const char* kManualTicketsText = "Manual tickets";
// Behind the drawn numbers of a ticket.
inline constexpr Rgb kMatchMark{255, 226, 77};

// How many of the winning numbers count: the slots before the first empty
// one, slot 0 always counting, at most 7.
int CountWinningNumbers(const DrawRecord& draw);

// One ticket against the winning numbers.
struct TicketResult {
  // A result is shown when winning numbers were entered and their count is
  // the tickets' pick size.
  bool shown = false;
  int matches = 0;        // m; 0 when no result is shown
  bool bonusHit = false;  // the "+Bonus" mark
  bool red = false;       // m >= 3
  // Which of the ticket's numbers, in their order, were drawn; and whether
  // the ticket's own bonus number is the drawing's bonus.
  std::vector<bool> matched;
  bool ownBonusMatched = false;
  // A set with a second drum against a drawing that gives its numbers:
  // which of the ticket's second-drum numbers were drawn, and the tier
  // ("4+1") with the prize it wins (0 the best; -1 none or not known).
  bool extraShown = false;
  std::vector<bool> extraMatched;
  int extraMatches = 0;
  int prize = -1;
  // ClipJackpot (every number), ClipNearWin (one or two short), ClipSmallWin
  // (three short of six); none otherwise and whenever no result is shown.
  std::optional<SoundClip> clip;
};

// `index` counts from 0.
TicketResult ResultOfTicket(const TicketSet& set, int index, const DrawRecord& winning,
                            bool winningNumbersEntered);

struct ListingLine {
  std::string text;
  Rgb color = kBlack;
  // Drawn with the tab stops (the column heading and the ticket lines).
  bool tabbed = false;
  // Ticket lines: the ticket's result (index counts from 0); -1 for headings.
  int ticket = -1;
  TicketResult result;
};

// Every line of the listing, top to bottom: the four heading lines in blue,
// then one line per ticket, red when three or more numbers match. The
// winning numbers are listed in ascending order (the drawing keeps the order
// they were entered in); a set that came from no wheel says "Manual tickets"
// where a wheel's guarantee would stand.
// What the listing knows of the set's game beyond the set itself: the name
// of its second drum's numbers and the matches that win a prize.
struct ListingGame {
  std::string extraName;
  std::vector<PrizeTier> tiers;
};
// The open database's game when its second drum is the set's.
ListingGame ListingGameOf(const ProgramState& state);

// A set with a second drum shows each ticket's second-drum numbers in a
// column of their own under the drum's name; against a drawing that gives
// the second drum's numbers the result is the tier, "4+1", with "Prize %d"
// after it where the game's tiers list one (and the line is red when a
// prize is won, or without tiers when three or more numbers match).
std::vector<ListingLine> TicketListingLines(const TicketSet& set, const DrawRecord& winning,
                                            bool winningNumbersEntered, const ListingGame& game = {});
std::vector<ListingLine> TicketListingLines(const ProgramState& state);

// The tab stops the lines are drawn with: kListingTabStops, each moved
// right where the text before it would reach it (its column's widest text
// and one blank), and stops added for the columns beyond them. Lines that
// fit the fixed stops keep them exactly.
std::vector<int> ListingTabStops(const std::vector<ListingLine>& lines,
                                 const std::function<int(const std::string&)>& width);

// The scroller: one character width across and one line height down.
// 80 columns and ticketCount + 4 lines.
ScrollRange TicketScrollRange(const TicketSet& set);

// How far the text of `lines` reaches, in scroll units: the columns up to
// the right end of the widest line (drawn from kListingLeft, tabs laid out
// as painted; `width` measures a piece of text) and the number of lines.
ScrollRange ListingTextRange(const std::vector<ListingLine>& lines, int charWidth,
                             const std::function<int(const std::string&)>& width);

// Line height and character width measured on the canvas.
struct ListingMetrics {
  int lineHeight = 0;
  int charWidth = 0;
};
ListingMetrics MeasureListing(Canvas& canvas);

// Paints the listing in listing coordinates (the caller moves them with the
// scroll position): the play-slip picture tiled from (0, 0) over 80 columns
// plus the window's width and ticketCount + 3 lines plus its height, then
// the lines with a transparent background, each drawn number of a ticket
// marked behind it as a highlighter would. While resultsAnnounced is 0 each
// ticket's clip plays after its line is drawn; resultsAnnounced is 1 at the end.
void PaintTicketListing(Canvas& canvas, ProgramState& state, ClipPlayer& clips, Extent window);

}  // namespace pelmora
