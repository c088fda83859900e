#pragma once
// Drawings from the history files lottery operators publish: a CSV file with
// one drawing a line, a date column, the number columns and often a bonus
// column, in whatever order, names and date forms the operator chose.
//
// Reading finds the columns by their names and their content and tells what
// it understood; merging sets the drawings read against a database: the ones
// it already holds are skipped, the ones it cannot hold are refused with
// their line. Nothing is written here; the caller saves with WriteDatabase
// once the player has confirmed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/draw_table.h"
#include "common/status.h"

namespace pelmora {

// How the dates of a file are written.
enum class DateForm {
  MonthName,      // "June 12, 1982", "12 Jun 1982", "12-JUN-82"
  DayMonthYear,   // 29/01/2025, 1/2/2025
  MonthDayYear,   // 01/29/2025
  YearMonthDay,   // 2025-01-29
};

// "month name, day and year", "day/month/year", "month/day/year", "year-month-day".
const char* DateFormText(DateForm form);

// One drawing read from the file.
struct ImportedDraw {
  size_t line = 0;    // line of the file, counted from 1
  int fullYear = 0;   // the year with its century
  DrawRecord record;  // numbers in column order; bonus 0 without a bonus column
};

// A line that was not read or not taken, and why, as the player reads it:
// "Line 12: the date "Jnue 5, 1990" cannot be read."
struct ImportProblem {
  size_t line = 0;
  std::string reason;
};

struct DrawFileReading {
  // The header's names, or "column 1", "column 2", ... for a file without one.
  std::vector<std::string> columnNames;
  int dateColumn = -1;
  std::vector<int> numberColumns;  // in file order
  int bonusColumn = -1;            // -1: the file has no bonus
  std::vector<int> ignoredColumns;
  DateForm dateForm = DateForm::MonthName;
  std::vector<ImportedDraw> draws;    // in file order
  std::vector<ImportProblem> unread;  // in file order
  // Lines whose bonus is empty or 0: read with bonus 0 (not known).
  std::vector<size_t> withoutBonus;
  int highestNumber = 0;              // of every number and bonus read
  DrawDate oldest;                    // the first and the last date
  DrawDate newest;

  int pickSize() const { return static_cast<int>(numberColumns.size()); }
  bool hasBonus() const { return bonusColumn >= 0; }
};

struct DrawFileHints {
  // The numbers of a drawing as the player gives them; 0 takes them from the
  // file. With one number column more than this, the last (or the one named
  // as a bonus) is the bonus.
  int pickSize = 0;
};

// The oldest and the newest year a database keeps in order (two-digit years
// 50..99 and 00..49).
inline constexpr int kFirstImportYear = 1950;
inline constexpr int kLastImportYear = 2049;

// Reads the text of a drawing file. Fails, with a sentence, when no column of
// dates or of numbers can be found or no line holds a drawing; lines that
// cannot be read are listed in `unread`, each with its line and reason.
Status ReadDrawFile(std::string_view text, const DrawFileHints& hints, DrawFileReading& out);
// The same for a file; the refusals name the file.
Status ReadDrawFileAt(const std::string& path, const DrawFileHints& hints, DrawFileReading& out);

// The columns as the player reads them, one sentence each:
// "Dates: column "Date" (month name, day and year).",
// "Numbers: columns "Num1", "Num2", ..., "Num6".", "Bonus: column "Bonus".",
// "Not used: column "Draw Number"."
std::vector<std::string> DescribeColumns(const DrawFileReading& reading);

// What was read, as the import dialog shows it: the columns, then
// "Drawings read: 3038, from 11/19/94 to 02/01/25.", "Highest number: 59.",
// the lines kept without a bonus, and "Lines not read: 2." followed by each
// line's reason.
std::vector<std::string> DescribeReading(const DrawFileReading& reading);

// What a merge would do to a database.
struct ImportPlan {
  std::vector<ImportedDraw> added;     // newest first
  int skipped = 0;                     // already in the database (or earlier in the file)
  std::vector<ImportProblem> refused;  // in line order
};

// Whether the reading suits the database at all: the same numbers per
// drawing, and a bonus column when the database keeps bonus numbers.
// The reason is a sentence.
Status CheckImportFits(const DrawDatabase& db, const DrawFileReading& reading);

// Sets the drawings read against the database. A drawing with the date and
// the numbers (in any order) of one the database holds, or of one earlier in
// the file, is skipped. Refused, each with its line: a number outside 1 to
// numbersInLotto, a number drawn twice, a bonus (other than 0, not known)
// above the range or equal to a drawn number, a different drawing on a date the database already holds,
// and whatever no longer fits a full database. The bonus is dropped for a
// database without bonus numbers.
ImportPlan PlanImport(const DrawDatabase& db, const DrawFileReading& reading);

// "Drawings to add: 12.", "Already in the database, skipped: 3.",
// "Refused: 1." followed by each refused line's reason.
std::vector<std::string> DescribePlan(const ImportPlan& plan);

// Adds the plan's drawings and sorts the table newest first; `changed` is
// set when anything was added.
void ApplyImport(DrawDatabase& db, const ImportPlan& plan);

// A fresh database for the drawings read: the kind and highest number the
// file shows (or the player gives), a bonus when the file has one.
struct NewDatabaseSettings {
  std::string name;
  int kind = 6;
  int numbersInLotto = 49;
  bool hasBonus = false;
};
NewDatabaseSettings SuggestNewDatabase(const DrawFileReading& reading);
// Kind 5 or 6, highest number from the kind up to 60, a name of one line.
// The reason is a sentence.
Status CheckNewDatabase(const NewDatabaseSettings& settings);
DrawDatabase MakeNewDatabase(const NewDatabaseSettings& settings);

}  // namespace pelmora
