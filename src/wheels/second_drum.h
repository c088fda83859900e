// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Second-drum numbers for a set of tickets. The player chooses one or more
// numbers of the second drum and how to play them: "each" plays every
// ticket with every choice (one number, or for a drum of two every pair of
// the chosen numbers), multiplying the tickets; "spread" hands the chosen
// numbers to the tickets in turn, so two chosen Powerballs alternate.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"
#include "common/status.h"
#include "common/ticket_set.h"

namespace pelmora {

enum class ExtraPlay : int16_t { Each = 0, Spread = 1 };

inline constexpr const char* kExtraPlayEachName = "each";
inline constexpr const char* kExtraPlaySpreadName = "spread";
// The texts of the choice in the number dialogs.
inline constexpr const char* kExtraPlayEachText = "&Each ticket with every one";
inline constexpr const char* kExtraPlaySpreadText = "S&pread over the tickets";

// "each" or "spread"; any other text fails with a sentence.
Status ParseExtraPlay(std::string_view text, ExtraPlay& play);
const char* ExtraPlayName(ExtraPlay play);

// The game a set of tickets is made for: its highest main number and its
// second drum (`count` numbers of 1..`highest` a ticket; count 0 for none).
struct TicketGame {
  int16_t highestNumber = 0;
  int16_t count = 0;
  int16_t highest = 0;
  std::string name;  // the game's name for the second drum's numbers
  int16_t pickSize = 0;  // the numbers a drawing draws; 0 where any will do
};

// The game of the open database when its tickets need the game layout (a
// second drum, or numbers above 60) and its pick size is `pickSize`.
std::optional<TicketGame> OpenTicketGame(const ProgramState& state, int pickSize);
// The same for the tickets of a wheel of pick `wheelPick`, which one or two
// key numbers may make as long as the game's drawings.
std::optional<TicketGame> OpenWheelGame(const ProgramState& state, int wheelPick);

// The chosen numbers suit the drum: at least `count` of them, each in
// 1..highest, none twice. A sentence otherwise.
Status CheckExtraChoice(const TicketGame& game, const std::vector<int16_t>& chosen);

// How many tickets `tickets` become: the same when spread, times the number
// of choices (chosen numbers, or pairs of them for a drum of two) for each.
long long TicketsWithExtra(long long tickets, int chosen, int count, ExtraPlay play);

// Makes `set` a set of `game`: gameHighest, extraCount, extraHighest and one
// group of second-drum numbers a ticket taken from `chosen` as `play` says
// (for each, every ticket is repeated once per choice, its bonus number with
// it, and ticketCount grows). A game without a second drum takes no chosen
// numbers and only marks the set as its game. Refused, with `set` left as it
// was, when the choice does not suit the drum, the tickets are not of the
// game's pick size, a ticket number lies above the game's highest number,
// or the tickets would be more than a set holds.
Status AddSecondDrum(TicketSet& set, const TicketGame& game, const std::vector<int16_t>& chosen, ExtraPlay play);

// The second-drum part of a number dialog: the boxes 1..highest, checked in
// the order the player chose them, and the way to play them.
class SecondDrumChoice {
 public:
  explicit SecondDrumChoice(TicketGame game) : game_(std::move(game)) {}

  const TicketGame& game() const { return game_; }
  // Checks an unchecked number and unchecks a checked one (1..highest;
  // others are ignored).
  void Toggle(int number);
  bool chosen(int number) const;
  // In the order they were checked.
  const std::vector<int16_t>& numbers() const { return numbers_; }
  ExtraPlay play() const { return play_; }
  void SetPlay(ExtraPlay play) { play_ = play; }
  void Clear() { numbers_.clear(); }
  // "Powerball: choose 1 or more" / "Lucky Stars: choose 2 or more", then
  // what the tickets become once enough are checked.
  std::string Text(long long tickets) const;
  // Whether OK may end the dialog.
  bool complete() const { return static_cast<int>(numbers_.size()) >= game_.count; }

 private:
  TicketGame game_;
  std::vector<int16_t> numbers_;
  ExtraPlay play_ = ExtraPlay::Each;
};

}  // namespace pelmora
