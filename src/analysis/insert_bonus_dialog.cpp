// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/insert_bonus_dialog.h"

#include <algorithm>

#include "analysis/statistics.h"
#include "common/sound_clips.h"
#include "common/text_format.h"
#include "history/draw_database.h"

namespace pelmora {

namespace {

// A decimal number and nothing else (blanks around it allowed); -1 otherwise.
int ReadEntry(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  const size_t last = text.find_last_not_of(' ');
  int value = 0;
  for (size_t i = first; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = std::min(value * 10 + (text[i] - '0'), 100000);
  }
  return value;
}

}  // namespace

int HighestTicketBonus(const ProgramState& state) {
  return state.databaseOpen != 0 ? state.database.numbersInLotto : 49;
}

InsertBonusDialog::InsertBonusDialog(ProgramState& state, ClipPlayer& clips, PickServices& services)
    : state_(state), clips_(clips), services_(services), highest_(HighestTicketBonus(state)) {
  const TicketSet& set = state_.ticketSet;
  const size_t tickets = static_cast<size_t>(std::max(set.ticketCount(), 0));
  if (set.hasBonus != 0 && set.bonusNumbers.size() == tickets) {
    working_ = set.bonusNumbers;
  } else {
    working_.assign(tickets, 1);
  }
  Show(working_.empty() ? 0 : 1);
}

void InsertBonusDialog::Show(int ticket) {
  shown_ = ticket;
  bonusText_ = ticket > 0 ? TwoDigits(working_[static_cast<size_t>(ticket - 1)]) : std::string();
}

std::string InsertBonusDialog::ticketText() const {
  if (shown_ == 0) return {};
  const TicketSet& set = state_.ticketSet;
  const int p = set.numbersPerTicket();
  std::string text = Format("Ticket Number %d :\n", shown_);
  const size_t start = static_cast<size_t>(shown_ - 1) * static_cast<size_t>(std::max(p, 0));
  for (int i = 0; i < p && start + static_cast<size_t>(i) < set.tickets.size(); ++i) {
    if (i > 0) text += "-";
    text += TwoDigits(set.tickets[start + static_cast<size_t>(i)]);
  }
  return text;
}

void InsertBonusDialog::SetBonusText(std::string typed) { bonusText_ = CutToLength(typed, kBonusFieldLength); }

void InsertBonusDialog::PlayClip(SoundClip clip) {
  if (state_.soundOn != 0) clips_.PlayClip(clip);
}

void InsertBonusDialog::TakeEntry() {
  if (shown_ == 0) return;
  int16_t& bonus = working_[static_cast<size_t>(shown_ - 1)];
  const int value = ReadEntry(bonusText_);
  if (value >= 1 && value <= highest_) {
    bonus = static_cast<int16_t>(value);
  } else {
    bonusText_ = Format("%d", bonus);
  }
}

void InsertBonusDialog::Next() {
  if (shown_ == 0) return;
  TakeEntry();
  const int count = static_cast<int>(working_.size());
  const int next = shown_ == count ? 1 : shown_ + 1;
  PlayClip(ClipClick);
  Show(next);
}

void InsertBonusDialog::Previous() {
  if (shown_ == 0) return;
  TakeEntry();
  const int count = static_cast<int>(working_.size());
  const int previous = shown_ == 1 ? count : shown_ - 1;
  PlayClip(ClipClick);
  Show(previous);
}

void InsertBonusDialog::ChangeAll() {
  if (shown_ == 0) return;
  TakeEntry();
  std::fill(working_.begin(), working_.end(), working_[static_cast<size_t>(shown_ - 1)]);
  PlayClip(ClipClick);
}

void InsertBonusDialog::Quick() {
  PlayClip(ClipQuick);
  // The generator was seeded once when the program started: seeding it again
  // from the clock would give the same number twice within a second.
  // A game without numbers has no bonus to suggest.
  if (highest_ < 1) return;
  bonusText_ = Format("%d", services_.random.Next() % highest_ + 1);
}

void InsertBonusDialog::Hot() { FrequencyPick(true); }
void InsertBonusDialog::Cold() { FrequencyPick(false); }

void InsertBonusDialog::FrequencyPick(bool hot) {
  if (state_.databaseOpen == 0) {
    PlayClip(ClipAttention);
    PlayClip(ClipNoDatabase);
    services_.messages.Show(services_.owner, kNoDatabaseText, kNoDatabaseCaption, kStyleInformation);
    return;
  }
  const DrawDatabase& db = state_.database;
  if (db.hasBonus == 0) {
    PlayClip(ClipAttention);
    PlayClip(ClipWrongDatabase);
    services_.messages.Show(services_.owner, hot ? kTicketIncompatibleText : kFunctionIncompatibleText,
                            kWrongDatabaseCaption, kStyleInformation);
    return;
  }
  PlayClip(hot ? ClipHot : ClipCold);
  const PickOptions& options = hot ? state_.hotPick : state_.coldPick;
  const FrequencyTable counts = CountBonusNumbers(db, FindDrawRange(db, options.endDate, options.startDate));
  const int highest = std::clamp(highest_, 0, static_cast<int>(counts.size()));
  int best = 0;
  int bestCount = hot ? 0 : 32000;
  for (int number = 1; number <= highest; ++number) {
    const int count = counts[static_cast<size_t>(number - 1)].count;
    if (hot ? count > bestCount : count < bestCount) {
      best = number;
      bestCount = count;
    }
  }
  bonusText_ = Format("%d", best);
}

void InsertBonusDialog::Ok() {
  TakeEntry();
  state_.ticketSet.bonusNumbers = working_;
}

}  // namespace pelmora
