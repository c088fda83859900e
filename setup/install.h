// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Installing a distribution: the destination folder with "tables" and
// "data", then every row of the install list in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/status.h"
#include "setup/gzip_copy.h"
#include "setup/install_list.h"
#include "setup/install_writer.h"

namespace pelmora::setup {

enum class DestinationOutcome { Created, AlreadyExists, Failed };

// Creates the destination folder (and any missing folders above it). A folder
// that is already there and can be entered is AlreadyExists; anything else
// that cannot be made is Failed.
DestinationOutcome CreateDestination(const std::string& destination);

// Creates "tables" and "data" below the destination; failures (they exist)
// are ignored.
void CreateProgramSubfolders(const std::string& destination);

// An absolute form of a folder typed by the player, taken whole: blanks and
// any length are kept; a relative folder is taken below `currentFolder`, and
// a leading "~" ("~" or "~/...") is `homeFolder` when one is known.
std::string FolderFromField(const std::string& field, const std::string& currentFolder,
                            const std::string& homeFolder);

// A folder field as typed or pasted: refused with a sentence naming the
// field (`which` is "source" or "destination") when it holds a line break, a
// tab or another control character, which a pasted second line brings and
// which would go into the folder's name and the menu entries.
Status CheckFolderField(const std::string& field, const char* which);

// True when the two folders are one folder on disk, links resolved.
bool SameFolder(const std::string& a, const std::string& b);

enum class RowOutcome {
  Installed,
  AlreadyInPlace,  // the distribution folder is the destination: the file is there
  KeptPlayers,     // a database the player already has
  Failed,          // not installed; see `problem`
  WriteFailed,     // writing failed: the installation stops here
};

struct RowReport {
  const InstallRow* row = nullptr;
  RowOutcome outcome = RowOutcome::Installed;
  std::string problem;      // a sentence naming the file, for Failed and WriteFailed
  uint64_t copiedBytes = 0;  // the count so far, this row included
};

struct InstallResult {
  uint64_t copiedBytes = 0;
  bool stoppedByWriteError = false;
  std::vector<std::string> problems;  // one sentence per file not installed
  std::vector<const InstallRow*> installed;  // the rows copied, in order
  bool complete() const { return !stoppedByWriteError && problems.empty(); }
};

// Copies and expands every row of `list` from `source` to `destination` in
// order, calling `afterEach` after every row. A row is not copied when the
// source is the destination and the file ships uncompressed, or when it is
// a database the destination already holds; its size counts as copied. A row
// that fails is named and the rest go on; a failed write stops the
// installation.
InstallResult InstallFiles(const InstallList& list, const std::string& source,
                           const std::string& destination, InstallWriter& writer,
                           const std::function<void(const RowReport&)>& afterEach);

// The message that names every file not installed; with `mostNamed`, the
// first that many and a count of the others, so that a message box stays
// within the screen.
std::string FailedFilesMessage(const std::vector<std::string>& problems,
                               size_t mostNamed = static_cast<size_t>(-1));

// The most files the setup dialog's message names one by one.
inline constexpr size_t kMostFilesNamedInAMessage = 10;

}  // namespace pelmora::setup
