// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Import Wheeling Table dialog (template 993): the player describes the
// wheel to import (description, N, the guarantee k out of p if n), where its
// rows come from, and whether the guarantee is to be confirmed.
//
// A model class: the widget calls one method per control event and then
// shows the field texts, the checked radios and box, and plays nothing
// itself. OK writes the values into the program's import wheel.
#include <cstdint>
#include <string>
#include <vector>

#include "common/status.h"
#include "platform/clip_player.h"
#include "common/program_state.h"
#include "wheels/wheel_table.h"

namespace pelmora {

inline constexpr int kImportWheelTemplate = 993;
inline constexpr const char* kImportWheelCaption = "Import Wheeling Table";
inline constexpr int kImportWheelHelpContext = 262;

// Controls of template 993.
inline constexpr int kImportDescriptionId = 16;
inline constexpr int kImportNumbersToWheelId = 10;
inline constexpr int kImportGuaranteeMatchId = 20;
inline constexpr int kImportGuaranteeIfId = 30;
inline constexpr int kImportNumbersToWheelUpId = 913;
inline constexpr int kImportNumbersToWheelDownId = 914;
inline constexpr int kImportGuaranteeMatchUpId = 915;
inline constexpr int kImportGuaranteeMatchDownId = 916;
inline constexpr int kImportGuaranteeIfUpId = 917;
inline constexpr int kImportGuaranteeIfDownId = 918;
inline constexpr int kImportPick7RadioId = 204;  // not on the template, handled all the same
inline constexpr int kImportPick6RadioId = 205;
inline constexpr int kImportPick5RadioId = 206;
inline constexpr int kImportTextFileRadioId = 15;
inline constexpr int kImportEnterManuallyRadioId = 14;
inline constexpr int kImportConfirmGuaranteeId = 12;
inline constexpr int kImportHelpButtonId = 998;

// End codes of the dialog.
inline constexpr int kImportCancelled = 2;
inline constexpr int kImportByHand = 3;
inline constexpr int kImportByHandVerified = 15;
inline constexpr int kImportFromText = 5;
inline constexpr int kImportFromTextVerified = 13;

// Imported wheels spread at most this many numbers.
inline constexpr int kMaxImportNumbersToWheel = 54;
inline constexpr size_t kMaxDescriptionLength = kDescriptionBytes - 1;

// The wheel an import describes.
struct ImportSettings {
  std::string description = "Description";
  int numbersToWheel = 10;   // N
  int guaranteeMatch = 3;    // k
  int guaranteeIf = 6;       // n
  int numbersPerTicket = 6;  // p
};

// Whether the dialog could have produced these values: p 5, 6 or 7; N in
// p..54; k and n in 0..p; a description of at most 24 characters. The reason
// names the value.
Status CheckImportSettings(const ImportSettings& settings);

// The description as the 24-character field keeps it (never ending inside
// a multi-byte character).
std::string CutDescription(const std::string& text);

// Sets the header of `wheel` from `settings` (ticketCount untouched) and
// fills `universe` with 1..N + p - n, the values the guarantee check walks.
void ApplyImportSettings(const ImportSettings& settings, WheelTable& wheel,
                         std::vector<int16_t>& universe);

class ImportWheelDialog {
 public:
  // Setup: N 10, k 3, n 6, Pick 6 and Text File checked, description
  // "Description", Confirm Guarantee unchecked.
  ImportWheelDialog(ProgramState& state, ClipPlayer& clips);
  ImportWheelDialog(const ImportWheelDialog&) = delete;
  ImportWheelDialog& operator=(const ImportWheelDialog&) = delete;

  // --- What the widget shows ---------------------------------------------
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }
  // The three counters with "%2d": fields 10, 20 and 30.
  std::string numbersToWheelText() const;
  std::string guaranteeMatchText() const;
  std::string guaranteeIfText() const;
  int numbersToWheel() const { return numbersToWheel_; }
  int guaranteeMatch() const { return guaranteeMatch_; }
  int guaranteeIf() const { return guaranteeIf_; }
  // 204, 205 or 206; 0 when none is checked.
  int checkedPickRadio() const { return pickRadio_; }
  // The pick size of the checked radio: 204 -> 7, 205 -> 6, 206 -> 5, none -> 0.
  int PickSize() const;
  bool textFileChecked() const { return textFile_; }
  bool enterManuallyChecked() const { return !textFile_; }
  bool confirmGuaranteeChecked() const { return confirmGuarantee_; }

  // --- Control events ------------------------------------------------------
  // Edit 16 changed; the field takes at most 24 characters.
  void SetDescription(const std::string& text);
  // Spinners 913/914 (N), 915/916 (k), 917/918 (n); each click plays ClipClick.
  void NumbersToWheelUp();
  void NumbersToWheelDown();
  void GuaranteeMatchUp();
  void GuaranteeMatchDown();
  void GuaranteeIfUp();
  void GuaranteeIfDown();
  // Radios 204, 205, 206: the counters are clamped to the new pick size.
  // Other ids are ignored.
  void ClickPickRadio(int radioId);
  // Radios 15 and 14.
  void ClickTextFile();
  void ClickEnterManually();
  // Check box 12 toggled.
  void ClickConfirmGuarantee();
  // Any of the controls above by id (buttons 1, 2, 998 excluded); false
  // when the id is not one of them.
  bool Command(int controlId);

  // OK: writes description, k, N, n and p (p unchanged when no pick radio is
  // checked) into state.importWheel and its universe 1..N + p - n; returns
  // the end code 3, 15, 5 or 13.
  int Ok();
  // Cancel: 2; nothing changes.
  int Cancel() const { return kImportCancelled; }

 private:
  void Click();
  void ClampToPick();

  ProgramState& state_;
  ClipPlayer& clips_;
  std::string caption_ = kImportWheelCaption;
  std::string description_ = "Description";
  int numbersToWheel_ = 10;
  int guaranteeMatch_ = 3;
  int guaranteeIf_ = 6;
  int pickRadio_ = kImportPick6RadioId;
  bool textFile_ = true;
  bool confirmGuarantee_ = false;
};

}  // namespace pelmora
