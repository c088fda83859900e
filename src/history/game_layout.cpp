// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/game_layout.h"

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Reads and writes the parts of a database's text that describe a game: the clauses after the
// numbers of the first line, and the second-drum numbers after a "+" in a drawing's line.
// SplitGameHeader finds the clauses and ParseGameClauses turns them into rules; SplitExtraNumbers
// and ParseGameRecord do the same for a drawing, relying on those rules. FormatGameClauses and
// FormatExtraNumbers write the forms that the parsers read, so a change to one side needs the same
// change on the other.
constexpr std::string_view kGameWord = "game";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Narrows the view without copying, so the result lives only as long as the text behind it. Line
// ends are not blanks here.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The next blank-separated word of `s`, taken off its front.
std::string_view NextWord(std::string_view& s) {
  // Afterwards `s` begins at the blank behind the word or is empty. An empty word means that
  // nothing but blanks was left.
  s = TrimBlanks(s);
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// Fits a full sentence into the middle of another: "The number is too high." becomes "the number
// is too high". Adding 32 turns an ASCII capital into its small letter.
std::string Lowered(std::string text) {
  if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') text.front() = static_cast<char>(text.front() + 32);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Held to 7, the slots of a drawing's numbers, because the result is used as a loop bound on that
// array.
size_t DrawnCount(const DrawDatabase& db) { return static_cast<size_t>(std::clamp<int>(db.kind, 0, 7)); }

size_t ExtraCount(const DrawDatabase& db) {
  return static_cast<size_t>(std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers));
}

}  // namespace

// Either reason is enough: rules beyond the plain game, or a highest number above what the plain
// layout allows.
bool UsesGameLayout(const DrawDatabase& db) { return !db.game.empty() || db.numbersInLotto > kHighestPlainNumber; }

void SplitGameHeader(std::string_view afterName, std::string_view& numbers, std::string_view& clauses, bool& isGame) {
  // The four numbers hold digits and blanks only: the first letter starts the clauses.
  size_t at = 0;
  while (at < afterName.size() && !(afterName[at] >= 'a' && afterName[at] <= 'z')) ++at;
  // "1 2 3 4 game distinct" splits into "1 2 3 4 " and, once the word is taken off, " distinct".
  numbers = afterName.substr(0, at);
  std::string_view rest = afterName.substr(at);
  isGame = false;
  clauses = {};
  if (rest.empty()) return;
  std::string_view after = rest;
  // The word must stand alone: "4game" lacks the blank before it, and "4 games" is another word.
  // NextWord moves `after` past the word, which leaves the clauses in it.
  if (at > 0 && IsBlank(afterName[at - 1]) && NextWord(after) == kGameWord &&
      (after.empty() || IsBlank(after.front()))) {
    isGame = true;
    clauses = after;
  } else {
    // Not a game: the numbers' reader refuses what follows them.
    numbers = afterName;
  }
}

// Clauses may come in any order except `name`, which must be last. Everything is gathered in
// `parsed`, and `rules` is written only on success, so a failed call leaves the caller's rules as
// they were.
Status ParseGameClauses(std::string_view clauses, int kind, int numbersInLotto, int hasBonus, GameRules& rules) {
  GameRules parsed;
  bool sawExtra = false;
  bool sawDistinct = false;
  bool sawTiers = false;
  std::string_view rest = clauses;
  while (true) {
    const std::string_view word = NextWord(rest);
    if (word.empty()) break;
    // A second "extra" does not match here and falls through to the last branch, where it is
    // refused like an unknown word. The same goes for "distinct" and "tiers".
    if (word == "extra" && !sawExtra) {
      sawExtra = true;
      if (Status drum = ParseSecondDrum(NextWord(rest), parsed.extraCount, parsed.extraHighest); !drum) {
        return Status::Fail("its first line gives a second drum that " + Lowered(drum.reason()));
      }
    } else if (word == "distinct" && !sawDistinct) {
      sawDistinct = true;
      parsed.bonusDistinct = 1;
    } else if (word == "tiers" && !sawTiers) {
      sawTiers = true;
      if (Status list = ParseTierList(NextWord(rest), parsed.tiers); !list) {
        return Status::Fail("its first line lists prize tiers that cannot be read: " + Lowered(list.reason()));
      }
    } else if (word == "name") {
      // Takes the rest of the line, so a name may hold blanks, as "Lucky Star" does. Nothing can
      // follow it, hence the break.
      parsed.extraName = std::string(TrimBlanks(rest));
      if (parsed.extraName.empty()) return Status::Fail("its first line names the second drum with no name");
      break;
    } else {
      return Status::Fail(Format("its first line holds \"%s\" where the game's clauses are read",
                                 std::string(word).c_str()));
    }
  }
  if (parsed.hasExtra() && parsed.extraName.empty()) {
    return Status::Fail("its first line gives a second drum without its name");
  }
  // The rules are judged together once all clauses are read, because they depend on each other and
  // on the header's numbers. A line with no clauses is judged too.
  if (Status game = CheckGame(kind, numbersInLotto, hasBonus, parsed); !game) {
    return Status::Fail("its first line describes no possible game: " + Lowered(game.reason()));
  }
  rules = std::move(parsed);
  return Status::Ok();
}

// The leading blank lets the result be put straight behind the header's numbers. Two extras up to
// 12 named Lucky Star give " game extra 2/12 name Lucky Star".
std::string FormatGameClauses(const DrawDatabase& db) {
  if (!UsesGameLayout(db)) return {};
  const GameRules& game = db.game;
  std::string out = " game";
  if (game.hasExtra()) out += Format(" extra %d/%d", game.extraCount, game.extraHighest);
  if (game.bonusDistinct) out += " distinct";
  if (!game.tiers.empty()) out += " tiers " + FormatTierList(game.tiers);
  // Must stay last, since ParseGameClauses reads a name to the end of the line.
  if (game.hasExtra()) out += " name " + game.extraName;
  return out;
}

bool SplitExtraNumbers(std::string_view line, std::string_view& drawn, std::string_view& extra) {
  const size_t plus = line.find('+');
  // Exactly one "+" is accepted; otherwise both outputs are left untouched. "01-02 + 03-11" gives
  // "01-02 " and " 03-11".
  if (plus == std::string_view::npos || line.find('+', plus + 1) != std::string_view::npos) return false;
  drawn = line.substr(0, plus);
  extra = line.substr(plus + 1);
  return true;
}

// Expects the drawn numbers and the bonus to be in `record` already. It checks those and then
// fills in the second-drum numbers from `extra`.
Status ParseGameRecord(std::string_view extra, size_t lineNumber, const DrawDatabase& db, DrawRecord& record) {
  const size_t drawn = DrawnCount(db);
  for (size_t i = 0; i < drawn; ++i) {
    const int number = record.numbers[i];
    if (number < 1 || number > db.numbersInLotto) {
      return Status::Fail(Format("line %zu gives the number %d, where 1 to %d are possible", lineNumber, number,
                                 db.numbersInLotto));
    }
    for (size_t j = 0; j < i; ++j) {
      if (record.numbers[j] == number) {
        return Status::Fail(Format("line %zu gives the number %d twice", lineNumber, number));
      }
    }
  }
  // Searches only the slots in use, so an unused slot cannot match the bonus.
  if (db.hasBonus && db.game.bonusDistinct) {
    const auto end = record.numbers.begin() + static_cast<std::ptrdiff_t>(drawn);
    if (std::find(record.numbers.begin(), end, record.bonus) != end) {
      return Status::Fail(Format("line %zu gives the bonus %d, one of the numbers drawn, which this game never draws",
                                 lineNumber, record.bonus));
    }
  }
  if (!db.game.hasExtra()) return Status::Ok();
  std::string digits;
  for (const char c : extra) {
    // Hyphens and blanks are dropped, not used as borders, so "03-11" and "0311" read the same.
    // The digit count below is what keeps the numbers apart.
    if (c == '-' || IsBlank(c)) continue;
    if (c < '0' || c > '9') {
      return Status::Fail(Format("line %zu holds a character other than digits, \"-\" and blanks after its \"+\"",
                                 lineNumber));
    }
    digits.push_back(c);
  }
  const size_t count = ExtraCount(db);
  // Each number takes two digits, so two of them need four. "3-11" has three and is refused, which
  // keeps it from being read as 31.
  if (digits.size() != 2 * count) {
    return Status::Fail(Format("line %zu holds %zu digits after its \"+\", where the second drum gives %zu", lineNumber,
                               digits.size(), 2 * count));
  }
  for (size_t i = 0; i < count; ++i) {
    // From 0311 come 0 * 10 + 3 = 3 and 1 * 10 + 1 = 11.
    record.extra[i] = static_cast<int16_t>((digits[2 * i] - '0') * 10 + (digits[2 * i + 1] - '0'));
  }
  // The reason begins with a verb, "gives ...", so that it reads on after the line number. Keep
  // that form when changing CheckExtraNumbers.
  if (Status fits = CheckExtraNumbers(db, record); !fits) {
    return Status::Fail(Format("line %zu %s", lineNumber, fits.reason().c_str()));
  }
  return Status::Ok();
}

// Two digits for each number are what ParseGameRecord counts on: 3 and 11 are written " + 03-11".
// The slots must hold numbers already.
std::string FormatExtraNumbers(const DrawDatabase& db, const DrawRecord& record) {
  if (!db.game.hasExtra()) return {};
  std::string out = " +";
  for (size_t i = 0; i < ExtraCount(db); ++i) {
    out += i == 0 ? " " : "-";
    out += TwoDigits(record.extra[i]);
  }
  return out;
}

Status CheckExtraNumbers(const DrawDatabase& db, const DrawRecord& record) {
  const size_t count = ExtraCount(db);
  // Tested first, so that a drawing with its second drum left out gets a message of its own and
  // not one about the number 0.
  if (count > 0 && std::all_of(record.extra.begin(), record.extra.end(), [](int16_t n) { return n == 0; })) {
    return Status::Fail(Format("gives no %s numbers", db.game.extraName.c_str()));
  }
  for (size_t i = 0; i < record.extra.size(); ++i) {
    const int number = record.extra[i];
    // Slots past the game's count must be 0. For a game without a second drum that holds for the
    // whole array.
    if (i >= count) {
      if (number != 0) return Status::Fail(Format("gives more second-drum numbers than the game's %zu", count));
      continue;
    }
    if (number < 1 || number > db.game.extraHighest) {
      return Status::Fail(Format("gives the %s number %d, where 1 to %d are possible", db.game.extraName.c_str(), number,
                                 db.game.extraHighest));
    }
    for (size_t j = 0; j < i; ++j) {
      if (record.extra[j] == number) {
        return Status::Fail(Format("gives the %s number %d twice", db.game.extraName.c_str(), number));
      }
    }
  }
  return Status::Ok();
}

}  // namespace pelmora
