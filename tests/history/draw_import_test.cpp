// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/draw_date.h"
#include "history/draw_database.h"
#include "support/temp_folder.h"
#include "support/draws.h"

namespace pelmora {
namespace {

using testing::Date;
using testing::Draw;

// The columns are indexes from 0 into columnNames. They must not be negative, since the cast would
// turn -1 into a huge index.
std::vector<std::string> Names(const DrawFileReading& reading, const std::vector<int>& columns) {
  std::vector<std::string> names;
  for (const int c : columns) names.push_back(reading.columnNames[static_cast<size_t>(c)]);
  return names;
}

// A negative bonusColumn means the file has none. It is tested before the cast and gives an empty
// name, which the cases below use for "no bonus column".
std::string BonusName(const DrawFileReading& reading) {
  return reading.bonusColumn < 0 ? "" : reading.columnNames[static_cast<size_t>(reading.bonusColumn)];
}

// Drops the line numbers, so that a reading can be compared with plain records in file order.
std::vector<DrawRecord> Records(const DrawFileReading& reading) {
  std::vector<DrawRecord> records;
  for (const ImportedDraw& d : reading.draws) records.push_back(d.record);
  return records;
}

// Works on its own copy of the record and fills the second-drum slots from the first; slots past
// the given list keep their value. Nothing checks the length, so the list must not be longer than
// record.extra.
DrawRecord WithExtra(DrawRecord record, std::vector<int> extra) {
  for (size_t i = 0; i < extra.size(); ++i) record.extra[i] = static_cast<int16_t>(extra[i]);
  return record;
}

std::vector<std::string> Reasons(const std::vector<ImportProblem>& problems) {
  std::vector<std::string> reasons;
  for (const ImportProblem& p : problems) reasons.push_back(p.reason);
  return reasons;
}

// Each way operators write their files, read without help.
TEST(DrawFileReader, FindsTheColumnsAndTheDateFormOfEachKindOfFile) {
  // The columns are expected by name, not by index, so a failure shows which column was taken for
  // what. An empty bonus means that no column was read as one.
  struct Case {
    const char* what;
    std::string text;
    DateForm form;
    std::vector<std::string> numbers;
    std::string bonus;
    std::vector<std::string> ignored;
    // In the order of the file, whichever end it starts from; the reader does not sort.
    std::vector<DrawRecord> draws;
  };
  // The third case shows how order settles the date form. Read day first, 12/1, 1/2 and 5/2 are
  // January 12, February 1 and February 5, which rise steadily. Read month first they are December
  // 1, January 2 and May 2, which neither rise nor fall throughout, so day first wins. In the
  // first case the misspelt "Febraury" is still read as February.
  const Case cases[] = {
      {"month names, quoted commas, a misspelt month, oldest first, CR LF",
       "Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\r\n"
       "\"June 12, 1982\",3,11,12,14,41,43,13\r\n"
       "\"Febraury 5, 2020\",1,3,6,24,29,45,48\r\n"
       "\"Sept 1, 2021\",2,4,6,8,10,12,14\r\n",
       DateForm::MonthName, {"Num1", "Num2", "Num3", "Num4", "Num5", "Num6"}, "Bonus", {},
       {Draw(Date(6, 12, 82), {3, 11, 12, 14, 41, 43}, 13), Draw(Date(2, 5, 20), {1, 3, 6, 24, 29, 45}, 48),
        Draw(Date(9, 1, 21), {2, 4, 6, 8, 10, 12}, 14)}},
      {"day/month/year without leading zeros, newest first, the bonus unnamed after the sorted numbers",
       "Date,V2,V3,V4,V5,V6,V7,V8\n"
       "1/2/2025,1,13,25,30,32,35,2\n"
       "29/01/2025,7,14,29,31,38,39,56\n"
       "3/12/1994,11,17,21,29,30,40,31\n",
       DateForm::DayMonthYear, {"V2", "V3", "V4", "V5", "V6", "V7"}, "V8", {},
       {Draw(Date(2, 1, 25), {1, 13, 25, 30, 32, 35}, 2), Draw(Date(1, 29, 25), {7, 14, 29, 31, 38, 39}, 56),
        Draw(Date(12, 3, 94), {11, 17, 21, 29, 30, 40}, 31)}},
      {"no day above 12: the order of the file tells day from month",
       "Date,N1,N2,N3,N4,N5\n12/1/2025,1,2,3,4,5\n1/2/2025,6,7,8,9,10\n5/2/2025,11,12,13,14,15\n",
       DateForm::DayMonthYear, {"N1", "N2", "N3", "N4", "N5"}, "", {},
       {Draw(Date(1, 12, 25), {1, 2, 3, 4, 5}), Draw(Date(2, 1, 25), {6, 7, 8, 9, 10}),
        Draw(Date(2, 5, 25), {11, 12, 13, 14, 15})}},
      {"month/day/year, two-digit years",
       "Draw Date,B1,B2,B3,B4,B5,B6\n12/30/99,1,2,3,4,5,6\n01/02/00,7,8,9,10,11,12\n",
       DateForm::MonthDayYear, {"B1", "B2", "B3", "B4", "B5", "B6"}, "", {},
       {Draw(Date(12, 30, 99), {1, 2, 3, 4, 5, 6}), Draw(Date(1, 2, 0), {7, 8, 9, 10, 11, 12})}},
      {"semicolons, year-month-day with a time, a draw number, a ball set and a machine, a named bonus ball",
       "DrawNumber;DrawDate;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Bonus Ball;Ball Set;Machine\n"
       "12;2015-10-10 20:00:00;5;12;19;33;47;2;3;Arthur\n"
       "11;2015-10-07 20:00:00;49;3;18;40;22;50;7;Guinevere\n"
       "10;2015-10-03 20:00:00;1;2;3;4;5;6;1;Arthur\n",
       DateForm::YearMonthDay, {"Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5"}, "Bonus Ball",
       {"DrawNumber", "Ball Set", "Machine"},
       {Draw(Date(10, 10, 15), {5, 12, 19, 33, 47}, 2), Draw(Date(10, 7, 15), {49, 3, 18, 40, 22}, 50),
        Draw(Date(10, 3, 15), {1, 2, 3, 4, 5}, 6)}},
      {"open data: the numbers in one cell, the Mega Ball apart, a multiplier and a jackpot written with blanks",
       "Draw Date,Winning Numbers,Mega Ball,Multiplier,Jackpot\n"
       "04/15/2025,05 12 33 47 70,24,03,1 000 000\n"
       "04/18/2025,01 02 03 04 05,01,02,2 000 000\n",
       DateForm::MonthDayYear,
       {"Winning Numbers #1", "Winning Numbers #2", "Winning Numbers #3", "Winning Numbers #4", "Winning Numbers #5"},
       "", {"Multiplier", "Jackpot"},
       {WithExtra(Draw(Date(4, 15, 25), {5, 12, 33, 47, 70}), {24}), WithExtra(Draw(Date(4, 18, 25), {1, 2, 3, 4, 5}), {1})}},
      {"no header, day names and short months, an unnamed running count that cannot be a number",
       "1,Sat 12-Jun-82,3,11,12,14,41,43,2\n2,Wed 16-Jun-82,8,33,36,37,39,41,1\n3,Sat 19-Jun-82,1,2,3,4,5,6,9\n",
       DateForm::MonthName, {"column 3", "column 4", "column 5", "column 6", "column 7", "column 8"}, "column 9",
       {"column 1"},
       {Draw(Date(6, 12, 82), {3, 11, 12, 14, 41, 43}, 2), Draw(Date(6, 16, 82), {8, 33, 36, 37, 39, 41}, 1),
        Draw(Date(6, 19, 82), {1, 2, 3, 4, 5, 6}, 9)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawFileReading reading;
    // Empty hints: the date form and the part of each column must come from the file alone.
    const Status status = ReadDrawFile(c.text, {}, reading);
    // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace tells
    // which one stopped it.
    ASSERT_TRUE(status) << status.reason();
    EXPECT_EQ(reading.dateForm, c.form);
    // Numbers sharing one cell get a name each, such as "Winning Numbers #1", so a column here can
    // be a part of a column in the file.
    EXPECT_EQ(Names(reading, reading.numberColumns), c.numbers);
    // The Mega Ball case expects an empty name: that ball is the second drum's and is stored in
    // extra, not as a bonus.
    EXPECT_EQ(BonusName(reading), c.bonus);
    EXPECT_EQ(Names(reading, reading.ignoredColumns), c.ignored);
    // Numbers stay in the order written: 49, 3, 18, 40, 22 is not sorted.
    EXPECT_EQ(Records(reading), c.draws);
    // Compared with an empty list instead of asking empty(), so that a failure prints the reasons.
    EXPECT_EQ(Reasons(reading.unread), std::vector<std::string>{});
  }
}

TEST(DrawFileReader, ReportsWhatItUnderstood) {
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,V2,V3,V4,V5,V6,V7,V8\n"
                           "1/2/2025,1,13,25,30,32,35,2\n"
                           "6/11/2004,5,17,23,26,42,48,0\n"
                           "19/11/1994,3,5,14,22,30,44,\n"
                           "3/12/1994,x,17,21,29,30,40,31\n",
                           {}, reading));
  EXPECT_EQ(reading.pickSize(), 6);
  EXPECT_EQ(reading.highestNumber, 48);
  // Years are held as two digits, yet 94 must count as older than 25.
  EXPECT_EQ(reading.oldest, Date(11, 19, 94));
  EXPECT_EQ(reading.newest, Date(2, 1, 25));
  // An empty or 0 bonus: the drawing is kept, its bonus not known.
  EXPECT_EQ(reading.withoutBonus, (std::vector<size_t>{3, 4}));
  EXPECT_EQ(reading.draws[1].record.bonus, 0);
  EXPECT_EQ(DescribeReading(reading),
            (std::vector<std::string>{
                "Dates: column \"Date\" (day/month/year).",
                "Numbers: columns \"V2\", \"V3\", \"V4\", \"V5\", \"V6\", \"V7\".",
                "Bonus: column \"V8\".",
                "Drawings read: 3, from 11/19/94 to 02/01/25.",
                "Highest number: 48.",
                "Kept without a bonus (none given): lines 3, 4.",
                "Lines not read: 1.",
                "Line 5: the number in column \"V2\" is \"x\", which is not a whole number.",
            }));
}

// Every line that cannot be read is named with its reason; the others are read.
TEST(DrawFileReader, NamesEachLineItCannotRead) {
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\n"
                           "\"June 12, 1982\",3,11,12,14,41,43,13\n"
                           "\n"
                           "\"Jnue 19, 1982\",8,33,36,37,39,41,9\n"
                           "\"June 26, 1982\",8,33\n"
                           ",8,33,36,37,39,41,9\n"
                           "\"June 31, 1982\",8,33,36,37,39,41,9\n"
                           "\"July 3, 1949\",8,33,36,37,39,41,9\n"
                           "\"July 10, 1982\",8,,36,37,39,41,9\n"
                           "\"July 17, 1982\",8,33,36,37,39,175,9\n"
                           "\"July 24, 1982\",8,33,36,37,39,41,100\n"
                           "\"July 31, 1982\",1,2,3,4,5,6,7\n",
                           {}, reading));
  EXPECT_EQ(reading.draws.size(), 2u);
  // The last line is read after eight bad ones, under its own number in the file.
  EXPECT_EQ(reading.draws[1].line, 12u);
  // Each bad line gives one reason. Several sit just past a limit: 1949 is one year too early and
  // 100 is one above the highest bonus. June 31 has a good month name but no such day, and is told
  // in the same words as the misspelt month.
  EXPECT_EQ(Reasons(reading.unread),
            (std::vector<std::string>{
                "Line 4: the date \"Jnue 19, 1982\" cannot be read.",
                "Line 5: the line has 3 fields where 8 are needed.",
                "Line 6: the date is missing.",
                "Line 7: the date \"June 31, 1982\" cannot be read.",
                "Line 8: the year 1949 is outside 1950 to 2049, the years a database keeps in order.",
                "Line 9: the number in column \"Num2\" is missing.",
                "Line 10: the number 175 in column \"Num6\" is not between 1 and 99.",
                "Line 11: the bonus 100 in column \"Bonus\" is not between 1 and 99.",
            }));

  // A numeric date that the file's order of day and month cannot hold.
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E\n29/01/2025,1,2,3,4,5\n30/02/2024,1,2,3,4,5\n1/13/2024,1,2,3,4,5\n",
                           {}, reading));
  // 29/01/2025 fixes day first for the whole file. February 30 does not exist, and 1/13/2024 would
  // need a month 13; it is not turned round to January 13. The reading was used before, so this
  // also shows that a new call drops the earlier problems.
  EXPECT_EQ(Reasons(reading.unread),
            (std::vector<std::string>{"Line 3: the date \"30/02/2024\" is not a date written day/month/year.",
                                      "Line 4: the date \"1/13/2024\" is not a date written day/month/year."}));
}

TEST(DrawFileReader, RefusesAFileWithoutDrawings) {
  // The rows go from an empty file to one that fails only at its drawings. In the last, each line
  // has its x in a different column, so every column still looks like numbers and the refusal
  // comes from the lines.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "The file holds no lines."},
      {"Date,A,B,C,D,E,F\n", "The file holds no drawings, only the names of its columns."},
      {"Name,A,B,C,D,E,F\nx,1,2,3,4,5,6\n", "No column of the file holds dates."},
      {"Date,Jackpot,Winners\n2024-01-05,5000000,3\n", "No column of the file holds the numbers of a drawing."},
      {"Date,A,B,C,D\n2024-01-05,1,2,3,4\n", "The file has 4 columns of numbers; a drawing has 5, 6 or 7."},
      {"Date,A,B,C,D,E\n2024-01-05,1,2,3,4,x\n2024-01-12,1,2,x,4,5\n2024-01-19,x,2,3,4,5\n",
       "No line of the file holds a drawing that can be read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DrawFileReading reading;
    const Status status = ReadDrawFile(c.text, {}, reading);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.reason(), c.reason);
  }

  testing::TempFolder folder;
  DrawFileReading reading;
  // Two forms of message: a file that cannot be opened puts its reason after a colon, while a
  // refused content adds the sentence of ReadDrawFile after a full stop.
  const Status missing = ReadDrawFileAt(folder.File("none.csv"), {}, reading);
  EXPECT_EQ(missing.reason(), "Cannot import \"" + folder.File("none.csv") + "\": the file cannot be opened.");
  // A lone line break counts as no lines at all.
  const Status empty = ReadDrawFileAt(folder.Write("empty.csv", "\r\n"), {}, reading);
  EXPECT_EQ(empty.reason(), "Cannot import \"" + folder.File("empty.csv") + "\". The file holds no lines.");
}

// The pick size the player gives decides whether the last column is a bonus.
DrawFileHints PickSize(int n) {
  DrawFileHints hints;
  hints.pickSize = n;
  return hints;
}

TEST(DrawFileReader, ThePlayersPickSizeDecidesTheBonusColumn) {
  // Column G can be a seventh number or the bonus of a pick 6, and its plain name does not tell
  // which.
  const std::string text = "Date,A,B,C,D,E,F,G\n2024-01-05,1,2,3,4,5,6,17\n2024-01-12,10,20,30,31,32,33,9\n";
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile(text, PickSize(6), reading));
  EXPECT_EQ(reading.pickSize(), 6);
  EXPECT_EQ(BonusName(reading), "G");
  ASSERT_TRUE(ReadDrawFile(text, PickSize(7), reading));
  EXPECT_EQ(reading.pickSize(), 7);
  EXPECT_FALSE(reading.hasBonus());
  // Without the pick size two readings fit: the player is asked.
  EXPECT_FALSE(ReadDrawFile(text, {}, reading));
  // The call fails, but the reading still carries the question, so a caller must look at
  // question.kind before treating the failure as final.
  EXPECT_EQ(reading.question.kind, QuestionKind::NumberColumns);
  EXPECT_EQ(reading.question.candidates.size(), 2u);
  // Seven columns are neither 5 nor 5 and a bonus, so this pick size is refused with a reason and
  // nothing is asked.
  const Status five = ReadDrawFile(text, PickSize(5), reading);
  EXPECT_EQ(five.reason(), "The file has 7 columns of numbers; a drawing of 5 numbers needs 5, or 6 with a bonus.");
}

// The faults of earlier readers, each by hand: a counter is never a number,
// a number column is never dropped as a counter, a bonus in draw order is
// asked, and every text the operators publish reads the same.
TEST(DrawFileReader, NamesDecideAndWhatTheFileLeavesOpenIsAsked) {
  // A running number, short or stepping by two: never a drawn number.
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("No,Date,N1,N2,N3,N4,N5,N6\n1,2020-01-02,11,12,13,14,15,16\n"
                           "2,2020-01-05,21,22,23,24,25,26\n",
                           {}, reading));
  // The values 1 and 2 under "No" would pass as drawn numbers, and two lines are little to judge
  // by; still they must not appear in the records.
  EXPECT_EQ(Records(reading), (std::vector<DrawRecord>{Draw(Date(1, 2, 20), {11, 12, 13, 14, 15, 16}),
                                                       Draw(Date(1, 5, 20), {21, 22, 23, 24, 25, 26})}));
  std::string stepsByTwo = "#,Date,N1,N2,N3,N4,N5,N6\n";
  // The first column runs 1, 3, 5 up to 49, all possible drawn numbers. The dates are built to
  // exist but not to rise: i = 3 gives 2020-01-23, i = 8 gives 2020-02-18 and i = 19 gives
  // 2020-02-29, valid because 2020 is a leap year. Changing the year or the number of rows can
  // produce a date that does not exist.
  for (int i = 0; i < 25; ++i) {
    stepsByTwo += std::to_string(2 * i + 1) + ",2020-" + (i < 4 ? "01" : "02") + "-" +
                  (i % 4 < 2 ? "1" : "2") + std::to_string(i % 10) + ",1,2,3,4,5," + std::to_string(10 + i) + "\n";
  }
  ASSERT_TRUE(ReadDrawFile(stepsByTwo, {}, reading));
  // N6 runs 10, 11, 12 up to 34, just like a counter, yet it must stay while "#" goes.
  EXPECT_EQ(Names(reading, reading.numberColumns), (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "N6"}));
  // A named number column that steps by one stays a number.
  ASSERT_TRUE(ReadDrawFile("Date,N1,N2,N3,N4,N5,N6\n2020-01-02,1,2,3,20,30,40\n2020-01-09,4,5,6,21,31,41\n"
                           "2020-01-16,7,8,9,22,32,42\n",
                           {}, reading));
  // N4, N5 and N6 all step by one here; a pick size of 6 shows that none was dropped.
  EXPECT_EQ(reading.pickSize(), 6);
  // Five numbers and a bonus in draw order, unnamed: asked, the first rows
  // shown as each reading would store them.
  const Status asked = ReadDrawFile("Date,A,B,C,D,E,F\n2020-01-02,30,2,14,7,41,9\n2020-01-09,5,44,21,3,19,40\n",
                                    {}, reading);
  ASSERT_FALSE(asked);
  // ASSERT, because the lines below index the candidates.
  ASSERT_EQ(reading.question.kind, QuestionKind::NumberColumns);
  ASSERT_EQ(reading.question.candidates.size(), 2u);
  // The reading with more numbers comes first. The options are the same choice in words that can
  // be typed on a command line.
  EXPECT_EQ(reading.question.candidates[0].options, "--numbers-columns A,B,C,D,E,F --no-bonus");
  EXPECT_EQ(reading.question.candidates[1].options, "--numbers-columns A,B,C,D,E --bonus-column F");
  // The preview keeps the drawn order, pads each number to two digits and sets the bonus apart, so
  // the player can compare it with the file.
  EXPECT_EQ(reading.question.candidates[1].preview[0], "Line 2: 01/02/20     30-02-14-07-41 09");
  // Answering the question means reading again with the hints of the chosen candidate. Those hints
  // live inside the same reading that the call fills, so if they are taken by reference they must
  // be used before the reading is reset.
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E,F\n2020-01-02,30,2,14,7,41,9\n", reading.question.candidates[1].hints,
                           reading));
  EXPECT_EQ(BonusName(reading), "F");
  // A first line whose date is mistyped is a drawing not read, not names.
  ASSERT_TRUE(ReadDrawFile("Jnue 12 1982,3,11,12,14,41,43\nJune 19 1982,8,33,36,37,39,41\n", PickSize(6), reading));
  // The pick size is given because six columns without names could also be five numbers and a
  // bonus.
  EXPECT_EQ(reading.draws.size(), 1u);
  EXPECT_EQ(Reasons(reading.unread), std::vector<std::string>{"Line 1: the date \"Jnue 12 1982\" cannot be read."});
  // Day and month that no date tells apart: asked.
  ASSERT_FALSE(ReadDrawFile("Date,N1,N2,N3,N4,N5\n01/02/2020,1,2,3,4,5\n01/05/2020,6,7,8,9,10\n", {}, reading));
  // Day first gives February 1 and May 1, month first gives January 2 and January 5. Both rise and
  // no part is above 12, so neither range nor order decides.
  EXPECT_EQ(reading.question.kind, QuestionKind::DateForm);
  EXPECT_EQ(reading.question.sentence, "The dates of column \"Date\" can be read day/month/year or month/day/year: "
                                       "no date tells which is right.");
}

TEST(DrawFileReader, ReadsEveryTextTheOperatorsPublish) {
  // In UTF-8 the accented letter is the two bytes C3 A9. A hex escape takes in every hex digit
  // after it; here the letters r and m end it, but a following a to f would need the string split.
  const std::string utf8 = "Date;Num\xC3\xA9ro 1;Num\xC3\xA9ro 2;Num\xC3\xA9ro 3;Num\xC3\xA9ro 4;Num\xC3\xA9ro 5;"
                           "Compl\xC3\xA9mentaire\n29/01/2025;1;2;3;4;5;6\n";
  std::string latin1 = utf8;
  // Replaces each pair with the single byte E9. The search starts over every time and ends because
  // the new byte can never form the pair again.
  for (size_t at; (at = latin1.find("\xC3\xA9")) != std::string::npos;) latin1.replace(at, 2, "\xE9");
  std::string utf16 = "\xFF\xFE";
  // Wrapped in std::string so that the loop does not also visit the closing zero of the literal. A
  // zero byte after each character makes little-endian UTF-16, which holds only for plain ASCII
  // text. FF FE before it is the byte-order mark.
  for (const char c : std::string("Date,N1,N2,N3,N4,N5\r29/01/2025,1,2,3,4,5\r")) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"UTF-8", utf8, TextEncoding::Utf8},
      {"a byte-order mark", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8WithMark},
      {"Latin-1", latin1, TextEncoding::Windows1252},
      {"UTF-16 with CR alone", utf16, TextEncoding::Utf16Little},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawFileReading reading;
    const Status status = ReadDrawFile(c.bytes, {}, reading);
    ASSERT_TRUE(status) << status.reason();
    // The byte E9 means the same letter in Latin-1 and Windows-1252, and the reader reports the
    // latter.
    EXPECT_EQ(reading.encoding, c.encoding);
    ASSERT_EQ(reading.draws.size(), 1u);
    EXPECT_EQ(reading.draws[0].record.numbers[4], 5);
    // Fails if the names were passed on as raw bytes: a lone E9 followed by r is not valid UTF-8.
    for (const std::string& name : reading.columnNames) EXPECT_TRUE(IsValidUtf8(name)) << name;
  }
  // A quoted field over two lines, and the header repeated inside the file.
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,N1,N2,N3,N4,N5,Note\n2025-01-29,1,2,3,4,5,\"two\nlines, quoted\"\n"
                           "Date,N1,N2,N3,N4,N5,Note\n2025-02-05,6,7,8,9,10,x\n",
                           {}, reading));
  EXPECT_EQ(reading.draws.size(), 2u);
  EXPECT_EQ(reading.draws[1].line, 5u);
  EXPECT_EQ(reading.repeatedHeaders, std::vector<size_t>{4});
  // The open quote swallows the rest of the file, so the message names the line where it began. It
  // is told even though this file also has too few columns for a drawing.
  EXPECT_EQ(ReadDrawFile("Date,N1\n\"2025-01-29,1\n", {}, reading).reason(),
            "Line 2: a quoted field opened there is never closed.");
}

}  // namespace
}  // namespace pelmora
