// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/file_io.h"
#include "common/text_format.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

namespace {

// Carries out an installation: it makes the destination, copies each row of the install list into
// it and words what went wrong. CreateDestination has to come before CreateProgramSubfolders and
// InstallFiles. InstallFiles decides for each row whether to skip or copy it, and CopyRow begins a
// PendingFile, expands the distribution file into it, checks the size and commits. A problem with
// one file is collected and the rest go on, while a failed write ends the run. FailedFilesMessage
// turns the collected problems into one text.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Errors of the disk as a whole, which the next file would probably meet too, so they stop the
// installation. Others, such as a missing permission, concern one name.
bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EIO || err == EFBIG; }

// An error of 0 means that no reason is known, and the sentence then ends without one.
std::string Because(int err) { return err ? std::string(": ") + std::strerror(err) : std::string(); }

// Copies one row to its installed name: Installed, Failed (the file is not
// installed, the rest go on) or WriteFailed (the installation stops).
RowOutcome CopyRow(const InstallRow& row, const std::string& from, const std::string& to,
                   InstallWriter& writer, std::string& problem, uint64_t& written) {
  int error = 0;
  std::unique_ptr<PendingFile> out = writer.Begin(to, error);
  if (!out) {
    problem = "The file " + Quoted(to) + " cannot be created" + Because(error) + ".";
    return IsDiskFull(error) ? RowOutcome::WriteFailed : RowOutcome::Failed;
  }
  const CopyResult copy = CopyExpanding(from, !ShipsUncompressed(row.kind), *out);
  switch (copy.outcome) {
    case CopyOutcome::Copied:
      // The list gives every file's installed size: another size is a
      // damaged distribution file, and it is not installed.
      if (copy.written != row.installedBytes) {
        problem = "The distribution file " + Quoted(from) + " is damaged: it gives " +
                  std::to_string(copy.written) + " bytes, where " + kInstallListName + " gives " +
                  std::to_string(row.installedBytes) + ".";
        // Returns before Commit, so the bytes already written to the pending file do not become
        // the installed file.
        return RowOutcome::Failed;
      }
      break;
    case CopyOutcome::CannotRead:
      problem = "The distribution file " + Quoted(from) + " cannot be read" + Because(copy.error) + ".";
      return RowOutcome::Failed;
    case CopyOutcome::Damaged:
      problem = "The distribution file " + Quoted(from) + " is damaged.";
      return RowOutcome::Failed;
    case CopyOutcome::WriteFailed:
      problem = "The file " + Quoted(to) + " cannot be written" + Because(copy.error) + ".";
      return RowOutcome::WriteFailed;
  }
  if (const int err = out->Commit(IsExecutable(row.kind)); err != 0) {
    // The disk filling up while the file is flushed stops the installation;
    // a name that cannot take the file (a folder in its place) fails that file.
    problem = "The file " + Quoted(to) + " cannot be written" + Because(err) + ".";
    return IsDiskFull(err) ? RowOutcome::WriteFailed : RowOutcome::Failed;
  }
  // Set only on success, so a row that fails adds nothing to the caller's byte count.
  written = copy.written;
  return RowOutcome::Installed;
}

}  // namespace

DestinationOutcome CreateDestination(const std::string& destination) {
  if (destination.empty()) return DestinationOutcome::Failed;
  std::error_code ec;
  // Gives true only when a folder was really made. False covers both an existing folder and an
  // error, which the next test tells apart.
  if (fs::create_directories(destination, ec)) return DestinationOutcome::Created;
  if (fs::is_directory(destination, ec) && ::access(destination.c_str(), X_OK) == 0) {
    return DestinationOutcome::AlreadyExists;
  }
  return DestinationOutcome::Failed;
}

// create_directory makes just the last level, so the destination must exist already. Subfolders
// that are there are left alone, and errors are not reported.
void CreateProgramSubfolders(const std::string& destination) {
  std::error_code ec;
  fs::create_directory(JoinPath(destination, "tables"), ec);
  fs::create_directory(JoinPath(destination, "data"), ec);
}

// With the home "/home/player", "~" and "~/" both give "/home/player", and "~//games" gives the
// folder "games" below it. "~games" is not a home form and is joined to the current folder like
// other names. An empty field stays empty, which CreateDestination refuses.
std::string FolderFromField(const std::string& field, const std::string& currentFolder,
                            const std::string& homeFolder) {
  if (field.empty()) return field;
  // "~" alone or before a "/" is the home folder, as in a shell.
  if (!homeFolder.empty() && field[0] == '~' && (field.size() == 1 || field[1] == '/')) {
    const size_t rest = field.find_first_not_of('/', 1);
    return rest == std::string::npos ? homeFolder : JoinPath(homeFolder, field.substr(rest));
  }
  return JoinPath(currentFolder, field);
}

// `which` is put between "The" and "folder" in the message, so it should be a word that reads well
// there.
Status CheckFolderField(const std::string& field, const char* which) {
  if (!HasControlCharacter(field)) return Status::Ok();
  return Status::Fail(std::string("The ") + which +
                      " folder holds a line break or another control character, which no folder name "
                      "should hold. Please type the folder on one line.");
}

// Compares the folders themselves and not their spelling, so a symbolic link to a folder counts as
// that folder. If they cannot be compared, they count as different.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

// The rows in the result and the reports are pointers into `list`, which must therefore outlive
// them.
InstallResult InstallFiles(const InstallList& list, const std::string& source,
                           const std::string& destination, InstallWriter& writer,
                           const std::function<void(const RowReport&)>& afterEach) {
  InstallResult result;
  const bool intoSource = SameFolder(source, destination);
  for (const InstallRow& row : list.rows) {
    RowReport report;
    report.row = &row;
    const std::string from = JoinPath(source, row.distributionName);
    const std::string to = JoinPath(destination, row.installedName);
    std::error_code ec;
    if (intoSource && ShipsUncompressed(row.kind)) {
      report.outcome = RowOutcome::AlreadyInPlace;
      // Skipped rows count with their full size, so that the sum still reaches the list's total
      // when no row fails.
      result.copiedBytes += row.installedBytes;
    } else if (KeepsExistingFile(row.kind) && fs::exists(fs::symlink_status(to, ec))) {
      // The test does not follow links, so even a link whose target is gone counts as the player's
      // file and is kept.
      report.outcome = RowOutcome::KeptPlayers;
      result.copiedBytes += row.installedBytes;
    } else {
      uint64_t written = 0;
      report.outcome = CopyRow(row, from, to, writer, report.problem, written);
      result.copiedBytes += written;
    }
    report.copiedBytes = result.copiedBytes;
    if (report.outcome == RowOutcome::Installed) result.installed.push_back(&row);
    // The text of a WriteFailed row is not collected here; it reaches the caller only through
    // `afterEach`.
    if (report.outcome == RowOutcome::Failed) result.problems.push_back(report.problem);
    if (report.outcome == RowOutcome::WriteFailed) result.stoppedByWriteError = true;
    // Called before the loop is left, so the row that stops the installation is reported too.
    if (afterEach) afterEach(report);
    if (result.stoppedByWriteError) break;
  }
  return result;
}

// With `mostNamed` 3, four problems are all named, while five give three names and "2 other
// files". The count is thus at least 2 and the plural fits. The sizes are compared before they are
// subtracted, as an unsigned difference below zero would wrap to a huge number.
std::string FailedFilesMessage(const std::vector<std::string>& problems, size_t mostNamed) {
  std::string text = "Pelmora was not completely installed.";
  // A single file left over is named rather than counted.
  const size_t named = problems.size() > mostNamed && problems.size() - mostNamed > 1 ? mostNamed : problems.size();
  for (size_t i = 0; i < named; ++i) text += "\n" + problems[i];
  if (named < problems.size()) {
    // Even a 20-digit count makes a line of about 60 characters, so 96 is enough.
    char more[96];
    std::snprintf(more, sizeof more, "\n%zu other files were not installed either.", problems.size() - named);
    text += more;
  }
  return text;
}

}  // namespace pelmora::setup
