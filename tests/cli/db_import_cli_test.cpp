#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/draw_date.h"
#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

DrawDatabase ReadBack(const std::string& path) {
  DrawDatabase db;
  db.fileName = path;
  db.folder.clear();
  EXPECT_TRUE(ReadDatabase(db, ""));
  return db;
}

// The operators' real histories: every drawing lands in the new database,
// newest first, and a second import finds them all there.
TEST(DbImportCli, ImportsEachRealHistoryWholeAndASecondTimeAddsNothing) {
  const struct {
    const char* csv;
    int drawings;
    int numbersInLotto;
    DrawDate newest;
    DrawDate oldest;
  } files[] = {
      {"canada-lotto-649.csv", 3622, 49, {25, 19, 11}, {82, 12, 6}},
      {"uk-lotto.csv", 3038, 59, {25, 1, 2}, {94, 19, 11}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.csv);
    testing::TempFolder folder;
    const std::string csv = testing::SharedDataFile(f.csv);
    const std::string db = folder.File("game.db6");
    auto run = RunCli({"db", "import", csv, "--create", db, "--name", "Real History", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto first = nlohmann::json::parse(run.out);
    EXPECT_EQ(first["drawings"], f.drawings);
    EXPECT_EQ(first["added"], f.drawings);
    EXPECT_EQ(first["unread"].size(), 0u);
    EXPECT_EQ(first["refused"].size(), 0u);

    const DrawDatabase made = ReadBack(db);
    EXPECT_EQ(made.count(), f.drawings);
    EXPECT_EQ(made.kind, 6);
    EXPECT_EQ(made.numbersInLotto, f.numbersInLotto);
    EXPECT_EQ(made.hasBonus, 1);
    ASSERT_FALSE(made.draws.empty());
    EXPECT_EQ(made.draws.front().date, f.newest);
    EXPECT_EQ(made.draws.back().date, f.oldest);
    for (size_t i = 1; i < made.draws.size(); ++i) {
      ASSERT_TRUE(IsEarlier(made.draws[i].date, made.draws[i - 1].date)) << "drawing " << i;
    }

    const std::string bytes = folder.Read("game.db6");
    run = RunCli({"db", "import", csv, "--into", db, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto second = nlohmann::json::parse(run.out);
    EXPECT_EQ(second["added"], 0);
    EXPECT_EQ(second["skipped"], f.drawings);
    EXPECT_EQ(second["count"], f.drawings);
    EXPECT_EQ(folder.Read("game.db6"), bytes);
  }
}

TEST(DbImportCli, AddsToADatabaseAndADryRunWritesNothing) {
  testing::TempFolder folder;
  const std::string csv = folder.Write("draws.csv",
                                       "Draw,Date,N1,N2,N3,N4,N5,N6,Bonus\n"
                                       "3,\"January 17, 2000\",1,2,3,4,5,6,7\n"
                                       "2,\"January 10, 2000\",8,9,10,11,12,13,14\n"
                                       "1,\"January 3, 2000\",1,2,3,4,5,55,7\n"
                                       "0,\"Jnuary 1, 2000\",1,2,3,4,5,6,7\n");
  const std::string db = folder.Write("six.db6", std::string("Six") + std::string(22, ' ') +
                                                     " 6 49 1 1\r\n01/10/00     13-12-11-10-09-08 14");
  auto run = RunCli({"db", "import", csv, "--into", db, "--dry-run"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Numbers: columns \"N1\", \"N2\", \"N3\", \"N4\", \"N5\", \"N6\".\n"
                         "Bonus: column \"Bonus\".\n"
                         "Not used: column \"Draw\".\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("unread: 1\n  Line 5: the date \"Jnuary 1, 2000\" cannot be read.\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("would add: 1\n  01/17/00     01-02-03-04-05-06 07\nskipped: 1\nrefused: 1\n"
                         "  Line 4: the number 55 is above 49, the highest number of the database.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadBack(db).count(), 1);

  run = RunCli({"db", "import", csv, "--into", db, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["count"], 2);
  EXPECT_EQ(folder.Read("six.db6"), std::string("Six") + std::string(22, ' ') +
                                        " 6 49 2 1\r\n01/17/00     01-02-03-04-05-06 07\r\n"
                                        "01/10/00     13-12-11-10-09-08 14");
}

TEST(DbImportCli, RefusesWhatCannotBeImported) {
  testing::TempFolder folder;
  const std::string five = folder.Write("five.csv", "Date,A,B,C,D,E\n2024-01-05,1,2,3,4,5\n");
  const std::string none = folder.Write("none.csv", "Date,A,B,C,D,E\n2024-01-05,1,2,x,4,5\n2024-01-12,1,2,3,4,x\n2024-01-19,x,2,3,4,5\n");
  const std::string db = folder.Write("six.db6", std::string("Six") + std::string(22, ' ') + " 6 49 0 0");
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"db", "import", none, "--create", folder.File("n.db5"), "--name", "N"}, 1,
       "No line of the file holds a drawing that can be read.\nLine 2: the number in column \"C\" is \"x\", "
       "which is not a whole number."},
      {{"db", "import", five, "--into", db}, 1,
       "The file holds drawings of 5 numbers; the database keeps drawings of 6."},
      {{"db", "import", five, "--create", db, "--name", "N"}, 1, "the file already exists"},
      {{"db", "import", five, "--create", folder.File("n.db5"), "--name", "N", "--lotto", "4"}, 2,
       "The highest number must be from 5 to 60."},
      {{"db", "import", five, "--create", folder.File("n.db5")}, 2, "--create needs --name"},
      {{"db", "import", five, "--into", db, "--lotto", "40"}, 2, "go with --create"},
      {{"db", "import", five}, 2, "Give one of --into and --create."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(folder.Read("six.db6"), std::string("Six") + std::string(22, ' ') + " 6 49 0 0");

  // --force replaces, --kind and --lotto correct what the file shows.
  const auto run = RunCli({"db", "import", five, "--create", db, "--name", "Five", "--force", "--lotto", "39"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("six.db6"), std::string("Five") + std::string(21, ' ') + " 5 39 1 0\r\n01/05/24     01-02-03-04-05");
}

TEST(DbCreateCli, RefusesAnExistingFileUnlessForcedAndAGameSmallerThanItsDrawing) {
  testing::TempFolder folder;
  const std::string held = std::string("Held") + std::string(21, ' ') + " 5 39 1 0\r\n01/05/24     01-02-03-04-05";
  const std::string db = folder.Write("held.db5", held);
  auto run = RunCli({"db", "create", db, "--name", "New", "--kind", "5", "--lotto", "39"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Cannot create \"" + db + "\": the file already exists"), std::string::npos) << run.err;
  EXPECT_EQ(folder.Read("held.db5"), held);

  run = RunCli({"db", "create", folder.File("small.db6"), "--name", "Small", "--kind", "6", "--lotto", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--lotto must be at least --kind"), std::string::npos) << run.err;

  run = RunCli({"db", "create", db, "--name", "New", "--kind", "5", "--lotto", "5", "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("held.db5"), std::string("New") + std::string(22, ' ') + " 5 5 0 0");
}

}  // namespace
}  // namespace pelmora
