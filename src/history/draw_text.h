// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of an operator's history file, before any column means anything:
// its encoding turned into UTF-8, its records and fields as RFC 4180 reads
// them, each record with the line of the file it starts on.
//
// New encodings and new ways of quoting belong here; what a field means is
// decided in draw_columns and draw_dates.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace pelmora {

enum class TextEncoding {
  Utf8,         // also plain ASCII
  Utf8WithMark, // EF BB BF first
  Utf16Little,  // FF FE first
  Utf16Big,     // FE FF first
  Windows1252,  // bytes that are not UTF-8: Latin-1 and its Windows form
};

// "UTF-8", "UTF-8 with a byte-order mark", "UTF-16 (little-endian)",
// "UTF-16 (big-endian)", "Windows-1252 (Latin-1)".
const char* TextEncodingText(TextEncoding encoding);

// The bytes of a file as UTF-8 text, the byte-order mark removed. UTF-16 is
// recognised by its mark; bytes that are not UTF-8 are read as Windows-1252,
// of which Latin-1 is a part. Fails only for UTF-16 of an odd length or
// with a broken surrogate pair.
Status DecodeText(std::string_view bytes, std::string& text, TextEncoding& encoding);

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// The bytes as UTF-8, each byte that is not part of a UTF-8 sequence
// replaced by U+FFFD: for showing names that are not ours to change.
std::string ShowableUtf8(std::string_view bytes);

// One record of the file: its fields, and the line it starts on (from 1).
struct TextRecord {
  size_t line = 0;
  std::vector<std::string> fields;
};

// The separator the first record uses most outside quotes: ",", ";" or a tab.
char FindSeparator(std::string_view text);

// The records of the text, RFC 4180: CR LF, LF or CR alone end a record;
// a quoted field may hold separators, "" for a quote, and line ends. Fields
// are trimmed of blanks outside quotes. Records that are empty or hold only
// empty fields are left out. Fails, naming the line, when a quote opened is
// never closed.
Status SplitRecords(std::string_view text, char separator, std::vector<TextRecord>& records);

// Small helpers of every part of the reader.
std::string TrimBlanks(std::string_view s);
std::string LowerAscii(std::string_view s);
// A whole number without sign, at most six digits, or nothing.
std::optional<int> WholeNumber(std::string_view s);

}  // namespace pelmora
