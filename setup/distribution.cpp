// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/distribution.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "common/file_io.h"
#include "common/text_format.h"
#include "setup/gzip_copy.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

// Turns a set of source files into a flat distribution folder and the list that describes it. Each
// file is sorted into place, given its distribution name, copied or compressed through a
// PendingFile and committed, and its expanded size goes into its row and the total. The list is
// formatted, parsed back as a check and written only after every file is committed. The caller's
// `list` is assigned at the very end, so a failure leaves it untouched, though files already
// committed are not removed here.
Status MakeDistribution(const std::vector<ShippedFile>& files, const std::string& outFolder,
                        InstallList& list) {
  std::vector<ShippedFile> ordered = files;
  // By kind, and each kind in the natural order of names the program lists
  // its files in.
  std::stable_sort(ordered.begin(), ordered.end(), [](const ShippedFile& a, const ShippedFile& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return NaturalLess(a.installedName, b.installedName);
  });
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  InstallList made;
  DiskWriter disk;
  // Starts with the list's own name, so that no shipped file can take it and be overwritten by the
  // list at the end.
  std::set<std::string> distributionNames{kInstallListName};
  std::set<std::string> installedNames;
  for (const ShippedFile& file : ordered) {
    InstallRow row;
    row.kind = file.kind;
    row.installedName = file.installedName;
    const std::string base = BaseName(file.installedName);
    row.distributionName = ShipsUncompressed(file.kind) ? base : CompressedName(base);
    // Distribution names drop the folder, so two compressed files "tables/a.x" and "data/a.x"
    // collide here although their installed names differ.
    if (!distributionNames.insert(row.distributionName).second ||
        !installedNames.insert(row.installedName).second) {
      return Status::Fail("Two shipped files would be \"" + row.distributionName + "\" or \"" +
                          row.installedName + "\".");
    }
    const std::string to = JoinPath(outFolder, row.distributionName);
    int error = 0;
    std::unique_ptr<PendingFile> out = disk.Begin(to, error);
    if (!out) return Status::Fail("\"" + to + "\" cannot be created: " + std::strerror(error) + ".");
    const CopyResult copy = ShipsUncompressed(file.kind) ? CopyExpanding(file.sourcePath, false, *out)
                                                         : CompressFile(file.sourcePath, *out);
    if (copy.outcome == CopyOutcome::CannotRead) {
      return Status::Fail("\"" + file.sourcePath + "\" cannot be read: " + std::strerror(copy.error) + ".");
    }
    // Neither a plain copy nor a compression reports Damaged, so what is left here is a failed
    // write.
    if (copy.outcome != CopyOutcome::Copied) {
      return Status::Fail("\"" + to + "\" cannot be written: " + std::strerror(copy.error) + ".");
    }
    if (const int err = out->Commit(IsExecutable(file.kind)); err != 0) {
      return Status::Fail("\"" + to + "\" cannot be written: " + std::strerror(err) + ".");
    }
    // For a compressed file this counts the bytes read, not the smaller number stored.
    // InstallFiles compares it with the size it gets by expanding the file.
    row.installedBytes = copy.written;
    made.totalBytes += row.installedBytes;
    made.rows.push_back(std::move(row));
  }
  // Checked as the setup program will read it.
  InstallList check;
  const std::string text = FormatInstallList(made);
  if (Status parsed = ParseInstallList(text, check); !parsed) return parsed;
  if (Status written = WriteFileAtomically(JoinPath(outFolder, kInstallListName), text); !written) {
    return written;
  }
  list = std::move(made);
  return Status::Ok();
}

}  // namespace pelmora::setup
