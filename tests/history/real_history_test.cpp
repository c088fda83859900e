// SPDX-License-Identifier: GPL-3.0-or-later
// Databases built from real drawing histories: more drawings than a 64 KB
// table held, dates across the year 2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/file_io.h"
#include "history/draw_database.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Turns two real lottery histories into draw databases, sends them through a file in a temporary
// folder and checks what SortNewestFirst makes of them. Each source has its own parser, because
// the date layouts differ, and both build their records through one helper. A parsed drawing keeps
// the four-digit year beside a record whose year has just two digits, so the tests have an
// independent measure of the right order. One test expects a history already in order to stay
// untouched; the other joins histories running in opposite directions.
struct Drawing {
  int fullYear = 0;
  DrawRecord record;
};

// An empty or non-numeric field makes std::stoi throw, so a damaged row fails the test instead of
// giving a shorter list.
std::vector<int> SplitNumbers(const std::string& text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(std::stoi(item));
  return values;
}

// The first six values are the drawn numbers and the seventh is the bonus; at() throws if a row
// has fewer.
Drawing MakeDrawing(int day, int month, int year, const std::vector<int>& values) {
  Drawing d;
  d.fullYear = year;
  d.record.date.day = static_cast<int8_t>(day);
  d.record.date.month = static_cast<int8_t>(month);
  // 1982 becomes 82 and 2025 becomes 25, so the stored years alone would put 2025 before 1982.
  d.record.date.year = static_cast<int16_t>(year % 100);
  for (size_t i = 0; i < 6; ++i) d.record.numbers[i] = static_cast<int16_t>(values.at(i));
  d.record.bonus = static_cast<int16_t>(values.at(6));
  return d;
}

std::vector<std::string> DataLines(const std::string& file) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(testing::SharedDataFile(file), text));
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    // getline cuts at the line feed only. Without this, a blank line ending in CR LF would pass as
    // data and make std::stoi throw.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// "29/01/2025,7,14,29,31,38,39,56", newest first.
std::vector<Drawing> UkLotto() {
  std::vector<Drawing> drawings;
  for (const std::string& line : DataLines("uk-lotto.csv")) {
    int day = 0, month = 0, year = 0;
    char slash1 = 0, slash2 = 0;
    std::stringstream date(line.substr(0, line.find(',')));
    date >> day >> slash1 >> month >> slash2 >> year;
    drawings.push_back(MakeDrawing(day, month, year, SplitNumbers(line.substr(line.find(',') + 1))));
  }
  return drawings;
}

// "\"June 12, 1982\",3,11,12,14,41,43,13", oldest first.
std::vector<Drawing> CanadaLotto() {
  // The lookup uses at(), which throws for an unknown name, so the second spelling of February
  // needs its own entry.
  const std::map<std::string, int> months = {
      {"January", 1}, {"February", 2}, {"Febraury", 2}, {"March", 3},     {"April", 4},
      {"May", 5},     {"June", 6},     {"July", 7},     {"August", 8},    {"September", 9},
      {"October", 10}, {"November", 11}, {"December", 12}};
  std::vector<Drawing> drawings;
  for (const std::string& line : DataLines("canada-lotto-649.csv")) {
    // The date itself contains a comma, so the row is split at the closing quote. In the example
    // above that is index 14: the date is the 13 characters from 1, and the numbers start at 16,
    // past quote and comma.
    const size_t close = line.find('"', 1);
    std::stringstream date(line.substr(1, close - 1));
    std::string monthName;
    int day = 0, year = 0;
    char comma = 0;
    date >> monthName >> day >> comma >> year;
    drawings.push_back(MakeDrawing(day, months.at(monthName), year, SplitNumbers(line.substr(close + 2))));
  }
  return drawings;
}

DrawDatabase Database(const std::vector<Drawing>& drawings, const std::string& fileName) {
  DrawDatabase db;
  db.name = "Real drawings";
  db.kind = 6;
  db.numbersInLotto = 59;
  db.hasBonus = 1;
  db.fileName = fileName;
  for (const Drawing& d : drawings) db.draws.push_back(d.record);
  return db;
}

// Date alone would leave drawings of one day in no fixed order under std::sort; numbers and bonus
// settle such ties.
auto RecordOrder(const DrawRecord& r) { return std::tuple(DateOrderKey(r.date), r.numbers, r.bonus); }

TEST(RealHistory, NewestFirstHistoryAcrossTheYear2000StaysInPlace) {
  const std::vector<Drawing> uk = UkLotto();
  ASSERT_EQ(uk.size(), 3038u);
  testing::TempFolder folder;
  ASSERT_TRUE(WriteDatabase(Database(uk, folder.File("uk.db6")), folder.path()));

  DrawDatabase db;
  db.fileName = folder.File("uk.db6");
  ASSERT_TRUE(ReadDatabase(db, folder.path()));
  SortNewestFirst(db);
  EXPECT_EQ(db.changed, 0);
  ASSERT_EQ(db.count(), 3038);
  for (size_t i = 0; i < uk.size(); ++i) ASSERT_EQ(db.draws[i], uk[i].record) << i;
}

TEST(RealHistory, LargeDatabaseReadsBackAndSortsIntoDateOrder) {
  std::vector<Drawing> all = CanadaLotto();  // oldest first
  ASSERT_EQ(all.size(), 3622u);
  const std::vector<Drawing> uk = UkLotto();
  all.insert(all.end(), uk.begin(), uk.end());

  testing::TempFolder folder;
  ASSERT_TRUE(WriteDatabase(Database(all, folder.File("both.db6")), folder.path()));
  DrawDatabase db;
  db.fileName = folder.File("both.db6");
  ASSERT_TRUE(ReadDatabase(db, folder.path()));
  ASSERT_EQ(db.count(), 6660);
  SortNewestFirst(db);
  EXPECT_EQ(db.changed, 1);

  // The dates must follow the four-digit years of the source.
  std::vector<Drawing> expected = all;
  // Only dates are compared with this order, since drawings that share a date may come out of
  // SortNewestFirst in another sequence.
  std::stable_sort(expected.begin(), expected.end(), [](const Drawing& a, const Drawing& b) {
    return std::tuple(a.fullYear, a.record.date.month, a.record.date.day) >
           std::tuple(b.fullYear, b.record.date.month, b.record.date.day);
  });
  ASSERT_EQ(db.draws.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(db.draws[i].date, expected[i].record.date) << i;
  EXPECT_EQ(FormatDrawDate(db.draws.front().date), "11/19/25");
  EXPECT_EQ(FormatDrawDate(db.draws.back().date), "06/12/82");

  // No drawing lost or altered.
  std::vector<DrawRecord> sortedRecords = db.draws;
  std::vector<DrawRecord> sourceRecords;
  for (const Drawing& d : all) sourceRecords.push_back(d.record);
  auto byContent = [](const DrawRecord& a, const DrawRecord& b) { return RecordOrder(a) < RecordOrder(b); };
  std::sort(sortedRecords.begin(), sortedRecords.end(), byContent);
  std::sort(sourceRecords.begin(), sourceRecords.end(), byContent);
  EXPECT_EQ(sortedRecords, sourceRecords);
}

}  // namespace
}  // namespace pelmora
