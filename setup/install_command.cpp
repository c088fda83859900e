#include "setup/install_command.h"

#include <utility>

#include "setup/install.h"
#include "setup/install_list.h"
#include "setup/progress.h"
#include "setup/setup_texts.h"

namespace pelmora::setup {

namespace {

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
  if (CreateDestination(destination) == DestinationOutcome::Failed) {
    err << kCreateErrorText << " \"" << destination << "\"\n";
    return 1;
  }
  CreateProgramSubfolders(destination);

  const InstallResult result =
      InstallFiles(list, source, destination, writer, [&](const RowReport& report) {
        out << OutcomeWord(report.outcome) << "\t" << report.row->installedName << "\n";
        if (report.outcome == RowOutcome::WriteFailed) err << report.problem << "\n";
      });
  out << BytesText(result.copiedBytes, list.totalBytes) << "\n";
  if (result.stoppedByWriteError) {
    err << kWriteErrorText << "\n";
    return 1;
  }
  if (!result.problems.empty()) {
    err << FailedFilesMessage(result.problems) << "\n";
    return 1;
  }
  if (command.writeMenu) {
    const Status menu = WriteMenuFiles(menuFolders, destination);
    if (!menu) {
      // The files are installed; the menu entries are not, and the end code says so.
      err << kMenuErrorText << " " << menu.reason() << "\n";
      return 1;
    }
    out << kSuccessText << "\n";
  }
  return 0;
}

}  // namespace pelmora::setup
