// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one database: each change is made under a lock, and a
// change that cannot be made is said, never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.h"
#include "common/file_lock.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Checks that db add and db delete stay correct when something else has a hold on the database: a
// second writer, a lock that is not released, a symbolic link or write protection. Each test
// starts from a database with a header and no drawings, runs the command, and compares the file or
// its count with what the command reported. The count in the header must match the rows that
// follow, so the expected contents are built from this line too.
std::string Header(int count) { return Format("%-25s 6 49 %d 0", "Race", count); }

TEST(DbWritersCli, TwoLoopsOfAddsOnOneDatabaseKeepEveryDrawingTheyReport) {
  testing::TempFolder folder;
  const std::string file = folder.Write("race.db6", Header(0));
  constexpr int kEach = 25;
  // Each thread writes only its own element, and the sums are read after the joins, so no atomic
  // is needed.
  int added[2] = {0, 0};
  std::vector<std::thread> loops;
  for (int loop = 0; loop < 2; ++loop) {
    // The loop number is captured by value because the outer loop changes it while the thread
    // runs; the rest is captured by reference and outlives the threads.
    loops.emplace_back([&, loop] {
      for (int i = 0; i < kEach; ++i) {
        // Distinct dates: the first loop in 1996, the second in 1997.
        const std::string date = Format("%02d/%02d/%02d", 1 + i / 28, 1 + i % 28, 96 + loop);
        const auto run = RunCli({"db", "add", file, "--date", date, "--numbers", "1,2,3,4,5,6"});
        if (run.exitCode == 0) {
          ++added[loop];
        } else {
          // A refused add is allowed here only with exit code 1, and it is not counted as added.
          EXPECT_EQ(run.exitCode, 1) << run.err;
        }
      }
    });
  }
  for (std::thread& t : loops) t.join();
  const auto shown = RunCli({"db", "show", file});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  // First the file must hold exactly what was reported, then the next check demands that all 50
  // adds succeeded.
  EXPECT_NE(shown.out.find("count: " + std::to_string(added[0] + added[1]) + "\n"), std::string::npos) << shown.out;
  EXPECT_EQ(added[0] + added[1], 2 * kEach) << "a waiting writer gets its turn";
}

TEST(DbWritersCli, AWriterHeldOffTooLongIsRefusedAndChangesNothing) {
  testing::TempFolder folder;
  const std::string file = folder.Write("held.db6", Header(0));
  // Declared outside the loop so that it lives through both calls.
  FileLock lock;
  ASSERT_TRUE(LockForChange(file, lock));
  for (const std::vector<std::string>& call :
       {std::vector<std::string>{"db", "add", file, "--date", "01/02/96", "--numbers", "1,2,3,4,5,6"},
        std::vector<std::string>{"db", "delete", file, "--index", "0"}}) {
    const auto run = RunCli(call);
    EXPECT_EQ(run.exitCode, 1) << call[1];
    // Deleting from an empty database also ends with exit code 1, so only the text shows that the
    // lock was the reason.
    EXPECT_NE(run.err.find(FileIsBusy(file)), std::string::npos) << run.err;
  }
  EXPECT_EQ(folder.Read("held.db6"), Header(0));
}

TEST(DbWritersCli, AnAddThroughALinkChangesTheFileItPointsTo) {
  testing::TempFolder folder;
  folder.Write("data/real.db6", Header(0));
  // A relative target is resolved from the folder of the link, not from the working directory.
  std::filesystem::create_symlink("data/real.db6", folder.File("link.db6"));
  const auto run = RunCli({"db", "add", folder.File("link.db6"), "--date", "01/02/96", "--numbers", "1,2,3,4,5,6"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Saving by renaming a new file over the given path would turn the link into a plain file.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.db6")));
  EXPECT_EQ(folder.Read("data/real.db6"), Header(1) + "\r\n01/02/96     01-02-03-04-05-06");

  // A write-protected database is refused, not replaced.
  std::filesystem::permissions(folder.File("data/real.db6"), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
  const auto refused = RunCli({"db", "add", folder.File("link.db6"), "--date", "01/09/96", "--numbers", "1,2,3,4,5,6"});
  EXPECT_EQ(refused.exitCode, 1);
  // The message names the path the user typed, not the file behind the link.
  EXPECT_NE(refused.err.find(FileIsWriteProtected(folder.File("link.db6"))), std::string::npos) << refused.err;
  EXPECT_EQ(folder.Read("data/real.db6"), Header(1) + "\r\n01/02/96     01-02-03-04-05-06");
}

}  // namespace
}  // namespace pelmora
