// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "common/file_io.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// Runs "wheel make" through RunCli and checks what it prints, how it exits and which files it
// leaves. Tests work in a TempFolder of their own, so the path after -o is new and the rule
// against replacing files does not get in the way. Three of the tests also read the saved wheel
// back with ReadWheelFile and run ProveGuarantee on it here, so the command's own word for its
// proof is not the only evidence. Refused calls are told apart by exit code, and two of the tests
// then check that no wheel file was left behind.
TEST(MakeCli, MakesTheBestKnownFourIfFourWheelsAndSavesThemProved) {
  struct Case {
    const char* numbers;
    // Kept as text because it goes straight into the argument list; std::stoi turns it into a
    // number where the JSON is compared.
    const char* pick;
    int tickets;
    const char* file;
  };
  for (const Case& c : {Case{"12", "6", 41, "12n41t.wl6"}, Case{"10", "7", 10, "10n10t.wl7"}}) {
    SCOPED_TRACE(c.file);
    // Made inside the loop, so the second case cannot see the wheel or the records of the first.
    testing::TempFolder folder;
    // The row 12,6,3,15 differs from 12,6,4,41 only in t. A lookup that ignored t could report 15
    // as bestKnown for the first case, and the check for 41 would catch it.
    const std::string records =
        folder.Write("records.csv", "v,k,t,size\n12,6,4,41\n12,6,3,15\n10,7,4,10\n");
    const std::string out = folder.File(c.file);
    const auto result = RunCli({"wheel", "make", "--numbers", c.numbers, "--pick", c.pick, "--match", "4",
                                "--if", "4", "--seconds", "60", "--records", records, "-o", out,
                                "--json"});
    // An assertion, because the text printed by a failed run need not be JSON and json::parse
    // would throw on it.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json printed = json::parse(result.out);
    const std::string description = std::string(c.numbers) + " Numbers 4 if 4";
    EXPECT_EQ(printed["ticketCount"], c.tickets);
    EXPECT_EQ(printed["bestKnown"], c.tickets);
    EXPECT_EQ(printed["description"], description);
    EXPECT_EQ(printed["numbersToWheel"], std::stoi(c.numbers));
    EXPECT_EQ(printed["guaranteeMatch"], 4);
    EXPECT_EQ(printed["numbersPerTicket"], std::stoi(c.pick));
    EXPECT_EQ(printed["guaranteeIf"], 4);
    EXPECT_EQ(printed["valid"], true);
    // The bound equals the --seconds limit, so a run that reports having used up its whole 60
    // seconds fails even if its wheel has the right size.
    EXPECT_LT(printed["seconds"].get<double>(), 60.0);

    WheelTable saved;
    ASSERT_TRUE(ReadWheelFile(out, saved).ok());
    EXPECT_EQ(saved.header.ticketCount, c.tickets);
    EXPECT_EQ(saved.header.description, description);
    // Works on the rows read from disk, so a fault in writing the file shows here even when the
    // command printed valid as true.
    EXPECT_TRUE(ProveGuarantee(saved).ok());
  }
}

TEST(MakeCli, TextNamesSizeProofAndBestKnown) {
  testing::TempFolder folder;
  const auto result = RunCli({"wheel", "make", "--numbers", "10", "--pick", "5", "--match", "3",
                              "--if", "3", "--seconds", "1", "-o", folder.File("10.wl5")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // 17 is the least a pick-5 wheel of 10 numbers 3 if 3 can have.
  EXPECT_NE(result.out.find("ticketCount: 17\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("proved"), std::string::npos);
  // This call gives no --records, and the text must then not mention a best known size at all.
  EXPECT_EQ(result.out.find("bestKnown"), std::string::npos);
}

TEST(MakeCli, CtrlCStopsTheSearchAndSavesTheSmallestWheelFoundProved) {
  testing::TempFolder folder;
  const std::string out = folder.File("18.wl6");
  // The limit of 600 seconds is far beyond the 1.5 passed to RunCli, so the search cannot have
  // ended by its own limit when the interrupted line is printed.
  const auto result = RunCli({"wheel", "make", "--numbers", "18", "--pick", "6", "--match", "4",
                              "--if", "4", "--seconds", "600", "--jobs", "2", "-o", out},
                             1.5);
  // A stopped search still counts as success, because a wheel is saved.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("interrupted: the search was stopped; the smallest wheel it had found is saved\n"),
            std::string::npos)
      << result.out;
  // Standard error is no terminal here: no progress shows.
  EXPECT_EQ(result.err, "");
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(out, saved).ok());
  EXPECT_EQ(saved.header.description, "18 Numbers 4 if 4");
  // The ticket count is left unchecked, since it depends on how far the search got; the guarantee
  // must hold whatever the size.
  EXPECT_TRUE(ProveGuarantee(saved).ok());
}

TEST(MakeCli, GroupSearchesOnlyWheelsTheGroupKeepsAndRefusesAnUnknownGroup) {
  testing::TempFolder folder;
  const std::string records = folder.Write("records.csv", "v,k,t,size\n16,6,4,152\n");
  const std::string out = folder.File("16.wl6");
  const auto made = RunCli({"wheel", "make", "--numbers", "16", "--pick", "6", "--match", "4", "--if", "4",
                            "--group", "cyclic:16", "--seconds", "60", "--jobs", "1", "--records", records,
                            "-o", out});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.out.find("ticketCount: 152\n"), std::string::npos) << made.out;
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(out, saved).ok());
  EXPECT_TRUE(ProveGuarantee(saved).ok());

  // One step past the limit: a group that moves 17 numbers does not fit a wheel of 16, while
  // cyclic:16 above is accepted for the same wheel.
  const auto unknown = RunCli({"wheel", "make", "--numbers", "16", "--pick", "6", "--match", "4", "--if", "4",
                               "--group", "cyclic:17", "-o", folder.File("17.wl6")});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("The group \"cyclic:17\" moves 17 numbers, more than the 16 of the wheel."),
            std::string::npos)
      << unknown.err;
  // The refusal must come before the output is created, or an empty or partial wheel would remain
  // under this name.
  EXPECT_FALSE(CanOpenForReading(folder.File("17.wl6")));
}

TEST(MakeCli, RefusesAGuaranteeItCannotProveAndAMissingRecordsFile) {
  testing::TempFolder folder;
  const auto pick8 = RunCli({"wheel", "make", "--numbers", "12", "--pick", "8", "--match", "4",
                             "--if", "4", "-o", folder.File("a.wl8")});
  EXPECT_EQ(pick8.exitCode, 2);
  EXPECT_NE(pick8.err.find("Only pick-5, pick-6 and pick-7 wheels can be made and proved, not pick 8."),
            std::string::npos)
      << pick8.err;
  // The call itself is well formed here and a file it needs is missing, so the exit code is 1,
  // where the pick that cannot be made gave 2.
  const auto noRecords =
      RunCli({"wheel", "make", "--numbers", "12", "--pick", "6", "--match", "4", "--if", "4",
              "--records", folder.File("missing.csv"), "-o", folder.File("a.wl6")});
  EXPECT_EQ(noRecords.exitCode, 1);
  EXPECT_NE(noRecords.err.find("missing.csv"), std::string::npos) << noRecords.err;

  // A file of another kind is refused in a sentence, not passed over.
  const std::string notTable = folder.Write("rows.txt", "1 2 3 4 5 6\n");
  const auto other = RunCli({"wheel", "make", "--numbers", "12", "--pick", "6", "--match", "4", "--if", "4",
                             "--records", notTable, "-o", folder.File("a.wl6")});
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_NE(other.err.find("The file \"" + notTable + "\" is not a table of best known sizes: its first line"),
            std::string::npos)
      << other.err;
  // Both calls with a bad records file named a.wl6 as output, so this one check covers the two of
  // them.
  EXPECT_FALSE(CanOpenForReading(folder.File("a.wl6")));
}

}  // namespace
}  // namespace pelmora
