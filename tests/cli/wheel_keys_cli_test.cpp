// SPDX-License-Identifier: GPL-3.0-or-later
// wheel expand --keys: key numbers on every ticket, the guarantee in words.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Runs the command-line program's "wheel expand" with key numbers and checks what comes out. The
// first test reads the printed JSON, then loads the saved ticket file, so the words shown and the
// tickets written are both held to the same key. The second gives keys that must be refused and
// looks at the exit code, the message and the absence of an output file. Both work from the same
// wheel table and the same ten numbers.
const std::string kWheel = std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n14t.wl5";
const std::string kNumbers = "3,9,14,18,22,27,31,36,40,45";

TEST(WheelKeysCli, PutsTheKeysOnEveryTicketAndSaysWhatTheyKeep) {
  testing::TempFolder folder;
  const std::string out = folder.File("keys.tkt");
  auto run = RunCli({"wheel", "expand", kWheel, "--numbers", kNumbers, "--keys", "7", "-o", out, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["numbersPerTicket"], 6);
  // Ten wheeled numbers plus the key 7 make 11. The key comes on top of --numbers here and may not
  // be one of them.
  EXPECT_EQ(shown["numbersToWheel"], 11);
  EXPECT_EQ(shown["guaranteeMatch"], 4);
  EXPECT_EQ(shown["guaranteeIf"], 6);
  EXPECT_EQ(shown["keys"], (std::vector<int>{7}));
  EXPECT_EQ(shown["keyGuarantee"],
            "Key number 7 is on every ticket. Whenever it is drawn with 5 of your other 10 numbers, at least one "
            "ticket matches 5 of the numbers drawn.");
  TicketSet set;
  ASSERT_TRUE(ReadTicketFile(out, set).ok());
  ASSERT_EQ(set.ticketCount(), 14);
  // Tickets lie end to end in one array, six numbers each, so ticket t starts at t * 6; the
  // fourteenth starts at index 78. The key must stand first on each.
  for (int t = 0; t < 14; ++t) EXPECT_EQ(set.tickets[static_cast<size_t>(t * 6)], 7) << "ticket " << t + 1;
  EXPECT_EQ(set.chosenNumbers[0], 7);
  EXPECT_EQ(set.chosenNumbers[1], 3);
}

TEST(WheelKeysCli, RefusesKeysThatCannotBePlayed) {
  testing::TempFolder folder;
  const std::string out = folder.File("keys.tkt");
  auto run = RunCli({"wheel", "expand", kWheel, "--numbers", kNumbers, "--keys", "9", "-o", out});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "pelmora-cli: The key number 9 is one of the wheeled numbers too.\n");
  // None of 1, 2 and 4 is among the wheeled numbers, so this refusal has another cause than the
  // one above.
  run = RunCli({"wheel", "expand", kWheel, "--numbers", kNumbers, "--keys", "1,2,4", "-o", out});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace pelmora
