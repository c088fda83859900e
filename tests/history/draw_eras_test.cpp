// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game changed: the one-in-a-million rule, the eras of the real
// UK file, a bonus brought in, and the era taken.
#include "history/draw_eras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/draw_import.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

TEST(DrawEras, AChangeCountsOnlyWhereChanceCannotExplainIt) {
  // 6 of 59 with a bonus stays at or below 49 with a chance of about 0.25.
  EXPECT_NEAR(ChanceAtOrBelow(49, 59, 7), 0.2518, 0.0001);
  EXPECT_EQ(ChanceAtOrBelow(59, 59, 7), 1.0);
  auto file = [](int older, int newer) {
    std::vector<int> highest(static_cast<size_t>(older), 49);
    highest.resize(static_cast<size_t>(older + newer), 59);
    return highest;
  };
  // Eleven drawings up to 49 are beyond chance for the newer game (0.25^11
  // is below one in a million); nine are not, and the file stays whole.
  const std::vector<EraSpan> split = FindEraSpans(file(11, 5), 7);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].count, 11u);
  EXPECT_EQ(split[0].highestNumber, 49);
  EXPECT_EQ(split[1].first, 11u);
  EXPECT_EQ(split[1].highestNumber, 59);
  EXPECT_EQ(FindEraSpans(file(9, 5), 7).size(), 1u);
  EXPECT_TRUE(FindEraSpans({}, 7).empty());
  // An older game whose highest number shows only at its end: the drawings
  // from there to the first above it could be of either game, and belong to
  // neither era.
  std::vector<int> late(20, 47);
  late.push_back(49);
  late.insert(late.end(), {55, 59, 52, 58, 50});
  const std::vector<EraSpan> unsure = FindEraSpans(late, 7);
  ASSERT_EQ(unsure.size(), 2u);
  EXPECT_EQ(unsure[0].count, 20u);
  EXPECT_EQ(unsure[1].first, 21u);
}

// The UK game grew from 49 to 59 numbers: two eras, kept apart.
TEST(DrawImport, TheErasOfAGameThatChangedAreKeptApart) {
  testing::TempFolder folder;
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFileAt(testing::SharedDataFile("uk-lotto.csv"), {}, reading));
  ASSERT_EQ(reading.eras.size(), 2u);
  EXPECT_EQ(DescribeEras(reading), std::vector<std::string>{"From 10/10/15 the drawings use numbers up to 59; "
                                                            "before, up to 49."});
  DrawFileReading older = reading;
  ASSERT_TRUE(SelectEra(older, {EraChoice::Kind::Fitting, {}, {}}, 49));
  EXPECT_EQ(older.draws.size(), 2065u);
  EXPECT_EQ(older.otherEras, 973u);
  EXPECT_EQ(SelectEra(reading, {EraChoice::Kind::All, {}, {}}).ok(), false);
  const std::vector<DrawFileReading> parts = SplitEras(reading);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(SuggestNewDatabase(parts[0]).numbersInLotto, 49);
  EXPECT_EQ(SuggestNewDatabase(parts[1]).numbersInLotto, 59);
  // A bonus brought in from a date on: two eras, the older without one.
  std::string text = "Date,N1,N2,N3,N4,N5,N6,Bonus\n";
  for (int i = 0; i < 12; ++i) {
    text += "2001-0" + std::to_string(1 + i / 4) + "-1" + std::to_string(i % 4) + ",1,2,3,4,5,4" + std::to_string(i % 9) +
            (i < 9 ? ",\n" : ",7\n");
  }
  ASSERT_TRUE(ReadDrawFile(text, {}, reading));
  ASSERT_EQ(reading.eras.size(), 2u);
  EXPECT_EQ(DescribeEras(reading), std::vector<std::string>{"From 03/11/01 the drawings have a bonus number; before, none."});
  DrawFileReading first = reading;
  ASSERT_TRUE(SelectEra(first, {EraChoice::Kind::Oldest, {}, {}}));
  EXPECT_EQ(first.draws.size(), 9u);
  EXPECT_FALSE(SuggestNewDatabase(first).hasBonus);
  ASSERT_TRUE(SelectEra(reading, {EraChoice::Kind::All, {}, {}}));
  EXPECT_EQ(reading.draws.size(), 12u);
  // A game that came to draw one number more: the older drawings leave the
  // last column empty.
  text = "Date,N1,N2,N3,N4,N5,N6,N7\n";
  for (int i = 0; i < 12; ++i) {
    text += "2002-0" + std::to_string(1 + i / 4) + "-1" + std::to_string(i % 4) + ",1,2,3,4,5," +
            std::to_string(10 + i) + (i < 9 ? ",\n" : ",40\n");
  }
  ASSERT_TRUE(ReadDrawFile(text, {}, reading));
  ASSERT_EQ(reading.eras.size(), 2u);
  EXPECT_EQ(DescribeEras(reading), std::vector<std::string>{"From 03/11/02 the drawings have 7 numbers; before, 6."});
  DrawFileReading six = reading;
  ASSERT_TRUE(SelectEra(six, {EraChoice::Kind::Oldest, {}, {}}));
  EXPECT_EQ(six.pickSize(), 6);
  EXPECT_EQ(six.draws.size(), 9u);
  EXPECT_EQ(SelectEra(reading, {EraChoice::Kind::All, {}, {}}).ok(), false);
  // A few lines with the last number missing are lines not read.
  ASSERT_TRUE(ReadDrawFile("Date,N1,N2,N3,N4,N5,N6\n2002-01-10,1,2,3,4,5,\n2002-01-17,1,2,3,4,5,6\n", {}, reading));
  EXPECT_EQ(reading.eras.size(), 1u);
  ASSERT_EQ(reading.unread.size(), 1u);
  EXPECT_EQ(reading.unread[0].reason, "Line 2: the number in column \"N6\" is missing.");
  // One game never cut: the Canadian file is one era.
  ASSERT_TRUE(ReadDrawFileAt(testing::SharedDataFile("canada-lotto-649.csv"), {}, reading));
  EXPECT_EQ(reading.eras.size(), 1u);
}

}  // namespace
}  // namespace pelmora
