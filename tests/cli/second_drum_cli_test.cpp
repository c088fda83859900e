// SPDX-License-Identifier: GPL-3.0-or-later
// A game's tickets through pelmora-cli: a wheel expanded with chosen
// second-drum numbers each way, listed, checked, given new second-drum
// numbers, replayed tier by tier and printed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Follows tickets with second-drum numbers through the command line, from expanding a wheel to
// checking, replaying and printing the result. SetUp puts a wheel table in a temporary folder, and
// the tests name their files through File. Most steps run through Json, which adds --json and
// parses the answer; refusals and text output go through RunCli directly. Within a test the order
// matters, because later commands read the ticket files and databases that earlier ones wrote.
class SecondDrumCli : public ::testing::Test {
 protected:
  // copy_file throws if the table is missing or the target already exists, and gtest reports the
  // exception as a failure.
  void SetUp() override {
    // 10 numbers in 2 tickets of 5.
    std::filesystem::copy_file(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n2t.wl5", File("w.wl5"));
  }
  std::string File(const std::string& name) const { return folder.File(name); }
  nlohmann::json Json(std::vector<std::string> arguments) {
    arguments.push_back("--json");
    const testing::CliResult run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
  }
  // Builds the arguments without running them. The numbers are placed on the wheel in the order
  // given and not sorted: the first ticket comes out as 61, 2, 63, 4, 65.
  std::vector<std::string> Expand(const std::string& out, const std::string& play) {
    return {"wheel", "expand", File("w.wl5"), "--numbers", "61,2,63,4,65,6,67,8,69,10", "--game", "Powerball",
            "--extra", "4,9", "--extra-play", play, "-o", File(out)};
  }

  testing::TempFolder folder;
};

TEST_F(SecondDrumCli, TwoPowerballsEachDoubleTheTicketsAndSpreadAlternate) {
  const auto each = Json(Expand("each.tkt", "each"));
  const auto spread = Json(Expand("spread.tkt", "spread"));
  ASSERT_EQ(spread["tickets"].size(), 2u);
  ASSERT_EQ(each["tickets"].size(), 4u);
  EXPECT_EQ(each["ticketCount"], 4);
  // "each" repeats a ticket for every Powerball before it moves to the next: 2 tickets by 2
  // Powerballs make 4, the first two sharing their main numbers. "spread" deals one Powerball to
  // each ticket in turn, so there are still 2.
  EXPECT_EQ(each["extra"], nlohmann::json::parse("[[4],[9],[4],[9]]"));
  EXPECT_EQ(each["tickets"][0], spread["tickets"][0]);
  EXPECT_EQ(each["tickets"][1], spread["tickets"][0]);
  EXPECT_EQ(each["tickets"][2], spread["tickets"][1]);
  EXPECT_EQ(spread["extra"], nlohmann::json::parse("[[4],[9]]"));
  EXPECT_EQ(spread["extraPlay"], "spread");

  // The file keeps the game: shown, listed and checked with the Powerball's tiers.
  const auto shown = Json({"ticket", "show", File("each.tkt")});
  EXPECT_EQ(shown["gameHighest"], 69);
  EXPECT_EQ(shown["extra"], each["extra"]);
  const std::vector<int> first = each["tickets"][0].get<std::vector<int>>();
  std::string drawn;
  // Takes four numbers of ticket 1 and adds 33, which is not on the wheel: 61,2,63,4,33. With
  // Powerball 4 drawn, ticket 1 reaches 4+1. Ticket 2 has the same main numbers but Powerball 9,
  // so it stays at 4+0.
  for (size_t i = 0; i < 4; ++i) drawn += std::to_string(first[i]) + ",";
  drawn += "33";
  const auto checked = Json({"ticket", "check", File("each.tkt"), "--numbers", drawn, "--extra", "4", "--game", "Powerball"});
  EXPECT_EQ(checked["tickets"][0]["tier"], "4+1");
  EXPECT_EQ(checked["tickets"][0]["prize"], 3);
  EXPECT_EQ(checked["tickets"][1]["tier"], "4+0");
  const testing::CliResult listed =
      RunCli({"ticket", "list", File("each.tkt"), "--numbers", drawn, "--extra", "4", "--game", "Powerball"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("Ticket #\t        Ticket\tPowerball\tResults\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\t   04    \t     4+1  Prize 3\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\t   09    \t     4+0  Prize 4\n"), std::string::npos) << listed.out;

  // The printout: each ticket's Powerball after a "+", the drawn one bracketed, and the tier.
  const auto printed = RunCli({"print", "tickets", File("each.tkt"), "--pdf", File("each.pdf"), "--numbers", drawn,
                               "--extra", "4"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  // Without the PDF tools the test ends here without failing; the checks above, the exit code of
  // print included, have run by then.
  if (!testing::HavePdfTools()) return;
  std::vector<std::string> lines;
  for (const auto& page : testing::PdfLines(File("each.pdf"))) lines.insert(lines.end(), page.begin(), page.end());
  // Whole lines are compared, so a wrong space or bracket fails, while the place on the page is
  // left open.
  auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(has("Winning Numbers : 2,4,33,61,63 + 4 [ ] drawn")) << lines.size();
  EXPECT_TRUE(has("Ticket Number 1 : [61]-[02]-[63]-[04]-65 + [04] 4+1"));
  EXPECT_TRUE(has("Ticket Number 2 : [61]-[02]-[63]-[04]-65 + 09 4+0"));
}

TEST_F(SecondDrumCli, WrongCallsAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const std::vector<std::string> numbers = {"--numbers", "1,2,3,4,5,6,7,8,9,10"};
  // The cases built here differ just in the options put in the middle. Wheel, numbers and output
  // stay the same, so a refusal can be traced to those options.
  auto expand = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments = {"wheel", "expand", File("w.wl5")};
    arguments.insert(arguments.end(), numbers.begin(), numbers.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back("-o");
    arguments.push_back(File("x.tkt"));
    return arguments;
  };
  // A play that is neither each nor spread is refused, and so is --game together with --db. The
  // last row is a complete call that must succeed, which shows that the shared arguments are not
  // what the others fail on.
  const Case cases[] = {
      {expand({"--extra", "4"}), 2},                                         // no game
      {expand({"--game", "Powerball"}), 2},                                  // no Powerballs
      {expand({"--game", "Powerball", "--extra", "27"}), 2},                 // outside 1..26
      {expand({"--game", "Powerball", "--extra", "4", "--extra-play", "both"}), 2},
      {expand({"--game", "EuroMillions", "--extra", "4"}), 2},               // two stars a ticket
      {expand({"--game", "SuperEnalotto", "--extra", "4"}), 2},              // pick 6, and no second drum
      {expand({"--game", "Powerball", "--db", File("x.db5"), "--extra", "4"}), 2},
      {expand({"--game", "Powerball", "--extra", "4"}), 0},
  };
  for (const Case& c : cases) {
    // Clears the output path so that a file left by an earlier case cannot affect this one.
    // Removing a file that is not there is no error.
    std::filesystem::remove(File("x.tkt"));
    const testing::CliResult run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  }
  // A game of one drum above 60 with a key above 60: pick-6 tickets in the game's layout.
  const auto keyed = Json({"wheel", "expand", File("w.wl5"), "--numbers", "81,82,83,84,85,86,87,88,89,1", "--keys",
                           "90", "--game", "SuperEnalotto", "-o", File("se.tkt")});
  // The key 90 stands before the five numbers of the wheel's first ticket, which makes the six
  // that this game needs.
  EXPECT_EQ(keyed["tickets"][0], nlohmann::json::parse("[90,81,82,83,84,85]"));
  EXPECT_EQ(Json({"ticket", "show", File("se.tkt")})["gameHighest"], 90);

  // Numbers above 60 need a game that has them.
  const testing::CliResult plain = RunCli({"wheel", "expand", File("w.wl5"), "--numbers", "61,2,3,4,5,6,7,8,9,10",
                                           "-o", File("p.tkt")});
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_NE(plain.err.find("The number 61 is outside 1..60."), std::string::npos) << plain.err;
}

TEST_F(SecondDrumCli, ANewSecondDrumForEveryTicketAndTheTiersOverTheHistory) {
  // The database stores the game, so the expand call below takes it from --db and needs no --game.
  ASSERT_EQ(RunCli({"db", "create", File("euro.db5"), "--game", "EuroMillions"}).exitCode, 0);
  for (const auto& [date, numbers, extra] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"05/02/25", "1,2,3,4,40", "3,7"},
                                                                       {"05/06/25", "1,2,3,41,42", "7,11"}}) {
    const auto run = RunCli({"db", "add", File("euro.db5"), "--date", date, "--numbers", numbers, "--extra", extra});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  const auto made = Json({"wheel", "expand", File("w.wl5"), "--numbers", "1,2,3,4,5,6,7,8,9,10", "--db",
                          File("euro.db5"), "--extra", "3,7,11", "--extra-play", "spread", "-o", File("e.tkt")});
  // Two stars a ticket are dealt in turn from 3, 7, 11: ticket 1 takes 3 and 7, ticket 2 takes 11
  // and starts again at 3.
  EXPECT_EQ(made["extra"], nlohmann::json::parse("[[3,7],[11,3]]"));
  const std::vector<int> first = made["tickets"][0].get<std::vector<int>>();

  // ticket bonus gives a game's tickets their second-drum numbers.
  auto bonus = Json({"ticket", "bonus", File("e.tkt"), "--set", "3,7,11,12"});
  // Two tickets with two stars each need exactly four numbers, and they are dealt in the order
  // given.
  EXPECT_EQ(bonus["extra"], nlohmann::json::parse("[[3,7],[11,12]]"));
  // In turn: three numbers where four are needed, a star above 12, a 3 twice on one ticket, and
  // --lotto for tickets that already have a game.
  for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
           {"--set", "3,7,11"}, {"--set", "3,7,11,13"}, {"--set", "3,3,11,12"}, {"--set", "1,2,3,4", "--lotto", "9"}}) {
    std::vector<std::string> arguments = {"ticket", "bonus", File("e.tkt")};
    arguments.insert(arguments.end(), refused.begin(), refused.end());
    EXPECT_EQ(RunCli(arguments).exitCode, 2) << refused[1];
  }
  // This call and the refused ones above must leave the file as it was, because the replay below
  // still counts on the stars 3 and 7 on ticket 1.
  EXPECT_EQ(RunCli({"ticket", "bonus", File("e.tkt"), "--remove"}).exitCode, 1);

  const auto performance = Json({"ticket", "performance", File("e.tkt"), "--db", File("euro.db5")});
  EXPECT_TRUE(performance["extraCounted"]);
  // Each listed tier in the game's order, then any tier won that it does not list.
  ASSERT_GE(performance["tiers"].size(), 13u);
  EXPECT_EQ(performance["tiers"][0]["tier"], "5+2");
  EXPECT_EQ(performance["tiers"][12]["tier"], "2+0");
  EXPECT_EQ(performance["tiers"][12]["prize"], 13);
  long long total = 0;
  for (const auto& tier : performance["tiers"]) total += tier["count"].get<long long>();
  // A win belongs to exactly one tier, so the tier counts add up to the number of wins.
  EXPECT_EQ(total, static_cast<long long>(performance["wins"].size()));
  ASSERT_FALSE(performance["wins"].empty());
  for (const auto& win : performance["wins"]) {
    EXPECT_TRUE(win.contains("extra"));
    EXPECT_FALSE(win["prize"].is_null()) << "with tiers, a win is a prize";
  }
  // Ticket 1 (first numbers of the wheel) against 05/02/25: matches 1,2,3,4 of it and the stars 3 and 7.
  int fourPlusTwo = 0;
  for (const auto& win : performance["wins"]) {
    if (win["date"] == "05/02/25" && win["ticket"] == 1) {
      int matched = 0;
      // The drawing of 05/02/25 holds 1, 2, 3, 4 and 40. Ticket 1 takes the first five wheel
      // positions, here 1 to 5, so four numbers match and the tier is 4+2.
      for (int n : first) matched += (n >= 1 && n <= 4) || n == 40;
      EXPECT_EQ(win["tier"], std::to_string(matched) + "+2");
      ++fourPlusTwo;
    }
  }
  // The ticket has one entry for this drawing, not a further one for each lower tier that it would
  // also satisfy.
  EXPECT_EQ(fourPlusTwo, 1);
  // The positional form is the same.
  EXPECT_EQ(Json({"ticket", "performance", File("e.tkt"), File("euro.db5")}), performance);
  EXPECT_EQ(RunCli({"ticket", "performance", File("e.tkt")}).exitCode, 2);

  // A game above 60 numbers: the table and its tiers.
  ASSERT_EQ(RunCli({"db", "create", File("pb.db5"), "--game", "Powerball"}).exitCode, 0);
  // The wheel's first ticket, 61, 2, 63, 4, 65, matches four of these numbers and its second
  // ticket none.
  ASSERT_EQ(RunCli({"db", "add", File("pb.db5"), "--date", "05/03/25", "--numbers", "61,2,63,4,30", "--extra", "9"})
                .exitCode,
            0);
  ASSERT_EQ(RunCli(Expand("pb.tkt", "each")).exitCode, 0);
  const auto above = Json({"ticket", "performance", File("pb.tkt"), "--db", File("pb.db5")});
  EXPECT_EQ(above["results"].size(), 1u);
  // The first ticket with each Powerball, and the second's Powerball alone (0+1 wins there).
  ASSERT_EQ(above["wins"].size(), 3u) << above.dump();
  // The wins come in ticket order: ticket 1 has Powerball 4 and gets 4+0, ticket 2 has the drawn 9
  // and gets 4+1, and ticket 4 has the 9 alone. Ticket 3 matches nothing and has no entry.
  EXPECT_EQ(above["wins"][0]["tier"], "4+0");
  EXPECT_EQ(above["wins"][1]["tier"], "4+1");
  EXPECT_EQ(above["wins"][1]["extra"], nlohmann::json::parse("[9]"));
  EXPECT_EQ(above["wins"][2]["tier"], "0+1");
  EXPECT_EQ(above["wins"][2]["ticket"], 4);
  // For the CSV form the exit code alone is checked, not the content of the file.
  EXPECT_EQ(RunCli({"ticket", "performance", File("pb.tkt"), "--db", File("pb.db5"), "--csv", File("pb.csv")}).exitCode,
            0);

  const testing::CliResult text = RunCli({"ticket", "performance", File("e.tkt"), "--db", File("euro.db5")});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("tiers:\n  5+2\tprize 1\t"), std::string::npos) << text.out;
  // The newest drawing opens the list of wins, so 05/06/25 comes before 05/02/25.
  EXPECT_NE(text.out.find("wins:\n  05/06/25\tticket "), std::string::npos) << text.out;
}

}  // namespace
}  // namespace pelmora
