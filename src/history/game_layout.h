// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game layout of a history database: the plain layout's header and
// record lines with the game added where a plain file has nothing.
//
// Header: the plain header, then " game" and the game's clauses, in this
// order and each only when it applies:
//   " extra C/M"      the second drum draws C numbers (1 or 2) of 1..M
//   " distinct"       the bonus never equals a number drawn
//   " tiers 5+1,5+0"  the matches that win a prize, best first
//   " name TEXT"      the second drum's name, to the end of the line
// A record line of a game with a second drum ends in " + EE" or " + EE-EE".
// A plain header holds exactly four numbers after the name, so a plain file
// is never read as a game, and a plain reader refuses a game's file (the
// word after the numbers, the "+" of its lines) rather than misread it.
// Games above 60 numbers exist only in this layout.
#include <string>
#include <string_view>

#include "common/draw_table.h"
#include "common/status.h"

namespace pelmora {

// Whether the database is written in the game layout: it has game rules or
// numbers above 60.
bool UsesGameLayout(const DrawDatabase& db);

// Splits what follows the name columns of a header into the four numbers
// and the clauses after " game"; `isGame` tells whether the word is there.
void SplitGameHeader(std::string_view afterName, std::string_view& numbers, std::string_view& clauses, bool& isGame);
// Reads the clauses into `rules` and checks the whole game; the reason is a
// detail naming the first line.
Status ParseGameClauses(std::string_view clauses, int kind, int numbersInLotto, int hasBonus, GameRules& rules);
// " game ..." for a game-layout database, "" for a plain one.
std::string FormatGameClauses(const DrawDatabase& db);

// Splits a record line of a game with a second drum at its "+"; false when
// the line has no "+" or more than one.
bool SplitExtraNumbers(std::string_view line, std::string_view& drawn, std::string_view& extra);
// Reads the second drum's numbers (two digits each, "-" and blanks between)
// into `record` and checks the drawing against the game: numbers in 1..H,
// none twice, a distinct bonus, second-drum numbers in 1..M and none twice.
// `extra` is ignored for a game without a second drum.
Status ParseGameRecord(std::string_view extra, size_t lineNumber, const DrawDatabase& db, DrawRecord& record);
// " + EE[-EE]" for a game with a second drum, "" otherwise.
std::string FormatExtraNumbers(const DrawDatabase& db, const DrawRecord& record);
// Whether the drawing holds the second-drum numbers its game draws (each
// in 1..M, none twice); always for a game without a second drum. A detail
// for the refusal otherwise.
Status CheckExtraNumbers(const DrawDatabase& db, const DrawRecord& record);


}  // namespace pelmora
