// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup dialog (template 999) without its widgets: the two folder
// fields, the progress texts and bar, OK and Cancel.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/message_box.h"
#include "setup/desktop_menu.h"
#include "setup/install.h"
#include "setup/install_list.h"
#include "setup/install_writer.h"

namespace pelmora::setup {

// What the dialog asks of its window.
class SetupView {
 public:
  virtual ~SetupView() = default;
  // Shows the percentage, the bytes and the bar as they are now, at once:
  // the copy loop does not return to the event loop between files.
  virtual void ShowProgress() = 0;
  // Ends the dialog with 1 (OK) or 2 (Cancel).
  virtual void EndDialog(int result) = 0;
};

struct SetupServices {
  MessageBox& messages;
  InstallWriter& writer;
  MenuFolders menuFolders;
  std::string currentFolder;  // where relative folders typed are taken
  WindowHandle owner = nullptr;
  std::string homeFolder = "";  // what a leading "~" of a typed folder stands for
};

enum class SetupState { WaitingForInput, Installing, Closing };

class SetupDialog {
 public:
  SetupDialog(SetupServices services, SetupView& view);

  // Fills the fields, reads the install list of the source for its total and
  // says once when the menu entries cannot be made.
  void SetUp(const std::string& sourceFolder, const std::string& destinationFolder);

  // Installs from the source field into the destination field. Returns true
  // when the installation completed and the dialog was ended with OK.
  bool Ok();
  void Cancel();
  // Removes what setup installed into the destination field's folder and its
  // menu entries, after asking; the databases only when the player says so.
  // True when everything could go.
  bool Uninstall();

  // The bar as it stands: cleared, then filled to the count reached.
  void PaintProgress(Canvas& canvas) const;

  std::string sourceField;
  std::string destinationField;
  const std::string& percentText() const { return percentText_; }
  const std::string& bytesText() const { return bytesText_; }
  uint64_t copiedBytes() const { return copied_; }
  uint64_t totalBytes() const { return total_; }
  SetupState state() const { return state_; }

 private:
  void ShowCount(uint64_t copied);
  void Tell(const std::string& text, const char* caption, int style);
  bool Install();

  SetupServices services_;
  SetupView& view_;
  SetupState state_ = SetupState::WaitingForInput;
  bool menuEntriesPossible_ = true;
  uint64_t copied_ = 0;
  uint64_t total_ = 0;
  std::string percentText_;
  std::string bytesText_;
};

// The source folder at start: the current folder when it holds an install
// list, else the folder of the setup program when that one does, else the
// current folder.
std::string DefaultSourceFolder(const std::string& currentFolder, const std::string& programFolder);

// "Pelmora" in the home folder.
std::string DefaultDestinationFolder(const std::string& home);

}  // namespace pelmora::setup
