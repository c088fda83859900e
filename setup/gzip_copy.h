// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying a distribution file to its installed file, expanding the gzip
// format on the way, and compressing a file for the distribution.
#include <cstdint>
#include <string>

#include "common/status.h"
#include "setup/install_writer.h"

namespace pelmora::setup {

enum class CopyOutcome {
  Copied,
  CannotRead,   // the distribution file is missing or cannot be read
  Damaged,      // its compressed data are broken or cut short
  WriteFailed,  // writing the installed file failed (a full disk)
};

struct CopyResult {
  CopyOutcome outcome = CopyOutcome::Copied;
  int error = 0;         // errno of a read or write failure
  uint64_t written = 0;  // bytes written to the installed file
};

// Reads `sourcePath` and writes it to `out`: expanded when `compressed`
// (gzip members only: plain data under a compressed name is damaged),
// unchanged otherwise. Does not commit `out`.
CopyResult CopyExpanding(const std::string& sourcePath, bool compressed, PendingFile& out);

// Writes the gzip form of the file `sourcePath` to `out`; `written` of the
// result counts the bytes read, the file's size once expanded again. Does
// not commit `out`.
CopyResult CompressFile(const std::string& sourcePath, PendingFile& out);

}  // namespace pelmora::setup
