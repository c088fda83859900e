#pragma once
// The "Ombrelle" folder of the desktop's application menu with its two
// entries, "Pelmora" and "Pelmora Help", as freedesktop menu files in the
// player's data and config folders.
#include <functional>
#include <string>
#include <vector>

#include "common/status.h"

namespace pelmora::setup {

struct MenuFolders {
  std::string dataHome;    // XDG_DATA_HOME, or ~/.local/share
  std::string configHome;  // XDG_CONFIG_HOME, or ~/.config
};

// From the environment: an XDG variable that is unset, empty or not an
// absolute path gives way to its default below HOME.
MenuFolders MenuFoldersFrom(const std::function<const char*(const char*)>& getEnvironment);

struct MenuFile {
  std::string path;
  std::string contents;
};

// The directory file, the two desktop entries and the menu file for a
// program folder.
std::vector<MenuFile> OmbrelleMenuFiles(const MenuFolders& folders, const std::string& programFolder);

// A desktop-entry string value: "\\", line ends and tabs escaped, a leading
// blank as "\s".
std::string DesktopString(const std::string& value);
// One argument of an Exec key, quoted, before DesktopString.
std::string ExecArgument(const std::string& argument);

// True when every file could be created: each folder exists and is writable
// or can be made below the nearest folder that does.
bool CanWriteMenuFiles(const MenuFolders& folders);

// Writes the files (making their folders); each file is replaced whole.
Status WriteMenuFiles(const MenuFolders& folders, const std::string& programFolder);

}  // namespace pelmora::setup
