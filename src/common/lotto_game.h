// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lottery game beyond the pick size and the highest number: an optional
// second drum with its own count, range and name, whether a same-drum bonus
// must differ from the numbers drawn, and the matches that win a prize,
// written "main+second" ("4+1"). The presets are the well-known games.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace pelmora {

// The highest main number of any game: every number stays two digits.
inline constexpr int kHighestGameNumber = 99;
// The highest number of the one-drum games the files have always held.
inline constexpr int kHighestPlainNumber = 60;
// A second drum draws one or two numbers of at most 99.
inline constexpr int kMaxExtraNumbers = 2;
inline constexpr int kHighestExtraNumber = 99;
// The second drum's name is at most this long.
inline constexpr size_t kExtraNameLength = 24;

// "a+b": a main numbers and b second-drum numbers matched (or, in a game
// without a second drum, b = 1 when the bonus was matched).
struct PrizeTier {
  int16_t main = 0;
  int16_t extra = 0;
  friend bool operator==(const PrizeTier&, const PrizeTier&) = default;
};

// What a game adds to kind, numbersInLotto and hasBonus. All zero and empty
// for the one-drum games of the plain layout.
struct GameRules {
  int16_t extraCount = 0;    // second-drum numbers per drawing: 0, 1 or 2
  int16_t extraHighest = 0;  // the second drum's highest number (1..99); 0 without one
  std::string extraName;     // the game's name for them ("Powerball", "Lucky Stars")
  // The bonus comes from the same drum after the numbers, so it never equals one.
  int16_t bonusDistinct = 0;
  // The matches that win a prize, best first.
  std::vector<PrizeTier> tiers;
  friend bool operator==(const GameRules&, const GameRules&) = default;

  bool hasExtra() const { return extraCount > 0; }
  bool empty() const { return *this == GameRules{}; }
};

// A whole game: what a new database is created with.
struct LottoGame {
  std::string name;  // as the player knows it ("EuroMillions")
  int16_t kind = 0;
  int16_t numbersInLotto = 0;
  int16_t hasBonus = 0;
  GameRules rules;
};

// "4+1"; "4+0".
std::string FormatTier(PrizeTier tier);
// "4+1" (digits, "+", digits; no blanks) or fails.
bool ParseTier(std::string_view text, PrizeTier& tier);
// "5+1,5+0,4+1"; "" for none.
std::string FormatTierList(const std::vector<PrizeTier>& tiers);
// A comma-separated list of tiers, none twice; fails with a sentence.
Status ParseTierList(std::string_view text, std::vector<PrizeTier>& tiers);
// The place of `tier` in the list (0 the best), or -1 when it wins nothing.
int TierIndex(const std::vector<PrizeTier>& tiers, PrizeTier tier);

// The prize a ticket of `matched` matches wins: the place (0 the best) of
// the first listed tier with the same main matches and at most as many
// second ones (a 4+1 wins the 4+0 prize where 4+1 is not listed); -1 for none.
int PrizeTierWon(const std::vector<PrizeTier>& tiers, PrizeTier matched);

// "2-of-12" (also "2/12"): count 1 or 2, highest count..99; fails with a sentence.
Status ParseSecondDrum(std::string_view text, int16_t& count, int16_t& highest);

// Whether the values make a game: kind 5..7, numbersInLotto kind..99, a
// bonus flag 0 or 1 and bonusDistinct only with a bonus, a second drum of
// 1 or 2 numbers from count..99 with a one-line name of 1 to 24
// characters and no blank at either end (none without a drum), tiers within the counts.
Status CheckGame(int kind, int numbersInLotto, int hasBonus, const GameRules& rules);

// The preset games, in the order the player is offered them.
const std::vector<LottoGame>& PresetGames();
// The preset of that name, letter case and blanks ignored ("euro millions");
// nullptr when there is none.
const LottoGame* FindPresetGame(std::string_view name);

}  // namespace pelmora
