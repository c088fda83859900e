// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_database.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "history/game_layout.h"

namespace pelmora {

namespace {

constexpr size_t kNameColumns = 25;  // name, padded; the 25th column is a blank
constexpr long kHighestLottoNumber = 60;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Lines end with LF or CR LF; a line end after the last line adds no line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.empty()) lines.push_back(std::string_view());
  return lines;
}

// The white-space separated decimal integers of `s`, all of them without sign.
bool ReadIntegers(std::string_view s, std::vector<long>& out) {
  size_t i = 0;
  while (true) {
    while (i < s.size() && IsWhiteSpace(s[i])) ++i;
    if (i == s.size()) return true;
    size_t end = i;
    while (end < s.size() && !IsWhiteSpace(s[end])) ++end;
    long value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + end, value);
    if (ec != std::errc() || ptr != s.data() + end || value < 0) return false;
    out.push_back(value);
    i = end;
  }
}

size_t NumbersPerLine(const DrawDatabase& db) {
  return static_cast<size_t>(std::clamp<int>(db.kind, 0, 7));
}

Status ParseHeader(std::string_view line, DrawDatabase& db, long& count) {
  const std::string malformed = DatabaseHeaderUnreadable();
  if (line.size() < kNameColumns) return Status::Fail(malformed);
  std::vector<long> values;
  std::string_view numbers;
  std::string_view clauses;
  bool isGame = false;
  SplitGameHeader(line.substr(kNameColumns), numbers, clauses, isGame);
  if (!ReadIntegers(numbers, values) || values.size() != 4) {
    return Status::Fail(malformed);
  }
  const long kind = values[0];
  const long numbersInLotto = values[1];
  count = values[2];
  const long hasBonus = values[3];
  if (kind < 5 || kind > 7) {
    return Status::Fail(DatabasePickSizeImpossible(kind));
  }
  // The number grid holds 60 boxes: no game goes beyond 60, unless the
  // header describes a game, which may go up to 99.
  const long highest = isGame ? kHighestGameNumber : kHighestLottoNumber;
  if (numbersInLotto > highest) {
    return Status::Fail(DatabaseHighestImpossible(numbersInLotto, highest));
  }
  // A game draws its numbers from at least as many as it draws.
  if (numbersInLotto < kind) {
    return Status::Fail(DatabaseHighestBelowPickSize(numbersInLotto, kind));
  }
  if (hasBonus > 1) {
    return Status::Fail(DatabaseBonusFlagImpossible(hasBonus));
  }
  if (count > kMaxDraws) {
    return Status::Fail(DatabaseCountTooLarge(count, kMaxDraws));
  }
  GameRules game;
  if (isGame) {
    if (Status rules = ParseGameClauses(clauses, static_cast<int>(kind), static_cast<int>(numbersInLotto),
                                        static_cast<int>(hasBonus), game);
        !rules) {
      return rules;
    }
  }
  // The name ends at a NUL, as it does when the file is written: the rest of
  // its columns are the blanks the writer pads it with.
  std::string_view name = line.substr(0, kDatabaseNameLength);
  name = name.substr(0, name.find('\0'));
  db.name = std::string(name);
  db.name.resize(kDatabaseNameLength, ' ');
  db.kind = static_cast<int16_t>(kind);
  db.numbersInLotto = static_cast<int16_t>(numbersInLotto);
  db.hasBonus = static_cast<int16_t>(hasBonus);
  db.game = std::move(game);
  return Status::Ok();
}

// A record line: after removing every "-", blank and "/", two-digit fields
// month, day, year, the `kind` numbers and, when the game has a bonus, the
// bonus. Extra or missing digits mean the fields cannot be told apart, so the
// line is refused rather than guessed at.
Status ParseRecord(std::string_view line, size_t lineNumber, const DrawDatabase& db, DrawRecord& record) {
  std::string digits;
  for (const char c : Trim(line)) {
    if (c == '-' || c == ' ' || c == '/') continue;
    if (c < '0' || c > '9') {
      return Status::Fail(DrawingHasOtherCharacter(lineNumber));
    }
    digits.push_back(c);
  }
  // Kinds 5 and 6 carry the bonus field exactly when the game has a bonus.
  // A pick-7 line of a bonus game may carry it or not: the writer puts it
  // there, other files leave it out.
  const size_t fieldsWithoutBonus = 3 + NumbersPerLine(db);
  const size_t plain = 2 * fieldsWithoutBonus;
  const size_t bonused = plain + 2;
  bool withBonus = false;
  bool fits = false;
  if (!db.hasBonus) {
    fits = digits.size() == plain;
  } else if (db.kind != 7) {
    fits = digits.size() == bonused;
    withBonus = true;
  } else {
    fits = digits.size() == plain || digits.size() == bonused;
    withBonus = digits.size() == bonused;
  }
  if (!fits) {
    const size_t expected = (db.hasBonus && db.kind != 7) ? bonused : plain;
    return Status::Fail(DrawingDigitCount(lineNumber, digits.size(), expected));
  }
  auto field = [&](size_t index) {
    return static_cast<int16_t>((digits[2 * index] - '0') * 10 + (digits[2 * index + 1] - '0'));
  };
  const int month = field(0);
  const int day = field(1);
  if (month < 1 || month > 12) {
    return Status::Fail(DrawingMonthImpossible(lineNumber, month));
  }
  if (day < 1 || day > 31) {
    return Status::Fail(DrawingDayImpossible(lineNumber, day));
  }
  record = DrawRecord{};
  record.date.month = static_cast<int8_t>(month);
  record.date.day = static_cast<int8_t>(day);
  record.date.year = field(2);
  // Every count and chart takes the numbers as the game's: one outside it, or
  // one drawn twice, would be counted as if it had been drawn.
  const int highest = db.numbersInLotto;
  for (size_t i = 0; i < static_cast<size_t>(db.kind); ++i) {
    const int16_t number = field(3 + i);
    if (number < 1 || number > highest) {
      return Status::Fail(DrawingNumberImpossible(lineNumber, number, highest));
    }
    for (size_t j = 0; j < i; ++j) {
      if (record.numbers[j] == number) return Status::Fail(DrawingNumberTwice(lineNumber, number));
    }
    record.numbers[i] = number;
  }
  // A bonus of 00 stands for one that is not known; it is counted nowhere.
  // A bonus equal to a number drawn is a drawing of a second drum.
  if (withBonus) {
    record.bonus = field(fieldsWithoutBonus);
    if (record.bonus > highest) return Status::Fail(DrawingBonusImpossible(lineNumber, record.bonus, highest));
  }
  return Status::Ok();
}

}  // namespace

std::string DatabasePath(const DrawDatabase& db, const std::string& programFolder) {
  if (IsAbsolutePath(db.fileName)) return db.fileName;
  const std::string base = db.folder.empty() ? programFolder : JoinPath(programFolder, db.folder);
  return JoinPath(base, db.fileName);
}

Status ParseDatabase(std::string_view text, DrawDatabase& db) {
  // Some editors start a UTF-8 file with a byte-order mark: it is not part
  // of the name, and the file is written back without it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  const std::vector<std::string_view> lines = SplitLines(text);
  // Everything is read into a fresh record first, so a refused file leaves
  // the open table as it was.
  DrawDatabase parsed;
  long count = 0;
  if (Status header = ParseHeader(lines[0], parsed, count); !header) return header;

  std::vector<DrawRecord> draws;
  draws.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    const size_t lineIndex = i + 1;
    if (lineIndex >= lines.size()) {
      return Status::Fail(DatabaseEndsEarly(lineIndex + 1, i, count));
    }
    DrawRecord record;
    std::string_view drawn = lines[lineIndex];
    std::string_view extra;
    if (parsed.game.hasExtra() && !SplitExtraNumbers(lines[lineIndex], drawn, extra)) {
      return Status::Fail(Format("line %zu does not give the %s numbers after one \"+\"", lineIndex + 1,
                                 parsed.game.extraName.c_str()));
    }
    if (Status line = ParseRecord(drawn, lineIndex + 1, parsed, record); !line) return line;
    if (UsesGameLayout(parsed)) {
      if (Status line = ParseGameRecord(extra, lineIndex + 1, parsed, record); !line) return line;
    }
    draws.push_back(record);
  }
  // A drawing beyond the count would be dropped by the next save: the file
  // is refused instead. Blank lines hold nothing and are passed over.
  for (size_t lineIndex = static_cast<size_t>(count) + 1; lineIndex < lines.size(); ++lineIndex) {
    if (!Trim(lines[lineIndex]).empty()) {
      return Status::Fail(DatabaseMoreDrawingsThanCounted(lineIndex + 1, count));
    }
  }
  db.name = std::move(parsed.name);
  db.kind = parsed.kind;
  db.numbersInLotto = parsed.numbersInLotto;
  db.hasBonus = parsed.hasBonus;
  db.game = std::move(parsed.game);
  db.draws = std::move(draws);
  db.changed = 0;
  return Status::Ok();
}

std::string FormatDrawLine(const DrawDatabase& db, const DrawRecord& record) {
  std::string line = FormatDrawDate(record.date) + "     ";
  for (size_t i = 0; i < NumbersPerLine(db); ++i) {
    if (i > 0) line += "-";
    line += TwoDigits(record.numbers[i]);
  }
  if (db.hasBonus) {
    line += ' ';
    line += TwoDigits(record.bonus);
  }
  line += FormatExtraNumbers(db, record);
  return line;
}

std::string FormatDatabase(const DrawDatabase& db) {
  const std::string name = CutToLength(db.name, kDatabaseNameLength);
  std::string text = Format("%-25s %d %d %d %d", name.c_str(), db.kind, db.numbersInLotto,
                            static_cast<int>(db.draws.size()), db.hasBonus);
  text += FormatGameClauses(db);
  for (const DrawRecord& record : db.draws) {
    text += "\r\n";
    text += FormatDrawLine(db, record);
  }
  return text;
}

Status ReadDatabase(DrawDatabase& db, const std::string& programFolder, FileStamp* stamp) {
  const std::string path = DatabasePath(db, programFolder);
  std::string text;
  FileStamp read;
  if (Status opened = ReadWholeFile(path, text, &read); !opened) return opened;
  if (Status parsed = ParseDatabase(text, db); !parsed) {
    return Status::Fail(DamagedFile(kDatabaseKind, path, parsed.reason()));
  }
  if (stamp) *stamp = read;
  return Status::Ok();
}

Status WriteDatabase(const DrawDatabase& db, const std::string& programFolder, FileStamp* stamp) {
  const std::string path = DatabasePath(db, programFolder);
  if (db.draws.size() > static_cast<size_t>(kMaxDraws)) {
    return Status::Fail(DatabaseTooLargeToWrite(path, db.draws.size(), kMaxDraws));
  }
  // Never write a file that would be refused when read back.
  const std::string text = FormatDatabase(db);
  DrawDatabase check;
  if (Status readable = ParseDatabase(text, check); !readable) {
    return Status::Fail(NotWritten(path, "history database", readable.reason()));
  }
  return WriteFileAtomically(path, text, stamp);
}

namespace {

bool RecordBefore(const DrawRecord& a, const DrawRecord& b) {
  return std::tie(a.date.year, a.date.month, a.date.day, a.numbers, a.bonus, a.extra) <
         std::tie(b.date.year, b.date.month, b.date.day, b.numbers, b.bonus, b.extra);
}

std::vector<DrawRecord> Sorted(std::vector<DrawRecord> records) {
  std::sort(records.begin(), records.end(), RecordBefore);
  return records;
}

// The drawings of `from` that `without` lacks, one for one.
std::vector<DrawRecord> Lacking(const std::vector<DrawRecord>& from, const std::vector<DrawRecord>& without) {
  std::vector<DrawRecord> out;
  const std::vector<DrawRecord> a = Sorted(from);
  const std::vector<DrawRecord> b = Sorted(without);
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), RecordBefore);
  return out;
}

}  // namespace

std::vector<DrawRecord> CarryChanges(const std::vector<DrawRecord>& base, const std::vector<DrawRecord>& here,
                                     const std::vector<DrawRecord>& onDisk) {
  DrawDatabase merged;
  merged.draws = onDisk;
  for (const DrawRecord& gone : Lacking(base, here)) {
    const auto it = std::find(merged.draws.begin(), merged.draws.end(), gone);
    if (it != merged.draws.end()) merged.draws.erase(it);
  }
  for (const DrawRecord& added : Lacking(here, base)) merged.draws.push_back(added);
  SortNewestFirst(merged);
  return std::move(merged.draws);
}

void SortNewestFirst(DrawDatabase& db) {
  std::vector<DrawRecord>& draws = db.draws;
  const size_t n = draws.size();
  // A table already newest first is left as it is by the selection sort
  // (no drawing is strictly later than the one at its position), so the
  // common case costs one pass. Any other table has a drawing later than the
  // one at its position, which the selection sort would move: it changed.
  bool ordered = true;
  for (size_t i = 1; i < n && ordered; ++i) ordered = !IsLater(draws[i].date, draws[i - 1].date);
  if (ordered) return;
  db.changed = 1;

  // The selection sort step by step, each step in logarithmic time: at
  // position p the drawing taken is the first of the latest date among
  // positions p..n-1 (only a strictly later date replaces the candidate),
  // and it changes places with the drawing at p. A tournament tree over the
  // positions still to be sorted keeps that drawing at its root: each node
  // holds the position that wins its subtree, the later date or, on the same
  // date, the lower position. So drawings of one day end in exactly the
  // order the swaps of the selection sort leave them in.
  std::vector<int64_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = DateOrderKey(draws[i].date);
  size_t leaves = 1;
  while (leaves < n) leaves *= 2;
  constexpr int32_t kNone = -1;
  std::vector<int32_t> tree(2 * leaves, kNone);
  // `low` covers lower positions than `high`.
  auto winner = [&keys](int32_t low, int32_t high) {
    if (low == kNone) return high;
    if (high == kNone) return low;
    return keys[static_cast<size_t>(high)] > keys[static_cast<size_t>(low)] ? high : low;
  };
  for (size_t i = 0; i < n; ++i) tree[leaves + i] = static_cast<int32_t>(i);
  for (size_t node = leaves - 1; node >= 1; --node) tree[node] = winner(tree[2 * node], tree[2 * node + 1]);
  auto settle = [&](size_t position, int32_t value) {
    size_t node = leaves + position;
    tree[node] = value;
    for (node /= 2; node >= 1; node /= 2) tree[node] = winner(tree[2 * node], tree[2 * node + 1]);
  };
  for (size_t p = 0; p < n; ++p) {
    const size_t best = static_cast<size_t>(tree[1]);
    std::swap(draws[p], draws[best]);
    std::swap(keys[p], keys[best]);
    settle(p, kNone);
    if (best != p) settle(best, static_cast<int32_t>(best));
  }
}

Status AppendDraw(DrawDatabase& db, DrawRecord record) {
  if (db.draws.size() >= static_cast<size_t>(kMaxDraws)) {
    return Status::Fail(DatabaseIsFull(db.fileName, kMaxDraws));
  }
  // A drawing without the second drum's numbers could not be written.
  if (Status extra = CheckExtraNumbers(db, record); !extra) {
    return Status::Fail("The drawing of " + FormatDrawDate(record.date) + " " + extra.reason() + ", so it is not added to \"" +
                        db.fileName + "\".");
  }
  db.draws.push_back(record);
  db.changed = 1;
  return Status::Ok();
}

void RemoveDraw(DrawDatabase& db, int index) {
  if (index < 0 || static_cast<size_t>(index) >= db.draws.size()) return;
  db.draws.erase(db.draws.begin() + index);
  db.changed = 1;
}

DrawRange FindDrawRange(const DrawDatabase& db, const DrawDate& end, const DrawDate& start) {
  const int count = static_cast<int>(db.draws.size());
  DrawRange range{count, count};
  for (int i = 0; i < count; ++i) {
    if (!IsLater(db.draws[static_cast<size_t>(i)].date, end)) {
      range.first = i;
      break;
    }
  }
  for (int j = 0; j < count; ++j) {
    const DrawDate& date = db.draws[static_cast<size_t>(j)].date;
    if (IsEarlier(date, start)) {
      range.limit = j;
      break;
    }
    if (IsSameDate(date, start)) {
      range.limit = j + 1;
      break;
    }
  }
  return range;
}

Status ReadDatabaseHeader(const std::string& path, DatabaseHeader& header) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Fail(FileCannotBeOpened(path, errno));
  // The header is one short line; a longer first line is no header.
  constexpr size_t kLongestHeader = 4096;
  std::string line;
  char c = 0;
  while (line.size() <= kLongestHeader && in.get(c) && c != '\n') line.push_back(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  DrawDatabase parsed;
  long count = 0;
  if (Status read = ParseHeader(line, parsed, count); !read) return Status::Fail(DamagedFile(kDatabaseKind, path, read.reason()));
  header.name = parsed.name;
  header.kind = parsed.kind;
  header.numbersInLotto = parsed.numbersInLotto;
  header.count = static_cast<int>(count);
  header.hasBonus = parsed.hasBonus;
  header.game = parsed.game;
  return Status::Ok();
}

}  // namespace pelmora
