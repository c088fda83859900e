// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/winning_numbers_grid.h"

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

WinningNumbersGrid::WinningNumbersGrid(ProgramState& state, ClipPlayer& clips, int need,
                                       int highest, std::string setupCaption)
    : NumberGridDialog(state, clips, need, Format("%d", highest), std::move(setupCaption)) {
  GrayUnusable();
}

WinningNumbersGrid WinningNumbersGrid::ForWinningNumbers(ProgramState& state, ClipPlayer& clips,
                                                         int kind, int highest) {
  return WinningNumbersGrid(state, clips, kind, highest, kWinningNumbersSetupCaption);
}

WinningNumbersGrid WinningNumbersGrid::ForBonusNumber(ProgramState& state, ClipPlayer& clips,
                                                      int highest) {
  return WinningNumbersGrid(state, clips, 1, highest, kBonusNumberSetupCaption);
}

void WinningNumbersGrid::GrayUnusable() {
  SetBoxesAbove(NumbersInLotto(), BoxUnavailable);
}

void WinningNumbersGrid::SelectionChanged() {
  const int lotto = NumbersInLotto();
  PlayClip(ClipClick);
  GrayUnusable();
  const std::vector<int16_t> checked = ChosenNumbers();
  const int count = static_cast<int>(checked.size());
  order_.Update(checked);
  SetRemainingCaption(count);
  ApplyCompletion(count, lotto);
}

}  // namespace pelmora
