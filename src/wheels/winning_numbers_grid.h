// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids of the Enter Winning Numbers dialog (template 996) and the Enter
// Bonus Number dialog (988): a fixed highest number given by the caller (no
// Numbers In Lotto field, no spinner), the order of ticking kept. The date
// field, Simulate, Update Database and OK belong to the dialogs themselves.
//
// A number above the highest can never be chosen: every change grays those
// boxes again, so a click that freed one is undone at once. The bonus grid
// also keeps the numbers just drawn grayed, since the bonus comes out of the
// same drum after them.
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
  // need numbers out of 1..highest; the boxes above highest are unavailable
  // and the caption is `setupCaption` until the first change.
  WinningNumbersGrid(ProgramState& state, ClipPlayer& clips, int need, int highest,
                     std::string setupCaption);

  // 996: `kind` numbers (5, 6 or 7) out of 1..highest.
  static WinningNumbersGrid ForWinningNumbers(ProgramState& state, ClipPlayer& clips, int kind,
                                              int highest);
  // 988: one number out of 1..highest (the open database's count). A number
  // just drawn may be the bonus too: some games draw the bonus from a drum
  // of its own.
  static WinningNumbersGrid ForBonusNumber(ProgramState& state, ClipPlayer& clips, int highest);

  void SelectionChanged() override;

  int highest() const { return NumbersInLotto(); }
  // The dialog's OK is enabled only for a complete selection.
  bool okEnabled() const { return complete(); }
  // The ticked numbers in the order they were ticked, oldest first.
  const std::vector<int16_t>& entryOrder() const { return order_.entries(); }

 private:
  // Grays the boxes above the highest number.
  void GrayUnusable();

  SelectionOrder order_;
};

}  // namespace pelmora
