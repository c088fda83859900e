// SPDX-License-Identifier: GPL-3.0-or-later
// Ticket files of a game: the plain file with the game part after it.
#include <gtest/gtest.h>

#include <string>

#include "tickets/filtered_tickets.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"
#include "tickets/ticket_tiers.h"

namespace pelmora {
namespace {

// Two Powerball tickets over numbers above 60, each with its Powerball.
TicketSet PowerballSet() {
  TicketSet set;
  // Ten numbers to wheel, two tickets, five numbers each and no guarantee: the fourth number is
  // the ticket size.
  set.header = {"Manual", 10, 2, 0, 5, 0};
  set.tickets = {61, 62, 63, 64, 69, 1, 2, 3, 4, 5};
  set.gameHighest = 69;
  set.extraCount = 1;
  set.extraHighest = 26;
  // Each ticket owns extraCount entries, in ticket order: 26 belongs to the first ticket and 4 to
  // the second.
  set.extraNumbers = {26, 4};
  return set;
}

int16_t At(const std::string& bytes, size_t offset) {
  // Bytes are joined low one first. Going through uint8_t keeps a byte above 127 from being
  // extended with its sign. Nothing checks the offset, so the caller must know that two bytes are
  // there.
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

TEST(TicketGameFile, TheGamePartFollowsThePlainFile) {
  TicketSet set = PowerballSet();
  const std::string bytes = EncodeTicketFile(set);
  // 157 + 2*2*5 bytes as always, then "GAME", 69, 1, 26 and the two Powerballs.
  ASSERT_EQ(bytes.size(), 177u + 4 + 6 + 4);
  EXPECT_EQ(bytes.substr(177, 4), "GAME");
  EXPECT_EQ(At(bytes, 181), 69);
  EXPECT_EQ(At(bytes, 183), 1);
  EXPECT_EQ(At(bytes, 185), 26);
  EXPECT_EQ(At(bytes, 187), 26);
  EXPECT_EQ(At(bytes, 189), 4);
  TicketSet back;
  ASSERT_TRUE(DecodeTicketFile(bytes, back));
  EXPECT_EQ(back.tickets, set.tickets);
  EXPECT_EQ(back.gameHighest, 69);
  EXPECT_EQ(back.extraNumbers, set.extraNumbers);
  // The decoded set must keep the whole game part, since losing any of it would change the bytes
  // here.
  EXPECT_EQ(EncodeTicketFile(back), bytes);

  // With bonus numbers the game part comes after them.
  set.hasBonus = 1;
  set.bonusNumbers = {7, 8};
  const std::string bonused = EncodeTicketFile(set);
  // Two bonus numbers take 4 bytes after the flag, which moves the mark from 177 to 181.
  EXPECT_EQ(bonused.substr(181, 4), "GAME");
  ASSERT_TRUE(DecodeTicketFile(bonused, back));
  EXPECT_EQ(back.bonusNumbers, set.bonusNumbers);
  EXPECT_EQ(back.extraNumbers, set.extraNumbers);
}

TEST(TicketGameFile, APlainSetIsWrittenAsAlwaysAndNumbersAboveSixtyNeedAGame) {
  TicketSet set = PowerballSet();
  // All the game fields are cleared together and the numbers brought down to 60 or less; then
  // nothing follows the flag and the size is back to 177.
  set.gameHighest = 0;
  set.extraCount = 0;
  set.extraHighest = 0;
  set.extraNumbers.clear();
  set.tickets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(EncodeTicketFile(set).size(), 177u);
  std::string bytes = EncodeTicketFile(PowerballSet());
  // Without its game part, 61 is refused as it always was.
  TicketSet back;
  // The first 177 bytes form a complete plain file, so the refusal comes from the number 61 and
  // not from a missing end.
  const Status refused = DecodeTicketFile(bytes.substr(0, 177), back);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.reason().find("61"), std::string::npos);
}

TEST(TicketGameFile, DamagedGamePartsAreRefused) {
  const std::string good = EncodeTicketFile(PowerballSet());
  // Two bytes of a good file are replaced, low byte first, and the length stays as it was.
  auto with = [&](size_t offset, int value) {
    std::string bytes = good;
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
  };
  const std::string cases[] = {
      good.substr(0, good.size() - 1),  // cut inside
      good.substr(0, 183),              // cut in its values
      good + "xx",                      // more than it announces
      with(181, 68),                    // the ticket's 69 above the highest
      with(181, 100),                   // no game goes above 99
      with(183, 3),                     // three second-drum numbers
      with(185, 0),                     // a drum of none
      with(187, 27),                    // a Powerball above 26
      with(189, 0),                     // a Powerball of 0
  };
  for (const std::string& bytes : cases) {
    TicketSet set;
    // The path marks the set as untouched, and the empty ticket list shows that no ticket was
    // stored before the damage was found.
    set.path = "kept";
    EXPECT_FALSE(DecodeTicketFile(bytes, set)) << bytes.size();
    EXPECT_EQ(set.path, "kept");
    EXPECT_TRUE(set.tickets.empty());
  }
}

TEST(TicketGameFile, TheWriterRefusesWhatTheReaderWould) {
  TicketSet set = PowerballSet();
  // One second-drum number for two tickets breaks the rule of extraCount per ticket.
  set.extraNumbers = {26};
  EXPECT_FALSE(WriteTicketFile("/nonexistent/never.tkt", set));
  set = PowerballSet();
  // 70 lies one above the highest number of the game, 69.
  set.tickets[0] = 70;
  EXPECT_FALSE(WriteTicketFile("/nonexistent/never.tkt", set));
  set = PowerballSet();
  // Without a game the limit is 60 again, so the tickets with 61 to 69 no longer fit.
  set.gameHighest = 0;
  EXPECT_FALSE(WriteTicketFile("/nonexistent/never.tkt", set));
}

TEST(TicketGameFile, TiersCountTheSecondDrumOrTheBonus) {
  const TicketSet set = PowerballSet();
  DrawRecord draw;
  draw.numbers = {61, 62, 63, 64, 65, 0, 0};
  draw.extra = {26, 0};
  const TicketResult first = ResultOfTicket(set, 0, draw, true);
  // Four main numbers match, 65 being the miss, and the ticket's own 26 equals the drawn one.
  EXPECT_EQ(TierOfTicket(set, 0, draw, first), (PrizeTier{4, 1}));
  const TicketResult second = ResultOfTicket(set, 1, draw, true);
  // No match in either drum is still a tier, 0 and 0, which differs from having no tier at all.
  EXPECT_EQ(TierOfTicket(set, 1, draw, second), (PrizeTier{0, 0}));
  EXPECT_EQ(TicketExtraNumbers(set, 1), (std::vector<int16_t>{4}));
  // The set has tickets 0 and 1 only; an index past them gives an empty list.
  EXPECT_TRUE(TicketExtraNumbers(set, 2).empty());
  // No result shown, no tier.
  DrawRecord short_;
  // Two drawn numbers do not fit a ticket of five, so there is no result to take a tier from.
  short_.numbers = {61, 62, 0, 0, 0, 0, 0};
  EXPECT_FALSE(TierOfTicket(set, 0, short_, ResultOfTicket(set, 0, short_, true)));
}

TEST(TicketGameFile, TakingTicketsOutTakesTheirSecondDrumNumbersWithThem) {
  TicketSet set = PowerballSet();
  // Tickets are named by index from 0, so this takes out the one with 61 to 69 and its 26.
  const TicketSet kept = WithoutTickets(set, {0});
  EXPECT_EQ(kept.header.ticketCount, 1);
  EXPECT_EQ(kept.tickets, (std::vector<int16_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(kept.extraNumbers, (std::vector<int16_t>{4}));
  // The count in the header, the tickets and the second-drum numbers must still agree, or the file
  // would be refused. The read also gives the set a game again for DropGame to remove.
  EXPECT_TRUE(DecodeTicketFile(EncodeTicketFile(kept), set));
  set.DropGame();
  EXPECT_EQ(set.gameHighest, 0);
  EXPECT_TRUE(set.extraNumbers.empty());
}

}  // namespace
}  // namespace pelmora
