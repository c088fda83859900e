// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawings from the history files lottery operators publish: a CSV file with
// one drawing a line, a date column, the number columns and often a bonus
// column or the columns of a second drum (or every number in one cell), in
// whatever order, names, date forms and text encoding the operator chose.
// draw_games knows the presets a file can be and the games whose ranges
// changed on known dates.
//
// Reading goes by concern: draw_text turns the bytes into records,
// draw_dates reads the dates, draw_columns finds which column is what,
// draw_eras finds where the game changed and takes an era; draw_import.cpp
// puts them together and asks where the file leaves a choice open;
// draw_import_plan.cpp sets the drawings read against a database: the ones
// it already holds are skipped, the ones it cannot hold are refused with
// their line. Nothing is written here; the
// caller saves with WriteDatabase once the player has confirmed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/draw_table.h"
#include "common/status.h"
#include "history/draw_columns.h"
#include "history/draw_dates.h"
#include "history/draw_text.h"

namespace pelmora {

// One drawing read from the file.
struct ImportedDraw {
  size_t line = 0;    // line of the file, counted from 1
  int fullYear = 0;   // the year with its century
  DrawRecord record;  // numbers in column order; bonus 0 without a bonus column
  // The last number column was empty: a drawing of one number fewer, kept
  // only where those are the game's older era.
  bool oneFewer = false;
};

// A line that was not read or not taken, and why, as the player reads it:
// "Line 12: the date "Jnue 5, 1990" cannot be read."
struct ImportProblem {
  size_t line = 0;
  std::string reason;
};

// What the player (or the database) settles before the file is read.
struct DrawFileHints {
  // The numbers of a drawing; 0 takes them from the file. With one number
  // column more than this, the last (or the one named as a bonus) is the
  // bonus.
  int pickSize = 0;
  std::vector<int> numberColumns;  // the columns of the drawn numbers; empty: from the file
  int bonusColumn = -1;            // the bonus column; -1: from the file
  bool noBonus = false;            // the file has no bonus column
  // The second drum's numbers a drawing: -1 from the file, 0 none (a
  // column named for a second drum is then the bonus), 1 or 2.
  int extraCount = -1;
  std::vector<int> extraColumns;   // the second drum's columns; empty: from the file
  int dateColumn = -1;             // -1: from the file
  std::optional<DateForm> dateForm;
};

// A reading the player may choose where the file leaves more than one open.
struct ReadingCandidate {
  std::string description;         // "numbers "V2", ..., "V7" and bonus "V8""
  std::string options;             // "--numbers-columns V2,V3,V4,V5,V6,V7 --bonus-column V8"
  DrawFileHints hints;             // the hints that take this reading
  std::vector<std::string> preview;  // the first lines as they would be stored
};

enum class QuestionKind { None, DateColumn, NumberColumns, DateForm };

struct DrawFileQuestion {
  QuestionKind kind = QuestionKind::None;
  std::string sentence;  // what is not clear, as the player reads it
  std::vector<ReadingCandidate> candidates;
};

// One era of the game in the file, oldest first.
struct DrawEra {
  DrawDate from;
  DrawDate to;
  size_t count = 0;
  int highestNumber = 0;
  int extraHighest = 0;  // of the second drum's numbers; 0 without a second drum
  bool hasBonus = true;  // false for drawings of a game that had no bonus yet
  int pickSize = 0;      // numbers a drawing
};

struct DrawFileReading {
  TextEncoding encoding = TextEncoding::Utf8;
  // The header's names, or "column 1", "column 2", ... for a file without one.
  // A column whose cells hold several numbers ("09 13 35 38 60 04") is read
  // as one column a number, "Winning Numbers #1", "Winning Numbers #2", ...
  std::vector<std::string> columnNames;
  // For each column: the file's column it comes from (from 0) and, for a
  // cell of several numbers, the place in the cell (from 1; 0 for a whole
  // column).
  std::vector<int> fileColumns;
  std::vector<int> cellPlaces;
  std::vector<std::string> fileColumnNames;
  // The columns made of one cell of the file, each group in cell order.
  std::vector<std::vector<int>> cells;
  int dateColumn = -1;
  std::vector<int> numberColumns;  // in file order
  int bonusColumn = -1;            // -1: the file has no bonus
  std::vector<int> extraColumns;   // the second drum's, in file order; empty: none
  std::vector<int> ignoredColumns;
  std::vector<ColumnLeftOut> leftOut;  // the ignored columns with their reasons
  DateForm dateForm = DateForm::MonthName;
  std::vector<ImportedDraw> draws;    // in file order
  std::vector<ImportProblem> unread;  // in file order
  std::vector<size_t> repeatedHeaders;  // lines that repeat the header, skipped
  // Lines whose bonus is empty or 0: read with bonus 0 (not known).
  std::vector<size_t> withoutBonus;
  int highestNumber = 0;              // of every number and bonus read
  int extraHighest = 0;               // of every second-drum number read
  // Where the game is one whose ranges changed on known dates: what the
  // import kept and why ("Mega Millions draws the Mega Ball from 1 to 24
  // from 04/08/25; before, from 1 to 25.").
  std::string knownEraText;
  DrawDate oldest;                    // the first and the last date
  DrawDate newest;
  // Where the game changed: more than one era. After SelectEra, the eras
  // found stay here and `draws` holds the chosen one's.
  std::vector<DrawEra> eras;
  // The eras differ in their highest number (else in pick size or bonus).
  bool rangeEras = false;
  // The eras differ in the second drum's highest number (the main drum's
  // staying the same).
  bool extraEras = false;
  // Drawings between two eras, which either game could have drawn: never
  // imported, and said so.
  std::vector<size_t> betweenEras;  // their lines
  size_t otherEras = 0;  // drawings left out as another era's
  std::string otherErasText;  // "Left out as drawings of another game: 973, from 10/10/15 to 02/01/25."
  // Set when reading stopped to ask the player.
  DrawFileQuestion question;

  int pickSize() const { return static_cast<int>(numberColumns.size()); }
  bool hasBonus() const { return bonusColumn >= 0; }
  int extraCount() const { return static_cast<int>(extraColumns.size()); }
  bool hasExtra() const { return !extraColumns.empty(); }
  bool asks() const { return question.kind != QuestionKind::None; }
};

// The oldest and the newest year a database keeps in order (two-digit years
// 50..99 and 00..49).
inline constexpr int kFirstImportYear = 1950;
inline constexpr int kLastImportYear = 2049;

// Reads the text of a drawing file. Fails, with a sentence, when no column of
// dates or of numbers can be found or no line holds a drawing; lines that
// cannot be read are listed in `unread`, each with its line and reason.
// Where the file can be read in more than one way it fails too, with
// `question` set: the sentence, and each candidate reading with the hints
// that take it.
Status ReadDrawFile(std::string_view bytes, const DrawFileHints& hints, DrawFileReading& out);
// The same for a file; the refusals name the file.
Status ReadDrawFileAt(const std::string& path, const DrawFileHints& hints, DrawFileReading& out);

// Sets the reading's highest number, oldest and newest date from its drawings.
void SummariseReading(DrawFileReading& reading);

// The columns a text names, by their names or their numbers from 1,
// separated by ",": "N1,N2,N3" or "3,4,5". The reason is a sentence.
Status ColumnsOfText(const std::vector<std::string>& columnNames, const std::string& text, std::vector<int>& out);

// The columns as the player reads them, one sentence each:
// "Dates: column "Date" (month name, day and year).",
// "Numbers: columns "Num1", "Num2", ..., "Num6".", "Bonus: column "Bonus".",
// "Not used: column "Draw Number" (its name says it is not a drawn number)."
std::vector<std::string> DescribeColumns(const DrawFileReading& reading);

// What was read, as the import dialog shows it: the columns, then
// "Drawings read: 3038, from 11/19/94 to 02/01/25.", "Highest number: 59.",
// the eras, the lines kept without a bonus, and "Lines not read: 2."
// followed by each line's reason.
std::vector<std::string> DescribeReading(const DrawFileReading& reading);

// "From 10/10/15 the drawings use numbers up to 59; before, up to 49." for
// each change; nothing for a file of one era.
std::vector<std::string> DescribeEras(const DrawFileReading& reading);

// Which era to take.
struct EraChoice {
  enum class Kind { Newest, Oldest, All, Dates, Fitting };
  Kind kind = Kind::Newest;
  DrawDate from;  // Dates: the drawings from..to, both included
  DrawDate to;
};
// "newest", "oldest", "all" or "FROM-TO" with dates MM/DD/YY. The reason is
// a sentence.
Status ParseEraChoice(const std::string& text, EraChoice& choice);
// Keeps the drawings of the chosen era; the others are counted in
// `otherEras`. Fitting takes the newest era whose highest number is at most
// `numbersInLotto` (and second-drum number at most `extraHighest`, where it
// is given), else the newest. All (and dates across eras) is refused where
// the eras differ in their highest number.
Status SelectEra(DrawFileReading& reading, const EraChoice& choice, int numbersInLotto = 0, int extraHighest = 0);
// One reading per era, oldest first, each holding that era's drawings.
std::vector<DrawFileReading> SplitEras(const DrawFileReading& reading);

// What a merge would do to a database.
struct ImportPlan {
  std::vector<ImportedDraw> added;     // newest first
  int skipped = 0;                     // already in the database (or earlier in the file)
  std::vector<ImportProblem> refused;  // in line order
};

// Whether the reading suits the database at all: the same numbers per
// drawing, a bonus column when the database keeps bonus numbers, and the
// second drum's numbers when its game draws them. The reason is a sentence.
Status CheckImportFits(const DrawDatabase& db, const DrawFileReading& reading);

// Sets the drawings read against the database. A drawing with the date and
// the numbers (in any order) of one the database holds, or of one earlier in
// the file, is skipped. Refused, each with its line: a number outside 1 to
// numbersInLotto, a number drawn twice, a bonus (other than 0, not known)
// above the range, a different drawing on a date the database already
// holds, and whatever no longer fits a full database. A bonus equal to a
// drawn number is taken (games whose bonus comes from a second drum draw
// one) unless the database's game says it never is. Second-drum numbers
// outside the database's second drum, or drawn twice, are refused. The
// bonus is dropped for a database without bonus numbers.
ImportPlan PlanImport(const DrawDatabase& db, const DrawFileReading& reading);

// "Drawings to add: 12.", "Already in the database, skipped: 3.",
// "Refused: 1." followed by each refused line's reason.
std::vector<std::string> DescribePlan(const ImportPlan& plan);

// Whether an import leaves drawings of the file out: lines not read,
// drawings refused, or drawings between two eras.
bool ImportIsPartial(const DrawFileReading& reading, const ImportPlan& plan);

// Adds the plan's drawings and sorts the table newest first; `changed` is
// set when anything was added.
void ApplyImport(DrawDatabase& db, const ImportPlan& plan);

// A fresh database for the drawings read: the kind and highest number the
// file shows (or the player gives), a bonus when the file has one, and the
// game's second drum and prizes (those of a preset, or the file's ranges).
struct NewDatabaseSettings {
  std::string name;
  int kind = 6;
  int numbersInLotto = 49;
  bool hasBonus = false;
  GameRules rules;
  std::string game;  // the preset's name; "" for a game of the file's own
};
NewDatabaseSettings SuggestNewDatabase(const DrawFileReading& reading);
// The settings of a preset game.
NewDatabaseSettings PresetDatabase(const LottoGame& game);
// Kind 5, 6 or 7, highest number from the kind up to 99, a possible game,
// a name of one line. The reason is a sentence.
Status CheckNewDatabase(const NewDatabaseSettings& settings);
DrawDatabase MakeNewDatabase(const NewDatabaseSettings& settings);

}  // namespace pelmora
