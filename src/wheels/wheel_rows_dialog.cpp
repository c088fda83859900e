// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_rows_dialog.h"

#include <algorithm>

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

namespace {

// ticketCount is a signed 16-bit field.
constexpr int kMaxRows = 32767;

}  // namespace

// Nothing is grayed here: the grid's highest number is 60.
WheelRowsDialog::WheelRowsDialog(ProgramState& state, ClipPlayer& clips, MessageBox& messages,
                                 int pickSize)
    : NumberGridDialog(state, clips, pickSize, Format("%d", kGridBoxes), ChooseMoreCaption(pickSize)),
      messages_(messages) {
  WheelTable& wheel = state.importWheel.wheel;
  wheel.rows.clear();
  wheel.header.ticketCount = 0;
}

void WheelRowsDialog::SelectionChanged() {
  // Two-state boxes: a chosen box clicked again is simply unchecked.
  for (int number = 1; number <= kGridBoxes; ++number) {
    if (box(number) == BoxUnavailable) SetBox(number, BoxFree);
  }
  // The clicked box is the one whose state no longer agrees with the row.
  int checked = 0;
  int unchecked = 0;
  for (int number = 1; number <= kGridBoxes; ++number) {
    const bool inRow = std::find(row_.begin(), row_.end(), number) != row_.end();
    const bool chosen = box(number) == BoxChosen;
    if (chosen && !inRow && checked == 0) checked = number;
    if (!chosen && inRow && unchecked == 0) unchecked = number;
  }

  if (checked > state().importWheel.wheel.header.numbersToWheel) {
    SetBox(checked, BoxFree);
    // The box is seen unchecked while the message is up.
    Repaint();
    PlayClip(ClipAttention);
    messages_.Show(nullptr, kPositionTooHighText, kPositionTooHighCaption, kStyleExclamation);
    return;
  }
  PlayClip(ClipClick);
  int count = CountChosen();
  if (checked != 0) {
    row_.push_back(static_cast<int16_t>(checked));
  } else if (unchecked != 0) {
    row_.erase(std::find(row_.begin(), row_.end(), unchecked));
  }
  if (count == need()) {
    set_complete(true);
  } else if (complete()) {
    if (count > need() && checked != 0) {
      // At most p positions per row: the surplus click is undone.
      SetBox(checked, BoxFree);
      row_.pop_back();
      count -= 1;
    } else if (count < need()) {
      set_complete(false);
    }
  }
  SetRemainingCaption(count);
}

void WheelRowsDialog::Add() {
  if (!complete() || rowsEntered_ >= kMaxRows) return;
  WheelTable& wheel = state().importWheel.wheel;
  wheel.rows.insert(wheel.rows.end(), row_.begin(), row_.end());
  rowsEntered_ += 1;
  wheel.header.ticketCount = static_cast<int16_t>(rowsEntered_);
  set_complete(false);
  for (int16_t position : row_) SetBox(position, BoxFree);
  row_.clear();
  SetCaption(rowsEntered_ == 1 ? Format("%d Ticket Entered.", rowsEntered_)
                               : Format("%d Tickets Entered.", rowsEntered_));
}

bool WheelRowsDialog::Done() {
  if (rowsEntered_ == 0) return false;
  WheelHeader& header = state().importWheel.wheel.header;
  header.numbersPerTicket = static_cast<int16_t>(need());
  header.ticketCount = static_cast<int16_t>(rowsEntered_);
  return true;
}

}  // namespace pelmora
