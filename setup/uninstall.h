// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What setup installed into a program folder, kept there as "uninstall.lst",
// and taking it away again: the files it copied, its menu entries and the
// folders it made, nothing of the player's. The databases it installed stay
// unless the player asks for them to go too, for the drawings added since
// are the player's.
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "setup/desktop_menu.h"
#include "setup/install.h"

namespace pelmora::setup {

inline constexpr const char* kInstallRecordName = "uninstall.lst";

struct InstallRecord {
  std::vector<std::string> files;      // relative to the program folder
  std::vector<std::string> databases;  // relative to the program folder
  std::vector<std::string> menuFiles;  // absolute
  std::vector<std::string> folders;    // absolute, made by setup, deepest first
  friend bool operator==(const InstallRecord&, const InstallRecord&) = default;
};

// The folder and each folder above it that does not exist yet, deepest
// first: what making it will make.
std::vector<std::string> FoldersToMake(const std::string& folder);

// The folders that writing the menu files will make, deepest first.
std::vector<std::string> MenuFoldersToMake(const MenuFolders& folders);

// "pelmora install record 1", then one line per entry:
// file|database|menu|folder TAB path.
std::string FormatInstallRecord(const InstallRecord& record);
Status ParseInstallRecord(std::string_view text, InstallRecord& record);

// The files an installation copied, and the folders it made.
InstallRecord RecordOfInstallation(const InstallResult& result, std::vector<std::string> foldersMade);
// The menu files, and the folders that writing them made.
void AddMenuToRecord(const MenuFolders& folders, std::vector<std::string> foldersMade,
                     InstallRecord& record);

// Adds `more` to the record in `programFolder` (made when there is none);
// an entry is kept once.
Status AddToInstallRecord(const std::string& programFolder, const InstallRecord& more);

struct UninstallResult {
  std::vector<std::string> removed;  // absolute paths, in the order removed
  std::vector<std::string> kept;     // installed databases left in place
  std::vector<std::string> problems; // one sentence per file that could not go
  bool menuRemoved = false;
};

// Removes what the record of `programFolder` lists: the files, the databases
// too with `removeDatabases`, the menu entries while they still start this
// program folder, the record, then each folder setup made that is left
// empty. Refuses a folder without a record.
Status Uninstall(const std::string& programFolder, bool removeDatabases, UninstallResult& result);

// The sentence that tells what was done.
std::string UninstalledText(const std::string& programFolder, const UninstallResult& result);

}  // namespace pelmora::setup
