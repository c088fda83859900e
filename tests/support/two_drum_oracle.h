// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The truth of a two-drum file (MakeTwoDrumFile) held against the import:
// with the game known, the file reads as exactly its drawings, goes into
// the game's database whole, writes back the same and a second import adds
// nothing; read as it stands, it reads the same or asks, and only a file
// whose every drawing ascends through both drums (as a one-drum file's
// would) may read as one drum. Header-only, for the corpus test and the
// fuzz target.
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "draw_corpus.h"
#include "history/draw_database.h"
#include "history/draw_import.h"

namespace pelmora::corpus {

namespace detail {

// Whether the drawing read is the true one of its date: main numbers, then
// the second drum's, or all of them as one drum's numbers.
inline bool SameDrawing(const TrueDraw& t, const ImportedDraw& d, bool oneDrum) {
  if (t.year != d.fullYear || t.month != d.record.date.month || t.day != d.record.date.day) return false;
  std::vector<int> numbers = t.numbers;
  std::vector<int> extra = t.extra;
  if (oneDrum) {
    numbers.insert(numbers.end(), extra.begin(), extra.end());
    extra.clear();
  }
  for (size_t k = 0; k < d.record.numbers.size(); ++k)
    if (d.record.numbers[k] != (k < numbers.size() ? numbers[k] : 0)) return false;
  for (size_t k = 0; k < d.record.extra.size(); ++k)
    if (d.record.extra[k] != (k < extra.size() ? extra[k] : 0)) return false;
  return d.record.bonus == 0;
}

inline std::string SameDrawings(const CorpusFile& file, const DrawFileReading& reading, bool oneDrum) {
  const bool told = reading.eras.size() > 1 || !reading.betweenEras.empty();
  if (!told && reading.draws.size() != file.draws.size()) return "not every drawing was read";
  for (const ImportedDraw& d : reading.draws) {
    bool found = false;
    for (const TrueDraw& t : file.draws) found = found || SameDrawing(t, d, oneDrum);
    if (!found) return "line " + std::to_string(d.line) + " was read as another drawing";
  }
  return "";
}

}  // namespace detail

// "" when the import holds to the truth, else what went wrong.
inline std::string CheckTwoDrumFile(const CorpusFile& file) {
  DrawFileHints hints;
  hints.pickSize = file.pickSize;
  hints.extraCount = file.extraCount;
  DrawFileReading reading;
  if (Status read = ReadDrawFile(file.bytes, hints, reading); !read) {
    // Only the order of day and month may be left open.
    return reading.question.kind == QuestionKind::DateForm ? "" : "refused with the game known: " + read.reason();
  }
  if (!reading.unread.empty()) return "not read: " + reading.unread.front().reason;
  if (reading.pickSize() != file.pickSize || reading.extraCount() != file.extraCount || reading.hasBonus()) {
    return "the columns were taken wrongly";
  }
  if (std::string differs = detail::SameDrawings(file, reading, false); !differs.empty()) return differs;

  DrawDatabase db;
  db.kind = static_cast<int16_t>(file.pickSize);
  db.numbersInLotto = static_cast<int16_t>(file.numbersInLotto);
  db.game.extraCount = static_cast<int16_t>(file.extraCount);
  db.game.extraHighest = static_cast<int16_t>(file.extraHighest);
  db.game.extraName = file.extraName;
  if (!SelectEra(reading, EraChoice{})) return "no era taken";
  const ImportPlan plan = PlanImport(db, reading);
  if (!plan.refused.empty()) return "refused: " + plan.refused.front().reason;
  if (plan.added.size() != reading.draws.size()) return "not every drawing was added";
  ApplyImport(db, plan);
  DrawDatabase again;
  if (!ParseDatabase(FormatDatabase(db), again) || again.draws != db.draws) return "the database did not read back";
  if (!PlanImport(again, reading).added.empty()) return "a second import added drawings";

  DrawFileReading plain;
  if (!ReadDrawFile(file.bytes, {}, plain) || !plain.unread.empty()) return "";  // asked or refused, said
  if (plain.hasExtra()) {
    if (plain.extraCount() != file.extraCount || plain.pickSize() != file.pickSize) return "read as another game";
    return detail::SameDrawings(file, plain, false);
  }
  bool ascending = file.oneCell;
  for (const TrueDraw& t : file.draws) {
    std::vector<int> all = t.numbers;
    all.insert(all.end(), t.extra.begin(), t.extra.end());
    for (size_t k = 1; k < all.size(); ++k) ascending = ascending && all[k - 1] < all[k];
  }
  if (!ascending) return "read as a game of one drum";
  return detail::SameDrawings(file, plain, true);
}

}  // namespace pelmora::corpus
