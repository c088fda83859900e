// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_dates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "history/draw_text.h"

namespace pelmora {

namespace {

// Lower case, because SplitDate lowers each word before the lookup. The position plus one is the
// month number, so the order matters, and no two names share their first three letters, which
// MonthOfWord relies on.
constexpr std::array<const char*, 12> kEnglishMonths = {"january", "february", "march",     "april",
                                                        "may",     "june",     "july",      "august",
                                                        "september", "october", "november", "december"};

// The other languages' names, each month with and without its accents.
const std::vector<std::vector<const char*>>& OtherMonths() {
  // Built once, on the first call, and then shared by reference. The outer position is the month
  // less one, so a new spelling must go in the row of its month.
  static const std::vector<std::vector<const char*>> kMonths = {
      {"janvier", "januar", "enero", "gennaio", "jänner"},
      {"février", "fevrier", "februar", "febrero", "febbraio"},
      {"mars", "märz", "marz", "maerz", "marzo"},
      {"avril", "abril", "aprile"},
      {"mai", "mayo", "maggio"},
      {"juin", "juni", "junio", "giugno"},
      {"juillet", "juli", "julio", "luglio"},
      {"août", "aout", "agosto"},
      {"septembre", "septiembre", "settembre", "setiembre"},
      {"octobre", "oktober", "octubre", "ottobre"},
      {"novembre", "noviembre"},
      {"décembre", "decembre", "dezember", "diciembre", "dicembre"},
  };
  return kMonths;
}

// Counts the insertions, deletions and replacements that turn one word into the other, keeping a
// single row of the table. Two swapped letters cost 2, so "febraury" is 2 away from "february".
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value must be saved before it is overwritten, since it is the diagonal neighbour
      // of the next column.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// An empty word is a prefix of every name, so callers check the length first.
bool IsPrefixOf(const std::string& word, const std::string& name) {
  return word.size() <= name.size() && name.compare(0, word.size(), word) == 0;
}

// Takes a lower-case word of three bytes or more that begins a day's name, as "sat" does; two
// letters pass only through kShort. Which day it is gets lost, as SplitDate merely skips the word.
bool IsDayName(const std::string& word) {
  static const char* const kDays[] = {
      "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
      "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche",
      "montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonnabend", "sonntag",
      "lunes", "martes", "miércoles", "miercoles", "jueves", "viernes", "sábado", "sabado", "domingo",
      "lunedì", "lunedi", "martedì", "martedi", "mercoledì", "mercoledi", "giovedì", "giovedi",
      "venerdì", "venerdi", "sabato", "domenica"};
  if (word.size() < 2) return false;
  for (const char* day : kDays) {
    if (IsPrefixOf(word, day) && (word.size() >= 3 || std::string(day).size() == 2)) return true;
  }
  // "So", "Mo", "Di", "Sa": the two-letter German and Spanish forms.
  static const char* const kShort[] = {"mo", "di", "mi", "do", "fr", "sa", "so", "lu", "ma", "ju", "vi", "me",
                                       "gi", "ve", "we", "th", "tu", "su"};
  return word.size() == 2 && std::find_if(std::begin(kShort), std::end(kShort),
                                          [&](const char* s) { return word == s; }) != std::end(kShort);
}

// Little words between the parts: "12 de enero de 2020", "the 12th of June".
bool IsFillerWord(const std::string& word) {
  return word == "de" || word == "del" || word == "of" || word == "the" || word == "le" || word == "am" ||
         word == "il";
}

// One or two digits fall in 1950..2049: "49" gives 2049 and "50" gives 1950. Longer numbers are
// kept as written. The digits must be few enough for stoi, which SplitDate ensures by refusing
// more than four.
int YearWithCentury(const std::string& digits) {
  const int value = std::stoi(digits);
  if (digits.size() > 2) return value;
  return value < 50 ? 2000 + value : 1900 + value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to be 1..12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Bytes from 0x80 up count as letters so that an accented name in UTF-8 stays one word instead of
// breaking at the accent.
bool IsLetter(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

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

const char* DateFormWord(DateForm form) {
  switch (form) {
    case DateForm::MonthName: return "name";
    case DateForm::DayMonthYear: return "dmy";
    case DateForm::MonthDayYear: return "mdy";
    case DateForm::YearMonthDay: return "ymd";
  }
  return "";
}

// The match is exact, case included, against either spelling of each form.
std::optional<DateForm> DateFormOfWord(std::string_view word) {
  for (const DateForm form :
       {DateForm::MonthName, DateForm::DayMonthYear, DateForm::MonthDayYear, DateForm::YearMonthDay}) {
    if (word == DateFormWord(form) || word == DateFormText(form)) return form;
  }
  return std::nullopt;
}

int MonthOfWord(const std::string& word) {
  if (word.size() < 3) return 0;
  int found = 0;
  for (size_t m = 0; m < kEnglishMonths.size(); ++m) {
    const std::string name = kEnglishMonths[m];
    // The first three letters must be right before any slip is forgiven. "june" and "july" are
    // only 2 apart, so distance alone could not tell them from each other.
    if (word.compare(0, 3, name, 0, 3) != 0) continue;
    if (IsPrefixOf(word, name)) return static_cast<int>(m) + 1;
    // Shorter words get no tolerance, since two changes in three or four letters would leave
    // little of the name.
    if (word.size() >= 5 && EditDistance(word, name) <= 2) return static_cast<int>(m) + 1;
  }
  // The other languages: a name or a short form that only one month has.
  for (size_t m = 0; m < OtherMonths().size(); ++m) {
    for (const char* name : OtherMonths()[m]) {
      if (!IsPrefixOf(word, name)) continue;
      // A second match in the same month is harmless, but one in another month makes the word
      // ambiguous: "jui" begins both "juin" and "juillet", so it gives 0.
      if (found != 0 && found != static_cast<int>(m) + 1) return 0;
      found = static_cast<int>(m) + 1;
    }
  }
  return found;
}

std::optional<DateParts> SplitDate(std::string_view cell) {
  std::string text(cell);
  // A time of day after the date ("2025-01-29 00:00:00", "...T20:00") is dropped.
  if (const size_t colon = text.find(':'); colon != std::string::npos) {
    // Searching back from the first colon finds the blank or "T" in front of the hour, so
    // "2025-01-29 20:00:00" is cut to "2025-01-29". A colon with neither before it refuses the
    // cell.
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
      // "12th", "1st", "1er": the ending of an ordinal goes with the number.
      size_t letters = i;
      while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
      const std::string ending = LowerAscii(std::string_view(text).substr(i, letters - i));
      // Other letters are left for the next turn of the loop, so "12JUN82" still splits into 12,
      // the month and 82.
      if (ending == "st" || ending == "nd" || ending == "rd" || ending == "th" || ending == "er") i = letters;
    } else if (IsLetter(c)) {
      size_t end = i;
      while (end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) ++end;
      const std::string word = LowerAscii(std::string_view(text).substr(i, end - i));
      i = end;
      // The month is tried before the day name because short forms overlap: "mar" begins both
      // "march" and "mardi" and is taken as March. Once a month is set, a further word must pass
      // as a day name or a filler, so "June 12 July 1982" is refused.
      if (const int month = MonthOfWord(word); month != 0 && !parts.named) {
        parts.named = true;
        parts.month = month;
      } else if (!IsDayName(word) && !IsFillerWord(word)) {
        return std::nullopt;
      }
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  // A named month leaves day and year, otherwise all three parts are numbers. An empty cell has
  // none and is refused here.
  if (parts.named ? parts.numbers.size() != 2 : parts.numbers.size() != 3) return std::nullopt;
  for (const std::string& n : parts.numbers)
    if (n.size() > 4) return std::nullopt;
  return parts;
}

std::optional<FullDate> ResolveDate(const DateParts& parts, DateForm form) {
  FullDate date;
  const std::vector<std::string>& n = parts.numbers;
  if (parts.named != (form == DateForm::MonthName)) return std::nullopt;
  if (parts.named) {
    // The year is the number of four digits, or above 31, or else the last.
    size_t yearAt = 1;
    // "1982 June 12" and "82-JUN-12" put the year first, while "12-JUN-25" keeps the default and
    // becomes 12 June 2025.
    if (n[0].size() > 2 || (n[1].size() <= 2 && std::stoi(n[0]) > 31)) yearAt = 0;
    date.year = YearWithCentury(n[yearAt]);
    date.day = std::stoi(n[1 - yearAt]);
    date.month = parts.month;
    if (n[1 - yearAt].size() > 2) return std::nullopt;
  } else {
    // A year of four digits comes first or last; with two digits each part
    // could be the year, and the column's form says which is.
    const bool yearFirst = form == DateForm::YearMonthDay;
    // Only the place where the form expects the year may exceed two digits. 2025-01-29 therefore
    // fails both slash forms, while 01/02/03 passes all three numeric ones.
    if (n[1].size() > 2 || n[yearFirst ? 2 : 0].size() > 2) return std::nullopt;
    if (form == DateForm::YearMonthDay) {
      date = {YearWithCentury(n[0]), std::stoi(n[1]), std::stoi(n[2])};
    } else if (form == DateForm::DayMonthYear) {
      date = {YearWithCentury(n[2]), std::stoi(n[1]), std::stoi(n[0])};
    } else {
      date = {YearWithCentury(n[2]), std::stoi(n[0]), std::stoi(n[1])};
    }
  }
  // This has to come before the day check, which looks the month up in DaysInMonth's table.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::vector<DateForm> FormsOf(const DateParts& parts) {
  std::vector<DateForm> forms;
  for (const DateForm form :
       {DateForm::MonthName, DateForm::DayMonthYear, DateForm::MonthDayYear, DateForm::YearMonthDay}) {
    if (ResolveDate(parts, form)) forms.push_back(form);
  }
  return forms;
}

// Only the last two digits of the year survive: 1982 becomes 82 and 2025 becomes 25.
DrawDate ToDrawDate(const FullDate& date) {
  DrawDate d;
  d.year = static_cast<int16_t>(date.year % 100);
  d.month = static_cast<int8_t>(date.month);
  d.day = static_cast<int8_t>(date.day);
  return d;
}

DateColumnForm ChooseDateForm(const std::vector<DateParts>& dates) {
  // Must list the forms in the order of the enum, because `fits` is indexed by enum value and the
  // fallback below turns a position in `fits` back into a form.
  constexpr DateForm kForms[] = {DateForm::MonthName, DateForm::DayMonthYear, DateForm::MonthDayYear,
                                 DateForm::YearMonthDay};
  int fits[4] = {0, 0, 0, 0};
  int any = 0;
  for (const DateParts& p : dates) {
    const std::vector<DateForm> forms = FormsOf(p);
    // Counts the dates that at least one form can read. A cell that fits none is left out, so it
    // cannot rule out a form that reads all the others.
    any += !forms.empty();
    for (const DateForm f : forms) ++fits[static_cast<int>(f)];
  }
  DateColumnForm chosen;
  for (const DateForm f : kForms)
    if (any > 0 && fits[static_cast<int>(f)] == any) chosen.forms.push_back(f);
  if (chosen.forms.empty()) {
    // No form reads every date: the one most of them fit; the others are
    // lines that cannot be read, each with its reason.
    const int* best = std::max_element(std::begin(fits), std::end(fits));
    // The first maximum wins a tie: 29/01/2025 with 01/29/2025 scores one each and gives
    // DayMonthYear. With no readable date all scores are 0 and MonthName is the result.
    chosen.form = kForms[best - fits];
    chosen.forms.push_back(chosen.form);
    return chosen;
  }
  if (chosen.forms.size() > 1) {
    // Operators publish their drawings in date order, newest or oldest
    // first: a form that breaks the order where another keeps it is wrong.
    auto inOrder = [&](DateForm form) {
      int up = 0;
      int down = 0;
      int64_t previous = -1;
      for (const DateParts& p : dates) {
        const auto date = ResolveDate(p, form);
        if (!date) continue;
        // Year, month and day become one sortable number, 20250129 for 29 January 2025. Equal keys
        // count neither up nor down, so several drawings on one day do not break the order.
        const int64_t key = date->year * 10000 + date->month * 100 + date->day;
        if (previous >= 0) {
          up += key > previous;
          down += key < previous;
        }
        previous = key;
      }
      // 05/01/2025, 12/01/2025, 02/02/2025 only rises as day/month/year, but as month/day/year it
      // goes May, December, February, up and then down, so that form is dropped.
      return up == 0 || down == 0;
    };
    std::vector<DateForm> ordered;
    for (const DateForm f : chosen.forms)
      if (inOrder(f)) ordered.push_back(f);
    // If no form keeps the order, the list stays as it was and the choice remains open to the
    // caller.
    if (!ordered.empty()) chosen.forms = ordered;
  }
  chosen.form = chosen.forms.front();
  return chosen;
}

}  // namespace pelmora
