// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where installed files are written. Each file is written to a temporary file
// in its destination folder and renamed to its name only when it is complete,
// so a copy that stops half way never leaves a cut file under that name.
#include <cstddef>
#include <memory>
#include <string>

namespace pelmora::setup {

class PendingFile {
 public:
  // Removes the temporary file unless it was committed.
  virtual ~PendingFile() = default;
  // 0, or the error (errno) that stopped the write.
  virtual int Write(const char* data, size_t size) = 0;
  // Flushes the file to disk, gives it its permissions and renames it to its
  // name. 0, or the error; on an error nothing is left behind.
  virtual int Commit(bool executable) = 0;
};

class InstallWriter {
 public:
  virtual ~InstallWriter() = default;
  // Starts the file `path`; null with `error` set when it cannot be created.
  virtual std::unique_ptr<PendingFile> Begin(const std::string& path, int& error) = 0;
};

// Temporary files named after the installing process in the destination
// folder, on the real file system. Those of an installation that was killed
// are removed at the next one: the program's own (common/file_io.h), and
// "<path>.XXXXXX" left by earlier versions once they are an hour old.
class DiskWriter final : public InstallWriter {
 public:
  std::unique_ptr<PendingFile> Begin(const std::string& path, int& error) override;
};

}  // namespace pelmora::setup
