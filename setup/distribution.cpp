#include "setup/distribution.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/file_io.h"
#include "setup/gzip_copy.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

Status MakeDistribution(const std::vector<ShippedFile>& files, const std::string& outFolder,
                        InstallList& list) {
  std::vector<ShippedFile> ordered = files;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ShippedFile& a, const ShippedFile& b) { return a.kind < b.kind; });
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  InstallList made;
  std::set<std::string> distributionNames{kInstallListName};
  std::set<std::string> installedNames;
  for (const ShippedFile& file : ordered) {
    InstallRow row;
    row.kind = file.kind;
    row.installedName = file.installedName;
    const std::string base = BaseName(file.installedName);
    row.distributionName = ShipsUncompressed(file.kind) ? base : CompressedName(base);
    if (!distributionNames.insert(row.distributionName).second ||
        !installedNames.insert(row.installedName).second) {
      return Status::Fail("Two shipped files would be \"" + row.distributionName + "\" or \"" +
                          row.installedName + "\".");
    }
    std::string bytes;
    if (Status read = ReadWholeFile(file.sourcePath, bytes); !read) return read;
    row.installedBytes = bytes.size();
    const std::string stored = ShipsUncompressed(file.kind) ? bytes : GzipCompress(bytes);
    const std::string to = JoinPath(outFolder, row.distributionName);
    if (Status written = WriteFileAtomically(to, stored); !written) return written;
    if (IsExecutable(file.kind)) fs::permissions(to, fs::perms::owner_exec | fs::perms::group_exec |
                                                         fs::perms::others_exec,
                                                 fs::perm_options::add, ec);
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
