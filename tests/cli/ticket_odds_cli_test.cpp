// SPDX-License-Identifier: GPL-3.0-or-later
// ticket odds: the exact counts of a ticket file over a whole game.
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

// Runs "ticket odds" on small ticket files and compares its counts with figures that can be worked
// out by combinations. Most files are built in memory and written through WriteTicketFile; the
// shipped wheel goes through "wheel expand" first, so its test depends on both commands. The
// header decides what is reported: with a guarantee and chosen numbers the result gains a
// guarantee part, and without them it has none. Each test writes into its own temporary folder and
// then reads the JSON, the text or the exit code.
std::string WriteSet(testing::TempFolder& folder, const WheelHeader& header, const std::vector<int16_t>& tickets,
                     const std::vector<int16_t>& chosen = {}) {
  TicketSet set;
  set.header = header;
  set.tickets = tickets;
  // Copies over the front of chosenNumbers without a bounds check, so the list must fit; an empty
  // one leaves the initial values in place.
  std::copy(chosen.begin(), chosen.end(), set.chosenNumbers.begin());
  const std::string path = folder.File("set.tkt");
  EXPECT_TRUE(WriteTicketFile(path, set));
  return path;
}

TEST(TicketOddsCli, OneTicketOver649HasTheTextbookOdds) {
  testing::TempFolder folder;
  const std::string path = WriteSet(folder, {"One", 0, 1, 0, 6, 0}, {4, 9, 17, 28, 36, 44});
  auto run = RunCli({"ticket", "odds", path, "--lotto", "49", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto odds = nlohmann::json::parse(run.out);
  EXPECT_EQ(odds["drawings"], 13983816u);
  // Entry i counts the drawings that match i numbers, C(6, i) * C(43, 6 - i): for i = 3 that is 20
  // * 12341 = 246820.
  EXPECT_EQ(odds["bestMatch"], (std::vector<uint64_t>{6096454, 5775588, 1851150, 246820, 13545, 258, 1}));
  // Winning starts at three matches, so the sum takes the last four entries.
  EXPECT_EQ(odds["winning"], 246820u + 13545 + 258 + 1);
  EXPECT_FALSE(odds.contains("guarantee"));

  // Without --lotto the same game of 1 to 49 is counted.
  run = RunCli({"ticket", "odds", path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Every drawing of 6 numbers from 1 to 49: 13,983,816 drawings\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("6 of 6\t1\t0.0000 %\t1 in 13,983,816\t0.000000\n"), std::string::npos) << run.out;
}

// Two tickets spreading 1..6, 4 if 5, in a game of 5 numbers from 1..7:
// small enough to reckon by hand.
TEST(TicketOddsCli, AWheelsSetStatesItsGuaranteeOverTheGame) {
  testing::TempFolder folder;
  const std::string path =
      WriteSet(folder, {"Pair", 6, 2, 4, 5, 5}, {1, 2, 3, 4, 5, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
  auto run = RunCli({"ticket", "odds", path, "--lotto", "7", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto odds = nlohmann::json::parse(run.out);
  EXPECT_EQ(odds["drawings"], 21u);
  // Best 5: the two tickets. Best 3: 7 with 1, 6 and two of 2..5 (6 drawings).
  // Best 4: the other 13.
  EXPECT_EQ(odds["bestMatch"], (std::vector<uint64_t>{0, 0, 0, 6, 13, 2}));
  // The condition needs all five drawn numbers among the chosen 1..6, which gives C(6, 5) = 6
  // drawings. Leaving out 1 or 6 hits a whole ticket; leaving out one of 2..5 still matches 4 on
  // both, so all six are kept.
  EXPECT_EQ(odds["guarantee"]["drawings"], 6u);
  EXPECT_EQ(odds["guarantee"]["kept"], 6u);
}

// A shipped wheel keeps its guarantee in every drawing of 6/49 that meets
// its condition; the counts add up to all the drawings.
TEST(TicketOddsCli, AShippedWheelKeepsItsGuaranteeOverTheWholeGame) {
  testing::TempFolder folder;
  const std::string path = folder.File("wheel.tkt");
  auto run = RunCli({"wheel", "expand", std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n14t.wl6",
                     "--numbers", "3,8,14,21,22,30,37,41,45,49", "-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = RunCli({"ticket", "odds", path, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto odds = nlohmann::json::parse(run.out);
  EXPECT_EQ(odds["guarantee"]["drawings"], 210u);  // C(10, 6)
  EXPECT_EQ(odds["guarantee"]["kept"], 210u);
  uint64_t sum = 0;
  for (const auto& count : odds["bestMatch"]) sum += count.get<uint64_t>();
  EXPECT_EQ(sum, 13983816u);
  // Each ticket matches all six numbers in exactly one drawing, so 14 different tickets give 14; a
  // repeated ticket would lower the count.
  EXPECT_EQ(odds["bestMatch"][6], 14u);
}

TEST(TicketOddsCli, RefusesWhatItCannotCount) {
  testing::TempFolder folder;
  // 52 is a valid number for the file format but lies outside --lotto 49, so the refusal comes
  // from the count and ends with 1. With --lotto 61 the argument itself is refused, hence 2.
  const std::string path = WriteSet(folder, {"High", 0, 1, 0, 6, 0}, {4, 9, 17, 28, 36, 52});
  auto run = RunCli({"ticket", "odds", path, "--lotto", "49"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "pelmora-cli: " + path + ": Ticket 1 holds 52, outside 1 to 49.\n");
  EXPECT_EQ(RunCli({"ticket", "odds", path, "--lotto", "61"}).exitCode, 2);
  EXPECT_EQ(RunCli({"ticket", "odds", folder.File("missing.tkt")}).exitCode, 1);
}

}  // namespace
}  // namespace pelmora
