// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/refusal_texts.h"
#include "common/byte_io.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Pins down the byte layout of wheel files and the reasons for refusing a bad one. RawWheel lays
// out a file field by field, and the tests hold it against what EncodeWheelFile writes and
// DecodeWheelFile accepts, so the two cannot drift together unnoticed. Decoding fills the caller's
// wheel only when the whole file is good; ReadWheelFile adds the file's name to the reason, and
// WriteWheelFile refuses what could not be read back. CheckWheelRows judges the positions within
// the rows.
std::string Le16(int value) {
  ByteWriter out;
  out.PutInt16(value);
  return out.Take();
}

// A wheel file written by hand: 25 description bytes, five fields, positions.
std::string RawWheel(std::string description, int n, int t, int k, int p, int nIf,
                     const std::vector<int>& positions) {
  // Resizing pads a short description with NUL bytes and cuts a long one to the field's 25 bytes.
  // No terminator is forced, so a full field without one can be built.
  description.resize(kDescriptionBytes, '\0');
  std::string bytes = description + Le16(n) + Le16(t) + Le16(k) + Le16(p) + Le16(nIf);
  for (int v : positions) bytes += Le16(v);
  return bytes;
}

WheelTable SmallWheel() {
  WheelTable wheel;
  wheel.header = {"7 numbers 3 if 3", 7, 2, 3, 5, 3};
  // Rows are stored flat, ticket after ticket: 2 tickets of 5 numbers make 10 values, each a
  // position from 1 to the 7 wheeled numbers.
  wheel.rows = {1, 2, 3, 4, 5, 7, 6, 5, 4, 3};
  return wheel;
}

TEST(WheelHeader, EncodesThirtyFiveLittleEndianBytes) {
  ByteWriter out;
  EncodeWheelHeader({"Abc", 0x0102, 300, 4, 6, -2}, out);
  using namespace std::string_literals;
  // Low byte first: 0x0102 becomes 02 01, 300 (0x012c) becomes 2c 01, and -2 becomes fe ff. With 3
  // letters, 22 NULs and 10 field bytes that makes 35. The s suffix matters, since a plain literal
  // would end at its first zero byte.
  EXPECT_EQ(out.bytes(), "Abc"s + std::string(22, '\0') + "\x02\x01\x2c\x01\x04\x00\x06\x00\xfe\xff"s);
}

TEST(WheelHeader, DescriptionKeepsAtMostTwentyFourCharactersAndATerminator) {
  const std::string long30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  ByteWriter out;
  EncodeWheelHeader({long30, 1, 1, 1, 5, 1}, out);
  EXPECT_EQ(out.bytes().substr(0, 25), long30.substr(0, 24) + '\0');

  // A full 25-byte field without a NUL still reads as 24 characters, and bytes
  // after a terminator are never read.
  for (const auto& [field, text] : std::vector<std::pair<std::string, std::string>>{
           {std::string(25, 'x'), std::string(24, 'x')},
           {std::string("Pick\0garbage after it", 21), "Pick"},
           {std::string(24, 'y'), std::string(24, 'y')}}) {
    const std::string bytes = RawWheel(field, 9, 0, 3, 6, 4, {});
    ByteReader in(bytes);
    WheelHeader header;
    ASSERT_TRUE(DecodeWheelHeader(in, header));
    EXPECT_EQ(header.description, text);
    EXPECT_EQ(header, (WheelHeader{text, 9, 0, 3, 6, 4}));
    // The reader has to stand at byte 35 however short the text was, because the rows start there.
    EXPECT_EQ(in.position(), kWheelHeaderSize);
  }
}

TEST(WheelHeader, DecodeNeedsAllThirtyFiveBytes) {
  const std::string bytes = RawWheel("x", 9, 0, 3, 6, 4, {});
  // One byte is missing from the last field, so the fields before it could be read; the header
  // passed in must still stay as it was.
  ByteReader in(std::string_view(bytes).substr(0, 34));
  WheelHeader header{"kept", 1, 2, 3, 5, 4};
  EXPECT_FALSE(DecodeWheelHeader(in, header));
  EXPECT_EQ(header.description, "kept");
}

TEST(WheelFile, EncodesHeaderThenRowsAndReadsBack) {
  const WheelTable wheel = SmallWheel();
  const std::string bytes = EncodeWheelFile(wheel);
  EXPECT_EQ(bytes, RawWheel("7 numbers 3 if 3", 7, 2, 3, 5, 3, {1, 2, 3, 4, 5, 7, 6, 5, 4, 3}));
  // 2 tickets of 5 numbers at 2 bytes each make 20 bytes after the 35 of the header, 55 in all.
  EXPECT_EQ(bytes.size(), kWheelHeaderSize + 2 * 2 * 5);

  WheelTable back;
  ASSERT_TRUE(DecodeWheelFile(bytes, back)) << DecodeWheelFile(bytes, back).reason();
  EXPECT_EQ(back.header, wheel.header);
  EXPECT_EQ(back.rows, wheel.rows);
  EXPECT_EQ(back.rowCount(), 2);
}

TEST(WheelFile, RefusesDamagedFilesAndLeavesTheWheelAlone) {
  const std::string good = EncodeWheelFile(SmallWheel());
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // The size reasons take the actual size, the size the header calls for, the tickets and the
  // numbers per ticket: 54 against 35 + 2 * 5 * 2 = 55. The field cases show the order of
  // checking, as a count of 65535 with no rows is refused for the count and not for the missing
  // bytes. A ticket file is also longer than its header says, 177 against 55, but gets a reason of
  // its own.
  const std::vector<Case> cases = {
      {"empty", "", TooShortForHeader(0)},
      {"header cut", good.substr(0, 34), TooShortForHeader(34)},
      {"last row cut", good.substr(0, good.size() - 1), ShorterThanItsHeader(54, 55, 2, 5)},
      {"rows missing", good.substr(0, kWheelHeaderSize), ShorterThanItsHeader(35, 55, 2, 5)},
      {"pick 4", RawWheel("x", 7, 1, 3, 4, 3, {1, 2, 3, 4}), TicketSizeImpossible(4)},
      {"pick 8", RawWheel("x", 8, 1, 3, 8, 3, {1, 2, 3, 4, 5, 6, 7, 8}), TicketSizeImpossible(8)},
      // The header's fields are unsigned: 65535 and 40000 are not -1 and -25536.
      {"ticket count 65535", RawWheel("x", 7, -1, 3, 5, 3, {}), TicketCountImpossible(65535)},
      {"more than 60 numbers", RawWheel("x", 61, 1, 3, 5, 3, {1, 2, 3, 4, 5}), WheeledCountImpossible(61, 60)},
      {"numbers to wheel 40000", RawWheel("x", static_cast<int16_t>(40000), 1, 3, 5, 3, {1, 2, 3, 4, 5}),
       WheeledCountImpossible(40000, 60)},
      // A wheel file is its header and rows, nothing after them.
      {"bytes after the last row", good + "\x01\x02\x03", WheelLongerThanItsHeader(58, 55, 2, 5)},
      {"a ticket file", [] {
         TicketSet set;
         set.header = SmallWheel().header;
         set.tickets = {1, 2, 3, 4, 5, 7, 6, 5, 4, 3};
         return EncodeTicketFile(set);
       }(), TicketFileAsWheel(177, 55, 2, 5)},
  };
  for (const auto& c : cases) {
    // Starts from known contents for each case, so that a partly decoded header or row would show.
    WheelTable wheel = SmallWheel();
    const Status status = DecodeWheelFile(c.bytes, wheel);
    EXPECT_FALSE(status) << c.name;
    EXPECT_EQ(status.reason(), c.reason) << c.name;
    EXPECT_EQ(wheel.header, SmallWheel().header) << c.name;
    EXPECT_EQ(wheel.rows, SmallWheel().rows) << c.name;
  }
}

TEST(WheelFile, ReadAndWriteNameTheFile) {
  testing::TempFolder folder;
  const WheelTable wheel = SmallWheel();
  const std::string path = folder.File("7n2t.wl5");
  ASSERT_TRUE(WriteWheelFile(path, wheel));
  EXPECT_EQ(folder.Read("7n2t.wl5"), EncodeWheelFile(wheel));

  WheelTable back;
  ASSERT_TRUE(ReadWheelFile(path, back));
  EXPECT_EQ(back.rows, wheel.rows);

  // 40 bytes hold the whole header but only two and a half positions, so the refusal rests on the
  // size and not on the header.
  const std::string cut = folder.Write("cut.wl5", EncodeWheelFile(wheel).substr(0, 40));
  const Status refused = ReadWheelFile(cut, back);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.reason(), DamagedFile(kWheelFileKind, cut, ShorterThanItsHeader(40, 55, 2, 5)));

  const Status missing = ReadWheelFile(folder.File("none.wl5"), back);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.reason().find("none.wl5"), std::string::npos) << missing.reason();
}

TEST(WheelFile, WriteRefusesAWheelThatWouldNotReadBackAndKeepsTheOldFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("old.wl5");
  ASSERT_TRUE(WriteWheelFile(path, SmallWheel()));
  const std::string before = folder.Read("old.wl5");

  WheelTable short_rows = SmallWheel();
  // Leaves 9 positions where the header calls for 2 * 5 = 10.
  short_rows.rows.pop_back();
  WheelTable bad_pick = SmallWheel();
  bad_pick.header.numbersPerTicket = 9;
  for (const WheelTable& bad : {short_rows, bad_pick}) {
    EXPECT_FALSE(WriteWheelFile(path, bad));
    // The check must come before the old file is touched, or a refused write would cost the player
    // the good wheel.
    EXPECT_EQ(folder.Read("old.wl5"), before);
  }
  // A missing folder is reported as a failure and not created.
  EXPECT_FALSE(WriteWheelFile(folder.File("no/such/folder/x.wl5"), SmallWheel()));
}

TEST(CheckWheelRows, NamesTheFirstRowThatBreaksTheRules) {
  struct Case {
    std::vector<int16_t> rows;
    std::string reason;  // empty: accepted
  };
  // Each case is two tickets of five under SmallWheel's header, so positions run from 1 to 7. The
  // reasons count tickets from 1: an 8 at the end of the second ticket gives row 2, value 8, limit
  // 7. Unlike the header's counts, a position of -1 is reported with its sign.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 7, 6, 5, 4, 3}, ""},
      {{1, 2, 3, 4, 5, 7, 6, 5, 4, 8}, RowPositionImpossible(2, 8, 7)},   // N is 7
      {{1, 2, 0, 4, 5, 7, 6, 5, 4, 3}, RowPositionImpossible(1, 0, 7)},   // positions start at 1
      {{1, 2, 3, 4, 5, 7, 6, -1, 4, 3}, RowPositionImpossible(2, -1, 7)},  // 0xFFFF in the file
      {{1, 2, 3, 4, 5, 7, 6, 5, 4, 7}, RowPositionTwice(2, 7)},   // repeat within a row
      {{5, 2, 3, 4, 5, 7, 6, 5, 4, 3}, RowPositionTwice(1, 5)},
      {{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}, ""},   // rows may repeat each other
  };
  for (const auto& c : cases) {
    WheelTable wheel = SmallWheel();
    wheel.rows = c.rows;
    const Status status = CheckWheelRows(wheel);
    // An accepted wheel has an empty reason, so one comparison serves both outcomes.
    EXPECT_EQ(status.reason(), c.reason);
  }
}

}  // namespace
}  // namespace pelmora
