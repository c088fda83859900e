// SPDX-License-Identifier: GPL-3.0-or-later
// Games with a second drum through pelmora-cli: create, add, show, list,
// check tickets by tier and count the second drum.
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

// Drives the command line program through RunCli inside a temporary folder and judges it by exit
// code, output and the exact bytes left in the database file. Within a test the steps build on
// each other: a game is created first, then the same file is extended, shown, listed and counted,
// so a changed drawing shifts the figures expected further down. Refused arguments are expected to
// end with code 2, while a file whose game does not suit the command ends with code 1. Ticket sets
// are written directly with WriteTicketFile and then read back by the program.
TEST(GameCli, APresetIsCreatedAndTakesDrawingsWithTheirSecondDrum) {
  testing::TempFolder folder;
  const std::string file = folder.File("euro.db5");
  auto run = RunCli({"db", "create", file, "--game", "euro millions"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The name is matched loosely ("euro millions") but stored in the preset's spelling, padded to
  // 25 columns and followed by a space. The comparison covers the whole file, so it also fixes
  // that a new database has no line end after its header.
  EXPECT_EQ(folder.Read("euro.db5"),
            "EuroMillions              5 50 0 0 game extra 2/12 tiers "
            "5+2,5+1,5+0,4+2,4+1,3+2,4+0,2+2,3+1,3+0,1+2,2+1,2+0 name Lucky Stars");

  run = RunCli({"db", "add", file, "--date", "5/2/25", "--numbers", "3,14,22,35,41", "--extra", "2,11"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The older drawing is added second, and its extra numbers are given out of order, to make both
  // kinds of order visible in the file.
  run = RunCli({"db", "add", file, "--date", "4/29/25", "--numbers", "1,2,3,4,50", "--extra", "11,1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One search string spans both lines, so it proves that the newer drawing stands directly above
  // the older one. It also shows the date padded from 5/2/25 to 05/02/25, and 11-01 kept in the
  // order it was typed.
  EXPECT_NE(folder.Read("euro.db5").find("\r\n05/02/25     03-14-22-35-41 + 02-11\r\n04/29/25     01-02-03-04-50 + 11-01"),
            std::string::npos);

  struct Refused {
    std::vector<std::string> extra;
  };
  // The drum gives 2 numbers from 1 to 12, so the cases are: no extra numbers, one too few, 13
  // above the highest, and 4 repeated.
  for (const Refused& c : {Refused{{}}, Refused{{"--extra", "2"}}, Refused{{"--extra", "2,13"}},
                           Refused{{"--extra", "4,4"}}}) {
    // The date and main numbers are valid, which leaves the extra numbers as the reason for a
    // refusal.
    std::vector<std::string> args = {"db", "add", file, "--date", "5/6/25", "--numbers", "3,14,22,35,41"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << run.out;
  }

  run = RunCli({"db", "show", file, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["extraName"], "Lucky Stars");
  EXPECT_EQ(shown["extraCount"], 2);
  EXPECT_EQ(shown["extraHighest"], 12);
  EXPECT_EQ(shown["tiers"][0], "5+2");
  EXPECT_EQ(shown["draws"][0]["extra"], nlohmann::json::parse("[2,11]"));
  EXPECT_EQ(shown["draws"][1]["numbers"], nlohmann::json::parse("[1,2,3,4,50]"));

  run = RunCli({"db", "list", file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("  Date\tWinning Numbers\tLucky Stars\n  05/02/25\t03-14-22-35-41\t  02-11\n"),
            std::string::npos)
      << run.out;

  // An import cannot fill the second drum yet: refused, the database untouched.
  const std::string before = folder.Read("euro.db5");
  // The row would be a valid drawing for the main drum, five numbers within 50, so the refusal has
  // to come from the missing second drum.
  const std::string csv = folder.Write("euro.csv", "Date,N1,N2,N3,N4,N5\n05/09/2025,1,2,3,4,5\n");
  run = RunCli({"db", "import", csv, "--into", file});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.err.find("second drum"), std::string::npos) << run.err;
  EXPECT_EQ(folder.Read("euro.db5"), before);

  run = RunCli({"stats", "extra", file, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto counts = nlohmann::json::parse(run.out);
  // One entry per number of the second drum, 1 to 12, so a number n sits at index n - 1.
  ASSERT_EQ(counts["frequencyTable"].size(), 12u);
  EXPECT_EQ(counts["frequencyTable"][10]["count"], 2);  // 11 was drawn twice
  EXPECT_EQ(counts["frequencyTable"][0]["count"], 1);
  EXPECT_EQ(counts["frequencyTable"][2]["count"], 0);
  // The list runs from least to most frequent; 11 comes last with its two drawings.
  EXPECT_EQ(counts["sortedNumbers"].back(), 11);
  // The average is the numbers drawn divided by the numbers in the drum: 2 drawings of 2 numbers
  // over 12, about 0.33.
  EXPECT_FLOAT_EQ(counts["statisticalAverage"].get<float>(), 2.0f * 2 / 12);
}

TEST(GameCli, OwnGamesAndTheirRefusals) {
  testing::TempFolder folder;
  // Above 60 only for a game that says what it is.
  EXPECT_EQ(RunCli({"db", "create", folder.File("big.db6"), "--name", "Big", "--kind", "6", "--lotto", "90"}).exitCode,
            2);
  // The same command as above with a tier list added, which is enough to make it a game and lift
  // the limit.
  auto run = RunCli({"db", "create", folder.File("big.db6"), "--name", "Big", "--kind", "6", "--lotto", "90",
                     "--tiers", "6+0,5+0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("big.db6"), "Big                       6 90 0 0 game tiers 6+0,5+0");
  run = RunCli({"db", "add", folder.File("big.db6"), "--date", "1/4/25", "--numbers", "5,17,33,61,78,90"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The analyses count every number of the game; a second drum's counts
  // are refused for a game without one.
  run = RunCli({"stats", "cluster", folder.File("big.db6"), "--drawings", "0-0", "--numbers", "61-90", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Of 5, 17, 33, 61, 78 and 90, the last three lie in the window. 61 and 90 are its two ends, so
  // the 3 also shows that both bounds are included.
  EXPECT_EQ(nlohmann::json::parse(run.out)["c"], 3);
  run = RunCli({"stats", "extra", folder.File("big.db6")});
  EXPECT_EQ(run.exitCode, 1);
  // The closing quote in the search text checks that the message quotes the file's name, not
  // merely that it fails.
  EXPECT_NE(run.err.find(".db6\""), std::string::npos) << run.err;

  // The name is passed before the tiers, but the header expected below has the tiers first: the
  // order of clauses in the file does not follow the order of options.
  run = RunCli({"db", "create", folder.File("own.db7"), "--name", "Own", "--kind", "7", "--lotto", "35", "--extra",
                "1-of-20", "--extra-name", "Powerball", "--tiers", "7+1,7+0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("own.db7"), "Own                       7 35 0 0 game extra 1/20 tiers 7+1,7+0 name Powerball");
  run = RunCli({"db", "create", folder.File("plain.db5"), "--name", "Plain", "--kind", "5", "--lotto", "39",
                "--extra", "1-of-10"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Without --extra-name the drum is called "Extra", and without --tiers that clause is left out
  // altogether.
  EXPECT_EQ(folder.Read("plain.db5"), "Plain                     5 39 0 0 game extra 1/10 name Extra");

  // Among the cases are a preset combined with --kind, a drum name without a drum, a tier 5+2 that
  // needs two extra numbers from a drum giving one, and a game with no name.
  const std::vector<std::vector<std::string>> wrong = {
      {"--game", "Lotto Max"},
      {"--game", "Powerball", "--kind", "5"},
      {"--name", "X", "--kind", "7", "--lotto", "47"},  // pick 7 only as a game
      {"--name", "X", "--kind", "5", "--lotto", "100"},
      {"--name", "X", "--kind", "5", "--lotto", "50", "--extra", "3-of-12"},
      {"--name", "X", "--kind", "5", "--lotto", "50", "--extra-name", "Stars"},
      {"--name", "X", "--kind", "5", "--lotto", "50", "--extra", "1-of-9", "--tiers", "5+2"},
      {"--name", "X", "--kind", "5", "--lotto", "50", "--distinct-bonus"},
      {"--kind", "5", "--lotto", "50"},
  };
  for (const auto& args : wrong) {
    std::vector<std::string> call = {"db", "create", folder.File("wrong.db5")};
    call.insert(call.end(), args.begin(), args.end());
    // args[1] labels a failure, so a new case needs at least two entries.
    EXPECT_EQ(RunCli(call).exitCode, 2) << args[1];
  }
}

TEST(GameCli, TicketsAreCheckedByTierAndPrize) {
  testing::TempFolder folder;
  TicketSet set;
  set.header = {"Manual", 10, 3, 0, 5, 0};
  // The tickets lie end to end, five numbers apiece: ticket t, counted from 0, starts at index t *
  // 5.
  set.tickets = {61, 62, 63, 64, 69, 1, 2, 3, 4, 5, 61, 62, 63, 64, 65};
  set.gameHighest = 69;
  set.extraCount = 1;
  set.extraHighest = 26;
  // One extra number per ticket in ticket order, so the third ticket is 61 to 65 with 3.
  set.extraNumbers = {26, 4, 3};
  const std::string tickets = folder.File("power.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));

  // No game is named here, so the highest number and the second drum have to come from the ticket
  // file itself.
  auto run = RunCli({"ticket", "show", tickets, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["gameHighest"], 69);
  EXPECT_EQ(shown["extra"], nlohmann::json::parse("[[26],[4],[3]]"));

  run = RunCli({"ticket", "check", tickets, "--numbers", "61,62,63,64,65", "--extra", "26", "--game",
                     "Powerball", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto checked = nlohmann::json::parse(run.out);
  EXPECT_EQ(checked["extra"], nlohmann::json::parse("[26]"));
  // Ticket 1 shares 61 to 64 and the extra 26, hence 4+1. The prize is the tier's place in the
  // game's list counted from 1, and 5+1 and 5+0 come before it.
  EXPECT_EQ(checked["tickets"][0]["tier"], "4+1");
  EXPECT_EQ(checked["tickets"][0]["prize"], 3);
  EXPECT_EQ(checked["tickets"][0]["extra"], nlohmann::json::parse("[26]"));
  EXPECT_EQ(checked["tickets"][1]["tier"], "0+0");
  // Ticket 2 matches nothing; its tier is still reported as 0+0, but the prize is null because no
  // tier pays for it.
  EXPECT_TRUE(checked["tickets"][1]["prize"].is_null());
  // All five main numbers match but the extra is 3, not 26, so the ticket falls to the second
  // prize.
  EXPECT_EQ(checked["tickets"][2]["tier"], "5+0");
  EXPECT_EQ(checked["tickets"][2]["prize"], 2);

  // Without --game there is no prize list, yet the tier is still printed because the tickets carry
  // a second drum.
  run = RunCli({"ticket", "check", tickets, "--numbers", "61,62,63,64,65", "--extra", "26"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("ticket 1: 61 62 63 64 69 + 26  m=4"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("tier=4+1"), std::string::npos) << run.out;

  // Numbers beyond the game, or a second drum the tickets do not have.
  EXPECT_EQ(RunCli({"ticket", "check", tickets, "--numbers", "61,62,63,64,70", "--extra", "26"}).exitCode, 2);
  EXPECT_EQ(RunCli({"ticket", "check", tickets, "--numbers", "61,62,63,64,65", "--extra", "27"}).exitCode, 2);
  EXPECT_EQ(RunCli({"ticket", "check", tickets, "--numbers", "61,62,63,64,65", "--extra", "1,2"}).exitCode, 2);

  TicketSet plain;
  plain.header = {"Manual", 5, 1, 0, 5, 0};
  plain.tickets = {1, 2, 3, 4, 5};
  const std::string plainFile = folder.File("plain.tkt");
  ASSERT_TRUE(WriteTicketFile(plainFile, plain));
  // This set leaves gameHighest unset, and 61 is then out of range, although the larger game's
  // tickets above accept it.
  EXPECT_EQ(RunCli({"ticket", "check", plainFile, "--numbers", "1,2,3,4,61"}).exitCode, 2);
  EXPECT_EQ(RunCli({"ticket", "check", plainFile, "--numbers", "1,2,3,4,6", "--extra", "1"}).exitCode, 2);
  // A plain set's check keeps its keys unless prize tiers are asked for.
  run = RunCli({"ticket", "check", plainFile, "--numbers", "1,2,3,4,6", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(nlohmann::json::parse(run.out)["tickets"][0].contains("tier"));
  run = RunCli({"ticket", "check", plainFile, "--numbers", "1,2,3,4,6", "--bonus", "5", "--game", "SuperEnalotto",
                "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The ticket holds 1 to 4 and also the bonus 5, so the bonus supplies the second part of 4+1.
  // The game pays 6, 5+1, 5 and then 4, which makes this the fourth prize.
  EXPECT_EQ(nlohmann::json::parse(run.out)["tickets"][0]["tier"], "4+1");
  EXPECT_EQ(nlohmann::json::parse(run.out)["tickets"][0]["prize"], 4);
}

}  // namespace
}  // namespace pelmora
