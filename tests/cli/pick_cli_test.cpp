// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-cli pick hot|cold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using testing::RunCli;
using testing::TempFolder;

// Runs the pick command on a small made-up database and checks which numbers it returns, in what
// order, and which calls it refuses. Draw builds the records, and the fixture's constructor writes
// them to path before a test body starts. The tests pass that path to RunCli and read the result
// through Json or as plain text. The expected numbers follow from the four drawings in the
// constructor, so a change there changes them too.
DrawRecord Draw(int month, int day, int year, std::initializer_list<int> numbers) {
  DrawRecord record;
  // The aggregate takes year, day, month, while the parameters come as month, day, year. Day and
  // month have the same type, so a swap would still compile.
  record.date = DrawDate{static_cast<int16_t>(year), static_cast<int8_t>(day),
                         static_cast<int8_t>(month)};
  size_t i = 0;
  // Nothing compares the list's length with the array, so a caller must not pass more numbers than
  // record.numbers holds.
  for (int n : numbers) record.numbers[i++] = static_cast<int16_t>(n);
  return record;
}

class PickCliTest : public ::testing::Test {
 protected:
  // A pick-6 game of ten numbers: over all drawings 7 leads (four times), 4
  // trails (once); in the newest drawing alone 1, 2, 3, 4, 7 and 10.
  // The file lists the drawings oldest first; the command sorts them.
  PickCliTest() {
    DrawDatabase db;
    db.name = "Small game";
    db.kind = 6;
    db.numbersInLotto = 10;
    // Over the four drawings 1, 2 and 3 come three times each, and 5, 6, 8, 9 and 10 twice.
    db.draws = {Draw(1, 1, 96, {1, 2, 3, 5, 6, 7}), Draw(2, 2, 96, {7, 8, 9, 10, 1, 2}),
                Draw(3, 3, 96, {7, 3, 5, 6, 8, 9}), Draw(4, 4, 96, {4, 7, 10, 1, 2, 3})};
    path = folder.Write("small.db6", FormatDatabase(db));
  }

  // With exceptions off, output that is not JSON becomes a discarded value, for which contains()
  // is false.
  static nlohmann::json Json(const testing::CliResult& run) {
    return nlohmann::json::parse(run.out, nullptr, false);
  }

  TempFolder folder;
  std::string path;
};

TEST_F(PickCliTest, HotAndColdPrintTheNumbersInTheOrderChecked) {
  auto run = RunCli({"pick", "hot", path, "--need", "6", "--lotto", "10", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto out = Json(run);
  ASSERT_TRUE(out.contains("checked"));
  const auto hot = out["checked"].get<std::vector<int>>();
  ASSERT_EQ(hot.size(), 6u);
  EXPECT_EQ(hot[0], 7);
  // 1, 2 and 3 tie at three, so their order is left open. The last two places go to two of the
  // five numbers tied at two, so just the size check covers them.
  EXPECT_THAT(std::vector<int>(hot.begin() + 1, hot.begin() + 4), UnorderedElementsAre(1, 2, 3));
  EXPECT_EQ(out["entryOrder"].get<std::vector<int>>(), hot);

  // The chosen 5 counts towards the need of 2, which leaves one number to check: 4, the least
  // drawn. The entry order puts the chosen number first.
  run = RunCli({"pick", "cold", path, "--need", "2", "--lotto", "10", "--chosen", "5", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  out = Json(run);
  EXPECT_THAT(out["checked"].get<std::vector<int>>(), ElementsAre(4));
  EXPECT_THAT(out["entryOrder"].get<std::vector<int>>(), ElementsAre(5, 4));

  run = RunCli({"pick", "cold", path, "--need", "2", "--lotto", "10", "--chosen", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("checked: 4\n"));
  EXPECT_THAT(run.out, HasSubstr("entryOrder: 5 4\n"));
}

TEST_F(PickCliTest, DatesAndPairsChooseWhatIsCounted) {
  auto run = RunCli({"pick", "hot", path, "--need", "6", "--lotto", "10", "--end", "04/04/96",
                     "--start", "04/04/96", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Json(run)["checked"].get<std::vector<int>>(), UnorderedElementsAre(1, 2, 3, 4, 7, 10));

  // 7-1, 7-2, 7-3 and 2-1 each come together in three drawings, more than the other pairs, so the
  // test fixes the order within the pair and not which pair is picked.
  run = RunCli({"pick", "hot", path, "--need", "2", "--lotto", "10", "--pairs", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto pair = Json(run)["checked"].get<std::vector<int>>();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_GT(pair[0], pair[1]) << "the larger number of a pair first";
}

TEST_F(PickCliTest, RefusesUnreadableOrEmptyDatabasesAndBadArguments) {
  DrawDatabase empty;
  empty.name = "Empty";
  empty.kind = 6;
  empty.numbersInLotto = 49;
  const std::string emptyPath = folder.Write("empty.db6", FormatDatabase(empty));

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  // Exit code 1 stands for a database that is missing or has no drawings, 2 for wrong arguments:
  // month 13, an 11 in a game of ten, 3 chosen twice, a need of zero or none given.
  const Case cases[] = {
      {{"pick", "hot", emptyPath, "--need", "6", "--lotto", "49"}, 1},
      {{"pick", "hot", folder.File("missing.db6"), "--need", "6", "--lotto", "49"}, 1},
      {{"pick", "cold", path, "--need", "6", "--lotto", "10", "--end", "13/01/96"}, 2},
      {{"pick", "cold", path, "--need", "6", "--lotto", "10", "--chosen", "11"}, 2},
      {{"pick", "cold", path, "--need", "2", "--lotto", "10", "--chosen", "3,3"}, 2},
      {{"pick", "cold", path, "--need", "0", "--lotto", "10"}, 2},
      {{"pick", "cold", path, "--lotto", "10"}, 2},
      // A game smaller than the pick: nothing could be checked.
      {{"pick", "hot", path, "--need", "6", "--lotto", "0"}, 2},
      {{"pick", "hot", path, "--need", "6", "--lotto", "5", "--json"}, 2},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[2] << " " << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace pelmora
