// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install_command.h"

#include <utility>

#include "common/file_io.h"
#include "setup/install.h"
#include "setup/install_list.h"
#include "setup/progress.h"
#include "setup/setup_texts.h"
#include "setup/uninstall.h"

namespace pelmora::setup {

namespace {

// Carries an installation or a removal through without a window, turning every result into printed
// lines and an exit code of 0 or 1. An installation checks and resolves the folders, reads the
// list and notes which folders are missing before it creates anything. Rows are reported through a
// callback while they are copied. The result then becomes an install record, which each path after
// the copying saves before it returns, so a partial installation is recorded too.
const char* OutcomeWord(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::Installed: return "installed";
    case RowOutcome::AlreadyInPlace: return "in place";
    case RowOutcome::KeptPlayers: return "kept";
    case RowOutcome::Failed: return "failed";
    case RowOutcome::WriteFailed: return "stopped";
  }
  return "?";
}

}  // namespace

int RunInstallCommand(const InstallCommand& command, const std::string& currentFolder,
                      InstallWriter& writer, const MenuFolders& menuFolders, std::ostream& out,
                      std::ostream& err) {
  // Both fields are checked as typed, before a path is built from either. The source comes first,
  // so when both are bad only the source is reported.
  for (const auto& [field, which] : {std::pair{&command.source, "source"}, {&command.destination, "destination"}}) {
    if (Status typed = CheckFolderField(*field, which); !typed) {
      err << typed.reason() << "\n";
      return 1;
    }
  }
  const std::string source = FolderFromField(command.source, currentFolder, command.homeFolder);
  const std::string destination = FolderFromField(command.destination, currentFolder, command.homeFolder);
  InstallList list;
  if (Status read = ReadInstallList(source, list); !read) {
    err << read.reason() << "\n";
    return 1;
  }
  // Asked before CreateDestination runs, because afterwards the new folders could not be told from
  // those the player already had. Each folder below goes in at the front, so those found for
  // "data" come ahead of those for "tables", and both ahead of the destination's own.
  std::vector<std::string> foldersMade = FoldersToMake(destination);
  for (const char* below : {"tables", "data"}) {
    for (const std::string& folder : FoldersToMake(JoinPath(destination, below))) {
      foldersMade.insert(foldersMade.begin(), folder);
    }
  }
  if (CreateDestination(destination) == DestinationOutcome::Failed) {
    err << kCreateErrorText << " \"" << destination << "\"\n";
    return 1;
  }
  CreateProgramSubfolders(destination);

  const InstallResult result =
      InstallFiles(list, source, destination, writer, [&](const RowReport& report) {
        out << OutcomeWord(report.outcome) << "\t" << report.row->installedName << "\n";
        // The branch for a stopped installation prints only the general text, so the reason for
        // the row that stopped it goes out here.
        if (report.outcome == RowOutcome::WriteFailed) err << report.problem << "\n";
      });
  out << BytesText(result.copiedBytes, list.totalBytes) << "\n";
  InstallRecord record = RecordOfInstallation(result, std::move(foldersMade));
  // Holds `record` by reference, so it saves whatever has been added by the time it is called. A
  // record that cannot be saved is reported but leaves the exit code as it is.
  const auto keepRecord = [&] {
    if (Status kept = AddToInstallRecord(destination, record); !kept) err << kept.reason() << "\n";
  };
  if (result.stoppedByWriteError) {
    keepRecord();
    err << kWriteErrorText << "\n";
    return 1;
  }
  if (!result.problems.empty()) {
    keepRecord();
    err << FailedFilesMessage(result.problems) << "\n";
    return 1;
  }
  if (command.writeMenu) {
    // Taken before WriteMenuFiles for the same reason as `foldersMade`. It enters the record only
    // once the menu files are written.
    std::vector<std::string> menuFoldersMade = MenuFoldersToMake(menuFolders);
    const Status menu = WriteMenuFiles(menuFolders, destination);
    if (!menu) {
      // The files are installed; the menu entries are not, and the end code says so.
      keepRecord();
      err << kMenuErrorText << " " << menu.reason() << "\n";
      return 1;
    }
    AddMenuToRecord(menuFolders, std::move(menuFoldersMade), record);
    out << kSuccessText << "\n";
  }
  keepRecord();
  return 0;
}

// Prints the lists of removed and kept paths only when Uninstall itself succeeds. Single problems
// inside a finished run still give 1, and then the summary goes to `err` instead of `out`.
int RunUninstallCommand(const UninstallCommand& command, const std::string& currentFolder,
                        std::ostream& out, std::ostream& err) {
  const std::string folder = FolderFromField(command.destination, currentFolder, command.homeFolder);
  UninstallResult result;
  if (Status done = Uninstall(folder, command.removeDatabases, result); !done) {
    err << done.reason() << "\n";
    return 1;
  }
  for (const std::string& path : result.removed) out << "removed\t" << path << "\n";
  for (const std::string& path : result.kept) out << "kept\t" << path << "\n";
  (result.problems.empty() ? out : err) << UninstalledText(folder, result) << "\n";
  return result.problems.empty() ? 0 : 1;
}

}  // namespace pelmora::setup
