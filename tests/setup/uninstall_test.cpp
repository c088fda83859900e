// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/uninstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "setup/install_command.h"
#include "setup/small_distribution.h"

namespace pelmora::setup {
namespace {

namespace fs = std::filesystem;
using testing::SmallDistribution;

// Every file and folder below the work folder but the distribution.
std::set<std::string> Tree(const SmallDistribution& d) {
  std::set<std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(d.work.path())) {
    // Names relative to the work folder let sets taken before and after a command be compared
    // directly.
    const std::string name = fs::relative(entry.path(), d.work.path()).string();
    // rfind(prefix, 0) == 0 means "begins with", so any top-level name starting with "dist" or
    // "src" is left out, not just those two folders.
    if (name.rfind("dist", 0) != 0 && name.rfind("src", 0) != 0) tree.insert(name);
  }
  return tree;
}

// The code stays -1 until a command has run, so a forgotten run is not mistaken for the success
// code 0.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Both menu folders lie inside the work folder: the user's own menu stays untouched, and Tree sees
// the entries.
MenuFolders Menus(const SmallDistribution& d) { return {d.work.File("xdg/data"), d.work.File("xdg/config")}; }

// "dist" and `into` are relative names, resolved against the work folder that is passed along.
Outcome Install(const SmallDistribution& d, const std::string& into) {
  std::ostringstream out, err;
  DiskWriter disk;
  Outcome r;
  r.code = RunInstallCommand({"dist", into, true}, d.work.path(), disk, Menus(d), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Unlike Install, this passes no menu folders; the installation record has menu lines of its own.
Outcome Remove(const SmallDistribution& d, const std::string& folder, bool databases) {
  std::ostringstream out, err;
  Outcome r;
  r.code = RunUninstallCommand({folder, databases}, d.work.path(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(Uninstall, LeavesTheFoldersAsTheyWereButTheDatabasesUnlessAsked) {
  for (const bool databases : {false, true}) {
    // A fresh distribution for each pass, so the second does not start from what the first left
    // behind.
    SmallDistribution d;
    const std::set<std::string> before = Tree(d);
    ASSERT_EQ(Install(d, "games/Pelmora").code, 0);
    ASSERT_TRUE(fs::exists(d.work.File("games/Pelmora/uninstall.lst")));
    const Outcome r = Remove(d, "games/Pelmora", databases);
    EXPECT_EQ(r.code, 0) << r.err;
    std::set<std::string> expected = before;
    // Without the databases flag five names stay: the two databases and the three folders that
    // hold them. With it even "games", which the installation created, must go.
    if (!databases) {
      expected.insert({"games", "games/Pelmora", "games/Pelmora/data", "games/Pelmora/data/cash539.db5",
                       "games/Pelmora/data/lotto649.db6"});
      EXPECT_NE(r.out.find("kept\t" + d.work.File("games/Pelmora/data/cash539.db5") + "\n"),
                std::string::npos);
      EXPECT_NE(r.out.find("and from the Ombrelle program group. "
                           "The 2 databases in its data folder were kept.\n"),
                std::string::npos)
          << r.out;
    }
    EXPECT_EQ(Tree(d), expected) << "databases removed: " << databases;
  }
}

TEST(Uninstall, KeepsWhatThePlayerMadeAndHadBefore) {
  SmallDistribution d;
  d.work.Write("Pelmora/data/cash539.db5", "mine");  // kept by the installation
  d.work.Write("xdg/data/applications/other.desktop", "[Desktop Entry]\n");
  ASSERT_EQ(Install(d, "Pelmora").code, 0);
  // Written after the installation, so neither this file nor the wheel below can be in its record.
  d.work.Write("Pelmora/pelmora.ini", "NULL\n");
  d.work.Write("Pelmora/tables/mine.wl6", "a wheel of mine");
  // Removal of databases is asked for, yet cash539.db5 must survive because it was there before
  // setup; lotto649.db6, which setup brought, goes.
  const Outcome r = Remove(d, "Pelmora", true);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(d.work.Read("Pelmora/data/cash539.db5"), "mine");
  EXPECT_FALSE(fs::exists(d.work.File("Pelmora/data/lotto649.db6")));
  EXPECT_FALSE(fs::exists(d.work.File("Pelmora/pelmora")));
  EXPECT_TRUE(fs::exists(d.work.File("Pelmora/pelmora.ini")));
  EXPECT_TRUE(fs::exists(d.work.File("Pelmora/tables/mine.wl6")));
  EXPECT_FALSE(fs::exists(d.work.File("Pelmora/tables/8n5t.wl5")));
  // The menu folders were there: only the entries go.
  EXPECT_TRUE(fs::exists(d.work.File("xdg/data/applications/other.desktop")));
  EXPECT_FALSE(fs::exists(d.work.File("xdg/data/applications/ombrelle-pelmora.desktop")));
}

TEST(Uninstall, LeavesTheMenuToTheFolderThatTookItOver) {
  SmallDistribution d;
  ASSERT_EQ(Install(d, "First").code, 0);
  // Both installations use the same desktop file, so the second one makes its Path point to
  // "Second".
  ASSERT_EQ(Install(d, "Second").code, 0);
  const Outcome r = Remove(d, "First", false);
  EXPECT_EQ(r.code, 0) << r.err;
  // The sentence ends right after the folder, without the words about the program group, because
  // the menu entry stays.
  EXPECT_NE(r.out.find("has been removed from \"" + d.work.File("First") + "\". "), std::string::npos)
      << r.out;
  EXPECT_NE(d.work.Read("xdg/data/applications/ombrelle-pelmora.desktop")
                .find("Path=" + d.work.File("Second") + "\n"),
            std::string::npos);
}

TEST(Uninstall, RefusesAFolderWithoutARecordAndARecordThatPointsOutside) {
  SmallDistribution d;
  fs::create_directories(d.work.File("Plain"));
  Outcome r = Remove(d, "Plain", false);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "The folder \"" + d.work.File("Plain") +
                       "\" holds no record of an installation by setup (uninstall.lst).\n");

  InstallRecord record;
  // Four ways to be refused: a file path that climbs out, a menu entry without an absolute path,
  // an absolute file path and a wrong first line.
  for (const char* text : {"pelmora install record 1\nfile\t../../home/.bashrc\n",
                           "pelmora install record 1\nmenu\trelative.desktop\n",
                           "pelmora install record 1\nfile\t/etc/passwd\n", "something else\n"}) {
    EXPECT_FALSE(ParseInstallRecord(text, record)) << text;
  }
  // The same kind of record again, now through the command, which must name the offending file and
  // return 1.
  d.work.Write("Plain/uninstall.lst", "pelmora install record 1\nfile\t../../x\n");
  r = Remove(d, "Plain", false);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot be used: It names the file \"../../x\", which setup does not install."),
            std::string::npos)
      << r.err;
}

TEST(InstallRecord, ReadsBackWhatItWrites) {
  // The blank in "a b.wl6" shows that a name with spaces survives the round trip.
  const InstallRecord record{{"pelmora", "tables/a b.wl6"}, {"data/x.db6"}, {"/m/a.desktop"}, {"/p/data", "/p"}};
  InstallRecord read;
  ASSERT_TRUE(ParseInstallRecord(FormatInstallRecord(record), read));
  EXPECT_EQ(read, record);
}

}  // namespace
}  // namespace pelmora::setup
