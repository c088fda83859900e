// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// Reads whole files and replaces them so that a failed save leaves the old contents in place. A
// save follows symbolic links to the real target, checks that it may be replaced, fills a locked
// temporary file beside it, flushes that and renames it over the target. The lock and the process
// number in the temporary name let a later save tell abandoned files from those in use. Stamps
// taken from the open descriptors let callers notice changes made by others. The test hook is
// state shared by the whole process.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}


FileStamp StampFrom(const struct stat& st) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.changedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.changedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return stamp;
}

SaveStepHook& StepHook() {
  static SaveStepHook hook;
  return hook;
}

int Step(SaveStep step) {
  const SaveStepHook& hook = StepHook();
  return hook ? hook(step) : 0;
}

// The file a save replaces: the path itself, or what its symbolic links
// lead to. The link's own folder makes a relative target whole.
Status FollowLinks(const std::string& path, std::string& target) {
  target = path;
  // A missing target ends the loop with Ok, so saving through a dangling link creates the file it
  // points to. Forty links are followed; one more is refused as ELOOP, which also stops links that
  // form a circle.
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Status::Ok();
    if (hops == 40) return Status::Fail(FileCannotBeWritten(path, ELOOP));
    std::error_code ec;
    const std::string to = std::filesystem::read_symlink(target, ec).string();
    if (ec) return Status::Fail(FileCannotBeWritten(path, ec.value()));
    target = IsAbsolutePath(to) ? to : JoinPath(FolderOf(target), to);
  }
}

Status WriteAll(int fd, std::string_view data, const std::string& path, bool steps) {
  size_t done = 0;
  while (done < data.size()) {
    if (steps) {
      if (const int err = Step(SaveStep::Write); err != 0) return Status::Fail(FileCannotBeWritten(path, err));
    }
    // write may take less than it is offered, so the position advances by what was taken. 70000
    // bytes go out as 65536 and then 4464 when each call takes everything.
    const size_t piece = std::min(kSavePiece, data.size() - done);
    const ssize_t n = ::write(fd, data.data() + done, piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Fail(FileCannotBeWritten(path, errno));
    }
    done += static_cast<size_t>(n);
  }
  return Status::Ok();
}

// A character device or a pipe takes the bytes as they come.
Status WriteInPlace(const std::string& target, std::string_view data, const std::string& path) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Status::Fail(FileCannotBeWritten(path, errno));
  Status written = WriteAll(fd, data, path, false);
  // close can report a late write error, but it must not replace the reason of an earlier one.
  if (::close(fd) != 0 && written) written = Status::Fail(FileCannotBeWritten(path, errno));
  return written;
}

constexpr const char* kTemporaryPrefix = ".pelmora-";
// Must equal the length of kTemporaryPrefix, since names are cut at this position.
constexpr size_t kTemporaryPrefixLength = 9;
constexpr size_t kUniquePartLength = 6;

bool IsUniquePart(std::string_view part) {
  return part.size() == kUniquePartLength &&
         std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool ProcessRuns(long process) {
  if (process <= 0) return true;  // not a name this program makes: leave it
  // Signal 0 only asks whether the process exists. Only ESRCH means it has gone; EPERM means it
  // runs under another user.
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

// Removes the file when nobody holds it open for writing it.
void RemoveIfNotHeld(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe that happens to bear such a name, and
  // O_NOFOLLOW refuses a link.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

}  // namespace

FileStamp StampOfFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileStamp{};
  return StampFrom(st);
}

Status ReadWholeFile(const std::string& path, std::string& out, FileStamp* stamp) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Saved first, because the folder test below may change errno.
    const int err = errno;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Status::Fail(NameIsAFolder(path));
    return Status::Fail(FileCannotBeOpened(path, err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return Status::Fail(FileCannotBeRead(path, err));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Status::Fail(NameIsAFolder(path));
  }
  std::string data;
  // The size only saves reallocations. Reading goes on to the end of the data, so a pipe or a file
  // that has grown is read in full.
  if (S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Status::Fail(FileCannotBeRead(path, err));
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // Set only after the last read, so a failure leaves the caller's string as it was.
  out = std::move(data);
  // The stamp dates from before the first read: a file changed during the reading no longer
  // matches it.
  if (stamp) *stamp = StampFrom(st);
  return Status::Ok();
}

void SetSaveStepHookForTesting(SaveStepHook hook) { StepHook() = std::move(hook); }

void RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= kTemporaryPrefixLength || name.substr(0, kTemporaryPrefixLength) != kTemporaryPrefix) {
      continue;
    }
    const std::string_view rest = name.substr(kTemporaryPrefixLength);
    const std::string path = JoinPath(folder, std::string(name));
    if (IsUniquePart(rest)) {
      // Written by an older version, which did not name itself: stale once
      // it has not changed for an hour, as no save takes that long.
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) continue;
      const auto changed = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
      if (now - changed > std::chrono::hours(1)) RemoveIfNotHeld(path);
      continue;
    }
    const size_t dash = rest.find('-');
    // For ".pelmora-4711-a1B2c3" the rest is "4711-a1B2c3", the dash is at 4 and the process is
    // 4711. The limit of ten digits bounds the number summed up below.
    if (dash == std::string_view::npos || dash == 0 || dash > 10 || !IsUniquePart(rest.substr(dash + 1))) continue;
    long process = 0;
    bool digits = true;
    for (char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9') digits = false;
      process = process * 10 + (c - '0');
    }
    // Files of this very process are skipped, as are those of a process that still runs, even if
    // its number has since passed to another program.
    if (!digits || process == static_cast<long>(::getpid()) || ProcessRuns(process)) continue;
    RemoveIfNotHeld(path);
  }
  ::closedir(dir);
}

int MakeTemporaryFile(const std::string& folder, std::string& name) {
  RemoveStaleTemporaryFiles(folder);
  name = JoinPath(folder, Format("%s%ld-XXXXXX", kTemporaryPrefix, static_cast<long>(::getpid())));
  // mkostemp replaces the XXXXXX inside the string itself, so the caller gets the real name back.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // Held until the descriptor is closed, however this process ends.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

Status WriteFileAtomically(const std::string& path, std::string_view data, FileStamp* written) {
  std::string target;
  // From here on the file work uses `target`, while the refusals name `path`, the name the caller
  // knows.
  if (Status followed = FollowLinks(path, target); !followed) return followed;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return Status::Fail(NameIsAFolder(path));
    if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return WriteInPlace(target, data, path);
    if (!S_ISREG(old.st_mode)) return Status::Fail(NotAPlainFile(path));
    if (old.st_nlink > 1) return Status::Fail(FileHasOtherNames(path, static_cast<int>(old.st_nlink)));
    // The administrator may write anything; a file nobody may write is
    // write-protected for everyone all the same.
    if (::access(target.c_str(), W_OK) != 0) {
      if (errno == EACCES) return Status::Fail(FileIsWriteProtected(path));
      return Status::Fail(FileCannotBeWritten(path, errno));
    }
    if ((old.st_mode & 0222) == 0) return Status::Fail(FileIsWriteProtected(path));
  }
  // The temporary file has a short name of its own, so that a file name of
  // the longest length the folder allows can still be saved.
  std::string temp;
  // It has to be in the target's own folder, not the link's: rename cannot cross file systems.
  const int fd = MakeTemporaryFile(FolderOf(target), temp);
  if (fd < 0) return Status::Fail(FileCannotBeWritten(path, errno));
  // The Status passed in is built before this runs, so close and unlink cannot spoil the errno it
  // reports.
  const auto fail = [&](Status failed) {
    ::close(fd);
    ::unlink(temp.c_str());
    return failed;
  };
  if (Status done = WriteAll(fd, data, path, true); !done) return fail(done);
  // mkstemp makes the file readable by its owner only: keep the old file's
  // permissions and owner, or give a new file the usual ones.
  if (exists) {
    // The owner is set before the mode, because a change of owner can clear the set-user-ID and
    // set-group-ID bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not allowed to give it away: it stays this user's.
    }
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (const int err = Step(SaveStep::Fsync); err != 0) return fail(Status::Fail(FileCannotBeWritten(path, err)));
  // The data must be on disk before the rename, or a crash could leave the name on an incomplete
  // file.
  if (::fsync(fd) != 0) return fail(Status::Fail(FileCannotBeWritten(path, errno)));
  struct stat saved {};
  // Taken after the last write; the rename keeps device, inode, size and modification time, so it
  // fits the saved file too.
  const bool stamped = ::fstat(fd, &saved) == 0;
  // The descriptor is gone even when close fails, so `fail`, which would close it again, is not
  // used from here on.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Status::Fail(FileCannotBeWritten(path, err));
  }
  int err = Step(SaveStep::Rename);
  if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return Status::Fail(FileCannotBeWritten(path, err));
  }
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so trouble with the folder is not reported as a failed save.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  if (written) *written = stamped ? StampFrom(saved) : FileStamp{};
  return Status::Ok();
}

std::string AboutFile(const char* kind, const std::string& path, const std::string& reason) {
  return DamagedFile(kind, path, reason);
}

bool CanOpenForReading(const std::string& path) {
  std::error_code ec;
  // Opening a folder for reading can succeed on Linux, so folders are ruled out first.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (IsAbsolutePath(name) || folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::string name = BaseName(path);
  // A leading dot starts a hidden name, not an extension.
  const size_t dot = name.find_last_of('.');
  if (extension.empty() || name.empty() || (dot != std::string::npos && dot > 0 && dot + 1 < name.size())) {
    return path;
  }
  // With "tkt", "week1." becomes "week1.tkt" and ".week" becomes ".week.tkt".
  if (dot != std::string::npos && dot + 1 == name.size()) return path + extension;
  return path + "." + extension;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace pelmora
