// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_io.h"
#include "common/refusal_texts.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_header.h"

namespace pelmora {
namespace {

// The view is cut at the offset and one 16-bit value is read from its front. A failed read is
// recorded without stopping the test, and an offset beyond the end of the bytes makes substr
// throw.
int16_t ReadAt(const std::string& bytes, size_t offset) {
  ByteReader in(std::string_view(bytes).substr(offset));
  int16_t value = 0;
  EXPECT_TRUE(in.GetInt16(value)) << "offset " << offset;
  return value;
}

// 14 pick-6 tickets over 12 wheeled numbers, numbers distinct per position.
TicketSet FourteenPickSix(bool withBonus) {
  TicketSet set;
  // After the description come the numbers to wheel, the ticket count, the guaranteed match, the
  // numbers per ticket and the "if" part of the guarantee. Both sixes look alike here, but the
  // fourth number is the ticket size.
  set.header = {"12 numbers 4 if 6", 12, 14, 4, 6, 6};
  // Slots 0 to 11 get 2, 5, 8 and so on up to 35, so a shifted slot shows up as a wrong value.
  for (int v = 0; v < 12; ++v) set.chosenNumbers[static_cast<size_t>(v)] = static_cast<int16_t>(3 * v + 2);
  set.chosenNumbers[59] = 777;  // unused slots still go to the file
  for (int t = 0; t < 14; ++t) {
    // Steps of 5 keep the six numbers of a ticket apart. Ticket 1 is 1 6 11 16 21 26 and ticket 14
    // is 14 19 24 29 34 39, so the remainder by 49 never wraps at this size.
    for (int i = 0; i < 6; ++i) set.tickets.push_back(static_cast<int16_t>(1 + (t + 5 * i) % 49));
  }
  if (withBonus) {
    set.hasBonus = 1;
    // Bonus numbers run from 40 to 53, above every ticket number, so a bonus cannot be mistaken
    // for a ticket number read from the wrong offset.
    for (int t = 0; t < 14; ++t) set.bonusNumbers.push_back(static_cast<int16_t>(40 + t));
  }
  return set;
}

// Only what the file stores is compared. The path, folder and modified mark are left out because
// decoding is not meant to touch them.
void ExpectSameContent(const TicketSet& a, const TicketSet& b) {
  EXPECT_EQ(a.header, b.header);
  EXPECT_EQ(a.chosenNumbers, b.chosenNumbers);
  EXPECT_EQ(a.tickets, b.tickets);
  EXPECT_EQ(a.hasBonus, b.hasBonus);
  EXPECT_EQ(a.bonusNumbers, b.bonusNumbers);
}

TEST(TicketFile, LaysOutFourteenPickSixTicketsByteForByte) {
  for (const bool withBonus : {false, true}) {
    const TicketSet set = FourteenPickSix(withBonus);
    const std::string bytes = EncodeTicketFile(set);
    // The sum is 35 bytes of header, 120 for sixty chosen numbers, 168 for 84 ticket numbers and 2
    // for the flag, which makes 325. Fourteen bonus numbers add 28 more.
    ASSERT_EQ(bytes.size(), withBonus ? 353u : 325u);

    ByteWriter header;
    EncodeWheelHeader(set.header, header);
    EXPECT_EQ(bytes.substr(0, 35), header.bytes());
    EXPECT_EQ(ReadAt(bytes, 35), 2);            // chosenNumbers slot 0
    EXPECT_EQ(ReadAt(bytes, 35 + 2 * 11), 35);  // slot 11
    EXPECT_EQ(ReadAt(bytes, 35 + 2 * 59), 777); // slot 59
    for (size_t i = 0; i < set.tickets.size(); ++i) {
      // Ticket numbers start at 155, which is 35 plus 2 * 60, and follow one another with nothing
      // between tickets.
      ASSERT_EQ(ReadAt(bytes, 155 + 2 * i), set.tickets[i]) << "ticket number " << i;
    }
    // The flag sits at 155 + 168 = 323, and it is written even when no bonus numbers follow it.
    EXPECT_EQ(ReadAt(bytes, 323), withBonus ? 1 : 0);
    if (withBonus) {
      EXPECT_EQ(ReadAt(bytes, 325), 40);
      EXPECT_EQ(ReadAt(bytes, 351), 53);
    }

    TicketSet back;
    ASSERT_TRUE(DecodeTicketFile(bytes, back));
    ExpectSameContent(back, set);
    // Encoding the decoded set again must give the same bytes, so opening and saving a file
    // unchanged does not alter it.
    EXPECT_EQ(EncodeTicketFile(back), bytes);
  }
}

TEST(TicketFile, AnyNonZeroFlagMeansBonusNumbersAndIsWrittenBackAsOne) {
  std::string bytes = EncodeTicketFile(FourteenPickSix(true));
  // Values are stored low byte first, so changing this one byte turns the flag from 1 into 5.
  bytes[323] = 5;
  TicketSet set;
  ASSERT_TRUE(DecodeTicketFile(bytes, set));
  EXPECT_EQ(set.hasBonus, 1);
  EXPECT_EQ(set.bonusNumbers, FourteenPickSix(true).bonusNumbers);
  EXPECT_EQ(ReadAt(EncodeTicketFile(set), 323), 1);

  // A set whose flag holds some other non-zero value in memory also writes 1.
  set.hasBonus = -3;
  EXPECT_EQ(EncodeTicketFile(set), EncodeTicketFile(FourteenPickSix(true)));
}

TEST(TicketFile, ReadingReplacesTheContentOnly) {
  // The receiving set starts with bonus numbers and more tickets than the file has, so anything
  // left over from it would be seen after the read.
  TicketSet set = FourteenPickSix(true);
  set.path = "/home/player/old.tkt";
  set.folder = "tables";
  set.modified = 1;

  TicketSet other;
  other.header = {"5 of 5", 5, 1, 5, 5, 5};
  // The numbers descend on purpose: they must come back in the stored order, not sorted.
  other.tickets = {9, 8, 7, 6, 5};
  const std::string bytes = EncodeTicketFile(other);
  ASSERT_TRUE(DecodeTicketFile(bytes, set));
  ExpectSameContent(set, other);
  EXPECT_TRUE(set.bonusNumbers.empty());
  EXPECT_EQ(set.path, "/home/player/old.tkt");
  EXPECT_EQ(set.modified, 1);
}

TEST(TicketFile, RefusesDamagedFilesAndLeavesTheSetAlone) {
  const std::string plain = EncodeTicketFile(FourteenPickSix(false));
  const std::string bonus = EncodeTicketFile(FourteenPickSix(true));
  // Each call patches one 16-bit field in a fresh copy of the plain file. The length stays 325, so
  // a refusal comes from the value itself or from its disagreement with that length.
  auto withField = [&](size_t offset, int value) {
    std::string bytes = plain;
    ByteWriter field;
    field.PutInt16(value);
    bytes.replace(offset, 2, field.bytes());
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // Ticket 1 is 1 6 11 16 21 26, its numbers from offset 155.
  const std::vector<Case> cases = {
      {"empty", "", TooShortForHeader(0)},
      {"header cut", plain.substr(0, 34), TooShortForHeader(34)},
      {"chosen numbers cut", plain.substr(0, 100), ShorterThanItsHeader(100, 325, 14, 6)},
      {"tickets cut", plain.substr(0, 200), ShorterThanItsHeader(200, 325, 14, 6)},
      {"flag missing", plain.substr(0, 323), ShorterThanItsHeader(323, 325, 14, 6)},
      {"bonus numbers cut", bonus.substr(0, 352), ShorterThanItsBonusNumbers(352, 353, 14, 6)},
      {"pick 4", withField(31, 4), TicketSizeImpossible(4)},
      {"pick 8", withField(31, 8), TicketSizeImpossible(8)},
      // The header's fields are unsigned: 65534 is not -2.
      {"ticket count above 32767", withField(27, -2), TicketCountImpossible(65534)},
      {"more than 60 numbers", withField(25, 61), WheeledCountImpossible(61, 60)},
      {"numbers to wheel 40000", withField(25, static_cast<int16_t>(40000)), WheeledCountImpossible(40000, 60)},
      {"pick 65535", withField(31, -1), TicketSizeImpossible(65535)},
      // Bytes after the last value would be lost at the next save.
      {"a byte after the flag", plain + "x", LongerThanItsHeader(326, 325, 14, 6, false)},
      {"bytes after the bonus numbers", bonus + "extra", LongerThanItsHeader(358, 353, 14, 6, true)},
      {"bonus 0", [&] { std::string b = bonus; b.replace(325, 2, std::string("\0\0", 2)); return b; }(),
       TicketBonusImpossible(1, 0, 99)},
      {"bonus 100", [&] { std::string b = bonus; b.replace(351, 2, std::string("d\0", 2)); return b; }(),
       TicketBonusImpossible(14, 100, 99)},
      {"bonus -32768", [&] { std::string b = bonus; b.replace(327, 2, std::string("\0\x80", 2)); return b; }(),
       TicketBonusImpossible(2, -32768, 99)},
      {"bonus 32767", [&] { std::string b = bonus; b.replace(327, 2, "\xff\x7f"); return b; }(),
       TicketBonusImpossible(2, 32767, 99)},
      {"more tickets than the file holds", withField(27, 15), ShorterThanItsHeader(325, 337, 15, 6)},
      {"no tickets", withField(27, 0), HoldsNoTickets()},
      {"number 0", withField(155, 0), TicketNumberImpossible(1, 0, 60)},
      {"number 61", withField(155 + 2 * 5, 61), TicketNumberImpossible(1, 61, 60)},
      {"number 99 in the last ticket", withField(155 + 2 * 83, 99), TicketNumberImpossible(14, 99, 60)},
      {"number -5", withField(155 + 2 * 6, -5), TicketNumberImpossible(2, -5, 60)},
      {"a number twice", withField(155 + 2 * 3, 6), TicketNumberTwice(1, 6)},
  };
  for (const auto& c : cases) {
    // Every case starts from a full set with bonus numbers, so a decoder that stored some fields
    // before finding the damage would fail the comparison below.
    TicketSet set = FourteenPickSix(true);
    const Status status = DecodeTicketFile(c.bytes, set);
    EXPECT_FALSE(status) << c.name;
    EXPECT_EQ(status.reason(), c.reason) << c.name;
    ExpectSameContent(set, FourteenPickSix(true));
  }
  // Numbers 1 and 60 are tickets' own; the same number in two tickets is fine.
  TicketSet edges;
  // The first call turns ticket 1 into 60 6 11 16 21 26. The second gives ticket 2 a 1 that ticket
  // 1 also holds, which is allowed because repeats are refused only within a ticket.
  EXPECT_TRUE(DecodeTicketFile(withField(155, 60), edges));
  EXPECT_TRUE(DecodeTicketFile(withField(155 + 2 * 6, 1), edges));
}

TEST(TicketFile, SavesAtomicallyAndReadsBackThroughTheFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("my set.tkt");
  const TicketSet set = FourteenPickSix(true);
  ASSERT_TRUE(WriteTicketFile(path, set));
  EXPECT_EQ(folder.Read("my set.tkt"), EncodeTicketFile(set));

  TicketSet back;
  ASSERT_TRUE(ReadTicketFile(path, back));
  ExpectSameContent(back, set);

  // A set that would not read back as it is in memory is not written.
  TicketSet missingBonus = set;
  // The four bad sets have 13 bonus numbers for 14 tickets, 83 ticket numbers where 84 are
  // announced, a ticket size of 9, and a 0 as the second number of ticket 2.
  missingBonus.bonusNumbers.pop_back();
  TicketSet missingTicket = set;
  missingTicket.tickets.pop_back();
  TicketSet pickNine = set;
  pickNine.header.numbersPerTicket = 9;
  TicketSet numberZero = set;
  numberZero.tickets[7] = 0;
  for (const TicketSet& bad : {missingBonus, missingTicket, pickNine, numberZero}) {
    EXPECT_FALSE(WriteTicketFile(path, bad));
    // A refused write must leave the earlier file at the same path byte for byte as it was.
    EXPECT_EQ(folder.Read("my set.tkt"), EncodeTicketFile(set));
  }

  const std::string cut = folder.Write("cut.tkt", EncodeTicketFile(set).substr(0, 300));
  const Status refused = ReadTicketFile(cut, back);
  EXPECT_FALSE(refused);
  // The cut at 300 falls before the flag at 323, so the reader cannot know about bonus numbers yet
  // and names 325 as the expected length, not 353. DamagedFile adds the file kind and path to the
  // decoder's reason.
  EXPECT_EQ(refused.reason(), DamagedFile(kTicketFileKind, cut, ShorterThanItsHeader(300, 325, 14, 6)));
  // The set still holds what the successful read above put there, so a failed read has not emptied
  // it.
  ExpectSameContent(back, set);
  EXPECT_FALSE(ReadTicketFile(folder.File("absent.tkt"), back));
  // A folder's path is refused like a missing file instead of being read as an empty one.
  EXPECT_FALSE(ReadTicketFile(folder.path(), back));
}

}  // namespace
}  // namespace pelmora
