// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/delete_drawing_dialog.h"

#include <algorithm>
#include <utility>

#include "common/sound_clips.h"
#include "common/text_format.h"
#include "history/draw_database.h"

namespace pelmora {

// Holds a position in the table of drawings, newest first, and turns that drawing into texts.
// Stepping wraps around at both ends, and a deletion corrects the position before and after the
// callback runs. The text methods test only for an empty table, so the position must stay below
// the count otherwise. The two free functions work as a pair around deletions: the first notes
// which ranges end on the newest drawing, the second moves those to the new newest.
DeleteDrawingDialog::DeleteDrawingDialog(DrawDatabase& db, ClipPlayer& clips, std::function<void()> tableChanged)
    : db_(db), clips_(clips), tableChanged_(std::move(tableChanged)) {}

std::string DeleteDrawingDialog::dateText() const {
  if (db_.draws.empty()) return std::string();
  return FormatDrawDate(db_.draws[static_cast<size_t>(index_)].date);
}

std::string DeleteDrawingDialog::numbersText() const {
  if (db_.draws.empty()) return std::string();
  const DrawRecord& record = db_.draws[static_cast<size_t>(index_)];
  std::string text;
  // The clamp keeps an odd kind from running past seven numbers. A kind of 5 with 3, 12, 20, 31
  // and 44 gives "03,12,20,31,44".
  for (int i = 0; i < std::clamp<int>(db_.kind, 0, 7); ++i) {
    if (i > 0) text += ",";
    text += TwoDigits(record.numbers[static_cast<size_t>(i)]);
  }
  return text;
}

std::string DeleteDrawingDialog::bonusText() const {
  if (db_.draws.empty() || db_.hasBonus == 0) return std::string();
  return TwoDigits(db_.draws[static_cast<size_t>(index_)].bonus);
}

std::string DeleteDrawingDialog::extraText() const {
  if (db_.draws.empty() || !db_.game.hasExtra()) return std::string();
  const DrawRecord& record = db_.draws[static_cast<size_t>(index_)];
  std::string text;
  for (int i = 0; i < std::clamp<int>(db_.game.extraCount, 0, kMaxExtraNumbers); ++i) {
    if (i > 0) text += ",";
    text += TwoDigits(record.extra[static_cast<size_t>(i)]);
  }
  return text;
}

void DeleteDrawingDialog::Previous() {
  const int count = db_.count();
  // With three drawings the index goes 0, 1, 2 and back to 0. An empty table leaves it alone,
  // though the click is still played.
  if (count > 0) index_ = index_ + 1 < count ? index_ + 1 : 0;
  clips_.PlayClip(ClipClick);
}

void DeleteDrawingDialog::Next() {
  const int count = db_.count();
  // The other way round: 0, 2, 1, 0.
  if (count > 0) index_ = index_ > 0 ? index_ - 1 : count - 1;
  clips_.PlayClip(ClipClick);
}

void DeleteDrawingDialog::Delete() {
  // The last drawing is never removed; no sound is played and the callback is not run.
  if (db_.count() < 2) return;
  RemoveDraw(db_, index_);
  // Deleting index 2 of three leaves two, so the index becomes 1; deleting index 0 keeps 0, now
  // the next older drawing.
  index_ = std::min(index_, db_.count() - 1);
  clips_.PlayClip(ClipClick);
  // Calling an empty std::function would throw.
  if (tableChanged_) tableChanged_();
  // Writing the deletion may have brought in drawings another program
  // added or removed meanwhile.
  index_ = std::clamp(index_, 0, std::max(0, db_.count() - 1));
}

void DeleteDrawingDialog::Help(HelpViewer& help) const { help.ShowContext(kDeleteDrawingHelpContext); }

// Must run before the deletion, while the old newest drawing is still at the front. An empty table
// notes nothing.
RangesEndingOnNewest NoteRangesEndingOnNewest(const ProgramState& state) {
  RangesEndingOnNewest noted;
  if (state.database.draws.empty()) return noted;
  const DrawDate& newest = state.database.draws.front().date;
  noted.hotPick = IsSameDate(state.hotPick.endDate, newest);
  noted.coldPick = IsSameDate(state.coldPick.endDate, newest);
  noted.statistics = IsSameDate(state.statistics.endDate, newest);
  return noted;
}

void MoveRangesToNewest(ProgramState& state, const RangesEndingOnNewest& noted) {
  if (state.database.draws.empty()) return;
  const DrawDate& newest = state.database.draws.front().date;
  // The pairs hold pointers into state, so the changes below reach the caller's ranges.
  for (auto [options, moved] : {std::pair{&state.hotPick, noted.hotPick}, std::pair{&state.coldPick, noted.coldPick},
                                std::pair{&state.statistics, noted.statistics}}) {
    if (!moved) continue;
    options->endDate = newest;
    // If a range starts on day 10 and the newest drawing is now of day 8, both ends become day 8.
    if (IsLater(options->startDate, options->endDate)) options->startDate = options->endDate;
  }
}

}  // namespace pelmora
