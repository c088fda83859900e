// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/report_printout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "platform/fake_printer.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

// Lays out ticket lists and frequency charts on recording canvases and compares the recorded
// texts, bars and lines with positions worked out by hand. Tests go through a fake printer when
// the whole job matters, or call the printout's steps directly when one page or another font is
// wanted. The expected line counts, scale and bar spacing follow from the fixed character size
// below, so a change of that size changes the worked numbers too. Ticket and drawing makers give
// predictable data, and the paper sizes are shared by both kinds of printout.
constexpr int kCharW = RecordingCanvas::kCharWidth;  // 8
constexpr int kLineH = RecordingCanvas::kLineHeight;  // 16

// `count` pick-5 tickets numbered so that each one is told apart.
TicketSet MakeTickets(int count, bool bonus = false) {
  TicketSet set;
  set.header.numbersToWheel = 10;
  set.header.ticketCount = static_cast<int16_t>(count);
  set.header.guaranteeMatch = 3;
  set.header.numbersPerTicket = 5;
  set.header.guaranteeIf = 4;
  for (int i = 0; i < 10; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(3 * i + 4);
  for (int t = 0; t < count; ++t) {
    // Five numbers in a row that wrap from 39 to 1: the ticket at index 38 is 39, 1, 2, 3, 4. The
    // numbers repeat after 39 tickets, but the printed ticket number still tells them apart.
    for (int k = 0; k < 5; ++k) set.tickets.push_back(static_cast<int16_t>((t + k) % 39 + 1));
    // Bonus numbers run from 1 to 12 and start again, so index 5 has bonus 6.
    if (bonus) set.bonusNumbers.push_back(static_cast<int16_t>(t % 12 + 1));
  }
  set.hasBonus = bonus ? 1 : 0;
  return set;
}

// Keeps the texts in the order they were drawn and drops their positions, for comparing what pages
// say.
std::vector<std::string> Texts(const RecordingCanvas& page) {
  std::vector<std::string> texts;
  for (const auto& call : page.TextCalls()) texts.push_back(call.text);
  return texts;
}

// Every text, line and polygon of the page lies inside `area` (texts
// measured `charWidth` by `lineHeight` a character).
void ExpectInside(const RecordingCanvas& page, const PageRect& area, const std::string& where,
                  int charWidth = kCharW, int lineHeight = kLineH) {
  for (const auto& call : page.calls()) {
    if (call.kind == CanvasCall::Kind::Text || call.kind == CanvasCall::Kind::TabbedText) {
      // A tabbed text is stored as pieces, each with its own x, so each column is measured where
      // it really stands.
      for (const auto& piece : call.pieces) {
        const int width = static_cast<int>(piece.text.size()) * charWidth;
        EXPECT_TRUE(piece.x >= area.left && piece.x + width <= area.right && call.y >= area.top &&
                    call.y + lineHeight <= area.bottom)
            << where << ": \"" << piece.text << "\" at " << piece.x << "," << call.y;
      }
    } else {
      for (const Point& p : call.points) {
        // Points must stay short of the right and bottom edges, while a text may end exactly on
        // them.
        EXPECT_TRUE(p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom)
            << where << ": point " << p.x << "," << p.y;
      }
    }
  }
}

// A4 and Letter at 96 units per inch, portrait and landscape, less 10 mm
// margins; the last one is placed away from the page's corner.
const std::map<std::string, PageRect>& PageSizes() {
  // A4 is 210 mm wide: 190 mm are left between the margins, and 190 / 25.4 * 96 is about 718. The
  // table is built on the first call and shared after that.
  static const std::map<std::string, PageRect> sizes{
      {"A4 portrait", {0, 0, 718, 1047}},
      {"A4 landscape", {0, 0, 1047, 718}},
      {"Letter portrait", {0, 0, 740, 980}},
      {"Letter landscape", {0, 0, 980, 740}},
      {"A4 offset", {38, 38, 756, 1085}},
  };
  return sizes;
}

// --- Ticket pages ---------------------------------------------------------------

TEST(TicketPrintoutTest, EveryTicketOnceInOrderWithTheHeadingOnEveryPage) {
  const TicketSet set = MakeTickets(150);
  FakePrinter printer;
  ReportPrintout printout = ReportPrintout::Tickets("C:/sets/my.tkt", set);
  const PrintResult result = printer.Print(nullptr, printout);
  ASSERT_TRUE(result.printed()) << result.reason;

  // 1047 / 16 gives 65 whole lines, less three of heading. The 150 tickets then fill pages of 62,
  // 62 and 26.
  const int lines = 1047 / kLineH - 3;  // 62
  EXPECT_EQ(printout.ticketLayout().linesPerPage, lines);
  ASSERT_EQ(printer.jobs[0].pages.size(), 3u);
  EXPECT_EQ(printer.jobs[0].title, "C:/sets/my.tkt");

  // Runs on from page to page, so a ticket that is skipped, repeated or out of order breaks the
  // comparison below.
  int next = 0;
  for (size_t p = 0; p < 3; ++p) {
    const auto texts = printer.jobs[0].pages[p].TextCalls();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "10 Numbers Entered : 4,7,10,13,16,19,22,25,28,31");
    EXPECT_EQ(texts[1].text, "Prize Guarantee : 3 out of 5 if 4");
    EXPECT_EQ(texts[2].text, "Number of Tickets : 150 ");
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(texts[static_cast<size_t>(k)].x, 2);
      EXPECT_EQ(texts[static_cast<size_t>(k)].y, k * kLineH);
    }
    for (size_t k = 3; k < texts.size(); ++k) {
      EXPECT_EQ(texts[k].text, TicketPrintLine(set, next));
      EXPECT_EQ(texts[k].y, static_cast<int>(k) * kLineH);
      ++next;
    }
  }
  EXPECT_EQ(next, 150);
  EXPECT_EQ(TicketPrintLine(set, 0), "Ticket Number   1 :\t01-02-03-04-05");
  // Index 149 starts at 149 % 39 + 1 = 33.
  EXPECT_EQ(TicketPrintLine(set, 149), "Ticket Number 150 :\t33-34-35-36-37");
}

TEST(TicketPrintoutTest, PageCountAtTheEdges) {
  const int lines = 1047 / kLineH - 3;
  struct Case {
    int tickets;
    size_t pages;
  };
  // A set without tickets still gets a page for its heading. A full page of 62 must not bring an
  // empty one after it, and the 63rd ticket starts page two.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{lines, 1}, Case{lines + 1, 2}, Case{2 * lines, 2}}) {
    const TicketSet set = MakeTickets(c.tickets);
    FakePrinter printer;
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set);
    ASSERT_TRUE(printer.Print(nullptr, printout).printed());
    EXPECT_EQ(printer.jobs[0].pages.size(), c.pages) << c.tickets << " tickets";
    EXPECT_EQ(printout.ticketLayout().pageCount, static_cast<int>(c.pages)) << c.tickets << " tickets";
    if (c.tickets == 0) {
      EXPECT_EQ(Texts(printer.jobs[0].pages[0]).size(), 3u);
    }
  }
}

TEST(TicketPrintoutTest, NumbersWithLeadingZerosAndTheBonusColumn) {
  TicketSet set = MakeTickets(2, true);
  // The tickets lie one after another in a flat list, five numbers each, with one bonus number for
  // each ticket.
  set.tickets = {7, 10, 21, 3, 39, 1, 2, 3, 4, 5};
  set.bonusNumbers = {9, 10};
  EXPECT_EQ(TicketPrintLine(set, 0), "Ticket Number   1 :\t07-10-21-03-39    09");
  EXPECT_EQ(TicketPrintLine(set, 1), "Ticket Number   2 :\t01-02-03-04-05    10");
  // The flag decides whether the bonus column is printed. The bonus numbers themselves are still
  // in the set.
  set.hasBonus = 0;
  EXPECT_EQ(TicketPrintLine(set, 0), "Ticket Number   1 :\t07-10-21-03-39");
}

TEST(TicketPrintoutTest, NumbersStartRightOfTheWidestLabel) {
  // "Ticket Number %3d :" is 152 units wide here and "Ticket Number 1000 :"
  // 160: a single stop at 150 would glue either to its numbers.
  for (const int count : {5, 1000}) {
    const TicketSet set = MakeTickets(count);
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set);
    RecordingCanvas page;
    // No call to BeginPrinting comes first, so PrintPage has to work out the layout by itself.
    printout.PrintPage(page, 1, kFakeA4Page);
    // The widest label is that of the last ticket. For 5 tickets it is padded to 19 characters,
    // and for 1000 it has 20.
    const int widestLabel = static_cast<int>(Format("Ticket Number %3d :", count).size()) * kCharW;
    int column = -1;
    for (const auto& call : page.CallsOf(CanvasCall::Kind::TabbedText)) {
      ASSERT_EQ(call.pieces.size(), 2u);
      // At least one blank's width must stay between the label and the numbers.
      EXPECT_GE(call.pieces[1].x, call.pieces[0].x + widestLabel + kCharW) << call.text;
      if (column < 0) column = call.pieces[1].x;
      EXPECT_EQ(call.pieces[1].x, column) << "numbers in one column";
    }
    EXPECT_GE(column, 2 + kTicketTabStop);
  }
}

TEST(TicketPrintoutTest, LongNumbersEnteredLineWrapsAndShortensThePage) {
  TicketSet set = MakeTickets(100);
  set.header.numbersToWheel = 60;
  // The numbers are entered from 60 down to 1, so the printed list must keep the order of entry.
  for (int i = 0; i < 60; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(60 - i);
  const PageRect narrow{0, 0, 400, 800};
  FakePrinter printer;
  printer.page = narrow;
  ReportPrintout printout = ReportPrintout::Tickets("Untitled", set);
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());

  const TicketPageLayout& layout = printout.ticketLayout();
  ASSERT_GT(layout.headerLines.size(), 3u);
  std::string joined;
  // The last two heading lines are the guarantee and the ticket count. The ones before them are
  // parts of the wrapped list, and joining them with nothing in between must give the whole text
  // back.
  for (size_t k = 0; k + 2 < layout.headerLines.size(); ++k) joined += layout.headerLines[k];
  std::string expected = "60 Numbers Entered : ";
  for (int n = 60; n >= 1; --n) expected += Format(n > 1 ? "%d," : "%d", n);
  EXPECT_EQ(joined, expected);
  const int headerLines = static_cast<int>(layout.headerLines.size());
  // 800 / 16 is 50 lines, and each extra line of heading takes one away from the tickets.
  EXPECT_EQ(layout.linesPerPage, 800 / kLineH - headerLines);

  int printed = 0;
  for (size_t p = 0; p < printer.jobs[0].pages.size(); ++p) {
    const auto& page = printer.jobs[0].pages[p];
    ExpectInside(page, narrow, "page " + std::to_string(p + 1));
    const auto tickets = page.CallsOf(CanvasCall::Kind::TabbedText);
    ASSERT_FALSE(tickets.empty());
    EXPECT_EQ(tickets.front().y, headerLines * kLineH) << "first ticket below the wrapped heading";
    printed += static_cast<int>(tickets.size());
  }
  EXPECT_EQ(printed, 100);
}

TEST(TicketPrintoutTest, APageIsDrawnFromItsNumberAlone) {
  const TicketSet set = MakeTickets(150);
  FakePrinter printer;
  ReportPrintout inOrder = ReportPrintout::Tickets("Untitled", set);
  ASSERT_TRUE(printer.Print(nullptr, inOrder).printed());

  ReportPrintout alone = ReportPrintout::Tickets("Untitled", set);
  RecordingCanvas page3;
  // Page 3 is drawn first and page 2 after it, on a printout that has printed nothing before. A
  // position carried over from the last page drawn would show here.
  alone.PrintPage(page3, 3, kFakeA4Page);
  EXPECT_EQ(Texts(page3), Texts(printer.jobs[0].pages[2]));
  EXPECT_FALSE(alone.HasNextPage());
  RecordingCanvas page2;
  alone.PrintPage(page2, 2, kFakeA4Page);
  EXPECT_EQ(Texts(page2), Texts(printer.jobs[0].pages[1]));
  // The answer goes with the page drawn last: there is a page after 2 but none after 3.
  EXPECT_TRUE(alone.HasNextPage());
}

TEST(TicketPrintoutTest, APageTooSmallIsRefusedAndNothingPrints) {
  const TicketSet set = MakeTickets(20);
  // The first page is 63 units high, which holds the heading's 48 but is one unit short of a
  // ticket line. The second is 150 wide, less than the 152 of a label.
  for (const PageRect page : {PageRect{0, 0, 718, 3 * kLineH + kLineH - 1}, PageRect{0, 0, 150, 1047}}) {
    FakePrinter printer;
    printer.page = page;
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set);
    const PrintResult result = printer.Print(nullptr, printout);
    EXPECT_EQ(result.outcome, PrintOutcome::Failed) << page.width() << "x" << page.height();
    EXPECT_FALSE(result.reason.empty());
    // The fake printer has a first page on record, but nothing may have been drawn on it.
    EXPECT_TRUE(printer.jobs[0].pages[0].calls().empty());
  }
}

TEST(TicketPrintoutTest, EveryTextInsideThePageOnEveryPaper) {
  TicketSet set = MakeTickets(300, true);
  // The list of 60 numbers makes a line of 191 characters, 1528 units, so it has to wrap on all
  // these papers.
  set.header.numbersToWheel = 60;
  for (int i = 0; i < 60; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  for (const auto& [name, area] : PageSizes()) {
    FakePrinter printer;
    printer.page = area;
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set);
    ASSERT_TRUE(printer.Print(nullptr, printout).printed()) << name;
    for (const auto& page : printer.jobs[0].pages) ExpectInside(page, area, name);
  }
}

// The winning numbers as the winning-number dialog leaves them: in the order
// entered, empty slots after them.
DrawRecord Winning(std::vector<int> numbers, int bonus) {
  DrawRecord draw;
  for (size_t i = 0; i < numbers.size(); ++i) draw.numbers[i] = static_cast<int16_t>(numbers[i]);
  draw.bonus = static_cast<int16_t>(bonus);
  return draw;
}

TEST(TicketPrintoutTest, WinningNumbersPutEachTicketsResultOnItsLine) {
  const TicketSet set = MakeTickets(150, true);
  const DrawRecord winning = Winning({5, 3, 1, 2, 4}, 6);
  FakePrinter printer;
  ReportPrintout printout = ReportPrintout::Tickets("Untitled", set, winning);
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());
  // The winning numbers add a fourth line to the heading: 65 - 4 = 61 tickets a page.
  const int lines = 1047 / kLineH - 4;
  EXPECT_EQ(printout.ticketLayout().linesPerPage, lines);

  // The listing serves as a second source: the tier printed at the end of a ticket's line must be
  // the one the listing shows for that ticket.
  const std::vector<ListingLine> listing = TicketListingLines(set, winning, true);
  int next = 0;
  for (const auto& page : printer.jobs[0].pages) {
    const auto texts = page.TextCalls();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2].text, "Number of Tickets : 150 ");
    // The numbers were entered as 5, 3, 1, 2, 4 and are printed in ascending order.
    EXPECT_EQ(texts[3].text, "Winning Numbers : 1,2,3,4,5  Bonus : 6    [ ] drawn");
    for (size_t k = 4; k < texts.size(); ++k, ++next) {
      // The results stand in one column.
      ASSERT_EQ(texts[k].pieces.size(), 3u);
      // The stop is measured from the text's left edge, which lies 2 units inside the page.
      EXPECT_EQ(texts[k].pieces[2].x, 2 + printout.ticketLayout().resultStop);
      const TicketResult result = ResultOfTicket(set, next, winning, true);
      EXPECT_EQ(texts[k].text, TicketPrintLine(set, next, result));
      // The tier reads as the listing's line ends.
      const std::string& shown = listing[static_cast<size_t>(next) + 4].text;
      // A tier such as "5/5" or "0/5+Bonus" has no blank in it, so it is what follows the last
      // blank of the listing's line.
      const std::string tier = shown.substr(shown.find_last_of(' ') + 1);
      EXPECT_EQ(texts[k].text.substr(texts[k].text.size() - tier.size()), tier) << next;
      // One bracket pair for each drawn number, the ticket's own bonus too.
      const auto drawn = std::count(result.matched.begin(), result.matched.end(), true) + (result.ownBonusMatched ? 1 : 0);
      EXPECT_EQ(std::count(texts[k].text.begin(), texts[k].text.end(), '['), drawn) << texts[k].text;
    }
  }
  EXPECT_EQ(next, 150);

  struct Expected {
    int ticket;
    std::string text;
  };
  // Tickets are given by index, one less than the printed number. Index 5 holds 6 to 10 with bonus
  // 6: it matches none of 1 to 5 but has the bonus. Index 38 wraps round and has four of the five.
  const Expected expected[] = {
      {0, "Ticket Number   1 :\t[01]-[02]-[03]-[04]-[05]    01\t5/5"},
      {1, "Ticket Number   2 :\t[02]-[03]-[04]-[05]-06    02\t4/5"},
      {5, "Ticket Number   6 :\t06-07-08-09-10    [06]\t0/5+Bonus"},
      {38, "Ticket Number  39 :\t39-[01]-[02]-[03]-[04]    03\t4/5"},
  };
  for (const auto& [ticket, text] : expected) {
    EXPECT_EQ(TicketPrintLine(set, ticket, ResultOfTicket(set, ticket, winning, true)), text);
  }
}

// A game's tickets print their second-drum numbers after a "+", the drawn
// ones bracketed, and the tier in the results' column.
TEST(TicketPrintoutTest, SecondDrumNumbersAndTiers) {
  TicketSet set;
  set.header = {"Manual", 10, 2, 0, 5, 0};
  // Two tickets of five numbers each. The second-drum numbers below are flat in the same way, two
  // a ticket: 3 and 11, then 7 and 12.
  set.tickets = {61, 2, 3, 4, 5, 1, 2, 40, 41, 42};
  set.gameHighest = 69;
  set.extraCount = 2;
  set.extraHighest = 12;
  set.extraNumbers = {3, 11, 7, 12};
  DrawRecord winning = Winning({61, 2, 3, 4, 30}, 0);
  winning.extra = {11, 12};
  // The five numbers were entered with 61 first and are sorted for the heading, apart from the
  // second drum's pair.
  EXPECT_EQ(WinningNumbersPrintLine(winning), "Winning Numbers : 2,3,4,30,61 + 11,12    [ ] drawn");
  EXPECT_EQ(TicketPrintLine(set, 0, ResultOfTicket(set, 0, winning, true)),
            "Ticket Number   1 :\t[61]-[02]-[03]-[04]-05  + 03 [11]\t4+1");
  EXPECT_EQ(TicketPrintLine(set, 1, ResultOfTicket(set, 1, winning, true)),
            "Ticket Number   2 :\t01-[02]-40-41-42  + 07 [12]\t1+1");
  EXPECT_EQ(TicketPrintLine(set, 1), "Ticket Number   2 :\t01-02-40-41-42  + 07 12");
  // Without the second drum's winning numbers the result is the plain one.
  EXPECT_EQ(TicketPrintLine(set, 0, ResultOfTicket(set, 0, Winning({61, 2, 3, 4, 30}, 0), true)),
            "Ticket Number   1 :\t[61]-[02]-[03]-[04]-05  + 03 11\t4/5");

  FakePrinter printer;
  ReportPrintout printout = ReportPrintout::Tickets("Untitled", set, winning);
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());
  const auto texts = printer.jobs[0].pages.at(0).TextCalls();
  // Four heading lines and two tickets.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[4].pieces.back().text, "4+1");
  EXPECT_EQ(texts[5].pieces.back().x, texts[4].pieces.back().x) << "one column of results";
}

TEST(TicketPrintoutTest, ResultsWithoutABonusOrWithTheWrongCountOfWinningNumbers) {
  const TicketSet set = MakeTickets(3);
  struct Case {
    DrawRecord winning;
    std::string heading;
    std::string first;
  };
  // The first ticket is 1 to 5, so 1 and 3 match in the first two cases. In the first case the
  // bonus 2 is among its numbers as well, which adds "+Bonus" to the tier but puts no bracket
  // round the 02.
  const Case cases[] = {
      // A set without bonus numbers wins "+Bonus" with the drawing's bonus among its numbers.
      {Winning({7, 1, 40, 3, 9}, 2), "Winning Numbers : 1,3,7,9,40  Bonus : 2    [ ] drawn",
       "Ticket Number   1 :\t[01]-02-[03]-04-05\t2/5+Bonus"},
      {Winning({7, 1, 40, 3, 9}, 0), "Winning Numbers : 1,3,7,9,40    [ ] drawn",
       "Ticket Number   1 :\t[01]-02-[03]-04-05\t2/5"},
      // Six numbers for pick-5 tickets: named, but no result is shown.
      {Winning({7, 1, 40, 3, 9, 11}, 0), "Winning Numbers : 1,3,7,9,11,40    [ ] drawn",
       "Ticket Number   1 :\t01-02-03-04-05"},
  };
  for (const Case& c : cases) {
    FakePrinter printer;
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set, c.winning);
    ASSERT_TRUE(printer.Print(nullptr, printout).printed());
    const auto texts = Texts(printer.jobs[0].pages[0]);
    // Four heading lines and three tickets. The winning numbers stay in the heading even when
    // their count does not fit the tickets.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[3], c.heading);
    EXPECT_EQ(texts[4], c.first);
  }
}

TEST(TicketPrintoutTest, LinesWithResultsStayInsideThePageOnEveryPaper) {
  TicketSet set = MakeTickets(300, true);
  for (int t = 0; t < 300; ++t) set.bonusNumbers[static_cast<size_t>(t)] = 12;
  // Every bonus number is the drawing's: the first line, all bracketed and
  // "5/5+Bonus", is the widest, not the last.
  for (const auto& [name, area] : PageSizes()) {
    FakePrinter printer;
    printer.page = area;
    ReportPrintout printout = ReportPrintout::Tickets("Untitled", set, Winning({1, 2, 3, 4, 5}, 12));
    ASSERT_TRUE(printer.Print(nullptr, printout).printed()) << name;
    for (const auto& page : printer.jobs[0].pages) ExpectInside(page, area, name);
  }
  // A page as wide as the plain lines need is too narrow for the bracketed ones.
  FakePrinter printer;
  // 322 units are just enough for a plain line: the left edge at 2, 152 of label and a blank's 8,
  // then 20 characters of numbers and bonus.
  printer.page = {0, 0, 2 + 160 + 20 * kCharW, 1047};
  ReportPrintout plain = ReportPrintout::Tickets("Untitled", set);
  EXPECT_TRUE(printer.Print(nullptr, plain).printed());
  ReportPrintout results = ReportPrintout::Tickets("Untitled", set, Winning({1, 2, 3, 4, 5}, 12));
  // With brackets the numbers and bonus alone take 32 characters, 256 units, where 160 are left,
  // and the tier comes after them.
  EXPECT_EQ(printer.Print(nullptr, results).outcome, PrintOutcome::Failed);
}

// --- Frequency chart pages ----------------------------------------------------

DrawRecord Drawing(int month, int day, std::vector<int> numbers, int bonus = 0) {
  DrawRecord record;
  // The date is filled in as year, day, month, while the arguments come month first.
  record.date = {96, static_cast<int8_t>(day), static_cast<int8_t>(month)};
  for (size_t k = 0; k < numbers.size(); ++k) record.numbers[k] = static_cast<int16_t>(numbers[k]);
  record.bonus = static_cast<int16_t>(bonus);
  return record;
}

// A 6/49 game with a bonus: `drawings` drawings, newest first, one a day
// from 12/28/96 back; number 49 is only ever the bonus.
DrawDatabase Game(int drawings) {
  DrawDatabase db;
  db.name = "Lotto 649               ";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = 1;
  for (int i = 0; i < drawings; ++i) {
    std::vector<int> numbers;
    // The six numbers are 8 apart on a circle of 48, so they never repeat within a drawing, and 49
    // cannot come up. Eight drawings in a row cover 1 to 48 once, so 40 drawings give each of
    // these numbers a count of 5.
    for (int k = 0; k < 6; ++k) numbers.push_back((i * 7 + k * 8) % 48 + 1);
    // A month has 28 drawings here: index 39 falls on 11/17. After 336 drawings the dates would
    // start again, since the year stays the same.
    db.draws.push_back(Drawing(12 - (i / 28) % 12, 28 - i % 28, numbers, 49));
  }
  return db;
}

// Relies on the drawings being newest first, as the range ends at the front one and starts at the
// back one. The database must hold at least one drawing.
StatsOptions WholeRange(const DrawDatabase& db) {
  StatsOptions range;
  range.mode = 2;
  range.endDate = db.draws.front().date;
  range.startDate = db.draws.back().date;
  return range;
}

// The numbers under the bars are told from other texts by their height alone, 10 units below the
// baseline.
std::vector<CanvasCall> NumberLabels(const RecordingCanvas& page, int baseline) {
  std::vector<CanvasCall> labels;
  for (const auto& call : page.CallsOf(CanvasCall::Kind::Text))
    if (call.y == baseline + 10) labels.push_back(call);
  return labels;
}

TEST(ChartPrintoutTest, BarsLabelsAverageAndLegendOnEveryPage) {
  const DrawDatabase db = Game(40);
  ReportPrintout printout = ReportPrintout::FrequencyChart(DatabasePrintTitle(db), db, WholeRange(db));
  FakePrinter printer;
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());

  const ChartPageLayout& layout = printout.chartLayout();
  EXPECT_EQ(printer.jobs[0].title, "Lotto 649");
  EXPECT_EQ(layout.drawCount, 40);
  // Six numbers a drawing, without the bonus: 240 / 49 is about 4.90.
  EXPECT_FLOAT_EQ(layout.average, 40.0f * 6 / 49);
  // Index 48 is number 49, which was the bonus of all 40 drawings and must still count 0.
  EXPECT_EQ(layout.counts[48].count, 0) << "the bonus is never counted";
  const int top = 50;
  const int below = 5 * kLineH + 3 * kLineH + 2;
  // The bars get what is left between the room above and the text below: 1047 - 50 - 130 = 867
  // units. With a highest count of 5 the scale is 173.4 and the baseline lies at 917.
  EXPECT_DOUBLE_EQ(layout.scale, static_cast<double>(1047 - top - below) / layout.highestCount);
  EXPECT_EQ(layout.baseline, static_cast<int>(layout.highestCount * layout.scale + top));
  // "12" is as wide as two letters here: the bars stand a label and a blank
  // apart, and the last one ends inside the page (x0 = 1, cw = 8).
  const int pitch = 2 * kCharW + kCharW;
  EXPECT_EQ(layout.pitch, pitch);
  // 690 / 24 gives 28 bars a page, so 49 numbers need two pages, of 28 and 21 bars.
  EXPECT_EQ(layout.numbersPerPage, (718 - 1 - kCharW - (pitch - 5)) / pitch);

  const int yb = layout.baseline;
  const int s_n = layout.numbersPerPage;
  std::vector<int> labelled;
  for (size_t p = 0; p < printer.jobs[0].pages.size(); ++p) {
    const RecordingCanvas& page = printer.jobs[0].pages[p];
    const int first = static_cast<int>(p) * s_n;
    const auto bars = page.CallsOf(CanvasCall::Kind::Polygon);
    const auto labels = NumberLabels(page, yb);
    // Bars and labels are paired by their order in the loop below, so there must be as many of one
    // as of the other.
    ASSERT_EQ(bars.size(), labels.size());
    for (size_t j = 0; j < bars.size(); ++j) {
      const int i = first + static_cast<int>(j);
      const int n = layout.counts[static_cast<size_t>(i)].count;
      // The first bar starts at 24 + 1 + 8 = 33 and is 19 wide, 5 less than the pitch. The 28th
      // ends at 700, inside the page's 718.
      const int x = pitch * (static_cast<int>(j) + 1) + 1 + kCharW;
      const int barTop = static_cast<int>(yb - n * layout.scale);
      const int right = x + pitch - 5;
      EXPECT_EQ(bars[j].points, (std::vector<Point>{{x, barTop}, {right, barTop}, {right, yb}, {x, yb}}));
      EXPECT_EQ(bars[j].pen, (Pen{kBlack, 1, DashStyle::Solid}));
      EXPECT_EQ(labels[j].x, x);
      EXPECT_EQ(labels[j].text, Format("%2d", i + 1));
      labelled.push_back(i + 1);
      if (j > 0) {
        EXPECT_GE(labels[j].x, labels[j - 1].x + 2 * kCharW + kCharW) << "labels " << i << " and " << i + 1;
      }
    }
    const auto texts = Texts(page);
    const auto has = [&](const std::string& text) {
      return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("Frequency VS Number Drawn for Lotto 649")) << p;
    for (const auto& call : page.TextCalls()) {
      if (call.text.rfind("Frequency VS", 0) == 0) {
        EXPECT_GE(call.y, yb + 10 + kLineH) << "below the number labels";
      }
    }
    EXPECT_TRUE(has(Format("Statistical Average = %6.2f", static_cast<double>(layout.average)))) << p;
    EXPECT_TRUE(has("Using database entries from 11/17/96 to 12/28/96")) << p;
    const auto lines = page.CallsOf(CanvasCall::Kind::Line);
    // One line is the dashed average across the bars, at the average's own height on the scale.
    // The other stands among the texts below the chart.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen, (Pen{kBlack, 1, DashStyle::Dash}));
    EXPECT_EQ(lines[0].points[0], (Point{8 + 1, static_cast<int>(yb - layout.average * layout.scale)}));
    EXPECT_EQ(lines[1].points[0].y, yb + 5 * kLineH + 8);
  }
  // The labels collected from the pages must read 1 to 49 in order, which rules out gaps and
  // repeats where one page ends and the next begins.
  std::vector<int> all(49);
  for (int k = 0; k < 49; ++k) all[static_cast<size_t>(k)] = k + 1;
  EXPECT_EQ(labelled, all) << "every number exactly once";
  EXPECT_EQ(printer.jobs[0].pages.size(), 2u);
}

TEST(ChartPrintoutTest, NothingDrawnInTheRangeGivesFlatBars) {
  const DrawDatabase db = Game(10);
  StatsOptions outside;
  // The range ends before the first drawing of 1996, so nothing is counted.
  outside.endDate = {95, 1, 1};
  outside.startDate = {94, 1, 1};
  ReportPrintout printout = ReportPrintout::FrequencyChart("Lotto 649", db, outside);
  FakePrinter printer;
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());
  const ChartPageLayout& layout = printout.chartLayout();
  EXPECT_EQ(layout.highestCount, 0);
  // With a highest count of 0 there is nothing to divide the height by, yet the scale must stay
  // above 0.
  EXPECT_GT(layout.scale, 0.0);
  for (const auto& page : printer.jobs[0].pages) {
    for (const auto& bar : page.CallsOf(CanvasCall::Kind::Polygon)) EXPECT_EQ(bar.points[0].y, layout.baseline);
    const auto texts = Texts(page);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Statistical Average =   0.00"), texts.end());
  }
}

TEST(ChartPrintoutTest, ALongHistoryKeepsAFractionalScale) {
  // 2000 drawings of the same numbers: a whole-number scale would be 0 and
  // every bar flat.
  DrawDatabase db = Game(1);
  db.draws.clear();
  // Counts down so that the newest drawing comes first, the order the date range relies on.
  for (int i = 1999; i >= 0; --i) {
    DrawRecord record = Drawing(1 + (i / 28) % 12, 1 + i % 28, {1, 2, 3, 4, 5, 6});
    // 336 drawings make a year of twelve 28-day months, so index 1999 falls in year 85 and no date
    // comes twice.
    record.date.year = static_cast<int16_t>(80 + i / 336);
    db.draws.push_back(record);
  }
  const StatsOptions range = WholeRange(db);
  ReportPrintout printout = ReportPrintout::FrequencyChart("Lotto 649", db, range);
  RecordingCanvas page;
  ASSERT_TRUE(printout.BeginPrinting(page, kFakeA4Page));
  printout.PrintPage(page, 1, kFakeA4Page);
  const ChartPageLayout& layout = printout.chartLayout();
  EXPECT_EQ(layout.highestCount, 2000);
  EXPECT_GT(layout.scale, 0.0);
  // 867 units for a count of 2000 make about 0.43 units a drawing.
  EXPECT_LT(layout.scale, 1.0);
  const auto bars = page.CallsOf(CanvasCall::Kind::Polygon);
  // Seven bars are needed to look at number 7, the first that was never drawn.
  ASSERT_GE(bars.size(), 7u);
  EXPECT_EQ(bars[0].points[0].y, 50) << "the tallest bar reaches the top room";
  EXPECT_EQ(bars[6].points[0].y, layout.baseline) << "number 7 was never drawn";
  ExpectInside(page, kFakeA4Page, "long history");
}

// A canvas whose "W" is wider than two digits, as in a proportional font;
// or, with other sizes, a large font as on a printer of many dots per inch.
class WideLetterCanvas final : public Canvas {
 public:
  WideLetterCanvas(int letter = 14, int other = 6, int height = kLineH)
      : letter_(letter), other_(other), height_(height) {}
  void SetTextColor(Rgb color) override { inner.SetTextColor(color); }
  void SetTextBackgroundTransparent(bool t) override { inner.SetTextBackgroundTransparent(t); }
  void DrawText(int x, int y, const std::string& text) override { inner.DrawText(x, y, text); }
  void DrawTabbedText(int x, int y, const std::string& text, const std::vector<int>& stops, int origin) override {
    inner.DrawTabbedText(x, y, text, stops, origin);
  }
  // The one call answered here and not passed on. The printout lays out its page by these widths
  // and heights, while the inner canvas records where things were drawn.
  Extent TextExtent(const std::string& text) override {
    int width = 0;
    for (char c : text) width += c == 'W' ? letter_ : other_;
    return {width, height_};
  }
  void SetPen(const Pen& pen) override { inner.SetPen(pen); }
  void DrawLine(Point from, Point to) override { inner.DrawLine(from, to); }
  void SetBrush(const Brush& brush) override { inner.SetBrush(brush); }
  void DrawPolygon(const std::vector<Point>& points) override { inner.DrawPolygon(points); }
  void DrawRectangle(int l, int t, int r, int b) override { inner.DrawRectangle(l, t, r, b); }
  void DrawBitmap(int x, int y, int id) override { inner.DrawBitmap(x, y, id); }
  Extent BitmapSize(int id) override { return inner.BitmapSize(id); }
  // Public so that a test can read the recorded calls.
  RecordingCanvas inner;

 private:
  int letter_;
  int other_;
  int height_;
};

TEST(ChartPrintoutTest, EveryBarInsideThePageWhenTheLetterIsWiderThanTheDigits) {
  const DrawDatabase db = Game(40);
  ReportPrintout printout = ReportPrintout::FrequencyChart("Lotto 649", db, WholeRange(db));
  // With the default sizes "W" is 14 wide and two digits are 12, so spacing worked out from the
  // digits and from the letter would differ.
  WideLetterCanvas sizing;
  ASSERT_TRUE(printout.BeginPrinting(sizing, kFakeA4Page));
  std::vector<int> labelled;
  for (int p = 1; p <= printout.chartLayout().pageCount; ++p) {
    // Each page gets a canvas with the same character sizes as the one used for the layout, so
    // that drawing and layout agree.
    WideLetterCanvas page;
    printout.PrintPage(page, p, kFakeA4Page);
    for (const auto& bar : page.inner.CallsOf(CanvasCall::Kind::Polygon))
      for (const Point& point : bar.points) EXPECT_LT(point.x, kFakeA4Page.right) << "page " << p;
    for (const auto& label : NumberLabels(page.inner, printout.chartLayout().baseline))
      labelled.push_back(std::stoi(label.text));
    // Must be true after each page but the last, as a printing loop relies on it to stop.
    EXPECT_EQ(printout.HasNextPage(), p < printout.chartLayout().pageCount);
  }
  ASSERT_EQ(labelled.size(), 49u);
  for (int k = 0; k < 49; ++k) EXPECT_EQ(labelled[static_cast<size_t>(k)], k + 1);
}

TEST(ChartPrintoutTest, EveryTextInsideThePageOnEveryPaper) {
  const DrawDatabase db = Game(300);
  for (const auto& [name, area] : PageSizes()) {
    FakePrinter printer;
    printer.page = area;
    ReportPrintout printout = ReportPrintout::FrequencyChart("Lotto 649 with a longer name", db, WholeRange(db));
    ASSERT_TRUE(printer.Print(nullptr, printout).printed()) << name;
    int bars = 0;
    for (const auto& page : printer.jobs[0].pages) {
      ExpectInside(page, area, name);
      bars += static_cast<int>(page.CallsOf(CanvasCall::Kind::Polygon).size());
    }
    // However many pages a paper needs, the bars add up to one for each number.
    EXPECT_EQ(bars, 49) << name;
  }
}

TEST(ChartPrintoutTest, ALargeFontStaysInsideThePage) {
  // Characters of 50 by 100 device units, as 10 points at 600 dots per inch
  // on A4 less its margins: the room above the bars grows with the font.
  const PageRect page{0, 0, 4488, 6543};
  const DrawDatabase db = Game(300);
  ReportPrintout chart = ReportPrintout::FrequencyChart("Lotto 649", db, WholeRange(db));
  const TicketSet set = MakeTickets(200, true);
  ReportPrintout tickets = ReportPrintout::Tickets("Untitled", set);
  // A chart and a ticket list go through the same steps, as both measure the canvas they are
  // given.
  for (ReportPrintout* printout : {&chart, &tickets}) {
    WideLetterCanvas sizing(50, 50, 100);
    ASSERT_TRUE(printout->BeginPrinting(sizing, page));
    int p = 1;
    // Prints as long as the printout says there is more. The limit of 50 ends the loop even if
    // that answer never turned false.
    do {
      WideLetterCanvas drawn(50, 50, 100);
      printout->PrintPage(drawn, p, page);
      // The character size is passed along, since the check would otherwise measure the texts at 8
      // by 16.
      ExpectInside(drawn.inner, page, "page " + std::to_string(p), 50, 100);
      ++p;
    } while (printout->HasNextPage() && p < 50);
  }
}

TEST(ChartPrintoutTest, APageWithoutRoomIsRefused) {
  const DrawDatabase db = Game(10);
  // At 150 high, the 50 above the bars and the 130 below them leave nothing for the bars. At 40
  // wide, 12 units are left for bars 24 apart, so not one fits.
  for (const PageRect page : {PageRect{0, 0, 718, 150}, PageRect{0, 0, 40, 1047}}) {
    FakePrinter printer;
    printer.page = page;
    ReportPrintout printout = ReportPrintout::FrequencyChart("Lotto 649", db, WholeRange(db));
    const PrintResult result = printer.Print(nullptr, printout);
    EXPECT_EQ(result.outcome, PrintOutcome::Failed) << page.width() << "x" << page.height();
    EXPECT_EQ(result.pages, 0);
  }
}

}  // namespace
}  // namespace pelmora
