// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/second_drum.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/lotto_game.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// Key numbers put at most two more numbers on a wheel's tickets.
constexpr int kMaxKeysForGame = 2;

// A ticket set counts its tickets in 16 bits.
constexpr long long kMaxSetTickets = std::numeric_limits<int16_t>::max();

// The groups of second-drum numbers a ticket may carry under "each": every
// chosen number, or every pair of them in the order chosen.
std::vector<std::vector<int16_t>> EachChoice(const std::vector<int16_t>& chosen, int count) {
  // Pairs are taken with j after i, so none repeats in reverse: 3, 7, 9 with a count of 2 gives
  // 3-7, 3-9 and 7-9.
  std::vector<std::vector<int16_t>> groups;
  if (count == 1) {
    for (int16_t number : chosen) groups.push_back({number});
  } else {
    for (size_t i = 0; i < chosen.size(); ++i) {
      for (size_t j = i + 1; j < chosen.size(); ++j) groups.push_back({chosen[i], chosen[j]});
    }
  }
  return groups;
}

}  // namespace

// `play` is written only when the text matches a name exactly; on failure the caller's value is
// kept. The message passes an explicit length because a string_view need not end in a null
// character.
Status ParseExtraPlay(std::string_view text, ExtraPlay& play) {
  if (text == kExtraPlayEachName) {
    play = ExtraPlay::Each;
  } else if (text == kExtraPlaySpreadName) {
    play = ExtraPlay::Spread;
  } else {
    return Status::Fail(Format("The way to play the second drum is \"each\" or \"spread\", not \"%.*s\".",
                               static_cast<int>(text.size()), text.data()));
  }
  return Status::Ok();
}

const char* ExtraPlayName(ExtraPlay play) {
  return play == ExtraPlay::Spread ? kExtraPlaySpreadName : kExtraPlayEachName;
}

std::optional<TicketGame> OpenTicketGame(const ProgramState& state, int pickSize) {
  const DrawDatabase& db = state.database;
  if (state.databaseOpen == 0 || db.kind != pickSize) return std::nullopt;
  // A game without a second drum still counts when its numbers go above the plain limit, and it is
  // then returned with its own extra count. Other plain games give no value.
  if (!db.game.hasExtra() && db.numbersInLotto <= kHighestPlainNumber) return std::nullopt;
  TicketGame game;
  game.highestNumber = db.numbersInLotto;
  game.count = db.game.extraCount;
  game.highest = db.game.extraHighest;
  game.name = db.game.extraName;
  game.pickSize = db.kind;
  return game;
}

std::optional<TicketGame> OpenWheelGame(const ProgramState& state, int wheelPick) {
  // The exact pick is tried first, then one and two key numbers more. A wheel of pick 4 therefore
  // matches an open game that draws 4, 5 or 6.
  for (int keys = 0; keys <= kMaxKeysForGame; ++keys) {
    if (auto game = OpenTicketGame(state, wheelPick + keys)) return game;
  }
  return std::nullopt;
}

Status CheckExtraChoice(const TicketGame& game, const std::vector<int16_t>& chosen) {
  // Without a second drum, an empty choice is the only valid one. Returning here also keeps the
  // range test below from running against a drum that does not exist.
  if (game.count == 0) {
    if (!chosen.empty()) return Status::Fail("The game has no second drum, so its tickets take no second-drum numbers.");
    return Status::Ok();
  }
  if (static_cast<int>(chosen.size()) < game.count) {
    return Status::Fail("Each ticket takes " + Counted(game.count, "second-drum number", "second-drum numbers") +
                        ", and " + Counted(static_cast<long long>(chosen.size()), "was chosen", "were chosen") + ".");
  }
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i] < 1 || chosen[i] > game.highest) {
      return Status::Fail(Format("The second-drum number %d is not within 1 to %d.", chosen[i], game.highest));
    }
    // Searches only the entries before position i, so a number never matches itself and a repeat
    // is reported at its second appearance.
    if (std::find(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(i), chosen[i]) !=
        chosen.begin() + static_cast<std::ptrdiff_t>(i)) {
      return Status::Fail(Format("The second-drum number %d is chosen twice.", chosen[i]));
    }
  }
  return Status::Ok();
}

long long TicketsWithExtra(long long tickets, int chosen, int count, ExtraPlay play) {
  if (play == ExtraPlay::Spread || count <= 0) return tickets;
  // For a count of 2 this is the number of pairs: 4 chosen numbers make 4 * 3 / 2 = 6, so 10
  // tickets become 60. It must agree with the groups EachChoice builds, because AddSecondDrum
  // stores this total as the ticket count.
  const long long choices = count == 1 ? chosen : static_cast<long long>(chosen) * (chosen - 1) / 2;
  return tickets * choices;
}

Status AddSecondDrum(TicketSet& set, const TicketGame& game, const std::vector<int16_t>& chosen, ExtraPlay play) {
  // Every check comes before the first write to `set`, so a failure leaves the caller's set as it
  // was.
  if (Status choice = CheckExtraChoice(game, chosen); !choice) return choice;
  const int p = set.numbersPerTicket();
  const int tickets = set.ticketCount();
  // The copying below steps through the flat list p numbers at a time, so its size must be exactly
  // tickets times p.
  if (p <= 0 || tickets <= 0 || set.tickets.size() != static_cast<size_t>(tickets) * static_cast<size_t>(p)) {
    return Status::Fail("The set holds no tickets to give second-drum numbers.");
  }
  if (game.pickSize != 0 && p != game.pickSize) {
    return Status::Fail(Format("The game draws %d numbers, and the tickets hold %d.", game.pickSize, p));
  }
  for (int16_t number : set.tickets) {
    if (number > game.highestNumber) {
      return Status::Fail(Format("The ticket number %d lies above the game's highest number %d.", number,
                                 game.highestNumber));
    }
  }
  const long long total = TicketsWithExtra(tickets, static_cast<int>(chosen.size()), game.count, play);
  // Tested in 64 bits before the total is narrowed for the header. For example, 5000 tickets with
  // 7 single numbers each would make 35000, above the limit of 32767.
  if (total > kMaxSetTickets) {
    return Status::Fail(Format("Every ticket with every chosen second-drum number makes %lld tickets, more than "
                               "the %lld a ticket set holds.",
                               total, kMaxSetTickets));
  }
  const size_t c = static_cast<size_t>(game.count);
  std::vector<int16_t> numbers;
  std::vector<int16_t> bonus;
  std::vector<int16_t> extra;
  // Bonus numbers are repeated only when there is exactly one per ticket; otherwise indexing them
  // by ticket would not be valid.
  const bool withBonus = set.hasBonus != 0 && set.bonusNumbers.size() == static_cast<size_t>(tickets);
  if (c == 0 || play == ExtraPlay::Spread) {
    numbers = set.tickets;
    bonus = set.bonusNumbers;
    for (size_t t = 0; c > 0 && t < static_cast<size_t>(tickets); ++t) {
      // Deals the chosen numbers round in a circle. With 4, 8, 9 and a count of 2, the tickets get
      // 4-8, 9-4, 8-9 and then 4-8 again. As at least `count` different numbers were chosen, no
      // ticket gets the same one twice.
      for (size_t k = 0; k < c; ++k) extra.push_back(chosen[(t * c + k) % chosen.size()]);
    }
  } else {
    const auto groups = EachChoice(chosen, game.count);
    for (size_t t = 0; t < static_cast<size_t>(tickets); ++t) {
      const auto first = set.tickets.begin() + static_cast<std::ptrdiff_t>(t * static_cast<size_t>(p));
      for (const auto& group : groups) {
        // Copies of one ticket stay together, one per group. The ticket's numbers, its group and
        // its bonus are appended in the same pass, which keeps the three lists in step.
        numbers.insert(numbers.end(), first, first + p);
        extra.insert(extra.end(), group.begin(), group.end());
        if (withBonus) bonus.push_back(set.bonusNumbers[t]);
      }
    }
  }
  // The new lists replace the old ones only now, because the loops above still read the set's own
  // tickets and bonus numbers.
  set.tickets = std::move(numbers);
  if (withBonus) set.bonusNumbers = std::move(bonus);
  set.header.ticketCount = static_cast<int16_t>(total);
  set.gameHighest = game.highestNumber;
  set.extraCount = game.count;
  set.extraHighest = game.count > 0 ? game.highest : 0;
  set.extraNumbers = std::move(extra);
  return Status::Ok();
}

void SecondDrumChoice::Toggle(int number) {
  if (number < 1 || number > game_.highest) return;
  const auto at = std::find(numbers_.begin(), numbers_.end(), number);
  if (at != numbers_.end()) {
    // Erasing keeps the rest in the order they were chosen, and a number chosen again goes to the
    // end. That order decides how "spread" deals the numbers and how "each" lists its groups.
    numbers_.erase(at);
  } else {
    numbers_.push_back(static_cast<int16_t>(number));
  }
}

bool SecondDrumChoice::chosen(int number) const {
  return std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end();
}

std::string SecondDrumChoice::Text(long long tickets) const {
  const std::string name = game_.name.empty() ? std::string("Second drum") : game_.name;
  std::string text = Format("%s: choose %d or more", name.c_str(), game_.count);
  // The ticket total appears only once the choice is complete and there are tickets to multiply.
  // It uses the same formula as AddSecondDrum, so the figure shown matches the set that would be
  // built.
  if (complete() && tickets > 0) {
    const long long total = TicketsWithExtra(tickets, static_cast<int>(numbers_.size()), game_.count, play_);
    text += Format(" (%lld %s)", total, total == 1 ? "ticket" : "tickets");
  }
  return text;
}

}  // namespace pelmora
