// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/winning_numbers_grid.h"

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

// Keeps a number grid whose unusable boxes stay gray through every change. The highest number goes
// to the base as text and is read back through NumbersInLotto. Graying waits for the constructor
// body because it needs excluded_ filled.
WinningNumbersGrid::WinningNumbersGrid(ProgramState& state, ClipPlayer& clips, int need,
                                       int highest, std::string setupCaption, int boxes,
                                       std::vector<int16_t> excluded)
    : NumberGridDialog(state, clips, need, Format("%d", highest), std::move(setupCaption), boxes),
      excluded_(std::move(excluded)) {
  GrayUnusable();
}

WinningNumbersGrid WinningNumbersGrid::ForWinningNumbers(ProgramState& state, ClipPlayer& clips,
                                                         int kind, int highest) {
  return WinningNumbersGrid(state, clips, kind, highest, kWinningNumbersSetupCaption,
                            GridBoxesFor(highest));
}

WinningNumbersGrid WinningNumbersGrid::ForBonusNumber(ProgramState& state, ClipPlayer& clips,
                                                      int highest, std::vector<int16_t> drawn) {
  return WinningNumbersGrid(state, clips, 1, highest, kBonusNumberSetupCaption,
                            GridBoxesFor(highest), std::move(drawn));
}

// The box count equals the highest number, so no box lies above it and nothing is grayed at the
// start.
WinningNumbersGrid WinningNumbersGrid::ForSecondDrum(ProgramState& state, ClipPlayer& clips,
                                                     int count, int highest) {
  return WinningNumbersGrid(state, clips, count, highest, ChooseMoreCaption(count), highest);
}

void WinningNumbersGrid::GrayUnusable() {
  SetBoxesAbove(NumbersInLotto(), BoxUnavailable);
  for (const int16_t number : excluded_) SetBox(number, BoxUnavailable);
}

// The order of steps matters. Graying comes first, so that a box the click has just freed is not
// among the chosen numbers; the tick order, the caption and the completion then work from that
// same list.
void WinningNumbersGrid::SelectionChanged() {
  const int lotto = NumbersInLotto();
  PlayClip(ClipClick);
  GrayUnusable();
  const std::vector<int16_t> checked = ChosenNumbers();
  const int count = static_cast<int>(checked.size());
  order_.Update(checked);
  SetRemainingCaption(count);
  ApplyCompletion(count, lotto);
  // Freeing the boxes after a completed selection frees the excluded ones too.
  GrayUnusable();
}

}  // namespace pelmora
