// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dates of operators' files: "June 12, 1982", "12-JUN-82", "Sat 12 juin
// 1982", 29/01/2025, 01/29/2025, 2025-01-29 with or without a time. A cell
// is first cut into its parts; which number is the day and which the month
// is decided once for the whole column (a form), never cell by cell.
//
// A new way of writing dates belongs here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/draw_date.h"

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
// The short word of a form as the command line takes it: "name", "dmy",
// "mdy", "ymd".
const char* DateFormWord(DateForm form);
// A form from its word or its text; nothing for anything else.
std::optional<DateForm> DateFormOfWord(std::string_view word);

// A date cell cut into its parts, before the file's order of day and month
// is known.
struct DateParts {
  bool named = false;  // the month is a word
  int month = 0;       // named dates only
  std::vector<std::string> numbers;
};

struct FullDate {
  int year = 0;  // with the century
  int month = 0;
  int day = 0;
};

// 1..12 for a month's name in English, French, German, Spanish or Italian,
// a short form of it ("Sep", "Sept", "janv") or, in English, a slip of the
// pen ("Febraury"); 0 otherwise.
int MonthOfWord(const std::string& word);

// The parts of a cell, or nothing when it cannot be a date.
std::optional<DateParts> SplitDate(std::string_view cell);

// The forms the parts can be read in: MonthName for a named month,
// YearMonthDay for a year of four digits first, else day/month/year and
// month/day/year where each gives a real day.
std::vector<DateForm> FormsOf(const DateParts& parts);

// The parts read in a form; nothing when they cannot be a date so (month or
// day out of range, a day the month does not have). A two-digit year is
// taken in 1950..2049, the years a database keeps in order.
std::optional<FullDate> ResolveDate(const DateParts& parts, DateForm form);

DrawDate ToDrawDate(const FullDate& date);

// The form of a column of dates. The form every date can be read in; where
// two can (no day above 12), the one that keeps the file in date order when
// the other does not. `forms` holds every form still possible, so more than
// one means the player must say; `form` is then the first of them. A column
// whose dates fit no single form takes the form most of them fit, and the
// others are lines not read.
struct DateColumnForm {
  DateForm form = DateForm::MonthName;
  std::vector<DateForm> forms;
};
DateColumnForm ChooseDateForm(const std::vector<DateParts>& dates);

}  // namespace pelmora
