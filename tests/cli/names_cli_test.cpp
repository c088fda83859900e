// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// The names in the folder, as bytes.
std::set<std::string> Names(const testing::TempFolder& folder) {
  // A sorted set, because directory_iterator gives entries in no fixed order and the tests compare
  // the whole content of the folder.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Names in another code page (0xe9 is é in cp1252, 0xff is not UTF-8 in any
// place): the file on disk carries exactly the bytes given, and JSON shows
// U+FFFD for each byte that is not UTF-8.
TEST(NamesCli, TextThatIsNotUtf8IsWrittenAsGivenAndPrintedWithReplacements) {
  testing::TempFolder folder;
  const std::string db = folder.File("g\xff.db6");
  // The three bytes are U+FFFD in UTF-8, so this is the path as JSON must show it; the file itself
  // must not get this name.
  const std::string shown = folder.File("g\xef\xbf\xbd.db6");

  auto run = RunCli({"db", "create", db, "--name", "Caf\xe9", "--kind", "6", "--lotto", "49", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["fileName"], shown);
  // Equality of the whole set also rules out a second file under a converted name.
  EXPECT_EQ(Names(folder), std::set<std::string>{"g\xff.db6"});
  // Five bytes: C, a, f, 0xe9 and a space. Had é been turned into UTF-8 it would take two bytes,
  // and the space would fall outside the five.
  EXPECT_EQ(folder.Read("g\xff.db6").substr(0, 5), "Caf\xe9 ") << "the name is kept byte for byte";

  run = RunCli({"db", "add", db, "--date", "01/02/03", "--numbers", "1,2,3,4,5,6", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["count"], 1);
  run = RunCli({"db", "show", db, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["name"], "Caf\xef\xbf\xbd");
  run = RunCli({"db", "delete", db, "--index", "0", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Checked again after add and delete have changed the database, since reading the name and
  // writing it back could also convert it.
  EXPECT_EQ(folder.Read("g\xff.db6").substr(0, 5), "Caf\xe9 ");

  const std::string wheel = folder.File("w\xff.wl5");
  // A small job: a match of 5 if 5 needs a ticket for each of the 6 ways to take 5 numbers from 6.
  run = RunCli({"wheel", "make", "--numbers", "6", "--pick", "5", "--match", "5", "--if", "5", "--seconds", "1",
                "-o", wheel, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["file"], folder.File("w\xef\xbf\xbd.wl5"));
  EXPECT_TRUE(CanOpenForReading(wheel));
}

TEST(NamesCli, APdfIsWrittenUnderExactlyTheNameGiven) {
  testing::TempFolder folder;
  TicketSet set;
  set.header = {"", 6, 1, 3, 6, 3};
  // The numbers 1 to 6 go to the places 0 to 5.
  for (int16_t n = 1; n <= 6; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = n;
  set.tickets = {1, 2, 3, 4, 5, 6};
  const std::string tickets = folder.File("set.tkt");
  ASSERT_TRUE(WriteTicketFile(tickets, set));
  const auto run = RunCli({"print", "tickets", tickets, "--pdf", folder.File("p\xff.pdf"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["pdf"], folder.File("p\xef\xbf\xbd.pdf"));
  // The ticket file written above is still there, so it belongs to the expected set beside the
  // PDF.
  EXPECT_EQ(Names(folder), (std::set<std::string>{"set.tkt", "p\xff.pdf"}));
  EXPECT_EQ(folder.Read("p\xff.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace pelmora
