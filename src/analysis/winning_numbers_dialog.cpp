// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/winning_numbers_dialog.h"

#include <algorithm>
#include <ctime>

#include "common/draw_date.h"
#include "common/sound_clips.h"
#include "common/text_format.h"
#include "history/winning_draw.h"

namespace pelmora {

// Takes one drawing from the user, checks it and hands it on through the program state. The entry
// size comes from the open database, else the open ticket file, else 6 of 60. Main numbers, an
// optional second-drum grid and the date text meet in the dialog's Ok, which may ask about a
// repeated date and run the bonus entry before accepting. state.winningDraw is written only on
// acceptance, and the return code tells the caller whether a database update was chosen; the
// database itself is not changed here.
WinningEntryStart WinningEntryDefaults(const ProgramState& state) {
  if (state.databaseOpen != 0) return {state.database.kind, state.database.numbersInLotto};
  if (state.ticketFileOpen != 0) return {state.ticketSet.numbersPerTicket(), 60};
  return {6, 60};
}

std::string SameDateQuestion(const DrawDate& date) {
  return Format("A drawing dated %s is already in the database.  Add this one too ?",
                FormatDrawDate(date).c_str());
}

std::string DateText(int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  DrawDate date;
  date.month = static_cast<int8_t>(local.tm_mon + 1);
  date.day = static_cast<int8_t>(local.tm_mday);
  // tm_year counts from 1900, so 2024 arrives as 124 and is stored as 24; tm_mon counts from 0,
  // hence the 1 added to the month.
  date.year = static_cast<int16_t>((local.tm_year + 1900) % 100);
  return FormatDrawDate(date);
}

std::vector<int16_t> BonusNumbersKeptApart(const DrawDatabase& db, const std::vector<int16_t>& drawn) {
  if (db.game.bonusDistinct == 0) return {};
  return drawn;
}

BonusNumberDialog::BonusNumberDialog(ProgramState& state, ClipPlayer& clips, int highest,
                                     std::vector<int16_t> drawn)
    : grid_(WinningNumbersGrid::ForBonusNumber(state, clips, highest, std::move(drawn))) {}

bool BonusNumberDialog::Ok() {
  if (!grid_.complete() || grid_.entryOrder().empty()) return false;
  const int16_t number = grid_.entryOrder().front();
  if (number < 1 || number > grid_.highest()) return false;
  bonus_ = number;
  return true;
}

// The parameter's text is moved into today_, so dateText_ is filled from the member and needs
// today_ to be declared before it.
WinningNumbersDialog::WinningNumbersDialog(ProgramState& state, ClipPlayer& clips, Services services,
                                           int kind, int highest, std::string today)
    : state_(state),
      clips_(clips),
      services_(std::move(services)),
      grid_(WinningNumbersGrid::ForWinningNumbers(state, clips, kind, highest)),
      today_(std::move(today)),
      dateText_(today_) {
  const DrawDatabase& db = state_.database;
  if (state_.databaseOpen != 0 && db.game.hasExtra()) {
    const int count = std::clamp<int>(db.game.extraCount, 1, kMaxExtraNumbers);
    // Raised to at least count, since a grid with fewer boxes than numbers needed could never be
    // completed and OK would stay disabled.
    const int highest = std::clamp<int>(db.game.extraHighest, count, kHighestExtraNumber);
    extraGrid_ = std::make_unique<WinningNumbersGrid>(state_, clips_, count, highest, ChooseMoreCaption(count), highest);
    extraName_ = db.game.extraName;
  }
}

std::string WinningNumbersDialog::caption() const {
  // The second grid speaks only once the main grid is complete; with 2 needed and 1 chosen it asks
  // for 1 more.
  if (!grid_.complete() || !extraGrid_ || extraGrid_->complete()) return grid_.caption();
  return Format("Choose %d More %s", extraGrid_->need() - extraGrid_->CountChosen(), extraName_.c_str());
}

bool WinningNumbersDialog::okEnabled() const { return grid_.complete() && (!extraGrid_ || extraGrid_->complete()); }

// The text is kept whole, so that a paste longer than the field is refused
// at OK rather than cut to a date that was not meant.
void WinningNumbersDialog::SetDateText(std::string text) { dateText_ = std::move(text); }

void WinningNumbersDialog::PlayClip(SoundClip clip) {
  if (state_.soundOn != 0) clips_.PlayClip(clip);
}

void WinningNumbersDialog::Simulate(PickServices& picks) {
  QuickPick(grid_, picks);
  if (!extraGrid_) return;
  // Filters are for the main drum's tickets, never the second drum's numbers.
  PickServices plain{picks.messages, picks.random, picks.clock, picks.processing, picks.owner};
  // plain refers to the same generator, so this pick continues the random sequence where the main
  // pick left it; swapping the calls could change both results.
  QuickPick(*extraGrid_, plain);
}

void WinningNumbersDialog::ClickUpdateDatabase() {
  if (state_.databaseOpen == 0) {
    update_ = BoxUnavailable;
    PlayClip(ClipAttention);
    PlayClip(ClipNoDatabase);
    services_.messages.Show(services_.owner, kNoDatabaseText, kNoDatabaseCaption, kStyleInformation);
    return;
  }
  // Ticked and unticked in turn; the grayed look is skipped.
  update_ = update_ == BoxChosen ? BoxFree : BoxChosen;
  PlayClip(ClipClick);
}

// Refusals come in a fixed order: incomplete numbers, bad date, repeated date, bonus. A bad date
// is reset to today's, whereas declining the repeated date or the bonus keeps the text as typed.
int WinningNumbersDialog::Ok() {
  if (!okEnabled()) return kEndStayOpen;
  // A pasted line break is said in words, with sound on or off: the clips
  // alone would not tell why the date is refused.
  if (HasControlCharacter(dateText_)) {
    services_.messages.Show(services_.owner, kDateOnOneLineText, kBadDateCaption, kStyleInformation);
    dateText_ = today_;
    return kEndStayOpen;
  }
  const std::optional<DrawDate> date = ParseDrawDate(dateText_);
  if (!date) {
    if (state_.soundOn != 0) {
      PlayClip(ClipAttention);
      PlayClip(ClipBadDate);
    } else {
      services_.messages.Show(services_.owner, kBadDateText, kBadDateCaption, kStyleInformation);
    }
    dateText_ = today_;
    return kEndStayOpen;
  }

  DrawRecord drawing;
  drawing.date = *date;
  const std::vector<int16_t>& order = grid_.entryOrder();
  const size_t count = std::min(order.size(), drawing.numbers.size());
  std::copy_n(order.begin(), count, drawing.numbers.begin());
  drawing.bonus = 0;
  if (extraGrid_) {
    const std::vector<int16_t>& extra = extraGrid_->entryOrder();
    std::copy_n(extra.begin(), std::min(extra.size(), drawing.extra.size()), drawing.extra.begin());
  }
  // Set before the questions below, so after a refusal there drawing_ holds the attempt while
  // state_.winningDraw keeps its earlier value.
  drawing_ = drawing;

  if (update_ == BoxChosen && state_.databaseOpen != 0) {
    const DrawDatabase& db = state_.database;
    // A second drawing of one day would reorder equal dates and break the
    // date ranges: only when the player means it.
    if (HasDrawingDated(db, drawing.date) &&
        services_.messages.Show(services_.owner, SameDateQuestion(drawing.date),
                                kSameDateCaption, kStyleYesNoQuestion) != kAnswerYes) {
      return kEndStayOpen;
    }
    if (db.hasBonus != 0) {
      const std::vector<int16_t> drawn(drawing.numbers.begin(), drawing.numbers.begin() + count);
      // With no runBonus callback the result is empty, and the dialog stays open as it does when
      // no bonus is returned.
      const std::optional<int16_t> bonus =
          services_.runBonus ? services_.runBonus(drawn, db.numbersInLotto) : std::nullopt;
      if (!bonus) return kEndStayOpen;
      drawing_.bonus = *bonus;
    }
    state_.winningDraw = drawing_;
    return kEndUpdateDatabase;
  }
  // Without an update the bonus is not asked for, so the drawing goes out with bonus 0 even if the
  // open database has bonus numbers.
  state_.winningDraw = drawing_;
  return kEndOk;
}

}  // namespace pelmora
