// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a history file: its encoding, and its records and fields.
#include "history/draw_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Feeds byte strings to the history decoder and splitter and compares the text, encoding, records
// and refusal reasons that come back. The encodings run through one table, for which Utf16 builds
// two-byte input by putting a zero byte after or before each ASCII character, behind the matching
// mark. Record splitting, separator choice and whole numbers are then checked on short literals,
// with no state shared between the tests.
std::string Utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    out.push_back(little ? c : '\0');
    out.push_back(little ? '\0' : c);
  }
  return out;
}

TEST(DrawText, DecodesEveryEncodingToUtf8) {
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  } cases[] = {
      {"ASCII", "Date,N1", "Date,N1", TextEncoding::Utf8},
      {"UTF-8", "Num\xC3\xA9ro", "Num\xC3\xA9ro", TextEncoding::Utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBFNum\xC3\xA9ro", "Num\xC3\xA9ro", TextEncoding::Utf8WithMark},
      {"UTF-16 little-endian", Utf16("Date", true), "Date", TextEncoding::Utf16Little},
      {"UTF-16 big-endian", Utf16("Date", false), "Date", TextEncoding::Utf16Big},
      {"Latin-1", "Num\xE9ro", "Num\xC3\xA9ro", TextEncoding::Windows1252},
      {"Windows-1252", "\x80 5", "\xE2\x82\xAC 5", TextEncoding::Windows1252},
      {"a mark before bytes that are not UTF-8", "\xEF\xBB\xBF\xE9", "\xC3\xA9", TextEncoding::Windows1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    TextEncoding encoding = TextEncoding::Utf8;
    ASSERT_TRUE(DecodeText(c.bytes, text, encoding));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(encoding, c.encoding);
    EXPECT_TRUE(IsValidUtf8(text));
  }
  std::string text;
  TextEncoding encoding;
  // The literal is split so that D is not taken as one more digit of the hex escape before it.
  EXPECT_EQ(DecodeText("\xFF\xFE" "D", text, encoding).reason(), "The file is UTF-16 text of an odd number of bytes.");
  // The explicit length keeps the zero byte, which would otherwise end the string. After the mark
  // comes the unit D800, half of a surrogate pair without its partner.
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x00\xD8", 4), text, encoding).reason(),
            "The file is UTF-16 text with a broken character in it.");
  EXPECT_EQ(ShowableUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(DrawText, SplitsRecordsAsRfc4180WithTheLineEachStartsOn) {
  std::vector<TextRecord> records;
  ASSERT_TRUE(SplitRecords("a,b\r\nc,\"d,\"\"e\"\"\r\nf\"\rg , h\n\n,\nlast", ',', records));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(records[1].line, 2u);
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"c", "d,\"e\"\r\nf"}));
  EXPECT_EQ(records[2].line, 4u);
  EXPECT_EQ(records[2].fields, (std::vector<std::string>{"g", "h"}));
  EXPECT_EQ(records[3].line, 7u);  // the blank and the empty record are left out
  EXPECT_EQ(SplitRecords("a\n\"b\n", ',', records).reason(), "Line 2: a quoted field opened there is never closed.");
  EXPECT_EQ(FindSeparator("\"a;b\",c,d\n1;2;3;4"), ',');
  EXPECT_EQ(FindSeparator("a;b;c"), ';');
  EXPECT_EQ(FindSeparator("a\tb\tc,d"), '\t');
  EXPECT_EQ(WholeNumber("07"), 7);
  EXPECT_FALSE(WholeNumber("-1"));
  EXPECT_FALSE(WholeNumber("1.5"));
}

}  // namespace
}  // namespace pelmora
