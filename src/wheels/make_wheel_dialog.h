// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Make Wheel dialog, opened from the wheel catalogue: the player sets N,
// the pick and the guarantee "m if t"; Make searches behind a notice with
// Cancel and saves the proved wheel in "tables" under the catalogue's naming.
// Cancel stops the search and keeps the smallest wheel it had found.
#include <string>

#include "common/program_state.h"
#include "platform/processing_dialog.h"
#include "wheels/make_wheel.h"

namespace pelmora {

inline constexpr const char* kMakeWheelTitle = "Make Wheel";
inline constexpr const char* kMakeWheelNumbersText = "Numbers to Wheel:";
inline constexpr const char* kMakeWheelPickText = "Numbers per Ticket:";
inline constexpr const char* kMakeWheelMatchText = "Guaranteed Match:";
inline constexpr const char* kMakeWheelIfText = "If Drawn:";
inline constexpr const char* kMakeWheelSecondsText = "Seconds to Search:";
inline constexpr const char* kMakeWheelNotice = "Making Wheel.";
inline constexpr const char* kMakeWheelButtonText = "&Make...";

struct MakeWheelOutcome {
  bool saved = false;
  bool cancelled = false;  // stopped by Cancel; saved when a wheel had been found
  std::string fileName;  // bare name in the tables folder, when saved
  // The refusal to show when nothing was saved and the search not cancelled;
  // after a Cancel that saved a wheel, the sentence saying so.
  std::string message;
  // When saved: a sentence naming a wheel of the catalogue with the same
  // guarantee (or a stronger one) in as few tickets or fewer; else empty.
  std::string note;
};

// "The catalogue already holds "%s", %d tickets for this guarantee; the new
// wheel has %d."
std::string SmallerWheelNote(const std::string& fileName, int catalogueTickets, int madeTickets);

class MakeWheelDialog {
 public:
  // Opens on the catalogue's pick size (5, 6 or 7) with 12 numbers 4 if 4.
  MakeWheelDialog(ProgramState& state, int pick);

  int numbers() const { return request_.numbers; }
  int pick() const { return request_.pick; }
  int match() const { return request_.match; }
  int ifCount() const { return request_.ifCount; }
  int seconds() const { return static_cast<int>(request_.seconds); }

  void SetNumbers(int numbers) { request_.numbers = numbers; }
  void SetPick(int pick) { request_.pick = pick; }
  void SetMatch(int match) { request_.match = match; }
  void SetIf(int ifCount) { request_.ifCount = ifCount; }
  void SetSeconds(int seconds) { request_.seconds = seconds; }

  // The refusal of the current choice, empty when it can be made.
  std::string Problem() const;

  // Searches behind the cancellable notice (a progress line every tenth of
  // a second) on every core, then saves the wheel in the tables folder under
  // "%dn%dt.wl%d", with a letter added when the name is taken; after Cancel,
  // the smallest wheel found until then.
  MakeWheelOutcome Make(ProcessingDialog& notice);

  // "Best so far: %d tickets, trying %d, %.0f s left"
  static std::string ProgressLine(const MakeProgress& progress);

 private:
  ProgramState& state_;
  MakeWheelRequest request_;
};

}  // namespace pelmora
