// SPDX-License-Identifier: GPL-3.0-or-later
// stats patterns: the classes of a small database, the JSON, CSV and PNG.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Runs "stats patterns" on a database of two drawings, small enough to count by hand. WriteGame
// saves it and returns its path; the test then reads the JSON, writes one pattern as CSV and PNG,
// and ends with calls that must be refused. The order matters: the refusal to replace a file needs
// the sum.csv written just before.
std::string WriteGame(testing::TempFolder& folder) {
  DrawDatabase db;
  db.name = "Six";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.fileName = folder.File("six.db6");
  db.folder.clear();
  // The newest drawing comes first. Both share 2 and 3, which the repeats check relies on.
  db.draws.push_back({{96, 10, 3}, {1, 2, 3, 10, 20, 49, 0}, 0});
  db.draws.push_back({{96, 3, 3}, {2, 3, 4, 11, 21, 30, 0}, 0});
  EXPECT_TRUE(WriteDatabase(db, "").ok());
  return db.fileName;
}

TEST(PatternsCli, CountsEachPatternBesideItsExpectedShare) {
  testing::TempFolder folder;
  const std::string db = WriteGame(folder);
  auto run = RunCli({"stats", "patterns", db, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["range"]["drawings"], 2);
  ASSERT_EQ(shown["patterns"].size(), 7u);
  const auto& odd = shown["patterns"][0];
  EXPECT_EQ(odd["kind"], "odd-even");
  EXPECT_EQ(odd["classes"][3]["label"], "3 odd");
  // Both drawings hold three odd numbers: 1, 3, 49 and 3, 11, 21.
  EXPECT_EQ(odd["classes"][3]["observed"], 2);
  // From 1 to 49 there are 25 odd and 24 even numbers; choosing 3 of each gives 2300 times 2024
  // combinations.
  EXPECT_EQ(odd["classes"][3]["combinations"], 2300u * 2024u);
  const auto& repeats = shown["patterns"][6];
  EXPECT_EQ(repeats["kind"], "repeats");
  EXPECT_EQ(repeats["total"], 1) << "the oldest drawing has none before it";
  // The newer drawing repeats 2 and 3 from the older one, so it counts in the class for two
  // repeats.
  EXPECT_EQ(repeats["classes"][2]["observed"], 1);

  const std::string csv = folder.File("sum.csv");
  const std::string png = folder.File("sum.png");
  run = RunCli({"stats", "patterns", db, "--kind", "sum", "--csv", csv, "--png", png});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Using database entries from 3/3/96 to 3/10/96");
  EXPECT_EQ(folder.Read("sum.csv").substr(0, 20), "class,drawings,expec");
  EXPECT_EQ(folder.Read("sum.png").substr(1, 3), "PNG");
  run = RunCli({"stats", "patterns", db, "--kind", "sum", "--csv", csv});
  EXPECT_EQ(run.exitCode, 1) << "an existing file stays";
  EXPECT_EQ(RunCli({"stats", "patterns", db, "--kind", "shape"}).exitCode, 2);
  // With --force the existing file is no obstacle, so the 2 comes from asking for all patterns in
  // one CSV.
  EXPECT_EQ(RunCli({"stats", "patterns", db, "--csv", csv, "--force"}).exitCode, 2) << "one pattern to a file";
}

}  // namespace
}  // namespace pelmora
