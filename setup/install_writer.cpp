// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "common/file_io.h"

namespace pelmora::setup {

namespace {

// Puts files on disk through a temporary neighbour that takes the final name at the end.
// DiskWriter::Begin clears old leftovers, opens the temporary file and hands its descriptor to a
// DiskFile, which owns it from then on. The caller writes as often as it needs and then commits
// once. Destroying the object without a successful commit deletes the temporary file.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

class DiskFile final : public PendingFile {
 public:
  DiskFile(std::string path, std::string temp, int fd)
      : path_(std::move(path)), temp_(std::move(temp)), fd_(fd) {}

  ~DiskFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }

  int Write(const char* data, size_t size) override {
    while (size > 0) {
      // write may take fewer bytes than asked, so the loop moves on by what was taken. A call
      // interrupted by a signal is repeated.
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return 0;
  }

  int Commit(bool executable) override {
    // The mask can only be read by setting it, so it is 0 for a moment for the whole process. With
    // a mask of 022, a program gets 0755 and other files 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = (executable ? 0777 : 0666) & ~mask;
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) return errno;
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same number again if
    // this close fails.
    fd_ = -1;
    if (::close(fd) != 0) return errno;
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) return errno;
    committed_ = true;
    // Syncing the folder helps the rename itself survive a crash. The file already has its name,
    // so a failure here is not reported.
    const int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
    return 0;
  }

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

// "<path>.XXXXXX" of an earlier version's installation that stopped half way.
void RemoveOldLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path);
  const size_t slash = path.find_last_of('/');
  const std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view found = entry->d_name;
    // For "pelmora.wav" the prefix is "pelmora.wav.", and only names with exactly six more
    // characters pass, all of them letters or digits.
    if (found.size() != name.size() + 6 || found.substr(0, name.size()) != name) continue;
    const std::string_view unique = found.substr(name.size());
    if (!std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
      continue;
    }
    const std::string leftover = folder + "/" + std::string(found);
    struct stat st {};
    // lstat does not follow links, so a link with a matching name is left alone. The age limit
    // spares a file that another installation may still be writing.
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 3600) {
      ::unlink(leftover.c_str());
    }
  }
  ::closedir(dir);
}

}  // namespace

std::unique_ptr<PendingFile> DiskWriter::Begin(const std::string& path, int& error) {
  RemoveOldLeftovers(path);
  std::string temp;
  const int fd = MakeTemporaryFile(FolderOf(path), temp);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  error = 0;
  return std::make_unique<DiskFile>(path, temp, fd);
}

}  // namespace pelmora::setup
