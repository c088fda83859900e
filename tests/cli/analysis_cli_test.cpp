// SPDX-License-Identifier: GPL-3.0-or-later
// stats cluster, ticket performance, wheel backtest and the window files of
// stats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using testing::RunCli;
using ::testing::HasSubstr;

// Newest first once sorted: 0: 01/10/00 1..6 bonus 7, 1: 01/03/00 1 2 8 9 10 11 bonus 12,
// 2: 12/27/99 13..18 bonus 1.
std::string WriteSample(const testing::TempFolder& folder) {
  // The name is padded to 25 characters before the game's figures: 6 numbers of 49, 3 drawings,
  // with a bonus. The rows are deliberately out of date order, so the drawing indexes used by the
  // tests hold only after sorting, and year 00 must sort as later than 99.
  return folder.Write("sample.db6", std::string("Sample Six") + std::string(15, ' ') + " 6 49 3 1\r\n" +
                                        "01/03/00     01-02-08-09-10-11 12\r\n" +
                                        "01/10/00     01-02-03-04-05-06 07\r\n" +
                                        "12/27/99     13-14-15-16-17-18 01");
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps line ends and the PNG signature byte for byte on every platform. A file that
  // cannot be opened yields an empty string, which then fails the caller's comparison.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(AnalysisCli, ClusterReportsTheRegion) {
  testing::TempFolder folder;
  const std::string db = WriteSample(folder);
  // Drawings 0 and 1 hold 12 numbers, and both contain 1 and 2, so the share is 4 of 12, or
  // 33.33%. Their bonus numbers 7 and 12 lie outside 1 to 2, hence 0.00%.
  const auto text = RunCli({"stats", "cluster", db, "--drawings", "0-1", "--numbers", "1-2", "--use-bonus"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out,
            "The numbers you selected, (1 - 2) account for 33.33% of the winning numbers between 1/3/0 and 1/10/0.\n"
            "It also accounts for 0.00% of the Bonus Numbers\nnumbers: 33.33%\nbonus numbers: 0.00%\n");
  // A single index stands for a range of one drawing. All six numbers of drawing 2, 13 to 18, fall
  // within 13 to 49, which makes 100%.
  const auto json = RunCli({"stats", "cluster", db, "--drawings", "2", "--numbers", "13-49", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["iL"], 2);
  EXPECT_EQ(report["c"], 6);
  EXPECT_FLOAT_EQ(report["percent"].get<float>(), 100.0f);
  EXPECT_FALSE(report.contains("b"));

  // Exit code 2 goes with arguments that are unreadable or out of bounds, 1 with data that cannot
  // serve the request: a missing file, or dates that select nothing. The range 01/05/00 to
  // 01/09/00 falls between two drawings of the sample.
  struct Refusal {
    std::vector<std::string> arguments;
    int exitCode;
    const char* says;
  } refusals[] = {
      {{"stats", "cluster", db, "--drawings", "1-3", "--numbers", "1-2"}, 2, "outside the range's drawings 0 to 2"},
      {{"stats", "cluster", db, "--drawings", "0-1", "--numbers", "1-50"}, 2, "outside 1 to 49"},
      {{"stats", "cluster", db, "--drawings", "a-b", "--numbers", "1-2"}, 2, "--drawings \"a-b\""},
      {{"stats", "cluster", db, "--drawings", "0", "--numbers", "1", "--end", "01/09/00", "--start", "01/05/00"},
       1, "holds no drawing in the range"},
      {{"stats", "cluster", folder.File("none.db6"), "--drawings", "0", "--numbers", "1"}, 1, "none.db6"},
  };
  for (const Refusal& r : refusals) {
    const auto run = RunCli(r.arguments);
    EXPECT_EQ(run.exitCode, r.exitCode) << r.says;
    EXPECT_THAT(run.err, HasSubstr(r.says));
  }
}

TEST(AnalysisCli, TicketPerformanceAndWheelBacktestPrintTheWindowsLines) {
  testing::TempFolder folder;
  const std::string db = WriteSample(folder);
  TicketSet set;
  set.header = {"", 6, 2, 3, 6, 3};
  for (int16_t n = 1; n <= 6; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = n;
  // Two tickets of six laid end to end: 1 to 6, then 1 2 3 8 9 10.
  set.tickets = {1, 2, 3, 4, 5, 6, 1, 2, 3, 8, 9, 10};
  const std::string tickets = folder.File("set.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));

  const auto text = RunCli({"ticket", "performance", tickets, db});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  // On 01/10/00 the first ticket matches all six and the second matches 1 2 3, giving one 6/6 and
  // one 3/6. On 01/03/00 the second matches 1 2 8 9 10 for the 5/6, while the first has only two.
  // On 12/27/99 the bonus 1 is on both tickets, but without main matches it counts nowhere.
  EXPECT_EQ(text.out,
            "Past Performance for Sample Six\n"
            "  Date\tWinning Numbers\t3/6\t+B\t4/6\t+B\t5/6\t+B\t6/6\t+B\t\n"
            " 01/10/00\t01-02-03-04-05-06 (07)\t1\t0\t0\t0\t0\t0\t1\t0\t\n"
            " 01/03/00\t01-02-08-09-10-11 (12)\t0\t0\t0\t0\t1\t0\t0\t0\t\n"
            " 12/27/99\t13-14-15-16-17-18 (01)\t0\t0\t0\t0\t0\t0\t0\t0\t\n"
            "Total Winnings \t1\t0\t0\t0\t1\t0\t1\t0\t\n"
            "From 12/27/99 to 1/10/00\n"
            "red rows: 1\n");
  // The end date leaves out 01/10/00, so two drawings remain and result 0 is now 01/03/00 with its
  // five matches. The start date equals the oldest drawing, which is still included.
  const auto json = RunCli({"ticket", "performance", tickets, db, "--end", "01/09/00", "--start", "12/27/99", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto result = nlohmann::json::parse(json.out);
  ASSERT_EQ(result["results"].size(), 2u);
  EXPECT_EQ(result["results"][0]["matchCounts"]["5"], 1);
  EXPECT_EQ(result["results"][0]["conditionMet"], false);
  EXPECT_EQ(result["totals"]["5"], 1);
  EXPECT_EQ(result["bonusTotals"]["5"], 0);

  const std::string wheel = std::string(PELMORA_SOURCE_DIR) + "/resources/tables/7n7t.wl6";
  // This wheel takes seven numbers; the run with three further down is refused as a wrong
  // argument, with exit code 2.
  const auto backtest = RunCli({"wheel", "backtest", wheel, db, "--numbers", "1,2,3,4,5,6,7", "--json"});
  ASSERT_EQ(backtest.exitCode, 0) << backtest.err;
  const auto replay = nlohmann::json::parse(backtest.out);
  EXPECT_EQ(replay["results"].size(), 3u);
  EXPECT_EQ(replay["results"][0]["conditionMet"], true);  // 1..6 are wheeled numbers

  const auto wrongCount = RunCli({"wheel", "backtest", wheel, db, "--numbers", "1,2,3"});
  EXPECT_EQ(wrongCount.exitCode, 2);
  // The set is reused with tickets of five numbers, so the count and the ticket list must change
  // with it. The file itself is written without trouble; the command fails because the database's
  // game draws six.
  set.header.numbersPerTicket = 5;
  set.tickets = {1, 2, 3, 4, 5};
  set.header.ticketCount = 1;
  ASSERT_TRUE(WriteTicketFile(folder.File("five.tkt"), set));
  const auto mismatch = RunCli({"ticket", "performance", folder.File("five.tkt"), db});
  EXPECT_EQ(mismatch.exitCode, 1);
  EXPECT_THAT(mismatch.err, HasSubstr("have 5 numbers"));
}

TEST(AnalysisCli, StatsSaveTheWindowsPictureAndNumbers) {
  testing::TempFolder folder;
  const std::string db = WriteSample(folder);
  // The expected starts follow from the sample: 1 is drawn twice, is the bonus once, and appears
  // together with 2 in two drawings. For skips only the beginning of the heading is fixed.
  struct Case {
    const char* command;
    const char* csvHead;
  } cases[] = {
      {"numbers", "number,count,hot\n1,2,1\n"},
      {"bonus", "number,count,hot\n1,1,1\n"},
      {"pairs", "higher,lower,count,top\n2,1,2,1\n"},
      {"skips", "number,0,1,2,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Each command gets file names of its own, since all of them write to the same folder and a
    // leftover from an earlier one could hide a file that was never written.
    const std::string png = folder.File(std::string(c.command) + ".png");
    const std::string csv = folder.File(std::string(c.command) + ".csv");
    const auto run = RunCli({"stats", c.command, db, "--png", png, "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first eight bytes are the PNG signature; the picture's content is not compared.
    EXPECT_EQ(ReadBytes(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the rows after it are left open.
    EXPECT_EQ(ReadBytes(csv).rfind(c.csvHead, 0), 0u) << ReadBytes(csv).substr(0, 80);
  }
  // The cluster chart and the past-performance table too.
  TicketSet set;
  set.header = {"", 6, 1, 3, 6, 3};
  for (int16_t n = 1; n <= 6; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = n;
  set.tickets = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(WriteTicketFile(folder.File("set.tkt"), set));
  // Drawing 0 is the newest, 01/10/00, so its numbers and bonus 7 make up the first row of the
  // cluster file.
  const struct {
    std::vector<std::string> arguments;
    const char* csvHead;
  } windows[] = {
      {{"stats", "cluster", db, "--drawings", "0", "--numbers", "1"},
       "date,number1,number2,number3,number4,number5,number6,bonus\n1/10/00,1,2,3,4,5,6,7\n"},
      {{"ticket", "performance", folder.File("set.tkt"), db}, "date,numbers,bonus,3/6,3/6+B,"},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.arguments[0]);
    std::vector<std::string> arguments = w.arguments;
    const std::string png = folder.File(w.arguments[0] + ".png");
    const std::string csv = folder.File(w.arguments[0] + ".csv");
    // Appended to a copy, as the table's own argument lists are constant.
    arguments.insert(arguments.end(), {"--png", png, "--csv", csv});
    const auto run = RunCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(ReadBytes(csv).rfind(w.csvHead, 0), 0u) << ReadBytes(csv).substr(0, 80);
  }

  // The folder named missing was never created, so the file cannot be opened; the command must
  // fail and name the path.
  const auto unwritable = RunCli({"stats", "numbers", db, "--csv", folder.File("missing/n.csv")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_THAT(unwritable.err, HasSubstr("missing/n.csv"));
}

}  // namespace
}  // namespace pelmora
