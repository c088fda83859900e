// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "setup/small_distribution.h"

namespace pelmora::setup {
namespace {

namespace fs = std::filesystem;
using testing::FullDiskWriter;
using testing::SmallDistribution;

// Every file in a folder tree, relative names.
std::vector<std::string> FilesBelow(const std::string& folder) {
  // The directory iterator gives entries in no fixed order, so the names are sorted before tests
  // compare them. Folders are skipped, which means an empty tables or data folder does not show up
  // in the result.
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Install {
  InstallResult result;
  std::vector<RowReport> reports;
};

// Follows the order an installation needs: the destination, then its subfolders, then the files.
// The result of CreateDestination is ignored on purpose of the repeat tests, which run this over a
// folder that already exists. Reports are copied in the order they arrive, so their index can be
// compared with the row index.
Install RunInstall(const SmallDistribution& d, const std::string& destination, InstallWriter& writer) {
  Install run;
  CreateDestination(destination);
  CreateProgramSubfolders(destination);
  run.result = InstallFiles(d.list, d.dist, destination, writer,
                            [&](const RowReport& r) { run.reports.push_back(r); });
  return run;
}

TEST(MakeDistribution, ListsRealSizesInKindOrderAndCompressesAllButGuideAndSetup) {
  SmallDistribution d;
  std::vector<std::string> order;
  uint64_t sum = 0;
  // The size in a row is that of the original file, not of its compressed form, since the total
  // and the progress count installed bytes.
  for (const InstallRow& row : d.list.rows) {
    order.push_back(row.distributionName + " " + row.installedName);
    EXPECT_EQ(row.installedBytes, d.originals.at(row.installedName).size()) << row.installedName;
    sum += row.installedBytes;
  }
  // Other tests rely on these positions: row 0 is the guide, rows 0 to 3 come before the sound,
  // row 4 is the sound and row 5 is pelmora-setup. A change of order here means changing their
  // indexes and sums too.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "pelmora.txt pelmora.txt", "pelmora._ pelmora", "pelmora-cli._ pelmora-cli",
                       "pelmora.htm_ pelmora.html", "pelmora.wa_ pelmora.wav",
                       "pelmora-setup pelmora-setup", "8n5t.w5_ tables/8n5t.wl5",
                       "10n10t.w6_ tables/10n10t.wl6", "cash539.d5_ data/cash539.db5",
                       "lotto649.d6_ data/lotto649.db6"}));
  EXPECT_EQ(d.list.totalBytes, sum);
  // MakeDistribution also writes the list into the folder, so reading it from there must give the
  // same rows as the list it filled in.
  InstallList read;
  ASSERT_TRUE(ReadInstallList(d.dist, read));
  EXPECT_EQ(read.rows, d.list.rows);
  // Stored as they are, or in gzip form (magic 1f 8b).
  std::ifstream guide(d.DistFile("pelmora.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(guide), {}), d.originals.at("pelmora.txt"));
  std::ifstream sound(d.DistFile("pelmora.wa_"), std::ios::binary);
  std::string soundBytes(std::istreambuf_iterator<char>(sound), {});
  EXPECT_EQ(soundBytes.substr(0, 2), "\x1f\x8b");
}

TEST(MakeDistribution, RefusesTwoFilesUnderOneDistributionName) {
  pelmora::testing::TempFolder work;
  // The installed names differ, but both extensions shrink to their first letter and digit, db6
  // and dx6 to d6_. One compressed file would overwrite the other, so the whole distribution is
  // refused.
  const std::string a = work.Write("a/x.db6", "1");
  const std::string b = work.Write("b/x.dx6", "2");
  InstallList list;
  const Status made = MakeDistribution(
      {{RowKind::Database, a, "data/x.db6"}, {RowKind::Database, b, "data/x.dx6"}}, work.File("out"), list);
  EXPECT_EQ(made.reason(), "Two shipped files would be \"x.d6_\" or \"data/x.dx6\".");
}

TEST(InstallFiles, InstallsEveryFileByteForByteWithProgressAfterEach) {
  SmallDistribution d;
  const std::string destination = d.work.File("home/My Lotto");
  DiskWriter disk;
  const Install run = RunInstall(d, destination, disk);

  EXPECT_TRUE(run.result.complete());
  EXPECT_EQ(run.result.copiedBytes, d.list.totalBytes);
  std::vector<std::string> expected;
  for (const auto& [name, bytes] : d.originals) {
    expected.push_back(name);
    std::ifstream in(destination + "/" + name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << name;
  }
  // FilesBelow returns sorted names, so the expected names need the same order for the comparison
  // to hold.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesBelow(destination), expected) << "no temporary file is left";

  ASSERT_EQ(run.reports.size(), d.list.rows.size());
  uint64_t count = 0;
  // Each report carries the running total with its own row included. With rows of 20 and 3000
  // bytes, for example, the first two reports would say 20 and 3020.
  for (size_t i = 0; i < run.reports.size(); ++i) {
    count += d.list.rows[i].installedBytes;
    EXPECT_EQ(run.reports[i].outcome, RowOutcome::Installed);
    EXPECT_EQ(run.reports[i].copiedBytes, count);
  }
  // True if the owner, the group or others may execute the file. The structure starts zeroed, so a
  // failed stat would read as not executable; the comparison of contents above has already shown
  // that the files are there.
  const auto mode = [&](const char* name) {
    struct stat st {};
    ::stat((destination + "/" + name).c_str(), &st);
    return (st.st_mode & 0111) != 0;
  };
  EXPECT_TRUE(mode("pelmora"));
  EXPECT_TRUE(mode("pelmora-cli"));
  EXPECT_TRUE(mode("pelmora-setup"));
  EXPECT_FALSE(mode("pelmora.wav"));
  EXPECT_FALSE(mode("tables/10n10t.wl6"));
}

TEST(InstallFiles, AgainRemovesTheTemporaryFilesOfAnInstallationThatWasKilled) {
  SmallDistribution d;
  const std::string destination = d.work.File("home/My Lotto");
  CreateDestination(destination);
  // The temporary stream is closed at the end of its statement, so the file is complete on disk
  // before its time is changed below.
  const auto leave = [&](const std::string& name) {
    std::ofstream(destination + "/" + name) << "half";
    return destination + "/" + name;
  };
  // A process number that no process has: beyond the system's highest.
  leave(".pelmora-99999999-Ab12Cd");
  // This leftover has no process number in its name, so its age has to mark it as abandoned: the
  // time is set back two hours.
  const std::string old = leave("pelmora.wav.x1Y2z3");
  fs::last_write_time(old, fs::last_write_time(old) - std::chrono::hours(2));
  DiskWriter disk;
  const Install run = RunInstall(d, destination, disk);
  ASSERT_TRUE(run.result.complete());
  std::vector<std::string> expected;
  for (const auto& [name, bytes] : d.originals) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesBelow(destination), expected);
}

TEST(InstallFiles, AgainOverAnInstalledFolderKeepsThePlayersDatabasesAndReplacesTheRest) {
  SmallDistribution d;
  const std::string destination = d.work.File("Pelmora");
  DiskWriter disk;
  ASSERT_TRUE(RunInstall(d, destination, disk).result.complete());
  // Three kinds of change to an installed folder: a database with the player's own drawings, a
  // wheel with wrong contents and an emptied sound. Just the first may survive the second run.
  d.work.Write("Pelmora/data/lotto649.db6", "LOTTO 6/49,49,6,1\n01/02/95,1,2,3,4,5,6\n");
  d.work.Write("Pelmora/tables/10n10t.wl6", "damaged");
  d.work.Write("Pelmora/pelmora.wav", "");

  const Install again = RunInstall(d, destination, disk);
  EXPECT_TRUE(again.result.complete());
  EXPECT_EQ(again.result.copiedBytes, d.list.totalBytes) << "a kept database counts as copied";
  EXPECT_EQ(d.work.Read("Pelmora/data/lotto649.db6"), "LOTTO 6/49,49,6,1\n01/02/95,1,2,3,4,5,6\n");
  EXPECT_EQ(d.work.Read("Pelmora/tables/10n10t.wl6"), d.originals.at("tables/10n10t.wl6"));
  EXPECT_EQ(d.work.Read("Pelmora/pelmora.wav"), d.originals.at("pelmora.wav"));
  // cash539.db5 was not touched after the first run and is still reported as kept: a database that
  // is already there stays, whether or not it differs from the shipped one.
  std::vector<std::string> kept;
  for (const RowReport& r : again.reports) {
    if (r.outcome == RowOutcome::KeptPlayers) kept.push_back(r.row->installedName);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"data/cash539.db5", "data/lotto649.db6"}));
}

// The guide and the setup program are already where they belong when the
// distribution folder is the destination; copying them onto themselves
// would empty them. Reached through a link, it is still the same folder.
TEST(InstallFiles, IntoTheDistributionFolderLeavesTheUncompressedFilesWhole) {
  SmallDistribution d;
  const std::string link = d.work.File("link-to-dist");
  fs::create_directory_symlink(d.dist, link);
  // Checks the setting first: without a link that counts as the same folder, the rest of the test
  // would prove nothing about copying a file onto itself.
  ASSERT_TRUE(SameFolder(link, d.dist));
  ASSERT_FALSE(SameFolder(d.work.path(), d.dist));
  DiskWriter disk;
  const Install run = RunInstall(d, link, disk);
  EXPECT_TRUE(run.result.complete());
  EXPECT_EQ(run.result.copiedBytes, d.list.totalBytes);
  // Reports 0 and 5 are the guide and the setup program, the two files stored uncompressed under
  // their installed names. The other files have different names in the distribution, so they can
  // be unpacked beside their sources.
  EXPECT_EQ(run.reports[0].outcome, RowOutcome::AlreadyInPlace);
  EXPECT_EQ(run.reports[5].outcome, RowOutcome::AlreadyInPlace);
  EXPECT_EQ(d.work.Read("dist/pelmora.txt"), d.originals.at("pelmora.txt"));
  EXPECT_EQ(d.work.Read("dist/pelmora-setup"), d.originals.at("pelmora-setup"));
  EXPECT_EQ(d.work.Read("dist/pelmora.wav"), d.originals.at("pelmora.wav"));
}

TEST(InstallFiles, MissingDamagedAndUnwritableFilesAreNamedAndTheRestInstalled) {
  SmallDistribution d;
  fs::remove(d.DistFile("pelmora.htm_"));
  std::string sound = d.work.Read("dist/pelmora.wa_");
  d.work.Write("dist/pelmora.wa_", sound.substr(0, sound.size() / 2));  // cut short
  // A gzip file ends with eight bytes, the CRC-32 and then the length, so the sixth byte from the
  // end lies within the CRC. The packed data stays whole and unpacks fully; the damage shows when
  // the checksum is compared at the end.
  std::string wheel = d.work.Read("dist/10n10t.w6_");
  wheel[wheel.size() - 6] ^= 0x55;  // the checksum no longer matches
  d.work.Write("dist/10n10t.w6_", wheel);
  d.work.Write("dist/8n5t.w5_", d.originals.at("tables/8n5t.wl5"));  // not compressed at all

  const std::string destination = d.work.File("Pelmora");
  // Writing this also creates the destination and a folder with the program's name. The file
  // inside must still be there afterwards, which the listing below checks.
  d.work.Write("Pelmora/pelmora-cli/a file", "a folder where the program goes");
  DiskWriter disk;
  const Install run = RunInstall(d, destination, disk);
  EXPECT_FALSE(run.result.complete());
  // One file that cannot be written because a folder is in its place does not stop the run, unlike
  // a full disk. The later rows are still tried.
  EXPECT_FALSE(run.result.stoppedByWriteError);
  // Problems come in row order, not in the order the damage was done above: the 8n5t wheel is
  // therefore named before the 10n10t wheel.
  EXPECT_EQ(run.result.problems,
            (std::vector<std::string>{
                "The file \"" + destination + "/pelmora-cli\" cannot be written: Is a directory.",
                "The distribution file \"" + d.DistFile("pelmora.htm_") +
                    "\" cannot be read: No such file or directory.",
                "The distribution file \"" + d.DistFile("pelmora.wa_") + "\" is damaged.",
                "The distribution file \"" + d.DistFile("8n5t.w5_") + "\" is damaged.",
                "The distribution file \"" + d.DistFile("10n10t.w6_") + "\" is damaged."}));
  EXPECT_EQ(FilesBelow(destination),
            (std::vector<std::string>{"data/cash539.db5", "data/lotto649.db6", "pelmora",
                                      "pelmora-cli/a file", "pelmora-setup", "pelmora.txt"}));
  // Files that failed add nothing to the count. The numbers 155 and 85 are the sizes of the two
  // damaged wheels.
  EXPECT_EQ(run.result.copiedBytes, d.list.totalBytes - d.originals.at("pelmora.html").size() -
                                        d.originals.at("pelmora-cli").size() -
                                        d.originals.at("pelmora.wav").size() - 155 - 85);
  EXPECT_EQ(FailedFilesMessage({"A.", "B."}), "Pelmora was not completely installed.\nA.\nB.");
  // A message box stays within the screen: the first files and a count of the rest.
  EXPECT_EQ(FailedFilesMessage({"A.", "B.", "C."}, 2), "Pelmora was not completely installed.\nA.\nB.\nC.");
  // A limit of 2 still shows three problems in full, since a count line would take the place of
  // just one. With four, two are shown and the count is 4 - 2 = 2.
  EXPECT_EQ(FailedFilesMessage({"A.", "B.", "C.", "D."}, 2),
            "Pelmora was not completely installed.\nA.\nB.\n2 other files were not installed either.");
}

// A full disk stops the installation at the file being written; that file
// is not left behind cut short under its name.
TEST(InstallFiles, AFullDiskStopsAndLeavesNoCutFile) {
  SmallDistribution d;
  // The sum of the four rows ahead of the sound, so that the space runs out in the middle of row
  // 4.
  const uint64_t before = d.list.rows[0].installedBytes + d.list.rows[1].installedBytes +
                          d.list.rows[2].installedBytes + d.list.rows[3].installedBytes;
  FullDiskWriter full(before + 100000);  // half of the sound fits
  const std::string destination = d.work.File("Pelmora");
  const Install run = RunInstall(d, destination, full);

  EXPECT_TRUE(run.result.stoppedByWriteError);
  // The part of the sound that did fit is not counted: the count moves on by whole files.
  EXPECT_EQ(run.result.copiedBytes, before);
  // Four installed rows and the one that failed. The rows after it are neither tried nor reported.
  ASSERT_EQ(run.reports.size(), 5u);
  EXPECT_EQ(run.reports.back().outcome, RowOutcome::WriteFailed);
  EXPECT_EQ(run.reports.back().problem,
            "The file \"" + destination + "/pelmora.wav\" cannot be written: No space left on device.");
  EXPECT_EQ(FilesBelow(destination),
            (std::vector<std::string>{"pelmora", "pelmora-cli", "pelmora.html", "pelmora.txt"}));
}

TEST(Destination, CreatedAlreadyThereOrFailed) {
  pelmora::testing::TempFolder work;
  // None of the three levels exists yet, so missing parents have to be created as well.
  const std::string deep = work.File("a b/c/My Lotto");
  EXPECT_EQ(CreateDestination(deep), DestinationOutcome::Created);
  EXPECT_EQ(CreateDestination(deep), DestinationOutcome::AlreadyExists);
  work.Write("file", "x");
  // Something with that name exists, but it is not a folder, so the outcome is Failed and not
  // AlreadyExists.
  EXPECT_EQ(CreateDestination(work.File("file")), DestinationOutcome::Failed);
  EXPECT_EQ(CreateDestination(work.File("file/below")), DestinationOutcome::Failed);
  EXPECT_EQ(CreateDestination(""), DestinationOutcome::Failed);
  // Called twice because an installation over an existing folder meets subfolders that are already
  // there; the second call must leave them in place.
  CreateProgramSubfolders(deep);
  CreateProgramSubfolders(deep);
  EXPECT_TRUE(fs::is_directory(deep + "/tables"));
  EXPECT_TRUE(fs::is_directory(deep + "/data"));

}

TEST(Destination, TypedFoldersAreTakenWholeWithALeadingTildeAsTheHomeFolder) {
  // Longer than the 255 bytes Linux file systems usually allow for one name. The function works on
  // text alone, so the name must come back uncut even though such a folder could not be made.
  const std::string longName(300, 'x');
  // A tilde counts when it stands alone or before a slash, and when the home folder is known;
  // otherwise the field is an ordinary relative path below the current folder. Slashes at the join
  // are reduced to one. An empty field stays empty instead of becoming the current folder, and
  // CreateDestination then refuses it.
  const struct {
    std::string field, home, expected;
  } cases[] = {
      {"/home/player/My Lotto", "/home/p", "/home/player/My Lotto"},
      {"My Lotto " + longName, "/home/p", "/cwd/My Lotto " + longName},
      {"~", "/home/p", "/home/p"},
      {"~/", "/home/p", "/home/p"},
      {"~/My Lotto", "/home/p", "/home/p/My Lotto"},
      {"~//My Lotto", "/home/p/", "/home/p/My Lotto"},
      {"~player/Lotto", "/home/p", "/cwd/~player/Lotto"},  // no other users' homes
      {"Lotto/~", "/home/p", "/cwd/Lotto/~"},
      {"~/Lotto", "", "/cwd/~/Lotto"},  // no home known: a folder named "~"
      {"", "/home/p", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderFromField(c.field, "/cwd", c.home), c.expected) << c.field;
  }
}

}  // namespace
}  // namespace pelmora::setup
