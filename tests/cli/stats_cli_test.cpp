// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Stored out of date order; the commands sort it newest first:
// 0: 01/10/00 1..6 bonus 7, 1: 01/03/00 1 2 8 9 10 11 bonus 12, 2: 12/27/99 13..18 bonus 1.
std::string WriteSample(const testing::TempFolder& folder) {
  // The header pads the ten-character title with 15 spaces, so the figures start after 25
  // characters. The records follow in the mixed order 01/03, 01/10, 12/27, which lets the tests
  // see that the command sorts them. The last record has no line ending.
  return folder.Write("sample.db6", std::string("Sample Six") + std::string(15, ' ') + " 6 49 3 1\r\n" +
                                        "01/03/00     01-02-08-09-10-11 12\r\n" +
                                        "01/10/00     01-02-03-04-05-06 07\r\n" +
                                        "12/27/99     13-14-15-16-17-18 01");
}

// Takes the arguments by value, so the added --json does not reach the caller's list. The exit
// code is checked with EXPECT because ASSERT needs a function returning void; after a failed run
// the parse still takes place and throws if the output is not JSON.
nlohmann::json RunJson(std::vector<std::string> arguments) {
  arguments.push_back("--json");
  const auto run = RunCli(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

// Reference order for sortedNumbers: a selection sort, ascending by count. It is not stable,
// because the swap sends the displaced entry to the place of the best one. (1,2) (2,2) (3,1)
// becomes 3, 2, 1, where a stable sort would give 3, 1, 2, so std::stable_sort cannot replace it.
std::vector<int> PlainSelectionOrder(std::vector<std::pair<int, int>> entries) {  // (number, count)
  for (size_t p = 0; p < entries.size(); ++p) {
    size_t best = p;
    for (size_t i = p + 1; i < entries.size(); ++i) {
      // The strict comparison keeps the earliest of the remaining entries with equal counts; <=
      // would pick the last one and change the order of ties.
      if (entries[i].second < entries[best].second) best = i;
    }
    std::swap(entries[p], entries[best]);
  }
  std::vector<int> numbers;
  for (const auto& entry : entries) numbers.push_back(entry.first);
  return numbers;
}

TEST(StatsCli, NumbersAndBonusCountOverTheDateRange) {
  testing::TempFolder folder;
  const std::string file = WriteSample(folder);
  struct Case {
    std::vector<std::string> arguments;
    int first, limit;
    int one, twelve;  // counts of the numbers 1 and 12
    float average;
  };
  // first and limit are indexes into the newest-first list, limit exclusive: --end sets first and
  // --start sets limit. With 1/9/00 back to 12/27/99, drawing 0 is too new, so 1 and 2 remain and
  // 2 * 6 / 49 is the average. A range older than all drawings gives first = limit = 3 and zero
  // counts. For "bonus" one number per drawing counts, and --use-bonus adds nothing to it.
  const Case cases[] = {
      {{"stats", "numbers", file}, 0, 3, 2, 0, 18.0f / 49},
      {{"stats", "numbers", file, "--use-bonus"}, 0, 3, 3, 1, 21.0f / 49},
      {{"stats", "numbers", file, "--end", "1/9/00", "--start", "12/27/99"}, 1, 3, 1, 0, 12.0f / 49},
      {{"stats", "numbers", file, "--end", "12/01/99", "--start", "11/01/99", "--use-bonus"}, 3, 3, 0, 0, 0.0f},
      {{"stats", "bonus", file}, 0, 3, 1, 1, 3.0f / 49},
      {{"stats", "bonus", file, "--end", "01/10/00", "--start", "01/03/00", "--use-bonus"}, 0, 2, 0, 1, 2.0f / 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1] + (c.arguments.size() > 3 ? " " + c.arguments[3] : std::string()));
    const auto result = RunJson(c.arguments);
    EXPECT_EQ(result["first"], c.first);
    EXPECT_EQ(result["limit"], c.limit);
    const auto& table = result["frequencyTable"];
    ASSERT_EQ(table.size(), 49u);
    std::vector<std::pair<int, int>> counts;
    for (size_t k = 0; k < table.size(); ++k) {
      // Entry k belongs to number k + 1, which is why counts[0] and counts[11] below stand for the
      // numbers 1 and 12.
      EXPECT_EQ(table[k]["number"], static_cast<int>(k + 1));
      counts.emplace_back(table[k]["number"].get<int>(), table[k]["count"].get<int>());
    }
    EXPECT_EQ(counts[0].second, c.one);
    EXPECT_EQ(counts[11].second, c.twelve);
    // The expected order is worked out from the counts the command itself reported, so this line
    // checks the sorting and its ties, not the counts.
    EXPECT_EQ(result["sortedNumbers"].get<std::vector<int>>(), PlainSelectionOrder(counts));
    EXPECT_FLOAT_EQ(result["statisticalAverage"].get<float>(), c.average);
  }

  const auto text = RunCli({"stats", "numbers", file, "--use-bonus"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  // Three drawings of seven numbers give 21 / 49 = 0.4286, printed with two decimals.
  EXPECT_NE(text.out.find("Statistical Average =   0.43"), std::string::npos) << text.out;
}

TEST(StatsCli, PairsListTheSortedPairsAndTheTopTenLimit) {
  testing::TempFolder folder;
  const std::string file = WriteSample(folder);
  const auto plain = RunJson({"stats", "pairs", file});
  const auto& list = plain["pairList"];
  // All pairs of 1 to 60 are listed, 60 * 59 / 2 = 1770, although the sample game ends at 49.
  ASSERT_EQ(list.size(), 1770u);
  const auto pairAt = [&list](size_t k) {
    return std::vector<int>{list[k]["higher"], list[k]["lower"], list[k]["count"]};
  };
  // 1-2 in two drawings; the pairs drawn once follow in their generation order.
  EXPECT_EQ(pairAt(0), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(pairAt(1), (std::vector<int>{3, 1, 1}));
  // Generation order raises the higher number and runs the lower one up below it: 2-1, 3-1, 3-2,
  // 4-1 and so on. With 2-1 in front, entries 1 to 9 are the other pairs of 1..5, ending in 5-4.
  EXPECT_EQ(pairAt(9), (std::vector<int>{5, 4, 1}));
  EXPECT_EQ(plain["topPairThreshold"], 1);
  int drawn = 0;
  for (const auto& pair : list) drawn += pair["count"].get<int>() > 0 ? 1 : 0;
  // Six numbers make 15 pairs. 1-2 occurs in both January drawings but is one list entry, so the
  // second of them adds 14.
  EXPECT_EQ(drawn, 15 + 14 + 15);

  // With the bonus every drawing gives 21 pairs.
  const auto bonus = RunJson({"stats", "pairs", file, "--use-bonus"});
  int total = 0;
  for (const auto& pair : bonus["pairList"]) total += pair["count"].get<int>();
  EXPECT_EQ(total, 3 * 21);

  // An empty range keeps the generation order and the limit 0.
  const auto empty = RunJson({"stats", "pairs", file, "--end", "12/01/99", "--start", "11/01/99"});
  EXPECT_EQ(empty["topPairThreshold"], 0);
  EXPECT_EQ(empty["pairList"][2]["higher"], 3);
  EXPECT_EQ(empty["pairList"][2]["lower"], 2);
  EXPECT_EQ(empty["pairList"][1769]["higher"], 60);
}

TEST(StatsCli, SkipsGiveTheRowsOfTheGameAndTheirPeaks) {
  testing::TempFolder folder;
  const std::string file = WriteSample(folder);
  // The rows depend on how often a number comes back. 1 is drawn on 01/03 and 01/10, one return
  // with no drawing skipped; as the bonus of 12/27 it gains a second one. 3 and 7 appear at most
  // once, so they have no return and stay at zero in both modes.
  for (const bool useBonus : {false, true}) {
    SCOPED_TRACE(useBonus ? "bonus counted" : "bonus not counted");
    std::vector<std::string> arguments = {"stats", "skips", file};
    if (useBonus) arguments.push_back("--use-bonus");
    const auto result = RunJson(arguments);
    const auto& matrix = result["skipMatrix"];
    ASSERT_EQ(matrix.size(), 49u);
    ASSERT_EQ(result["skipPeak"].size(), 49u);
    // 1 returns in the next drawing once, twice when its bonus appearance counts.
    std::vector<int> one(60, 0);
    one[0] = useBonus ? 2 : 1;
    EXPECT_EQ(matrix[0].get<std::vector<int>>(), one);
    EXPECT_EQ(result["skipPeak"][0], useBonus ? 2 : 1);
    EXPECT_EQ(result["skipPeak"][2], 0);
    EXPECT_EQ(matrix[6].get<std::vector<int>>(), std::vector<int>(60, 0));
  }
}

TEST(StatsCli, RefusalsAndUsageErrors) {
  testing::TempFolder folder;
  const std::string file = WriteSample(folder);
  const std::string broken = folder.Write("broken.db6", "no header here");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string named;  // what standard error must name
  };
  // Exit code 2 stands for arguments the command refuses: month 13, a one-digit year, or one end
  // of the range without the other, where the message names the option left out. Exit code 1
  // stands for a file that is absent or has no usable header.
  const Case cases[] = {
      {{"stats", "numbers", file, "--end", "13/1/96", "--start", "1/1/96"}, 2, "13/1/96"},
      {{"stats", "pairs", file, "--end", "1/10/00", "--start", "1/3/0"}, 2, "1/3/0"},
      {{"stats", "skips", file, "--end", "1/10/00"}, 2, "--start"},
      {{"stats", "bonus", file, "--start", "1/3/00"}, 2, "--end"},
      {{"stats", "numbers", folder.File("missing.db6")}, 1, "missing.db6"},
      {{"stats", "pairs", broken}, 1, "broken.db6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace pelmora
