// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-cli print performance, pairs, skips, bonus, cluster: the analysis
// windows' printouts over the real Canadian history, read back from the PDF.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "history/draw_database.h"
#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using testing::PdfWord;
using testing::RunCli;
using testing::TempFolder;

// Prints analyses of a real drawing history to PDF and compares the text read back with the data
// behind it. The history is imported once for the suite, and the tests share the database file and
// its sorted copy in memory. A test usually sends its arguments through RunJson, then checks the
// page count, headings and positions against the report that comes back. The pairs test goes
// further and rebuilds the whole table from the places of the words on the page.
nlohmann::json RunJson(std::vector<std::string> arguments) {
  arguments.push_back("--json");
  const auto run = RunCli(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  if (run.exitCode != 0) return {};
  return nlohmann::json::parse(run.out);
}

void ExpectWordsInside(const std::vector<PdfWord>& words, const nlohmann::json& report, const std::string& where) {
  const auto& area = report["printableArea"];
  for (const PdfWord& w : words) {
    EXPECT_TRUE(w.xMin >= area["left"].get<double>() - 0.5 && w.xMax <= area["right"].get<double>() + 0.5 &&
                w.yMin >= area["top"].get<double>() - 0.5 && w.yMax <= area["bottom"].get<double>() + 0.5)
        << where << ": \"" << w.text << "\" on page " << w.page + 1 << " at " << w.xMin << "," << w.yMin;
  }
}

// Every page ends with its number.
void ExpectPageNumbers(const std::string& pdf, const std::string& where) {
  const auto pages = testing::PdfLines(pdf);
  for (size_t p = 0; p < pages.size(); ++p) {
    // back() on an empty page would be undefined. The fatal check leaves this helper alone, and
    // the calling test goes on.
    ASSERT_FALSE(pages[p].empty());
    EXPECT_EQ(pages[p].back(), Format("Page %zu of %zu", p + 1, pages.size())) << where;
  }
}

bool IsNumber(const std::string& text) {
  // find_first_not_of also gives npos for an empty string, hence the first test. Letting through
  // digits alone keeps the std::stoi calls below from throwing on words of text.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The Canadian history imported once for every test.
class PrintWindowsCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made here and not as a static object, so the folder exists just while the suite runs;
    // TearDownTestSuite deletes it.
    folder_ = new TempFolder;
    database_ = folder_->File("canada.db6");
    const auto imported = RunCli({"db", "import", testing::SharedDataFile("canada-lotto-649.csv"), "--create",
                                  database_, "--name", "Lotto 6/49"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    DrawDatabase db;
    db.fileName = database_;
    db.folder.clear();
    ASSERT_TRUE(ReadDatabase(db, ""));
    // The performance test takes draws.front() as the newest drawing, so the sort must come before
    // the copy is kept.
    SortNewestFirst(db);
    db_ = new DrawDatabase(db);
  }
  static void TearDownTestSuite() {
    delete db_;
    delete folder_;
  }
  void SetUp() override {
    if (!testing::HavePdfTools()) GTEST_FAIL() << "poppler-utils missing";
  }

  // The tests share these three, so they read them without changing them and give their files
  // names that do not clash.
  static TempFolder* folder_;
  static std::string database_;
  static DrawDatabase* db_;
};

TempFolder* PrintWindowsCliTest::folder_ = nullptr;
std::string PrintWindowsCliTest::database_;
DrawDatabase* PrintWindowsCliTest::db_ = nullptr;

// Every 6 of 10 numbers: 210 tickets.
TicketSet FullWheelOfTen() {
  TicketSet set;
  set.header.description = "Ten numbers";
  set.header.numbersToWheel = 10;
  set.header.guaranteeMatch = 6;
  set.header.numbersPerTicket = 6;
  set.header.guaranteeIf = 6;
  const int chosen[10] = {3, 8, 11, 17, 22, 29, 31, 38, 40, 45};
  for (int i = 0; i < 10; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(chosen[i]);
  // Bit i of mask stands for chosen[i]. Six bits out of ten are set in C(10, 6) = 210 masks; the
  // first is 63, the ticket 3, 8, 11, 17, 22, 29. The bits are read upwards and chosen is sorted,
  // so each ticket comes out in rising order.
  for (int mask = 0; mask < 1024; ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) != 6) continue;
    for (int i = 0; i < 10; ++i) {
      if (mask & (1 << i)) set.tickets.push_back(static_cast<int16_t>(chosen[i]));
    }
  }
  // Six entries make one ticket: 1260 / 6 = 210.
  set.header.ticketCount = static_cast<int16_t>(set.tickets.size() / 6);
  return set;
}

TEST_F(PrintWindowsCliTest, PerformanceOfA210TicketSetPrintsEveryDrawingOnce) {
  const TicketSet set = FullWheelOfTen();
  ASSERT_EQ(set.ticketCount(), 210);
  const std::string tickets = folder_->File("ten.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));
  // Letter landscape: the shortest pages, the most of them.
  const std::string where = "Letter landscape";
  const std::string pdf = folder_->File("performance.pdf");
  const std::vector<std::string> arguments{"print",  "performance", tickets,  database_,    "--pdf",
                                           pdf,      "--paper",     "Letter", "--landscape"};
  const nlohmann::json report = RunJson(arguments);
  ASSERT_FALSE(report.is_null());
  EXPECT_EQ(report["rows"], db_->draws.size());
  EXPECT_EQ(testing::PdfPageCount(pdf), report["pages"].get<int>());
  EXPECT_GT(report["pages"].get<int>(), 40) << where;

  const auto pages = testing::PdfLines(pdf);
  // Maps a whole line to the times it was seen, so a drawing printed twice shows as a count of 2
  // and not as a further row.
  std::map<std::string, int> rows;
  int headings = 0;
  int totals = 0;
  for (const auto& page : pages) {
    ASSERT_GE(page.size(), 3u);
    if (page[0] == "Past Performance for Lotto 6/49") ++headings;
    for (const std::string& line : page) {
      // A drawing's row is known by its date, with slashes at positions 2 and 5 as in 05/02/25.
      // The length is tested first so that both positions exist.
      if (line.size() > 8 && line[2] == '/' && line[5] == '/') ++rows[line];
      if (line.rfind("Total Winnings", 0) == 0) ++totals;
    }
  }
  EXPECT_EQ(headings, report["pages"].get<int>()) << where;
  EXPECT_EQ(totals, 1) << where;
  ASSERT_EQ(rows.size(), db_->draws.size()) << where;
  for (const auto& [line, times] : rows) EXPECT_EQ(times, 1) << line;
  // The newest drawing's line: its date, numbers and bonus, and its counts.
  const DrawRecord& newest = db_->draws.front();
  // The expected start ends with the six numbers, so the row needs to match only as a prefix. The
  // map is ordered by text and not by date, which is why the newest drawing has to be searched
  // for.
  std::string start = FormatDrawDate(newest.date) + " ";
  for (int k = 0; k < 6; ++k) start += (k ? "-" : "") + TwoDigits(newest.numbers[static_cast<size_t>(k)]);
  bool found = false;
  for (const auto& [line, times] : rows) found = found || line.rfind(start, 0) == 0;
  EXPECT_TRUE(found) << start;
  ExpectWordsInside(testing::PdfWords(pdf), report, where);
  ExpectPageNumbers(pdf, where);
}

TEST_F(PrintWindowsCliTest, PairsPrintEveryCountOfTheWindowUnderItsColumn) {
  const std::string pdf = folder_->File("pairs.pdf");
  const std::string csv = folder_->File("pairs.csv");
  // The stats command gives the counts as CSV, an expectation that does not depend on the layout
  // of the page.
  const auto stats = RunCli({"stats", "pairs", database_, "--csv", csv});
  ASSERT_EQ(stats.exitCode, 0) << stats.err;
  const nlohmann::json report = RunJson({"print", "pairs", database_, "--pdf", pdf});
  ASSERT_FALSE(report.is_null());
  EXPECT_GT(report["bands"].get<int>(), 1);

  // What the window shows: higher,lower,count.
  std::map<std::pair<int, int>, int> expected;
  {
    FILE* in = std::fopen(csv.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char line[128];
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);  // heading
    // Reading ends at the first line that does not give four integers. The fourth is read to get
    // past it and is not used.
    int higher = 0, lower = 0, count = 0, top = 0;
    while (std::fscanf(in, "%d,%d,%d,%d\n", &higher, &lower, &count, &top) == 4) expected[{higher, lower}] = count;
    std::fclose(in);
  }
  // Each of the 49 numbers pairs with 48 others and both orders count as one pair, which makes
  // 1176.
  ASSERT_EQ(expected.size(), 49u * 48u / 2u);

  // Read back: the column headings are the numbers on the line under the
  // two heading lines; a cell sits under its heading's right edge.
  const auto words = testing::PdfWords(pdf);
  // Positions on one page say nothing about another, so columns and rows are worked out for each
  // page by itself.
  std::map<int, std::vector<PdfWord>> byPage;
  for (const PdfWord& w : words) byPage[w.page].push_back(w);
  std::map<std::pair<int, int>, int> printed;
  for (auto& [page, list] : byPage) {
    std::set<double> tops;
    // Rounding gives the words of one line the same key, and the set sorts the lines from the top
    // of the page down.
    for (const PdfWord& w : list) tops.insert(std::round(w.yMin));
    // Two heading lines, the column headings and at least one row. It also makes sure that the
    // third entry, read next, exists.
    ASSERT_GE(tops.size(), 4u);
    const double headingsTop = *std::next(tops.begin(), 2);
    std::map<long, int> columns;  // right edge -> number
    double labelRight = 1e9;
    for (const PdfWord& w : list) {
      // A column is known by its right edge because the figures are right-aligned: 9 and 10 start
      // at different places but end at the same one.
      if (std::round(w.yMin) == headingsTop && IsNumber(w.text)) columns[std::lround(w.xMax)] = std::stoi(w.text);
    }
    ASSERT_FALSE(columns.empty());
    // The leftmost column heading sets the border: a number that ends more than 5 units to the
    // left of it is taken as a row label, the others as cells.
    for (const auto& [right, number] : columns) labelRight = std::min(labelRight, static_cast<double>(right));
    std::map<long, int> rowAt;  // top -> number
    for (const PdfWord& w : list) {
      if (std::round(w.yMin) > headingsTop && IsNumber(w.text) && w.xMax < labelRight - 5) {
        rowAt[std::lround(w.yMin)] = std::stoi(w.text);
      }
    }
    for (const PdfWord& w : list) {
      if (std::round(w.yMin) <= headingsTop || !IsNumber(w.text) || w.xMax < labelRight - 5) continue;
      const auto row = rowAt.find(std::lround(w.yMin));
      if (row == rowAt.end()) continue;  // a page number or the legend
      // A heading and its cell may round to neighbouring values, 100.4 to 100 and 100.6 to 101, so
      // one unit to either side is tried as well.
      long right = std::lround(w.xMax);
      auto column = columns.find(right);
      if (column == columns.end()) column = columns.find(right - 1);
      if (column == columns.end()) column = columns.find(right + 1);
      ASSERT_NE(column, columns.end()) << w.text << " at " << w.xMax;
      // emplace reports false when the pair is already there. The row gives the higher number and
      // the column the lower, the same key order as in expected.
      EXPECT_TRUE(printed.emplace(std::make_pair(row->second, column->second), std::stoi(w.text)).second)
          << row->second << "," << column->second << " printed twice";
    }
  }
  // Equal maps mean that no pair is missing, none is added and no count differs, taken over all
  // pages together.
  EXPECT_EQ(printed, expected);
  ExpectWordsInside(words, report, "pairs");
  ExpectPageNumbers(pdf, "pairs");
}

TEST_F(PrintWindowsCliTest, SkipsBonusAndClusterPrintInsideTheirPagesOnEveryPaper) {
  // The first entry of verb is what to print; the others are options, appended after the arguments
  // that the cases share.
  struct Case {
    std::vector<std::string> verb;
    std::string heading;
    bool everyPaper;  // else A4 portrait only
  };
  const Case cases[] = {
      {{"skips"}, "Skipping Habit Table for Lotto 6/49", true},
      {{"bonus"}, "Frequency VS Bonus Number Drawn for Lotto 6/49", true},
      {{"numbers", "--use-bonus"}, "Frequency VS Number Drawn for Lotto 6/49, bonus counted", false},
      {{"cluster"}, "Cluster Analysis for Lotto 6/49", true},
      {{"cluster", "--drawings", "100-399", "--numbers", "10-19"}, "Cluster Analysis for Lotto 6/49", false},
  };
  for (const Case& c : cases) {
    for (const char* paper : {"A4", "Letter"}) {
      for (const bool landscape : {false, true}) {
        // Three cases run on both papers in both directions and two run once, 14 runs in all.
        if (!c.everyPaper && (landscape || std::string(paper) != "A4")) continue;
        const std::string where = c.verb[0] + (c.verb.size() > 1 ? " part " : " ") + paper +
                                  (landscape ? " landscape" : " portrait");
        const std::string pdf = folder_->File("window.pdf");
        // The rounds write to the same PDF, which --force allows.
        std::vector<std::string> arguments{"print", c.verb[0], database_, "--pdf", pdf, "--paper", paper, "--force"};
        arguments.insert(arguments.end(), c.verb.begin() + 1, c.verb.end());
        if (landscape) arguments.push_back("--landscape");
        const nlohmann::json report = RunJson(arguments);
        ASSERT_FALSE(report.is_null()) << where;
        EXPECT_EQ(testing::PdfPageCount(pdf), report["pages"].get<int>()) << where;
        const auto pages = testing::PdfLines(pdf);
        int headed = 0;
        for (const auto& page : pages) {
          for (const std::string& line : page) headed += line.find(c.heading) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(headed, report["pages"].get<int>()) << where << ": the heading on every page";
        ExpectWordsInside(testing::PdfWords(pdf), report, where);
        ExpectPageNumbers(pdf, where);
        if (c.verb[0] == "cluster") {
          // The range 100-399 includes both ends, so it holds 300 drawings; without a range the
          // whole history counts.
          const int drawings = c.verb.size() > 1 ? 300 : static_cast<int>(db_->draws.size());
          EXPECT_EQ(report["drawings"], drawings) << where;
          const int perPage = report["drawingsPerPage"];
          EXPECT_EQ(report["pages"], (drawings + perPage - 1) / perPage) << where;
        }
      }
    }
  }
}

TEST_F(PrintWindowsCliTest, WrongCallsAreUsageErrors) {
  const std::string pdf = folder_->File("never.pdf");
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  // Pairs are refused a range of drawings, 0-60 reaches past both ends of 1..49, and the history
  // has fewer than 99999 drawings. The cases can share one output path because none of them may
  // write it.
  const Case cases[] = {
      {{"print", "pairs", database_, "--pdf", pdf, "--drawings", "1-2"}, "--drawings"},
      {{"print", "cluster", database_, "--pdf", pdf, "--numbers", "0-60"}, "--numbers"},
      {{"print", "cluster", database_, "--pdf", pdf, "--drawings", "3-99999"}, "--drawings"},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace pelmora
