// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// Checks how "ticket check" and "ticket list" compare a stored ticket set with winning numbers,
// and how they refuse bad calls. The fixture writes the same three tickets of 6 numbers, wheeled
// from 1..8, before each test, and the tests share nothing but its folder and path. Expected
// matches can be counted by hand from those tickets. Refused calls must leave a message on
// standard error and a code that tells wrong arguments (2) from unusable files (1).
class TicketResultsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    TicketSet set;
    set.header = {"results", 8, 3, 3, 6, 6};
    const int16_t chosen[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(std::begin(chosen), std::end(chosen), set.chosenNumbers.begin());
    // One flat list, cut into tickets of six by the header, so its length must stay 3 * 6. The
    // third ticket is unsorted, which lets a test see that the stored order is kept.
    set.tickets = {1, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7, 8, 1, 2, 7, 8, 5, 6};
    path = folder.File("set.tkt");
    // A fatal failure here keeps the test body from running on a file that was not written.
    ASSERT_TRUE(WriteTicketFile(path, set));
  }

  testing::TempFolder folder;
  std::string path;
};

TEST_F(TicketResultsCli, CheckGivesEachTicketsResultAsTheWindowShowsIt) {
  // The numbers are given in descending order to show that the result repeats them as given and
  // that matching does not depend on order. Ticket 2 holds 3, 4, 5, 6 and the bonus 7, ticket 3
  // holds 1, 2, 5, 6, so both match four; ticket 1 matches six and has no 7.
  const auto result = RunCli({"ticket", "check", path, "--numbers", "6,5,4,3,2,1", "--bonus", "7", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json doc = json::parse(result.out);
  EXPECT_EQ(doc["resultsShown"], true);
  EXPECT_EQ(doc["winningNumbers"], json({6, 5, 4, 3, 2, 1}));
  ASSERT_EQ(doc["tickets"].size(), 3u);
  const json& t = doc["tickets"];
  EXPECT_EQ(t[0]["m"], 6);
  EXPECT_EQ(t[0]["clip"], "ClipJackpot");
  EXPECT_EQ(t[0]["bonusHit"], false);
  EXPECT_EQ(t[1]["m"], 4);
  EXPECT_EQ(t[1]["bonusHit"], true);
  EXPECT_EQ(t[1]["red"], true);
  EXPECT_EQ(t[1]["clip"], "ClipNearWin");
  EXPECT_EQ(t[2]["numbers"], json({1, 2, 7, 8, 5, 6}));
  EXPECT_EQ(t[2]["m"], 4);
}

// A drawing of the tickets' game has as many numbers as a ticket, each once:
// anything else is a wrong call, not a check that found nothing.
TEST_F(TicketResultsCli, CheckRefusesWinningNumbersNoDrawingCouldHave) {
  const struct {
    const char* numbers;
    const char* errorPart;
  } cases[] = {
      {"1,2,3,4,5", "5 winning numbers were given; the tickets of"},
      {"1,2,3", "3 winning numbers were given"},
      {"1,2,3,4,5,6,7", "7 winning numbers were given"},
      {"1,1,1,1,1,1", "The winning number 1 is given twice"},
      {"1,2,3,4,5,2", "The winning number 2 is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numbers);
    // Inside this loop json is the flag, not the nlohmann type. Both modes are run because a
    // refusal must leave standard output empty with --json too.
    for (bool json : {false, true}) {
      std::vector<std::string> arguments = {"ticket", "check", path, "--numbers", c.numbers};
      if (json) arguments.push_back("--json");
      const auto result = RunCli(arguments);
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
  // The same call with six different numbers succeeds, so the refusals above come from the numbers
  // and not from the file.
  EXPECT_EQ(RunCli({"ticket", "check", path, "--numbers", "1,2,3,4,5,6"}).exitCode, 0);
}

TEST_F(TicketResultsCli, ListPrintsTheWindowsLinesWithTabsEscaped) {
  const auto result = RunCli({"ticket", "list", path, "--numbers", "1,2,3,40,41,42"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The guarantee line reads the header as 3 out of 6 if 6. Of 1, 2, 3 the first ticket holds all,
  // the second only 3 and the third 1 and 2; winning numbers are set two characters wide, so 1
  // gets a leading space and 40 does not.
  EXPECT_EQ(result.out,
            "8 Numbers Entered : 1,2,3,4,5,6,7,8\n"
            "Prize Guarantee : 3/6 if 6\n"
            "Number of Tickets : 3,   Winning Numbers :  1, 2, 3,40,41,42\n"
            "Ticket #\t        Ticket\tResults\n"
            "    1 \t01-02-03-04-05-06\t     3/6\n"
            "    2 \t03-04-05-06-07-08\t     1/6\n"
            "    3 \t01-02-07-08-05-06\t     2/6\n");
  const auto plain = RunCli({"ticket", "list", path});
  EXPECT_NE(plain.out.find("Number of Tickets : 3, \n"), std::string::npos);
}

TEST_F(TicketResultsCli, RefusalsAndUsageErrors) {
  folder.Write("bad.tkt", "short");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // A damaged or absent file ends with 1. The others end with 2: check needs --numbers, the list
  // must parse, have six entries and hold no 0, and list does not take --bonus without winning
  // numbers.
  const Case cases[] = {
      {{"ticket", "check", folder.File("bad.tkt"), "--numbers", "1,2,3,4,5,6"}, 1},
      {{"ticket", "list", folder.File("missing.tkt")}, 1},
      {{"ticket", "check", path}, 2},
      {{"ticket", "check", path, "--numbers", "1,2,x"}, 2},
      {{"ticket", "check", path, "--numbers", "1,2,3,4,5,6,7,8"}, 2},
      {{"ticket", "check", path, "--numbers", "0,2,3,4,5,6"}, 2},
      {{"ticket", "list", path, "--bonus", "4"}, 2},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[1] << " " << c.args.back() << ": " << result.err;
    EXPECT_FALSE(result.err.empty());
  }
}

}  // namespace
}  // namespace pelmora
