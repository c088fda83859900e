// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games an operator's file can be: the presets whose ranges hold its
// drawings, and the games whose ranges changed on dates the lotteries made
// known (Powerball, Mega Millions). A change of a second drum's range shows
// in a file only after years of drawings (Mega Millions' Mega Ball went from
// 1..25 to 1..24 in April 2025), so for these games the dates decide which
// drawings belong to the database's game, never a drawing's numbers alone.
#include <cstddef>
#include <vector>

#include "common/draw_table.h"
#include "common/lotto_game.h"
#include "common/status.h"

namespace pelmora {

struct DrawFileReading;

// One era of a game: its ranges from its first day on, to the next era's.
struct KnownGameEra {
  int year = 0;  // the first day, the year with its century
  int month = 0;
  int day = 0;
  int kind = 0;
  int numbersInLotto = 0;
  int extraCount = 0;
  int extraHighest = 0;
};

struct KnownGame {
  const char* name;       // "Mega Millions"
  const char* extraName;  // "Mega Ball": a database's game is this game only under this name
  std::vector<KnownGameEra> eras;  // oldest first
};

const std::vector<KnownGame>& KnownGames();

// The known game and era whose ranges and second drum's name are the game's;
// `game` nullptr when it is none of them.
struct KnownEraOf {
  const KnownGame* game = nullptr;
  size_t era = 0;
};
KnownEraOf FindKnownEra(int kind, int numbersInLotto, const GameRules& rules);

// Where the database's game is a known one: keeps the drawings dated within
// its era, leaves the others out as another era's (counted and said, with a
// sentence on the game's change in `knownEraText`), and takes the era's
// dates in place of the eras the drawings' numbers suggest. Nothing changes
// for another game. Fails with a sentence when no drawing is left.
Status TakeKnownEra(DrawFileReading& reading, const DrawDatabase& db);

// The presets that can be the game of the drawings read: the same pick
// size, bonus and second-drum count; a second drum named as the preset's,
// where the file names it; every drawing of the preset's era (its present
// ranges' dates for a known game, the newest era the numbers show for
// another) within its ranges; and not a game so much larger that its
// drawings would have gone higher (one in a million). In the presets' order.
std::vector<const LottoGame*> FittingPresets(const DrawFileReading& reading);

}  // namespace pelmora
