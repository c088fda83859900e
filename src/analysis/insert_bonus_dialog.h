// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Insert Bonus Numbers dialog (template 987): the open ticket set's
// tickets one at a time, each with its own bonus number, typed or suggested
// as hot, cold or random. The dialog works on a copy; OK hands it to the set.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/picks.h"
#include "common/program_state.h"
#include "platform/clip_player.h"

namespace pelmora {

inline constexpr int kInsertBonusTemplate = 987;
inline constexpr const char* kInsertBonusTitle = "Insert Bonus Numbers";
inline constexpr int kTicketTextId = 101;
inline constexpr int kBonusFieldId = 170;
inline constexpr int kBonusFieldLength = 2;
inline constexpr int kNextButtonId = 210;
inline constexpr int kPreviousButtonId = 211;
inline constexpr int kChangeAllButtonId = 212;
inline constexpr int kInsertBonusHelpContext = 257;
inline constexpr const char* kFunctionIncompatibleText =
    "You Have Selected a Database Which Is NOT Compatible With This Function";

// The highest bonus number a ticket may carry: the open database's count,
// else 49; for a set with a second drum, that drum's highest number.
int HighestTicketBonus(const ProgramState& state);
// A set with a second drum takes one or two of its numbers a ticket, typed
// as "07" or "03 11" (blanks or a comma between).
inline constexpr int kExtraFieldLength = 5;

class InsertBonusDialog {
 public:
  // The working copy starts as the set's bonus numbers, or 1 for every
  // ticket when it has none; ticket 1 is on show.
  InsertBonusDialog(ProgramState& state, ClipPlayer& clips, PickServices& services);

  // 1..ticketCount; 0 for a set without tickets.
  int ticketShown() const { return shown_; }
  // "Ticket Number %d :\n" and the ticket's numbers ("0%d" below 10, "-" between).
  std::string ticketText() const;
  // The edit field.
  const std::string& bonusText() const { return bonusText_; }
  void SetBonusText(std::string typed);
  // The bonus numbers, or for a set with a second drum its numbers, ticket
  // after ticket (perTicket() each).
  const std::vector<int16_t>& working() const { return working_; }
  int highest() const { return highest_; }
  int perTicket() const { return perTicket_; }
  bool secondDrum() const { return secondDrum_; }
  int fieldLength() const { return secondDrum_ && perTicket_ > 1 ? kExtraFieldLength : kBonusFieldLength; }
  // "Bonus :", or the second drum's name as the open database gives it
  // ("Lucky Stars :"; "Second drum :" without it).
  std::string fieldLabel() const;

  // The buttons. Previous, Next, Change All and OK take the entry first: a
  // number 1..highest becomes the ticket's bonus, anything else puts the
  // ticket's bonus back into the field.
  void Next();
  void Previous();
  void ChangeAll();
  // Hot, Cold and Quick only fill the field.
  void Quick();
  void Hot();
  void Cold();
  // The working copy replaces the set's bonus numbers (its second-drum
  // numbers, for a set with a second drum).
  void Ok();

 private:
  void TakeEntry();
  void Show(int ticket);
  std::string GroupText(const int16_t* group) const;
  void FrequencyPick(bool hot);
  void SecondDrumPick(bool hot);
  void PlayClip(SoundClip clip);

  ProgramState& state_;
  ClipPlayer& clips_;
  PickServices& services_;
  int highest_ = 49;
  bool secondDrum_ = false;
  int perTicket_ = 1;
  int shown_ = 0;
  std::vector<int16_t> working_;
  std::string bonusText_;
};

}  // namespace pelmora
