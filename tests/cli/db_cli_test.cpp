// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Drives db create, add, show and range through the command line and compares the database files
// byte for byte. The helper builds the name field that opens a header: 25 characters, filled up
// with blanks; a longer name would make the count wrap and throw. After it come kind, highest
// number, count of drawings and bonus flag. Some tests let the commands write the file, others
// write it by hand to feed mixed layouts or damage.
std::string Name25(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

TEST(DbCli, CreateAddAndShowKeepTheFileNewestFirst) {
  testing::TempFolder folder;
  // A relative path is taken from the current folder.
  const std::string relative =
      std::filesystem::relative(folder.File("test.db5"), std::filesystem::current_path()).string();
  auto run = RunCli({"db", "create", relative, "--name", "Test", "--kind", "5", "--lotto", "39", "--bonus"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A new database is the header alone, with no line end after it: 5 numbers of 39, 0 drawings, 1
  // for the bonus.
  EXPECT_EQ(folder.Read("test.db5"), "Test" + std::string(21, ' ') + " 5 39 0 1");

  run = RunCli({"db", "add", folder.File("test.db5"), "--date", "12/31/99", "--numbers", "5,1,39,7,12",
                "--bonus", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 00 must sort as 2000, above 12/31/99; compared as bare digits it would land at the bottom.
  run = RunCli({"db", "add", folder.File("test.db5"), "--date", "3/15/00", "--numbers", "2,4,6,8,10",
                "--bonus", "39"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Older than both stored drawings, so it goes to the end although it was added last.
  run = RunCli({"db", "add", folder.File("test.db5"), "--date", "01/02/98", "--numbers", "9,8,7,6,5",
                "--bonus", "1", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["count"], 3);
  // CR LF stands between the lines and not after the last. The numbers keep the order they were
  // given in, such as 05-01-39-07-12.
  EXPECT_EQ(folder.Read("test.db5"), Name25("Test") + " 5 39 3 1\r\n" +
                                         "03/15/00     02-04-06-08-10 39\r\n" +
                                         "12/31/99     05-01-39-07-12 03\r\n" +
                                         "01/02/98     09-08-07-06-05 01");

  run = RunCli({"db", "show", folder.File("test.db5"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["name"], "Test");
  EXPECT_EQ(shown["kind"], 5);
  EXPECT_EQ(shown["numbersInLotto"], 39);
  EXPECT_EQ(shown["count"], 3);
  EXPECT_EQ(shown["hasBonus"], 1);
  EXPECT_EQ(shown["changed"], 0);
  // Has to be an ASSERT: indexing a const JSON array past its end is undefined.
  ASSERT_EQ(shown["draws"].size(), 3u);
  EXPECT_EQ(shown["draws"][1]["date"], "12/31/99");
  EXPECT_EQ(shown["draws"][1]["numbers"], (std::vector<int>{5, 1, 39, 7, 12}));
  EXPECT_EQ(shown["draws"][1]["bonus"], 3);
}

TEST(DbCli, ShowSortsAsTheProgramOpensAndRangeSlicesTheSortedTable) {
  testing::TempFolder folder;
  // Four spellings of a drawing, with bare LF line ends: slashes and blanks, packed digits (01 10
  // 00, then 07 to 12), a dashed date, and the layout db add writes. The second is the newest, so
  // the table needs sorting.
  const std::string file = folder.Write("six.db6", Name25("Six Plain") + " 6 49 4 0\n" +
                                                       "01/03/00 01 02 03 04 05 06\n" +
                                                       "011000070809101112\n" +
                                                       "01-03-00     13-14-15-16-17-18\n" +
                                                       "12/27/99     19-20-21-22-23-24");
  auto run = RunCli({"db", "show", file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // changed is 1 here, where rows had to move, and 0 in the test above, where they were in order.
  // The two drawings of 01/03/00 keep their order in the file.
  EXPECT_EQ(run.out,
            "name: Six Plain\nkind: 6\nnumbersInLotto: 49\ncount: 4\nhasBonus: 0\nchanged: 1\ndraws:\n"
            "01/10/00     07-08-09-10-11-12\n"
            "01/03/00     01-02-03-04-05-06\n"
            "01/03/00     13-14-15-16-17-18\n"
            "12/27/99     19-20-21-22-23-24\n");

  struct Case {
    const char* end;
    const char* start;
    int first;
    int limit;
  };
  // first is inclusive and limit exclusive, as indexes into the sorted table. End 1/9/00 passes
  // over 01/10/00 at index 0, giving 1; start 1/3/00 stops after index 1, giving 2. An end before
  // all the drawings gives 4 and 4, an empty range.
  const Case cases[] = {
      {"1/9/00", "1/3/00", 1, 2},  // of two drawings on the start day only the first
      {"12/31/00", "1/1/90", 0, 4},
      {"1/1/90", "1/1/80", 4, 4},
  };
  for (const Case& c : cases) {
    run = RunCli({"db", "range", file, "--end", c.end, "--start", c.start, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto range = nlohmann::json::parse(run.out);
    EXPECT_EQ(range["first"], c.first) << c.end << " " << c.start;
    EXPECT_EQ(range["limit"], c.limit) << c.end << " " << c.start;
  }
}

TEST(DbCli, CreateCutsALongName) {
  testing::TempFolder folder;
  const auto run = RunCli({"db", "create", folder.File("long.db6"), "--name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                           "--kind", "6", "--lotto", "49"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 24 of the 26 letters are kept. The field's 25th place stays blank and a separating blank
  // follows, hence two before the 6.
  EXPECT_EQ(folder.Read("long.db6"), "ABCDEFGHIJKLMNOPQRSTUVWX  6 49 0 0");
}

TEST(DbCli, WrongCallsAndRefusedFilesLeaveTheDatabaseAlone) {
  testing::TempFolder folder;
  const std::string bonusContent = Name25("Bonus") + " 6 49 1 1\r\n01/06/96     03-14-22-35-41-49 07";
  const std::string bonus = folder.Write("bonus.db6", bonusContent);
  const std::string plainContent = Name25("Plain") + " 5 39 0 0";
  const std::string plain = folder.Write("plain.db5", plainContent);
  const std::string damaged =
      folder.Write("damaged.db6", Name25("Damaged") + " 6 49 2 0\r\n01/06/96     03-14-22-35-41-49");
  const std::string missing = folder.File("missing.db6");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;  // part of standard error
  };
  // Exit 2 stands for arguments that cannot be right, 1 for a file that cannot be read or created.
  // The bonus is checked both ways: the bonus database demands one, the plain database refuses it.
  const Case cases[] = {
      {{"db", "show", damaged}, 1, "line 3"},
      {{"db", "show", missing}, 1, "missing.db6"},
      {{"db", "range", bonus, "--end", "1/1/96", "--start", "2/3/0"}, 2, "\"2/3/0\""},
      {{"db", "range", missing, "--end", "1/1/96", "--start", "1/1/95"}, 1, "missing.db6"},
      {{"db", "create", folder.File("seven.db7"), "--name", "S", "--kind", "7", "--lotto", "49"}, 2, "--kind"},
      {{"db", "create", folder.File("big.db6"), "--name", "B", "--kind", "6", "--lotto", "61"}, 2, "--lotto"},
      {{"db", "create", folder.File("no/such/folder.db6"), "--name", "B", "--kind", "6", "--lotto", "49"},
       1, "folder.db6"},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5", "--bonus", "6"}, 2, "6 numbers"},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5,50", "--bonus", "6"}, 2, "number 50 "},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5,0", "--bonus", "6"}, 2, "number 0 "},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5,1", "--bonus", "6"}, 2, "repeats 1"},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5,6"}, 2, "--bonus"},
      {{"db", "add", bonus, "--date", "1/7/96", "--numbers", "1,2,3,4,5,6", "--bonus", "50"}, 2, "bonus 50"},
      {{"db", "add", bonus, "--date", "13/7/96", "--numbers", "1,2,3,4,5,6", "--bonus", "7"}, 2, "13/7/96"},
      {{"db", "add", plain, "--date", "1/7/96", "--numbers", "1,2,3,4,5", "--bonus", "6"}, 2, "--bonus"},
      {{"db", "add", missing, "--date", "1/7/96", "--numbers", "1,2,3,4,5"}, 1, "missing.db6"},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back() + ": " + run.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos);
  }
  EXPECT_EQ(folder.Read("bonus.db6"), bonusContent);
  EXPECT_EQ(folder.Read("plain.db5"), plainContent);
  // A refused add must not leave a new file behind.
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(std::filesystem::exists(folder.File("seven.db7")));
}

}  // namespace
}  // namespace pelmora
