// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/expand_wheel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks that wheel rows, which hold positions counted from 1, become tickets of the chosen
// numbers, and that a wheel which cannot be used leaves the set as it was. ExpandWheel is called
// with a wheel in memory, with a folder and a set naming the file, and with a whole ProgramState.
// For the last two, a wheel built here is encoded and written to a temporary folder, to be read
// back from there.
WheelTable Wheel(int numbersToWheel, int perTicket, std::vector<int16_t> rows) {
  WheelTable wheel;
  wheel.header.description = "test wheel";
  wheel.header.numbersToWheel = static_cast<int16_t>(numbersToWheel);
  wheel.header.numbersPerTicket = static_cast<int16_t>(perTicket);
  wheel.header.ticketCount = static_cast<int16_t>(rows.size() / static_cast<size_t>(perTicket));
  wheel.header.guaranteeMatch = 3;
  wheel.header.guaranteeIf = 5;
  wheel.rows = std::move(rows);
  return wheel;
}

// Fills the chosen numbers from the front, so position p of a wheel stands for entry p - 1 of the
// list. The copy checks no bounds: the list must fit the set's own array.
TicketSet ChosenSet(std::vector<int16_t> chosen) {
  TicketSet set;
  std::copy(chosen.begin(), chosen.end(), set.chosenNumbers.begin());
  return set;
}

TEST(ExpandWheel, MapsEveryPositionToItsChosenNumberKeepingAllOrders) {
  // Positions deliberately out of order within rows; rows not sorted either.
  const WheelTable wheel = Wheel(6, 5, {1, 2, 4, 3, 5,  //
                                        6, 5, 4, 3, 2,  //
                                        2, 1, 6, 3, 4});
  // Position 3 stands for 42 and position 4 for 8, so the first row 1 2 4 3 5 must give 17 3 8 42
  // 25, unsorted.
  TicketSet set = ChosenSet({17, 3, 42, 8, 25, 1});
  ASSERT_TRUE(ExpandWheel(wheel, set));
  EXPECT_EQ(set.header, wheel.header);
  EXPECT_THAT(set.tickets, ElementsAre(17, 3, 8, 42, 25,  //
                                       1, 25, 8, 42, 3,   //
                                       3, 17, 1, 42, 8));
}

TEST(ExpandWheel, UsesOnlyTheRowsTheHeaderAnnounces) {
  WheelTable wheel = Wheel(5, 5, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1});
  // The rows fill two tickets, but the header now announces one, and the second must be left out.
  wheel.header.ticketCount = 1;
  TicketSet set = ChosenSet({10, 20, 30, 40, 50});
  ASSERT_TRUE(ExpandWheel(wheel, set));
  EXPECT_THAT(set.tickets, ElementsAre(10, 20, 30, 40, 50));
}

TEST(ExpandWheel, ReadsTheFileFromTablesOrAFullPath) {
  testing::TempFolder program;
  const WheelTable wheel = Wheel(7, 6, {7, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7});
  const std::string inTables = program.Write("tables/7n2t.wl6", EncodeWheelFile(wheel));
  const std::string elsewhere = program.Write("elsewhere/other.wl6", EncodeWheelFile(wheel));

  // A bare name is looked up in the program folder's tables, while a full path is used as it
  // stands.
  for (const std::string& path : {std::string("7n2t.wl6"), elsewhere}) {
    SCOPED_TRACE(path);
    ProgramState state;
    state.programFolder = program.path();
    state.ticketSet = ChosenSet({9, 8, 7, 6, 5, 4, 3});
    state.ticketSet.path = path;
    ASSERT_TRUE(ExpandWheel(state)) << inTables;
    EXPECT_EQ(state.ticketSet.header, wheel.header);
    EXPECT_THAT(state.ticketSet.tickets, ElementsAre(3, 9, 8, 7, 6, 5, 8, 7, 6, 5, 4, 3));
  }
}

TEST(ExpandWheel, RefusesABrokenWheelAndLeavesTheSetAsItWas) {
  testing::TempFolder program;
  const std::string good = EncodeWheelFile(Wheel(6, 5, {1, 2, 3, 4, 5, 2, 3, 4, 5, 6}));
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"missing.wl5", "", "missing.wl5"},
      {"short.wl5", good.substr(0, good.size() - 2), "short.wl5"},
      {"zero.wl5", EncodeWheelFile(Wheel(6, 5, {1, 2, 3, 4, 5, 0, 2, 3, 4, 5})), "ticket 2 holds the position 0"},
      {"high.wl5", EncodeWheelFile(Wheel(6, 5, {1, 2, 3, 4, 7, 2, 3, 4, 5, 6})), "ticket 1 holds the position 7"},
      {"twice.wl5", EncodeWheelFile(Wheel(6, 5, {1, 2, 3, 4, 5, 2, 3, 2, 5, 6})), "ticket 2 holds the position 2 twice"},
      {"empty.wl5", EncodeWheelFile(Wheel(6, 5, {})), "no tickets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The missing wheel has no bytes and is never written, so that reading it fails.
    if (!c.bytes.empty()) program.Write(std::string("tables/") + c.name, c.bytes);
    TicketSet set = ChosenSet({11, 12, 13, 14, 15, 16});
    set.path = c.name;
    // The set starts out holding an earlier ticket of 6 numbers, unlike the 5 of the wheels here,
    // so a partly finished expansion would show in the comparison with before.
    set.header.description = "before";
    set.header.numbersPerTicket = 6;
    set.header.ticketCount = 1;
    set.tickets = {1, 2, 3, 4, 5, 6};
    const TicketSet before = set;

    const Status status = ExpandWheel(program.path(), set);
    ASSERT_FALSE(status);
    EXPECT_THAT(status.reason(), HasSubstr(c.name));
    EXPECT_THAT(status.reason(), HasSubstr(c.reasonPart));
    EXPECT_EQ(set.header, before.header);
    EXPECT_EQ(set.tickets, before.tickets);
  }
}

TEST(ExpandWheel, RefusesAnInMemoryWheelWithTooFewRows) {
  WheelTable wheel = Wheel(6, 5, {1, 2, 3, 4, 5});
  // Two tickets of 5 need 10 positions, but the rows hold 5.
  wheel.header.ticketCount = 2;
  TicketSet set = ChosenSet({1, 2, 3, 4, 5, 6});
  EXPECT_FALSE(ExpandWheel(wheel, set));
  EXPECT_TRUE(set.tickets.empty());
  EXPECT_EQ(set.header, WheelHeader{});
}

}  // namespace
}  // namespace pelmora
