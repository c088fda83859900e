// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Select DataBase File dialog (the layout of the wheel catalogue): lists
// the database files of the "data" folder for one pick size, shows the header
// of the selected one and on OK gives its name.
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "history/draw_database.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"

namespace pelmora {

inline constexpr const char* kDatabaseChooserTitle = "Select DataBase File";
inline constexpr int kDatabaseListId = 208;
inline constexpr int kDatabasePick6RadioId = 205;
inline constexpr int kDatabasePick5RadioId = 206;
inline constexpr int kDatabasePick7RadioId = 204;
inline constexpr int kDatabaseLabelsId = 65534;
inline constexpr const char* kDatabaseLabelsText =
    "Description:\nNumbers On Ticket:\nNumbers In Lotto:\nNumber of Entries:";
inline constexpr int kDatabaseDescriptionId = 9;
inline constexpr int kDatabaseChooserHelpContext = 263;

// The search patterns by type index: 0 "*.db7", 1 "*.db6", 2 "*.db5".
inline constexpr const char* kDatabasePatterns[] = {"*.db7", "*.db6", "*.db5"};

// The plain files of `folder` whose names end in the pattern's extension
// (without regard to case), not hidden, sorted by name. Nothing when the
// folder cannot be listed.
std::optional<std::vector<std::string>> ListDatabaseFiles(const std::string& folder, const std::string& pattern);

// "%-25s\n%d\n%d\n%d": name, kind, numbersInLotto, count.
std::string DatabaseDescription(const DatabaseHeader& header);

class DatabaseChooserDialog {
 public:
  // Pick 5 when a ticket file of 5-number tickets is open, Pick 7 for one of
  // 7-number tickets, else Pick 6; then the list is filled from
  // programFolder/<database folder>.
  DatabaseChooserDialog(const ProgramState& state, ClipPlayer& clips);

  // 0 pick 7, 1 pick 6, 2 pick 5.
  int typeIndex() const { return typeIndex_; }
  bool pick5Checked() const { return typeIndex_ == 2; }
  bool pick6Checked() const { return typeIndex_ == 1; }
  bool pick7Checked() const { return typeIndex_ == 0; }
  const std::vector<std::string>& files() const { return files_; }
  // Index into files(), -1 when nothing is selected.
  int selected() const { return selected_; }
  // The values beside the labels; empty when the list is empty or the
  // selected header cannot be read.
  const std::string& description() const { return description_; }
  bool okEnabled() const { return selected_ >= 0; }
  std::string folder() const;

  // Radios 204, 205 and 206: fill the list for that type, then ClipClick.
  void ChooseType(int typeIndex);
  void ClickPick5() { ChooseType(2); }
  void ClickPick6() { ChooseType(1); }
  void ClickPick7() { ChooseType(0); }
  // The list box selection changed; the header is read only for a name not
  // already on show.
  void Select(int index);
  // The selected name, whole; nothing while nothing is selected.
  std::optional<std::string> Ok() const;
  void Help(HelpViewer& help) const;

  // How many headers were read, for tests of the reselection rule.
  int headerReads() const { return headerReads_; }

 private:
  void Fill();
  void Describe();

  const ProgramState& state_;
  ClipPlayer& clips_;
  int typeIndex_ = 1;
  std::vector<std::string> files_;
  int selected_ = -1;
  // The file whose description is on show; empty so that any name differs.
  std::string shownName_;
  bool anyShown_ = false;
  std::string description_;
  int headerReads_ = 0;
};

}  // namespace pelmora
