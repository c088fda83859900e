// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses of games above 60 numbers and of a second drum through
// pelmora-cli, over databases written from known drawings and counted
// again by plain loops.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Checks the analyses against a second, deliberately simple count. KnownDrawings makes repeatable
// drawings from a seed, WriteGame turns them into a database file under a header, and RunJson
// reads back what the program makes of it. The tests then count the same drawings with plain loops
// and compare, so they do not depend on which numbers the shuffle gives. Drawings are kept newest
// first throughout, so index 0 is the latest. The last test differs: it creates empty games and
// checks the range and repeatability of random picks.
struct Drawing {
  std::vector<int> numbers;
  int bonus = 0;
  std::vector<int> extra;
};

// Newest first, one a week back from 12/28/24.
std::vector<Drawing> KnownDrawings(unsigned seed, int count, int kind, int highest, bool bonus, int extra,
                                   int extraHighest) {
  // The generator's sequence is fixed by the seed, but std::shuffle may use it differently from
  // one standard library to another. Expected values should therefore be counted from the result
  // and not written down.
  std::mt19937 random(seed);
  std::vector<Drawing> draws;
  for (int i = 0; i < count; ++i) {
    std::vector<int> drum(static_cast<size_t>(highest));
    std::iota(drum.begin(), drum.end(), 1);
    std::shuffle(drum.begin(), drum.end(), random);
    Drawing d;
    // Taking the front of a shuffled drum gives distinct numbers, left in shuffled order.
    d.numbers.assign(drum.begin(), drum.begin() + kind);
    // The bonus is the next number of the same drum, so it cannot repeat a main one. This needs
    // highest to be greater than kind.
    if (bonus) d.bonus = drum[static_cast<size_t>(kind)];
    // With 0 and 0 for the second drum this is empty and extra stays empty. Otherwise extra must
    // not exceed extraHighest, or the copy below would run past the end.
    std::vector<int> second(static_cast<size_t>(extraHighest));
    std::iota(second.begin(), second.end(), 1);
    std::shuffle(second.begin(), second.end(), random);
    d.extra.assign(second.begin(), second.begin() + extra);
    draws.push_back(d);
  }
  return draws;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The game layout: the header, then a line per drawing, newest first.
std::string WriteGame(const testing::TempFolder& folder, const std::string& file, const std::string& header,
                      const std::vector<Drawing>& draws) {
  // The header is written as given, so its count of drawings is for the caller to keep equal to
  // draws.size().
  std::string text = header;
  for (size_t i = 0; i < draws.size(); ++i) {
    // Each drawing is dated a day earlier, using days 28 to 1 so that any month will do: index 0
    // is 12/28, index 27 is 12/01 and index 28 is 11/28. The month would reach 0 at index 336,
    // which limits how many drawings fit.
    const int day = 28 - static_cast<int>(i % 28);
    const int month = 12 - static_cast<int>(i / 28);
    // The line end goes before each drawing, so the file ends without one.
    text += "\r\n" + TwoDigits(month) + "/" + TwoDigits(day) + "/24     ";
    for (size_t k = 0; k < draws[i].numbers.size(); ++k) text += (k ? "-" : "") + TwoDigits(draws[i].numbers[k]);
    // A bonus of 0 stands for none and leaves no trace in the line.
    if (draws[i].bonus != 0) text += " " + TwoDigits(draws[i].bonus);
    // The first extra number is set off by " + " and the rest joined by dashes, as in
    // "03-14-22-35-41 + 02-11".
    for (size_t k = 0; k < draws[i].extra.size(); ++k) text += (k ? "-" : " + ") + TwoDigits(draws[i].extra[k]);
  }
  return folder.Write(file, text);
}

nlohmann::json RunJson(std::vector<std::string> arguments) {
  arguments.push_back("--json");
  const auto run = RunCli(arguments);
  // EXPECT is used because ASSERT cannot return from a function with a result. The empty object
  // below then avoids parsing the output of a failed run.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

// Rows of gaps, oldest to newest: column gap - 1, the last for 60 and more.
std::vector<std::vector<int>> PlainSkips(const std::vector<std::vector<int>>& drawn, int highest) {
  std::vector<std::vector<int>> rows(static_cast<size_t>(highest), std::vector<int>(60, 0));
  // Indexed by the number itself, hence the extra slot; -1 means not drawn so far.
  std::vector<int> last(static_cast<size_t>(highest) + 1, -1);
  // The drawings are newest first, so counting down walks from oldest to newest.
  for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i) {
    for (int n : drawn[static_cast<size_t>(i)]) {
      // A number's first appearance has no gap to count. Drawn at index 9 and again at 7, its gap
      // is 2 and goes to column 1; a gap of 75 is cut to 60 and goes to column 59.
      if (last[static_cast<size_t>(n)] >= 0) ++rows[static_cast<size_t>(n - 1)][static_cast<size_t>(std::min(last[static_cast<size_t>(n)] - i, 60) - 1)];
      last[static_cast<size_t>(n)] = i;
    }
  }
  return rows;
}

// The name in its 25 columns, then the numbers and the game's clauses.
std::string Header(const std::string& name, const std::string& rest) {
  // "Plain" gets 20 spaces and then the separating one. The name must not be longer than 25
  // characters, as the unsigned subtraction would wrap round.
  return name + std::string(25 - name.size(), ' ') + " " + rest;
}

// Six numbers of 90, 120 drawings, and 1 for a game with a bonus. The 120 is fixed here, so the
// drawings written under this header have to number 120.
const std::string kEnalottoHeader = Header("Enalotto Test", "6 90 120 1 game distinct tiers 6+0,5+1,5+0,4+0,3+0,2+0");
std::string PowerballHeader(int drawings) {
  return Header("Powerball Test", "5 69 " + std::to_string(drawings) +
                                      " 0 game extra 1/26 tiers 5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1 name Powerball");
}

// Compares the numbers, pairs and skips of a game of 90 with counts made here, so a table cut off
// at 60 would show at once.
TEST(LargeGamesCli, TheChartsOfANinetyGameCountEveryNumber) {
  testing::TempFolder folder;
  const std::vector<Drawing> draws = KnownDrawings(6, 120, 6, 90, true, 0, 0);
  const std::string file = WriteGame(folder, "enalotto.db6", kEnalottoHeader, draws);
  std::vector<int> counts(91, 0);
  std::map<std::pair<int, int>, int> pairs;
  std::vector<std::vector<int>> drawn;
  for (const Drawing& d : draws) {
    for (int a : d.numbers) {
      ++counts[static_cast<size_t>(a)];
      // The two loops meet each pair twice; a > b keeps one of them and puts the higher number
      // first, the way the lookup below asks for it.
      for (int b : d.numbers)
        if (a > b) ++pairs[{a, b}];
    }
    drawn.push_back(d.numbers);
  }

  const auto numbers = RunJson({"stats", "numbers", file});
  ASSERT_EQ(numbers["frequencyTable"].size(), 90u);
  for (const auto& entry : numbers["frequencyTable"]) {
    EXPECT_EQ(entry["count"].get<int>(), counts[entry["number"].get<size_t>()]) << entry;
  }
  const auto listed = RunJson({"stats", "pairs", file});
  // Every pair is listed, drawn or not: 90 * 89 / 2 = 4005.
  ASSERT_EQ(listed["pairList"].size(), 4005u);
  for (const auto& pair : listed["pairList"]) {
    // A pair that was not drawn is created with 0 by the map, which is the count expected for it.
    // The extra parentheses keep the commas from splitting the macro's arguments.
    ASSERT_EQ(pair["count"].get<int>(), (pairs[{pair["higher"].get<int>(), pair["lower"].get<int>()}])) << pair;
  }
  const auto skips = RunJson({"stats", "skips", file});
  EXPECT_EQ(skips["skipMatrix"].get<std::vector<std::vector<int>>>(), PlainSkips(drawn, 90));

  // The window's numbers and picture, and its printout, as for any game.
  const auto run = RunCli({"stats", "pairs", file, "--csv", folder.File("pairs.csv")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string csv = folder.Read("pairs.csv");
  // 4005 pairs and a heading line, the last line ended too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4006);
  EXPECT_NE(csv.find("\n90,89,"), std::string::npos);
  for (const char* verb : {"numbers", "pairs", "skips", "cluster"}) {
    std::vector<std::string> call{"print", verb, file, "--pdf", folder.File(std::string(verb) + ".pdf")};
    // The cluster chart is the one of the four that is given a window of drawings and numbers,
    // here with the full range up to 90.
    if (std::string(verb) == "cluster") call.insert(call.end(), {"--drawings", "0-50", "--numbers", "1-90"});
    const auto printed = RunCli(call);
    EXPECT_EQ(printed.exitCode, 0) << verb << ": " << printed.err;
  }
}

TEST(LargeGamesCli, TheSecondDrumHasItsChartSkipsAndPrintout) {
  testing::TempFolder folder;
  const std::vector<Drawing> draws = KnownDrawings(69, 60, 5, 69, false, 1, 26);
  const std::string file = WriteGame(folder, "power.db5", PowerballHeader(60), draws);
  std::vector<std::vector<int>> extras;
  // The extra numbers go into the same shape as main drawings, still newest first, so PlainSkips
  // can count them unchanged.
  for (const Drawing& d : draws) extras.push_back(d.extra);

  const auto skips = RunJson({"stats", "skips", file, "--extra"});
  EXPECT_EQ(skips["skipMatrix"].get<std::vector<std::vector<int>>>(), PlainSkips(extras, 26));
  EXPECT_EQ(skips["drawings"], 60);

  auto run = RunCli({"stats", "extra", file, "--csv", folder.File("extra.csv")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string csv = folder.Read("extra.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "number,count,hot");
  // A heading and one line for each of the 26 numbers, including any that were not drawn.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 27);
  // No output over an existing file without --force.
  run = RunCli({"stats", "extra", file, "--csv", folder.File("extra.csv")});
  EXPECT_EQ(run.exitCode, 1);
  run = RunCli({"stats", "skips", file, "--extra", "--csv", folder.File("skips.csv")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The columns are headed by drawings skipped, starting at 0: a number drawn twice running has a
  // gap of 1 and skipped none.
  EXPECT_EQ(folder.Read("skips.csv").substr(0, 9), "number,0,");

  for (const char* verb : {"numbers", "skips"}) {
    run = RunCli({"print", verb, file, "--extra", "--pdf", folder.File(std::string(verb) + "-extra.pdf")});
    EXPECT_EQ(run.exitCode, 0) << verb << ": " << run.err;
  }

  // A game without a second drum says so, naming the file.
  const std::string plain = WriteGame(folder, "plain.db6", Header("Plain", "6 90 3 1 game"), KnownDrawings(1, 3, 6, 90, true, 0, 0));
  for (const std::vector<std::string>& call : {std::vector<std::string>{"stats", "skips", plain, "--extra"},
                                               std::vector<std::string>{"print", "skips", plain, "--extra", "--pdf",
                                                                        folder.File("no.pdf")}}) {
    run = RunCli(call);
    EXPECT_EQ(run.exitCode, 1) << call[0];
    // The whole error text is compared, so a change of wording, of the quoted path or of the final
    // line end fails here.
    EXPECT_EQ(run.err, "pelmora-cli: The database \"" + plain + "\" is of a game without a second drum.\n") << call[0];
  }
}

TEST(LargeGamesCli, HotAndColdTakeTheSecondDrumsNumbersToo) {
  testing::TempFolder folder;
  const std::vector<Drawing> draws = KnownDrawings(50, 80, 5, 50, false, 2, 12);
  const std::string file =
      WriteGame(folder, "euro.db5", Header("Euro Test", "5 50 80 0 game extra 2/12 name Lucky Stars"), draws);
  std::vector<int> counts(13, 0);
  for (const Drawing& d : draws)
    for (int n : d.extra) ++counts[static_cast<size_t>(n)];
  // Both directions are held to the counts made above rather than to fixed numbers, since ties
  // leave more than one correct pick.
  for (bool hot : {true, false}) {
    SCOPED_TRACE(hot ? "hot" : "cold");
    const auto picked = RunJson({"pick", hot ? "hot" : "cold", file, "--need", "5", "--lotto", "50"});
    EXPECT_EQ(picked["extraName"], "Lucky Stars");
    const std::vector<int> extra = picked["extra"].get<std::vector<int>>();
    // Stops on any other size, because the next lines read extra[0] and extra[1].
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_NE(extra[0], extra[1]);
    // Each taken number is at least as frequent (Hot) as every number left.
    for (int n = 1; n <= 12; ++n) {
      if (n == extra[0] || n == extra[1]) continue;
      for (int taken : extra) {
        if (hot) EXPECT_GE(counts[static_cast<size_t>(taken)], counts[static_cast<size_t>(n)]) << n;
        else EXPECT_LE(counts[static_cast<size_t>(taken)], counts[static_cast<size_t>(n)]) << n;
      }
    }
  }
}

TEST(LargeGamesCli, PastPerformanceIsCountedByPrizeTier) {
  testing::TempFolder folder;
  std::vector<Drawing> draws = KnownDrawings(26, 40, 5, 69, false, 1, 26);
  // The two newest drawings are replaced to make sure of high wins, which random ones would hardly
  // give. Against draws[1] the first ticket also has four main numbers, but its 26 is not 3, so it
  // counts as 4+0.
  draws[0] = {{61, 62, 63, 64, 69}, 0, {26}};  // the first ticket's 5+1
  draws[1] = {{61, 62, 63, 64, 1}, 0, {3}};    // the third ticket's 4+1
  const std::string db = WriteGame(folder, "power.db5", PowerballHeader(40), draws);
  TicketSet set;
  set.header = {"Manual", 10, 3, 0, 5, 0};
  set.tickets = {61, 62, 63, 64, 69, 1, 2, 3, 4, 5, 61, 62, 63, 64, 65};
  set.gameHighest = 69;
  set.extraCount = 1;
  set.extraHighest = 26;
  set.extraNumbers = {26, 4, 3};
  const std::string tickets = folder.File("power.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));

  const auto result = RunJson({"ticket", "performance", tickets, db});
  std::vector<std::string> named;
  for (const auto& tier : result["tiers"]) named.push_back(tier["tier"].get<std::string>());
  EXPECT_EQ(named, (std::vector<std::string>{"5+1", "5+0", "4+1", "4+0", "3+1", "3+0", "2+1", "1+1", "0+1"}));
  // The tiers again as main and extra matches, in the header's order, so that j is also the column
  // in tierCounts.
  const std::vector<std::pair<std::string, std::vector<int>>> tiers = {
      {"5+1", {5, 1}}, {"5+0", {5, 0}}, {"4+1", {4, 1}}, {"4+0", {4, 0}}, {"3+1", {3, 1}},
      {"3+0", {3, 0}}, {"2+1", {2, 1}}, {"1+1", {1, 1}}, {"0+1", {0, 1}}};
  std::vector<int> totals(tiers.size(), 0);
  ASSERT_EQ(result["results"].size(), draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    std::vector<int> wins(tiers.size(), 0);
    for (size_t t = 0; t < 3; ++t) {
      int main = 0;
      for (size_t k = 0; k < 5; ++k) main += static_cast<int>(std::count(draws[i].numbers.begin(), draws[i].numbers.end(), set.tickets[t * 5 + k]));
      const int extra = set.extraNumbers[t] == draws[i].extra[0] ? 1 : 0;
      for (size_t j = 0; j < tiers.size(); ++j) {
        // The main count has to be exact, while the extra may exceed what the tier asks. Two main
        // numbers without the extra win nothing, since 2+1 is the only tier with two.
        if (tiers[j].second[0] == main && tiers[j].second[1] <= extra) {
          ++wins[j];
          // A ticket counts once per drawing. Four main numbers and the extra would suit both 4+1
          // and 4+0, and the earlier, higher tier takes it.
          break;
        }
      }
    }
    const auto& row = result["results"][i];
    EXPECT_EQ(row["tierCounts"].get<std::vector<int>>(), wins) << i;
    EXPECT_EQ(row["extra"].get<std::vector<int>>(), draws[i].extra);
    for (size_t j = 0; j < wins.size(); ++j) totals[j] += wins[j];
  }
  // These two are written out, not counted, so the planted wins are checked even if the loop above
  // and the program shared a mistake. Column 0 is 5+1 and column 2 is 4+1.
  EXPECT_EQ(result["results"][0]["tierCounts"][0], 1);
  EXPECT_EQ(result["results"][1]["tierCounts"][2], 1);
  EXPECT_EQ(result["tierTotals"].get<std::vector<int>>(), totals);
  EXPECT_EQ(result["heading"], "  Date\tWinning Numbers\t5+1\t5+0\t4+1\t4+0\t3+1\t3+0\t2+1\t1+1\t0+1\t");
  const std::string text = result["results"][0]["text"];
  // The row starts with a space and eight characters of date, which puts the first tab at index 9.
  // Searching from 10 finds the second tab, where the drawn numbers end.
  EXPECT_EQ(text.substr(0, text.find('\t', 10)), " 12/28/24\t61-62-63-64-69 + 26");
}

// Quick over a game's whole range, its second drum too; a seed repeats the pick.
TEST(LargeGamesCli, QuickPicksEveryNumberOfTheGameAndItsSecondDrum) {
  testing::TempFolder folder;
  const std::string enalotto = folder.File("superena.db6"), power = folder.File("powerbal.db5");
  // No drawings are added: a quick pick needs the game's ranges and no history.
  ASSERT_EQ(RunCli({"db", "create", enalotto, "--game", "SuperEnalotto"}).exitCode, 0);
  ASSERT_EQ(RunCli({"db", "create", power, "--game", "Powerball"}).exitCode, 0);
  bool aboveSixty = false;
  for (int seed = 1; seed <= 20; ++seed) {
    const auto six = RunJson({"pick", "quick", enalotto, "--need", "6", "--lotto", "90", "--seed", std::to_string(seed)});
    std::vector<int> numbers = six["checked"].get<std::vector<int>>();
    ASSERT_EQ(numbers.size(), 6u);
    // Sorting brings equal numbers together for adjacent_find, and makes front and back the lowest
    // and highest.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_GE(numbers.front(), 1);
    EXPECT_LE(numbers.back(), 90);
    // About 8 in 100 fair picks of six from 90 stay at 60 or below, so twenty in a row would point
    // to a range cut off at 60.
    aboveSixty = aboveSixty || numbers.back() > 60;
    EXPECT_FALSE(six.contains("extra")) << "no second drum";
  }
  EXPECT_TRUE(aboveSixty) << "twenty picks of six from 90 all below 61";
  const auto first = RunJson({"pick", "quick", power, "--need", "5", "--lotto", "69", "--seed", "5"});
  // The whole JSON is compared, so the seed has to repeat the second drum's number as well as the
  // main five.
  EXPECT_EQ(first, RunJson({"pick", "quick", power, "--need", "5", "--lotto", "69", "--seed", "5"}));
  ASSERT_EQ(first["extra"].size(), 1u);
  EXPECT_GE(first["extra"][0], 1);
  EXPECT_LE(first["extra"][0], 26);
  EXPECT_EQ(first["extraName"], "Powerball");
}

}  // namespace
}  // namespace pelmora
