// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis windows' printouts laid out on the recording canvas: tables
// spread over pages and bands of columns, the cluster chart over pages.
#include "printing/analysis_printout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "common/text_format.h"
#include "platform/fake_printer.h"
#include "platform/processing_dialog.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

using testing::Draw;
using testing::StateWith;

// Prints tables and charts to a fake printer and reads the recorded drawing calls back as a reader
// of the paper would. A cell's column is recovered from its right edge and its row from its height
// on the page, so the tests check where things stand as well as what they say. Two shared checks
// run over the recorded pages: nothing leaves the paper, and no two texts overlap. The expected
// figures come from made-up tables and from a made-up game with known numbers.
constexpr int kCharW = RecordingCanvas::kCharWidth;
constexpr int kLineH = RecordingCanvas::kLineHeight;

// The last area does not begin at 0,0. It shows up drawing code that forgets to add the page's
// left or top.
const PageRect kPages[] = {{0, 0, 718, 1047}, {0, 0, 1047, 718}, {0, 0, 740, 980}, {38, 38, 1018, 778}};

void ExpectInside(const RecordingCanvas& page, const PageRect& area, const std::string& where) {
  for (const CanvasCall& call : page.calls()) {
    if (call.kind == CanvasCall::Kind::Text) {
      // A recorded text has one fixed width for each character, so its length gives its width.
      const int width = static_cast<int>(call.text.size()) * kCharW;
      EXPECT_TRUE(call.x >= area.left && call.x + width <= area.right && call.y >= area.top &&
                  call.y + kLineH <= area.bottom)
          << where << ": \"" << call.text << "\" at " << call.x << "," << call.y;
    } else {
      for (const Point& p : call.points) {
        EXPECT_TRUE(p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom)
            << where << ": point " << p.x << "," << p.y;
      }
    }
  }
}

// No two texts of a page overlap.
void ExpectApart(const RecordingCanvas& page, const std::string& where) {
  const std::vector<CanvasCall> texts = page.TextCalls();
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const CanvasCall& a = texts[i];
      const CanvasCall& b = texts[j];
      const bool rows = a.y < b.y + kLineH && b.y < a.y + kLineH;
      const bool columns = a.x < b.x + static_cast<int>(b.text.size()) * kCharW &&
                           b.x < a.x + static_cast<int>(a.text.size()) * kCharW;
      EXPECT_FALSE(rows && columns) << where << ": \"" << a.text << "\" and \"" << b.text << "\"";
    }
  }
}

// A table of `rows` rows by `columns` columns whose cells say where they are.
PrintTable GridTable(int rows, int columns) {
  PrintTable table;
  table.title = "A Grid";
  table.heading = {"Using everything"};
  table.labelHeading = "Row";
  for (int c = 0; c < columns; ++c) table.columns.push_back(Format("c%d", c));
  for (int r = 0; r < rows; ++r) {
    PrintRow row;
    row.label = Format("r%d", r);
    // The text names its place. "3.17" is row 3, column 17, and the test below reads the column
    // back from what follows the dot.
    for (int c = 0; c < columns; ++c) row.cells.push_back(Format("%d.%d", r, c));
    table.rows.push_back(row);
  }
  // The totals cells are "T", so counting the text "Total" counts the totals rows alone.
  table.totals = PrintRow{"Total", std::vector<std::string>(static_cast<size_t>(columns), "T"), {}, kBlack};
  table.closing = {{{"Red -", kRed}, {" a legend", kBlack}}};
  return table;
}

TEST(TablePrintoutTest, EveryCellOnceUnderItsColumnWithHeadingsAndNumbersOnEveryPage) {
  for (const PageRect& area : kPages) {
    const std::string where = Format("%dx%d", area.width(), area.height());
    FakePrinter printer;
    printer.page = area;
    TablePrintout printout("A Grid", GridTable(130, 40));
    ASSERT_TRUE(printer.Print(nullptr, printout).printed()) << where;
    const auto& pages = printer.jobs[0].pages;
    const TablePageLayout& layout = printout.layout();
    EXPECT_GT(layout.bands.size(), 1u) << where << ": 40 columns do not fit across";
    EXPECT_EQ(pages.size(), layout.pages.size());

    // Counts each cell's text over all pages of the job, since a cell may land in any band and on
    // any page.
    std::map<std::string, int> cells;
    int totals = 0;
    int legends = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const auto texts = pages[p].TextCalls();
      ASSERT_GE(texts.size(), 3u);
      EXPECT_EQ(texts[0].text, "A Grid");
      EXPECT_EQ(texts[1].text, "Using everything");
      EXPECT_EQ(texts.back().text, PageNumberText(static_cast<int>(p) + 1, static_cast<int>(pages.size())));
      // Each cell stands under its column's heading, set to the same right edge.
      std::map<int, std::string> columnRight;
      for (const CanvasCall& t : texts) {
        // The third text of a page belongs to the heading row, so its y picks out the column
        // headings. They are filed by right edge because "c7" and "12.7" start at different places
        // but end at the same one.
        if (t.y == texts[2].y && t.text[0] == 'c') columnRight[t.x + static_cast<int>(t.text.size()) * kCharW] = t.text;
      }
      for (const CanvasCall& t : texts) {
        const size_t dot = t.text.find('.');
        if (dot != std::string::npos) {
          ++cells[t.text];
          const int right = t.x + static_cast<int>(t.text.size()) * kCharW;
          // Checked before the lookup below, which would add an empty heading for an unknown edge.
          ASSERT_TRUE(columnRight.count(right)) << where << ": " << t.text;
          EXPECT_EQ(columnRight[right], "c" + t.text.substr(dot + 1));
        }
        if (t.text == "Total") ++totals;
        if (t.text == " a legend") ++legends;
      }
      ExpectInside(pages[p], area, where);
      ExpectApart(pages[p], where);
    }
    // 5200 different texts mean that no cell is missing, and the counts of 1 that none is printed
    // twice.
    EXPECT_EQ(cells.size(), 130u * 40u) << where;
    for (const auto& [text, times] : cells) EXPECT_EQ(times, 1) << where << ": " << text;
    // The columns are split into bands, and each band ends with its own totals row, while the
    // legend closes the whole table once.
    EXPECT_EQ(totals, static_cast<int>(layout.bands.size())) << where << ": totals close every band";
    EXPECT_EQ(legends, 1) << where;
  }
}

TEST(TablePrintoutTest, ARowWithNothingInABandIsLeftOutOfItAndAPageTooSmallIsRefused) {
  PrintTable table = GridTable(30, 30);
  table.totals.reset();
  // A triangle: row r has cells in the columns before it.
  for (int r = 0; r < 30; ++r) {
    // Clears the diagonal and what lies right of it. Row 0 ends up blank, and row 5 keeps columns
    // 0 to 4.
    for (int c = r; c < 30; ++c) table.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].clear();
  }
  table.leaveOutBlankRows = true;
  FakePrinter printer;
  TablePrintout printout("Triangle", table);
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());
  const TablePageLayout& layout = printout.layout();
  ASSERT_GT(layout.bands.size(), 1u);
  for (const TablePageLayout::Page& page : layout.pages) {
    const TablePageLayout::Band& band = layout.bands[static_cast<size_t>(page.band)];
    for (const TablePageLayout::Line& line : page.lines) {
      if (line.kind == TablePageLayout::Row) {
        // Row r has its last cell in column r - 1. A band that starts at column 10 therefore has
        // nothing for row 10, and row 11 is the first that belongs there.
        EXPECT_GT(line.index, band.first) << "row " << line.index;
      }
    }
  }

  // One page is too narrow and the other has too few lines. Both reasons must begin alike.
  for (const PageRect& small : {PageRect{0, 0, 60, 1000}, PageRect{0, 0, 700, 5 * kLineH}}) {
    FakePrinter tiny;
    tiny.page = small;
    TablePrintout refused("Triangle", table);
    const PrintResult result = tiny.Print(nullptr, refused);
    EXPECT_EQ(result.outcome, PrintOutcome::Failed);
    EXPECT_NE(result.reason.find("The page is too"), std::string::npos) << result.reason;
  }
}

ProgramState Lotto(int drawings) {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < drawings; ++i) {
    // The six terms run through separate ranges (1 to 7, 9 to 13, 17 to 27, 29 to 31, 35 to 38, 43
    // to 48), so a drawing never repeats a number and is already in ascending order.
    draws.push_back(Draw({1 + i % 7, 9 + i % 5, 17 + i % 11, 29 + i % 3, 35 + i % 4, 43 + i % 6}, 2 + i % 40));
  }
  ProgramState state = StateWith(6, 49, true, draws, "Lotto 649               ");
  // Makes the statistics count the bonus. The headings with "bonus counted" and the sevens in the
  // sums below rest on this.
  state.useBonus = 1;
  return state;
}

TEST(AnalysisPrintoutTest, PastPerformancePrintsEveryDrawingOnceWithTheWindowsTexts) {
  ProgramState state = Lotto(150);
  state.ticketSet.header = {"", 8, 2, 3, 6, 4};
  // The chosen numbers are 1 to 8, and the two tickets below are 1 to 6 and 3 to 8.
  for (int i = 0; i < 8; ++i) state.ticketSet.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  state.ticketSet.tickets = {1, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7, 8};
  const PastPerformance result = ComputePastPerformance(state.ticketSet, state.database,
                                                        state.statistics.endDate, state.statistics.startDate);
  const PrintTable table = PastPerformancePrintTable(result, state.database.name);
  EXPECT_EQ(table.title, "Past Performance for Lotto 649");
  EXPECT_EQ(table.labelHeading, "Date");
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Winning Numbers", "3/6", "+B", "4/6", "+B", "5/6", "+B",
                                                    "6/6", "+B"}));
  ASSERT_EQ(table.rows.size(), 150u);
  EXPECT_EQ(table.rows[0].label, FormatDrawDate(state.database.draws[0].date));
  EXPECT_EQ(table.rows[0].cells[0], "01-09-17-29-35-43 (02)");
  ASSERT_TRUE(table.totals);
  EXPECT_EQ(table.totals->label, "Total Winnings");

  FakePrinter printer;
  TablePrintout printout("Past Performance for Lotto 649", table);
  ASSERT_TRUE(printer.Print(nullptr, printout).printed());
  std::map<std::string, int> dates;
  int red = 0;
  for (const RecordingCanvas& page : printer.jobs[0].pages) {
    for (const CanvasCall& t : page.TextCalls()) {
      // Dates are known by their form, eight characters with slashes in the third and sixth place,
      // so longer texts with a date in them are not counted.
      if (t.text.size() == 8 && t.text[2] == '/' && t.text[5] == '/') {
        ++dates[t.text];
        if (t.textColor == kRed) ++red;
      }
    }
    ExpectApart(page, "past performance");
  }
  EXPECT_EQ(printer.jobs[0].pages.size(), printout.layout().pages.size());
  EXPECT_GT(printer.jobs[0].pages.size(), 1u) << "150 drawings need more than one page";
  int met = 0;
  // Drawings that met the condition have their date in red, so the red dates on paper must be as
  // many as these rows.
  for (const PastPerformanceRow& row : result.rows) met += row.conditionMet ? 1 : 0;
  EXPECT_EQ(dates.size(), 150u);
  EXPECT_EQ(red, met);
}

TEST(AnalysisPrintoutTest, PairsPrintEachPairOnceInTheRowOfItsHigherNumber) {
  const ProgramState state = Lotto(60);
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Pairs, {8, 16}, notice);
  FakePrinter printer;
  std::unique_ptr<Printout> printout = ChartWindowPrintout(view);
  ASSERT_TRUE(printer.Print(nullptr, *printout).printed());
  // The cast to a reference throws if the window's printout is of another kind, which fails the
  // test.
  const auto& layout = dynamic_cast<TablePrintout&>(*printout).layout();
  // Cells by row label and column heading, read back from the pages.
  std::map<std::pair<int, int>, std::string> cells;
  for (const RecordingCanvas& page : printer.jobs[0].pages) {
    const auto texts = page.TextCalls();
    ASSERT_GT(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Winning Pairs Table for Lotto 649");
    EXPECT_EQ(texts[1].text, "Using database entries from 10/25/20 to 12/28/20, bonus counted");
    const int headingsY = texts[2].y;
    std::map<int, int> columnAt;  // right edge -> number
    std::map<int, int> rowAt;     // y -> number
    for (const CanvasCall& t : texts) {
      const int right = t.x + static_cast<int>(t.text.size()) * kCharW;
      // Headings are read as numbers, so apart from an empty corner text each one must start with
      // digits, or stoi throws.
      if (t.y == headingsY && !t.text.empty()) columnAt[right] = std::stoi(t.text);
      // Row labels are the texts of digits alone at the left edge below the headings. This keeps
      // other texts at that edge out of the rows.
      if (t.y > headingsY && t.x == 0 && t.text.find_first_not_of("0123456789") == std::string::npos) {
        rowAt[t.y] = std::stoi(t.text);
      }
    }
    for (const CanvasCall& t : texts) {
      const int right = t.x + static_cast<int>(t.text.size()) * kCharW;
      // Leaves out the headings, the row labels and texts on lines that have no row label, such as
      // the foot of the page.
      if (t.y <= headingsY || t.x == 0 || !rowAt.count(t.y)) continue;
      ASSERT_TRUE(columnAt.count(right)) << t.text;
      // Inserting a pair that is already there reports false, which is how a second printing
      // shows.
      EXPECT_TRUE(cells.emplace(std::make_pair(rowAt[t.y], columnAt[right]), t.text).second) << "printed twice";
    }
    ExpectApart(page, "pairs");
  }
  EXPECT_GT(layout.bands.size(), 1u);
  // 49 numbers make 49 * 48 / 2 = 1176 pairs, as the table holds one half of the square.
  EXPECT_EQ(cells.size(), 49u * 48u / 2u);
  // Rows and columns count from 0 in the matrix and from 1 on paper. Number 1 has no lower
  // partner, so the rows start at number 2.
  for (int r = 1; r < 49; ++r) {
    for (int c = 0; c < r; ++c) {
      const std::pair<int, int> at{r + 1, c + 1};
      // A pair missing from the pages would be looked up as an empty text and fail here.
      EXPECT_EQ(cells[at], Format("%d", view.pairMatrix()[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    }
  }
}

TEST(AnalysisPrintoutTest, ClusterPagesMarkEveryDrawingOnceWithLabelsAndDatesApart) {
  const ProgramState state = Lotto(700);
  NoProcessingDialog notice;
  const ChartView view(state, ChartKind::Cluster, {8, 16}, notice);
  for (const PageRect& area : kPages) {
    const std::string where = Format("%dx%d", area.width(), area.height());
    FakePrinter printer;
    printer.page = area;
    std::unique_ptr<Printout> printout = ChartWindowPrintout(view);
    ASSERT_TRUE(printer.Print(nullptr, *printout).printed()) << where;
    const auto& cluster = dynamic_cast<ClusterPrintout&>(*printout);
    const ClusterPageLayout& layout = cluster.layout();
    const auto& pages = printer.jobs[0].pages;
    // Rounds up, so that a last page that is only partly filled counts as a page.
    EXPECT_EQ(static_cast<int>(pages.size()), (700 + layout.drawingsPerPage - 1) / layout.drawingsPerPage);
    size_t marks = 0;
    std::set<std::string> dates;
    for (size_t p = 0; p < pages.size(); ++p) {
      marks += pages[p].CallsOf(CanvasCall::Kind::Polygon).size();
      for (const CanvasCall& t : pages[p].TextCalls()) {
        // The length limit keeps out longer texts that contain a date.
        if (t.text.find('/') != std::string::npos && t.text.size() <= 8) dates.insert(t.text);
      }
      ExpectInside(pages[p], area, where);
      ExpectApart(pages[p], where);
      EXPECT_EQ(pages[p].TextCalls().back().text,
                PageNumberText(static_cast<int>(p) + 1, static_cast<int>(pages.size())));
    }
    // Six numbers and the counted bonus of every drawing.
    EXPECT_EQ(marks, 700u * 7u) << where;
    // The set holds each date once for the whole job, so this asks for two different dates a page
    // on average.
    EXPECT_GE(dates.size(), pages.size() * 2) << where << ": dates along the foot of every page";
  }
}

TEST(AnalysisPrintoutTest, TheBonusChartAndACountedBonusSayWhatWasCounted) {
  const ProgramState state = Lotto(80);
  NoProcessingDialog notice;
  const ChartView bonus(state, ChartKind::Bonus, {8, 16}, notice);
  const ChartPrintData bonusData = WindowChartData(bonus);
  EXPECT_EQ(bonusData.heading, "Frequency VS Bonus Number Drawn for Lotto 649");
  // One bonus a drawing, spread over 49 numbers: 80 / 49 is about 1.63.
  EXPECT_FLOAT_EQ(bonusData.average, 80.0f / 49);
  EXPECT_EQ(bonusData.counts[1].count, 2);  // bonus 2 every 40 drawings

  const ChartView numbers(state, ChartKind::Numbers, {8, 16}, notice);
  const ChartPrintData numbersData = WindowChartData(numbers);
  EXPECT_EQ(numbersData.heading, "Frequency VS Number Drawn for Lotto 649, bonus counted");
  // With the bonus counted, each drawing adds seven numbers: 560 / 49 is about 11.43.
  EXPECT_FLOAT_EQ(numbersData.average, 80.0f * 7 / 49);
  // The start date moves with the number of drawings: 80 reach back to 10/5, while the 60 of the
  // pairs test reach back to 10/25.
  EXPECT_EQ(numbersData.dates, "Using database entries from 10/5/20 to 12/28/20");

  FakePrinter printer;
  std::unique_ptr<Printout> printout = ChartWindowPrintout(bonus);
  ASSERT_TRUE(printer.Print(nullptr, *printout).printed());
  for (const RecordingCanvas& page : printer.jobs[0].pages) ExpectInside(page, printer.page, "bonus");
}

}  // namespace
}  // namespace pelmora
