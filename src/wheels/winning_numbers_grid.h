// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids of the Enter Winning Numbers dialog (template 996) and the Enter
// Bonus Number dialog (988): a fixed highest number given by the caller (no
// Numbers In Lotto field, no spinner), the order of ticking kept. The date
// field, Simulate, Update Database and OK belong to the dialogs themselves.
// A game with a second drum has a grid of its own for it, one box a number
// of that drum.
//
// A number above the highest can never be chosen: every change grays those
// boxes again, so a click that freed one is undone at once. The bonus grid of
// a game whose bonus never equals a number drawn keeps the numbers just drawn
// grayed the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "common/program_state.h"
#include "wheels/number_grid.h"

namespace pelmora {

inline constexpr int kWinningNumbersTemplate = 996;
inline constexpr int kBonusNumberTemplate = 988;
inline constexpr const char* kWinningNumbersSetupCaption = "Select Winning Numbers";
inline constexpr const char* kBonusNumberSetupCaption = "Select Bonus Number";

class WinningNumbersGrid final : public NumberGridDialog {
 public:
  // need numbers out of 1..highest; the boxes above highest, and those of
  // `excluded`, are unavailable and the caption is `setupCaption` until the
  // first change. The grid holds `boxes` boxes.
  WinningNumbersGrid(ProgramState& state, ClipPlayer& clips, int need, int highest,
                     std::string setupCaption, int boxes = kGridBoxes,
                     std::vector<int16_t> excluded = {});

  // 996: `kind` numbers (5, 6 or 7) out of 1..highest, on 60 boxes or, for a
  // game above 60, one box a number.
  static WinningNumbersGrid ForWinningNumbers(ProgramState& state, ClipPlayer& clips, int kind,
                                              int highest);
  // 988: one number out of 1..highest (the open database's count). A number
  // just drawn may be the bonus too, unless it is `drawn` to a game whose
  // bonus differs from them.
  static WinningNumbersGrid ForBonusNumber(ProgramState& state, ClipPlayer& clips, int highest,
                                           std::vector<int16_t> drawn = {});
  // The second drum of 996: `count` numbers out of 1..highest, one box each.
  static WinningNumbersGrid ForSecondDrum(ProgramState& state, ClipPlayer& clips, int count,
                                          int highest);

  void SelectionChanged() override;

  int highest() const { return NumbersInLotto(); }
  // The dialog's OK is enabled only for a complete selection.
  bool okEnabled() const { return complete(); }
  // The ticked numbers in the order they were ticked, oldest first.
  const std::vector<int16_t>& entryOrder() const { return order_.entries(); }

 private:
  // Grays the boxes above the highest number and the excluded ones.
  void GrayUnusable();

  std::vector<int16_t> excluded_;
  SelectionOrder order_;
};

}  // namespace pelmora
