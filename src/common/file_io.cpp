#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Status ReadWholeFile(const std::string& path, std::string& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Status::Fail(NameIsAFolder(path));
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Fail(FileCannotBeOpened(path, errno));
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Status::Fail(FileCannotBeRead(path, errno));
  out = std::move(data);
  return Status::Ok();
}

Status WriteFileAtomically(const std::string& path, std::string_view data) {
  // The temporary file has a short name of its own, so that a file name of
  // the longest length the folder allows can still be saved.
  std::string temp = JoinPath(FolderOf(path), ".pelmora-XXXXXX");
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Status::Fail(FileCannotBeWritten(path, errno));
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return Status::Fail(FileCannotBeWritten(path, err));
    }
    done += static_cast<size_t>(n);
  }
  // mkstemp makes the file readable by its owner only: keep the old file's
  // permissions, or give a new file the usual ones.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Status::Fail(FileCannotBeWritten(path, err));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Status::Fail(FileCannotBeWritten(path, err));
  }
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::Ok();
}

std::string AboutFile(const char* kind, const std::string& path, const std::string& reason) {
  return DamagedFile(kind, path, reason);
}

bool CanOpenForReading(const std::string& path) {
  std::error_code ec;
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
  if (dot != std::string::npos && dot + 1 == name.size()) return path + extension;
  return path + "." + extension;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace pelmora
