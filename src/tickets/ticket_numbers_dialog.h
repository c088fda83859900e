// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Select Ticket Numbers dialog (template 998): tickets entered one at a
// time on the number grid. The pick size (5 or 6) and Numbers In Lotto may
// change until the first ticket is added; Done hands the tickets over as a
// new ticket set.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clip_player.h"
#include "common/program_state.h"
#include "wheels/number_grid.h"
#include "wheels/second_drum.h"

namespace pelmora {

inline constexpr int kTicketNumbersTemplate = 998;
inline constexpr const char* kTicketNumbersTitle = "Select Ticket Numbers";
inline constexpr int kPick5RadioId = 206;
inline constexpr int kPick6RadioId = 205;
inline constexpr int kAddButtonId = 895;
inline constexpr int kDoneButtonId = 894;
inline constexpr int kTicketEntryHelpContext = 259;

// What the dialog opens with: pick size 6 and "49", or the pick size and
// count of an open pick-5 or pick-6 database.
struct TicketEntryStart {
  int pickSize = 6;
  std::string numbersInLottoText = "49";
};
TicketEntryStart TicketEntryDefaults(const ProgramState& state);

class TicketNumbersDialog final : public NumberGridDialog {
 public:
  // Setup: caption, Numbers In Lotto shown, boxes above it unavailable, the
  // radio of the pick size checked.
  TicketNumbersDialog(ProgramState& state, ClipPlayer& clips, int pickSize,
                      std::string numbersInLottoText);

  void SelectionChanged() override;
  // Hot and Cold need an open database whose pick size is the ticket's
  // (a database without drawings passes).
  bool DatabaseCompatible() const override;
  std::string IncompatibleMessage() const override;

  // Spinner arrows; they do nothing once a ticket has been added.
  void SpinnerUp();
  void SpinnerDown();
  // Radio buttons 206 and 205. A refused switch leaves the pick size and
  // its radio as they were.
  void Pick5();
  void Pick6();
  // The dialog was activated or deactivated: the pick size and count follow
  // the open database (or the checked radio), with sound off meanwhile.
  void Activate();
  // Add (895): the complete selection becomes the next ticket of
  // state.ticketSet, ascending; does nothing while incomplete.
  void Add();
  // Add is enabled only for a complete ticket.
  bool addEnabled() const { return complete(); }
  // Done (894): false when no ticket was added (the dialog ends as Cancel);
  // otherwise fills the header and chosenNumbers, gives a game's tickets
  // their second-drum numbers and returns true (OK). A choice the tickets
  // cannot take returns false with refusal() saying why; the dialog then
  // stays open with its tickets.
  bool Done();
  // Done is enabled while no ticket was added (it then cancels) and, for a
  // game's tickets, once enough second-drum numbers are chosen.
  bool doneEnabled() const { return ticketsAdded_ == 0 || !secondDrumApplies() || secondDrum_->complete(); }
  // The second drum is the open game's while the pick size is its.
  bool secondDrumApplies() const { return secondDrum_ && need() == secondDrumPick_; }
  const std::string& refusal() const { return refusal_; }

  // The second-drum numbers, when the open database is a game of the
  // dialog's pick size whose tickets carry them (or numbers above 60).
  SecondDrumChoice* secondDrumChoice() { return secondDrum_ ? &*secondDrum_ : nullptr; }
  // Cancel (2): the tickets added so far are released.
  void Cancel();

  bool pick5Checked() const { return need() == 5; }
  bool pick6Checked() const { return need() != 5; }
  int ticketsAdded() const { return ticketsAdded_; }
  // From the first Add on, the pick size and Numbers In Lotto are fixed: the
  // radios and the spinner are shown disabled.
  bool pickSizeFixed() const { return ticketsAdded_ > 0; }

 private:
  // The open database's game, when the tickets need it, gives the grid its
  // boxes and the dialog its second drum.
  TicketNumbersDialog(ProgramState& state, ClipPlayer& clips, int pickSize, std::string numbersInLottoText,
                      std::optional<TicketGame> game);

  // The count the radio handlers move to: the database's when it is open
  // with pick size `kind`, else `fallback`.
  int TargetCount(int kind, int fallback) const;
  bool AllChosenAtMost(int number) const;

  int ticketsAdded_ = 0;
  std::optional<SecondDrumChoice> secondDrum_;
  int secondDrumPick_ = 0;
  std::string refusal_;
};

}  // namespace pelmora
