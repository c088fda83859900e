// SPDX-License-Identifier: GPL-3.0-or-later
// filter count and filter apply: options and filter files mean the same,
// outputs are ticket files, and an existing output is kept unless --force.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_filters.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Checks filter count and filter apply from the command line against the filter library and
// against numbers that can be worked out by hand. Filters come from options, from a filter file or
// from both, and passing combinations or tickets can be written to a ticket file, which the tests
// read back. Databases and ticket sets are made with the program's own writers in a temporary
// folder. This list holds the options of one example; the first test spells out the same six
// filters as file text, so the two must change together.
const std::vector<std::string> kExample = {"--sum", "100-200", "--odd", "2-4", "--max-run", "2",
                                           "--max-per-decade", "2", "--include", "7", "--exclude", "13"};

// Takes the head by value, so appending the tail changes only this copy and the shared example
// stays as it is.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(FilterCli, CountsTheExampleOver649TheSameFromOptionsOrAFile) {
  testing::TempFolder folder;
  auto run = RunCli(With({"filter", "count", "--lotto", "49", "--pick", "6", "--json"}, kExample));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto counted = nlohmann::json::parse(run.out);
  // The number of ways to draw 6 of 49.
  EXPECT_EQ(counted["combinations"], 13983816u);
  FilterCount expected;
  TicketFilters f;
  ASSERT_TRUE(ParseFilters("sum = 100-200\nodd = 2-4\nmax-run = 2\nmax-per-decade = 2\ninclude = 7\nexclude = 13",
                           f).ok());
  // The library counts the same filters directly, which gives the figure the command has to match.
  ASSERT_TRUE(CountPassingCombinations(f, FilterGame{6, 49, {}}, {}, expected).ok());
  EXPECT_EQ(counted["passing"], expected.passing);

  const std::string file = folder.Write("mine.flt", FormatFilters(f));
  // No --lotto or --pick is given, yet the total is again that of 6 of 49, so this game is the
  // default.
  run = RunCli({"filter", "count", "--filters", file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "712,371 of 13,983,816\n");
  // Pins the figure itself; otherwise the command and the library could agree on a wrong one. It
  // has to stand before the second count overwrites the result.
  EXPECT_EQ(expected.passing, 712371u);
  // An option replaces the file's line of the same name.
  run = RunCli({"filter", "count", "--filters", file, "--include", "8", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The 7 from the file is replaced, not joined by 8; requiring both would give a smaller count.
  f.include = {8};
  ASSERT_TRUE(CountPassingCombinations(f, FilterGame{6, 49, {}}, {}, expected).ok());
  EXPECT_EQ(nlohmann::json::parse(run.out)["passing"], expected.passing);
}

TEST(FilterCli, WritesThePassingCombinationsOfTheNumbersGiven) {
  testing::TempFolder folder;
  const std::string out = folder.File("odd3.tkt");
  auto run = RunCli({"filter", "count", "--numbers", "1,2,3,4,5,6,7,8", "--odd", "3", "-o", out, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Choosing 6 of 8 numbers gives 28. Three of the four odd and three of the four even numbers
  // give 4 x 4 = 16.
  EXPECT_EQ(nlohmann::json::parse(run.out), (nlohmann::json{{"combinations", 28}, {"passing", 16}}));
  TicketSet set;
  ASSERT_TRUE(ReadTicketFile(out, set).ok());
  EXPECT_EQ(set.ticketCount(), 16);
  EXPECT_EQ(set.header.numbersToWheel, 8);
  EXPECT_EQ(std::vector<int16_t>(set.tickets.begin(), set.tickets.begin() + 6),
            (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));

  const std::string before = folder.Read("odd3.tkt");
  // Without the odd filter the result would be 28 tickets, so an overwritten file would differ
  // from the 16 saved before.
  run = RunCli({"filter", "count", "--numbers", "1,2,3,4,5,6,7,8", "-o", out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "pelmora-cli: Cannot write \"" + out + "\": the file already exists (--force replaces it).\n");
  EXPECT_EQ(folder.Read("odd3.tkt"), before);
  run = RunCli({"filter", "count", "--numbers", "1,2,3,4,5,6,7,8", "-o", out, "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(ReadTicketFile(out, set).ok());
  EXPECT_EQ(set.ticketCount(), 28);

  // Of 1 to 49, 25 are odd and 24 even: 2,300 x 2,024 = 4,655,200, far above the 32767 that a
  // signed 16-bit count can hold.
  run = RunCli({"filter", "count", "--odd", "3", "-o", folder.File("all.tkt")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "pelmora-cli: 4,655,200 combinations pass the filters; a ticket set holds at most 32767.\n");
}

TEST(FilterCli, ApplyListsTheFailingTicketsAndKeepsTheOthers) {
  testing::TempFolder folder;
  TicketSet set;
  set.header = {"Three", 0, 3, 0, 6, 0};
  // Three tickets of six. Their sums are 96, 158 and 107, all within 90-200, so the first and
  // third fail only for their runs 1-2-3 and 5-6-7-8, and each gets a single reason.
  set.tickets = {1, 2, 3, 20, 30, 40, 7, 15, 22, 31, 38, 45, 5, 6, 7, 8, 40, 41};
  set.hasBonus = 1;
  set.bonusNumbers = {9, 10, 11};
  const std::string path = folder.File("three.tkt");
  ASSERT_TRUE(WriteTicketFile(path, set).ok());
  const std::string out = folder.File("kept.tkt");
  auto run = RunCli({"filter", "apply", path, "--max-run", "2", "--sum", "90-200", "-o", out, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto applied = nlohmann::json::parse(run.out);
  EXPECT_EQ(applied["tickets"], 3);
  EXPECT_EQ(applied["passing"], 1);
  EXPECT_EQ(applied["failing"][0]["ticket"], 1);
  EXPECT_EQ(applied["failing"][0]["failed"], (std::vector<std::string>{"3 consecutive numbers, more than 2"}));
  EXPECT_EQ(applied["failing"][1]["failed"],
            (std::vector<std::string>{"4 consecutive numbers, more than 2"}));
  TicketSet kept;
  ASSERT_TRUE(ReadTicketFile(out, kept).ok());
  EXPECT_EQ(kept.tickets, (std::vector<int16_t>{7, 15, 22, 31, 38, 45}));
  // The bonus number has to move with its ticket: the second ticket is kept, so its 10 stays, not
  // the 9 at the front.
  EXPECT_EQ(kept.bonusNumbers, (std::vector<int16_t>{10}));

  run = RunCli({"filter", "apply", path, "--include", "50"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "pelmora-cli: The filters name 50, but the game draws from 1 to 49.\n");
  // Neither --last nor --db is given, so there are no drawings to compare with, and this counts as
  // a usage error.
  EXPECT_EQ(RunCli({"filter", "apply", path, "--max-shared", "2"}).exitCode, 2);
  EXPECT_EQ(RunCli({"filter", "apply", path, "--max-shared", "2", "--last", "3"}).exitCode, 2) << "no --db";
}

TEST(FilterCli, MaxSharedComparesWithTheNewestDrawingsOfTheDatabase) {
  testing::TempFolder folder;
  DrawDatabase db;
  db.name = "Six";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.fileName = folder.File("six.db6");
  db.folder.clear();
  // Newest first. The number array has seven places, so a game of six leaves a 0 in the last.
  db.draws.push_back({{96, 10, 3}, {1, 2, 3, 4, 5, 6, 0}, 0});
  db.draws.push_back({{96, 3, 3}, {7, 8, 9, 10, 11, 12, 0}, 0});
  ASSERT_TRUE(WriteDatabase(db, "").ok());
  // With --last 1 the second drawing must be left out: a combination here omits just one number,
  // so it would share three with one drawing or the other, and none would pass.
  auto run = RunCli({"filter", "count", "--numbers", "1,2,3,7,8,9,20", "--max-shared", "2", "--last", "1", "--db",
                     db.fileName, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Of the 7 combinations of 6 of the 7 numbers, only the 3 that leave out
  // one of 1, 2, 3 share no more than two with the newest drawing.
  EXPECT_EQ(nlohmann::json::parse(run.out)["passing"], 3);
  // One drawing alone would let 18 of the 28 combinations pass: 10 contain all three of its
  // numbers. The 9 expected below therefore needs both.
  run = RunCli({"filter", "count", "--numbers", "1,2,3,7,8,9,20,21", "--max-shared", "2", "--last", "2", "--db",
                db.fileName, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Against both drawings: two of 1,2,3, two of 7,8,9, and 20 and 21: 3 x 3.
  EXPECT_EQ(nlohmann::json::parse(run.out)["passing"], 9);
}

}  // namespace
}  // namespace pelmora
