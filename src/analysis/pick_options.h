// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog of the hot pick, the cold pick (template 995) and the
// statistics (template 992). It works on a copy and writes the record chosen
// by its kind word only when OK is accepted.
#include <cstdint>
#include <string>

#include "platform/clip_player.h"
#include "common/program_state.h"

namespace pelmora {

inline constexpr int kPickOptionsTemplate = 995;
inline constexpr int kStatsOptionsTemplate = 992;
inline constexpr int kNumbersRadioId = 101;
inline constexpr int kPairsRadioId = 102;
inline constexpr int kBonusYesRadioId = 21;
inline constexpr int kBonusNoRadioId = 20;
inline constexpr int kEndDateEditId = 12;
inline constexpr int kStartDateEditId = 15;
// Both date edits take at most this many characters (MM/DD/YY).
inline constexpr int kDateEditLength = 8;

inline constexpr const char* kHotOptionsCaption = "Select Hot Pick Options";
inline constexpr const char* kColdOptionsCaption = "Select Cold Pick Options";
inline constexpr const char* kStatsOptionsCaption = "Select Statistics Options";
inline constexpr const char* kHotKindWord = "Most";
inline constexpr const char* kColdKindWord = "Least";

class PickOptionsDialog {
 public:
  // Setup from the record that the kind word chooses ("Least": coldPick,
  // "Most": hotPick, anything else: statistics with useBonus).
  PickOptionsDialog(ProgramState& state, ClipPlayer& clips, std::string caption,
                    std::string kindWord);

  // Options menu commands 121, 122 and 124.
  static PickOptionsDialog ForHotPick(ProgramState& state, ClipPlayer& clips);
  static PickOptionsDialog ForColdPick(ProgramState& state, ClipPlayer& clips);
  static PickOptionsDialog ForStatistics(ProgramState& state, ClipPlayer& clips);

  // --- What the widget shows --------------------------------------------
  // 992 for the statistics record, 995 for the picks.
  int templateId() const { return statistics_ ? kStatsOptionsTemplate : kPickOptionsTemplate; }
  bool isStatistics() const { return statistics_; }
  const std::string& caption() const { return caption_; }
  // Radios 101 and 102 ("Use Most Occuring Numbers", ...); empty for statistics.
  const std::string& numbersRadioText() const { return numbersText_; }
  const std::string& pairsRadioText() const { return pairsText_; }
  bool numbersChecked() const { return numbersChecked_; }
  bool pairsChecked() const { return pairsChecked_; }
  // Radios 21 (Yes) and 20 (No) of the statistics dialog.
  bool bonusYesChecked() const { return useBonus_ == 1; }
  bool bonusNoChecked() const { return useBonus_ == 0; }
  // Edits 12 and 15, MM/DD/YY.
  const std::string& endDateText() const { return endText_; }
  const std::string& startDateText() const { return startText_; }

  // --- Control events ----------------------------------------------------
  void ClickNumbers();  // 101
  void ClickPairs();    // 102
  void ClickBonusYes(); // 21
  void ClickBonusNo();  // 20
  void SetEndDateText(std::string text) { endText_ = std::move(text); }
  void SetStartDateText(std::string text) { startText_ = std::move(text); }
  // OK: true when accepted (the record is overwritten and the dialog ends
  // with OK); false leaves the dialog open and refusal() says why. Refused unless both
  // dates parse, the end is strictly later than the start, the end is not
  // after the newest drawing and the start not before the oldest; refused
  // as well while the open database holds no drawings.
  bool Ok();
  // Cancel changes nothing.
  void Cancel() {}
  // Why the last OK was refused, as a sentence; empty after an accepted one.
  const std::string& refusal() const { return refusal_; }

 private:
  PickOptions& Record();

  ProgramState& state_;
  ClipPlayer& clips_;
  std::string caption_;
  std::string kindWord_;
  bool statistics_ = false;
  std::string numbersText_;
  std::string pairsText_;
  bool numbersChecked_ = false;
  bool pairsChecked_ = false;
  int16_t useBonus_ = 0;
  std::string refusal_;
  std::string endText_;
  std::string startText_;
};

}  // namespace pelmora
