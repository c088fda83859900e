// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/import_wheel_dialog.h"

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

// Holds the settings of a new wheel while its dialog is open and turns them into a wheel header
// and a list of numbers. Button presses reach Command, which hands each to a small handler that
// changes a member within the limits of the current pick size and plays the click. The program
// state stays as it was until Ok, which gathers the members and applies them in one go, so a
// cancelled dialog changes no settings there. The range check and the applying step are free
// functions that work on plain settings without a dialog.
Status CheckImportSettings(const ImportSettings& s) {
  const int p = s.numbersPerTicket;
  // Tested first because the limits below are built from p: with 6 per ticket, the numbers to
  // wheel start at 6 and both guarantee values end at 6.
  if (p < 5 || p > 7) return Status::Fail(Format("The numbers per ticket are %d; a wheel's tickets hold 5, 6 or 7.", p));
  if (s.numbersToWheel < p || s.numbersToWheel > kMaxImportNumbersToWheel) {
    return Status::Fail(Format("The numbers to wheel are %d; they must lie between %d and %d.", s.numbersToWheel, p,
                               kMaxImportNumbersToWheel));
  }
  if (s.guaranteeMatch < 0 || s.guaranteeMatch > p) {
    return Status::Fail(Format("The guarantee match is %d; it must lie between 0 and %d.", s.guaranteeMatch, p));
  }
  if (s.guaranteeIf < 0 || s.guaranteeIf > p) {
    return Status::Fail(Format("The guarantee if (the numbers drawn) is %d; it must lie between 0 and %d.", s.guaranteeIf, p));
  }
  if (s.description.size() > kMaxDescriptionLength || s.description.find('\0') != std::string::npos) {
    return Status::Fail(Format("The description \"%s\" is longer than %zu characters.",
                               s.description.c_str(), kMaxDescriptionLength));
  }
  return Status::Ok();
}

std::string CutDescription(const std::string& text) { return CutToLength(text, kMaxDescriptionLength); }

// Writes the settings into the header and rebuilds the universe as 1..count. It checks no ranges
// itself, and the casts to 16 bits would silently change a value that does not fit.
void ApplyImportSettings(const ImportSettings& settings, WheelTable& wheel,
                         std::vector<int16_t>& universe) {
  WheelHeader& header = wheel.header;
  header.description = CutDescription(settings.description);
  header.guaranteeMatch = static_cast<int16_t>(settings.guaranteeMatch);
  header.numbersToWheel = static_cast<int16_t>(settings.numbersToWheel);
  header.guaranteeIf = static_cast<int16_t>(settings.guaranteeIf);
  // Zero stands for no pick size chosen and keeps the one already in the header; the count below
  // therefore uses the header's value, not the setting.
  if (settings.numbersPerTicket != 0) {
    header.numbersPerTicket = static_cast<int16_t>(settings.numbersPerTicket);
  }
  const int p = header.numbersPerTicket;
  // For example, 10 numbers to wheel, 6 per ticket and a guarantee if of 5 give 10 + 6 - 5 = 11,
  // so the universe becomes 1..11. With a guarantee if equal to the pick size, it is just the
  // numbers to wheel.
  const int count = settings.numbersToWheel + p - settings.guaranteeIf;
  // Cleared first so that applying settings again replaces the list instead of adding to it.
  universe.clear();
  for (int value = 1; value <= count; ++value) universe.push_back(static_cast<int16_t>(value));
}

ImportWheelDialog::ImportWheelDialog(ProgramState& state, ClipPlayer& clips)
    : state_(state), clips_(clips) {}

// The width of 2 pads a single digit with a space, so 7 becomes " 7" and lines up with two-digit
// values.
std::string ImportWheelDialog::numbersToWheelText() const { return Format("%2d", numbersToWheel_); }
std::string ImportWheelDialog::guaranteeMatchText() const { return Format("%2d", guaranteeMatch_); }
std::string ImportWheelDialog::guaranteeIfText() const { return Format("%2d", guaranteeIf_); }

// Derives the pick size from the selected radio button, which is the only place the dialog keeps
// it; 0 means that none of the three is selected.
int ImportWheelDialog::PickSize() const {
  switch (pickRadio_) {
    case kImportPick7RadioId: return 7;
    case kImportPick6RadioId: return 6;
    case kImportPick5RadioId: return 5;
    default: return 0;
  }
}

void ImportWheelDialog::Click() { clips_.PlayClip(ClipClick); }

void ImportWheelDialog::SetDescription(const std::string& text) { description_ = CutDescription(text); }

void ImportWheelDialog::NumbersToWheelUp() {
  if (numbersToWheel_ < kMaxImportNumbersToWheel) ++numbersToWheel_;
  Click();
}

// The lower limit is the pick size, since a ticket cannot hold more numbers than are wheeled. At
// the limit the value stays, but the click still sounds.
void ImportWheelDialog::NumbersToWheelDown() {
  if (numbersToWheel_ > PickSize()) --numbersToWheel_;
  Click();
}

void ImportWheelDialog::GuaranteeMatchUp() {
  const int p = PickSize();
  // Steps up to the pick size at most; a value already above it would be brought back to it.
  guaranteeMatch_ = guaranteeMatch_ < p ? guaranteeMatch_ + 1 : p;
  Click();
}

void ImportWheelDialog::GuaranteeMatchDown() {
  if (guaranteeMatch_ > 0) --guaranteeMatch_;
  Click();
}

void ImportWheelDialog::GuaranteeIfUp() {
  const int p = PickSize();
  guaranteeIf_ = guaranteeIf_ < p ? guaranteeIf_ + 1 : p;
  Click();
}

void ImportWheelDialog::GuaranteeIfDown() {
  if (guaranteeMatch_ > 0 && guaranteeIf_ > 0) --guaranteeIf_;
  Click();
}

// Restores the limits after the pick size changes. Going from 7 to 5 with a match of 6 lowers the
// match to 5, while going from 5 to 7 with 5 numbers to wheel raises those to 7.
void ImportWheelDialog::ClampToPick() {
  const int p = PickSize();
  if (numbersToWheel_ < p) numbersToWheel_ = p;
  if (guaranteeMatch_ > p) guaranteeMatch_ = p;
  if (guaranteeIf_ > p) guaranteeIf_ = p;
}

void ImportWheelDialog::ClickPickRadio(int radioId) {
  // An id that is not a pick radio is dropped before anything changes, so PickSize keeps finding a
  // known button.
  if (radioId != kImportPick7RadioId && radioId != kImportPick6RadioId &&
      radioId != kImportPick5RadioId) {
    return;
  }
  pickRadio_ = radioId;
  // Must follow the assignment above, because the clamp reads the new pick size through PickSize.
  ClampToPick();
  Click();
}

void ImportWheelDialog::ClickTextFile() {
  textFile_ = true;
  Click();
}

void ImportWheelDialog::ClickEnterManually() {
  textFile_ = false;
  Click();
}

void ImportWheelDialog::ClickConfirmGuarantee() {
  // Flips the stored flag rather than reading the check box, so it must run exactly once per click
  // to stay in step with the screen.
  confirmGuarantee_ = !confirmGuarantee_;
  Click();
}

// Returns true when the id belongs to one of the controls handled here, even if a limit kept the
// value unchanged, and false for any other id, which is left to the caller.
bool ImportWheelDialog::Command(int controlId) {
  switch (controlId) {
    case kImportNumbersToWheelUpId: NumbersToWheelUp(); return true;
    case kImportNumbersToWheelDownId: NumbersToWheelDown(); return true;
    case kImportGuaranteeMatchUpId: GuaranteeMatchUp(); return true;
    case kImportGuaranteeMatchDownId: GuaranteeMatchDown(); return true;
    case kImportGuaranteeIfUpId: GuaranteeIfUp(); return true;
    case kImportGuaranteeIfDownId: GuaranteeIfDown(); return true;
    case kImportPick7RadioId:
    case kImportPick6RadioId:
    case kImportPick5RadioId: ClickPickRadio(controlId); return true;
    case kImportTextFileRadioId: ClickTextFile(); return true;
    case kImportEnterManuallyRadioId: ClickEnterManually(); return true;
    case kImportConfirmGuaranteeId: ClickConfirmGuarantee(); return true;
    default: return false;
  }
}

// Stores the settings in the shared import wheel, then returns the end code from two choices:
// where the rows come from and whether the guarantee is to be confirmed. ImportWheel picks its
// next steps from that code alone.
int ImportWheelDialog::Ok() {
  ImportSettings settings;
  settings.description = description_;
  settings.numbersToWheel = numbersToWheel_;
  settings.guaranteeMatch = guaranteeMatch_;
  settings.guaranteeIf = guaranteeIf_;
  settings.numbersPerTicket = PickSize();
  ApplyImportSettings(settings, state_.importWheel.wheel, state_.importWheel.universe);
  if (textFile_) return confirmGuarantee_ ? kImportFromTextVerified : kImportFromText;
  return confirmGuarantee_ ? kImportByHandVerified : kImportByHand;
}

}  // namespace pelmora
