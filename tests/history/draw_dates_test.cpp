// SPDX-License-Identifier: GPL-3.0-or-later
// The dates of history files: month names in five languages, the forms,
// and the one form of a column.
#include "history/draw_dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

TEST(DrawDates, ReadsMonthNamesAndEachForm) {
  EXPECT_EQ(MonthOfWord("febraury"), 2);
  EXPECT_EQ(MonthOfWord("sept"), 9);
  EXPECT_EQ(MonthOfWord("f\xC3\xA9vrier"), 2);
  EXPECT_EQ(MonthOfWord("m\xC3\xA4rz"), 3);
  EXPECT_EQ(MonthOfWord("diciembre"), 12);
  EXPECT_EQ(MonthOfWord("janv"), 1);
  EXPECT_EQ(MonthOfWord("jui"), 0) << "juin or juillet";
  EXPECT_EQ(MonthOfWord("xyz"), 0);
  const struct {
    const char* cell;
    DateForm form;
    int year, month, day;
  } cases[] = {
      {"June 12, 1982", DateForm::MonthName, 1982, 6, 12},
      {"Sat 12-Jun-82", DateForm::MonthName, 1982, 6, 12},
      {"12 de enero de 2020", DateForm::MonthName, 2020, 1, 12},
      {"Samstag, 1. Februar 2025", DateForm::MonthName, 2025, 2, 1},
      {"29/01/2025", DateForm::DayMonthYear, 2025, 1, 29},
      {"01.02.2025", DateForm::DayMonthYear, 2025, 2, 1},
      {"01/29/25", DateForm::MonthDayYear, 2025, 1, 29},
      {"2025-01-29 20:00:00", DateForm::YearMonthDay, 2025, 1, 29},
      {"15-10-10", DateForm::YearMonthDay, 2015, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const auto parts = SplitDate(c.cell);
    ASSERT_TRUE(parts);
    const auto date = ResolveDate(*parts, c.form);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, c.year);
    EXPECT_EQ(date->month, c.month);
    EXPECT_EQ(date->day, c.day);
  }
  EXPECT_FALSE(SplitDate("Jnue 12, 1982"));
  EXPECT_FALSE(ResolveDate(*SplitDate("30/02/2024"), DateForm::DayMonthYear));
  EXPECT_EQ(FormsOf(*SplitDate("29/01/2025")), std::vector<DateForm>{DateForm::DayMonthYear});
  EXPECT_EQ(DateFormOfWord("dmy"), DateForm::DayMonthYear);
  EXPECT_EQ(DateFormOfWord("month/day/year"), DateForm::MonthDayYear);
  EXPECT_FALSE(DateFormOfWord("ddmmyy"));
}

std::vector<DateParts> Column(std::initializer_list<const char*> cells) {
  std::vector<DateParts> parts;
  for (const char* c : cells) parts.push_back(*SplitDate(c));
  return parts;
}

TEST(DrawDates, AColumnHasOneFormOrTheFormsStillOpen) {
  // A day above 12 tells.
  EXPECT_EQ(ChooseDateForm(Column({"1/2/2025", "29/01/2025"})).forms, std::vector<DateForm>{DateForm::DayMonthYear});
  // Only one order keeps the file in date order.
  EXPECT_EQ(ChooseDateForm(Column({"12/1/2025", "1/2/2025", "5/2/2025"})).forms,
            std::vector<DateForm>{DateForm::DayMonthYear});
  // Both do: the player says.
  EXPECT_EQ(ChooseDateForm(Column({"01/02/2020", "01/05/2020"})).forms,
            (std::vector<DateForm>{DateForm::DayMonthYear, DateForm::MonthDayYear}));
  // No form reads every date: the one most fit, the rest are lines not read.
  const DateColumnForm mixed = ChooseDateForm(Column({"29/01/2025", "30/01/2025", "01/31/2025"}));
  EXPECT_EQ(mixed.form, DateForm::DayMonthYear);
  EXPECT_EQ(mixed.forms.size(), 1u);
}

}  // namespace
}  // namespace pelmora
