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

constexpr int kHighestNumber = 60;  // the number grid holds 60 boxes
constexpr size_t kPreviewLines = 3;
// The fewest oldest drawings without a bonus that make a game without one.
constexpr size_t kShortestBonusEra = 8;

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
  const std::string& name = names[static_cast<size_t>(column)];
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

std::array<int16_t, 7> SortedNumbers(const DrawRecord& record, int kind) {
  std::array<int16_t, 7> sorted = record.numbers;
  std::sort(sorted.begin(), sorted.begin() + kind);
  return sorted;
}

int64_t FullKey(const ImportedDraw& d) {
  return static_cast<int64_t>(d.fullYear) * 10000 + d.record.date.month * 100 + d.record.date.day;
}

// One number of a row, or the reason it cannot be read.
std::optional<int> ReadNumber(const std::vector<std::string>& row, int column, const std::string& what,
                              const std::string& columnName, size_t line, std::string& reason) {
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

struct Table {
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> lines;
};

// The drawings of the rows in the columns and the date form chosen.
void ReadRows(const Table& table, DrawFileReading& out) {
  const int dateColumn = out.dateColumn;
  size_t needed = static_cast<size_t>(std::max(dateColumn, out.bonusColumn)) + 1;
  for (const int c : out.numberColumns) needed = std::max(needed, static_cast<size_t>(c) + 1);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const size_t line = table.lines[r];
    auto refuse = [&](std::string reason) { out.unread.push_back({line, std::move(reason)}); };
    if (row.size() < needed) {
      refuse(LineText(line, Format("the line has %zu fields where %zu are needed.", row.size(), needed)));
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
    for (size_t i = 0; i < out.numberColumns.size() && ok; ++i) {
      const int c = out.numberColumns[i];
      const auto value = ReadNumber(row, c, "the number", out.columnNames[static_cast<size_t>(c)], line, reason);
      if (value) draw.record.numbers[i] = static_cast<int16_t>(*value);
      ok = value.has_value();
    }
    if (ok && out.bonusColumn >= 0) {
      // Operators leave the bonus empty or write 0 where it was not drawn
      // or not recorded: the drawing is kept with bonus 0, which counts
      // nowhere.
      const std::string& bonusCell = row[static_cast<size_t>(out.bonusColumn)];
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

void Summarise(DrawFileReading& out) {
  out.highestNumber = 0;
  out.oldest = DrawDate{};
  out.newest = DrawDate{};
  for (size_t k = 0; k < out.draws.size(); ++k) {
    const ImportedDraw& draw = out.draws[k];
    for (size_t i = 0; i < out.numberColumns.size(); ++i)
      out.highestNumber = std::max<int>(out.highestNumber, draw.record.numbers[i]);
    out.highestNumber = std::max<int>(out.highestNumber, draw.record.bonus);
    if (k == 0 || IsEarlier(draw.record.date, out.oldest)) out.oldest = draw.record.date;
    if (k == 0 || IsLater(draw.record.date, out.newest)) out.newest = draw.record.date;
  }
}

// The drawings' indexes in date order, oldest first.
std::vector<size_t> OldestFirst(const std::vector<ImportedDraw>& draws) {
  std::vector<size_t> order(draws.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return FullKey(draws[a]) < FullKey(draws[b]); });
  return order;
}

void FindEras(DrawFileReading& out) {
  out.eras.clear();
  const std::vector<size_t> order = OldestFirst(out.draws);
  std::vector<int> highest;
  for (const size_t i : order) {
    const DrawRecord& r = out.draws[i].record;
    int top = r.bonus;
    for (size_t k = 0; k < out.numberColumns.size(); ++k) top = std::max<int>(top, r.numbers[k]);
    highest.push_back(top);
  }
  out.betweenEras.clear();
  size_t next = 0;
  for (const EraSpan& span : FindEraSpans(highest, out.pickSize() + (out.hasBonus() ? 1 : 0))) {
    for (; next < span.first; ++next) out.betweenEras.push_back(out.draws[order[next]].line);
    next = span.first + span.count;
    DrawEra era;
    era.from = out.draws[order[span.first]].record.date;
    era.to = out.draws[order[span.first + span.count - 1]].record.date;
    era.count = span.count;
    era.highestNumber = span.highestNumber;
    era.hasBonus = out.hasBonus();
    out.eras.push_back(era);
  }
  // A bonus brought in from a date on: the oldest drawings all without one,
  // every later one with it. Operators leave a bonus out where it was not
  // recorded, so a few such lines are no change of the game.
  if (out.eras.size() == 1 && out.hasBonus() && !out.withoutBonus.empty()) {
    size_t without = 0;
    while (without < order.size() && out.draws[order[without]].record.bonus == 0) ++without;
    if (without == out.withoutBonus.size() && without >= kShortestBonusEra && without < order.size()) {
      DrawEra older = out.eras.front();
      DrawEra newer = older;
      older.to = out.draws[order[without - 1]].record.date;
      older.count = without;
      older.hasBonus = false;
      newer.from = out.draws[order[without]].record.date;
      newer.count = order.size() - without;
      out.eras = {older, newer};  // one range: the game's highest number
    }
  }
}

// "Line 2: 02/01/25     01-13-25-30-32-35 02" for the first rows as the
// reading would store them.
std::vector<std::string> Preview(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < reading.draws.size() && lines.size() < kPreviewLines; ++i) {
    const ImportedDraw& d = reading.draws[i];
    std::string text = FormatDrawDate(d.record.date) + "     ";
    for (int k = 0; k < reading.pickSize(); ++k) {
      if (k > 0) text += "-";
      text += Format("%02d", d.record.numbers[static_cast<size_t>(k)]);
    }
    if (reading.hasBonus()) text += Format(" %02d", d.record.bonus);
    lines.push_back(LineText(d.line, text));
  }
  return lines;
}

bool SameCells(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

Status ReadWith(const Table& table, const DrawFileHints& hints, DrawFileReading& out, bool askAllowed);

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
    candidate.hints = hints;
    candidate.hints.numberColumns = choice.numberColumns;
    candidate.hints.bonusColumn = choice.bonusColumn;
    candidate.hints.noBonus = choice.bonusColumn < 0;
    candidate.description = Format("numbers %s", ColumnList(out.columnNames, choice.numberColumns).c_str());
    candidate.description += choice.bonusColumn >= 0
                                 ? " and bonus " + Quoted(out.columnNames[static_cast<size_t>(choice.bonusColumn)])
                                 : std::string(", no bonus");
    candidate.options = "--numbers-columns " + OptionList(out.columnNames, choice.numberColumns);
    candidate.options += choice.bonusColumn >= 0 ? " --bonus-column " + OptionName(out.columnNames, choice.bonusColumn)
                                                 : std::string(" --no-bonus");
    DrawFileReading tried;
    tried.columnNames = out.columnNames;
    if (ReadWith(table, candidate.hints, tried, false) || !tried.draws.empty()) candidate.preview = Preview(tried);
    out.question.candidates.push_back(std::move(candidate));
  }
}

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
    DrawFileReading tried;
    tried.columnNames = out.columnNames;
    if (ReadWith(table, candidate.hints, tried, false) || !tried.draws.empty()) candidate.preview = Preview(tried);
    out.question.candidates.push_back(std::move(candidate));
  }
}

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
    if (askAllowed) AskDateColumn(hints, dated, out);
    return Status::Fail(out.question.sentence.empty() ? "More than one column holds dates." : out.question.sentence);
  }
  if (dateColumn < 0 || static_cast<size_t>(dateColumn) >= columns) {
    return Status::Fail("No column of the file holds dates.");
  }
  out.dateColumn = dateColumn;

  // The date form.
  std::vector<DateParts> dates;
  for (const auto& row : rows) {
    if (static_cast<size_t>(dateColumn) >= row.size()) continue;
    if (auto parts = SplitDate(row[static_cast<size_t>(dateColumn)])) dates.push_back(std::move(*parts));
  }
  const DateColumnForm form = ChooseDateForm(dates);
  out.dateForm = hints.dateForm ? *hints.dateForm : form.form;

  // The number columns.
  ColumnHints columnHints;
  columnHints.pickSize = hints.pickSize;
  columnHints.numberColumns = hints.numberColumns;
  columnHints.bonusColumn = hints.bonusColumn;
  columnHints.noBonus = hints.noBonus;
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
  out.leftOut = found.leftOut;
  for (const ColumnLeftOut& left : out.leftOut) out.ignoredColumns.push_back(left.column);

  if (!hints.dateForm && form.forms.size() > 1) {
    if (askAllowed) AskDateForm(table, hints, form.forms, out);
    return Status::Fail(out.question.sentence.empty() ? "The dates can be read in more than one way."
                                                      : out.question.sentence);
  }

  ReadRows(table, out);
  Summarise(out);
  if (out.draws.empty()) return Status::Fail("No line of the file holds a drawing that can be read.");
  FindEras(out);
  return Status::Ok();
}

}  // namespace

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
  const auto numbers = std::count_if(first.begin(), first.end(), [](const std::string& f) {
    const auto n = WholeNumber(f);
    return n && *n <= kHighestNumber;
  });
  const bool header =
      numbers < 5 && std::none_of(first.begin(), first.end(), [](const std::string& f) { return SplitDate(f).has_value(); });
  Table table;
  size_t columns = first.size();
  for (size_t i = header ? 1 : 0; i < records.size(); ++i) {
    if (header && SameCells(records[i].fields, first)) {
      out.repeatedHeaders.push_back(records[i].line);  // files joined together repeat their header
      continue;
    }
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
  return ReadWith(table, hints, out, true);
}

Status ReadDrawFileAt(const std::string& path, const DrawFileHints& hints, DrawFileReading& out) {
  std::string bytes;
  const std::string shown = ShowableUtf8(path);
  if (!ReadWholeFile(path, bytes)) {
    out = DrawFileReading{};
    return Status::Fail(Format("Cannot import \"%s\": the file cannot be opened.", shown.c_str()));
  }
  if (Status read = ReadDrawFile(bytes, hints, out); !read) {
    return Status::Fail(Format("Cannot import \"%s\". %s", shown.c_str(), read.reason().c_str()));
  }
  return Status::Ok();
}

Status ColumnsOfText(const std::vector<std::string>& columnNames, const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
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
    if (std::find(out.begin(), out.end(), found) != out.end()) {
      return Status::Fail(Format("The column %s is named twice.", Quoted(columnNames[static_cast<size_t>(found)]).c_str()));
    }
    out.push_back(found);
    start = end + 1;
  }
  return Status::Ok();
}

std::vector<std::string> DescribeColumns(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  if (reading.dateColumn >= 0) {
    lines.push_back(Format("Dates: column %s (%s).",
                           Quoted(reading.columnNames[static_cast<size_t>(reading.dateColumn)]).c_str(),
                           DateFormText(reading.dateForm)));
  }
  if (!reading.numberColumns.empty()) {
    lines.push_back(Format("Numbers: columns %s.", ColumnList(reading.columnNames, reading.numberColumns).c_str()));
  }
  if (reading.bonusColumn >= 0) {
    lines.push_back(Format("Bonus: column %s.",
                           Quoted(reading.columnNames[static_cast<size_t>(reading.bonusColumn)]).c_str()));
  } else if (!reading.numberColumns.empty()) {
    lines.push_back("Bonus: none.");
  }
  for (const ColumnLeftOut& left : reading.leftOut) {
    lines.push_back(Format("Not used: column %s (%s).",
                           Quoted(reading.columnNames[static_cast<size_t>(left.column)]).c_str(), left.reason.c_str()));
  }
  return lines;
}

std::vector<std::string> DescribeEras(const DrawFileReading& reading) {
  std::vector<std::string> lines;
  for (size_t i = 1; i < reading.eras.size(); ++i) {
    const DrawEra& era = reading.eras[i];
    const DrawEra& before = reading.eras[i - 1];
    if (era.hasBonus != before.hasBonus) {
      lines.push_back(Format("From %s the drawings have a bonus number; before, none.", FormatDrawDate(era.from).c_str()));
    } else {
      lines.push_back(Format("From %s the drawings use numbers up to %d; before, up to %d.",
                             FormatDrawDate(era.from).c_str(), era.highestNumber, before.highestNumber));
    }
  }
  if (!reading.betweenEras.empty()) {
    std::string list;
    for (size_t i = 0; i < reading.betweenEras.size(); ++i) {
      if (i > 0) list += ", ";
      list += std::to_string(reading.betweenEras[i]);
    }
    lines.push_back(Format("Left out, as either game could have drawn %s: %s %s.",
                           reading.betweenEras.size() == 1 ? "it" : "them",
                           reading.betweenEras.size() == 1 ? "line" : "lines", list.c_str()));
  }
  return lines;
}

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
  if (reading.otherEras > 0) lines.push_back(reading.otherErasText);
  if (!reading.draws.empty()) {
    lines.push_back(Format("Drawings read: %zu, from %s to %s.", reading.draws.size(),
                           FormatDrawDate(reading.oldest).c_str(), FormatDrawDate(reading.newest).c_str()));
    lines.push_back(Format("Highest number: %d.", reading.highestNumber));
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
  for (const ImportProblem& p : reading.unread) lines.push_back(p.reason);
  return lines;
}

Status ParseEraChoice(const std::string& text, EraChoice& choice) {
  choice = EraChoice{};
  if (text == "newest") return Status::Ok();
  if (text == "oldest") {
    choice.kind = EraChoice::Kind::Oldest;
    return Status::Ok();
  }
  if (text == "all") {
    choice.kind = EraChoice::Kind::All;
    return Status::Ok();
  }
  const size_t dash = text.find('-');
  const auto from = dash == std::string::npos ? std::nullopt : ParseDrawDate(text.substr(0, dash));
  const auto to = dash == std::string::npos ? std::nullopt : ParseDrawDate(text.substr(dash + 1));
  if (!from || !to) {
    return Status::Fail("An era is \"newest\", \"oldest\", \"all\" or two dates MM/DD/YY joined by \"-\".");
  }
  choice.kind = EraChoice::Kind::Dates;
  choice.from = *from;
  choice.to = *to;
  return Status::Ok();
}

Status SelectEra(DrawFileReading& reading, const EraChoice& choice, int numbersInLotto) {
  if (reading.eras.size() <= 1 && choice.kind != EraChoice::Kind::Dates) return Status::Ok();
  DrawDate from;
  DrawDate to;
  auto takeEra = [&](const DrawEra& era) {
    from = era.from;
    to = era.to;
  };
  switch (choice.kind) {
    case EraChoice::Kind::Newest: takeEra(reading.eras.back()); break;
    case EraChoice::Kind::Oldest: takeEra(reading.eras.front()); break;
    case EraChoice::Kind::Fitting: {
      const DrawEra* fitting = &reading.eras.back();
      for (const DrawEra& era : reading.eras)
        if (era.highestNumber <= numbersInLotto) fitting = &era;
      takeEra(*fitting);
      break;
    }
    case EraChoice::Kind::All:
    case EraChoice::Kind::Dates: {
      from = choice.kind == EraChoice::Kind::All ? reading.eras.front().from : choice.from;
      to = choice.kind == EraChoice::Kind::All ? reading.eras.back().to : choice.to;
      std::set<int> ranges;
      for (const DrawEra& era : reading.eras) {
        if (!IsLater(era.from, to) && !IsEarlier(era.to, from)) ranges.insert(era.highestNumber);
      }
      if (ranges.size() > 1) {
        return Status::Fail(Format("The drawings from %s to %s belong to games of different ranges (%s); take one "
                                   "era, or make one database of each.",
                                   FormatDrawDate(from).c_str(), FormatDrawDate(to).c_str(),
                                   [&] {
                                     std::string list;
                                     for (const DrawEra& era : reading.eras) {
                                       if (!list.empty()) list += ", ";
                                       list += Format("up to %d from %s", era.highestNumber,
                                                      FormatDrawDate(era.from).c_str());
                                     }
                                     return list;
                                   }()
                                       .c_str()));
      }
      break;
    }
  }
  std::vector<ImportedDraw> kept;
  size_t left = 0;
  DrawDate leftFrom;
  DrawDate leftTo;
  for (const ImportedDraw& d : reading.draws) {
    const bool between =
        std::find(reading.betweenEras.begin(), reading.betweenEras.end(), d.line) != reading.betweenEras.end();
    if (between) continue;  // said apart
    if (!IsEarlier(d.record.date, from) && !IsLater(d.record.date, to)) {
      kept.push_back(d);
      continue;
    }
    if (left == 0 || IsEarlier(d.record.date, leftFrom)) leftFrom = d.record.date;
    if (left == 0 || IsLater(d.record.date, leftTo)) leftTo = d.record.date;
    ++left;
  }
  if (kept.empty()) {
    return Status::Fail(Format("No drawing of the file lies from %s to %s.", FormatDrawDate(from).c_str(),
                               FormatDrawDate(to).c_str()));
  }
  reading.draws = std::move(kept);
  reading.otherEras = left;
  // The drawings of an era before the bonus: a game without one.
  bool anyBonus = false;
  for (const DrawEra& era : reading.eras)
    if (!IsLater(era.from, to) && !IsEarlier(era.to, from)) anyBonus = anyBonus || era.hasBonus;
  if (!anyBonus && reading.bonusColumn >= 0) {
    reading.leftOut.push_back({reading.bonusColumn, "the drawings of this era have no bonus"});
    std::sort(reading.leftOut.begin(), reading.leftOut.end(),
              [](const ColumnLeftOut& a, const ColumnLeftOut& b) { return a.column < b.column; });
    reading.ignoredColumns.push_back(reading.bonusColumn);
    std::sort(reading.ignoredColumns.begin(), reading.ignoredColumns.end());
    reading.bonusColumn = -1;
    reading.withoutBonus.clear();
  }
  reading.otherErasText =
      left == 0 ? std::string()
                : Format("Left out as drawings of another era: %zu, from %s to %s.", left,
                         FormatDrawDate(leftFrom).c_str(), FormatDrawDate(leftTo).c_str());
  Summarise(reading);
  return Status::Ok();
}

std::vector<DrawFileReading> SplitEras(const DrawFileReading& reading) {
  std::vector<DrawFileReading> parts;
  for (const DrawEra& era : reading.eras) {
    DrawFileReading part = reading;
    EraChoice choice;
    choice.kind = EraChoice::Kind::Dates;
    choice.from = era.from;
    choice.to = era.to;
    part.eras = {era};
    if (SelectEra(part, choice)) {
      part.eras = reading.eras;
      parts.push_back(std::move(part));
    }
  }
  return parts;
}

bool ImportIsPartial(const DrawFileReading& reading, const ImportPlan& plan) {
  return !reading.unread.empty() || !plan.refused.empty() || !reading.betweenEras.empty();
}

std::vector<std::string> DescribePlan(const ImportPlan& plan) {
  std::vector<std::string> lines;
  lines.push_back(Format("Drawings to add: %zu.", plan.added.size()));
  lines.push_back(Format("Already in the database, skipped: %d.", plan.skipped));
  lines.push_back(Format("Refused: %zu.", plan.refused.size()));
  for (const ImportProblem& p : plan.refused) lines.push_back(p.reason);
  return lines;
}

Status CheckImportFits(const DrawDatabase& db, const DrawFileReading& reading) {
  if (db.kind != reading.pickSize()) {
    return Status::Fail(Format("The file holds drawings of %d numbers; the database keeps drawings of %d.",
                               reading.pickSize(), db.kind));
  }
  if (db.hasBonus != 0 && !reading.hasBonus()) {
    return Status::Fail("The database keeps a bonus number with each drawing, but the file has no bonus column.");
  }
  return Status::Ok();
}

ImportPlan PlanImport(const DrawDatabase& db, const DrawFileReading& reading) {
  ImportPlan plan;
  const Status fits = CheckImportFits(db, reading);
  const int kind = std::clamp<int>(db.kind, 0, 7);
  // The drawings held, by date: their numbers in ascending order.
  std::map<int64_t, std::vector<std::array<int16_t, 7>>> held;
  for (const DrawRecord& record : db.draws) held[DateOrderKey(record.date)].push_back(SortedNumbers(record, kind));
  std::set<int64_t> fromFile;  // dates first met in the file

  for (const ImportedDraw& draw : reading.draws) {
    auto refuse = [&](const std::string& what) { plan.refused.push_back({draw.line, LineText(draw.line, what)}); };
    if (!fits) {
      std::string reason = fits.reason();
      reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
      refuse(reason);
      continue;
    }
    const DrawRecord& r = draw.record;
    std::string problem;
    // A drawing of a game that changed goes only into a database of its
    // own era's range, even when its numbers happen to fit another.
    if (std::find(reading.betweenEras.begin(), reading.betweenEras.end(), draw.line) != reading.betweenEras.end()) {
      problem = "the drawing lies where the game changed, and either game could have drawn it.";
    }
    if (reading.eras.size() > 1 && problem.empty()) {
      for (const DrawEra& era : reading.eras) {
        if (IsEarlier(r.date, era.from) || IsLater(r.date, era.to)) continue;
        if (era.highestNumber > db.numbersInLotto) {
          problem = Format("the drawing belongs to the game of %s to %s, with numbers up to %d; the database keeps "
                           "numbers up to %d.",
                           FormatDrawDate(era.from).c_str(), FormatDrawDate(era.to).c_str(), era.highestNumber,
                           db.numbersInLotto);
        }
        break;
      }
    }
    for (int i = 0; i < kind && problem.empty(); ++i) {
      if (r.numbers[static_cast<size_t>(i)] > db.numbersInLotto) {
        problem = Format("the number %d is above %d, the highest number of the database.",
                         r.numbers[static_cast<size_t>(i)], db.numbersInLotto);
      }
      for (int j = 0; j < i && problem.empty(); ++j) {
        if (r.numbers[static_cast<size_t>(j)] == r.numbers[static_cast<size_t>(i)]) {
          problem = Format("the number %d is drawn twice.", r.numbers[static_cast<size_t>(i)]);
        }
      }
    }
    if (problem.empty() && db.hasBonus != 0 && r.bonus != 0) {
      if (r.bonus > db.numbersInLotto) {
        problem = Format("the bonus %d is above %d, the highest number of the database.", r.bonus, db.numbersInLotto);
      }
    }
    if (!problem.empty()) {
      refuse(problem);
      continue;
    }
    const int64_t key = DateOrderKey(r.date);
    const std::array<int16_t, 7> numbers = SortedNumbers(r, kind);
    auto& sameDay = held[key];
    if (std::find(sameDay.begin(), sameDay.end(), numbers) != sameDay.end()) {
      ++plan.skipped;
      continue;
    }
    if (!sameDay.empty()) {
      refuse(Format(fromFile.count(key) != 0 ? "an earlier line of the file holds a different drawing dated %s."
                                             : "the database already holds a different drawing dated %s.",
                    FormatDrawDate(r.date).c_str()));
      continue;
    }
    if (db.draws.size() + plan.added.size() >= static_cast<size_t>(kMaxDraws)) {
      refuse(Format("the database is full; it holds at most %d drawings.", kMaxDraws));
      continue;
    }
    ImportedDraw taken = draw;
    if (db.hasBonus == 0) taken.record.bonus = 0;
    for (size_t i = static_cast<size_t>(kind); i < taken.record.numbers.size(); ++i) taken.record.numbers[i] = 0;
    plan.added.push_back(taken);
    sameDay.push_back(numbers);
    fromFile.insert(key);
  }
  std::stable_sort(plan.added.begin(), plan.added.end(), [](const ImportedDraw& a, const ImportedDraw& b) {
    return DateOrderKey(a.record.date) > DateOrderKey(b.record.date);
  });
  return plan;
}

void ApplyImport(DrawDatabase& db, const ImportPlan& plan) {
  for (const ImportedDraw& draw : plan.added) {
    if (!AppendDraw(db, draw.record)) break;  // the plan leaves room; a full table stops here
  }
  SortNewestFirst(db);
}

NewDatabaseSettings SuggestNewDatabase(const DrawFileReading& reading) {
  NewDatabaseSettings settings;
  settings.kind = reading.pickSize();
  settings.numbersInLotto = std::clamp(std::max(reading.highestNumber, reading.pickSize()), 1, kHighestNumber);
  settings.hasBonus = reading.hasBonus();
  return settings;
}

Status CheckNewDatabase(const NewDatabaseSettings& settings) {
  if (settings.kind != 5 && settings.kind != 6) {
    return Status::Fail(Format("A new database keeps drawings of 5 or 6 numbers, not %d.", settings.kind));
  }
  if (settings.numbersInLotto < settings.kind || settings.numbersInLotto > kHighestNumber) {
    return Status::Fail(Format("The highest number must be from %d to %d.", settings.kind, kHighestNumber));
  }
  if (settings.name.find_first_of("\r\n") != std::string::npos) {
    return Status::Fail("The name of the database must be one line.");
  }
  return Status::Ok();
}

DrawDatabase MakeNewDatabase(const NewDatabaseSettings& settings) {
  DrawDatabase db;
  db.name = CutToLength(settings.name, kDatabaseNameLength);
  db.kind = static_cast<int16_t>(settings.kind);
  db.numbersInLotto = static_cast<int16_t>(settings.numbersInLotto);
  db.hasBonus = settings.hasBonus ? 1 : 0;
  return db;
}

}  // namespace pelmora
