// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/file_io.h"

namespace pelmora {

namespace fs = std::filesystem;

namespace {

// Chooses the folder the program runs in and fills it when needed. A start folder that already
// holds the program's folders is used as it is; otherwise the player gets an own folder, copied
// from the installed shared one on the first run. Later runs add only the tables that are missing
// there, so the player's files are kept. ProgramFolderForRun leads through these steps and, when
// one fails, reports it in `problem` and still returns a folder, from which StartupMessage makes
// the text to show.
constexpr const char* kSoundFile = "pelmora.wav";
// The same two names IsProgramFolder looks for; a copy without either would not be accepted as a
// program folder.
constexpr const char* kFoldersCopied[] = {"tables", "data"};

// Stops at the first failure and leaves what it has copied; the caller removes it. `to` must be a
// fresh folder, because copy_file fails on a file that already exists.
Status CopyShared(const fs::path& shared, const fs::path& to) {
  std::error_code ec;
  // The sound file is optional: without it the copy goes on.
  if (fs::exists(shared / kSoundFile, ec)) {
    fs::copy_file(shared / kSoundFile, to / kSoundFile, ec);
    if (ec) return Status::Fail("Cannot copy \"" + (shared / kSoundFile).string() + "\": " + ec.message() + ".");
  }
  for (const char* name : kFoldersCopied) {
    fs::create_directory(to / name, ec);
    if (ec) return Status::Fail("Cannot make \"" + (to / name).string() + "\": " + ec.message() + ".");
    fs::directory_iterator entries(shared / name, ec);
    if (ec) return Status::Fail("Cannot read \"" + (shared / name).string() + "\": " + ec.message() + ".");
    for (const auto& entry : entries) {
      // A separate error code, so an entry whose type cannot be read is skipped like a subfolder
      // and does not fail the copy.
      std::error_code kind;
      if (!entry.is_regular_file(kind)) continue;
      fs::copy_file(entry.path(), to / name / entry.path().filename(), ec);
      if (ec) return Status::Fail("Cannot copy \"" + entry.path().string() + "\": " + ec.message() + ".");
    }
  }
  return Status::Ok();
}

}  // namespace

std::string SharedResourceFolder(const std::string& programFileFolder) {
  // An empty folder would make the path below relative to the working directory.
  if (programFileFolder.empty()) return "";
  std::error_code ec;
  // A program in /usr/bin leads to /usr/share/pelmora, with ".." and links resolved.
  const fs::path shared = fs::weakly_canonical(fs::path(programFileFolder) / ".." / "share" / "pelmora", ec);
  if (ec || !IsProgramFolder(shared.string())) return "";
  return shared.string();
}

// An error while looking counts as "no", so an unreadable folder is treated like a missing one.
bool IsProgramFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::path(folder) / "tables", ec) && fs::is_directory(fs::path(folder) / "data", ec);
}

// A variable that is unset or not absolute is passed over, so a relative XDG_DATA_HOME falls
// through to HOME. With HOME at /home/player the result is /home/player/.local/share/pelmora; ""
// means neither helped.
std::string PlayersProgramFolder(const GetEnvironment& getEnvironment) {
  const char* data = getEnvironment("XDG_DATA_HOME");
  if (data && IsAbsolutePath(data)) return JoinPath(data, "pelmora");
  const char* home = getEnvironment("HOME");
  if (home && IsAbsolutePath(home)) return JoinPath(home, ".local/share/pelmora");
  return "";
}

Status MakePlayersProgramFolder(const std::string& sharedFolder, const std::string& folder) {
  std::error_code ec;
  // Anything already at this path is left alone, with no look at its contents.
  if (fs::exists(folder, ec)) return Status::Ok();
  const fs::path target = folder;
  // The error is not tested here: without the parent folder mkdtemp fails next and gives the
  // reason.
  fs::create_directories(target.parent_path(), ec);
  // Made beside the target, thus on the same file system, so the rename below puts the finished
  // folder in place in one step and a half-made copy never bears the final name.
  std::string temp = folder + ".XXXXXX";
  if (!::mkdtemp(temp.data())) {
    return Status::Fail("Cannot make \"" + folder + "\": " + std::error_code(errno, std::generic_category()).message() + ".");
  }
  Status copied = CopyShared(sharedFolder, temp);
  if (copied) {
    // mkdtemp makes the folder for its owner alone; this opens it to reading by others, mode 755.
    fs::permissions(temp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec, ec);
    fs::rename(temp, target, ec);
    if (ec) copied = Status::Fail("Cannot make \"" + folder + "\": " + ec.message() + ".");
  }
  if (!copied) fs::remove_all(temp, ec);
  return copied;
}

// Goes on after a table that fails, so one bad file does not hold back the others, and returns the
// first failure.
Status AddShippedTables(const std::string& sharedFolder, const std::string& folder) {
  const fs::path shared = fs::path(sharedFolder) / "tables";
  const fs::path tables = fs::path(folder) / "tables";
  std::error_code ec;
  fs::directory_iterator entries(shared, ec);
  if (ec) return Status::Fail("Cannot read \"" + shared.string() + "\": " + ec.message() + ".");
  fs::create_directory(tables, ec);
  if (ec) return Status::Fail("Cannot make \"" + tables.string() + "\": " + ec.message() + ".");
  Status result = Status::Ok();
  for (const auto& entry : entries) {
    std::error_code kind;
    if (!entry.is_regular_file(kind)) continue;
    const fs::path target = tables / entry.path().filename();
    // Does not follow links, so even a dangling link of the player's counts as present and is
    // kept.
    const fs::file_status there = fs::symlink_status(target, kind);
    if (there.type() != fs::file_type::not_found) continue;  // the player's, or unknown
    // Written whole beside its place, then linked in under its name: the link
    // fails rather than replace a file the player made meanwhile.
    const std::string staged = target.string() + ".new";
    std::string bytes;
    Status added = ReadWholeFile(entry.path().string(), bytes);
    if (added) added = WriteFileAtomically(staged, bytes);
    // EEXIST is no failure: a file of that name appeared after the check above, and it stays.
    if (added && ::link(staged.c_str(), target.c_str()) != 0 && errno != EEXIST) {
      added = Status::Fail("Cannot add \"" + target.string() + "\": " +
                           std::error_code(errno, std::generic_category()).message() + ".");
    }
    ::unlink(staged.c_str());
    if (!added && result) result = added;
  }
  return result;
}

// An empty `problem` on return means there is nothing to report.
std::string ProgramFolderForRun(const std::string& startFolder, const std::string& programFileFolder,
                                const GetEnvironment& getEnvironment, std::string& problem) {
  problem.clear();
  if (IsProgramFolder(startFolder)) {
    // Started in the player's own folder itself (from a terminal there), it
    // gains the newly shipped tables as a start from the menu does.
    const std::string shared = SharedResourceFolder(programFileFolder);
    const std::string own = shared.empty() ? "" : PlayersProgramFolder(getEnvironment);
    std::error_code ec;
    // Compares the folders themselves rather than their spelling, so a start through a link is
    // recognised too.
    if (!own.empty() && fs::equivalent(startFolder, own, ec)) {
      if (Status added = AddShippedTables(shared, own); !added) problem = added.reason();
    }
    return startFolder;
  }
  const std::string shared = SharedResourceFolder(programFileFolder);
  if (shared.empty()) return startFolder;
  const std::string own = PlayersProgramFolder(getEnvironment);
  if (own.empty()) {
    problem = "There is no home folder for the program's files.";
    return startFolder;
  }
  if (Status made = MakePlayersProgramFolder(shared, own); !made) {
    problem = made.reason();
    return startFolder;
  }
  // A failure here is only reported: the player's folder is there and is still the one to use.
  if (Status added = AddShippedTables(shared, own); !added) problem = added.reason();
  return own;
}

// Joins up to two paragraphs and returns "" when there is nothing to say. The folder is tested
// afresh, so a table that could not be added to a complete folder gives the problem alone.
std::string StartupMessage(const std::string& problem, const std::string& folder) {
  std::string text = problem;
  if (!IsProgramFolder(folder)) {
    if (!text.empty()) text += "\n\n";
    text += "The folder \"" + folder +
            "\" has no \"tables\" and \"data\" folders: Pelmora has no wheeling tables and no history "
            "databases to offer there.";
  }
  return text;
}

}  // namespace pelmora
