// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Select Wheel Numbers dialog (template 997): the player checks exactly
// need (= the wheel's numbersToWheel) numbers; the order of checking decides
// which number fills which wheel position.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "common/program_state.h"
#include "wheels/number_grid.h"
#include "wheels/second_drum.h"

namespace pelmora {

inline constexpr int kWheelNumbersTemplate = 997;
inline constexpr const char* kWheelNumbersTitle = "Select Wheel Numbers";

// The Numbers In Lotto text the dialog opens with for the wheel file `path`:
// the open database's count when its pick size fits the wheel ("wl5": kind
// 5; any other: kind 6), else "39" for a ".wl5" wheel and "49" otherwise.
std::string WheelNumbersInLottoText(const ProgramState& state, const std::string& path);

class WheelNumbersDialog final : public NumberGridDialog {
 public:
  // Setup: caption "Choose %d More Numbers" with need, the text shown and the
  // boxes above it unavailable. The wheel's pick size is read from the
  // header of state.ticketSet.
  WheelNumbersDialog(ProgramState& state, ClipPlayer& clips, int need,
                     std::string numbersInLottoText);

  void SelectionChanged() override;
  // Hot and Cold need an open database of the wheel's pick size holding at
  // least one drawing.
  bool DatabaseCompatible() const override;
  std::string IncompatibleMessage() const override;

  // Spinner arrows 913 and 914.
  void SpinnerUp() { StepUp(); }
  void SpinnerDown() { StepDown(); }
  // The dialog was activated or deactivated: follow the open database's
  // count when it fits the wheel, with sound off meanwhile.
  void Activate();
  // OK: false when the selection is not complete (the dialog then ends as
  // Cancel); otherwise copies the order of choice into the first need slots
  // of state.ticketSet.chosenNumbers and returns true. Expanding the wheel
  // is the caller's next step.
  bool Ok();
  // OK is enabled only for a complete selection (the second drum's too), so
  // that Enter cannot end the dialog with a half-made one.
  bool okEnabled() const { return complete() && (!secondDrum_ || secondDrum_->complete()); }

  // The second-drum numbers, when the open database is a game whose tickets
  // carry them (or numbers above 60) and whose pick size is the wheel's, or
  // the wheel's with one or two key numbers.
  SecondDrumChoice* secondDrumChoice() { return secondDrum_ ? &*secondDrum_ : nullptr; }
  const std::optional<SecondDrumChoice>& secondDrum() const { return secondDrum_; }
  // With `keys` key numbers the tickets must be as long as the game's
  // drawings; a sentence saying how many keys it takes otherwise.
  Status CheckKeysForGame(size_t keys) const;

  // The checked numbers in the order they were checked, oldest first.
  const std::vector<int16_t>& entryOrder() const { return order_.entries(); }

 private:
  // The open database's game, when the tickets need it, gives the grid its
  // boxes and the dialog its second drum.
  WheelNumbersDialog(ProgramState& state, ClipPlayer& clips, int need, std::string numbersInLottoText,
                     std::optional<TicketGame> game);

  SelectionOrder order_;
  std::optional<SecondDrumChoice> secondDrum_;
};

}  // namespace pelmora
