// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Turns the raw bytes of a file into UTF-8 text and then into records of trimmed fields.
// DecodeText picks the encoding from a byte-order mark or from whether the bytes are well-formed
// UTF-8, and writes its conversions through AppendUtf8. FindSeparator then looks at the decoded
// text, and its answer goes to SplitRecords, which walks the text once and counts lines for later
// messages. The small helpers at the end trim, lower and read single fields.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The length of the UTF-8 sequence at i, or 0 when none starts there.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
  // Reads the byte at `i` without a test, so `i` must be below the size of `s`.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t length = 0;
  uint32_t lowest = 0;
  // C0 and C1 are left out because they could only begin a longer form of a character below 0x80.
  // Lead bytes above F4 would pass U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  // Keeps the payload bits of the lead byte; for three bytes the mask is 0xFF >> 4, or 0x0F. E2 82
  // AC gives 2, then 0x82, then 0x20AC, the euro sign.
  uint32_t code = c & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses characters written longer than needed (E0 80 80), surrogates (ED A0 80) and values
  // past Unicode's end (F4 90 80 80).
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Windows-1252 at 0x80..0x9F; the rest of the bytes are Latin-1, which is
// Unicode's first 256 code points. The five holes are kept as C1 controls.
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Expects the bytes after the mark. On failure `text` keeps what was decoded before the broken
// character.
Status DecodeUtf16(std::string_view bytes, bool little, std::string& text) {
  // An even size is also what lets unit() read two bytes at each step without a test of its own.
  if (bytes.size() % 2 != 0) return Status::Fail("The file is UTF-16 text of an odd number of bytes.");
  const auto unit = [&](size_t i) -> uint32_t {
    const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    return static_cast<uint32_t>(hi) << 8 | lo;
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF) {
        return Status::Fail("The file is UTF-16 text with a broken character in it.");
      }
      // Joins the pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step below
      // passes over the second half, which would otherwise be taken for a stray one.
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return Status::Fail("The file is UTF-16 text with a broken character in it.");
    }
    AppendUtf8(text, code);
  }
  return Status::Ok();
}

}  // namespace

const char* TextEncodingText(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithMark: return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16Little: return "UTF-16 (little-endian)";
    case TextEncoding::Utf16Big: return "UTF-16 (big-endian)";
    case TextEncoding::Windows1252: return "Windows-1252 (Latin-1)";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// Steps from sequence to sequence and stops at the first position where none starts. Empty input
// is valid.
bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string ShowableUtf8(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Moves on by one byte only, so a sound character right after a broken one is kept. A lone
      // E2 82 at the end gives two replacement marks.
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

Status DecodeText(std::string_view bytes, std::string& text, TextEncoding& encoding) {
  text.clear();
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    // The mark stays removed even if the rest is not UTF-8. The bytes then fall through to
    // Windows-1252 without the mark showing up as three characters.
    bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) {
      encoding = TextEncoding::Utf8WithMark;
      text.assign(bytes);
      return Status::Ok();
    }
  } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    const bool little = bytes[0] == '\xFF';
    encoding = little ? TextEncoding::Utf16Little : TextEncoding::Utf16Big;
    return DecodeUtf16(bytes.substr(2), little, text);
  } else if (IsValidUtf8(bytes)) {
    encoding = TextEncoding::Utf8;
    text.assign(bytes);
    return Status::Ok();
  }
  encoding = TextEncoding::Windows1252;
  // Bytes from 0x80 up grow to two or three bytes in UTF-8; the extra eighth leaves room for a
  // text with few of them.
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // 0x80 goes through the table to U+20AC, while 0xE9 is its own code point, U+00E9.
    AppendUtf8(text, c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : c);
  }
  return Status::Ok();
}

char FindSeparator(std::string_view text) {
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (const char c : text) {
    // A doubled quote inside a quoted field flips the state twice and so leaves it unchanged.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') {
      // Lines without a separator, such as a title, are passed over; the first line that has one
      // decides.
      if (comma + semicolon + tab > 0) break;
      continue;
    }
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  // A comma wins its ties and a semicolon wins over a tab. "1;2,5;3" counts two semicolons and one
  // comma, so ";" is chosen. Text without separators gives a comma.
  if (semicolon > comma && semicolon >= tab) return ';';
  if (tab > comma && tab > semicolon) return '\t';
  return ',';
}

// Walks the text once with a single state, inside or outside quotes. `line` counts the lines of
// the file, not the records, so messages stay right after blank lines and after fields that span
// lines.
Status SplitRecords(std::string_view text, char separator, std::vector<TextRecord>& records) {
  records.clear();
  TextRecord record;
  std::string field;
  bool quoted = false;
  size_t line = 1;
  size_t quoteLine = 0;
  record.line = 1;
  auto endField = [&] {
    record.fields.push_back(TrimBlanks(field));
    field.clear();
  };
  auto endRecord = [&](size_t nextLine) {
    endField();
    const bool empty = std::all_of(record.fields.begin(), record.fields.end(),
                                   [](const std::string& f) { return TrimBlanks(f).empty(); });
    if (!empty) records.push_back(std::move(record));
    // The record was moved from or is to be dropped, so a fresh one takes its place before the
    // next field is added.
    record = TextRecord{};
    record.line = nextLine;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // CR LF inside quotes counts once, at its LF; a CR counts only when no LF follows.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        field.push_back(c);
      }
    } else if (c == '"') {
      // Blanks before the opening quote are not part of the field.
      if (TrimBlanks(field).empty()) field.clear();
      quoted = true;
      quoteLine = line;
    } else if (c == separator) {
      endField();
    } else if (c == '\r' || c == '\n') {
      // Takes CR LF as one line end, or the LF would count a line of its own.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      endRecord(line);
    } else {
      field.push_back(c);
    }
  }
  if (quoted) {
    // Gives back no records at all, since everything after the stray quote was swallowed into one
    // field.
    records.clear();
    return Status::Fail(Format("Line %zu: a quoted field opened there is never closed.", quoteLine));
  }
  // Closes a last line that has no line end. If the text did end with one, this record is empty
  // and endRecord drops it.
  endRecord(line);
  return Status::Ok();
}

// Goes by std::isspace, so line ends at either side are trimmed as well. The casts are needed
// because isspace is undefined for negative values.
std::string TrimBlanks(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Works byte by byte. In the "C" locale only A to Z change, so UTF-8 sequences pass through whole.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Six characters keep the value at 999999 or below, far from overflow. The whole text must be used
// up: "007" gives 7, while "12a" and " 12" give nothing.
std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace pelmora
