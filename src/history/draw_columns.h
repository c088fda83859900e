// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which columns of an operator's file hold the date, the drawn numbers and
// the bonus. Names decide first: a column whose name says what it is is
// taken for that, and one named as a counter or as something else ("No",
// "#", "Draw Number", "Ball Set", "Jackpot") is never a number. Content
// decides only among columns without a telling name, and only when exactly
// one reading fits every line; otherwise every reading that fits is
// returned, for the player to choose.
//
// A new operator's column names belong here.
#include <cstddef>
#include <string>
#include <vector>

#include "common/status.h"

namespace pelmora {

enum class ColumnRole {
  Unnamed,     // no name, or one that does not tell ("V2", "A", "column 3")
  Date,        // "Date", "Draw Date", "Datum", "Fecha", "Data"
  Number,      // "Ball 1", "N1", "Number 1", "Num 1", "1st", "Boule 1", "Zahl 1"
  Bonus,       // "Bonus", "Bonus Ball", "Extra", "Zusatzzahl", "Complémentaire"
  // A second drum's number: "Powerball", "Mega Ball", "Lucky Star 1",
  // "Euro Number 2", "Thunderball", "Grand Number"
  Extra,
  // A number of an add-on game drawn beside the drawing: "Multiplier",
  // "Megaplier", "Power Play", "SuperStar"
  AddOn,
  NotANumber,  // "No", "#", "Draw", "Draw Number", "ID", "Ball Set", "Machine", "Jackpot"
};

// What a column's name says it holds.
ColumnRole RoleOfName(const std::string& name);

// One reading of the number columns.
struct ColumnChoice {
  std::vector<int> numberColumns;  // in file order
  int bonusColumn = -1;            // -1: no bonus
  std::vector<int> extraColumns;   // the second drum's, in file order; empty: none
  friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// What the player or the database settles before the file is read.
struct ColumnHints {
  int pickSize = 0;                 // 0: from the file
  std::vector<int> numberColumns;   // empty: from the file
  int bonusColumn = -1;             // -1: from the file
  bool noBonus = false;
  // The second drum's numbers a drawing: -1 from the file, 0 none (a
  // column named for a second drum is then the bonus), 1 or 2.
  int extraCount = -1;
  std::vector<int> extraColumns;    // empty: from the file
  // Columns that are the parts of one cell of the file holding several
  // numbers ("09 13 35 38 60 04"), each group in order: where the game
  // draws a second drum, its numbers are the last of the cell.
  std::vector<std::vector<int>> cells;
};

// A column not taken, and why, as the player reads it: "its name says it is
// not a drawn number".
struct ColumnLeftOut {
  int column = -1;
  std::string reason;
};

struct NumberColumnsFound {
  std::vector<ColumnChoice> choices;  // one: the reading; more: the player chooses
  std::vector<ColumnLeftOut> leftOut; // columns that no choice takes, in file order
};

// The number and bonus columns of the rows (each row its cells in file
// order, `lines` the line each starts on), the date column already found.
// Fails with a sentence when no reading can hold a drawing, or when a
// column named as numbers holds something else (naming the column and the
// first line that disagrees).
Status FindNumberColumns(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<size_t>& lines, int dateColumn, const ColumnHints& hints,
                         NumberColumnsFound& found);

// The highest number any column may hold: games go up to 99.
inline constexpr int kHighestFileNumber = 99;

// Whether the choice can hold every row in which all its cells are whole
// numbers: numbers from 1 to 99, none twice in a drawing, a bonus empty, 0
// or from 1 to 99, second-drum numbers from 1 to 99, none twice.
bool ChoiceFitsRows(const ColumnChoice& choice, const std::vector<std::vector<std::string>>& rows);

}  // namespace pelmora
