// SPDX-License-Identifier: GPL-3.0-or-later
// What a column's name says, and the readings of the number columns.
#include "history/draw_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Checks two sources for a column's role: RoleOfName judges the header text alone, while
// FindNumberColumns also weighs the cells of the rows. The tests that expect success go through
// Find, which supplies line numbers and reports a refusal; the refusal test calls
// FindNumberColumns directly to choose its own line number and read the reason.
TEST(DrawColumns, NamesSayWhatAColumnHolds) {
  // A shared word does not settle the role: "Number 1" is a Number but "Draw Number" is not, and
  // "Ball 1" is a Number but "Ball Set" is not. The header "Extra" yields ColumnRole::Bonus;
  // ColumnRole::Extra is for names such as "Powerball". Accented names are spelled as UTF-8 bytes.
  const struct {
    const char* name;
    ColumnRole role;
  } cases[] = {
      {"Ball 1", ColumnRole::Number},      {"N1", ColumnRole::Number},         {"Number 1", ColumnRole::Number},
      {"Num 1", ColumnRole::Number},       {"1st", ColumnRole::Number},        {"Num1", ColumnRole::Number},
      {"NUM\xC3\x89RO 1", ColumnRole::Number}, {"Boule 2", ColumnRole::Number}, {"Zahl 3", ColumnRole::Number},
      {"N\xC3\xBAmero 4", ColumnRole::Number}, {"Estratto 5", ColumnRole::Number},
      {"Bonus", ColumnRole::Bonus},        {"Bonus Ball", ColumnRole::Bonus},  {"Extra", ColumnRole::Bonus},
      {"Zusatzzahl", ColumnRole::Bonus},   {"Compl\xC3\xA9mentaire", ColumnRole::Bonus},
      {"Date", ColumnRole::Date},          {"Draw Date", ColumnRole::Date},    {"DrawDate", ColumnRole::Date},
      {"Ziehungsdatum", ColumnRole::Date}, {"Fecha", ColumnRole::Date},
      {"No", ColumnRole::NotANumber},      {"#", ColumnRole::NotANumber},      {"Draw", ColumnRole::NotANumber},
      {"Draw Number", ColumnRole::NotANumber}, {"DrawNumber", ColumnRole::NotANumber}, {"ID", ColumnRole::NotANumber},
      {"Ball Set", ColumnRole::NotANumber},  {"Machine", ColumnRole::NotANumber}, {"Jackpot", ColumnRole::NotANumber},
      {"Winners", ColumnRole::NotANumber},   {"N\xC2\xBA tirage", ColumnRole::NotANumber},
      {"Powerball", ColumnRole::Extra},    {"Mega Ball", ColumnRole::Extra},   {"Lucky Star 1", ColumnRole::Extra},
      {"Lucky Stars", ColumnRole::Extra},  {"Euro Number 2", ColumnRole::Extra}, {"Thunderball", ColumnRole::Extra},
      {"Grand Number", ColumnRole::Extra}, {"Multiplier", ColumnRole::AddOn},  {"Megaplier", ColumnRole::AddOn},
      {"Power Play", ColumnRole::AddOn},   {"SuperStar", ColumnRole::AddOn},   {"Jolly", ColumnRole::Bonus},
      {"Winning Numbers #6", ColumnRole::Number},
      {"V2", ColumnRole::Unnamed},         {"A", ColumnRole::Unnamed},         {"column 3", ColumnRole::Unnamed},
      {"", ColumnRole::Unnamed},
  };
  for (const auto& c : cases) EXPECT_EQ(RoleOfName(c.name), c.role) << c.name;
}

using Rows = std::vector<std::vector<std::string>>;

NumberColumnsFound Find(const std::vector<std::string>& names, const Rows& rows, ColumnHints hints = {}) {
  std::vector<size_t> lines;
  for (size_t i = 0; i < rows.size(); ++i) lines.push_back(i + 2);
  NumberColumnsFound found;
  const Status status = FindNumberColumns(names, rows, lines, 0, hints, found);
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(status) << status.reason();
  return found;
}

TEST(DrawColumns, ContentDecidesOnlyWhereExactlyOneReadingFits) {
  // A count of lines over six rows is left out; the numbers ascend beyond
  // chance and the last column breaks the order: the bonus.
  Rows rows;
  for (int i = 0; i < 6; ++i) {
    // B runs 1, 6, 11, 5, 10, 4, so it stays below the 12 of C and each row ascends from B to G. H
    // runs 1, 8, 5, 2, 9, 6, below the 46 before it. A simply counts 1 to 6.
    rows.push_back({"d", std::to_string(i + 1), std::to_string(i * 5 % 11 + 1), "12", "23", "34", "45", "46", std::to_string(i * 7 % 10 + 1)});
  }
  const NumberColumnsFound counted = Find({"Date", "A", "B", "C", "D", "E", "F", "G", "H"}, rows);
  // Must stop the test on failure, since choices[0] is read next.
  ASSERT_EQ(counted.choices.size(), 1u);
  EXPECT_EQ(counted.choices[0].numberColumns, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(counted.choices[0].bonusColumn, 8);
  ASSERT_FALSE(counted.leftOut.empty());
  EXPECT_EQ(counted.leftOut[0].reason, "it counts the lines");

  // Five numbers and a bonus in draw order: two readings, both asked.
  const Rows drawOrder = {{"d", "30", "2", "14", "7", "41", "9"}, {"d", "5", "44", "21", "3", "19", "40"}};
  // Without ascending rows, the six columns fit both six numbers and five with a bonus.
  EXPECT_EQ(Find({"Date", "A", "B", "C", "D", "E", "F"}, drawOrder).choices.size(), 2u);
  ColumnHints five;
  // Knowing the pick size settles it without any change to the rows.
  five.pickSize = 5;
  EXPECT_EQ(Find({"Date", "A", "B", "C", "D", "E", "F"}, drawOrder, five).choices.size(), 1u);

  // A column named as numbers that holds something else refuses the file.
  NumberColumnsFound found;
  const Status refused =
      FindNumberColumns({"Date", "N1", "N2", "N3", "N4", "N5"}, {{"d", "1", "2", "x", "4", "5"}}, {7}, 0, {}, found);
  EXPECT_EQ(refused.reason(), "The column \"N3\" is named as drawn numbers, but line 7 holds \"x\" there, which is not "
                              "a number from 1 to 99.");
}

}  // namespace
}  // namespace pelmora
