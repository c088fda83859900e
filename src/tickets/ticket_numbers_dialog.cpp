// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_numbers_dialog.h"

#include <algorithm>
#include <vector>

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

// Collects tickets one at a time from the number grid and builds the program's ticket set from
// them. SelectionChanged recounts the grid and settles whether a ticket is complete; Add then
// appends its numbers to state().ticketSet, so the set changes while the dialog is still open.
// Done fills in the header and the second drum, and Cancel empties the list. ticketsAdded_ ties
// the steps together: above zero it locks the pick size, because Add finds a ticket's place by
// multiplying it with need().
TicketEntryStart TicketEntryDefaults(const ProgramState& state) {
  TicketEntryStart start;
  if (state.databaseOpen != 0 && (state.database.kind == 5 || state.database.kind == 6)) {
    start.pickSize = state.database.kind;
    start.numbersInLottoText = Format("%d", state.database.numbersInLotto);
  }
  return start;
}

TicketNumbersDialog::TicketNumbersDialog(ProgramState& state, ClipPlayer& clips, int pickSize,
                                         std::string numbersInLottoText)
    : TicketNumbersDialog(state, clips, pickSize, std::move(numbersInLottoText), OpenTicketGame(state, pickSize)) {}

// A game above 60 numbers gets one box a number.
TicketNumbersDialog::TicketNumbersDialog(ProgramState& state, ClipPlayer& clips, int pickSize,
                                         std::string numbersInLottoText, std::optional<TicketGame> game)
    : NumberGridDialog(state, clips, pickSize, std::move(numbersInLottoText), ChooseMoreCaption(pickSize),
                       game ? GridBoxesFor(game->highestNumber) : kGridBoxes) {
  // The pick size is kept beside the game so that changing the radio only suspends the second
  // drum: secondDrumApplies() is false at the other size and true again after switching back.
  if (game) {
    secondDrum_.emplace(std::move(*game));
    secondDrumPick_ = pickSize;
  }
}

void TicketNumbersDialog::SelectionChanged() {
  const int lotto = NumbersInLotto();
  PlayClip(ClipClick);
  // A number above Numbers In Lotto is dropped on the next change.
  SetBoxesAbove(lotto, BoxUnavailable);
  // Counted after the boxes above the limit are cleared: six checked numbers with 45 among them
  // become five when the count falls to 44.
  const int count = CountChosen();
  SetRemainingCaption(count);
  ApplyCompletion(count, lotto);
}

bool TicketNumbersDialog::DatabaseCompatible() const {
  return state().databaseOpen != 0 && state().database.kind == need();
}

std::string TicketNumbersDialog::IncompatibleMessage() const {
  return "You Have Selected a Database Which Is NOT Compatible With This Type of Ticket.";
}

void TicketNumbersDialog::SpinnerUp() {
  if (ticketsAdded_ == 0) StepUp();
}

void TicketNumbersDialog::SpinnerDown() {
  if (ticketsAdded_ == 0) StepDown();
}

int TicketNumbersDialog::TargetCount(int kind, int fallback) const {
  const ProgramState& s = state();
  return s.databaseOpen != 0 && s.database.kind == kind ? s.database.numbersInLotto : fallback;
}

bool TicketNumbersDialog::AllChosenAtMost(int number) const {
  const std::vector<int16_t> chosen = ChosenNumbers();
  return std::all_of(chosen.begin(), chosen.end(), [&](int16_t n) { return n <= number; });
}

void TicketNumbersDialog::Pick5() {
  const int target = TargetCount(5, 39);
  // Six checked numbers cannot become a five-number ticket, so the switch is refused before need()
  // changes.
  if (ticketsAdded_ != 0 || CountChosen() > 5) return;  // the pick size stays
  set_need(5);
  if (AllChosenAtMost(target)) {
    // Leaves the target and grays the numbers above it; the boxes between an
    // old, lower count and the target stay as they were.
    SetNumbersInLottoText(Format("%d", target + 1));
    StepDown();
  } else {
    // A checked number lies above the target, say 42 against 39, so Numbers In Lotto stays and the
    // selection is only counted anew.
    SelectionChanged();
  }
}

void TicketNumbersDialog::Pick6() {
  const int target = TargetCount(6, 49);
  if (ticketsAdded_ != 0) return;  // the pick size stays
  set_need(6);
  if (AllChosenAtMost(target) && CountChosen() <= 6) {
    // Going from 39 to 49 frees boxes 40 to 49; a count already at the target or above frees none
    // here.
    for (int number = NumbersInLotto() + 1; number <= target; ++number) SetBox(number, BoxFree);
    SetNumbersInLottoText(Format("%d", target + 1));
    StepDown();
  } else {
    SelectionChanged();
  }
}

void TicketNumbersDialog::Activate() {
  ProgramState& s = state();
  SoundOffScope quiet(s);
  // An open database decides, and a kind other than 5 leads to Pick6; without one the current
  // radio is applied again.
  const bool pick5 = s.databaseOpen != 0 ? s.database.kind == 5 : pick5Checked();
  if (pick5) {
    Pick5();
  } else {
    Pick6();
  }
}

void TicketNumbersDialog::Add() {
  if (!complete()) return;
  const int lotto = std::min(NumbersInLotto(), boxCount());
  std::vector<int16_t> numbers;
  for (int number = 1; number <= lotto; ++number) {
    if (box(number) == BoxChosen) numbers.push_back(static_cast<int16_t>(number));
  }
  // Every ticket of the set holds exactly need numbers.
  if (static_cast<int>(numbers.size()) != need()) return;

  ticketsAdded_ += 1;
  // For the third pick-5 ticket the list is cut to 2 * 5 = 10 numbers before five are appended;
  // for the first it is cut to 0.
  TicketSet& set = state().ticketSet;
  // The tickets of this dialog come first; nothing left from an earlier set stays.
  set.tickets.resize(static_cast<size_t>(ticketsAdded_ - 1) * static_cast<size_t>(need()));
  set.tickets.insert(set.tickets.end(), numbers.begin(), numbers.end());
  for (int number = 1; number <= lotto; ++number) SetBox(number, BoxFree);
  set_complete(false);
  set.header.ticketCount = static_cast<int16_t>(ticketsAdded_);
  SetCaption(ticketsAdded_ == 1 ? Format("%d Ticket Entered.", ticketsAdded_)
                                : Format("%d Tickets Entered.", ticketsAdded_));
}

bool TicketNumbersDialog::Done() {
  // False with an empty refusal() means that no ticket was added, so an old reason must not
  // linger.
  refusal_.clear();
  if (ticketsAdded_ == 0) return false;
  TicketSet& set = state().ticketSet;
  set.header.numbersPerTicket = static_cast<int16_t>(need());
  set.chosenNumbers.fill(0);
  size_t distinct = 0;
  // Takes each number once, in order of first appearance: 1 2 3 4 5 and 3 4 5 6 7 give seven. When
  // chosenNumbers is full, further numbers are passed over and numbersToWheel stops at its size.
  for (int16_t number : set.tickets) {
    const auto used = set.chosenNumbers.begin() + static_cast<std::ptrdiff_t>(distinct);
    if (std::find(set.chosenNumbers.begin(), used, number) == used &&
        distinct < set.chosenNumbers.size()) {
      set.chosenNumbers[distinct++] = number;
    }
  }
  set.header.numbersToWheel = static_cast<int16_t>(distinct);
  set.header.guaranteeMatch = 0;
  set.header.guaranteeIf = 0;
  // The game's tickets, when they are of its pick size.
  if (secondDrumApplies()) {
    if (Status added = AddSecondDrum(set, secondDrum_->game(), secondDrum_->numbers(), secondDrum_->play()); !added) {
      refusal_ = added.reason();
      return false;
    }
  }
  return true;
}

void TicketNumbersDialog::Cancel() {
  // With nothing added, the set in state() is not this dialog's and is left alone.
  if (ticketsAdded_ == 0) return;
  TicketSet& set = state().ticketSet;
  set.tickets.clear();
  set.header.ticketCount = 0;
}

}  // namespace pelmora
