// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_sound_device.h"
#include "platform/recording_canvas.h"
#include "common/sound_clips.h"

namespace pelmora {
namespace {

// The tickets are laid out flat, and each number goes into the chosen list once, in the order it
// first appears. All tickets need the given size. More different numbers than chosenNumbers has
// slots would run past its end.
TicketSet MakeSet(int pick, const std::vector<std::vector<int16_t>>& tickets) {
  TicketSet set;
  set.header.description = "Listing test";
  set.header.numbersPerTicket = static_cast<int16_t>(pick);
  set.header.ticketCount = static_cast<int16_t>(tickets.size());
  set.header.guaranteeMatch = 3;
  set.header.guaranteeIf = static_cast<int16_t>(pick);
  std::vector<int16_t> chosen;
  for (const auto& ticket : tickets) {
    for (int16_t n : ticket) {
      set.tickets.push_back(n);
      if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) chosen.push_back(n);
    }
  }
  set.header.numbersToWheel = static_cast<int16_t>(chosen.size());
  std::copy(chosen.begin(), chosen.end(), set.chosenNumbers.begin());
  return set;
}

// Slots without a number keep their default, and the numbers are stored in the order given. The
// array has seven slots, so no more than seven may be passed.
DrawRecord Draw(std::vector<int16_t> numbers, int16_t bonus = 0) {
  DrawRecord draw;
  std::copy(numbers.begin(), numbers.end(), draw.numbers.begin());
  draw.bonus = bonus;
  return draw;
}

// The winning draw is stored even when it counts as not entered, so a test can show that the flag
// alone hides the results.
ProgramState StateWith(TicketSet set, const DrawRecord& draw, bool entered = true) {
  ProgramState state;
  state.ticketSet = std::move(set);
  state.winningDraw = draw;
  state.winningNumbersEntered = entered ? 1 : 0;
  return state;
}

// Each drawn number of a ticket is marked behind its place on the line, and
// so is a ticket's own bonus when it was drawn; tickets made by hand say so.
TEST(TicketListingTest, DrawnNumbersAreMarkedWhereTheyStandAndManualTicketsSaySo) {
  TicketSet set = MakeSet(6, {{1, 2, 3, 14, 25, 36}, {7, 8, 9, 10, 11, 12}});
  set.hasBonus = 1;
  set.bonusNumbers = {5, 7};
  // With no guarantee in the header, the second line gives the text for manual tickets instead of
  // a guarantee.
  set.header.guaranteeMatch = 0;
  set.header.guaranteeIf = 0;
  ProgramState state = StateWith(set, Draw({36, 2, 1, 40, 41, 42}, 7));
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  PaintTicketListing(canvas, state, clips, {300, 200});
  const auto text = canvas.TextCalls();
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(text[1].text, kManualTicketsText);
  // The drawing was entered as 36, 2, 1 and is shown ascending, each number padded to two places
  // and the bonus set apart.
  EXPECT_EQ(text[2].text, "Number of Tickets : 2,   Winning Numbers :  1, 2,36,40,41,42  7");

  constexpr int w = RecordingCanvas::kCharWidth;
  constexpr int h = RecordingCanvas::kLineHeight;
  std::vector<std::pair<int, int>> marks;  // left edge, line
  for (const CanvasCall& r : canvas.CallsOf(CanvasCall::Kind::Rectangle)) {
    EXPECT_EQ(r.brush.color, kMatchMark);
    EXPECT_EQ(r.points[1].x - r.points[0].x, 2 * w + 2) << "two digits and a pixel either side";
    // A rectangle starts one pixel below the top of its line, and dividing by the line height
    // drops that pixel and gives the line index.
    marks.push_back({r.points[0].x, r.points[0].y / h});
  }
  // Ticket 1: 01, 02 and 36 (the first, second and sixth number) from the
  // second stop; ticket 2: its own bonus 07 in the bonus column.
  const int numbers = 2 + 75;
  // The bonus text begins with three blanks, so its digits start three characters after the stop.
  const int bonus = 2 + 220 + 3 * w;
  // Every number takes three characters with its dash, which puts the second at 3 and the sixth at
  // 15 characters. The 7 among ticket 2's main numbers gets no mark, as it was drawn only as the
  // bonus.
  EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{
                       {numbers - 1, 4}, {numbers + 3 * w - 1, 4}, {numbers + 15 * w - 1, 4}, {bonus - 1, 5}}));
  // The marks lie under the text: a line's marks are drawn before it.
  const auto& calls = canvas.calls();
  // The search returns the position of the first call of a kind on a line. When there is none it
  // returns the number of calls, so a missing mark fails the check below.
  auto firstAt = [&](CanvasCall::Kind kind, int y) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].kind != kind) continue;
      const int top = kind == CanvasCall::Kind::Rectangle ? calls[i].points[0].y - 1 : calls[i].y;
      if (top == y) return i;
    }
    return calls.size();
  };
  for (int line : {4, 5}) {
    EXPECT_LT(firstAt(CanvasCall::Kind::Rectangle, line * h), firstAt(CanvasCall::Kind::TabbedText, line * h));
  }
}

TEST(TicketListingTest, PaintsTheHeadingAndTicketLinesWithTheirColoursAndStops) {
  TicketSet set = MakeSet(6, {{1, 2, 3, 14, 25, 36}, {7, 8, 9, 10, 11, 12}});
  // Twelve different numbers are on the tickets, but the heading must follow the header and list
  // only the first nine.
  set.header.numbersToWheel = 9;
  // Ticket 1 matches three numbers and turns red. Ticket 2 matches none but holds the bonus 7,
  // which is noted on its line without changing its colour.
  ProgramState state = StateWith(set, Draw({3, 2, 1, 40, 41, 42}, 7));
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  PaintTicketListing(canvas, state, clips, {300, 200});

  const auto text = canvas.TextCalls();
  ASSERT_EQ(text.size(), 6u);
  const std::vector<std::string> expected = {
      "9 Numbers Entered : 1,2,3,14,25,36,7,8,9",  // first numbersToWheel chosen numbers
      "Prize Guarantee : 3/6 if 6",
      "Number of Tickets : 2,   Winning Numbers :  1, 2, 3,40,41,42  7",
      "Ticket #\t        Ticket\tResults",
      "    1 \t01-02-03-14-25-36\t     3/6",
      "    2 \t07-08-09-10-11-12\t     0/6+Bonus",
  };
  for (size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text[i].text, expected[i]);
    EXPECT_EQ(text[i].x, 2);
    EXPECT_EQ(text[i].y, static_cast<int>(i) * RecordingCanvas::kLineHeight);
    EXPECT_TRUE(text[i].transparent);
    // The first three lines are plain text; from the column headings on, lines are drawn with tab
    // stops.
    EXPECT_EQ(text[i].kind, i < 3 ? CanvasCall::Kind::Text : CanvasCall::Kind::TabbedText);
  }
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text[i].textColor, kBlue) << i;
  EXPECT_EQ(text[4].textColor, kRed);
  EXPECT_EQ(text[5].textColor, kBlack);

  EXPECT_EQ(text[4].tabStops, (std::vector<int>{75, 220, 275}));
  // Stops are measured from the left margin of 2, so 75 and 220 become 77 and 222. The 17
  // characters of the numbers end at 77 + 136 = 213, short of the next stop.
  EXPECT_EQ(text[4].tabOrigin, 2);
  // With 8-pixel characters the pieces land on the stops 77 and 222.
  EXPECT_EQ(text[4].pieces, (std::vector<TextPiece>{{2, "    1 "}, {77, "01-02-03-14-25-36"}, {222, "     3/6"}}));
  EXPECT_EQ(text[3].pieces, (std::vector<TextPiece>{{2, "Ticket #"}, {77, "        Ticket"}, {222, "Results"}}));
}

TEST(TicketListingTest, BonusColumnAndTheTicketsOwnBonus) {
  TicketSet set = MakeSet(5, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  set.hasBonus = 1;
  // The bonus numbers are chosen crosswise: the drawn 4 is a main number of ticket 1 but the own
  // bonus of ticket 2.
  set.bonusNumbers = {11, 4};
  const auto lines = TicketListingLines(StateWith(set, Draw({1, 2, 3, 30, 31}, 4)));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].text, "Ticket #\t        Ticket\tBonus\tResults");
  // Ticket 1 holds the winning bonus 4 among its numbers but its own bonus is 11.
  EXPECT_EQ(lines[4].text, "    1 \t01-02-03-04-05\t   11    \t     3/5");
  // With its own bonus column, a ticket is compared by that number and not by its main numbers, so
  // only ticket 2 earns the bonus.
  EXPECT_EQ(lines[5].text, "    2 \t06-07-08-09-10\t   04    \t     0/5+Bonus");
  EXPECT_EQ(lines[4].result.clip, ClipNearWin);
}

TEST(TicketListingTest, WinningNumbersOfAnotherPickSizeShowNoResults) {
  // Six winning numbers cannot be compared with tickets of five. The heading still shows them,
  // while the ticket line has no result, no red and no sound, although all five numbers were
  // drawn.
  ProgramState state = StateWith(MakeSet(5, {{1, 2, 3, 4, 5}}), Draw({1, 2, 3, 4, 5, 6}, 9));
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  PaintTicketListing(canvas, state, clips, {100, 100});
  const auto text = canvas.TextCalls();
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(text[2].text, "Number of Tickets : 1,   Winning Numbers :  1, 2, 3, 4, 5, 6  9");
  EXPECT_EQ(text[4].text, "    1 \t01-02-03-04-05");
  EXPECT_EQ(text[4].textColor, kBlack);
  EXPECT_TRUE(clips.played.empty());
}

TEST(TicketListingTest, NoWinningNumbersEnteredNoResultsOrHeadingNumbers) {
  const auto lines = TicketListingLines(StateWith(MakeSet(6, {{1, 2, 3, 4, 5, 6}}), Draw({1, 2, 3, 4, 5, 6}), false));
  EXPECT_EQ(lines[2].text, "Number of Tickets : 1, ");
  EXPECT_EQ(lines[4].text, "    1 \t01-02-03-04-05-06");
  // A result that is not shown also carries no clip, so nothing is played for tickets without a
  // drawing.
  EXPECT_FALSE(lines[4].result.shown);
  EXPECT_FALSE(lines[4].result.clip);
}

TEST(TicketListingTest, ResultsMarksAndClips) {
  struct Case {
    int pick;
    std::vector<int16_t> ticket;
    std::vector<int16_t> drawn;
    int16_t bonus;
    const char* ending;
    bool red;
    const char* clip;  // "" for none
  };
  // Colour and clip depend on the ticket size as well as on the matches. Three matches give the
  // small win clip for six numbers but the near win clip for five, and four of seven are red
  // without any clip.
  const Case cases[] = {
      {6, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 0, "6/6", true, "ClipJackpot"},
      {6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 40}, 0, "5/6", true, "ClipNearWin"},
      {6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 40, 41}, 0, "4/6", true, "ClipNearWin"},
      {6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, 0, "3/6", true, "ClipSmallWin"},
      {6, {1, 2, 3, 4, 5, 6}, {1, 2, 40, 41, 42, 43}, 5, "2/6+Bonus", false, ""},
      {5, {1, 2, 3, 4, 5}, {1, 2, 3, 40, 41}, 0, "3/5", true, "ClipNearWin"},
      {5, {1, 2, 3, 4, 5}, {1, 2, 40, 41, 42}, 0, "2/5", false, ""},
      {7, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 40, 41, 42}, 0, "4/7", true, ""},
      {7, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, 0, "7/7", true, "ClipJackpot"},
      // The winning bonus never counts as a match.
      {6, {1, 2, 3, 4, 5, 6}, {1, 2, 40, 41, 42, 43}, 3, "2/6+Bonus", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    const auto lines = TicketListingLines(StateWith(MakeSet(c.pick, {c.ticket}), Draw(c.drawn, c.bonus)));
    const ListingLine& line = lines.back();
    const std::string text = line.text;
    // Only the end of the line is compared, since the ticket number, the main numbers and the
    // padding come before the result.
    EXPECT_EQ(text.substr(text.size() - std::string(c.ending).size()), c.ending);
    EXPECT_EQ(line.color, c.red ? kRed : kBlack);
    // A result without a clip is turned into an empty string, which lets the table hold both kinds
    // in one column.
    EXPECT_EQ(line.result.clip ? std::string(ClipName(*line.result.clip)) : "", c.clip);
  }
}

TEST(TicketListingTest, ClipsPlayOncePerTicketInOrderAndNeverOnARepaint) {
  // The tickets match 6, 3, 6 and 0 numbers. The third repeats the first in reverse, which shows
  // that order does not matter and that equal tickets each get their clip.
  ProgramState state = StateWith(
      MakeSet(6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, {6, 5, 4, 3, 2, 1}, {20, 21, 22, 23, 24, 25}}),
      Draw({1, 2, 3, 4, 5, 6}));
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  std::vector<size_t> linesDrawnAtClip;
  // The probe notes how many text lines the canvas holds at the moment a clip is played, then
  // passes the clip on to the fake player, which keeps the list of names.
  struct Probe final : ClipPlayer {
    RecordingCanvas& canvas;
    std::vector<size_t>& at;
    FakeClipPlayer& inner;
    Probe(RecordingCanvas& c, std::vector<size_t>& a, FakeClipPlayer& i) : canvas(c), at(a), inner(i) {}
    void PlayClip(SoundClip clip) override {
      at.push_back(canvas.TextCalls().size());
      inner.PlayClip(clip);
    }
    bool SoundOn() const override { return true; }
  } probe(canvas, linesDrawnAtClip, clips);

  PaintTicketListing(canvas, state, probe, {200, 200});
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipJackpot", "ClipSmallWin", "ClipJackpot"}));
  // Each clip follows its own line: tickets 1, 2 and 3 are text lines 5, 6 and 7.
  EXPECT_EQ(linesDrawnAtClip, (std::vector<size_t>{5, 6, 7}));
  // Painting records in the state that the results have been announced. That mark, and not the
  // canvas or the player, must keep the next paint silent.
  EXPECT_EQ(state.resultsAnnounced, 1);

  // Clearing the canvas makes the index 4 below refer to the first ticket of the new paint.
  canvas.Clear();
  PaintTicketListing(canvas, state, probe, {200, 200});
  // The count is still the three clips of the first paint.
  EXPECT_EQ(clips.played.size(), 3u);
  EXPECT_EQ(canvas.TextCalls()[4].textColor, kRed) << "the repaint keeps the colours";
}

TEST(TicketListingTest, PlaySlipTilesCoverTheListingAndTheWindow) {
  ProgramState state = StateWith(MakeSet(6, {{1, 2, 3, 4, 5, 6}}), Draw({1}), false);
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  // 80 columns of 8 plus 100 = 740 across; (1 + 3) lines of 16 plus 30 = 94 down.
  PaintTicketListing(canvas, state, clips, {100, 30});
  const auto tiles = canvas.CallsOf(CanvasCall::Kind::Bitmap);
  ASSERT_EQ(tiles.size(), 10u);  // x = 0, 80, ..., 720 in one row of 274
  // Tiles are 80 pixels wide and laid from the left; the last one starts at 720 and covers the
  // edge at 740.
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].bitmapId, kBitmapPlaySlip);
    EXPECT_EQ(tiles[i].x, static_cast<int>(i) * 80);
    EXPECT_EQ(tiles[i].y, 0);
  }
  EXPECT_EQ(canvas.calls().front().kind, CanvasCall::Kind::Bitmap) << "the tiles come first";

  canvas.Clear();
  // A tile is also started exactly on the edge. The width is 640 here, which gives starts from 0
  // to 640, nine in a row, and the bottom at 64 + 210 = 274 starts the second row.
  PaintTicketListing(canvas, state, clips, {0, 210});  // bottom 274: a second row at 274
  EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Bitmap).size(), 2u * 9u);
}

TEST(TicketListingTest, CountOfWinningNumbersStopsAtTheFirstEmptySlot) {
  // The first slot is counted without looking at it, so an empty drawing gives 1 and a leading 0
  // does not end the count. From the second slot on, the first 0 stops it, and the 4 behind a gap
  // is not counted.
  EXPECT_EQ(CountWinningNumbers(Draw({})), 1);
  EXPECT_EQ(CountWinningNumbers(Draw({0, 5})), 2);
  EXPECT_EQ(CountWinningNumbers(Draw({1, 2, 0, 4})), 2);
  EXPECT_EQ(CountWinningNumbers(Draw({1, 2, 3, 4, 5, 6, 7})), 7);
}

TEST(TicketListingTest, ALongPathTitlesTheWindowWithItsFileNameFirst) {
  // A short path stays whole, while a long one is turned round so that its file name remains
  // readable. A file directly under the root keeps "/" as its folder. A long name without any
  // folder has nothing to move and is left alone.
  const std::pair<std::string, std::string> cases[] = {
      {"Untitled", "Untitled"},
      {"/home/p/week1.tkt", "/home/p/week1.tkt"},
      {"/home/player/lotto/sets/saturday/week1.tkt", "week1.tkt - /home/player/lotto/sets/saturday"},
      {"/" + std::string(45, 'n') + ".tkt", std::string(45, 'n') + ".tkt - /"},
      {std::string(45, 'n') + ".tkt", std::string(45, 'n') + ".tkt"},
  };
  for (const auto& [caption, title] : cases) EXPECT_EQ(TicketWindowTitle(caption), title) << caption;
}

TEST(TicketListingTest, TextRangeReachesTheRightEndOfTheWidestLine) {
  // Text is measured at 10 pixels a character, which makes the expected widths easy to work out by
  // hand.
  const auto tenEach = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
  ListingLine heading;
  heading.text = std::string(30, 'x');  // 2 + 300 px
  ListingLine tabbed;
  tabbed.tabbed = true;
  tabbed.text = "ab\tcd\tlast";  // "last" starts at the stop 2 + 220 and ends at 262
  // A width of 302 pixels needs 31 columns of 10, because a part of a column counts as a whole
  // one. The tabbed line ending at 262 needs 27 in the same way.
  EXPECT_EQ(ListingTextRange({heading}, 10, tenEach), (ScrollRange{31, 1}));
  EXPECT_EQ(ListingTextRange({tabbed, tabbed}, 10, tenEach), (ScrollRange{27, 2}));
  EXPECT_EQ(ListingTextRange({}, 10, tenEach), (ScrollRange{0, 0}));

  // The limit is what does not fit in the window: 31 - 20 = 11 columns and 18 - 10 = 8 lines. A
  // window larger than the text gives 0, never a negative limit.
  EXPECT_EQ(ScrollLimits({31, 18}, 20, 10), (ScrollRange{11, 8}));
  EXPECT_EQ(ScrollLimits({31, 18}, 40, 30), (ScrollRange{0, 0}));
}

// A game's tickets show their second-drum numbers under the drum's name and,
// against a drawing that gives that drum, the tier and prize they won.
TEST(TicketListingTest, SecondDrumNumbersTiersAndPrizes) {
  TicketSet set = MakeSet(5, {{1, 2, 3, 4, 5}, {1, 2, 40, 41, 42}});
  set.gameHighest = 69;
  set.extraCount = 1;
  set.extraHighest = 26;
  set.extraNumbers = {7, 9};
  // Ticket 1 matches 1, 2, 3 and 4 and its own 7 is the drawn extra number. Ticket 2 matches 1 and
  // 2, and its 9 was not drawn.
  DrawRecord draw = Draw({30, 1, 2, 3, 4});
  draw.extra = {7, 0};
  const LottoGame* powerball = FindPresetGame("Powerball");
  // The test stops here if the preset is missing, because the next line reads its tiers through
  // the pointer.
  ASSERT_NE(powerball, nullptr);
  const ListingGame game{"Powerball", powerball->rules.tiers};

  auto lines = TicketListingLines(set, draw, true, game);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].text, "Number of Tickets : 2,   Winning Numbers :  1, 2, 3, 4,30 +  7");
  EXPECT_EQ(lines[3].text, "Ticket #\t        Ticket\tPowerball\tResults");
  EXPECT_EQ(lines[4].text, "    1 \t01-02-03-04-05\t   07    \t     4+1  Prize 3");
  EXPECT_EQ(lines[5].text, "    2 \t01-02-40-41-42\t   09    \t     2+0");
  EXPECT_EQ(lines[4].color, kRed);
  EXPECT_EQ(lines[5].color, kBlack) << "2+0 wins nothing";
  // The prize is kept as an index from 0, so 2 is shown as "Prize 3".
  EXPECT_EQ(lines[4].result.prize, 2);

  // Without the drum's name and tiers: "Extra", the tier alone, red from three matches.
  lines = TicketListingLines(set, draw, true);
  EXPECT_EQ(lines[3].text, "Ticket #\t        Ticket\tExtra\tResults");
  EXPECT_EQ(lines[4].text, "    1 \t01-02-03-04-05\t   07    \t     4+1");
  EXPECT_EQ(lines[4].color, kRed);
  // A drawing without the second drum's numbers shows the matches as ever.
  lines = TicketListingLines(set, Draw({30, 1, 2, 3, 4}), true, game);
  EXPECT_EQ(lines[4].text, "    1 \t01-02-03-04-05\t   07    \t     4/5");

  // Painted: the drawn Powerball is marked in its column, which the measured
  // stops keep apart from the results.
  ProgramState state = StateWith(set, draw);
  RecordingCanvas canvas;
  FakeClipPlayer clips;
  PaintTicketListing(canvas, state, clips, {300, 200});
  constexpr int w = RecordingCanvas::kCharWidth;
  constexpr int h = RecordingCanvas::kLineHeight;
  std::vector<std::pair<int, int>> marks;
  for (const CanvasCall& r : canvas.CallsOf(CanvasCall::Kind::Rectangle)) marks.push_back({r.points[0].x, r.points[0].y / h});
  const int numbers = 2 + 75;
  const int extra = 2 + 220 + 3 * w;
  // Ticket 1 has four marks, three characters apart, and one in the extra column. Ticket 2 has
  // marks on 1 and 2 only, since its 9 was not drawn.
  EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{
                       {numbers - 1, 4}, {numbers + 3 * w - 1, 4}, {numbers + 6 * w - 1, 4}, {numbers + 9 * w - 1, 4},
                       {extra - 1, 4}, {numbers - 1, 5}, {numbers + 3 * w - 1, 5}}));
  const auto text = canvas.TextCalls();
  ASSERT_EQ(text.size(), 6u);
  // "   07    " from 222 ends at 294: the results' stop moves past it.
  EXPECT_EQ(text[4].tabStops, (std::vector<int>{75, 220, 300}));
  EXPECT_EQ(text[4].pieces.back(), (TextPiece{302, "     4+1"}));
}

// The stops move right only where a column's text would reach them, and a
// column beyond the three fixed stops gets one of its own.
TEST(TicketListingTest, TabStopsAreMeasuredFromTheText) {
  const auto tenEach = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
  auto tabbed = [](std::string text) {
    ListingLine line;
    line.tabbed = true;
    line.text = std::move(text);
    return line;
  };
  struct Case {
    std::vector<std::string> lines;
    std::vector<int> stops;
  };
  // Text behind the last tab moves no stop, however long, because no column follows it. In the
  // third case the second stop moves to 285, past the fixed third stop, so that one is moved on to
  // 295 to keep the stops ascending.
  const Case cases[] = {
      {{"ab\tcd\tlast"}, {75, 220, 275}},
      {{"ab\tcd\tef\tlast and long"}, {75, 220, 275}},
      // 20 characters from 77 end at 277, a blank more is 287 from the left edge.
      {{"ab\t" + std::string(20, 'x') + "\tr"}, {75, 285, 275 + 10 + 10}},
      {{"a\tb\tc\td\te"}, {75, 220, 275, 295}},
      // The widest line of a column decides; headings without tabs do not count.
      {{"ab\tcd\tr", "ab\t" + std::string(15, 'y') + "\tr"}, {75, 235, 275}},
  };
  for (const Case& c : cases) {
    std::vector<ListingLine> lines;
    for (const std::string& text : c.lines) lines.push_back(tabbed(text));
    // The heading is 600 pixels wide and would push every stop to the right if lines without tabs
    // were measured.
    ListingLine heading;
    heading.text = std::string(60, 'h');
    lines.push_back(heading);
    EXPECT_EQ(ListingTabStops(lines, tenEach), c.stops) << c.lines.front();
  }
}

TEST(TicketListingTest, ScrollRangeIsEightyColumnsAndFourLinesMoreThanTickets) {
  // One ticket gives 1 + 4 = 5 lines and fourteen give 18. The tickets may be identical, since
  // only their number counts.
  EXPECT_EQ(TicketScrollRange(MakeSet(6, {{1, 2, 3, 4, 5, 6}})), (ScrollRange{80, 5}));
  EXPECT_EQ(TicketScrollRange(MakeSet(5, std::vector<std::vector<int16_t>>(14, {1, 2, 3, 4, 5}))),
            (ScrollRange{80, 18}));
}

}  // namespace
}  // namespace pelmora
