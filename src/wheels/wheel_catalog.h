// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Choose Wheeling System dialog (template 101): lists the wheel files of
// the "tables" folder for one pick size, shows the header of the selected
// one and on OK hands its header and bare file name to the ticket set.
#include <optional>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "platform/help_viewer.h"
#include "common/program_state.h"
#include "common/text_format.h"  // NaturalLess
#include "wheels/wheel_header.h"

namespace pelmora {

inline constexpr int kWheelCatalogTemplate = 101;
inline constexpr const char* kWheelCatalogTitle = "Choose Wheeling System";
inline constexpr int kWheelListId = 208;
inline constexpr const char* kWheelListText = "File Name";
inline constexpr int kWheelPick7RadioId = 204;
inline constexpr int kWheelPick6RadioId = 205;
inline constexpr int kWheelPick5RadioId = 206;
inline constexpr const char* kWheelPick5Text = "Pick &5";
inline constexpr const char* kWheelPick6Text = "Pick &6";
inline constexpr const char* kWheelPick7Text = "Pick &7";
inline constexpr const char* kWheelTypeGroupText = "Type :";
inline constexpr int kWheelCaptionsId = 65534;
inline constexpr const char* kWheelCaptionsText =
    "Description:       Prize Guaranted: Numbers to Wheel: Number of Tickets:";
inline constexpr int kWheelDescriptionId = 9;
inline constexpr int kHelpButtonId = 998;
inline constexpr int kWheelCatalogHelpContext = 258;

// The search patterns by type index: 0 "*.wl7", 1 "*.wl6", 2 "*.wl5".
inline constexpr const char* kWheelPatterns[] = {"*.wl7", "*.wl6", "*.wl5"};


// The names of the plain files of `folder` whose names end in the pattern's
// extension (compared without regard to case), in natural order: no folders,
// no hidden files (names starting with "."), no files the owner may not
// write. Nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> ListWheelFiles(const std::string& folder,
                                                       const std::string& pattern);

// The smallest wheel file of `folder` for `numbers` numbers and tickets of
// `pick` that guarantees at least `match` if `ifCount` (or more: a higher
// match, or fewer drawn), leaving out the file `except`; nothing when there
// is none.
struct CatalogWheel {
  std::string fileName;
  int tickets = 0;
};
std::optional<CatalogWheel> SmallestCatalogWheel(const std::string& folder, int numbers, int pick, int match,
                                                 int ifCount, const std::string& except = "");

// "%-20s\n%u out of %u if %u\n%u\n%u": description, k, p, n, N, T, the
// numbers read as the unsigned 16-bit values of the file.
std::string WheelDescription(const WheelHeader& header);

// The guarantee in plain words: "If 6 of the drawn numbers are among your
// 12, at least one ticket has 3 of them." (n, N, k).
std::string GuaranteeInWords(const WheelHeader& header);

class WheelCatalogDialog {
 public:
  // Setup: Pick 5 or Pick 7 when a database of that pick size is open, else
  // Pick 6; then the list is filled from programFolder/<ticketSet folder>.
  WheelCatalogDialog(ProgramState& state, ClipPlayer& clips);

  // --- What the widget shows ----------------------------------------------
  // 0 pick 7, 1 pick 6, 2 pick 5.
  int typeIndex() const { return typeIndex_; }
  bool pick5Checked() const { return typeIndex_ == 2; }
  bool pick6Checked() const { return typeIndex_ == 1; }
  bool pick7Checked() const { return typeIndex_ == 0; }
  // The pick size of the type shown: 7, 6 or 5.
  int pick() const { return 7 - typeIndex_; }
  const std::vector<std::string>& files() const { return files_; }
  // Index into files(), -1 when nothing is selected.
  int selected() const { return selected_; }
  // The text of static 9; empty until a header was read, and for a file
  // whose header cannot be read or is not a wheel's.
  const std::string& description() const { return description_; }
  // The line under the description: the guarantee in plain words; empty
  // whenever the description is.
  const std::string& guaranteeWords() const { return guaranteeWords_; }
  // OK is offered only while a file is selected whose header is a wheel's,
  // so the player can pick another instead.
  bool okEnabled() const { return selected_ >= 0 && headerUsable_; }
  std::string folder() const;

  // --- Control events ------------------------------------------------------
  // Radios 204, 205, 206: fill the list for that type, then ClipClick.
  void ChooseType(int typeIndex);
  void ClickPick5() { ChooseType(2); }
  void ClickPick6() { ChooseType(1); }
  void ClickPick7() { ChooseType(0); }
  // The list box selection changed.
  void Select(int index);
  // OK: the selected bare name into the ticket set's path and the header
  // last read into its header. False (nothing changes) while nothing is
  // selected.
  bool Ok();
  void Help(HelpViewer& help) const;
  // After Make...: lists the files of the made wheel's pick size (5, 6 or 7)
  // and selects the named one.
  void ShowMadeWheel(const std::string& name, int pick);

 private:
  void Fill();
  void UpdateDescription();

  ProgramState& state_;
  ClipPlayer& clips_;
  int typeIndex_ = 1;
  std::vector<std::string> files_;
  int selected_ = -1;
  // The file whose header is shown; empty at first so that any name differs.
  std::string shownName_;
  WheelHeader header_;
  bool headerUsable_ = false;
  std::string description_;
  std::string guaranteeWords_;
};

}  // namespace pelmora
