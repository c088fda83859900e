// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/past_performance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

using testing::Draw;
using testing::StateWith;

// Checks how a ticket set's matches with past drawings are counted, turned into tabbed text and
// CSV, and painted. WheeledSet and TwoDraws build the input, and Compute counts over the
// statistics range of the state. The result then goes to the text functions, or to
// PaintPastPerformance on a canvas that records its calls. Those recorded positions are held
// against LayOutPastPerformance, so painting and layout must be given the same cell size, kCell.
constexpr Extent kCell{RecordingCanvas::kCharWidth, RecordingCanvas::kLineHeight};

// A set wheeled over 1..10 whose guarantee holds if 4 of them are drawn.
TicketSet WheeledSet(int pick, std::vector<std::vector<int>> tickets, std::vector<int> bonus = {}) {
  TicketSet set;
  set.header.numbersToWheel = 10;
  set.header.numbersPerTicket = static_cast<int16_t>(pick);
  set.header.guaranteeMatch = 3;
  set.header.guaranteeIf = 4;
  set.header.ticketCount = static_cast<int16_t>(tickets.size());
  for (int n = 1; n <= 10; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = static_cast<int16_t>(n);
  // The tickets are laid end to end without separators, so each must hold exactly pick numbers, or
  // the ones after it shift.
  for (const auto& ticket : tickets)
    for (int n : ticket) set.tickets.push_back(static_cast<int16_t>(n));
  for (int b : bonus) set.bonusNumbers.push_back(static_cast<int16_t>(b));
  // One flag covers the whole set: a bonus list must be empty or give one number for each ticket,
  // in ticket order.
  set.hasBonus = bonus.empty() ? 0 : 1;
  return set;
}

// The newest drawing comes first. It holds 1, 2, 3 and 4 of the wheeled 1..10 and so just meets
// the condition of 4; the older one holds only 1 and 2.
ProgramState TwoDraws() {
  return StateWith(6, 49, true, {Draw({1, 2, 3, 4, 40, 41}, 5), Draw({1, 2, 20, 21, 22, 23}, 3)});
}

// The end date, the newer one, goes before the start date, in step with the newest-first order of
// the drawings.
PastPerformance Compute(const TicketSet& set, const ProgramState& state) {
  return ComputePastPerformance(set, state.database, state.statistics.endDate, state.statistics.startDate);
}

TEST(PastPerformance, CountsMatchesBonusAndTheConditionOfTheWheel) {
  const ProgramState state = TwoDraws();
  // Against the newest drawing the first ticket matches 4 and the second 3 (1, 2, 40). Against the
  // older one only the second reaches 3 (1, 2, 20). The third ticket matches nothing, so its own
  // bonus 5 in the second case must not count although 5 is the bonus drawn.
  const std::vector<std::vector<int>> tickets = {{1, 2, 3, 4, 5, 6}, {1, 2, 10, 20, 30, 40}, {11, 12, 13, 14, 15, 16}};
  struct Case {
    const char* name;
    TicketSet set;
    std::string newest;  // the newest drawing's line
    std::string older;
    std::string totals;
    bool newestRed;
  } cases[] = {
      // Without bonus numbers the drawing's bonus among a ticket's numbers
      // counts: 4 matches and 5 under +B; 2 matches and the bonus 3 count nowhere.
      {"no bonus numbers", WheeledSet(6, tickets),
       " 12/28/20\t01-02-03-04-40-41 (05)\t1\t0\t1\t1\t0\t0\t0\t0\t",
       " 12/27/20\t01-02-20-21-22-23 (03)\t1\t0\t0\t0\t0\t0\t0\t0\t",
       "Total Winnings \t2\t0\t1\t1\t0\t0\t0\t0\t", true},
      // With bonus numbers a ticket's own bonus decides.
      {"own bonus numbers", WheeledSet(6, tickets, {7, 3, 5}),
       " 12/28/20\t01-02-03-04-40-41 (05)\t1\t0\t1\t0\t0\t0\t0\t0\t",
       " 12/27/20\t01-02-20-21-22-23 (03)\t1\t1\t0\t0\t0\t0\t0\t0\t",
       "Total Winnings \t2\t1\t1\t0\t0\t0\t0\t0\t", true},
  };
  TicketSet byHand = WheeledSet(6, tickets);
  // With no condition set, the newest drawing must not be marked even though it holds four of the
  // wheeled numbers.
  byHand.header.guaranteeIf = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PastPerformance result = Compute(c.set, state);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(PastPerformanceRowText(result, result.rows[0]), c.newest);
    EXPECT_EQ(PastPerformanceRowText(result, result.rows[1]), c.older);
    EXPECT_EQ(PastPerformanceTotalsText(result), c.totals);
    EXPECT_EQ(result.rows[0].conditionMet, c.newestRed);
    EXPECT_FALSE(result.rows[1].conditionMet);  // two of the wheeled numbers
  }
  const PastPerformance hand = Compute(byHand, state);
  EXPECT_FALSE(hand.rows[0].conditionMet);
  EXPECT_EQ(PastPerformanceHeading(hand), "  Date\tWinning Numbers\t3/6\t+B\t4/6\t+B\t5/6\t+B\t6/6\t+B\t");
  EXPECT_EQ(PastPerformanceRangeText(hand), "From 12/27/20 to 12/28/20");
  // The name comes padded with blanks to a fixed width, and the caption must drop them.
  EXPECT_EQ(PastPerformanceCaption("Small Game              "), "Past Performance for Small Game");
  // The totals line leaves numbers, bonus and condition empty but keeps their commas, so each line
  // has the same number of fields.
  EXPECT_EQ(PastPerformanceCsv(hand),
            "date,numbers,bonus,3/6,3/6+B,4/6,4/6+B,5/6,5/6+B,6/6,6/6+B,condition met\n"
            "12/28/20,1-2-3-4-40-41,5,1,0,1,1,0,0,0,0,0\n"
            "12/27/20,1-2-20-21-22-23,3,1,0,0,0,0,0,0,0,0\n"
            "total,,,2,0,1,1,0,0,0,0,\n");
}

TEST(PastPerformance, ResultsAndTheirRangeStayWhenTheTableChanges) {
  ProgramState state = TwoDraws();
  const PastPerformance result = Compute(WheeledSet(6, {{1, 2, 3, 4, 5, 6}}), state);
  // Emptying the table and the range before painting shows that the result carries its own copy of
  // the drawings and dates.
  state.database.draws.clear();
  state.statistics = {};
  RecordingCanvas canvas;
  PaintPastPerformance(canvas, result, kCell, 0, 1000);
  int rows = 0;
  bool footer = false;
  for (const auto& call : canvas.TextCalls()) {
    // The prefix fits both dates, 12/28 and 12/27; the leading blank keeps the range line, which
    // begins with From, out of the count.
    if (call.text.rfind(" 12/2", 0) == 0) ++rows;
    if (call.text == "From 12/27/20 to 12/28/20") footer = true;
  }
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(footer);
}

TEST(PastPerformance, PickSevenWithABonusCountsSevenMatchesAndItsBonus) {
  const ProgramState state = StateWith(7, 49, true, {Draw({1, 2, 3, 4, 5, 6, 7}, 8)});
  const PastPerformance result = Compute(WheeledSet(7, {{1, 2, 3, 4, 5, 6, 7}}, {8}), state);
  // The place in the totals is the match count itself, so pick 7 needs a place 7.
  EXPECT_EQ(result.totals[7], 1);
  EXPECT_EQ(result.bonusTotals[7], 1);
  EXPECT_EQ(PastPerformanceRowText(result, result.rows[0]),
            " 12/28/20\t01-02-03-04-05-06-07 (08)\t0\t0\t0\t0\t0\t0\t0\t0\t1\t1\t");
  RecordingCanvas canvas;
  // Twelve columns need eleven stops, as the dates start the line without one: one for the numbers
  // and ten for 3/7 to 7/7, each with its +B.
  EXPECT_EQ(LayOutPastPerformance(canvas, result, kCell).tabStops.size(), 11u);
}

// Every row, the heading and the totals start each column at the same place,
// and no text runs into the next column.
TEST(PastPerformance, ColumnsStayUnderTheirHeadingsForWideTexts) {
  struct Case {
    int pick;
    bool bonus;
  } cases[] = {{5, false}, {6, false}, {6, true}, {7, true}};
  for (const Case& c : cases) {
    // Reads as the pick followed by the bonus flag: 61 is pick 6 with a bonus, 60 without.
    SCOPED_TRACE(c.pick * 10 + c.bonus);
    std::vector<int> numbers;
    for (int n = 1; n <= c.pick; ++n) numbers.push_back(n + 40);
    DrawRecord draw = Draw({41, 42, 43, 44, 45, 46, 47}, 48);
    const ProgramState state = StateWith(c.pick, 49, c.bonus, {draw, draw, draw});
    const PastPerformance result = Compute(WheeledSet(c.pick, {numbers, numbers}), state);
    RecordingCanvas canvas;
    PaintPastPerformance(canvas, result, kCell, 0, 1000);
    const PastPerformanceLayout layout = LayOutPastPerformance(canvas, result, kCell);
    const auto texts = canvas.CallsOf(CanvasCall::Kind::TabbedText);
    ASSERT_EQ(texts.size(), 1u + 3u + 2u);  // heading, rows, totals, range
    const auto& heading = texts[0].pieces;
    // Match classes run from 3 to the pick, so pick 6 has 4. With a bonus each takes two columns:
    // 2 + 4 * 2 = 10 pieces.
    ASSERT_EQ(heading.size(), 2u + static_cast<size_t>((c.pick - 2) * (c.bonus ? 2 : 1)));
    // Leaves out the last text, the range line, which has no columns.
    for (size_t line = 0; line + 1 < texts.size(); ++line) {
      const auto& pieces = texts[line].pieces;
      // The totals' label spans the dates and the numbers.
      const size_t shift = line == 4 ? 1 : 0;
      ASSERT_EQ(pieces.size() + shift, heading.size()) << line;
      for (size_t j = 0; j < pieces.size(); ++j) {
        // The first piece is passed over because the totals' label, shifted by one, would be
        // compared with the heading of the numbers, where it does not start.
        if (j > 0) {
          EXPECT_EQ(pieces[j].x, heading[j + shift].x) << line << " " << j;
        }
        const int end = pieces[j].x + static_cast<int>(pieces[j].text.size()) * 8;
        if (j + 1 < pieces.size()) {
          EXPECT_LT(end, pieces[j + 1].x) << line << " " << j;
        } else {
          // The last column has no neighbour, so it is held to the right edge of the layout
          // instead.
          EXPECT_LT(end, layout.right) << line;
        }
      }
    }
    // The line after the dates lies between the dates and the numbers.
    EXPECT_GT(layout.dividerX, texts[1].pieces[0].x + 9 * 8);
    EXPECT_LT(layout.dividerX, texts[1].pieces[1].x);
  }
}

TEST(PastPerformance, SeparatorAndLegendFollowTheTextRows) {
  const ProgramState state = TwoDraws();
  const PastPerformance result = Compute(WheeledSet(6, {{1, 2, 3, 4, 5, 6}}), state);
  RecordingCanvas canvas;
  PaintPastPerformance(canvas, result, kCell, 0, 1000);
  const PastPerformanceLayout layout = LayOutPastPerformance(canvas, result, kCell);
  const auto texts = canvas.CallsOf(CanvasCall::Kind::TabbedText);
  // The texts come in painting order: 0 is the heading, 1 and 2 the drawings, 3 the totals and 4
  // the range.
  const int lastRowBottom = texts[2].y + kCell.height;
  const int totalsTop = texts[3].y;
  EXPECT_EQ(texts[3].text.rfind("Total Winnings", 0), 0u);
  EXPECT_GE(layout.separatorY, lastRowBottom);
  EXPECT_LT(layout.separatorY, totalsTop);
  // The y of a text is its top, so y + height - 1 is the last pixel row of the heading, and the
  // line must lie below it.
  EXPECT_GT(layout.headingLineY, texts[0].y + kCell.height - 1);
  EXPECT_LT(layout.headingLineY, texts[1].y);
  const auto frame = canvas.CallsOf(CanvasCall::Kind::Rectangle);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].points[0], (Point{17, 17}));
  EXPECT_EQ(frame[0].pen.width, 3);
  EXPECT_GT(frame[0].points[1].y, texts[4].y + kCell.height);  // the range line inside
  // The legend lies wholly below the frame.
  int legendY = -1;
  for (const auto& call : canvas.TextCalls()) {
    if (call.text == kPastPerformanceLegendRed) {
      legendY = call.y;
      EXPECT_EQ(call.textColor, kRed);
    }
  }
  // The pen is 3 wide and reaches one pixel past the frame's edge, hence the 1 added.
  EXPECT_GT(legendY, frame[0].points[1].y + 1);
  EXPECT_EQ(PastPerformanceScrollRange(result).lines, 2 + 8);
}

}  // namespace
}  // namespace pelmora
