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
  // Example: " 07 " gives 7, while "1 2", "-3" and an empty or blank text give -1. The blank
  // inside "1 2" lies between first and last, so it fails the digit test.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  const size_t last = text.find_last_not_of(' ');
  int value = 0;
  for (size_t i = first; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    // The cap is applied after each digit, so a long run of digits cannot overflow: the largest
    // step is 100000 * 10 + 9, and "1234567" ends as 100000.
    value = std::min(value * 10 + (text[i] - '0'), 100000);
  }
  return value;
}

}  // namespace

// Up to `count` numbers parted by blanks or commas; none when anything
// else stands in the text.
std::vector<int> ReadEntries(const std::string& text) {
  std::vector<int> values;
  std::string word;
  // Ends the word gathered so far. An empty word counts as success, so the comma and blank of "03,
  // 11" part two numbers and add nothing of their own.
  auto take = [&] {
    if (word.empty()) return true;
    const int value = ReadEntry(word);
    word.clear();
    // One bad word spoils the whole text: the loop then gives back an empty list, not the numbers
    // read before it.
    if (value < 0) return false;
    values.push_back(value);
    return true;
  };
  for (char ch : text) {
    if (ch == ' ' || ch == ',') {
      if (!take()) return {};
    } else {
      word += ch;
    }
  }
  // The last word has no separator after it, so it still has to be taken here.
  if (!take()) return {};
  return values;
}

int HighestTicketBonus(const ProgramState& state) {
  if (state.ticketSet.extraCount > 0) return state.ticketSet.extraHighest;
  return state.databaseOpen != 0 ? state.database.numbersInLotto : 49;
}

InsertBonusDialog::InsertBonusDialog(ProgramState& state, ClipPlayer& clips, PickServices& services)
    : state_(state), clips_(clips), services_(services), highest_(HighestTicketBonus(state)) {
  const TicketSet& set = state_.ticketSet;
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const size_t tickets = static_cast<size_t>(std::max(set.ticketCount(), 0));
  secondDrum_ = set.extraCount > 0;
  perTicket_ = secondDrum_ ? std::clamp<int>(set.extraCount, 1, kMaxExtraNumbers) : 1;
  if (secondDrum_) {
    // Stored numbers are used only when there is a whole group for each ticket: 10 tickets of two
    // numbers need 20. Any other size starts all tickets afresh, since the numbers could not be
    // matched to their tickets.
    if (set.extraNumbers.size() == tickets * static_cast<size_t>(perTicket_)) {
      working_ = set.extraNumbers;
    } else {
      // 1, or 1 and 2: the numbers of a ticket differ.
      for (size_t t = 0; t < tickets; ++t) {
        for (int k = 0; k < perTicket_; ++k) working_.push_back(static_cast<int16_t>(k + 1));
      }
    }
  } else if (set.hasBonus != 0 && set.bonusNumbers.size() == tickets) {
    working_ = set.bonusNumbers;
  } else {
    working_.assign(tickets, 1);
  }
  // Ticket 0 means that none is on show. TakeEntry and the step buttons return early on it, so
  // they never index the empty working copy.
  Show(working_.empty() ? 0 : 1);
}

std::string InsertBonusDialog::fieldLabel() const {
  if (!secondDrum_) return "Bonus :";
  const GameRules& game = state_.database.game;
  // The open database may hold another game than the set, so its name for the drum is used only
  // when both the count and the highest number agree.
  const bool named = state_.databaseOpen != 0 && game.extraCount == perTicket_ && game.extraHighest == highest_ &&
                     !game.extraName.empty();
  return (named ? game.extraName : std::string("Second drum")) + " :";
}

// Reads perTicket_ numbers from the pointer on, so it must point at the start of a group in
// working_: 3 and 11 give "03 11".
std::string InsertBonusDialog::GroupText(const int16_t* group) const {
  std::string text;
  for (int k = 0; k < perTicket_; ++k) text += (k > 0 ? " " : "") + TwoDigits(group[k]);
  return text;
}

// Tickets count from 1 and groups lie end to end: with two numbers a ticket, ticket 3 starts at
// index 4. The field is overwritten, so a caller that wants to keep what was typed calls TakeEntry
// first.
void InsertBonusDialog::Show(int ticket) {
  shown_ = ticket;
  bonusText_ = ticket > 0 ? GroupText(&working_[static_cast<size_t>(ticket - 1) * static_cast<size_t>(perTicket_)])
                          : std::string();
}

std::string InsertBonusDialog::ticketText() const {
  if (shown_ == 0) return {};
  const TicketSet& set = state_.ticketSet;
  const int p = set.numbersPerTicket();
  std::string text = Format("Ticket Number %d :\n", shown_);
  // The first number of the ticket on show: ticket 3 of a six-number set starts at 12. The loop
  // also stops at the end of the stored numbers, so a short set gives a shorter line.
  const size_t start = static_cast<size_t>(shown_ - 1) * static_cast<size_t>(std::max(p, 0));
  for (int i = 0; i < p && start + static_cast<size_t>(i) < set.tickets.size(); ++i) {
    if (i > 0) text += "-";
    text += TwoDigits(set.tickets[start + static_cast<size_t>(i)]);
  }
  return text;
}

// Nothing is checked here beyond the length; the text stays as typed until TakeEntry reads it.
void InsertBonusDialog::SetBonusText(std::string typed) {
  bonusText_ = CutToLength(typed, static_cast<size_t>(fieldLength()));
}

void InsertBonusDialog::PlayClip(SoundClip clip) {
  if (state_.soundOn != 0) clips_.PlayClip(clip);
}

// Moves the field into the working copy, or the working copy back into the field when the entry
// does not fit. An accepted entry leaves the field's text as typed.
void InsertBonusDialog::TakeEntry() {
  if (shown_ == 0) return;
  int16_t* group = &working_[static_cast<size_t>(shown_ - 1) * static_cast<size_t>(perTicket_)];
  if (!secondDrum_) {
    const int value = ReadEntry(bonusText_);
    if (value >= 1 && value <= highest_) {
      *group = static_cast<int16_t>(value);
    } else {
      bonusText_ = Format("%d", *group);
    }
    return;
  }
  // The second drum: exactly its count of different numbers in 1..highest.
  const std::vector<int> values = ReadEntries(bonusText_);
  // The group is written only after all its numbers have passed, so a half-good entry such as "03
  // 99" in a drum of 11 changes nothing. An empty field fails here, as perTicket_ is at least 1.
  bool fits = static_cast<int>(values.size()) == perTicket_;
  for (size_t k = 0; fits && k < values.size(); ++k) {
    // With at most two numbers in a group, comparing with the first one finds a repeat: "11 11" is
    // refused.
    fits = values[k] >= 1 && values[k] <= highest_ && (k == 0 || values[k] != values[0]);
  }
  if (fits) {
    for (int k = 0; k < perTicket_; ++k) group[k] = static_cast<int16_t>(values[static_cast<size_t>(k)]);
  } else {
    bonusText_ = GroupText(group);
  }
}

void InsertBonusDialog::Next() {
  if (shown_ == 0) return;
  // The entry must be taken while shown_ still names its ticket; Show then replaces both the
  // ticket and the text.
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
  // Taking the entry first lets a number just typed spread to all tickets; a refused entry spreads
  // the ticket's former number.
  TakeEntry();
  const size_t c = static_cast<size_t>(perTicket_);
  const std::vector<int16_t> group(working_.begin() + static_cast<std::ptrdiff_t>((shown_ - 1) * perTicket_),
                                   working_.begin() + static_cast<std::ptrdiff_t>(shown_ * perTicket_));
  // working_ is made of whole groups, so the remainder is the place within a group: with 3 and 11
  // the copy becomes 3, 11, 3, 11 and so on.
  for (size_t at = 0; at < working_.size(); ++at) working_[at] = group[at % c];
  PlayClip(ClipClick);
}

void InsertBonusDialog::Quick() {
  PlayClip(ClipQuick);
  // The generator was seeded once when the program started: seeding it again
  // from the clock would give the same number twice within a second.
  // A game without numbers has no bonus to suggest.
  if (highest_ < perTicket_) return;
  if (!secondDrum_) {
    bonusText_ = Format("%d", services_.random.Next() % highest_ + 1);
    return;
  }
  std::vector<int> picked;
  // A number already picked is drawn again, so the loop runs until the numbers differ. They stay
  // in the order picked and unpadded, as in "11 3", which ReadEntries accepts.
  while (static_cast<int>(picked.size()) < perTicket_) {
    const int number = static_cast<int>(services_.random.Next() % highest_) + 1;
    if (std::find(picked.begin(), picked.end(), number) == picked.end()) picked.push_back(number);
  }
  bonusText_.clear();
  for (size_t k = 0; k < picked.size(); ++k) bonusText_ += (k == 0 ? "" : " ") + Format("%d", picked[k]);
}

void InsertBonusDialog::Hot() { FrequencyPick(true); }
void InsertBonusDialog::Cold() { FrequencyPick(false); }

void InsertBonusDialog::FrequencyPick(bool hot) {
  // Both checks come before any counting, and each failure leaves the field as it was.
  if (state_.databaseOpen == 0) {
    PlayClip(ClipAttention);
    PlayClip(ClipNoDatabase);
    services_.messages.Show(services_.owner, kNoDatabaseText, kNoDatabaseCaption, kStyleInformation);
    return;
  }
  const DrawDatabase& db = state_.database;
  // A set's second drum is counted over the database's when it is the same drum.
  const bool compatible = secondDrum_ ? db.game.extraCount == perTicket_ && db.game.extraHighest == highest_
                                      : db.hasBonus != 0;
  if (!compatible) {
    PlayClip(ClipAttention);
    PlayClip(ClipWrongDatabase);
    services_.messages.Show(services_.owner, hot ? kTicketIncompatibleText : kFunctionIncompatibleText,
                            kWrongDatabaseCaption, kStyleInformation);
    return;
  }
  if (secondDrum_) {
    SecondDrumPick(hot);
    return;
  }
  PlayClip(hot ? ClipHot : ClipCold);
  const PickOptions& options = hot ? state_.hotPick : state_.coldPick;
  const FrequencyTable counts = CountBonusNumbers(db, FindDrawRange(db, options.endDate, options.startDate));
  // The table may be shorter than the set's highest number; the clamp keeps the index below inside
  // it.
  const int highest = std::clamp(highest_, 0, static_cast<int>(counts.size()));
  int best = 0;
  // Hot starts from 0, so a number must have been drawn at least once to be taken. Cold starts
  // from a high count, so a number never drawn can win with 0.
  int bestCount = hot ? 0 : 32000;
  for (int number = 1; number <= highest; ++number) {
    const int count = counts[static_cast<size_t>(number - 1)].count;
    // The strict comparison keeps the lowest number among equals: counts of 4, 7, 7 make 2 the hot
    // one.
    if (hot ? count > bestCount : count < bestCount) {
      best = number;
      bestCount = count;
    }
  }
  bonusText_ = Format("%d", best);
}

// The most (or least) often drawn numbers of the open database's second
// drum, the lowest first among equals.
void InsertBonusDialog::SecondDrumPick(bool hot) {
  const DrawDatabase& db = state_.database;
  PlayClip(hot ? ClipHot : ClipCold);
  const PickOptions& options = hot ? state_.hotPick : state_.coldPick;
  std::vector<FrequencyEntry> counts = CountExtraNumbers(db, FindDrawRange(db, options.endDate, options.startDate));
  // The stable sort keeps equals in the order CountExtraNumbers gave them, so the tie rule rests
  // on that list running upwards by number.
  std::stable_sort(counts.begin(), counts.end(), [hot](const FrequencyEntry& a, const FrequencyEntry& b) {
    return hot ? a.count > b.count : a.count < b.count;
  });
  bonusText_.clear();
  for (size_t k = 0; k < static_cast<size_t>(perTicket_) && k < counts.size(); ++k) {
    bonusText_ += (k == 0 ? "" : " ") + Format("%d", counts[k].number);
  }
}

void InsertBonusDialog::Ok() {
  // The entry on show has not reached the working copy yet, so without this step the last number
  // typed would be lost. Until this method runs, the set keeps its own numbers.
  TakeEntry();
  if (secondDrum_) {
    state_.ticketSet.extraNumbers = working_;
  } else {
    state_.ticketSet.bonusNumbers = working_;
  }
}

}  // namespace pelmora
