// SPDX-License-Identifier: GPL-3.0-or-later
// Bonus numbers set or dropped for a whole ticket set.
#include "tickets/ticket_bonus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two pick-5 tickets lie flat in one list, the first being 1 to 5 and the second 6 to 10, so a
// matching bonus list holds exactly two entries.
TicketSet TwoTickets() {
  TicketSet set;
  set.header.numbersPerTicket = 5;
  set.header.ticketCount = 2;
  set.tickets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return set;
}

TEST(TicketBonus, OneNumberPerTicketWithinTheGame) {
  TicketSet set = TwoTickets();
  ASSERT_TRUE(SetTicketBonus(set, {7, 39}, 39));
  EXPECT_THAT(set.bonusNumbers, ElementsAre(7, 39));
  EXPECT_EQ(set.hasBonus, 1);
  EXPECT_EQ(set.modified, 1);

  // The refused lists are one entry too short, one too long, one with 40 above the highest number
  // 39, and one with 0 below the lowest.
  for (const std::vector<int16_t>& wrong : {std::vector<int16_t>{7}, {7, 8, 9}, {7, 40}, {0, 8}}) {
    TicketSet untouched = TwoTickets();
    const Status refused = SetTicketBonus(untouched, wrong, 39);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason().back(), '.') << refused.reason();
    EXPECT_EQ(untouched.hasBonus, 0);
    EXPECT_EQ(untouched.modified, 0);
    EXPECT_THAT(untouched.bonusNumbers, IsEmpty());
  }
}

TEST(TicketBonus, DroppingMarksTheSetModifiedOnlyWhenThereWereBonusNumbers) {
  TicketSet set = TwoTickets();
  set.hasBonus = 1;  // a flag without numbers
  DropTicketBonus(set);
  EXPECT_EQ(set.hasBonus, 0);
  EXPECT_EQ(set.modified, 0);

  ASSERT_TRUE(SetTicketBonus(set, {3, 4}, 49));
  // SetTicketBonus has already raised the mark, so it is cleared here to show that dropping real
  // bonus numbers raises it again.
  set.modified = 0;
  DropTicketBonus(set);
  EXPECT_EQ(set.hasBonus, 0);
  EXPECT_THAT(set.bonusNumbers, IsEmpty());
  EXPECT_EQ(set.modified, 1);
}

}  // namespace
}  // namespace pelmora
