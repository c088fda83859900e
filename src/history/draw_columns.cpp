// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_columns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "common/lotto_game.h"
#include "common/text_format.h"
#include "history/draw_dates.h"
#include "history/draw_eras.h"
#include "history/draw_text.h"

namespace pelmora {

namespace {

constexpr int kHighestNumber = kHighestFileNumber;
// Below this chance a pattern in the file is taken as the operator's doing.
constexpr double kBeyondChance = 1e-6;

// The letters U+00C0..U+00FF of UTF-8 without their accents, so that
// "Numéro" and "NUMERO" read alike; "ß" becomes "ss".
std::string FoldAccents(const std::string& name) {
  static const char* const kBase =
      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == 0xC3 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        const char base = kBase[next - 0x80];
        if (base == 's') {
          out += "ss";
        } else {
          out.push_back(base);
        }
        ++i;
        continue;
      }
    }
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0xBA) {
      ++i;  // "N°" and "Nº": the ordinal sign
      continue;
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// The words of a column name: "DrawNumber" -> draw, number; "Ball1" ->
// ball, 1; "1st" -> 1, st; "#" is a word of its own.
std::vector<std::string> NameWords(const std::string& name) {
  const std::string folded = FoldAccents(name);
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(LowerAscii(word));
    word.clear();
  };
  for (const char ch : folded) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '#') {
      flush();
      words.push_back("#");
      continue;
    }
    if (!std::isalnum(c)) {
      flush();
      continue;
    }
    if (!word.empty()) {
      const auto last = static_cast<unsigned char>(word.back());
      const bool boundary = (std::isdigit(c) != 0) != (std::isdigit(last) != 0) ||
                            (std::isupper(c) && std::islower(last));
      if (boundary) flush();
    }
    word.push_back(static_cast<char>(c));
  }
  flush();
  return words;
}

bool Has(const std::vector<std::string>& words, std::initializer_list<const char*> wanted) {
  for (const std::string& w : words)
    for (const char* x : wanted)
      if (w == x) return true;
  return false;
}

bool HasPart(const std::vector<std::string>& words, std::initializer_list<const char*> parts) {
  for (const std::string& w : words)
    for (const char* x : parts)
      if (w.find(x) != std::string::npos) return true;
  return false;
}

// The place of a drawn number in its name: "1".."9", "first".."seventh".
bool HasIndex(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w.size() == 1 && w[0] >= '1' && w[0] <= '9') return true;
  }
  return Has(words, {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "premier", "premiere",
                     "deuxieme", "troisieme", "erste", "zweite", "dritte", "primero", "segundo", "tercero",
                     "primo", "secondo", "terzo"});
}

// How many rows make a run of equal steps beyond chance for drawn numbers.
constexpr int kCounterRows = 6;

struct ColumnStats {
  int filled = 0;
  int numbers = 0;      // whole numbers 0..99
  int inRange = 0;      // ... 1..99
  int dates = 0;
  bool evenSteps = false;  // every step between rows the same and not 0
  int firstOther = -1;  // the first row whose filled cell is no number 1..99
};

ColumnStats StatsOf(const std::vector<std::vector<std::string>>& rows, size_t c) {
  ColumnStats s;
  std::optional<int> previous;
  std::optional<int> step;
  bool even = true;
  int stepsSeen = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (c >= rows[r].size() || rows[r][c].empty()) continue;
    const std::string& cell = rows[r][c];
    ++s.filled;
    if (SplitDate(cell)) ++s.dates;
    const auto value = WholeNumber(cell);
    if (value && *value <= kHighestNumber) ++s.numbers;
    if (value && *value >= 1 && *value <= kHighestNumber) {
      ++s.inRange;
    } else if (s.firstOther < 0) {
      s.firstOther = static_cast<int>(r);
    }
    if (value && previous) {
      const int d = *value - *previous;
      if (!step) step = d;
      // A count of lines steps by one (or two, counting every other
      // drawing), up or down.
      if (d != *step || d == 0 || d > 2 || d < -2) even = false;
      ++stepsSeen;
    } else if (!value) {
      even = false;
    }
    if (value) previous = value;
  }
  // A single value may be a count as well as a number.
  s.evenSteps = (even && stepsSeen >= 1) || (s.filled == 1 && s.numbers == 1);
  return s;
}

bool Ascending(const std::vector<int>& values) {
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] <= values[i - 1]) return false;
  return true;
}

// The values of the columns in a row, when each is a whole number.
std::optional<std::vector<int>> RowValues(const std::vector<std::string>& row, const std::vector<int>& columns) {
  std::vector<int> values;
  for (const int c : columns) {
    if (static_cast<size_t>(c) >= row.size()) return std::nullopt;
    const auto v = WholeNumber(row[static_cast<size_t>(c)]);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

double Factorial(size_t n) {
  double f = 1;
  for (size_t i = 2; i <= n; ++i) f *= static_cast<double>(i);
  return f;
}

// Operators print the drawn numbers in ascending order or in the order
// drawn, and a bonus apart from them. Where the numbers of one reading
// ascend in every row beyond chance, a reading that adds a column breaking
// that order is not how the file was written; where all the columns ascend
// beyond chance, a last column above the others in every row is one more
// number, not a bonus drawn apart.
bool RefutedByOrder(const ColumnChoice& choice, const std::vector<ColumnChoice>& all,
                    const std::vector<std::vector<std::string>>& rows) {
  // Only different drawings are evidence: a row repeated is no second
  // chance for the order to break.
  auto ascendingRows = [&](const std::vector<int>& columns, int& seen) {
    std::set<std::vector<int>> distinct;
    seen = 0;
    for (const auto& row : rows) {
      const auto values = RowValues(row, columns);
      if (!values) continue;
      if (!Ascending(*values)) return false;
      distinct.insert(*values);
    }
    seen = static_cast<int>(distinct.size());
    return seen > 0;
  };
  int seen = 0;
  for (const ColumnChoice& other : all) {
    if (&other == &choice) continue;
    if (choice.bonusColumn < 0 && other.bonusColumn >= 0 &&
        other.numberColumns.size() + 1 == choice.numberColumns.size()) {
      // This reading takes the other's bonus as a number.
      if (!ascendingRows(choice.numberColumns, seen) && ascendingRows(other.numberColumns, seen) &&
          std::pow(1.0 / Factorial(other.numberColumns.size()), seen) < kBeyondChance) {
        return true;
      }
    }
    if (choice.bonusColumn >= 0 && other.bonusColumn < 0 &&
        choice.numberColumns.size() + 1 == other.numberColumns.size()) {
      if (ascendingRows(other.numberColumns, seen) &&
          std::pow(1.0 / static_cast<double>(other.numberColumns.size()), seen) < kBeyondChance) {
        return true;
      }
    }
  }
  return false;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

ColumnRole RoleOfName(const std::string& name) {
  const std::vector<std::string> words = NameWords(name);
  if (words.empty()) return ColumnRole::Unnamed;
  const bool ball = Has(words, {"ball", "balls", "number", "numbers", "num", "no", "nr", "zahl", "zahlen"});
  if (Has(words, {"multiplier", "megaplier", "powerplay", "superstar", "plier"}) ||
      (Has(words, {"power"}) && Has(words, {"play"})) || (Has(words, {"super"}) && Has(words, {"star"}))) {
    return ColumnRole::AddOn;
  }
  if (Has(words, {"powerball", "megaball", "thunderball", "cashball", "star", "stars", "lucky", "luckystar",
                  "luckystars", "euronumber", "euronumbers", "eurozahl", "eurozahlen", "grand", "estrella",
                  "estrellas", "etoile", "etoiles", "stern", "sterne"}) ||
      (Has(words, {"mega", "power", "thunder", "cash"}) && Has(words, {"ball", "balls"})) ||
      (Has(words, {"euro"}) && ball)) {
    return ColumnRole::Extra;
  }
  if (HasPart(words, {"bonus", "zusatz", "superzahl", "complementa", "complementi", "supplementa"}) ||
      Has(words, {"extra", "additional", "supplementary", "supp", "bb", "jolly", "chance", "reintegro",
                  "compl"})) {
    return ColumnRole::Bonus;
  }
  if (HasPart(words, {"datum"}) || Has(words, {"date", "dates", "dated", "day", "fecha", "data", "jour"})) {
    return ColumnRole::Date;
  }
  if (HasPart(words, {"drawno", "drawnumber", "ballset", "jackpot", "winner", "gewinner", "ziehung"}) ||
      Has(words, {"draw", "draws", "set", "machine", "prize", "prizes", "sequence", "seq", "id", "index",
                  "week", "total", "sum", "game", "raffle", "count", "year", "month", "tirage", "sorteo",
                  "concorso", "gagnants", "ganadores", "vincitori", "rang", "rank", "code", "time", "amount",
                  "sales", "ticket", "tickets", "semaine", "woche", "semana", "jahr", "annee", "ano", "anno"})) {
    return ColumnRole::NotANumber;
  }
  const bool index = HasIndex(words);
  const bool counterWord = Has(words, {"#", "no", "nr", "nbr", "number", "num", "numero", "nummer", "n"});
  if (index) {
    if (counterWord || words.size() == 1 || (words.size() == 2 && Has(words, {"st", "nd", "rd", "th", "e", "er", "eme", "te"})) ||
        Has(words, {"ball", "balls", "b", "boule", "boules", "zahl", "zahlen", "gewinnzahl", "lottozahl", "kugel",
                    "bola", "bolas", "estratto", "numeri", "numeros", "numbers", "drawn", "winning", "main",
                    "white", "nombre", "num", "cifra"})) {
      return ColumnRole::Number;
    }
    return ColumnRole::Unnamed;
  }
  if (counterWord) return ColumnRole::NotANumber;
  return ColumnRole::Unnamed;
}

bool ChoiceFitsRows(const ColumnChoice& choice, const std::vector<std::vector<std::string>>& rows) {
  int seen = 0;
  for (const auto& row : rows) {
    const auto values = RowValues(row, choice.numberColumns);
    if (!values) continue;
    ++seen;
    std::set<int> distinct;
    for (const int v : *values) {
      if (v < 1 || v > kHighestNumber || !distinct.insert(v).second) return false;
    }
    if (choice.bonusColumn >= 0 && static_cast<size_t>(choice.bonusColumn) < row.size()) {
      const std::string& cell = row[static_cast<size_t>(choice.bonusColumn)];
      const auto bonus = WholeNumber(cell);
      if (!cell.empty() && (!bonus || *bonus > kHighestNumber)) return false;
    }
    std::set<int> extras;
    for (const int c : choice.extraColumns) {
      if (static_cast<size_t>(c) >= row.size() || row[static_cast<size_t>(c)].empty()) continue;
      const auto extra = WholeNumber(row[static_cast<size_t>(c)]);
      if (!extra || *extra < 1 || *extra > kHighestNumber || !extras.insert(*extra).second) return false;
    }
  }
  return seen > 0;
}

namespace {

// How the last `count` numbers of a cell stand to the ones before them over
// the rows: beyond chance below them (a second drum of its own, smaller
// range), or apart from their order (drawn apart, from the same drum or
// another).
struct CellTail {
  bool smallerDrum = false;
  bool apart = false;
};

CellTail TailOfCell(const std::vector<int>& cell, size_t count, const std::vector<std::vector<std::string>>& rows) {
  CellTail tail;
  if (cell.size() < count + 5) return tail;
  const std::vector<int> lead(cell.begin(), cell.end() - static_cast<long>(count));
  const std::vector<int> last(cell.end() - static_cast<long>(count), cell.end());
  int leadTop = 0;
  int lastTop = 0;
  bool ascending = true;
  bool broken = false;
  std::set<std::vector<int>> distinct;
  for (const auto& row : rows) {
    const auto a = RowValues(row, lead);
    const auto b = RowValues(row, last);
    if (!a || !b) continue;
    distinct.insert(*a);
    for (const int v : *a) leadTop = std::max(leadTop, v);
    for (const int v : *b) lastTop = std::max(lastTop, v);
    ascending = ascending && Ascending(*a);
    broken = broken || b->front() <= a->back();
  }
  const auto seen = static_cast<double>(distinct.size());
  if (seen == 0 || lastTop < 1) return tail;
  // Drawn with the others from one drum, the last numbers would reach as
  // high as they do.
  tail.smallerDrum = lastTop < leadTop &&
                     std::pow(ChanceAtOrBelow(lastTop, leadTop, static_cast<int>(count)), seen) < kBeyondChance;
  tail.apart = ascending && broken;
  return tail;
}

}  // namespace

Status FindNumberColumns(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<size_t>& lines, int dateColumn, const ColumnHints& hints,
                         NumberColumnsFound& found) {
  found = NumberColumnsFound{};
  const size_t columns = names.size();
  std::vector<int> named;      // named as drawn numbers
  std::vector<int> bonuses;    // named as a bonus
  std::vector<int> extras;     // named for a second drum
  std::vector<int> unnamed;    // numbers without a telling name
  std::vector<int> counters;   // ... that step evenly, as a count of lines does
  std::vector<ColumnStats> stats(columns);
  const int half = static_cast<int>(rows.size()) / 2;
  for (size_t c = 0; c < columns; ++c) stats[c] = StatsOf(rows, c);

  const bool given = !hints.numberColumns.empty();
  for (size_t c = 0; c < columns; ++c) {
    const int column = static_cast<int>(c);
    const ColumnStats& s = stats[c];
    if (column == dateColumn) continue;
    const bool chosen = std::find(hints.numberColumns.begin(), hints.numberColumns.end(), column) !=
                            hints.numberColumns.end() ||
                        std::find(hints.extraColumns.begin(), hints.extraColumns.end(), column) !=
                            hints.extraColumns.end() ||
                        column == hints.bonusColumn;
    if (given || hints.bonusColumn >= 0) {
      if (chosen) continue;
    }
    ColumnRole role = RoleOfName(names[c]);
    // Into a game without a second drum, a column named for one is its bonus.
    if (role == ColumnRole::Extra && hints.extraCount == 0) role = ColumnRole::Bonus;
    auto leave = [&](const char* reason) { found.leftOut.push_back({column, reason}); };
    if (given) {
      leave("not one of the columns chosen");
      continue;
    }
    if (s.filled == 0) {
      leave("it is empty");
      continue;
    }
    switch (role) {
      case ColumnRole::NotANumber: leave("its name says it is not a drawn number"); continue;
      case ColumnRole::AddOn: leave("its name says it belongs to an add-on game, not to the drawing"); continue;
      case ColumnRole::Extra:
        if (s.numbers * 2 <= s.filled) {
          leave("it holds no numbers of a drawing");
        } else {
          extras.push_back(column);
        }
        continue;
      case ColumnRole::Date: leave("it holds dates"); continue;
      case ColumnRole::Number:
        if (s.inRange * 2 <= s.filled) {
          const std::string cell = rows[static_cast<size_t>(s.firstOther)][c];
          return Status::Fail(Format("The column %s is named as drawn numbers, but line %zu holds %s there, "
                                     "which is not a number from 1 to %d.",
                                     Quoted(names[c]).c_str(), lines[static_cast<size_t>(s.firstOther)],
                                     Quoted(cell).c_str(), kHighestNumber));
        }
        named.push_back(column);
        continue;
      case ColumnRole::Bonus:
        if (hints.noBonus) {
          leave("no bonus is taken");
        } else if (s.numbers * 2 <= s.filled) {
          leave("it holds no numbers of a drawing");
        } else {
          bonuses.push_back(column);
        }
        continue;
      case ColumnRole::Unnamed: break;
    }
    if (s.filled <= half && s.numbers == s.filled) {
      // Numbers in a few rows only: perhaps a number the game drew only
      // from a date on, perhaps something else; taken or left, it is asked.
      unnamed.push_back(column);
      counters.push_back(column);
      continue;
    }
    if (s.filled <= half || s.numbers * 2 <= s.filled) {
      leave(s.dates * 2 > s.filled ? "it holds dates" : "it holds no numbers of a drawing");
      continue;
    }
    if (s.evenSteps && s.filled >= kCounterRows) {
      leave("it counts the lines");
      continue;
    }
    unnamed.push_back(column);
    if (s.evenSteps) counters.push_back(column);
  }
  // Where the names say which columns are the numbers, a column without a
  // telling name may as well be something else: left out, or asked.
  if (named.size() >= 5) counters = unnamed;

  // The second drum: the columns named for it; where the numbers share one
  // cell, the last numbers of the cell when the game says it draws them, or
  // when they stay below the others beyond chance. Last numbers of a cell
  // that are only apart from the others' order may be a bonus as well as a
  // second drum: both readings are offered.
  std::vector<int> apartTail;  // the last numbers of a cell drawn apart, not known from what
  if (!given) {
    const std::vector<int>* cell = nullptr;
    for (const std::vector<int>& group : hints.cells) {
      if (!group.empty() && std::all_of(group.begin(), group.end(), [&](int c) {
            return std::find(named.begin(), named.end(), c) != named.end();
          })) {
        cell = &group;
      }
    }
    auto takeTail = [&](size_t count) {
      std::vector<int> tail(cell->end() - static_cast<long>(count), cell->end());
      named.erase(std::remove_if(named.begin(), named.end(),
                                 [&](int c) { return std::find(tail.begin(), tail.end(), c) != tail.end(); }),
                  named.end());
      extras.insert(extras.begin(), tail.begin(), tail.end());
    };
    if (hints.extraCount > 0) {
      const size_t wanted = static_cast<size_t>(hints.extraCount);
      if (extras.size() < wanted && cell && cell->size() >= wanted - extras.size() + 5) {
        takeTail(wanted - extras.size());
      }
      if (extras.size() != wanted) {
        return Status::Fail(Format("The game draws %d %s of a second drum, but the file has %s for %s.",
                                   hints.extraCount, hints.extraCount == 1 ? "number" : "numbers",
                                   extras.empty() ? "no column" : Format("%zu columns", extras.size()).c_str(),
                                   hints.extraCount == 1 ? "it" : "them"));
      }
    } else if (hints.extraCount < 0 && extras.empty() && bonuses.empty() && cell) {
      for (const size_t count : {size_t{2}, size_t{1}}) {
        if (TailOfCell(*cell, count, rows).smallerDrum) {
          takeTail(count);
          break;
        }
      }
      for (const size_t count : {size_t{2}, size_t{1}}) {
        if (!extras.empty() || !apartTail.empty() || !TailOfCell(*cell, count, rows).apart) continue;
        apartTail.assign(cell->end() - static_cast<long>(count), cell->end());
      }
    }
    if (extras.size() > static_cast<size_t>(kMaxExtraNumbers)) {
      return Status::Fail(Format("The file has %zu columns of a second drum; a game draws 1 or 2.", extras.size()));
    }
  }

  // The readings: every unnamed column of numbers is a number or the bonus,
  // except that one stepping evenly may be a count of the lines.
  std::vector<ColumnChoice> choices;
  auto add = [&](ColumnChoice choice) {
    std::sort(choice.numberColumns.begin(), choice.numberColumns.end());
    if (choice.extraColumns.empty()) choice.extraColumns = extras;
    const size_t k = choice.numberColumns.size();
    if (k < 5 || k > 7) return;
    if (hints.pickSize != 0 && k != static_cast<size_t>(hints.pickSize)) return;
    if (std::find(choices.begin(), choices.end(), choice) == choices.end()) choices.push_back(choice);
  };
  if (given) {
    ColumnChoice choice;
    choice.numberColumns = hints.numberColumns;
    choice.extraColumns = hints.extraColumns;
    if (choice.extraColumns.empty() && hints.extraCount != 0) {
      // The second drum is not said: the columns named for it.
      for (const auto& left : found.leftOut) {
        if (RoleOfName(names[static_cast<size_t>(left.column)]) == ColumnRole::Extra) {
          choice.extraColumns.push_back(left.column);
        }
      }
    }
    found.leftOut.erase(std::remove_if(found.leftOut.begin(), found.leftOut.end(),
                                       [&](const ColumnLeftOut& l) {
                                         return std::find(choice.extraColumns.begin(), choice.extraColumns.end(),
                                                          l.column) != choice.extraColumns.end();
                                       }),
                        found.leftOut.end());
    if (hints.bonusColumn >= 0) {
      choice.bonusColumn = hints.bonusColumn;
    } else if (!hints.noBonus) {
      // The bonus is not said: the one named so, if any.
      for (const auto& left : found.leftOut) {
        const ColumnRole named = RoleOfName(names[static_cast<size_t>(left.column)]);
        if (named == ColumnRole::Bonus || (named == ColumnRole::Extra && hints.extraCount == 0)) {
          choice.bonusColumn = left.column;
          break;
        }
      }
      found.leftOut.erase(std::remove_if(found.leftOut.begin(), found.leftOut.end(),
                                         [&](const ColumnLeftOut& l) { return l.column == choice.bonusColumn; }),
                          found.leftOut.end());
    }
    std::sort(choice.numberColumns.begin(), choice.numberColumns.end());
    choices.push_back(choice);
  } else {
    const size_t optional = std::min<size_t>(counters.size(), 4);
    for (size_t mask = 0; mask < (size_t{1} << optional); ++mask) {
      std::vector<int> used;
      for (const int c : unnamed) {
        const auto at = std::find(counters.begin(), counters.begin() + static_cast<long>(optional), c);
        if (at != counters.begin() + static_cast<long>(optional) &&
            (mask & (size_t{1} << (at - counters.begin()))) != 0) {
          continue;  // left out as a count
        }
        used.push_back(c);
      }
      std::vector<int> all = named;
      all.insert(all.end(), used.begin(), used.end());
      std::sort(all.begin(), all.end());
      if (hints.bonusColumn >= 0) {
        add({all, hints.bonusColumn, {}});
        continue;
      }
      if (!bonuses.empty()) {
        for (const int b : bonuses) add({all, b, {}});
        continue;
      }
      add({all, -1, {}});
      if (!apartTail.empty() && all.size() > apartTail.size() &&
          std::equal(apartTail.begin(), apartTail.end(), all.end() - static_cast<long>(apartTail.size()))) {
        // The last numbers of the cell drawn apart: a second drum, or one
        // of them the bonus.
        std::vector<int> numbers(all.begin(), all.end() - static_cast<long>(apartTail.size()));
        add({numbers, -1, apartTail});
        if (!hints.noBonus && apartTail.size() == 1) add({numbers, apartTail.front(), {}});
        continue;
      }
      if (!hints.noBonus && !all.empty()) {
        // The last column as the bonus: an unnamed one, or a named number
        // when the pick size given leaves it over.
        const int last = all.back();
        const bool lastUnnamed = std::find(used.begin(), used.end(), last) != used.end();
        if (lastUnnamed || hints.pickSize != 0) {
          std::vector<int> numbers(all.begin(), all.end() - 1);
          add({numbers, last, {}});
        }
      }
    }
  }

  if (choices.empty()) {
    const size_t n = named.size() + unnamed.size();
    if (n == 0 && bonuses.empty()) return Status::Fail("No column of the file holds the numbers of a drawing.");
    if (hints.pickSize != 0) {
      return Status::Fail(Format("The file has %zu columns of numbers%s; a drawing of %d numbers needs %d, or %d "
                                 "with a bonus.",
                                 n, bonuses.empty() ? "" : " besides the bonus", hints.pickSize, hints.pickSize,
                                 hints.pickSize + 1));
    }
    return Status::Fail(Format("The file has %zu columns of numbers; a drawing has 5, 6 or 7.", n));
  }
  if (choices.size() > 1) {
    // Content narrows the readings: those that cannot hold every row go,
    // then those the order of the numbers refutes. If none is left, every
    // reading is put to the player.
    std::vector<ColumnChoice> fitting;
    for (const ColumnChoice& c : choices)
      if (ChoiceFitsRows(c, rows)) fitting.push_back(c);
    std::vector<ColumnChoice> kept;
    for (const ColumnChoice& c : fitting)
      if (!RefutedByOrder(c, fitting, rows)) kept.push_back(c);
    if (!kept.empty()) choices = kept;
  }
  found.choices = choices;
  // A column of numbers that the only reading leaves out is a count.
  if (choices.size() == 1) {
    for (const int c : unnamed) {
      const ColumnChoice& only = choices.front();
      if (c != only.bonusColumn &&
          std::find(only.numberColumns.begin(), only.numberColumns.end(), c) == only.numberColumns.end() &&
          std::find(only.extraColumns.begin(), only.extraColumns.end(), c) == only.extraColumns.end()) {
        found.leftOut.push_back({c, stats[static_cast<size_t>(c)].evenSteps ? "it counts the lines"
                                                                            : "its name does not say it is a drawn number"});
      }
    }
    for (const int b : bonuses) {
      if (b != choices.front().bonusColumn) found.leftOut.push_back({b, "another column is the bonus"});
    }
    std::sort(found.leftOut.begin(), found.leftOut.end(),
              [](const ColumnLeftOut& a, const ColumnLeftOut& b) { return a.column < b.column; });
  }
  return Status::Ok();
}

}  // namespace pelmora
