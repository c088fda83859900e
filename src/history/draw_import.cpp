// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "common/draw_date.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "history/draw_eras.h"

namespace pelmora {

namespace {

// Turns the bytes of an operator's file into drawings and says in sentences how it was read.
// ReadDrawFile decodes the text, splits it into records, names the columns and splits cells that
// hold several numbers; ReadWith then settles the date column, the number columns and the date
// form, in that order, before the rows are read and the eras sought. Each step relies on what the
// earlier ones put into the DrawFileReading. Where the file allows several readings, the call
// fails with a question whose candidates carry the hints that settle it. A row that cannot be read
// is kept as a line number with a reason.
constexpr int kHighestNumber = kHighestFileNumber;
constexpr size_t kPreviewLines = 3;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string LineText(size_t line, const std::string& what) { return Format("Line %zu: ", line) + what; }

std::string ColumnList(const std::vector<std::string>& names, const std::vector<int>& columns) {
  std::string text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += ", ";
    text += Quoted(names[static_cast<size_t>(columns[i])]);
  }
  return text;
}

// How the command line names a column: its name, or its number where the
// name is not one word of its own.
std::string OptionName(const std::vector<std::string>& names, int column) {
  // The result is meant to be read back by ColumnsOfText, which splits at commas and tries names
  // before positions. So a name with a blank or comma, a name used twice, or a name that is itself
  // a number gives way to the column's position counted from 1: "Ball 1" as the third column
  // becomes 3.
  const std::string& name = names[static_cast<size_t>(column)];
  // A number of a cell: its name, quoted for the shell.
  if (name.find(" #") != std::string::npos && std::count(names.begin(), names.end(), name) == 1) return Quoted(name);
  const bool plain = !name.empty() && name.find_first_of(", \t\"'") == std::string::npos &&
                     std::count(names.begin(), names.end(), name) == 1 && !WholeNumber(name);
  return plain ? name : std::to_string(column + 1);
}

std::string OptionList(const std::vector<std::string>& names, const std::vector<int>& columns) {
  std::string text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += ",";
    text += OptionName(names, columns[i]);
  }
  return text;
}

// One number of a row, or the reason it cannot be read.
std::optional<int> ReadNumber(const std::vector<std::string>& row, int column, const std::string& what,
                              const std::string& columnName, size_t line, std::string& reason) {
  // The row must reach as far as the column; ReadRows checks this first. The reason is written
  // only on failure, and a 0 is refused like any other number out of range.
  const std::string& cell = row[static_cast<size_t>(column)];
  if (cell.empty()) {
    reason = LineText(line, Format("%s in column %s is missing.", what.c_str(), Quoted(columnName).c_str()));
    return std::nullopt;
  }
  const auto value = WholeNumber(cell);
  if (!value) {
    reason = LineText(line, Format("%s in column %s is %s, which is not a whole number.", what.c_str(),
                                   Quoted(columnName).c_str(), Quoted(cell).c_str()));
    return std::nullopt;
  }
  if (*value < 1 || *value > kHighestNumber) {
    reason = LineText(line, Format("%s %d in column %s is not between 1 and %d.", what.c_str(), *value,
                                   Quoted(columnName).c_str(), kHighestNumber));
    return std::nullopt;
  }
  return value;
}

// Two vectors kept in step: lines[r] is the line in the file that rows[r] came from. A header
// repeated in the middle is left out of both, so positions in the table are not line numbers.
struct Table {
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> lines;
};

// The drawings of the rows in the columns and the date form chosen.
void ReadRows(const Table& table, DrawFileReading& out) {
  const int dateColumn = out.dateColumn;
  // One more than the highest column in use, whatever its role. With the date in column 0, numbers
  // in 1 to 5 and a bonus in 6, a row needs 7 fields. A bonus column of -1 does not matter, as the
  // date column is at least 0.
  size_t needed = static_cast<size_t>(std::max(dateColumn, out.bonusColumn)) + 1;
  for (const int c : out.numberColumns) needed = std::max(needed, static_cast<size_t>(c) + 1);
  for (const int c : out.extraColumns) needed = std::max(needed, static_cast<size_t>(c) + 1);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const size_t line = table.lines[r];
    // Each refusal below is followed by a jump to the next row, so a row gives one reason at most
    // and never a drawing as well.
    auto refuse = [&](std::string reason) { out.unread.push_back({line, std::move(reason)}); };
    if (row.size() < needed) {
      refuse(LineText(line, "the line has " + Counted(static_cast<long long>(row.size()), "field", "fields") +
                                Format(" where %zu are needed.", needed)));
      continue;
    }
    const std::string& cell = row[static_cast<size_t>(dateColumn)];
    if (cell.empty()) {
      refuse(LineText(line, "the date is missing."));
      continue;
    }
    const auto parts = SplitDate(cell);
    const auto date = parts ? ResolveDate(*parts, out.dateForm) : std::nullopt;
    if (!date) {
      // A date made of numbers that does not work in the chosen form gets a sentence naming that
      // form, so the reader can see that the form may be the cause. Other cells are just called
      // unreadable.
      if (parts && !parts->named && out.dateForm != DateForm::MonthName) {
        refuse(LineText(line, Format("the date %s is not a date written %s.", Quoted(cell).c_str(),
                                     DateFormText(out.dateForm))));
      } else {
        refuse(LineText(line, Format("the date %s cannot be read.", Quoted(cell).c_str())));
      }
      continue;
    }
    if (date->year < kFirstImportYear || date->year > kLastImportYear) {
      refuse(LineText(line, Format("the year %d is outside %d to %d, the years a database keeps in order.",
                                   date->year, kFirstImportYear, kLastImportYear)));
      continue;
    }
    ImportedDraw draw;
    draw.line = line;
    draw.fullYear = date->year;
    draw.record.date = ToDrawDate(*date);
    std::string reason;
    bool ok = true;
    // The last number left empty: perhaps a drawing of the game before it
    // drew one more; the eras decide.
    const size_t lastColumn = static_cast<size_t>(out.numberColumns.back());
    // Asked only from six number columns on, so that at least five numbers remain. With five
    // columns an empty last cell is an ordinary missing number and the line is refused.
    draw.oneFewer = out.numberColumns.size() > 5 && row[lastColumn].empty();
    const size_t numbers = out.numberColumns.size() - (draw.oneFewer ? 1 : 0);
    // Stops at the first number that cannot be read, so the reason names the leftmost one. The
    // loops after it are then skipped, as ok is false.
    for (size_t i = 0; i < numbers && ok; ++i) {
      const int c = out.numberColumns[i];
      const auto value = ReadNumber(row, c, "the number", out.columnNames[static_cast<size_t>(c)], line, reason);
      if (value) draw.record.numbers[i] = static_cast<int16_t>(*value);
      ok = value.has_value();
    }
    for (size_t i = 0; i < out.extraColumns.size() && ok; ++i) {
      const int c = out.extraColumns[i];
      const auto value =
          ReadNumber(row, c, "the second-drum number", out.columnNames[static_cast<size_t>(c)], line, reason);
      if (value) draw.record.extra[i] = static_cast<int16_t>(*value);
      ok = value.has_value();
    }
    if (ok && out.bonusColumn >= 0) {
      // Operators leave the bonus empty or write 0 where it was not drawn
      // or not recorded: the drawing is kept with bonus 0, which counts
      // nowhere.
      const std::string& bonusCell = row[static_cast<size_t>(out.bonusColumn)];
      // Text that is no number does not equal 0 here and goes on to ReadNumber, which gives the
      // reason. The bonus is read last, so a line noted as without one has passed the other checks
      // and its drawing is stored; FindDrawEras compares the length of this list with its run of
      // oldest drawings.
      if (bonusCell.empty() || WholeNumber(bonusCell) == 0) {
        out.withoutBonus.push_back(line);
      } else {
        const auto value = ReadNumber(row, out.bonusColumn, "the bonus",
                                      out.columnNames[static_cast<size_t>(out.bonusColumn)], line, reason);
        if (value) draw.record.bonus = static_cast<int16_t>(*value);
        ok = value.has_value();
      }
    }
    if (!ok) {
      refuse(reason);
      continue;
    }
    out.draws.push_back(draw);
  }
}

// "Line 2: 02/01/25     01-13-25-30-32-35 02" for the first rows as the
// reading would store them.
std::vector<std::string> Preview(const DrawFileReading& reading) {
  // At most kPreviewLines rows, in file order. It is built from the stored values and not from the
  // cells, so a wrong choice of columns or of date form shows.
  std::vector<std::string> lines;
  for (size_t i = 0; i < reading.draws.size() && lines.size() < kPreviewLines; ++i) {
    const ImportedDraw& d = reading.draws[i];
    std::string text = FormatDrawDate(d.record.date) + "     ";
    for (int k = 0; k < reading.pickSize(); ++k) {
      if (k > 0) text += "-";
      text += Format("%02d", d.record.numbers[static_cast<size_t>(k)]);
    }
    if (reading.hasBonus()) text += Format(" %02d", d.record.bonus);
    for (int k = 0; k < reading.extraCount(); ++k) {
      text += Format(k == 0 ? " + %02d" : "-%02d", d.record.extra[static_cast<size_t>(k)]);
    }
    lines.push_back(LineText(d.line, text));
  }
  return lines;
}

// The numbers of a cell that holds several, separated by blanks
// ("09 13 35 38 60 04"); empty for any other cell (a date among them).
std::vector<std::string> CellNumbers(const std::string& cell) {
  std::vector<std::string> numbers;
  // A date with a month name can hold blanks too, so dates are ruled out before the cell is taken
  // apart.
  if (cell.find_first_of(" \t") == std::string::npos || SplitDate(cell)) return numbers;
  size_t at = 0;
  while (at < cell.size()) {
    while (at < cell.size() && (cell[at] == ' ' || cell[at] == '\t')) ++at;
    size_t end = at;
    while (end < cell.size() && cell[end] != ' ' && cell[end] != '\t') ++end;
    if (end > at) {
      const std::string word = cell.substr(at, end - at);
      const auto value = WholeNumber(word);
      // One word that is no number, or is too high, makes the whole cell an ordinary one. So "09
      // 13 x" gives nothing, not two numbers.
      if (!value || *value > kHighestNumber) return {};
      numbers.push_back(word);
    }
    at = end;
  }
  // A single number with a blank beside it is not a cell of several.
  if (numbers.size() < 2) numbers.clear();
  return numbers;
}

// The large open-data files write a drawing's numbers in one cell: a
// column whose cells mostly hold several numbers becomes one column a
// number, "Winning Numbers #1", "Winning Numbers #2", ...
void SplitNumberCells(Table& table, DrawFileReading& out) {
  // Decides for each column whether to split it, then builds the new names and maps, and last
  // rewrites the rows. For a date column and "Winning Numbers" with up to six numbers, cellPlaces
  // becomes 0, 1, 2, 3, 4, 5, 6 and fileColumns 0, 1, 1, 1, 1, 1, 1, so a new column can be traced
  // back to its cell.
  constexpr size_t kMostInACell = 9;
  const size_t columns = out.columnNames.size();
  out.fileColumnNames = out.columnNames;
  std::vector<size_t> parts(columns, 0);
  bool any = false;
  for (size_t c = 0; c < columns; ++c) {
    size_t filled = 0;
    size_t several = 0;
    size_t most = 0;
    for (const auto& row : table.rows) {
      if (c >= row.size() || row[c].empty()) continue;
      ++filled;
      const size_t n = CellNumbers(row[c]).size();
      if (n > 0) ++several;
      most = std::max(most, n);
    }
    // A column named for something else ("Jackpot" with "1 000 000") keeps its cells.
    const ColumnRole role = RoleOfName(out.columnNames[c]);
    const bool other = role == ColumnRole::NotANumber || role == ColumnRole::Date || role == ColumnRole::AddOn;
    // More than half of the filled cells must hold several numbers: 60 of 100 are enough, 50 are
    // not. The column gets as many parts as its fullest cell, and one with more than kMostInACell
    // stays whole.
    if (!other && several * 2 > filled && most <= kMostInACell) {
      parts[c] = most;
      any = true;
    }
  }
  std::vector<std::string> names;
  for (size_t c = 0; c < columns; ++c) {
    if (parts[c] == 0) {
      out.fileColumns.push_back(static_cast<int>(c));
      out.cellPlaces.push_back(0);
      names.push_back(out.columnNames[c]);
      continue;
    }
    std::vector<int> group;
    for (size_t k = 1; k <= parts[c]; ++k) {
      group.push_back(static_cast<int>(names.size()));
      out.fileColumns.push_back(static_cast<int>(c));
      out.cellPlaces.push_back(static_cast<int>(k));
      names.push_back(Format("%s #%zu", out.columnNames[c].c_str(), k));
    }
    out.cells.push_back(std::move(group));
  }
  // The maps are filled even if nothing was split, as the descriptions look columns up in them;
  // the names and rows are then left as they are.
  if (!any) return;
  out.columnNames = std::move(names);
  for (auto& row : table.rows) {
    std::vector<std::string> cells;
    for (size_t c = 0; c < columns; ++c) {
      // A row shorter than the header is filled up with empty cells. In a file with split cells
      // such a row is therefore reported for the value it lacks, not for its number of fields.
      const std::string cell = c < row.size() ? row[c] : std::string();
      if (parts[c] == 0) {
        cells.push_back(cell);
        continue;
      }
      std::vector<std::string> numbers = CellNumbers(cell);
      if (numbers.empty()) numbers.push_back(cell);  // read as it stands, and said if it is no number
      // A cell with fewer numbers than the fullest one leaves its last places empty. Five numbers
      // in a column of six parts give an empty sixth, which ReadRows may take for a drawing of the
      // older, smaller game.
      numbers.resize(parts[c]);
      cells.insert(cells.end(), numbers.begin(), numbers.end());
    }
    row = std::move(cells);
  }
}

bool SameCells(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// Declared early because the questions below read the table through it, and it asks those
// questions itself. They pass askAllowed as false, so a trial reading fails where it would ask and
// the calls do not go round in a circle.
Status ReadWith(const Table& table, const DrawFileHints& hints, DrawFileReading& out, bool askAllowed);
// The columns of a reading without what was read from them.
DrawFileReading LayoutOf(const DrawFileReading& reading) {
  // A trial needs a fresh reading: ReadWith appends to lists such as the ignored columns, and what
  // the outer call has already put there would be counted twice.
  DrawFileReading layout;
  layout.columnNames = reading.columnNames;
  layout.fileColumns = reading.fileColumns;
  layout.cellPlaces = reading.cellPlaces;
  layout.fileColumnNames = reading.fileColumnNames;
  layout.cells = reading.cells;
  return layout;
}


// The question of the number columns: each reading, read through, with its
// first lines.
void AskNumberColumns(const Table& table, const DrawFileHints& hints, const std::vector<ColumnChoice>& choices,
                      DrawFileReading& out) {
  out.question.kind = QuestionKind::NumberColumns;
  out.question.sentence = Format("The columns of numbers can be read in %zu ways, and the file does not tell "
                                 "which is right.",
                                 choices.size());
  for (const ColumnChoice& choice : choices) {
    ReadingCandidate candidate;
    // Starts from the hints given and fixes each part of the choice, so reading again with a
    // candidate's hints does not bring up the same question.
    candidate.hints = hints;
    candidate.hints.numberColumns = choice.numberColumns;
    candidate.hints.bonusColumn = choice.bonusColumn;
    // Says outright that there is no bonus. A bonus column of -1 alone could also mean that nobody
    // has told.
    candidate.hints.noBonus = choice.bonusColumn < 0;
    candidate.hints.extraColumns = choice.extraColumns;
    candidate.hints.extraCount = static_cast<int>(choice.extraColumns.size());
    candidate.description = Format("numbers %s", ColumnList(out.columnNames, choice.numberColumns).c_str());
    candidate.description += choice.bonusColumn >= 0
                                 ? " and bonus " + Quoted(out.columnNames[static_cast<size_t>(choice.bonusColumn)])
                                 : std::string(", no bonus");
    if (!choice.extraColumns.empty()) {
      candidate.description += Format(", second drum %s", ColumnList(out.columnNames, choice.extraColumns).c_str());
    }
    candidate.options = "--numbers-columns " + OptionList(out.columnNames, choice.numberColumns);
    candidate.options += choice.bonusColumn >= 0 ? " --bonus-column " + OptionName(out.columnNames, choice.bonusColumn)
                                                 : std::string(" --no-bonus");
    if (!choice.extraColumns.empty()) candidate.options += " --extra-columns " + OptionList(out.columnNames, choice.extraColumns);
    DrawFileReading tried = LayoutOf(out);
    // The trial may fail and still have drawings to show, hence the second test. If the date form
    // is open too, the trial stops before the rows are read and the candidate has no preview.
    if (ReadWith(table, candidate.hints, tried, false) || !tried.draws.empty()) candidate.preview = Preview(tried);
    out.question.candidates.push_back(std::move(candidate));
  }
}

// Called once the number columns are settled, so the candidates differ in the date form alone and
// their previews show the same drawings under different dates.
void AskDateForm(const Table& table, const DrawFileHints& hints, const std::vector<DateForm>& forms,
                 DrawFileReading& out) {
  out.question.kind = QuestionKind::DateForm;
  std::string list;
  for (size_t i = 0; i < forms.size(); ++i) {
    if (i > 0) list += i + 1 == forms.size() ? " or " : ", ";
    list += DateFormText(forms[i]);
  }
  out.question.sentence = Format("The dates of column %s can be read %s: no date tells which is right.",
                                 Quoted(out.columnNames[static_cast<size_t>(out.dateColumn)]).c_str(), list.c_str());
  for (const DateForm form : forms) {
    ReadingCandidate candidate;
    candidate.hints = hints;
    candidate.hints.dateForm = form;
    candidate.description = Format("dates read %s", DateFormText(form));
    candidate.options = Format("--date-form %s", DateFormWord(form));
    DrawFileReading tried = LayoutOf(out);
    if (ReadWith(table, candidate.hints, tried, false) || !tried.draws.empty()) candidate.preview = Preview(tried);
    out.question.candidates.push_back(std::move(candidate));
  }
}

// Asked before the number columns have been sought; these candidates come with a description and
// options but no preview.
void AskDateColumn(const DrawFileHints& hints, const std::vector<int>& columns, DrawFileReading& out) {
  out.question.kind = QuestionKind::DateColumn;
  out.question.sentence = Format("More than one column holds dates: %s.", ColumnList(out.columnNames, columns).c_str());
  for (const int c : columns) {
    ReadingCandidate candidate;
    candidate.hints = hints;
    candidate.hints.dateColumn = c;
    candidate.description = "dates in column " + Quoted(out.columnNames[static_cast<size_t>(c)]);
    candidate.options = "--date-column " + OptionName(out.columnNames, c);
    out.question.candidates.push_back(std::move(candidate));
  }
}

// Expects the column names and cell maps in out, and the rest as a new reading has it. One
// question is asked at a time: the answer comes back as hints, and the next reading may then stop
// at a later question.
Status ReadWith(const Table& table, const DrawFileHints& hints, DrawFileReading& out, bool askAllowed) {
  const std::vector<std::vector<std::string>>& rows = table.rows;
  const size_t columns = out.columnNames.size();

  // The date column: the one the player gives; the one named so whose
  // cells are mostly dates; else the only one holding mostly dates.
  int dateColumn = hints.dateColumn;
  std::vector<int> dated;
  for (size_t c = 0; c < columns; ++c) {
    int filled = 0;
    int dates = 0;
    for (const auto& row : rows) {
      if (c >= row.size() || row[c].empty()) continue;
      ++filled;
      dates += SplitDate(row[c]).has_value();
    }
    // At least half of the filled cells must be dates, and at least one: 5 of 10 will do, 4 of 10
    // will not. An empty column has no dates and so does not count.
    if (dates > 0 && dates * 2 >= filled) dated.push_back(static_cast<int>(c));
  }
  if (dateColumn < 0) {
    for (const int c : dated) {
      if (RoleOfName(out.columnNames[static_cast<size_t>(c)]) == ColumnRole::Date) {
        dateColumn = c;
        break;
      }
    }
  }
  if (dateColumn < 0 && dated.size() == 1) dateColumn = dated.front();
  if (dateColumn < 0 && dated.size() > 1) {
    // Without leave to ask, the sentence of the question stays empty and the plain one below is
    // used.
    if (askAllowed) AskDateColumn(hints, dated, out);
    return Status::Fail(out.question.sentence.empty() ? "More than one column holds dates." : out.question.sentence);
  }
  // Also catches a column given as a hint that lies beyond the columns of the file, before it is
  // used as an index.
  if (dateColumn < 0 || static_cast<size_t>(dateColumn) >= columns) {
    return Status::Fail("No column of the file holds dates.");
  }
  out.dateColumn = dateColumn;

  // The date form.
  std::vector<DateParts> dates;
  for (const auto& row : rows) {
    if (static_cast<size_t>(dateColumn) >= row.size()) continue;
    // Cells that are no dates are passed over here and do not sway the choice of form; ReadRows
    // refuses their lines later.
    if (auto parts = SplitDate(row[static_cast<size_t>(dateColumn)])) dates.push_back(std::move(*parts));
  }
  const DateColumnForm form = ChooseDateForm(dates);
  // A form given as a hint wins over what the dates suggest, and then the question further down is
  // not asked either.
  out.dateForm = hints.dateForm ? *hints.dateForm : form.form;

  // The number columns.
  ColumnHints columnHints;
  columnHints.pickSize = hints.pickSize;
  columnHints.numberColumns = hints.numberColumns;
  columnHints.bonusColumn = hints.bonusColumn;
  columnHints.noBonus = hints.noBonus;
  columnHints.extraCount = hints.extraCount;
  columnHints.extraColumns = hints.extraColumns;
  // Tells the search which columns came from one cell of the file.
  columnHints.cells = out.cells;
  NumberColumnsFound found;
  if (Status columnsFound = FindNumberColumns(out.columnNames, rows, table.lines, dateColumn, columnHints, found);
      !columnsFound) {
    return columnsFound;
  }
  if (found.choices.size() > 1) {
    if (askAllowed) AskNumberColumns(table, hints, found.choices, out);
    if (askAllowed) return Status::Fail(out.question.sentence);
    return Status::Fail(Format("The columns of numbers can be read in %zu ways, and the file does not tell which "
                               "is right.",
                               found.choices.size()));
  }
  out.numberColumns = found.choices.front().numberColumns;
  out.bonusColumn = found.choices.front().bonusColumn;
  out.extraColumns = found.choices.front().extraColumns;
  out.leftOut = found.leftOut;
  for (const ColumnLeftOut& left : out.leftOut) out.ignoredColumns.push_back(left.column);

  // Asked only after the number columns are stored, so a file unclear in both ways brings up the
  // columns first and the date form on the next reading.
  if (!hints.dateForm && form.forms.size() > 1) {
    if (askAllowed) AskDateForm(table, hints, form.forms, out);
    return Status::Fail(out.question.sentence.empty() ? "The dates can be read in more than one way."
                                                      : out.question.sentence);
  }

  ReadRows(table, out);
  SummariseReading(out);
  if (out.draws.empty()) return Status::Fail("No line of the file holds a drawing that can be read.");
  FindDrawEras(out);
  // Tested again because FindDrawEras can move drawings with a missing number to the unread lines,
  // and those may have been all there were.
  if (out.draws.empty()) return Status::Fail("No line of the file holds a drawing that can be read.");
  return Status::Ok();
}

}  // namespace

// Has to be called after each change to the draws, as the dates and highest numbers are worked out
// from them and not kept up to date elsewhere. The bonus counts towards the highest number.
// Without drawings the numbers are 0 and the dates are those of an empty DrawDate.
void SummariseReading(DrawFileReading& out) {
  out.highestNumber = 0;
  out.extraHighest = 0;
  out.oldest = DrawDate{};
  out.newest = DrawDate{};
  for (size_t k = 0; k < out.draws.size(); ++k) {
    const ImportedDraw& draw = out.draws[k];
    for (size_t i = 0; i < out.numberColumns.size(); ++i)
      out.highestNumber = std::max<int>(out.highestNumber, draw.record.numbers[i]);
    out.highestNumber = std::max<int>(out.highestNumber, draw.record.bonus);
    for (const int16_t e : draw.record.extra) out.extraHighest = std::max<int>(out.extraHighest, e);
    // The first drawing sets both dates whatever they held, so the empty date they start with is
    // not compared with real ones.
    if (k == 0 || IsEarlier(draw.record.date, out.oldest)) out.oldest = draw.record.date;
    if (k == 0 || IsLater(draw.record.date, out.newest)) out.newest = draw.record.date;
  }
}

Status ReadDrawFile(std::string_view bytes, const DrawFileHints& given, DrawFileReading& out) {
  const DrawFileHints hints = given;  // the hints may be a candidate of `out`
  out = DrawFileReading{};
  std::string text;
  if (Status decoded = DecodeText(bytes, text, out.encoding); !decoded) return decoded;
  std::vector<TextRecord> records;
  if (Status split = SplitRecords(text, FindSeparator(text), records); !split) return split;
  if (records.empty()) return Status::Fail("The file holds no lines.");

  // The first record names the columns unless it already holds a date or
  // a drawing's worth of numbers (a first line whose date is mistyped is a
  // line of drawings that cannot be read, not the names of the columns).
  const std::vector<std::string>& first = records.front().fields;
  // Counts the fields that could be drawn numbers. A first line "13/45/2025,3,9,14,22,31" has no
  // valid date but five such numbers, so it is taken as a drawing; "Date,Ball 1,Ball 2" has none
  // and is a header.
  const auto numbers = std::count_if(first.begin(), first.end(), [](const std::string& f) {
    const auto n = WholeNumber(f);
    return n && *n <= kHighestNumber;
  });
  const bool header =
      numbers < 5 && std::none_of(first.begin(), first.end(), [](const std::string& f) { return SplitDate(f).has_value(); });
  Table table;
  size_t columns = first.size();
  for (size_t i = header ? 1 : 0; i < records.size(); ++i) {
    // Compared without regard to upper and lower case, and in every field, so a row that merely
    // resembles the header stays in the table.
    if (header && SameCells(records[i].fields, first)) {
      out.repeatedHeaders.push_back(records[i].line);  // files joined together repeat their header
      continue;
    }
    // The widest record sets the number of columns. Fields beyond the header get names such as
    // "column 8", so they can still be chosen and described.
    columns = std::max(columns, records[i].fields.size());
    table.rows.push_back(records[i].fields);
    table.lines.push_back(records[i].line);
  }
  for (size_t c = 0; c < columns; ++c) {
    std::string name = header && c < first.size() ? first[c] : std::string();
    if (name.empty()) name = Format("column %zu", c + 1);
    out.columnNames.push_back(name);
  }
  if (table.rows.empty()) return Status::Fail("The file holds no drawings, only the names of its columns.");
  SplitNumberCells(table, out);
  return ReadWith(table, hints, out, true);
}

Status ReadDrawFileAt(const std::string& path, const DrawFileHints& hints, DrawFileReading& out) {
  std::string bytes;
  const std::string shown = ShowableUtf8(path);
  if (!ReadWholeFile(path, bytes)) {
    // Emptied so that a caller using one reading for several files does not find the last file's
    // drawings after a failure.
    out = DrawFileReading{};
    return Status::Fail(Format("Cannot import \"%s\": the file cannot be opened.", shown.c_str()));
  }
  // On failure out is kept as ReadDrawFile left it, since it may hold the question and its
  // candidates.
  if (Status read = ReadDrawFile(bytes, hints, out); !read) {
    return Status::Fail(Format("Cannot import \"%s\". %s", shown.c_str(), read.reason().c_str()));
  }
  return Status::Ok();
}

// Turns a list such as "Bonus,3" into column indexes, here that of "Bonus" and 2. Each item is
// tried as an exact name, then without regard to case, then as a position counted from 1; a column
// actually named "3" therefore wins over the third one. On failure out may hold the items found
// before the bad one.
Status ColumnsOfText(const std::vector<std::string>& columnNames, const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  // The end of the text counts as the end of an item, so an empty text and a trailing comma each
  // give one empty item, which is looked up like the others.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = TrimBlanks(std::string_view(text).substr(start, end - start));
    int found = -1;
    for (size_t c = 0; c < columnNames.size() && found < 0; ++c)
      if (columnNames[c] == item) found = static_cast<int>(c);
    for (size_t c = 0; c < columnNames.size() && found < 0; ++c)
      if (LowerAscii(columnNames[c]) == LowerAscii(item)) found = static_cast<int>(c);
    if (found < 0) {
      if (const auto n = WholeNumber(item); n && *n >= 1 && static_cast<size_t>(*n) <= columnNames.size()) {
        found = *n - 1;
      }
    }
    if (found < 0) {
      return Status::Fail(Format("The file has no column %s (its columns are %s).", Quoted(ShowableUtf8(item)).c_str(),
                                 [&] {
                                   std::string all;
                                   for (size_t c = 0; c < columnNames.size(); ++c) {
                                     if (c > 0) all += ", ";
                                     all += Quoted(columnNames[c]);
                                   }
                                   return all;
                                 }()
                                     .c_str()));
    }
    // Compared by index, so a column named once by its name and once by its position is noticed
    // too.
    if (std::find(out.begin(), out.end(), found) != out.end()) {
      return Status::Fail(Format("The column %s is named twice.", Quoted(columnNames[static_cast<size_t>(found)]).c_str()));
    }
    out.push_back(found);
    start = end + 1;
  }
  return Status::Ok();
}

namespace {

// "columns "Ball 1", ..., "Ball 5"", or for numbers of one cell "column
// "Winning Numbers" (numbers 1 to 5 of each cell)".
std::string ColumnsText(const DrawFileReading& reading, const std::vector<int>& columns) {
  // Goes through the columns and draws neighbours from the same file cell together into one piece,
  // taking its first and last place. Six split columns of "Winning Numbers" become "(numbers 1 to
  // 6 of each cell)", while whole columns are listed by name.
  std::vector<std::string> pieces;
  for (size_t i = 0; i < columns.size();) {
    const auto c = static_cast<size_t>(columns[i]);
    const int place = c < reading.cellPlaces.size() ? reading.cellPlaces[c] : 0;
    if (place == 0) {
      pieces.push_back(Quoted(reading.columnNames[c]));
      ++i;
      continue;
    }
    const int file = reading.fileColumns[c];
    size_t j = i + 1;
    while (j < columns.size() && reading.fileColumns[static_cast<size_t>(columns[j])] == file &&
           reading.cellPlaces[static_cast<size_t>(columns[j])] != 0) {
      ++j;
    }
    const int last = reading.cellPlaces[static_cast<size_t>(columns[j - 1])];
    const std::string name = Quoted(reading.fileColumnNames[static_cast<size_t>(file)]);
    pieces.push_back(j - i == 1 ? Format("%s (number %d of each cell)", name.c_str(), place)
                                : Format("%s (numbers %d to %d of each cell)", name.c_str(), place, last));
    // Jumps past the group just written. As j starts at i + 1, the loop moves on even for a group
    // of one.
    i = j;
  }
  std::string text = pieces.size() == 1 ? "column " : "columns ";
  for (size_t i = 0; i < pieces.size(); ++i) text += (i > 0 ? ", " : "") + pieces[i];
  return text;
}

}  // namespace

// Can be used on a reading that failed halfway: each sentence is added only if its columns have
// been settled.
std::vector<std::string> DescribeColumns(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  if (reading.dateColumn >= 0) {
    lines.push_back(Format("Dates: column %s (%s).",
                           Quoted(reading.columnNames[static_cast<size_t>(reading.dateColumn)]).c_str(),
                           DateFormText(reading.dateForm)));
  }
  if (!reading.numberColumns.empty()) {
    const bool whole = std::all_of(reading.numberColumns.begin(), reading.numberColumns.end(), [&](int c) {
      return static_cast<size_t>(c) >= reading.cellPlaces.size() || reading.cellPlaces[static_cast<size_t>(c)] == 0;
    });
    lines.push_back(whole ? Format("Numbers: columns %s.", ColumnList(reading.columnNames, reading.numberColumns).c_str())
                          : Format("Numbers: %s.", ColumnsText(reading, reading.numberColumns).c_str()));
  }
  if (reading.bonusColumn >= 0) {
    lines.push_back(Format("Bonus: %s.", ColumnsText(reading, {reading.bonusColumn}).c_str()));
  } else if (!reading.numberColumns.empty()) {
    // Said only once number columns are known; before that, the lack of a bonus would be no
    // finding.
    lines.push_back("Bonus: none.");
  }
  if (reading.hasExtra()) {
    lines.push_back(Format("Second drum: %s.", ColumnsText(reading, reading.extraColumns).c_str()));
  }
  for (const ColumnLeftOut& left : reading.leftOut) {
    lines.push_back(Format("Not used: %s (%s).", ColumnsText(reading, {left.column}).c_str(), left.reason.c_str()));
  }
  return lines;
}

// Describes a failed reading as well as a good one, in which case it says that no drawings were
// read. The sentences on eras kept by SelectEra and TakeKnownEra are added as they stand.
std::vector<std::string> DescribeReading(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  if (reading.encoding != TextEncoding::Utf8) {
    lines.push_back(Format("Text: %s.", TextEncodingText(reading.encoding)));
  }
  for (const std::string& line : DescribeColumns(reading)) lines.push_back(line);
  if (!reading.repeatedHeaders.empty()) {
    std::string list;
    for (size_t i = 0; i < reading.repeatedHeaders.size(); ++i) {
      if (i > 0) list += ", ";
      list += std::to_string(reading.repeatedHeaders[i]);
    }
    lines.push_back(Format("The names of the columns repeated, skipped: %s %s.",
                           reading.repeatedHeaders.size() == 1 ? "line" : "lines", list.c_str()));
  }
  for (const std::string& line : DescribeEras(reading)) lines.push_back(line);
  if (!reading.knownEraText.empty()) lines.push_back(reading.knownEraText);
  if (reading.otherEras > 0) lines.push_back(reading.otherErasText);
  if (!reading.draws.empty()) {
    lines.push_back(Format("Drawings read: %zu, from %s to %s.", reading.draws.size(),
                           FormatDrawDate(reading.oldest).c_str(), FormatDrawDate(reading.newest).c_str()));
    lines.push_back(Format("Highest number: %d.", reading.highestNumber));
    if (reading.hasExtra()) lines.push_back(Format("Highest second-drum number: %d.", reading.extraHighest));
  } else {
    lines.push_back("Drawings read: none.");
  }
  if (!reading.withoutBonus.empty()) {
    std::string list;
    for (size_t i = 0; i < reading.withoutBonus.size(); ++i) {
      if (i > 0) list += ", ";
      list += std::to_string(reading.withoutBonus[i]);
    }
    lines.push_back(Format("Kept without a bonus (none given): %s %s.",
                           reading.withoutBonus.size() == 1 ? "line" : "lines", list.c_str()));
  }
  lines.push_back(Format("Lines not read: %zu.", reading.unread.size()));
  // The reasons already begin with their line number, so they are passed on unchanged.
  for (const ImportProblem& p : reading.unread) lines.push_back(p.reason);
  return lines;
}

}  // namespace pelmora
