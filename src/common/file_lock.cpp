// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

// Holds advisory flock locks, each owned by a FileLock as an open descriptor. LockForChange
// retries until its deadline, while LockProgramFolder tries once and leaves its process number in
// the file for a second copy to name. Both drop the lock passed in before trying, and both return
// Ok with nothing held when the file cannot be opened or locked for a reason other than another
// holder. Ok therefore does not prove that a lock is held.
FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
  fd_ = -1;
}

Status LockForChange(const std::string& path, FileLock& lock, int waitMilliseconds) {
  lock.Release();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Nothing to open means nothing to guard: the change goes ahead without a lock.
    if (fd < 0) return Status::Ok();
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      return Status::Ok();
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file locked must still be the one the name stands for: a writer
      // that held it may have replaced it meanwhile.
      struct stat now {};
      if (::stat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
        lock.fd_ = fd;
        return Status::Ok();
      }
      ::close(fd);
      continue;
    }
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK && err != EINTR) return Status::Ok();  // a file system without locks
    // Checked after the attempt, so even a wait of 0 tries the lock once.
    if (std::chrono::steady_clock::now() >= deadline) return Status::Fail(FileIsBusy(path));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Status LockProgramFolder(const std::string& folder, FileLock& lock) {
  lock.Release();
  const std::string path = JoinPath(folder, kProgramLockName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Status::Ok();
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    long holder = 0;
    char text[32] = {};
    if (err == EWOULDBLOCK) {
      // One byte stays unread, so the text ends in a zero for strtol.
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      if (n > 0) holder = std::strtol(text, nullptr, 10);
    }
    ::close(fd);
    if (err != EWOULDBLOCK) return Status::Ok();
    return Status::Fail(ProgramFolderInUse(folder, holder));
  }
  const std::string process = Format("%ld\n", static_cast<long>(::getpid()));
  // Emptied first, or a shorter number would keep digits of the previous one: 123 over 98765 would
  // read 123 and then 5.
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, process.data(), process.size(), 0) < 0) {
    // The lock holds without the number; a second copy then names none.
  }
  // The descriptor stays open in `lock`, because closing it would end the lock.
  lock.fd_ = fd;
  return Status::Ok();
}

}  // namespace pelmora
