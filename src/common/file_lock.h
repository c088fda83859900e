// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One writer at a time. A file that is read, changed and written back is
// locked for the whole of it with an advisory lock on the file, which the
// system releases when its holder ends, however it ends. A program folder is
// locked by one running copy of the program for its whole run.
#include <string>

#include "common/status.h"

namespace pelmora {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  friend Status LockForChange(const std::string& path, FileLock& lock, int waitMilliseconds);
  friend Status LockProgramFolder(const std::string& folder, FileLock& lock);
  int fd_ = -1;
};

// How long a writer waits for another one to finish before it refuses.
inline constexpr int kLockWaitMilliseconds = 3000;

// Locks the file `path` names (through links) before it is read for a
// change. Another writer holding it is waited for up to `waitMilliseconds`,
// then refused with a sentence that names the file. A file that does not
// exist or cannot be opened is not locked and not refused: its reader or
// writer says what is wrong with it. Since every save replaces the file by a
// new one, the lock is taken again on the new file when the one locked was
// replaced while waiting.
Status LockForChange(const std::string& path, FileLock& lock, int waitMilliseconds = kLockWaitMilliseconds);

// The name of the lock file in a program folder; it holds the number of
// the process that runs on the folder.
inline constexpr const char* kProgramLockName = ".pelmora.lock";
// Caption of the message a second copy shows.
inline constexpr const char* kAlreadyRunningCaption = "Pelmora Already Running";

// Locks the program folder for this run. Refused, with the sentence naming
// the copy that holds it, when another copy runs on the folder. A folder
// where the lock file cannot be made is not locked and not refused.
Status LockProgramFolder(const std::string& folder, FileLock& lock);

}  // namespace pelmora
