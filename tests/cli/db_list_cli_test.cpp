// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Runs the db list and db delete commands on small databases in a temporary folder, then checks
// the exit code, the printed text or JSON and the bytes left on disk. Both commands see the
// drawings newest first, so the sample game is stored in another order. Each header line starts
// with the name padded to 25 characters; a longer name would make the unsigned subtraction wrap
// round.
std::string Name25(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

// Oldest first on disk: both commands work on the table as the program sorts it.
std::string BonusGame(testing::TempFolder& folder) {
  // As stored, the years run 1999, 2005, 2000, so neither reading forward nor backward gives
  // newest first.
  return folder.Write("game.db6", Name25("Game") + " 6 49 3 1\r\n" +
                                      "12/31/99     01-02-03-04-05-06 07\r\n" +
                                      "01/05/05     10-20-30-40-41-49 09\r\n" +
                                      "03/15/00     11-12-13-14-15-16 17");
}

TEST(DbListCli, PrintsTheHistoryWindowsLinesNewestFirst) {
  testing::TempFolder folder;
  const std::string file = BonusGame(folder);
  auto run = RunCli({"db", "list", file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The listing drops the leading zero of the year, so 05 prints as 5, while the saved file keeps
  // two digits.
  EXPECT_EQ(run.out,
            "  Game                    \n"
            "  3 Entries, 49 Numbers, Pick 6 Type Lottery\n"
            "  Date\tWinning Numbers\tBonus\n"
            "  01/05/5\t10-20-30-40-41-49\t  09\n"
            "  03/15/0\t11-12-13-14-15-16\t  17\n"
            "  12/31/99\t01-02-03-04-05-06\t  07\n");

  run = RunCli({"db", "list", file, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = nlohmann::json::parse(run.out)["lines"];
  // Three heading lines plus three drawings, so index 5 is the last drawing.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2]["text"], "  Date\tWinning Numbers\tBonus");
  EXPECT_EQ(lines[0]["color"], (std::vector<int>{128, 0, 0}));
  EXPECT_EQ(lines[2]["color"], (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(lines[5]["color"], (std::vector<int>{0, 0, 0}));

  run = RunCli({"db", "list", folder.File("missing.db6")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("missing.db6"), std::string::npos) << run.err;
}

TEST(DbDeleteCli, RemovesTheDrawingAtItsPlaceInTheSortedTableAndSaves) {
  testing::TempFolder folder;
  const std::string file = BonusGame(folder);
  // The index counts from zero in the sorted table 2005, 2000, 1999, so 1 removes the 2000
  // drawing. In stored order it would hit the 2005 one.
  auto run = RunCli({"db", "delete", file, "--index", "1", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["count"], 2);
  EXPECT_EQ(folder.Read("game.db6"), Name25("Game") + " 6 49 2 1\r\n" +
                                         "01/05/05     10-20-30-40-41-49 09\r\n" +
                                         "12/31/99     01-02-03-04-05-06 07");

  // Two drawings are left, so 0 and 1 are valid; 2 is the first index past the end.
  for (const char* index : {"2", "-1"}) {
    run = RunCli({"db", "delete", file, "--index", index});
    EXPECT_EQ(run.exitCode, 2) << index;
    EXPECT_NE(run.err.find("--index"), std::string::npos) << run.err;
  }
  EXPECT_NE(folder.Read("game.db6").find(" 6 49 2 1"), std::string::npos) << "a refused call writes nothing";

  // No index can fit an empty table, so this ends with exit code 1, not with the 2 of a bad option
  // value.
  const std::string empty = folder.Write("empty.db6", Name25("Empty") + " 6 49 0 0");
  run = RunCli({"db", "delete", empty, "--index", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("holds no drawings"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pelmora
