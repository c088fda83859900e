// SPDX-License-Identifier: GPL-3.0-or-later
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
  // xdg-open is on the PATH: the help entry opens the page with it, else
  // with the program's own help window.
  bool xdgOpen = true;
};

// From the environment: an XDG variable that is unset, empty or not an
// absolute path gives way to its default below HOME; PATH is looked through
// for xdg-open.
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
// The Exec value that starts `program` with `arguments` (already Exec
// arguments). A program path holding a "%" is started through env: GLib's
// menu reader looks the program up before it undoes the "%%", does not find
// it and drops the entry.
std::string ExecLine(const std::string& program, const std::string& arguments = "");

// True when PATH (a list of folders parted by ":") holds an executable `name`.
bool ProgramOnPath(const std::string& name, const char* path);

// True when every file could be created: each folder exists and is writable
// or can be made below the nearest folder that does.
bool CanWriteMenuFiles(const MenuFolders& folders);

// Writes the files (making their folders); each file is replaced whole.
Status WriteMenuFiles(const MenuFolders& folders, const std::string& programFolder);

}  // namespace pelmora::setup
