// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_games.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "common/draw_date.h"
#include "common/text_format.h"
#include "history/draw_eras.h"
#include "history/draw_import.h"

namespace pelmora {

namespace {

// Matches the drawings of a file with games whose ranges are known beforehand. KnownGames holds
// the dated ranges of two games, and FindKnownEra looks a database or a preset up in them.
// TakeKnownEra uses the dates found to cut a reading down to the database's era, while
// FittingPresets uses them to judge a preset by the drawings of its own period. Dates are compared
// as whole numbers with the century in them, and a preset is dropped when its drawings stay too
// low for its range.
constexpr double kOneInAMillion = 1e-6;

// Year, month and day as one number that sorts like the date: November 5, 1997 becomes 19971105.
int64_t Key(int year, int month, int day) { return static_cast<int64_t>(year) * 10000 + month * 100 + day; }

int64_t KeyOf(const ImportedDraw& d) { return Key(d.fullYear, d.record.date.month, d.record.date.day); }

int64_t KeyOf(const KnownGameEra& era) { return Key(era.year, era.month, era.day); }

// The year is cut to two digits, 2015 to 15, so this form serves for the sentences; the
// comparisons use the key.
DrawDate DateOf(const KnownGameEra& era) {
  DrawDate date;
  date.year = static_cast<int16_t>(era.year % 100);
  date.month = static_cast<int8_t>(era.month);
  date.day = static_cast<int8_t>(era.day);
  return date;
}

// "5 of 70 and a Mega Ball of 1 to 24".
std::string RangesText(const KnownGame& game, const KnownGameEra& era) {
  return Format("%d of 1 to %d and %s %s of 1 to %d", era.kind, era.numbersInLotto,
                era.extraCount == 1 ? "a" : "two", game.extraName, era.extraHighest);
}

// Letters only, small, without a plural "s": "Lucky Star 1" and "Lucky
// Stars" alike.
std::string DrumWord(const std::string& name) {
  // "Mega Ball" becomes "megaball", and "Lucky Stars 2" becomes "luckystar". A name without
  // letters gives an empty word. The cast to unsigned char is needed because isalpha and tolower
  // are undefined for negative values.
  std::string word;
  for (const char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c))) word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (!word.empty() && word.back() == 's') word.pop_back();
  return word;
}

// The first day after the era, or none for the newest.
int64_t EndKey(const KnownGame& game, size_t era) {
  // The end is not part of the era: callers keep keys below it. For the newest era a far-off date
  // stands in.
  return era + 1 < game.eras.size() ? KeyOf(game.eras[era + 1]) : Key(9999, 12, 31);
}

}  // namespace

// The eras of a game must stay in date order, as an era ends where the next in the list begins.
// The numbers of a row are the first day (year, month, day), the pick size, the highest number,
// the second drum's count and its highest number. The list is built once and lives on, so pointers
// into it stay valid.
const std::vector<KnownGame>& KnownGames() {
  // Each era from the first drawing of its ranges.
  static const std::vector<KnownGame> games = {
      {"Powerball",
       "Powerball",
       {{1992, 4, 22, 5, 45, 1, 45},
        {1997, 11, 5, 5, 49, 1, 42},
        {2002, 10, 9, 5, 53, 1, 42},
        {2005, 8, 31, 5, 55, 1, 42},
        {2009, 1, 7, 5, 59, 1, 39},
        {2012, 1, 18, 5, 59, 1, 35},
        {2015, 10, 7, 5, 69, 1, 26}}},
      {"Mega Millions",
       "Mega Ball",
       {{2002, 5, 17, 5, 52, 1, 52},
        {2005, 6, 22, 5, 56, 1, 46},
        {2013, 10, 22, 5, 75, 1, 15},
        {2017, 10, 31, 5, 70, 1, 25},
        {2025, 4, 8, 5, 70, 1, 24}}},
  };
  return games;
}

// The drum's name and all four numbers have to agree. A Powerball database of 5 of 59 and 1 of 35
// finds the era of 2012, while 1 of 39 finds the one of 2009. No two eras of a game in the table
// have the same ranges, so the first match is the only one.
KnownEraOf FindKnownEra(int kind, int numbersInLotto, const GameRules& rules) {
  for (const KnownGame& game : KnownGames()) {
    if (!rules.hasExtra() || DrumWord(rules.extraName) != DrumWord(game.extraName)) continue;
    for (size_t i = 0; i < game.eras.size(); ++i) {
      const KnownGameEra& era = game.eras[i];
      if (era.kind == kind && era.numbersInLotto == numbersInLotto && era.extraCount == rules.extraCount &&
          era.extraHighest == rules.extraHighest) {
        return {&game, i};
      }
    }
  }
  return {};
}

// The reading is changed only after a drawing of the era has been found, so a failure leaves it as
// it was. For a game that is not in the table it returns Ok without a change.
Status TakeKnownEra(DrawFileReading& reading, const DrawDatabase& db) {
  const KnownEraOf known = FindKnownEra(db.kind, db.numbersInLotto, db.game);
  if (!known.game) return Status::Ok();
  const KnownGame& game = *known.game;
  const KnownGameEra& era = game.eras[known.era];
  const int64_t from = KeyOf(era);
  const int64_t end = EndKey(game, known.era);
  std::vector<ImportedDraw> kept;
  size_t left = 0;
  DrawDate leftFrom;
  DrawDate leftTo;
  for (const ImportedDraw& d : reading.draws) {
    const int64_t key = KeyOf(d);
    if (key >= from && key < end) {
      kept.push_back(d);
      continue;
    }
    if (left == 0 || IsEarlier(d.record.date, leftFrom)) leftFrom = d.record.date;
    if (left == 0 || IsLater(d.record.date, leftTo)) leftTo = d.record.date;
    ++left;
  }
  const std::string span = known.era + 1 < game.eras.size()
                               ? Format("from %s until the drawing before %s", FormatDrawDate(DateOf(era)).c_str(),
                                        FormatDrawDate(DateOf(game.eras[known.era + 1])).c_str())
                               : Format("from %s on", FormatDrawDate(DateOf(era)).c_str());
  if (kept.empty()) {
    return Status::Fail(Format("No drawing of the file is of the database's game, %s as drawn %s (%s).", game.name,
                               span.c_str(), RangesText(game, era).c_str()));
  }
  if (left > 0) {
    std::string text = Format("The database's game is %s as drawn %s: %s", game.name, span.c_str(),
                              RangesText(game, era).c_str());
    if (known.era > 0) {
      text += Format("; before, it drew %s", RangesText(game, game.eras[known.era - 1]).c_str());
    }
    if (known.era + 1 < game.eras.size()) {
      text += Format("; from %s, %s", FormatDrawDate(DateOf(game.eras[known.era + 1])).c_str(),
                     RangesText(game, game.eras[known.era + 1]).c_str());
    }
    reading.knownEraText = text + ".";
    reading.otherErasText = Format("Left out as drawings of another era: %zu, from %s to %s.", left,
                                   FormatDrawDate(leftFrom).c_str(), FormatDrawDate(leftTo).c_str());
  }
  reading.otherEras = left;
  reading.draws = std::move(kept);
  // The dates have decided, so what the numbers suggested no longer holds: drawings that lay
  // between two eras are kept or left out by their day like the others.
  reading.betweenEras.clear();
  reading.rangeEras = false;
  reading.extraEras = false;
  // Has to come before the era below is filled, as its dates and highest numbers are taken from
  // this summary. With one era in the list, SelectEra then changes nothing unless it is given
  // dates.
  SummariseReading(reading);
  DrawEra only;
  only.from = reading.oldest;
  only.to = reading.newest;
  only.count = reading.draws.size();
  only.highestNumber = reading.highestNumber;
  only.extraHighest = reading.extraHighest;
  only.hasBonus = reading.hasBonus();
  only.pickSize = reading.pickSize();
  reading.eras = {only};
  return Status::Ok();
}

std::vector<const LottoGame*> FittingPresets(const DrawFileReading& reading) {
  // The second drum's name where the file gives one of a whole column.
  std::string drum;
  if (reading.hasExtra()) {
    const auto c = static_cast<size_t>(reading.extraColumns.front());
    if (c < reading.cellPlaces.size() && reading.cellPlaces[c] == 0) drum = DrumWord(reading.columnNames[c]);
  }
  // The drum's name in the file counts only if a preset has such a drum. A heading that matches
  // none of them rules no preset out.
  bool drumOfAPreset = false;
  for (const LottoGame& game : PresetGames())
    drumOfAPreset = drumOfAPreset || (game.rules.hasExtra() && DrumWord(game.rules.extraName) == drum);

  std::vector<const LottoGame*> fitting;
  for (const LottoGame& game : PresetGames()) {
    if (game.kind != reading.pickSize() || (game.hasBonus != 0) != reading.hasBonus() ||
        game.rules.extraCount != reading.extraCount()) {
      continue;
    }
    if (drumOfAPreset && DrumWord(game.rules.extraName) != drum) continue;
    int64_t from = Key(0, 0, 0);
    int64_t end = Key(9999, 12, 31);
    const KnownEraOf known = FindKnownEra(game.kind, game.numbersInLotto, game.rules);
    if (known.game) {
      from = KeyOf(known.game->eras[known.era]);
      end = EndKey(*known.game, known.era);
    } else if (reading.eras.size() > 1) {
      // The newest era the numbers show (drawings between eras are not in it).
      const DrawEra& newest = reading.eras.back();
      // The era's own date has a two-digit year, so the start is taken from its drawings: it
      // begins far in the future and drops to the earliest full key among them.
      from = Key(9999, 12, 31);
      for (const ImportedDraw& d : reading.draws)
        if (!IsEarlier(d.record.date, newest.from) && !IsLater(d.record.date, newest.to)) from = std::min(from, KeyOf(d));
    }
    size_t seen = 0;
    int top = 0;
    int extraTop = 0;
    bool fits = true;
    for (const ImportedDraw& d : reading.draws) {
      const int64_t key = KeyOf(d);
      if (key < from || key >= end) continue;
      ++seen;
      for (int k = 0; k < game.kind; ++k) top = std::max<int>(top, d.record.numbers[static_cast<size_t>(k)]);
      top = std::max<int>(top, d.record.bonus);
      for (int k = 0; k < game.rules.extraCount; ++k)
        extraTop = std::max<int>(extraTop, d.record.extra[static_cast<size_t>(k)]);
    }
    // A preset without a single drawing in its period does not fit, since nothing in the file
    // speaks for it.
    fits = seen > 0 && top <= game.numbersInLotto && extraTop <= game.rules.extraHighest;
    if (fits) {
      const auto n = static_cast<double>(seen);
      // The chance that n drawings of this game all stay at or below the highest seen. For 5
      // numbers seen up to 59 in a game of 69, one drawing has about 0.445; 17 drawings give about
      // 1.07e-6 and still fit, 18 give about 4.8e-7 and do not. The drums are drawn apart, so the
      // second one's chance is multiplied in.
      double chance = std::pow(ChanceAtOrBelow(top, game.numbersInLotto, game.kind + game.hasBonus), n);
      if (game.rules.hasExtra()) {
        chance *= std::pow(ChanceAtOrBelow(extraTop, game.rules.extraHighest, game.rules.extraCount), n);
      }
      fits = chance >= kOneInAMillion;
    }
    if (fits) fitting.push_back(&game);
  }
  return fitting;
}

}  // namespace pelmora
