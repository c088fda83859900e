// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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

// 150 pick-6 tickets over 30 chosen numbers, with bonus numbers.
TicketSet LargeSet() {
  TicketSet set;
  set.header.description = "Large set";
  set.header.numbersToWheel = 30;
  set.header.ticketCount = 150;
  set.header.guaranteeMatch = 3;
  set.header.numbersPerTicket = 6;
  set.header.guaranteeIf = 6;
  for (int i = 0; i < 30; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(i + 10);
  // Ticket t owns tickets[6t] to tickets[6t + 5] and bonusNumbers[t]; the tests index the set by
  // this layout.
  for (int t = 0; t < 150; ++t) {
    // Steps of 5 keep the last five numbers apart within 10..39. The first lies 9 lower, which can
    // give a single digit and, as 9 is no multiple of 5, cannot equal one of the others. Ticket 10
    // (t = 9) becomes 10, 24, 29, 34, 39, 14, its last number wrapping past 39. The six numbers
    // repeat after 30 tickets, but the bonus number then differs.
    for (int k = 0; k < 6; ++k) set.tickets.push_back(static_cast<int16_t>((t + 5 * k) % 30 + 10 - (k == 0 ? 9 : 0)));
    set.bonusNumbers.push_back(static_cast<int16_t>(t % 49 + 1));
  }
  set.hasBonus = 1;
  return set;
}

nlohmann::json RunJson(std::vector<std::string> arguments) {
  arguments.push_back("--json");
  const auto run = RunCli(arguments);
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and do not
  // compile in a function that returns one. Callers test the null value returned below with
  // is_null() before they index the report.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  if (run.exitCode != 0) return {};
  return nlohmann::json::parse(run.out);
}

// Every word of the PDF lies inside the printable area that the report gives.
void ExpectWordsInside(const std::vector<PdfWord>& words, const nlohmann::json& report) {
  // The report's bounds and the word boxes must share their unit and an origin at the top of the
  // page, since top is the lower limit for yMin. Half a unit of slack on each side absorbs
  // rounding. Pages count from zero in the words and from one in the message.
  const auto& area = report["printableArea"];
  for (const PdfWord& w : words) {
    EXPECT_TRUE(w.xMin >= area["left"].get<double>() - 0.5 && w.xMax <= area["right"].get<double>() + 0.5 &&
                w.yMin >= area["top"].get<double>() - 0.5 && w.yMax <= area["bottom"].get<double>() + 0.5)
        << "\"" << w.text << "\" on page " << w.page + 1 << " at " << w.xMin << "," << w.yMin << "-" << w.xMax
        << "," << w.yMax;
  }
}

// Builds the line expected for ticket t, counted from zero: t = 9 gives "Ticket Number 10 :
// 10-24-29-34-39-14 10". A bonus number below ten gets a zero in front, so t = 0 ends in 01.
std::string TicketText(const TicketSet& set, int t) {
  std::string text = Format("Ticket Number %d :", t + 1);
  for (int k = 0; k < 6; ++k) text += (k == 0 ? " " : "-") + TwoDigits(set.tickets[static_cast<size_t>(t * 6 + k)]);
  const int bonus = set.bonusNumbers[static_cast<size_t>(t)];
  return text + " " + (bonus > 9 ? Format("%d", bonus) : Format("0%d", bonus));
}

class PrintCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a machine without the PDF
    // tools reports a failure and not a pass with nothing read back.
    if (!testing::HavePdfTools()) GTEST_FAIL() << "poppler-utils missing";
  }
  // gtest builds a new fixture for each test, so two tests can both write a large.tkt.
  TempFolder folder;
};

TEST_F(PrintCliTest, TicketsGiveEveryTicketOnceInOrderInsideThePage) {
  const TicketSet set = LargeSet();
  const std::string tickets = folder.File("large.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));
  for (const char* paper : {"A4", "Letter"}) {
    for (const bool landscape : {false, true}) {
      const std::string pdf = folder.File(Format("large-%s-%d.pdf", paper, landscape ? 1 : 0));
      std::vector<std::string> arguments{"print", "tickets", tickets, "--pdf", pdf, "--paper", paper};
      if (landscape) arguments.push_back("--landscape");
      const nlohmann::json report = RunJson(arguments);
      ASSERT_FALSE(report.is_null());
      const std::string where = std::string(paper) + (landscape ? " landscape" : " portrait");
      const int lines = report["linesPerPage"];
      // Integer division rounded up: with, say, 40 lines a page, 150 tickets need (150 + 39) / 40
      // = 4 pages.
      EXPECT_EQ(report["pages"], (150 + lines - 1) / lines) << where;
      EXPECT_EQ(testing::PdfPageCount(pdf), report["pages"].get<int>()) << where;

      const auto pages = testing::PdfLines(pdf);
      ASSERT_EQ(static_cast<int>(pages.size()), report["pages"].get<int>()) << where;
      std::vector<std::string> printed;
      std::string entered = "30 Numbers Entered :";
      // Gives "30 Numbers Entered : 10,11," and so on to "39", with a space before the first
      // number and no comma after the last.
      for (int n = 10; n <= 39; ++n) entered += Format(n == 10 ? " %d," : n < 39 ? "%d," : "%d", n);
      const size_t heading = report["headerLines"];  // the numbers wrap on narrow paper
      // The number list fills the heading lines before the last two, so more than three lines
      // means that it wrapped, which is expected in portrait and not in landscape.
      EXPECT_EQ(heading > 3, !landscape) << where;
      for (const auto& page : pages) {
        ASSERT_GE(page.size(), heading);
        std::string joined;
        // Written as k + 2 < heading because heading is unsigned, and heading - 2 would wrap round
        // for a value below 2. The pieces are joined with nothing between them, so a line break in
        // the list must neither drop nor add a character.
        for (size_t k = 0; k + 2 < heading; ++k) joined += page[k];
        EXPECT_EQ(joined, entered) << where;
        EXPECT_EQ(page[heading - 2], "Prize Guarantee : 3 out of 6 if 6") << where;
        EXPECT_EQ(page[heading - 1], "Number of Tickets : 150") << where;
        for (const auto& line : page)
          if (line.rfind("Ticket Number", 0) == 0) printed.push_back(line);
      }
      ASSERT_EQ(printed.size(), 150u) << where;
      // Comparing by position proves the order as well as the content. The fatal size check before
      // it keeps the index in range.
      for (int t = 0; t < 150; ++t) EXPECT_EQ(printed[static_cast<size_t>(t)], TicketText(set, t)) << where;
      ExpectWordsInside(testing::PdfWords(pdf), report);
    }
  }
}

TEST_F(PrintCliTest, ChartOfTheCanadianHistoryHoldsEveryNumberOnceInsideThePage) {
  // The history as the player imports it.
  DrawDatabase db;
  db.fileName = folder.File("canada.db6");
  db.folder.clear();
  const auto imported = RunCli({"db", "import", testing::SharedDataFile("canada-lotto-649.csv"), "--create",
                                db.fileName, "--name", "Lotto 6/49"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  ASSERT_TRUE(ReadDatabase(db, ""));
  // The count belongs to the shared CSV, so changed data needs a new figure here.
  ASSERT_EQ(db.draws.size(), 3622u);

  for (const char* paper : {"A4", "Letter"}) {
    for (const bool landscape : {false, true}) {
      const std::string where = std::string(paper) + (landscape ? " landscape" : " portrait");
      // Each its own file: an output is never written over unasked.
      const std::string pdf = folder.File(Format("chart-%s-%d.pdf", paper, landscape ? 1 : 0));
      std::vector<std::string> arguments{"print", "chart", db.fileName, "--pdf", pdf, "--paper", paper};
      if (landscape) arguments.push_back("--landscape");
      const nlohmann::json report = RunJson(arguments);
      ASSERT_FALSE(report.is_null());
      EXPECT_EQ(report["drawings"], static_cast<int>(db.draws.size()));
      EXPECT_GT(report["scale"].get<double>(), 0.0) << where;
      // This is how often each number would come if all 49 came equally often: 3622 * 6 / 49,
      // about 443.51.
      EXPECT_FLOAT_EQ(report["statisticalAverage"].get<float>(), static_cast<float>(db.draws.size()) * 6 / 49);
      const int perPage = report["numbersPerPage"];
      EXPECT_EQ(report["pages"], (49 + perPage - 1) / perPage) << where;
      EXPECT_EQ(testing::PdfPageCount(pdf), report["pages"].get<int>()) << where;

      // Every count is far above 49, so the words 1..49 are the number labels.
      const auto words = testing::PdfWords(pdf);
      std::map<int, int> labels;
      int headings = 0;
      // The page numbers' line ("Page 1 of 3") holds no label.
      std::map<int, double> pageNumberTop;
      // This is a pass of its own because the next loop must know where a page's number line
      // stands before it judges the words of that page. Counted in, "Page 1 of 3" would give 1 and
      // 3 a second label.
      for (const PdfWord& w : words) {
        if (w.text == "Page") pageNumberTop[w.page] = w.yMin;
      }
      for (const PdfWord& w : words) {
        const auto numberLine = pageNumberTop.find(w.page);
        if (numberLine != pageNumberTop.end() && std::abs(numberLine->second - w.yMin) < 1) continue;
        // The digit test stands first because std::stoi throws on a word that does not start with
        // a number. A count such as 444 passes it too, but is then dropped by the limit of 49.
        if (w.text.find_first_not_of("0123456789") == std::string::npos && std::stoi(w.text) <= 49) {
          ++labels[std::stoi(w.text)];
        }
        if (w.text == "Frequency") ++headings;
      }
      // With the limit of 49 above and the lower bound of 1 below, 49 different labels can only be
      // the full set.
      ASSERT_EQ(labels.size(), 49u) << where;
      for (const auto& [number, times] : labels) {
        EXPECT_TRUE(number >= 1 && times == 1) << where << ": " << number << " printed " << times << " times";
      }
      EXPECT_EQ(headings, report["pages"].get<int>()) << where << ": the heading on every page";
      ExpectWordsInside(words, report);
    }
  }
  // This is the Letter landscape chart, written in the last round of the loops above. at(0) throws
  // if the PDF gave no page, which fails the test.
  const auto pages = testing::PdfLines(folder.File("chart-Letter-1.pdf"));
  const std::string legend = Format("Statistical Average = %6.2f", static_cast<double>(db.draws.size()) * 6 / 49);
  bool found = false;
  // The first 22 characters are "Statistical Average = ", so this looks for the legend's words;
  // the figure was compared in the report above.
  for (const auto& line : pages.at(0)) found = found || line.find(legend.substr(0, 22)) == 0;
  EXPECT_TRUE(found);
}

TEST_F(PrintCliTest, TicketsWithWinningNumbersCarryEachResultInsideThePage) {
  const TicketSet set = LargeSet();
  const std::string tickets = folder.File("large.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));
  // Given unsorted, while the heading is expected to print them in rising order. 44 lies above the
  // highest ticket number, 39, so no ticket can match all six.
  const std::vector<int> winning{35, 1, 20, 25, 15, 44};
  const int bonus = 30;
  for (const bool landscape : {false, true}) {
    const std::string pdf = folder.File(Format("results-%d.pdf", landscape ? 1 : 0));
    std::vector<std::string> arguments{"print", "tickets", tickets, "--pdf", pdf, "--numbers", "35,1,20,25,15,44",
                                       "--bonus", "30"};
    if (landscape) arguments.push_back("--landscape");
    const nlohmann::json report = RunJson(arguments);
    ASSERT_FALSE(report.is_null());
    EXPECT_TRUE(report["results"].get<bool>());
    const auto pages = testing::PdfLines(pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), report["pages"].get<int>());
    const size_t heading = report["headerLines"];
    std::vector<std::string> printed;
    for (const auto& page : pages) {
      ASSERT_GE(page.size(), heading);
      EXPECT_EQ(page[heading - 1], "Winning Numbers : 1,15,20,25,35,44 Bonus : 30 [ ] drawn");
      for (const auto& line : page)
        if (line.rfind("Ticket Number", 0) == 0) printed.push_back(line);
    }
    ASSERT_EQ(printed.size(), 150u);
    int fives = 0;
    for (int t = 0; t < 150; ++t) {
      // The drawn numbers bracketed, the tier after them.
      std::string text = Format("Ticket Number %d :", t + 1);
      int matches = 0;
      for (int k = 0; k < 6; ++k) {
        const int n = set.tickets[static_cast<size_t>(t * 6 + k)];
        const bool drawn = std::find(winning.begin(), winning.end(), n) != winning.end();
        matches += drawn ? 1 : 0;
        text += (k == 0 ? " " : "-") + (drawn ? "[" + TwoDigits(n) + "]" : TwoDigits(n));
      }
      // The drawn bonus is compared with the ticket's own bonus number and not with its six.
      // Ticket 30 (t = 29) reads "Ticket Number 30 : 30-14-19-24-29-34 [30] 0/6+Bonus", where the
      // 30 among the six stays without brackets.
      const bool bonusHit = set.bonusNumbers[static_cast<size_t>(t)] == bonus;
      const std::string own = TwoDigits(set.bonusNumbers[static_cast<size_t>(t)]);
      text += " " + (bonusHit ? "[" + own + "]" : own) + Format(" %d/6", matches) + (bonusHit ? "+Bonus" : "");
      EXPECT_EQ(printed[static_cast<size_t>(t)], text);
      fives += matches == 5 ? 1 : 0;
    }
    // Ticket 1 holds 1, 15, 20, 25 and 35 of the winning numbers. The check shows that a high tier
    // was among the lines compared above.
    EXPECT_GT(fives, 0);
    ExpectWordsInside(testing::PdfWords(pdf), report);
  }
}

TEST_F(PrintCliTest, RefusalsNameTheFileAndLeaveNoPdf) {
  const std::string tickets = folder.File("small.tkt");
  TicketSet set = LargeSet();
  // The ticket file is a good one, so the refusals below that use it come from the other
  // arguments.
  ASSERT_TRUE(WriteTicketFile(tickets, set));
  DrawDatabase empty;
  empty.name = "Empty";
  empty.kind = 6;
  empty.numbersInLotto = 49;
  empty.fileName = folder.File("empty.db6");
  empty.folder.clear();
  ASSERT_TRUE(WriteDatabase(empty, ""));
  const std::string missingFolder = folder.File("no/such/folder/out.pdf");

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string named;
  };
  // Exit code 1 stands for a file that cannot be read, written or charted, and 2 for wrong
  // arguments. Five winning numbers are too few for pick-6 tickets, and --bonus needs --numbers
  // beside it. The last member is the text that the error message must contain.
  const Case cases[] = {
      {{"print", "tickets", tickets, "--pdf", missingFolder}, 1, missingFolder},
      {{"print", "tickets", folder.File("none.tkt"), "--pdf", folder.File("a.pdf")}, 1, "none.tkt"},
      {{"print", "chart", empty.fileName, "--pdf", folder.File("b.pdf")}, 1, "empty.db6"},
      {{"print", "tickets", tickets, "--pdf", folder.File("c.pdf"), "--paper", "A3"}, 2, "A3"},
      {{"print", "tickets", tickets}, 2, "--pdf"},
      {{"print", "tickets", tickets, "--pdf", folder.File("d.pdf"), "--numbers", "1,2,3,4,5"}, 2, "small.tkt"},
      {{"print", "tickets", tickets, "--pdf", folder.File("e.pdf"), "--bonus", "7"}, 2, "--numbers"},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.named << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
  // The case without --pdf names no output, so these five files and the path in the missing folder
  // cover the other cases.
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf"}) EXPECT_FALSE(std::filesystem::exists(folder.File(name)));
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

}  // namespace
}  // namespace pelmora
