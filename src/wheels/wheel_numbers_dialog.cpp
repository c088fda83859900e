// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_numbers_dialog.h"

#include <algorithm>
#include <cctype>

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

namespace {

// Holds the logic for choosing the numbers that fill a wheel, with the pick size taken from the
// ticket set's header. Each change of selection updates the order of checking, the caption and the
// completion state; Ok then copies that order into the ticket set. Activate brings the Numbers In
// Lotto field into line with a fitting open database. CheckKeysForGame is a separate question that
// Ok does not ask, so the caller has to put it before accepting.
bool EndsWithPick5Extension(const std::string& path) {
  if (path.size() < 3) return false;
  std::string tail = path.substr(path.size() - 3);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == "wl5";
}

}  // namespace

std::string WheelNumbersInLottoText(const ProgramState& state, const std::string& path) {
  const bool pick5 = EndsWithPick5Extension(path);
  const int kind = pick5 ? 5 : 6;
  if (state.databaseOpen != 0 && state.database.kind == kind) {
    return Format("%d", state.database.numbersInLotto);
  }
  return pick5 ? "39" : "49";
}

// Delegates so that the game is looked up once and serves both the grid and the second drum. The
// base class is initialized first, so it reads the game before secondDrum_ takes it by move.
WheelNumbersDialog::WheelNumbersDialog(ProgramState& state, ClipPlayer& clips, int need,
                                       std::string numbersInLottoText)
    : WheelNumbersDialog(state, clips, need, std::move(numbersInLottoText),
                         OpenWheelGame(state, state.ticketSet.header.numbersPerTicket)) {}

// A game above 60 numbers gets one box a number.
WheelNumbersDialog::WheelNumbersDialog(ProgramState& state, ClipPlayer& clips, int need,
                                       std::string numbersInLottoText, std::optional<TicketGame> game)
    : NumberGridDialog(state, clips, need, std::move(numbersInLottoText), ChooseMoreCaption(need),
                       game ? GridBoxesFor(game->highestNumber) : kGridBoxes),
      secondDrum_(std::move(game)) {}

void WheelNumbersDialog::SelectionChanged() {
  const int lotto = NumbersInLotto();
  PlayClip(ClipClick);
  const std::vector<int16_t> checked = ChosenNumbers();
  const int count = static_cast<int>(checked.size());
  // Gets the whole checked set, which comes from the grid and does not itself tell the order of
  // checking; order_ keeps that.
  order_.Update(checked);
  SetRemainingCaption(count);
  ApplyCompletion(count, lotto);
}

bool WheelNumbersDialog::DatabaseCompatible() const {
  const ProgramState& s = state();
  return s.databaseOpen != 0 && s.database.kind == s.ticketSet.header.numbersPerTicket &&
         s.database.count() > 0;
}

std::string WheelNumbersDialog::IncompatibleMessage() const {
  return "You Have Selected a Database Which Is NOT Compatible With This Wheeling System.";
}

void WheelNumbersDialog::Activate() {
  ProgramState& s = state();
  // Lasts until the function returns, so it also covers the steps below.
  SoundOffScope quiet(s);
  if (s.databaseOpen == 0 || s.database.kind != s.ticketSet.header.numbersPerTicket) return;
  const int highest = s.database.numbersInLotto;
  const int lotto = NumbersInLotto();
  if (lotto > highest) {
    FreeUnavailable(1, highest);
    // Sets the text one off and lets the ordinary step do the last move. With 49 shown and a
    // database of 39, the text becomes 40 and StepDown follows; going from 39 to 49 it becomes 48
    // and StepUp follows.
    SetNumbersInLottoText(Format("%d", highest + 1));
    StepDown();
  } else if (lotto < highest) {
    FreeUnavailable(1, highest);
    SetNumbersInLottoText(Format("%d", highest - 1));
    StepUp();
  }
}

Status WheelNumbersDialog::CheckKeysForGame(size_t keys) const {
  // A pick size of 0 gives no length to compare with, so any number of keys passes.
  if (!secondDrum_ || secondDrum_->game().pickSize == 0) return Status::Ok();
  const int pick = state().ticketSet.header.numbersPerTicket + static_cast<int>(keys);
  const int game = secondDrum_->game().pickSize;
  if (pick == game) return Status::Ok();
  // Keys lengthen each ticket: a wheel of 5 in a game of 6 wants one key.
  const int wanted = game - state().ticketSet.header.numbersPerTicket;
  // The wheel alone already fills the game's drawing. A wheel of 6 with one key makes 7 in a game
  // of 6, and no number of keys would help.
  if (wanted <= 0) {
    return Status::Fail(Format("The game draws %d numbers, and the tickets would hold %d: key numbers do not fit them.",
                               game, pick));
  }
  return Status::Fail(Format("The game draws %d numbers, and the tickets would hold %d: give %d key %s.", game, pick,
                             wanted, wanted == 1 ? "number" : "numbers"));
}

bool WheelNumbersDialog::Ok() {
  if (!okEnabled()) return false;
  auto& chosen = state().ticketSet.chosenNumbers;
  const auto& order = entryOrder();
  // The smallest of the three bounds keeps the copy inside both containers, and a negative need
  // counts as 0. Slots from n on keep their earlier values.
  const size_t n = std::min({order.size(), static_cast<size_t>(std::max(need(), 0)), chosen.size()});
  std::copy_n(order.begin(), n, chosen.begin());
  return true;
}

}  // namespace pelmora
