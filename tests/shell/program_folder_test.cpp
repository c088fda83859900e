// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// A system install laid out in a temporary folder: usr/bin and
// usr/share/pelmora with the sound, a wheel and a database.
class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest() {
    root.Write("usr/bin/pelmora", "program");
    root.Write("usr/share/pelmora/pelmora.wav", "RIFF");
    root.Write("usr/share/pelmora/tables/10n10t.wl6", "wheel");
    root.Write("usr/share/pelmora/data/lotto649.db6", "LOTTO 6/49,49,6,0\n");
    fs::create_directory(root.File("home"));
  }

  std::string Run(const std::string& start, std::string& problem) {
    return ProgramFolderForRun(start, root.File("usr/bin"), [this](const char* name) -> const char* {
      const auto it = environment.find(name);
      return it == environment.end() ? nullptr : it->second.c_str();
    }, problem);
  }

  pelmora::testing::TempFolder root;
  std::map<std::string, std::string> environment{{"HOME", root.File("home")}};
};

TEST_F(ProgramFolderTest, AnInstalledProgramStartedElsewhereMakesThePlayersFolderOnce) {
  std::string problem;
  const std::string own = root.File("home/.local/share/pelmora");
  EXPECT_EQ(Run(root.File("home"), problem), own);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(root.Read("home/.local/share/pelmora/pelmora.wav"), "RIFF");
  EXPECT_EQ(root.Read("home/.local/share/pelmora/tables/10n10t.wl6"), "wheel");
  EXPECT_EQ(root.Read("home/.local/share/pelmora/data/lotto649.db6"), "LOTTO 6/49,49,6,0\n");
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(root.File("home/.local/share"))) {
    beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, std::vector<std::string>{"pelmora"}) << "no half-made copy is left";

  // The player's changes stay: a deleted database does not come back.
  fs::remove(own + "/data/lotto649.db6");
  root.Write("home/.local/share/pelmora/data/mine.db6", "mine");
  EXPECT_EQ(Run(root.File("home"), problem), own);
  EXPECT_FALSE(fs::exists(own + "/data/lotto649.db6"));
  EXPECT_EQ(root.Read("home/.local/share/pelmora/data/mine.db6"), "mine");
}

TEST_F(ProgramFolderTest, ALaterStartAddsTheWheelTablesShippedSinceAndReplacesNone) {
  std::string problem;
  const std::string own = root.File("home/.local/share/pelmora");
  ASSERT_EQ(Run(root.File("home"), problem), own);
  // The player edits a shipped table and adds one; a newer package ships two more.
  root.Write("home/.local/share/pelmora/tables/10n10t.wl6", "player's own");
  root.Write("home/.local/share/pelmora/tables/mine.wl5", "mine");
  root.Write("usr/share/pelmora/tables/12n6t.wl5", "new five");
  root.Write("usr/share/pelmora/tables/16n31t.wl6", "new six");
  root.Write("usr/share/pelmora/data/canada.db6", "CANADA,49,6,0\n");

  EXPECT_EQ(Run(root.File("home"), problem), own);
  EXPECT_EQ(problem, "");
  std::map<std::string, std::string> tables;
  for (const auto& entry : fs::directory_iterator(own + "/tables")) {
    const std::string name = entry.path().filename().string();
    tables[name] = root.Read("home/.local/share/pelmora/tables/" + name);
  }
  EXPECT_EQ(tables, (std::map<std::string, std::string>{{"10n10t.wl6", "player's own"},
                                                        {"12n6t.wl5", "new five"},
                                                        {"16n31t.wl6", "new six"},
                                                        {"mine.wl5", "mine"}}));
  EXPECT_FALSE(fs::exists(own + "/data/canada.db6")) << "databases are the player's to choose";

  // Started in its own folder (from a terminal there), the same.
  root.Write("usr/share/pelmora/tables/7n7t.wl6", "newer still");
  EXPECT_EQ(Run(own, problem), own);
  EXPECT_EQ(root.Read("home/.local/share/pelmora/tables/7n7t.wl6"), "newer still");
  EXPECT_EQ(root.Read("home/.local/share/pelmora/tables/10n10t.wl6"), "player's own");

  // Tables that cannot be added are said; the player's folder is still used.
  fs::remove_all(own + "/tables");
  root.Write("home/.local/share/pelmora/tables", "a file in the folder's place");
  EXPECT_EQ(Run(root.File("home"), problem), own);
  EXPECT_EQ(problem.rfind("Cannot make \"" + own + "/tables\": ", 0), 0u) << problem;
  EXPECT_EQ(root.Read("home/.local/share/pelmora/tables"), "a file in the folder's place");
}

TEST_F(ProgramFolderTest, TheStartFolderIsKeptWhenItIsAProgramFolderOrNothingIsShared) {
  std::string problem;
  fs::create_directories(root.File("games/tables"));
  fs::create_directories(root.File("games/data"));
  EXPECT_EQ(Run(root.File("games"), problem), root.File("games"));

  // A program run from its build folder or a folder of its own has no shared files.
  EXPECT_EQ(ProgramFolderForRun(root.File("home"), root.File("home"),
                                [](const char*) -> const char* { return nullptr; }, problem),
            root.File("home"));
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(fs::exists(root.File("home/.local")));
}

// What the start shows in a message box: the problem, and a folder without
// tables and databases.
TEST_F(ProgramFolderTest, TheStartupMessageNamesTheProblemAndAFolderWithoutTables) {
  fs::create_directories(root.File("games/tables"));
  fs::create_directories(root.File("games/data"));
  EXPECT_EQ(StartupMessage("", root.File("games")), "");
  EXPECT_EQ(StartupMessage("There is no home folder for the program's files.", root.File("games")),
            "There is no home folder for the program's files.");
  const std::string noTables = "The folder \"" + root.File("home") +
                               "\" has no \"tables\" and \"data\" folders: Pelmora has no wheeling tables and no "
                               "history databases to offer there.";
  EXPECT_EQ(StartupMessage("", root.File("home")), noTables);

  // No home folder: the start folder is used, and it has no tables.
  environment.clear();
  std::string problem;
  const std::string folder = Run(root.File("home"), problem);
  EXPECT_EQ(StartupMessage(problem, folder), "There is no home folder for the program's files.\n\n" + noTables);
}

TEST_F(ProgramFolderTest, HonoursXdgDataHomeAndReportsAFolderThatCannotBeMade) {
  std::string problem;
  environment["XDG_DATA_HOME"] = root.File("xdg");
  EXPECT_EQ(Run(root.File("home"), problem), root.File("xdg/pelmora"));
  EXPECT_TRUE(fs::exists(root.File("xdg/pelmora/tables/10n10t.wl6")));

  root.Write("blocked", "a file");
  environment["XDG_DATA_HOME"] = root.File("blocked");
  EXPECT_EQ(Run(root.File("home"), problem), root.File("home"));
  EXPECT_EQ(problem.rfind("Cannot make \"" + root.File("blocked/pelmora") + "\": ", 0), 0u) << problem;
  EXPECT_EQ(problem.back(), '.');
}

}  // namespace
}  // namespace pelmora
