// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/pick_options.h"

#include <optional>

#include "common/text_format.h"
#include "common/draw_date.h"
#include "common/sound_clips.h"
#include "history/draw_database.h"

namespace pelmora {

// Holds the state of the hot pick, cold pick and statistics option dialogs apart from their
// widgets. The constructor copies one record of ProgramState into plain texts and flags, the click
// and text methods change those copies, and Ok checks them and writes them back. The kind word
// settles which record Record returns, both at setup and on writing. Ok compares the parsed dates
// with the newest-first drawings, and the first check that fails sets the refusal and leaves
// ProgramState as it was.
PickOptionsDialog::PickOptionsDialog(ProgramState& state, ClipPlayer& clips, std::string caption,
                                     std::string kindWord)
    : state_(state),
      clips_(clips),
      caption_(std::move(caption)),
      kindWord_(std::move(kindWord)),
      statistics_(kindWord_ != kHotKindWord && kindWord_ != kColdKindWord) {
  const PickOptions& record = Record();
  // A record holding mode 2, which Ok stores for the statistics, matches neither test and leaves
  // both flags false.
  numbersChecked_ = record.mode == 0;
  pairsChecked_ = record.mode == 1;
  if (statistics_) {
    useBonus_ = state_.useBonus;
  } else {
    numbersText_ = Format("Use %s Occuring Numbers", kindWord_.c_str());
    pairsText_ = Format("Use %s Occuring Pairs", kindWord_.c_str());
  }
  endText_ = FormatDrawDate(record.endDate);
  startText_ = FormatDrawDate(record.startDate);
}

PickOptionsDialog PickOptionsDialog::ForHotPick(ProgramState& state, ClipPlayer& clips) {
  return PickOptionsDialog(state, clips, kHotOptionsCaption, kHotKindWord);
}

PickOptionsDialog PickOptionsDialog::ForColdPick(ProgramState& state, ClipPlayer& clips) {
  return PickOptionsDialog(state, clips, kColdOptionsCaption, kColdKindWord);
}

PickOptionsDialog PickOptionsDialog::ForStatistics(ProgramState& state, ClipPlayer& clips) {
  return PickOptionsDialog(state, clips, kStatsOptionsCaption, "");
}

PickOptions& PickOptionsDialog::Record() {
  if (kindWord_ == kColdKindWord) return state_.coldPick;
  if (kindWord_ == kHotKindWord) return state_.hotPick;
  return state_.statistics;
}

void PickOptionsDialog::ClickNumbers() {
  if (state_.soundOn != 0) clips_.PlayClip(ClipClick);
  numbersChecked_ = true;
  pairsChecked_ = false;
}

void PickOptionsDialog::ClickPairs() {
  if (state_.soundOn != 0) clips_.PlayClip(ClipClick);
  numbersChecked_ = false;
  pairsChecked_ = true;
}

void PickOptionsDialog::ClickBonusYes() {
  if (state_.soundOn != 0) clips_.PlayClip(ClipClick);
  useBonus_ = 1;
}

void PickOptionsDialog::ClickBonusNo() {
  if (state_.soundOn != 0) clips_.PlayClip(ClipClick);
  useBonus_ = 0;
}

bool PickOptionsDialog::Ok() {
  auto refuse = [this](std::string why) {
    refusal_ = std::move(why);
    return false;
  };
  // Both texts are parsed before either is judged, and the start is reported first: with both
  // unreadable, only the start's message appears.
  const std::optional<DrawDate> end = ParseDrawDate(endText_);
  const std::optional<DrawDate> start = ParseDrawDate(startText_);
  if (!start) return refuse(Format("The start date \"%s\" is not a date: write it %s, as 05/15/96.",
                                   startText_.c_str(), kDateFormText));
  if (!end) return refuse(Format("The end date \"%s\" is not a date: write it %s, as 05/15/96.", endText_.c_str(),
                                 kDateFormText));
  // Strictly later, so a range of one day, 05/15/96 to 05/15/96, is refused.
  if (!IsLater(*end, *start)) return refuse("The end date must come after the start date.");
  // Without drawings there is no newest or oldest to keep the range within.
  const auto& draws = state_.database.draws;
  // Must come before the two range checks: front() and back() of an empty table are undefined.
  if (state_.databaseOpen == 0 || draws.empty()) return refuse("The database holds no drawings to count.");
  // The table is kept newest first.
  if (IsLater(*end, draws.front().date)) {
    return refuse(Format("The end date is after the newest drawing, %s.", FormatDrawDate(draws.front().date).c_str()));
  }
  if (IsEarlier(*start, draws.back().date)) {
    return refuse(
        Format("The start date is before the oldest drawing, %s.", FormatDrawDate(draws.back().date).c_str()));
  }
  // A range between two drawings would give charts and picks of nothing.
  if (FindDrawRange(state_.database, *end, *start).empty()) return refuse("No drawing lies between these dates.");
  refusal_.clear();

  PickOptions& record = Record();
  if (statistics_) {
    // FrequencyPick reads useBonus too, so the answer given for the statistics also bears on the
    // hot and cold picks.
    state_.useBonus = useBonus_;
    record.mode = 2;
  } else {
    // Without a checked numbers radio the record gets pairs, so a pick leaves here with mode 0 or
    // 1, the two values FrequencyPick acts on.
    record.mode = numbersChecked_ ? 0 : 1;
  }
  record.endDate = *end;
  record.startDate = *start;
  return true;
}

}  // namespace pelmora
