#include "setup/install.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_io.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string Because(int err) { return err ? std::string(": ") + std::strerror(err) : std::string(); }

}  // namespace

DestinationOutcome CreateDestination(const std::string& destination) {
  if (destination.empty()) return DestinationOutcome::Failed;
  std::error_code ec;
  if (fs::create_directories(destination, ec)) return DestinationOutcome::Created;
  if (fs::is_directory(destination, ec) && ::access(destination.c_str(), X_OK) == 0) {
    return DestinationOutcome::AlreadyExists;
  }
  return DestinationOutcome::Failed;
}

void CreateProgramSubfolders(const std::string& destination) {
  std::error_code ec;
  fs::create_directory(JoinPath(destination, "tables"), ec);
  fs::create_directory(JoinPath(destination, "data"), ec);
}

std::string FolderFromField(const std::string& field, const std::string& currentFolder) {
  if (field.empty()) return field;
  return JoinPath(currentFolder, field);
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

InstallResult InstallFiles(const InstallList& list, const std::string& source,
                           const std::string& destination, InstallWriter& writer,
                           const std::function<void(const RowReport&)>& afterEach) {
  InstallResult result;
  const bool intoSource = SameFolder(source, destination);
  for (const InstallRow& row : list.rows) {
    RowReport report;
    report.row = &row;
    const std::string from = JoinPath(source, row.distributionName);
    const std::string to = JoinPath(destination, row.installedName);
    std::error_code ec;
    if (intoSource && ShipsUncompressed(row.kind)) {
      report.outcome = RowOutcome::AlreadyInPlace;
      result.copiedBytes += row.installedBytes;
    } else if (KeepsExistingFile(row.kind) && fs::exists(fs::symlink_status(to, ec))) {
      report.outcome = RowOutcome::KeptPlayers;
      result.copiedBytes += row.installedBytes;
    } else {
      int error = 0;
      std::unique_ptr<PendingFile> out = writer.Begin(to, error);
      CopyResult copy;
      if (!out) {
        copy.outcome = error == ENOSPC || error == EDQUOT ? CopyOutcome::WriteFailed
                                                          : CopyOutcome::CannotRead;
        copy.error = error;
      } else {
        copy = CopyExpanding(from, !ShipsUncompressed(row.kind), *out);
      }
      if (out && copy.outcome == CopyOutcome::Copied) {
        if (const int err = out->Commit(IsExecutable(row.kind)); err != 0) {
          copy.outcome = CopyOutcome::WriteFailed;
          copy.error = err;
        }
      }
      const bool created = out != nullptr;
      out.reset();
      switch (copy.outcome) {
        case CopyOutcome::Copied:
          result.copiedBytes += copy.written;
          break;
        case CopyOutcome::CannotRead:
          report.outcome = RowOutcome::Failed;
          report.problem = created
                               ? "The distribution file " + Quoted(from) + " cannot be read" +
                                     Because(copy.error) + "."
                               : "The file " + Quoted(to) + " cannot be created" + Because(error) + ".";
          break;
        case CopyOutcome::Damaged:
          report.outcome = RowOutcome::Failed;
          report.problem = "The distribution file " + Quoted(from) + " is damaged.";
          break;
        case CopyOutcome::WriteFailed:
          report.outcome = RowOutcome::WriteFailed;
          report.problem = "The file " + Quoted(to) + " cannot be written" + Because(copy.error) + ".";
          break;
      }
    }
    report.copiedBytes = result.copiedBytes;
    if (report.outcome == RowOutcome::Failed) result.problems.push_back(report.problem);
    if (report.outcome == RowOutcome::WriteFailed) result.stoppedByWriteError = true;
    if (afterEach) afterEach(report);
    if (result.stoppedByWriteError) break;
  }
  return result;
}

std::string FailedFilesMessage(const std::vector<std::string>& problems) {
  std::string text = "Pelmora was not completely installed.";
  for (const std::string& problem : problems) text += "\n" + problem;
  return text;
}

}  // namespace pelmora::setup
