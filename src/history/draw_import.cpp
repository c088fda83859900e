#include "history/draw_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "common/draw_date.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"

namespace pelmora {

namespace {

constexpr int kHighestNumber = 60;  // the number grid holds 60 boxes

// --- Lines and fields ---------------------------------------------------------

struct Line {
  size_t number = 0;  // from 1
  std::string_view text;
};

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// The lines that hold something, with their numbers; LF or CR LF ends a line.
std::vector<Line> FilledLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  std::vector<Line> lines;
  size_t start = 0;
  size_t number = 1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsBlank(line)) lines.push_back({number, line});
    start = end + 1;
    ++number;
  }
  return lines;
}

// The separator the first line uses most outside quotes: ",", ";" or a tab.
char FindSeparator(std::string_view line) {
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  if (semicolon > comma && semicolon >= tab) return ';';
  if (tab > comma && tab > semicolon) return '\t';
  return ',';
}

// Fields of a CSV line, trimmed; a quoted field may hold the separator and
// "" for a quote.
std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.push_back(Trim(field));
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  fields.push_back(Trim(field));
  return fields;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A whole number without sign, or nothing.
std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// --- Dates ----------------------------------------------------------------------

constexpr std::array<const char*, 12> kMonthNames = {"january", "february", "march",     "april",
                                                     "may",     "june",     "july",      "august",
                                                     "september", "october", "november", "december"};

size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// 1..12 for a month's name, its short form ("Sep", "Sept") or a slip of the
// pen in it ("Febraury"): the first three letters right and at most two
// letters off. 0 otherwise.
int MonthOfWord(const std::string& word) {
  if (word.size() < 3) return 0;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    const std::string name = kMonthNames[m];
    if (word.compare(0, 3, name, 0, 3) != 0) continue;
    if (name.compare(0, word.size(), word) == 0) return static_cast<int>(m) + 1;  // a prefix
    if (word.size() >= 5 && EditDistance(word, name) <= 2) return static_cast<int>(m) + 1;
  }
  return 0;
}

bool IsDayName(const std::string& word) {
  static const char* const kDays[] = {"monday", "tuesday", "wednesday", "thursday",
                                      "friday", "saturday", "sunday"};
  if (word.size() < 2) return false;
  for (const char* day : kDays) {
    const std::string name = day;
    if (word.size() <= name.size() && name.compare(0, word.size(), word) == 0 && word.size() >= 3) return true;
  }
  return false;
}

// A date cell cut into its parts, before the file's order of day and month
// is known.
struct DateParts {
  bool named = false;  // the month is a word
  int month = 0;       // named dates only
  std::vector<std::string> numbers;
};

std::optional<DateParts> SplitDate(std::string_view cell) {
  std::string text(cell);
  // A time of day after the date ("2025-01-29 00:00:00", "...T20:00") is dropped.
  if (const size_t colon = text.find(':'); colon != std::string::npos) {
    const size_t cut = text.find_last_of(" T", colon);
    if (cut == std::string::npos) return std::nullopt;
    text.resize(cut);
  }
  DateParts parts;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      parts.numbers.push_back(text.substr(i, end - i));
      i = end;
      // "12th", "1st": the ending of an ordinal goes with the number.
      size_t letters = i;
      while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
      const std::string ending = Lower(std::string_view(text).substr(i, letters - i));
      if (ending == "st" || ending == "nd" || ending == "rd" || ending == "th") i = letters;
    } else if (std::isalpha(c)) {
      size_t end = i;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      const std::string word = Lower(std::string_view(text).substr(i, end - i));
      i = end;
      if (const int month = MonthOfWord(word); month != 0 && !parts.named) {
        parts.named = true;
        parts.month = month;
      } else if (!IsDayName(word)) {
        return std::nullopt;
      }
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (parts.named ? parts.numbers.size() != 2 : parts.numbers.size() != 3) return std::nullopt;
  for (const std::string& n : parts.numbers)
    if (n.size() > 4) return std::nullopt;
  return parts;
}

struct FullDate {
  int year = 0;  // with the century
  int month = 0;
  int day = 0;
};

int YearWithCentury(const std::string& digits) {
  const int value = std::stoi(digits);
  if (digits.size() > 2) return value;
  return value < 50 ? 2000 + value : 1900 + value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The parts read in the file's order; nothing when they cannot be a date
// in that order (month or day out of range, a day the month does not have).
std::optional<FullDate> ResolveDate(const DateParts& parts, DateForm form) {
  FullDate date;
  const std::vector<std::string>& n = parts.numbers;
  if (parts.named) {
    // The year is the number of four digits, or above 31, or else the last.
    size_t yearAt = 1;
    if (n[0].size() > 2 || (n[1].size() <= 2 && std::stoi(n[0]) > 31)) yearAt = 0;
    date.year = YearWithCentury(n[yearAt]);
    date.day = std::stoi(n[1 - yearAt]);
    date.month = parts.month;
    if (n[1 - yearAt].size() > 2) return std::nullopt;
  } else {
    const bool yearFirst = n[0].size() > 2;
    if (yearFirst != (form == DateForm::YearMonthDay)) return std::nullopt;
    if (n[1].size() > 2 || n[yearFirst ? 2 : 0].size() > 2) return std::nullopt;
    if (form == DateForm::YearMonthDay) {
      date = {YearWithCentury(n[0]), std::stoi(n[1]), std::stoi(n[2])};
    } else if (form == DateForm::DayMonthYear) {
      date = {YearWithCentury(n[2]), std::stoi(n[1]), std::stoi(n[0])};
    } else {
      date = {YearWithCentury(n[2]), std::stoi(n[0]), std::stoi(n[1])};
    }
  }
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

DrawDate ToDrawDate(const FullDate& date) {
  DrawDate d;
  d.year = static_cast<int16_t>(date.year % 100);
  d.month = static_cast<int8_t>(date.month);
  d.day = static_cast<int8_t>(date.day);
  return d;
}

// Which of day/month/year and month/day/year the numeric dates of a column
// follow: the one that a day above 12 shows, or, when no date tells, the one
// that keeps the file in date order, else the program's own month first.
DateForm ChooseNumericForm(const std::vector<DateParts>& dates) {
  int dayFirst = 0;
  int monthFirst = 0;
  int yearFirst = 0;
  for (const DateParts& p : dates) {
    if (p.named) continue;
    if (p.numbers[0].size() > 2) {
      ++yearFirst;
      continue;
    }
    const int a = std::stoi(p.numbers[0]);
    const int b = std::stoi(p.numbers[1]);
    if (a > 12 && b <= 12) ++dayFirst;
    if (b > 12 && a <= 12) ++monthFirst;
  }
  const int numeric = static_cast<int>(std::count_if(dates.begin(), dates.end(), [](const DateParts& p) { return !p.named; }));
  if (yearFirst * 2 > numeric) return DateForm::YearMonthDay;
  if (dayFirst != monthFirst) return dayFirst > monthFirst ? DateForm::DayMonthYear : DateForm::MonthDayYear;
  // Nothing tells: count the steps against the order of the file both ways.
  auto breaks = [&](DateForm form) {
    int steps = 0;
    int up = 0;
    int down = 0;
    std::optional<int64_t> previous;
    for (const DateParts& p : dates) {
      const auto date = ResolveDate(p, form);
      if (!date) continue;
      const int64_t key = date->year * 10000 + date->month * 100 + date->day;
      if (previous) {
        up += key > *previous;
        down += key < *previous;
        ++steps;
      }
      previous = key;
    }
    return steps - std::max(up, down);
  };
  return breaks(DateForm::DayMonthYear) < breaks(DateForm::MonthDayYear) ? DateForm::DayMonthYear
                                                                          : DateForm::MonthDayYear;
}

// --- Columns --------------------------------------------------------------------

// The words of a column name: "DrawNumber" -> draw, number; "Ball Set" -> ball, set.
std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(Lower(word));
    word.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalpha(c)) {
      flush();
      continue;
    }
    if (std::isupper(c) && !word.empty() && std::islower(static_cast<unsigned char>(word.back()))) flush();
    word.push_back(static_cast<char>(c));
  }
  flush();
  return words;
}

bool NameHasWord(const std::string& name, std::initializer_list<const char*> wanted) {
  const std::vector<std::string> words = NameWords(name);
  for (const char* w : wanted) {
    if (std::find(words.begin(), words.end(), w) != words.end()) return true;
  }
  return false;
}

bool NamesADate(const std::string& name) { return NameHasWord(name, {"date", "day", "dated"}); }

bool NamesABonus(const std::string& name) {
  if (Lower(name).find("bonus") != std::string::npos) return true;
  return NameHasWord(name, {"extra", "additional", "supplementary", "supp", "bb"});
}

// Columns that hold small whole numbers but are not drawn numbers: the draw
// number, the machine or ball set, prizes and counts.
bool NamesSomethingElse(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower.find("ballset") != std::string::npos || lower.find("drawno") != std::string::npos ||
      lower.find("drawnumber") != std::string::npos) {
    return true;
  }
  return NameHasWord(name, {"draw", "set", "machine", "jackpot", "winners", "winner", "prize", "prizes",
                            "sequence", "seq", "id", "index", "week", "total", "sum", "game", "raffle",
                            "count", "year", "month"});
}

struct ColumnCounts {
  int filled = 0;
  int dates = 0;
  int wholeNumbers = 0;
  int inGame = 0;       // whole numbers 0..60 (0 for a bonus not drawn)
  int steps = 0;        // rows after the first with a whole number in both
  int stepsByOne = 0;   // ... differing by exactly one: a running count
};

std::vector<ColumnCounts> CountColumns(const std::vector<std::vector<std::string>>& rows, size_t columns) {
  std::vector<ColumnCounts> counts(columns);
  std::vector<std::optional<int>> previous(columns);
  for (const auto& row : rows) {
    for (size_t c = 0; c < columns; ++c) {
      std::optional<int> value;
      if (c < row.size() && !row[c].empty()) {
        ColumnCounts& k = counts[c];
        ++k.filled;
        if (SplitDate(row[c])) ++k.dates;
        value = WholeNumber(row[c]);
        if (value) {
          ++k.wholeNumbers;
          if (*value <= kHighestNumber) ++k.inGame;
          if (previous[c]) {
            ++k.steps;
            if (*value - *previous[c] == 1 || *previous[c] - *value == 1) ++k.stepsByOne;
          }
        }
      }
      previous[c] = value;
    }
  }
  return counts;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string LineText(size_t line, const std::string& what) { return Format("Line %zu: ", line) + what; }

// The drawn numbers of a row in the chosen columns, when each is a whole number.
std::optional<std::vector<int>> RowNumbers(const std::vector<std::string>& row, const std::vector<int>& columns) {
  std::vector<int> values;
  for (const int c : columns) {
    if (static_cast<size_t>(c) >= row.size()) return std::nullopt;
    const auto v = WholeNumber(row[static_cast<size_t>(c)]);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

// Operators print the drawn numbers in ascending order and the bonus after
// them: an unnamed last column is the bonus when the others ascend in every
// row and it breaks the order in some.
bool LastColumnIsBonus(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& columns) {
  bool broken = false;
  int rowsSeen = 0;
  for (const auto& row : rows) {
    const auto values = RowNumbers(row, columns);
    if (!values) continue;
    ++rowsSeen;
    for (size_t i = 1; i + 1 < values->size(); ++i)
      if ((*values)[i] <= (*values)[i - 1]) return false;
    if (values->back() <= (*values)[values->size() - 2]) broken = true;
  }
  return rowsSeen > 0 && broken;
}

// Picks the number and bonus columns among the candidates.
Status ChooseNumberColumns(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& candidates,
                           const DrawFileHints& hints, DrawFileReading& out) {
  int named = -1;
  for (const int c : candidates) {
    if (NamesABonus(out.columnNames[static_cast<size_t>(c)])) {
      named = c;
      break;
    }
  }
  std::vector<int> others;
  for (const int c : candidates)
    if (c != named) others.push_back(c);

  const int want = hints.pickSize;
  std::vector<int> numbers;
  int bonus = -1;
  if (want > 0) {
    const size_t need = static_cast<size_t>(want);
    if (named >= 0) {
      if (others.size() < need) {
        return Status::Fail(Format("The file has %zu columns of numbers besides the bonus, not %d.", others.size(),
                                   want));
      }
      numbers.assign(others.begin(), others.begin() + want);
      bonus = named;
    } else if (others.size() == need || others.size() == need + 1) {
      numbers.assign(others.begin(), others.begin() + want);
      if (others.size() == need + 1) bonus = others.back();
    } else {
      return Status::Fail(Format("The file has %zu columns of numbers; a drawing of %d numbers needs %d, or %d "
                                 "with a bonus.",
                                 others.size(), want, want, want + 1));
    }
  } else if (named >= 0) {
    numbers = others;
    bonus = named;
  } else {
    numbers = others;
    if (numbers.size() >= 6 && LastColumnIsBonus(rows, numbers)) {
      bonus = numbers.back();
      numbers.pop_back();
    }
  }
  if (numbers.size() < 5 || numbers.size() > 7) {
    return Status::Fail(Format("The file has %zu columns of numbers; a drawing has 5, 6 or 7.", numbers.size()));
  }
  out.numberColumns = numbers;
  out.bonusColumn = bonus;
  return Status::Ok();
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

std::string ColumnList(const DrawFileReading& reading, const std::vector<int>& columns) {
  std::string text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += ", ";
    text += Quoted(reading.columnNames[static_cast<size_t>(columns[i])]);
  }
  return text;
}

std::array<int16_t, 7> SortedNumbers(const DrawRecord& record, int kind) {
  std::array<int16_t, 7> sorted = record.numbers;
  std::sort(sorted.begin(), sorted.begin() + kind);
  return sorted;
}

}  // namespace

const char* DateFormText(DateForm form) {
  switch (form) {
    case DateForm::MonthName: return "month name, day and year";
    case DateForm::DayMonthYear: return "day/month/year";
    case DateForm::MonthDayYear: return "month/day/year";
    case DateForm::YearMonthDay: return "year-month-day";
  }
  return "";
}

Status ReadDrawFile(std::string_view text, const DrawFileHints& hints, DrawFileReading& out) {
  out = DrawFileReading{};
  const std::vector<Line> lines = FilledLines(text);
  if (lines.empty()) return Status::Fail("The file holds no lines.");
  const char separator = FindSeparator(lines[0].text);

  // The first line names the columns unless it already holds a date.
  std::vector<std::string> first = SplitFields(lines[0].text, separator);
  const bool header = std::none_of(first.begin(), first.end(), [](const std::string& f) { return SplitDate(f).has_value(); });
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> rowLines;
  size_t columns = first.size();
  for (size_t i = header ? 1 : 0; i < lines.size(); ++i) {
    std::vector<std::string> row = SplitFields(lines[i].text, separator);
    if (std::all_of(row.begin(), row.end(), [](const std::string& f) { return f.empty(); })) continue;
    columns = std::max(columns, row.size());
    rows.push_back(std::move(row));
    rowLines.push_back(lines[i].number);
  }
  for (size_t c = 0; c < columns; ++c) {
    std::string name = header && c < first.size() ? first[c] : std::string();
    if (name.empty()) name = Format("column %zu", c + 1);
    out.columnNames.push_back(name);
  }
  if (rows.empty()) return Status::Fail("The file holds no drawings, only the names of its columns.");

  // The date column: the one named so whose cells are mostly dates, else the
  // one with the most dates.
  const std::vector<ColumnCounts> counts = CountColumns(rows, columns);
  int dateColumn = -1;
  for (size_t c = 0; c < columns && dateColumn < 0; ++c) {
    if (NamesADate(out.columnNames[c]) && counts[c].dates * 2 > counts[c].filled) dateColumn = static_cast<int>(c);
  }
  if (dateColumn < 0) {
    int best = 0;
    for (size_t c = 0; c < columns; ++c) {
      if (counts[c].dates * 2 > counts[c].filled && counts[c].dates > best) {
        best = counts[c].dates;
        dateColumn = static_cast<int>(c);
      }
    }
  }
  if (dateColumn < 0) return Status::Fail("No column of the file holds dates.");
  out.dateColumn = dateColumn;

  // Number columns: mostly whole numbers up to 60, not a running count,
  // not named as something else.
  std::vector<int> candidates;
  for (size_t c = 0; c < columns; ++c) {
    const ColumnCounts& k = counts[c];
    if (static_cast<int>(c) == dateColumn || k.filled * 2 <= static_cast<int>(rows.size())) continue;
    if (NamesSomethingElse(out.columnNames[c]) && !NamesABonus(out.columnNames[c])) continue;
    if (k.wholeNumbers * 2 <= k.filled || k.inGame * 2 <= k.wholeNumbers) continue;
    if (k.steps >= 2 && k.stepsByOne * 10 >= k.steps * 8) continue;
    candidates.push_back(static_cast<int>(c));
  }
  if (candidates.empty()) return Status::Fail("No column of the file holds the numbers of a drawing.");
  if (Status chosen = ChooseNumberColumns(rows, candidates, hints, out); !chosen) return chosen;
  for (size_t c = 0; c < columns; ++c) {
    const int column = static_cast<int>(c);
    if (column == out.dateColumn || column == out.bonusColumn ||
        std::find(out.numberColumns.begin(), out.numberColumns.end(), column) != out.numberColumns.end()) {
      continue;
    }
    out.ignoredColumns.push_back(column);
  }

  // The date form: month names, or the order of the numeric dates.
  std::vector<DateParts> dates;
  int named = 0;
  for (const auto& row : rows) {
    if (static_cast<size_t>(dateColumn) >= row.size()) continue;
    if (auto parts = SplitDate(row[static_cast<size_t>(dateColumn)])) {
      named += parts->named;
      dates.push_back(std::move(*parts));
    }
  }
  const DateForm numericForm = ChooseNumericForm(dates);
  out.dateForm = named * 2 > static_cast<int>(dates.size()) ? DateForm::MonthName : numericForm;

  // The rows.
  size_t needed = static_cast<size_t>(std::max(dateColumn, out.bonusColumn)) + 1;
  for (const int c : out.numberColumns) needed = std::max(needed, static_cast<size_t>(c) + 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const size_t line = rowLines[r];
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
    const auto date = parts ? ResolveDate(*parts, numericForm) : std::nullopt;
    if (!date) {
      if (parts && !parts->named) {
        refuse(LineText(line, Format("the date %s is not a date written %s.", Quoted(cell).c_str(),
                                     DateFormText(numericForm))));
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
      // "the number ..." begins the reason; the line's sentence starts it.
      refuse(reason);
      continue;
    }
    for (size_t i = 0; i < out.numberColumns.size(); ++i)
      out.highestNumber = std::max<int>(out.highestNumber, draw.record.numbers[i]);
    out.highestNumber = std::max<int>(out.highestNumber, draw.record.bonus);
    if (out.draws.empty() || IsEarlier(draw.record.date, out.oldest)) out.oldest = draw.record.date;
    if (out.draws.empty() || IsLater(draw.record.date, out.newest)) out.newest = draw.record.date;
    out.draws.push_back(draw);
  }
  if (out.draws.empty()) return Status::Fail("No line of the file holds a drawing that can be read.");
  return Status::Ok();
}

Status ReadDrawFileAt(const std::string& path, const DrawFileHints& hints, DrawFileReading& out) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    out = DrawFileReading{};
    return Status::Fail(Format("Cannot import \"%s\": the file cannot be opened.", path.c_str()));
  }
  if (Status read = ReadDrawFile(bytes, hints, out); !read) {
    return Status::Fail(Format("Cannot import \"%s\". %s", path.c_str(), read.reason().c_str()));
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
    lines.push_back(Format("Numbers: columns %s.", ColumnList(reading, reading.numberColumns).c_str()));
  }
  if (reading.bonusColumn >= 0) {
    lines.push_back(Format("Bonus: column %s.",
                           Quoted(reading.columnNames[static_cast<size_t>(reading.bonusColumn)]).c_str()));
  } else if (!reading.numberColumns.empty()) {
    lines.push_back("Bonus: none.");
  }
  if (!reading.ignoredColumns.empty()) {
    lines.push_back(Format("Not used: %s %s.", reading.ignoredColumns.size() == 1 ? "column" : "columns",
                           ColumnList(reading, reading.ignoredColumns).c_str()));
  }
  return lines;
}

std::vector<std::string> DescribeReading(const DrawFileReading& reading) {
  std::vector<std::string> lines = DescribeColumns(reading);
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
      for (int i = 0; i < kind && problem.empty(); ++i) {
        if (r.numbers[static_cast<size_t>(i)] == r.bonus) {
          problem = Format("the bonus %d is also one of the numbers drawn.", r.bonus);
        }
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
