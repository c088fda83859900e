// SPDX-License-Identifier: GPL-3.0-or-later
// ticket bonus, and what db add refuses about a drawing's bonus and date.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Runs the command line on files in a temporary folder and judges it by exit code, printed text
// and the bytes left on disk. The ticket tests start from a file of two five-number tickets
// written through the library, change it with ticket bonus and read it back through the library,
// so the command's own output is not the sole witness. The last test builds a database with db
// create and db add instead.
std::string WriteTwoTickets(testing::TempFolder& folder) {
  TicketSet set;
  set.header = {"Two", 7, 2, 3, 5, 4};
  // Two tickets in one row of ten numbers: 3 to 31 rising, then 45 to 14 falling, so sorting or
  // mixing them would show.
  set.tickets = {3, 9, 14, 22, 31, 45, 40, 31, 22, 14};
  const std::string path = folder.File("two.tkt");
  EXPECT_TRUE(WriteTicketFile(path, set));
  return path;
}

TicketSet ReadBack(const std::string& path) {
  TicketSet set;
  EXPECT_TRUE(ReadTicketFile(path, set));
  return set;
}

TEST(TicketBonusCli, SetAndRemoveAreSavedInTheFile) {
  testing::TempFolder folder;
  const std::string path = WriteTwoTickets(folder);
  auto run = RunCli({"ticket", "bonus", path, "--set", "7,49", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["hasBonus"], 1);
  EXPECT_EQ(shown["bonusNumbers"], (std::vector<int>{7, 49}));
  TicketSet set = ReadBack(path);
  EXPECT_EQ(set.hasBonus, 1);
  EXPECT_EQ(set.bonusNumbers, (std::vector<int16_t>{7, 49}));
  EXPECT_EQ(set.tickets, (std::vector<int16_t>{3, 9, 14, 22, 31, 45, 40, 31, 22, 14}));

  run = RunCli({"ticket", "bonus", path, "--remove"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "hasBonus: 0\nbonusNumbers: none\n");
  set = ReadBack(path);
  EXPECT_EQ(set.hasBonus, 0);
  EXPECT_TRUE(set.bonusNumbers.empty());
  // After --remove the file has 157 + 20 = 177 bytes, with 2 bytes for each of the 2 x 5 ticket
  // numbers; bonus values left behind would make it longer.
  EXPECT_EQ(folder.Read("two.tkt").size(), 157u + 2 * 2 * 5) << "no bonus numbers stored";
}

TEST(TicketBonusCli, WrongCallsChangeNothing) {
  testing::TempFolder folder;
  const std::string path = WriteTwoTickets(folder);
  const std::string before = folder.Read("two.tkt");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const Case cases[] = {
      {{"ticket", "bonus", path}, 2},                                 // neither --set nor --remove
      {{"ticket", "bonus", path, "--set", "7,8", "--remove"}, 2},     // both
      {{"ticket", "bonus", path, "--set", "7"}, 2},                   // one per ticket
      {{"ticket", "bonus", path, "--set", "7,50"}, 2},                // above 49
      {{"ticket", "bonus", path, "--set", "7,39", "--lotto", "38"}, 2},
      {{"ticket", "bonus", path, "--set", "0,8"}, 2},
      {{"ticket", "bonus", folder.File("missing.tkt"), "--remove"}, 1},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back() << ": " << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  // One comparison after the loop serves all the cases, since none of them may write. It has to
  // come before the next call, which does change the file.
  EXPECT_EQ(folder.Read("two.tkt"), before);
  // 39 passes with --lotto 39 but failed above with 38: the limit itself is allowed.
  EXPECT_EQ(RunCli({"ticket", "bonus", path, "--set", "7,39", "--lotto", "39"}).exitCode, 0);
}

// A bonus drawn from a drum of its own may equal one of the numbers drawn.
TEST(DbAddCli, TakesABonusAmongTheNumbersAndRefusesASecondDrawingOfADay) {
  testing::TempFolder folder;
  const std::string file = folder.File("game.db5");
  ASSERT_EQ(RunCli({"db", "create", file, "--name", "Game", "--kind", "5", "--lotto", "39", "--bonus"}).exitCode, 0);
  ASSERT_EQ(RunCli({"db", "add", file, "--date", "05/01/96", "--numbers", "1,2,3,4,5", "--bonus", "3"}).exitCode, 0);
  EXPECT_NE(folder.Read("game.db5").find("05/01/96     01-02-03-04-05 03"), std::string::npos);
  const std::string before = folder.Read("game.db5");

  // 5/1/96 is the stored 05/01/96 without its zeros, so days are compared, not text. The numbers
  // differ from the stored ones, which leaves the date as the reason to refuse.
  auto run = RunCli({"db", "add", file, "--date", "5/1/96", "--numbers", "7,8,9,10,11", "--bonus", "12"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("already holds a drawing dated 05/01/96"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
  EXPECT_EQ(folder.Read("game.db5"), before);

  run = RunCli({"db", "add", file, "--date", "5/1/96", "--numbers", "7,8,9,10,11", "--bonus", "12",
                "--allow-same-date", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["count"], 2);
}

}  // namespace
}  // namespace pelmora
