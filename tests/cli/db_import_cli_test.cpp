// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Imports CSV histories through the command line and checks the report, in text or JSON, against
// the database it leaves. The tests write small files or take a shared history, run db import with
// --create or --into, then read the database back through the library or compare its bytes. The
// path given to the helper is complete, so the folder is cleared; a failed read marks the test
// failed and still returns. Exit codes carry the outcome: 0 done, 1 where the files stand in the
// way, 2 for wrong arguments, 3 for a partial import.
DrawDatabase ReadBack(const std::string& path) {
  DrawDatabase db;
  db.fileName = path;
  db.folder.clear();
  EXPECT_TRUE(ReadDatabase(db, ""));
  return db;
}

// The operators' real histories: every drawing of the game's newest era
// lands in the new database, newest first, and a second import finds them
// all there. The UK game grew from 49 to 59 numbers on 10/10/15.
TEST(DbImportCli, ImportsEachRealHistoryWholeAndASecondTimeAddsNothing) {
  // DrawDate is filled year, day, month here: {25, 1, 2} is 02/01/25. drawings counts the newest
  // era alone, eras those the whole file holds.
  const struct {
    const char* csv;
    int drawings;
    int numbersInLotto;
    DrawDate newest;
    DrawDate oldest;
    size_t eras;
  } files[] = {
      {"canada-lotto-649.csv", 3622, 49, {25, 19, 11}, {82, 12, 6}, 1},
      {"uk-lotto.csv", 973, 59, {25, 1, 2}, {15, 10, 10}, 2},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.csv);
    testing::TempFolder folder;
    const std::string csv = testing::SharedDataFile(f.csv);
    const std::string db = folder.File("game.db6");
    auto run = RunCli({"db", "import", csv, "--create", db, "--name", "Real History", "--json"});
    // Stops here on failure, as parsing output that is not JSON would throw.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto first = nlohmann::json::parse(run.out);
    EXPECT_EQ(first["drawings"], f.drawings);
    EXPECT_EQ(first["added"], f.drawings);
    EXPECT_EQ(first["unread"].size(), 0u);
    EXPECT_EQ(first["refused"].size(), 0u);
    EXPECT_EQ(first["eras"].size(), f.eras);

    const DrawDatabase made = ReadBack(db);
    EXPECT_EQ(made.count(), f.drawings);
    EXPECT_EQ(made.kind, 6);
    EXPECT_EQ(made.numbersInLotto, f.numbersInLotto);
    EXPECT_EQ(made.hasBonus, 1);
    ASSERT_FALSE(made.draws.empty());
    EXPECT_EQ(made.draws.front().date, f.newest);
    EXPECT_EQ(made.draws.back().date, f.oldest);
    // Strictly earlier, so this rules out two drawings of one day as well as a wrong order.
    for (size_t i = 1; i < made.draws.size(); ++i) {
      ASSERT_TRUE(IsEarlier(made.draws[i].date, made.draws[i - 1].date)) << "drawing " << i;
    }

    // Taken before the second run: an import that adds nothing must leave the same bytes, not just
    // the same count.
    const std::string bytes = folder.Read("game.db6");
    run = RunCli({"db", "import", csv, "--into", db, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto second = nlohmann::json::parse(run.out);
    EXPECT_EQ(second["added"], 0);
    // For the UK file the 973 skipped are the newer era only; the older drawings are not counted
    // as skipped.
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
  // A line not read and a drawing refused: the import did not do all it
  // was asked (exit 3) unless the player accepts that.
  auto run = RunCli({"db", "import", csv, "--into", db, "--dry-run"});
  ASSERT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("1 line not read, 1 refused (--allow-partial accepts that)."), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Numbers: columns \"N1\", \"N2\", \"N3\", \"N4\", \"N5\", \"N6\".\n"
                         "Bonus: column \"Bonus\".\n"
                         "Not used: column \"Draw\" (its name says it is not a drawn number).\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("unread: 1\n  Line 5: the date \"Jnuary 1, 2000\" cannot be read.\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("would add: 1\n  01/17/00     01-02-03-04-05-06 07\nskipped: 1\nrefused: 1\n"
                         "  Line 4: the number 55 is above 49, the highest number of the database.\n"),
            std::string::npos)
      << run.out;
  // Still the one drawing it began with.
  EXPECT_EQ(ReadBack(db).count(), 1);

  // The same file without --dry-run: --allow-partial turns exit 3 into 0, and the one new drawing
  // is stored.
  run = RunCli({"db", "import", csv, "--into", db, "--json", "--allow-partial"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["count"], 2);
  // The count in the header goes from 1 to 2, the newer drawing takes the top, and the old one
  // keeps its falling order.
  EXPECT_EQ(folder.Read("six.db6"), std::string("Six") + std::string(22, ' ') +
                                        " 6 49 2 1\r\n01/17/00     01-02-03-04-05-06 07\r\n"
                                        "01/10/00     13-12-11-10-09-08 14");
}

TEST(DbImportCli, RefusesWhatCannotBeImported) {
  testing::TempFolder folder;
  const std::string five = folder.Write("five.csv", "Date,A,B,C,D,E\n2024-01-05,1,2,3,4,5\n");
  // The x stands in column C, then E, then A, so each line is spoiled while no column is without
  // numbers.
  const std::string none = folder.Write("none.csv", "Date,A,B,C,D,E\n2024-01-05,1,2,x,4,5\n2024-01-12,1,2,3,4,x\n2024-01-19,x,2,3,4,5\n");
  // An empty database of 6 numbers: drawings of 5 do not fit it, and as an existing file it blocks
  // --create.
  const std::string db = folder.Write("six.db6", std::string("Six") + std::string(22, ' ') + " 6 49 0 0");
  // Exit 1 goes with what the files hold or with a file already there, 2 with options that are
  // missing, out of range or do not go together. --lotto 4 is too low because a drawing has 5
  // different numbers.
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
       "The highest number must be from 5 to 99."},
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
  // Checked before the forced import below replaces this file.
  EXPECT_EQ(folder.Read("six.db6"), std::string("Six") + std::string(22, ' ') + " 6 49 0 0");

  // --force replaces, --kind and --lotto correct what the file shows.
  const auto run = RunCli({"db", "import", five, "--create", db, "--name", "Five", "--force", "--lotto", "39"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("six.db6"), std::string("Five") + std::string(21, ' ') + " 5 39 1 0\r\n01/05/24     01-02-03-04-05");
}

TEST(DbCreateCli, RefusesAnExistingFileUnlessForcedAndAGameSmallerThanItsDrawing) {
  testing::TempFolder folder;
  // Holds a drawing, so an overwrite would lose something that the comparison can see.
  const std::string held = std::string("Held") + std::string(21, ' ') + " 5 39 1 0\r\n01/05/24     01-02-03-04-05";
  const std::string db = folder.Write("held.db5", held);
  auto run = RunCli({"db", "create", db, "--name", "New", "--kind", "5", "--lotto", "39"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Cannot create \"" + db + "\": the file already exists"), std::string::npos) << run.err;
  EXPECT_EQ(folder.Read("held.db5"), held);

  // 6 different numbers cannot come from 5.
  run = RunCli({"db", "create", folder.File("small.db6"), "--name", "Small", "--kind", "6", "--lotto", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--lotto must be at least --kind"), std::string::npos) << run.err;

  // 5 of 5 is still a game, as --lotto may equal --kind. --force starts afresh: the count is 0 and
  // the old drawing is gone.
  run = RunCli({"db", "create", db, "--name", "New", "--kind", "5", "--lotto", "5", "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(folder.Read("held.db5"), std::string("New") + std::string(22, ' ') + " 5 5 0 0");
}


// Where the file can be read in more than one way the import refuses with
// each reading and the options that take it; the options settle it.
TEST(DbImportCli, AsksWhereTheFileLeavesAReadingOpenAndTheOptionsSettleIt) {
  testing::TempFolder folder;
  // Six columns with single letters for names, and rows in no rising order: the sixth may be a
  // number or a bonus.
  const std::string csv = folder.Write("draw-order.csv", "Date,A,B,C,D,E,F\n2020-01-02,30,2,14,7,41,9\n"
                                                         "2020-01-09,5,44,21,3,19,40\n");
  const std::string db = folder.File("five.db5");
  auto run = RunCli({"db", "import", csv, "--create", db, "--name", "Five"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("The columns of numbers can be read in 2 ways, and the file does not tell which is right.\n"
                         "Reading 1: numbers \"A\", \"B\", \"C\", \"D\", \"E\", \"F\", no bonus (--numbers-columns "
                         "A,B,C,D,E,F --no-bonus).\n  Line 2: 01/02/20     30-02-14-07-41-09\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Reading 2: numbers \"A\", \"B\", \"C\", \"D\", \"E\" and bonus \"F\" (--numbers-columns "
                         "A,B,C,D,E --bonus-column F).\n"),
            std::string::npos)
      << run.err;
  // A question is not an import: no file may appear before it is answered.
  EXPECT_FALSE(std::filesystem::exists(db));
  run = RunCli({"db", "import", csv, "--create", db, "--name", "Five", "--numbers-columns", "A,B,C,D,E",
                "--bonus-column", "F"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 44 is the highest number in the five columns chosen, from the drawing of 01/09/20. The sixth
  // column becomes the bonus, 40 and 09.
  EXPECT_EQ(folder.Read("five.db5"), "Five                      5 44 2 1\r\n01/09/20     05-44-21-03-19 40\r\n"
                                     "01/02/20     30-02-14-07-41 09");

  // Day and month that no date tells apart.
  const std::string dates = folder.Write("dates.csv", "Date,N1,N2,N3,N4,N5\n01/02/2020,1,2,3,4,5\n"
                                                      "01/05/2020,6,7,8,9,10\n");
  run = RunCli({"db", "import", dates, "--create", folder.File("d.db5"), "--name", "D"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Reading 1: dates read day/month/year (--date-form dmy)."), std::string::npos) << run.err;
  run = RunCli({"db", "import", dates, "--create", folder.File("d.db5"), "--name", "D", "--date-form", "mdy"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A date of 05/01/20 here would mean that the option was not followed.
  EXPECT_NE(folder.Read("d.db5").find("01/05/20     06-07-08-09-10"), std::string::npos);
  // Exit 1, not 2: whether a column exists depends on the file.
  run = RunCli({"db", "import", dates, "--create", folder.File("e.db5"), "--name", "D", "--numbers-columns", "N1,X"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("The file has no column \"X\""), std::string::npos) << run.err;
}

// The UK game grew from 49 to 59 numbers on 10/10/15: each era goes into a
// database of its own range, never one into the other's.
TEST(DbImportCli, KeepsTheErasOfAGameApart) {
  testing::TempFolder folder;
  const std::string csv = testing::SharedDataFile("uk-lotto.csv");
  // An empty database of 6 of 49 with a bonus, the sizes of the older game.
  const std::string old = folder.Write("old.db6", std::string("Old") + std::string(22, ' ') + " 6 49 0 1");
  auto run = RunCli({"db", "import", csv, "--into", old, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto json = nlohmann::json::parse(run.out);
  // Without --era the database's sizes choose: the 2065 older drawings go in, and the 973 newer
  // ones count as another era, not as refused, so the exit code is 0.
  EXPECT_EQ(json["added"], 2065);
  EXPECT_EQ(json["otherEras"], 973);
  // Eras are listed oldest first, so index 1 is the newer.
  EXPECT_EQ(json["eras"][1]["from"], "10/10/15");
  // October 7, 2015, the last drawing before the change on October 10.
  EXPECT_EQ(ReadBack(old).draws.front().date, (DrawDate{15, 7, 10}));

  // The newer era asked for a 49-number database: every drawing refused,
  // also those whose numbers happen to fit.
  const std::string other = folder.Write("other.db6", std::string("Old") + std::string(22, ' ') + " 6 49 0 1");
  // --era overrides the choice by sizes, so the same 973 drawings are now refused and the exit
  // code is 3.
  run = RunCli({"db", "import", csv, "--into", other, "--era", "newest"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.out.find("refused: 973\n  Line 2: the drawing belongs to the game of 10/10/15 to 02/01/25, with "
                         "numbers up to 59; the database keeps numbers up to 49.\n"),
            std::string::npos);
  EXPECT_EQ(ReadBack(other).count(), 0);

  // One database cannot keep both games, so asking for all eras in a single file is an error.
  run = RunCli({"db", "import", csv, "--create", folder.File("all.db6"), "--name", "UK", "--era", "all"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("belong to different games (6 numbers up to 49 from 11/19/94, 6 numbers up to 59 from 10/10/15)"),
            std::string::npos)
      << run.err;
  // Dates inside one era make a database; the next call spans October 2015 and fails.
  run = RunCli({"db", "import", csv, "--create", folder.File("dates.db6"), "--name", "UK", "--era",
                "01/01/20-12/31/20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(folder.File("dates.db6")).count(), 105);  // the drawings of 2020
  run = RunCli({"db", "import", csv, "--create", folder.File("across.db6"), "--name", "UK", "--era",
                "01/01/15-12/31/16"});
  EXPECT_EQ(run.exitCode, 1);
  // An unknown word is a wrong argument, hence 2 where the range across the change gave 1.
  run = RunCli({"db", "import", csv, "--create", folder.File("bad.db6"), "--name", "UK", "--era", "latest"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("An era is \"newest\", \"oldest\", \"all\" or two dates MM/DD/YY joined by \"-\"."),
            std::string::npos)
      << run.err;
  // --split writes a database for each era, oldest first, adding -1 and -2 to the file name and a
  // number to the game's name.
  run = RunCli({"db", "import", csv, "--create", folder.File("uk.db6"), "--name", "UK", "--split"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const DrawDatabase first = ReadBack(folder.File("uk-1.db6"));
  const DrawDatabase second = ReadBack(folder.File("uk-2.db6"));
  EXPECT_EQ(first.count(), 2065);
  EXPECT_EQ(first.numbersInLotto, 49);
  EXPECT_EQ(first.name.substr(0, 5), "UK 1 ");
  EXPECT_EQ(second.count(), 973);
  EXPECT_EQ(second.numbersInLotto, 59);
}

// Bytes that are not UTF-8 in the file's header: read as Windows-1252,
// shown in JSON as UTF-8, the database written once.
TEST(DbImportCli, AHeaderInLatin1IsReadAndShownInJson) {
  testing::TempFolder folder;
  // E9 followed by r or m is not valid UTF-8. The 29 in the date can only be a day, so day and
  // month raise no question.
  const std::string csv = folder.Write("fr.csv", "Date;Num\xE9ro 1;Num\xE9ro 2;Num\xE9ro 3;Num\xE9ro 4;Num\xE9ro 5;"
                                                 "Compl\xE9mentaire\r\n29/01/2025;1;2;3;4;5;6\r\n");
  const auto run = RunCli({"db", "import", csv, "--create", folder.File("fr.db5"), "--name", "FR", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // parse throws on text that is not UTF-8, so a header passed on as raw bytes would already fail
  // here.
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["encoding"], "Windows-1252 (Latin-1)");
  // E9 has become C3 A9, the same letter in UTF-8.
  EXPECT_EQ(json["numberColumns"][0], "Num\xC3\xA9ro 1");
  EXPECT_EQ(json["bonusColumn"], "Compl\xC3\xA9mentaire");
  EXPECT_EQ(ReadBack(folder.File("fr.db5")).count(), 1);
}

}  // namespace
}  // namespace pelmora
