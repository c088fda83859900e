// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/desktop_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "support/temp_folder.h"

namespace pelmora::setup {
namespace {

// Checks how the menu folders are derived from environment variables, and what text the desktop
// entries and the menu file hold once written. From stands in for the process environment: it
// answers lookups from a map and gives nullptr for a missing name, as getenv does, so the results
// don't depend on the machine's own HOME or PATH. The tests that write work in a temporary folder
// and compare the files read back, either whole or by single lines. Failure is tested as well,
// with no home folder and with a plain file in the way of a folder.
MenuFolders From(std::map<std::string, std::string> environment) {
  return MenuFoldersFrom([&](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(MenuFolders, FollowTheXdgVariablesOrTheirDefaultsBelowHome) {
  const MenuFolders set = From({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/data"},
                                {"XDG_CONFIG_HOME", "/x/config"}});
  EXPECT_EQ(set.dataHome, "/x/data");
  EXPECT_EQ(set.configHome, "/x/config");
  // Unset, empty and relative values are not used.
  for (const char* value : {"", "relative/data"}) {
    const MenuFolders unset = From({{"HOME", "/home/p"}, {"XDG_DATA_HOME", value},
                                    {"XDG_CONFIG_HOME", value}});
    EXPECT_EQ(unset.dataHome, "/home/p/.local/share") << value;
    EXPECT_EQ(unset.configHome, "/home/p/.config") << value;
  }
  // With no HOME there is nothing to build the defaults from, so both folders stay empty and
  // writing is refused.
  const MenuFolders homeless = From({});
  EXPECT_EQ(homeless.dataHome, "");
  EXPECT_FALSE(CanWriteMenuFiles(homeless));
  EXPECT_FALSE(WriteMenuFiles(homeless, "/p"));
}

// The Exec key takes a quoted argument whose \ " ` $ are escaped, then the
// general string escapes; % is doubled.
TEST(DesktopEntry, ExecQuotesAndEscapesThePath) {
  // Each expected text has been through both passes. For a"b, ExecArgument gives a\"b and
  // DesktopString then doubles the backslash, giving a\\"b. A single backslash becomes two, then
  // four. The "%" is doubled by the first pass only.
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/home/p/Pelmora/pelmora", "\"/home/p/Pelmora/pelmora\""},
      {"/home/p/My Lotto/pelmora", "\"/home/p/My Lotto/pelmora\""},
      {"/home/p/a\"b/pelmora", "\"/home/p/a\\\\\"b/pelmora\""},
      {"/home/p/$HOME/pelmora", "\"/home/p/\\\\$HOME/pelmora\""},
      {"/home/p/a\\b/pelmora", "\"/home/p/a\\\\\\\\b/pelmora\""},
      {"/home/p/100%/pelmora", "\"/home/p/100%%/pelmora\""},
      {"/home/p/a`b`/pelmora", "\"/home/p/a\\\\`b\\\\`/pelmora\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopString(ExecArgument(c.path)), c.exec) << c.path;
  // DesktopString alone: a leading space becomes \s, while the spaces inside the paths above stay
  // as they are.
  EXPECT_EQ(DesktopString(" lead\ttab\nline\\"), "\\slead\\ttab\\nline\\\\");
}

TEST(DesktopEntry, WritesTheOmbrelleFolderWithItsTwoEntries) {
  pelmora::testing::TempFolder home;
  const MenuFolders folders{home.File("data"), home.File("config")};
  ASSERT_TRUE(CanWriteMenuFiles(folders));
  ASSERT_TRUE(WriteMenuFiles(folders, "/home/p/My Lotto"));

  EXPECT_EQ(home.Read("data/desktop-directories/ombrelle.directory"),
            "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Ombrelle\n");
  // Only Exec is quoted and escaped as a command line. Path and Icon take the rest of their line,
  // so the space in the folder needs no quotes there.
  EXPECT_EQ(home.Read("data/applications/ombrelle-pelmora.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Pelmora\n"
            "Comment=Lottery wheels, tickets and drawing histories\n"
            "Keywords=lottery;lotto;wheel;wheeling;ticket;drawing;numbers;statistics;\n"
            "Exec=\"/home/p/My Lotto/pelmora\"\n"
            "Path=/home/p/My Lotto\n"
            "Icon=/home/p/My Lotto/pelmora.png\n"
            "Terminal=false\n"
            "StartupWMClass=PELMORA\n");
  EXPECT_EQ(home.Read("data/applications/ombrelle-pelmora-help.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Pelmora Help\n"
            "Comment=How to use Pelmora\n"
            "Keywords=lottery;help;manual;\n"
            "Exec=xdg-open \"/home/p/My Lotto/pelmora.html\"\n"
            "Icon=help-browser\n"
            "Terminal=false\n");
  // The Filename elements must match the names of the two .desktop files written above, and
  // Directory that of the .directory file, or the submenu would lose its entries or its title.
  EXPECT_EQ(home.Read("config/menus/applications-merged/ombrelle.menu"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Menu>\n"
            "  <Name>Applications</Name>\n"
            "  <Menu>\n"
            "    <Name>Ombrelle</Name>\n"
            "    <Directory>ombrelle.directory</Directory>\n"
            "    <Include>\n"
            "      <Filename>ombrelle-pelmora.desktop</Filename>\n"
            "      <Filename>ombrelle-pelmora-help.desktop</Filename>\n"
            "    </Include>\n"
            "  </Menu>\n"
            "</Menu>\n");
}

// GLib looks the program of an Exec line up before undoing "%%": a program
// folder with a "%" is started through env. Without xdg-open the help entry
// asks the program for its own help window.
TEST(DesktopEntry, StartsAProgramWhoseFolderHoldsAPercentThroughEnvAndHelpWithoutXdgOpen) {
  pelmora::testing::TempFolder home;
  MenuFolders folders{home.File("data"), home.File("config")};
  folders.xdgOpen = false;
  // Nothing creates this folder: the entries are written from the path alone, without the program
  // being there.
  const std::string folder = home.File("100% Lotto");
  ASSERT_TRUE(WriteMenuFiles(folders, folder));
  const std::string program = home.Read("data/applications/ombrelle-pelmora.desktop");
  // The line breaks in the searched text tie the match to one whole line. The "%" is doubled in
  // Exec, while Path below keeps the single one.
  EXPECT_NE(program.find("\nExec=env \"" + home.File("100%% Lotto") + "/pelmora\"\n"), std::string::npos)
      << program;
  EXPECT_NE(program.find("\nPath=" + folder + "\n"), std::string::npos) << program;
  const std::string help = home.Read("data/applications/ombrelle-pelmora-help.desktop");
  EXPECT_NE(help.find("\nExec=env \"" + home.File("100%% Lotto") + "/pelmora\" --show-help\n"),
            std::string::npos)
      << help;
  // Without a "%" there is no env in front, and the option stays outside the quotes as an argument
  // of its own.
  EXPECT_EQ(ExecLine("/p/pelmora", "--show-help"), "\"/p/pelmora\" --show-help");

  // Where desktop-file-validate is installed, every entry passes it.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    for (const char* entry : {"applications/ombrelle-pelmora.desktop",
                              "applications/ombrelle-pelmora-help.desktop",
                              "desktop-directories/ombrelle.directory"}) {
      const std::string command = "desktop-file-validate '" + home.File("data/") + entry + "'";
      // The result is 0 only if the shell ran and the validator accepted the file.
      EXPECT_EQ(std::system(command.c_str()), 0) << entry;
    }
  }
}

TEST(MenuFolders, FindXdgOpenOnThePath) {
  pelmora::testing::TempFolder bin;
  bin.Write("a/xdg-open", "#!/bin/sh\n");
  bin.Write("b/xdg-open", "#!/bin/sh\n");
  // Only the copy in b gets the execute permission, so the two folders differ in nothing else that
  // matters to the search.
  std::filesystem::permissions(bin.File("b/xdg-open"), std::filesystem::perms::owner_all);
  EXPECT_FALSE(ProgramOnPath("xdg-open", bin.File("a").c_str()));  // not executable
  // The search goes on past the file in a, which can't be run, and past the relative entry, and
  // finds the one in b.
  EXPECT_TRUE(ProgramOnPath("xdg-open", (bin.File("a") + ":relative:" + bin.File("b")).c_str()));
  EXPECT_FALSE(ProgramOnPath("xdg-open", nullptr));
  EXPECT_FALSE(From({{"HOME", "/home/p"}, {"PATH", bin.File("a")}}).xdgOpen);
  EXPECT_TRUE(From({{"HOME", "/home/p"}, {"PATH", bin.File("b")}}).xdgOpen);
}

TEST(DesktopEntry, CannotBeWrittenBelowAFile) {
  pelmora::testing::TempFolder home;
  // A plain file named data means that no folder can be made below it, whatever rights the user
  // running the test has.
  home.Write("data", "a file where the folder should be");
  const MenuFolders folders{home.File("data"), home.File("config")};
  EXPECT_FALSE(CanWriteMenuFiles(folders));
  EXPECT_FALSE(WriteMenuFiles(folders, "/p"));
}

}  // namespace
}  // namespace pelmora::setup
