// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Operator-style history files written from known drawings, in every form
// the import reads: the names of several operators and languages, no names,
// "," ";" and tab, quoting, seven date forms, UTF-8 with or without a mark,
// UTF-16 both ways, Windows-1252, CR LF, LF or CR, counters and other
// columns, numbers sorted or in the order drawn, repeated headers, and games
// that changed from 6 of 49 to 6 of 59. Each file carries its truth: the
// drawings in file order. Header-only, so the fuzz target writes the same
// files from its bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pelmora::corpus {

struct TrueDraw {
  int year = 0;  // with the century
  int month = 0;
  int day = 0;
  std::vector<int> numbers;  // in the order of the file's columns
  int bonus = 0;             // 0: the game has no bonus
  std::vector<int> extra;    // the second drum's numbers; empty without one
};

struct CorpusFile {
  std::string bytes;
  std::string form;  // what kind of file it is, for the report
  int pickSize = 0;
  bool hasBonus = false;
  std::vector<TrueDraw> draws;  // in file order
  // Where the game changed: the first drawing (in date order) of the newer
  // game, and the ranges; 0 when one game.
  int changeAt = -1;
  // Games with a second drum: its count and range, the game's name and
  // second drum's name as the presets give them, and whether every number
  // of a drawing shares one cell.
  int extraCount = 0;
  int numbersInLotto = 0;
  int extraHighest = 0;
  std::string game;
  std::string extraName;
  bool oneCell = false;
};

// Picks 0..n-1; the corpus test feeds a seeded generator, the fuzz target
// its bytes.
using Chooser = std::function<uint32_t(uint32_t)>;

namespace detail {

inline std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

inline const char* MonthName(int m) {
  static const char* const k[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
  return k[m - 1];
}

inline int DaysIn(int y, int m) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : k[m - 1];
}

inline void NextWeek(int& y, int& m, int& d) {
  d += 7;
  while (d > DaysIn(y, m)) {
    d -= DaysIn(y, m);
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
}

// A date in one of the seven forms.
inline std::string DateText(int form, const TrueDraw& t) {
  char b[48];
  switch (form) {
    case 0: std::snprintf(b, sizeof b, "%s %d, %d", MonthName(t.month), t.day, t.year); break;
    case 1: std::snprintf(b, sizeof b, "%d/%d/%d", t.day, t.month, t.year); break;
    case 2: std::snprintf(b, sizeof b, "%02d/%02d/%d", t.month, t.day, t.year); break;
    case 3: std::snprintf(b, sizeof b, "%d-%02d-%02d", t.year, t.month, t.day); break;
    case 4: std::snprintf(b, sizeof b, "%02d.%02d.%d", t.day, t.month, t.year); break;
    case 5: {
      std::string m = MonthName(t.month);
      std::snprintf(b, sizeof b, "%02d-%s-%s", t.day, m.substr(0, 3).c_str(), Two(t.year).c_str());
      break;
    }
    default: std::snprintf(b, sizeof b, "%d-%02d-%02d 20:00:00", t.year, t.month, t.day); break;
  }
  return b;
}

inline void Utf8To(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-8 text (code points below U+0800 and U+20AC) in another encoding.
inline std::string Encode(const std::string& utf8, int encoding) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      codes.push_back(c);
      ++i;
    } else if ((c & 0xE0) == 0xC0) {
      codes.push_back(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
      i += 2;
    } else {
      codes.push_back(((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                      (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu));
      i += 3;
    }
  }
  std::string out;
  switch (encoding) {
    case 0: return utf8;
    case 1: return "\xEF\xBB\xBF" + utf8;
    case 2:
    case 3:
      out = encoding == 2 ? "\xFF\xFE" : "\xFE\xFF";
      for (const uint32_t c : codes) {
        const char lo = static_cast<char>(c & 0xFF);
        const char hi = static_cast<char>(c >> 8);
        if (encoding == 2) {
          out.push_back(lo);
          out.push_back(hi);
        } else {
          out.push_back(hi);
          out.push_back(lo);
        }
      }
      return out;
    default:
      for (const uint32_t c : codes) out.push_back(static_cast<char>(c == 0x20AC ? 0x80 : c));
      return out;
  }
}

}  // namespace detail

inline const char* const kEncodingNames[] = {"UTF-8", "UTF-8 with mark", "UTF-16LE", "UTF-16BE", "cp1252"};

// One file; `pick` makes every choice.
inline CorpusFile MakeCorpusFile(const Chooser& pick) {
  using namespace detail;
  CorpusFile file;
  // A game that grew from 49 to 59 numbers, or came to draw 6 numbers instead of 5.
  const uint32_t change = pick(8) == 0 ? 1 + pick(3) : 0;
  const bool changes = change == 1 || change == 2;
  const bool pickChange = change == 3;
  file.pickSize = changes || pickChange ? 6 : static_cast<int>(5 + pick(2));
  file.hasBonus = changes || pick(3) != 0;
  const bool secondDrum = file.hasBonus && pick(4) == 0;
  const int highest = changes ? 59 : pickChange ? 49 : static_cast<int>(36 + pick(24));
  const int oldHighest = 49;
  const int rows = changes || pickChange ? static_cast<int>(30 + pick(20)) : static_cast<int>(1 + pick(40));
  const int oldRows = changes || pickChange ? static_cast<int>(16 + pick(8)) : 0;
  const bool sorted = pick(3) != 0;
  const bool newestFirst = pick(2) != 0;
  const int dateForm = static_cast<int>(pick(7));
  const int names = static_cast<int>(pick(7));  // 0 English, 1 balls, 2 French, 3 German, 4 unnamed, 5 none, 6 Spanish
  const char separators[] = {',', ';', '\t'};
  const char separator = separators[pick(3)];
  const bool quoteAll = pick(4) == 0;
  const int counter = static_cast<int>(pick(4));  // 0 none, 1 "No" by one, 2 "#" by two, 3 "Draw Number"
  const bool jackpot = pick(4) == 0;
  const bool ballSet = pick(5) == 0;  // "Ball Set" / "Machine": small numbers that are no drawn numbers
  const int encoding = static_cast<int>(pick(5));
  const char* const ends[] = {"\r\n", "\n", "\r"};
  const char* end = ends[pick(3)];
  const bool repeatHeader = names != 5 && rows > 4 && pick(6) == 0;

  // The drawings, oldest first.
  int y = static_cast<int>(1980 + pick(45));
  int m = static_cast<int>(1 + pick(12));
  int d = static_cast<int>(1 + pick(28));
  std::vector<TrueDraw> draws;
  for (int r = 0; r < rows; ++r) {
    TrueDraw t;
    t.year = y;
    t.month = m;
    t.day = d;
    const int range = r < oldRows && changes ? oldHighest : highest;
    const int picked = pickChange && r < oldRows ? file.pickSize - 1 : file.pickSize;
    std::vector<int> pool(static_cast<size_t>(range));
    for (int i = 0; i < range; ++i) pool[static_cast<size_t>(i)] = i + 1;
    const int drawn = picked + (file.hasBonus && !secondDrum ? 1 : 0);
    for (int i = 0; i < drawn; ++i) {
      const uint32_t j = static_cast<uint32_t>(i) + pick(static_cast<uint32_t>(range - i));
      std::swap(pool[static_cast<size_t>(i)], pool[j]);
    }
    // The first drawing of the newer game shows a number above the older
    // range: drawings before it cannot be told from the older game's, and
    // the change is where the file first shows it.
    if (changes && r == oldRows && *std::max_element(pool.begin(), pool.begin() + drawn) <= oldHighest) {
      std::swap(pool[0], pool[static_cast<size_t>(range - 1)]);
    }
    t.numbers.assign(pool.begin(), pool.begin() + picked);
    if (sorted) std::sort(t.numbers.begin(), t.numbers.end());
    if (file.hasBonus) t.bonus = secondDrum ? static_cast<int>(1 + pick(static_cast<uint32_t>(range))) : pool[static_cast<size_t>(picked)];
    draws.push_back(t);
    NextWeek(y, m, d);
  }
  if (changes || pickChange) file.changeAt = oldRows;
  if (newestFirst) std::reverse(draws.begin(), draws.end());
  file.draws = draws;

  // The header.
  std::vector<std::string> header;
  if (counter == 1) header.push_back("No");
  if (counter == 2) header.push_back("#");
  if (counter == 3) header.push_back("Draw Number");
  static const char* const kDateNames[] = {"Date", "Draw Date", "Date", "Datum", "Date", "", "Fecha"};
  static const char* const kNumber[] = {"N", "Ball ", "Num\xC3\xA9ro ", "Zahl ", "V", "", "N\xC3\xBAmero "};
  static const char* const kBonus[] = {"Bonus", "Bonus Ball", "Compl\xC3\xA9mentaire", "Zusatzzahl", "", "",
                                       "Complementario"};
  header.push_back(kDateNames[names]);
  for (int i = 0; i < file.pickSize; ++i) {
    header.push_back(kNumber[names] + std::to_string(names == 4 ? i + 2 : i + 1));
  }
  if (file.hasBonus) {
    if (names == 4) {
      header.push_back("V" + std::to_string(file.pickSize + 2));
    } else {
      header.push_back(kBonus[names]);
    }
  }
  if (jackpot) header.push_back(names == 3 ? "Jackpot \xE2\x82\xAC" : "Jackpot");
  const bool setColumn = ballSet && names != 4 && names != 5;  // only where it has a name
  if (setColumn) header.push_back(names == 1 ? "Ball Set" : "Machine");

  auto cell = [&](const std::string& text) {
    const bool needs = text.find(separator) != std::string::npos || text.find('"') != std::string::npos;
    if (!quoteAll && !needs) return text;
    std::string q = "\"";
    for (const char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  };
  auto lineOf = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) line.push_back(separator);
      line += cell(cells[i]);
    }
    return line;
  };
  std::string text;
  if (names != 5) text += lineOf(header) + end;
  for (size_t r = 0; r < draws.size(); ++r) {
    if (repeatHeader && r == draws.size() / 2) text += lineOf(header) + end;
    const TrueDraw& t = draws[r];
    std::vector<std::string> cells;
    const int running = newestFirst ? static_cast<int>(draws.size() - r) : static_cast<int>(r + 1);
    if (counter == 1) cells.push_back(std::to_string(running));
    if (counter == 2) cells.push_back(std::to_string(running * 2 - 1));
    if (counter == 3) cells.push_back(std::to_string(1000 + running));
    cells.push_back(DateText(dateForm, t));
    for (const int n : t.numbers) cells.push_back(std::to_string(n));
    if (static_cast<int>(t.numbers.size()) < file.pickSize) cells.push_back("");  // not drawn yet
    if (file.hasBonus) cells.push_back(std::to_string(t.bonus));
    if (jackpot) cells.push_back(std::to_string(1000000 + 250000 * static_cast<int>(r % 7)) + (names == 3 ? " \xE2\x82\xAC" : ""));
    if (setColumn) cells.push_back(std::to_string(1 + pick(8)));
    text += lineOf(cells);
    if (r + 1 < draws.size() || pick(2) == 0) text += end;
  }
  file.bytes = Encode(text, encoding);

  char form[160];
  std::snprintf(form, sizeof form, "names %d, date form %d, %s, %s, pick %d%s%s, %s%s%s", names, dateForm,
                separator == '\t' ? "tab" : separator == ';' ? "semicolon" : "comma", kEncodingNames[encoding],
                file.pickSize, file.hasBonus ? (secondDrum ? " + bonus (second drum)" : " + bonus") : "",
                sorted ? " sorted" : " as drawn", counter ? "counter, " : (setColumn ? "ball set, " : ""),
                changes ? "game changes, " : pickChange ? "5 then 6 numbers, " : "",
                quoteAll ? "quoted" : "plain");
  file.form = form;
  return file;
}

// A file of a game with a second drum, as the operators publish them: every
// number in one cell ("Draw Date,Winning Numbers,Multiplier", the second
// drum's numbers last), the main numbers in one cell and the second drum's
// in columns of their own ("Winning Numbers,Mega Ball"), or a column for
// each number named for its drum ("Ball 1", ..., "Lucky Star 2"). Dates
// from 2026 on, inside every game's present ranges.
inline CorpusFile MakeTwoDrumFile(const Chooser& pick) {
  using namespace detail;
  struct Game {
    const char* name;
    int kind, highest, extraCount, extraHighest;
    const char* extraName;
    const char* columns[2];  // the second drum's columns
  };
  static const Game kGames[] = {
      {"Powerball", 5, 69, 1, 26, "Powerball", {"Powerball", ""}},
      {"Mega Millions", 5, 70, 1, 24, "Mega Ball", {"Mega Ball", ""}},
      {"EuroMillions", 5, 50, 2, 12, "Lucky Stars", {"Lucky Star 1", "Lucky Star 2"}},
      {"EuroJackpot", 5, 50, 2, 12, "Euro Numbers", {"Euro Number 1", "Euro Number 2"}},
      {"Thunderball", 5, 39, 1, 14, "Thunderball", {"Thunderball", ""}},
      {"Daily Grand", 5, 49, 1, 7, "Grand Number", {"Grand Number", ""}},
      {"Australian Powerball", 7, 35, 1, 20, "Powerball", {"Powerball", ""}},
  };
  const Game& game = kGames[pick(7)];
  CorpusFile file;
  file.pickSize = game.kind;
  file.numbersInLotto = game.highest;
  file.extraCount = game.extraCount;
  file.extraHighest = game.extraHighest;
  file.game = game.name;
  file.extraName = game.extraName;
  const int layout = static_cast<int>(pick(3));  // 0 one cell, 1 a cell and the drum's columns, 2 a column each
  file.oneCell = layout == 0;
  const bool multiplier = pick(2) != 0;
  const int rows = static_cast<int>(1 + pick(60));
  const bool newestFirst = pick(2) != 0;
  static const int kForms[] = {2, 3, 1};
  const int dateForm = kForms[pick(3)];
  const char separator = pick(3) == 0 ? ';' : ',';
  const char* end = pick(2) == 0 ? "\r\n" : "\n";

  int y = static_cast<int>(2026 + pick(20));
  int m = static_cast<int>(1 + pick(12));
  int d = static_cast<int>(1 + pick(28));
  std::vector<TrueDraw> draws;
  for (int r = 0; r < rows; ++r) {
    TrueDraw t;
    t.year = y;
    t.month = m;
    t.day = d;
    std::vector<int> pool(static_cast<size_t>(game.highest));
    for (int i = 0; i < game.highest; ++i) pool[static_cast<size_t>(i)] = i + 1;
    for (int i = 0; i < game.kind; ++i) {
      std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(i) + pick(static_cast<uint32_t>(game.highest - i))]);
    }
    t.numbers.assign(pool.begin(), pool.begin() + game.kind);
    std::sort(t.numbers.begin(), t.numbers.end());  // as the operators publish them
    const int first = static_cast<int>(1 + pick(static_cast<uint32_t>(game.extraHighest)));
    t.extra.push_back(first);
    if (game.extraCount == 2) {
      int second = static_cast<int>(1 + pick(static_cast<uint32_t>(game.extraHighest - 1)));
      if (second >= first) ++second;
      t.extra.push_back(second);
      std::sort(t.extra.begin(), t.extra.end());
    }
    draws.push_back(t);
    // Two or three drawings a week.
    for (int k = 0; k < (r % 2 == 0 ? 3 : 4); ++k) {
      if (++d > DaysIn(y, m)) {
        d = 1;
        if (++m > 12) {
          m = 1;
          ++y;
        }
      }
    }
  }
  if (newestFirst) std::reverse(draws.begin(), draws.end());
  file.draws = draws;

  std::vector<std::string> header;
  header.push_back(layout == 2 ? "Date" : "Draw Date");
  if (layout == 2) {
    for (int i = 0; i < game.kind; ++i) header.push_back("Ball " + std::to_string(i + 1));
  } else {
    header.push_back("Winning Numbers");
  }
  if (layout != 0) {
    for (int i = 0; i < game.extraCount; ++i) header.push_back(game.columns[i]);
  }
  if (multiplier) header.push_back("Multiplier");
  auto lineOf = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) line.push_back(separator);
      line += cells[i];
    }
    return line + end;
  };
  std::string text = lineOf(header);
  for (const TrueDraw& t : draws) {
    std::vector<std::string> cells{DateText(dateForm, t)};
    std::string cell;
    for (const int n : t.numbers) {
      if (layout == 2) {
        cells.push_back(std::to_string(n));
      } else {
        cell += (cell.empty() ? "" : " ") + Two(n);
      }
    }
    for (const int e : t.extra) {
      if (layout == 0) {
        cell += " " + Two(e);
      }
    }
    if (layout != 2) cells.push_back(cell);
    if (layout != 0) {
      for (const int e : t.extra) cells.push_back(layout == 1 ? Two(e) : std::to_string(e));
    }
    if (multiplier) cells.push_back(std::to_string(2 + pick(4)));
    text += lineOf(cells);
  }
  file.bytes = text;
  char form[160];
  std::snprintf(form, sizeof form, "%s, layout %d, date form %d, %d rows%s%s", game.name, layout, dateForm, rows,
                multiplier ? ", multiplier" : "", newestFirst ? ", newest first" : "");
  file.form = form;
  return file;
}

}  // namespace pelmora::corpus
