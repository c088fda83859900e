// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_dialog.h"

#include <utility>

#include "common/file_io.h"
#include "setup/progress.h"
#include "setup/setup_texts.h"
#include "setup/uninstall.h"

namespace pelmora::setup {

// Runs an installation or a removal from two folder fields and reports through message boxes and a
// view. SetUp fills the fields and the total, Ok steps the state around Install, and each new
// count goes through ShowCount, which refreshes the texts before the view reads them back. What an
// installation did is added to a record in the destination, and Uninstall works from that record.
// The view, the message box and the writer are held by reference and must outlive the dialog.
SetupDialog::SetupDialog(SetupServices services, SetupView& view)
    : services_(std::move(services)), view_(view) {}

void SetupDialog::SetUp(const std::string& sourceFolder, const std::string& destinationFolder) {
  menuEntriesPossible_ = CanWriteMenuFiles(services_.menuFolders);
  if (!menuEntriesPossible_) Tell(kMenuErrorText, kErrorCaption, kStyleExclamation);
  sourceField = sourceFolder;
  destinationField = destinationFolder;
  InstallList list;
  // A list that does not read is passed over quietly and the total stays 0; Install reads it again
  // from the field as it is then and reports the failure.
  if (ReadInstallList(FolderFromField(sourceField, services_.currentFolder, services_.homeFolder), list)) {
    total_ = list.totalBytes;
  }
  ShowCount(0);
}

void SetupDialog::Tell(const std::string& text, const char* caption, int style) {
  services_.messages.Show(services_.owner, text, caption, style);
}

void SetupDialog::ShowCount(uint64_t copied) {
  copied_ = copied;
  percentText_ = PercentText(copied_, total_);
  bytesText_ = BytesText(copied_, total_);
  view_.ShowProgress();
}

void SetupDialog::PaintProgress(Canvas& canvas) const {
  // A count of 0 makes DrawProgress clear the whole bar, so the blue of a larger earlier count
  // cannot remain.
  DrawProgress(canvas, 0, total_);
  if (copied_ > 0) DrawProgress(canvas, copied_, total_);
}

bool SetupDialog::Ok() {
  // The state keeps a second OK out while files are being copied, and Cancel and Uninstall look at
  // it too. After a failure it goes back to waiting, so that the fields can be corrected and OK
  // pressed again.
  if (state_ != SetupState::WaitingForInput) return false;
  state_ = SetupState::Installing;
  const bool done = Install();
  state_ = done ? SetupState::Closing : SetupState::WaitingForInput;
  if (done) view_.EndDialog(kAnswerOk);
  return done;
}

// Checks the fields, reads the list, makes the folders, copies, and only then writes the menu
// entries. Each early return leaves the dialog open, after a message or the player's own No.
bool SetupDialog::Install() {
  for (const auto& [field, which] : {std::pair{&sourceField, "source"}, {&destinationField, "destination"}}) {
    if (Status typed = CheckFolderField(*field, which); !typed) {
      Tell(typed.reason(), kErrorCaption, kStyleExclamation);
      return false;
    }
  }
  const std::string source = FolderFromField(sourceField, services_.currentFolder, services_.homeFolder);
  const std::string destination = FolderFromField(destinationField, services_.currentFolder, services_.homeFolder);

  // The list first, so that a wrong source folder makes no destination.
  InstallList list;
  if (Status read = ReadInstallList(source, list); !read) {
    Tell(read.reason(), kErrorCaption, kStyleExclamation);
    return false;
  }
  total_ = list.totalBytes;

  // Must be asked before CreateDestination, since afterwards the folders exist and would no longer
  // be listed as made by setup.
  std::vector<std::string> foldersMade = FoldersToMake(destination);
  for (const char* below : {"tables", "data"}) {
    // A missing destination is listed again for each subfolder. The repeats do no harm, because
    // AddToInstallRecord takes each entry once.
    for (const std::string& folder : FoldersToMake(JoinPath(destination, below))) {
      foldersMade.insert(foldersMade.begin(), folder);
    }
  }
  switch (CreateDestination(destination)) {
    case DestinationOutcome::Created:
      break;
    case DestinationOutcome::AlreadyExists:
      // Any answer but Yes stops before a file is copied or the record is touched.
      if (services_.messages.Show(services_.owner, kAskExistsText, kAskExistsCaption,
                                  kStyleYesNoQuestion) != kAnswerYes) {
        return false;
      }
      break;
    case DestinationOutcome::Failed:
      Tell(kCreateErrorText, kErrorCaption, kStyleExclamation);
      return false;
  }
  CreateProgramSubfolders(destination);

  ShowCount(0);
  const InstallResult result = InstallFiles(list, source, destination, services_.writer,
                                            [&](const RowReport& report) {
                                              // A failed write does not move the display; the
                                              // count reached is shown below, after the error
                                              // message.
                                              if (report.outcome != RowOutcome::WriteFailed) {
                                                ShowCount(report.copiedBytes);
                                              }
                                            });
  InstallRecord record = RecordOfInstallation(result, std::move(foldersMade));
  if (result.stoppedByWriteError) {
    // An installation that stopped halfway is recorded as well, so that Uninstall can find the
    // files already copied.
    AddToInstallRecord(destination, record);
    Tell(kWriteErrorText, kErrorCaption, kStyleExclamation);
    ShowCount(result.copiedBytes);
    return false;
  }
  // Files that failed end the run without menu entries, but those that were installed still go
  // into the record.
  if (!result.problems.empty()) {
    AddToInstallRecord(destination, record);
    Tell(FailedFilesMessage(result.problems, kMostFilesNamedInAMessage), kErrorCaption, kStyleExclamation);
    return false;
  }
  if (menuEntriesPossible_) {
    // Asked before WriteMenuFiles for the same reason as the destination folders. A menu failure
    // is told, but does not fail the installation.
    std::vector<std::string> menuFoldersMade = MenuFoldersToMake(services_.menuFolders);
    if (Status menu = WriteMenuFiles(services_.menuFolders, destination); menu) {
      AddMenuToRecord(services_.menuFolders, std::move(menuFoldersMade), record);
    } else {
      Tell(std::string(kMenuErrorText) + " " + menu.reason(), kErrorCaption, kStyleExclamation);
    }
  }
  if (Status kept = AddToInstallRecord(destination, record); !kept) {
    Tell(kept.reason(), kErrorCaption, kStyleExclamation);
  }
  Tell(kSuccessText, kSuccessCaption, kStyleInformation);
  return true;
}

bool SetupDialog::Uninstall() {
  if (state_ != SetupState::WaitingForInput) return false;
  const std::string destination = FolderFromField(destinationField, services_.currentFolder, services_.homeFolder);
  const std::string question = "Remove Pelmora from \"" + destination + "\" and its Ombrelle menu entries ?";
  if (services_.messages.Show(services_.owner, question, kUninstallCaption, kStyleYesNoQuestion) != kAnswerYes) {
    return false;
  }
  // Asked separately from the removal itself; without a clear Yes the databases stay.
  const bool databases = services_.messages.Show(services_.owner, kAskRemoveDatabasesText,
                                                 kUninstallCaption, kStyleYesNoQuestion) == kAnswerYes;
  UninstallResult result;
  // The qualified name is needed, because inside the class plain Uninstall means this method.
  if (Status done = pelmora::setup::Uninstall(destination, databases, result); !done) {
    Tell(done.reason(), kErrorCaption, kStyleExclamation);
    return false;
  }
  Tell(UninstalledText(destination, result), kUninstallCaption,
       result.problems.empty() ? kStyleInformation : kStyleExclamation);
  return result.problems.empty();
}

void SetupDialog::Cancel() {
  // Does nothing during a copy, so the dialog cannot end while Install is still running.
  if (state_ == SetupState::Installing) return;
  state_ = SetupState::Closing;
  view_.EndDialog(2);
}

std::string DefaultSourceFolder(const std::string& currentFolder, const std::string& programFolder) {
  if (CanOpenForReading(JoinPath(currentFolder, kInstallListName))) return currentFolder;
  // An empty program folder is not tried.
  if (!programFolder.empty() && CanOpenForReading(JoinPath(programFolder, kInstallListName))) {
    return programFolder;
  }
  return currentFolder;
}

std::string DefaultDestinationFolder(const std::string& home) {
  return JoinPath(home, kDefaultDestinationName);
}

}  // namespace pelmora::setup
