// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/draw_date.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelmora {
namespace {

using testing::Date;

// Checks how drawing dates are read, written and put in order. Parsing takes month/day/year text
// and gives either a date or nothing, formatting gives the two-digit form that parsing takes back,
// and the comparisons work on dates with two-digit years. The year 2000 is the delicate value
// throughout: it is stored as 0, must be written "00", and has to sort after 1999.
TEST(ParseDrawDate, AcceptsOnlyWellFormedDates) {
  struct Case {
    const char* text;
    std::optional<DrawDate> expected;
  };
  const Case cases[] = {
      {"1/5/96", Date(1, 5, 96)},
      {"01/05/96", Date(1, 5, 96)},
      {"12/31/99", Date(12, 31, 99)},
      {"2/31/96", Date(2, 31, 96)},  // the day is not checked against the month
      {"2/3/00", Date(2, 3, 0)},
      {"7/4/5", Date(7, 4, 5)},
      {"2/3/0", std::nullopt},  // the year 2000 must be written "00"
      {"13/1/96", std::nullopt},
      {"0/1/96", std::nullopt},
      {"1/0/96", std::nullopt},
      {"1/32/96", std::nullopt},
      {"1/5/", std::nullopt},
      {"1//96", std::nullopt},
      {"/5/96", std::nullopt},
      {"1/5/996", std::nullopt},
      {"001/5/96", std::nullopt},
      {"1/2/3/96", std::nullopt},
      {"1-5-96", std::nullopt},
      {"1/5", std::nullopt},
      {"", std::nullopt},
      {" 1/5/96", std::nullopt},
      {"1/5/96 ", std::nullopt},
      {"1/5/9a", std::nullopt},
      {"00/00/00", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDrawDate(c.text), c.expected) << '"' << c.text << '"';
  }
}

// Padding matters for more than looks: year 0 has to come out as "00", because the parser refuses
// a single "0" there.
TEST(FormatDrawDate, WritesTwoDigitsEachAndParsesBack) {
  EXPECT_EQ(FormatDrawDate(Date(5, 1, 96)), "05/01/96");
  EXPECT_EQ(FormatDrawDate(Date(12, 31, 0)), "12/31/00");
  EXPECT_EQ(FormatDrawDate(Date(10, 9, 7)), "10/09/07");
  const DrawDate date = Date(11, 30, 4);
  EXPECT_EQ(ParseDrawDate(FormatDrawDate(date)), date);
}

// Years 50..99 are 1950..1999, 00..49 are 2000..2049; the empty date comes first.
TEST(DrawDateOrder, FollowsTheCenturyWindow) {
  struct Case {
    DrawDate a;
    DrawDate b;
    int expected;  // 1 a later than b, -1 earlier, 0 same day
  };
  const Case cases[] = {
      {Date(3, 15, 0), Date(12, 31, 99), 1},
      {Date(1, 1, 49), Date(12, 31, 50), 1},
      {Date(12, 31, 50), Date(1, 1, 49), -1},
      {Date(1, 1, 0), Date(12, 31, 49), -1},
      {Date(5, 2, 96), Date(5, 1, 96), 1},
      {Date(6, 1, 96), Date(5, 31, 96), 1},
      {Date(1, 1, 97), Date(12, 31, 96), 1},
      {Date(4, 9, 98), Date(4, 9, 98), 0},
      {DrawDate{}, Date(1, 1, 50), -1},
      {DrawDate{}, Date(1, 1, 0), -1},
      {Date(1, 1, 0), DrawDate{}, 1},
      {DrawDate{}, DrawDate{}, 0},
  };
  for (const Case& c : cases) {
    // Five checks run on each pair, and this names the pair for whichever of them fails.
    SCOPED_TRACE(FormatDrawDate(c.a) + " vs " + FormatDrawDate(c.b));
    // For each pair just one of later, earlier and same may be true. For 1/1/49 against 12/31/50
    // that is later, since 2049 follows 1950 although 49 is less than 50.
    EXPECT_EQ(IsLater(c.a, c.b), c.expected == 1);
    EXPECT_EQ(IsEarlier(c.a, c.b), c.expected == -1);
    EXPECT_EQ(IsSameDate(c.a, c.b), c.expected == 0);
    // The key must give the same order as the three functions. Greater exactly for 1 and equal
    // exactly for 0 leaves smaller for -1, so sorting by the key is sorting by date.
    EXPECT_EQ(DateOrderKey(c.a) > DateOrderKey(c.b), c.expected == 1);
    EXPECT_EQ(DateOrderKey(c.a) == DateOrderKey(c.b), c.expected == 0);
  }
}

}  // namespace
}  // namespace pelmora
