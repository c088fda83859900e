// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_text_file.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// ticketCount is a signed 16-bit field.
constexpr size_t kMaxTextRows = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// White space as the C library's number reading skips it.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Takes one piece per pass of the outer loop. "1 2\n\n3 4\n" gives the pieces "1 2\n", "\n" and "3
// 4\n", of which two hold a digit, so the answer is 2.
size_t CountRows(std::string_view text) {
  size_t rows = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    bool digit = false;
    for (size_t length = 0; pos < text.size() && length < kTextPieceLength; ++length) {
      const char c = text[pos++];
      digit = digit || IsDigit(c);
      // The line end belongs to the piece it closes. After a line of exactly 79 characters it
      // forms a piece of its own, which has no digit and adds no row.
      if (c == '\n') break;
    }
    if (digit) ++rows;
  }
  return rows;
}

// A whole decimal number with an optional sign; values beyond any position
// are clamped, they are refused anyway.
bool ParseNumber(std::string_view token, long& value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  // Refuses an empty token and a sign standing alone.
  if (i == token.size()) return false;
  long magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return false;
    // Clamping at every step, not once at the end, keeps a long run of digits from overflowing:
    // the largest intermediate value is 1000000 * 10 + 9.
    magnitude = std::min(magnitude * 10 + (token[i] - '0'), 1000000L);
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string Shown(std::string_view token) {
  constexpr size_t kShown = 20;
  if (token.size() <= kShown) return "\"" + std::string(token) + "\"";
  return "\"" + std::string(token.substr(0, kShown)) + "...\"";
}

}  // namespace

int CountWheelTextRows(std::string_view text) {
  // The cap comes before the cast, so a huge count cannot turn negative.
  return static_cast<int>(std::min(CountRows(text), static_cast<size_t>(INT_MAX)));
}

// Works on a local vector and touches the wheel only after the last check, which is what leaves it
// unchanged on failure.
Status ReadWheelText(std::string_view text, WheelTable& wheel) {
  const int p = wheel.header.numbersPerTicket;
  const int n = wheel.header.numbersToWheel;
  if (p <= 0) return Status::Fail(TicketSizeImpossible(p));
  const size_t rowCount = CountRows(text);
  // A wheel without tickets would make an empty ticket set.
  if (rowCount == 0) return Status::Fail(TextHoldsNoRows());
  // Must come before ticketCount is narrowed to 16 bits at the end.
  if (rowCount > kMaxTextRows) return Status::Fail(TextHasTooManyRows(rowCount, kMaxTextRows));
  const size_t needed = rowCount * static_cast<size_t>(p);
  std::vector<int16_t> rows;
  rows.reserve(needed);

  int line = 1;
  // Kept apart from `line` so that blank lines at the end of the text do not move the line named
  // when numbers are missing.
  int lastNumberLine = 1;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsSpace(text[pos])) {
      if (text[pos] == '\n') ++line;
      ++pos;
    }
    if (pos == text.size()) break;
    const size_t start = pos;
    while (pos < text.size() && !IsSpace(text[pos])) ++pos;
    const std::string_view token = text.substr(start, pos - start);

    long value = 0;
    if (!ParseNumber(token, value)) {
      return Status::Fail(TextNotANumber(line, Shown(token)));
    }
    // Checked before the range, so a surplus number is reported as surplus whatever its value.
    if (rows.size() == needed) {
      return Status::Fail(TextHasMoreNumbers(line, rowCount, p));
    }
    if (value < 1 || value > n) {
      return Status::Fail(TextPositionImpossible(line, std::string(token), n));
    }
    // Rows are cut by count, not by line. With p = 6 and 8 numbers read, rowStart is 8 - 2 = 6, so
    // only the two numbers of row 6 / 6 + 1 = 2 are searched.
    const size_t rowStart = rows.size() - rows.size() % static_cast<size_t>(p);
    if (std::find(rows.begin() + static_cast<ptrdiff_t>(rowStart), rows.end(), value) != rows.end()) {
      return Status::Fail(TextPositionTwice(line, value, rowStart / static_cast<size_t>(p) + 1));
    }
    rows.push_back(static_cast<int16_t>(value));
    lastNumberLine = line;
  }
  if (rows.size() < needed) {
    return Status::Fail(TextEndsEarly(lastNumberLine, rows.size(), rowCount, p, needed, kTextPieceLength));
  }
  wheel.rows = std::move(rows);
  wheel.header.ticketCount = static_cast<int16_t>(rowCount);
  return Status::Ok();
}

std::string FormatWheelText(const WheelTable& wheel) {
  // At least 1, because the remainder below divides by it.
  const size_t p = static_cast<size_t>(std::max<int>(wheel.header.numbersPerTicket, 1));
  std::string text;
  for (size_t i = 0; i < wheel.rows.size(); ++i) {
    text += Format("%d", wheel.rows[i]);
    text += (i + 1) % p == 0 ? "\r\n" : " ";
  }
  return text;
}

Status ReadWheelTextFile(const std::string& path, WheelTable& wheel) {
  std::string text;
  if (Status read = ReadWholeFile(path, text); !read) return read;
  if (Status rows = ReadWheelText(text, wheel); !rows) {
    return Status::Fail(TextFileNotImported(path, rows.reason()));
  }
  return Status::Ok();
}

}  // namespace pelmora
