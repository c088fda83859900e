// SPDX-License-Identifier: GPL-3.0-or-later
// Operators' history files: whatever is read holds real dates and numbers
// of the game; its drawings go into a database that is written, read back
// the same, and a second import of the same file adds nothing. Every other
// input is also a file written from known drawings in a form the bytes
// choose: it must read back as those drawings, or be refused or asked.
#include <algorithm>
#include <cstdio>
#include <set>

#include "fuzz/fuzz_check.h"
#include "common/draw_date.h"
#include "history/draw_database.h"
#include "history/draw_import.h"
#include "tests/support/draw_corpus.h"
#include "tests/support/two_drum_oracle.h"

namespace {

bool ReadingHolds(const pelmora::DrawFileReading& reading) {
  std::set<int> columns(reading.numberColumns.begin(), reading.numberColumns.end());
  if (columns.size() != reading.numberColumns.size() || columns.count(reading.dateColumn) != 0) return false;
  if (reading.bonusColumn >= 0 && (columns.count(reading.bonusColumn) != 0 || reading.bonusColumn == reading.dateColumn))
    return false;
  for (const int c : reading.extraColumns) {
    if (columns.count(c) != 0 || c == reading.dateColumn || c == reading.bonusColumn) return false;
  }
  if (reading.extraCount() > 2) return false;
  if (reading.pickSize() < 5 || reading.pickSize() > 7 || reading.draws.empty()) return false;
  for (const pelmora::ImportedDraw& d : reading.draws) {
    const pelmora::DrawDate& date = d.record.date;
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.year < 0 || date.year > 99)
      return false;
    if (d.fullYear < pelmora::kFirstImportYear || d.fullYear > pelmora::kLastImportYear) return false;
    for (int i = 0; i < 7; ++i) {
      const int n = d.record.numbers[static_cast<size_t>(i)];
      const int numbers = reading.pickSize() - (d.oneFewer ? 1 : 0);
      if (i < numbers ? (n < 1 || n > 99) : n != 0) return false;
    }
    if (d.record.bonus < 0 || d.record.bonus > 99 || (!reading.hasBonus() && d.record.bonus != 0)) return false;
    for (size_t i = 0; i < d.record.extra.size(); ++i) {
      const int e = d.record.extra[i];
      if (static_cast<int>(i) < reading.extraCount() ? (e < 1 || e > 99) : e != 0) return false;
    }
  }
  return true;
}

}  // namespace

// The oracle: a file made from known drawings, each choice taken from the
// bytes, reads back as exactly those drawings or is refused or asked.
void CheckKnownFile(const uint8_t* data, size_t size) {
  size_t at = 0;
  const pelmora::corpus::Chooser pick = [&](uint32_t n) -> uint32_t {
    if (n <= 1) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 2; ++i) v = v << 8 | (at < size ? data[at++] : 0);
    return v % n;
  };
  const pelmora::corpus::CorpusFile file = pelmora::corpus::MakeCorpusFile(pick);
  pelmora::DrawFileReading reading;
  if (!pelmora::ReadDrawFile(file.bytes, {}, reading)) return;  // refused or asked, with a sentence
  FUZZ_CHECK(pelmora::SelectEra(reading, pelmora::EraChoice{}));
  if (!reading.unread.empty()) return;  // told line by line
  FUZZ_CHECK(reading.pickSize() == file.pickSize && reading.hasBonus() == file.hasBonus);
  // Every drawing read is one of the file's, as written; all of them unless
  // the import said that the game changed (the bytes choose the numbers, so
  // a file can look like two games).
  const bool told = reading.eras.size() > 1 || !reading.betweenEras.empty() || file.changeAt >= 0;
  FUZZ_CHECK(told || reading.draws.size() == file.draws.size());
  for (const pelmora::ImportedDraw& d : reading.draws) {
    bool found = false;
    for (const pelmora::corpus::TrueDraw& t : file.draws) {
      if (t.year != d.fullYear || t.month != d.record.date.month || t.day != d.record.date.day) continue;
      found = d.record.bonus == t.bonus;
      for (size_t k = 0; k < d.record.numbers.size(); ++k)
        found = found && d.record.numbers[k] == (k < t.numbers.size() ? t.numbers[k] : 0);
      break;
    }
    FUZZ_CHECK(found);
  }
  // Into a database already holding drawings, without a bonus, of a
  // smaller range: what is added fits it, nothing is added twice.
  pelmora::DrawDatabase db;
  db.kind = static_cast<int16_t>(file.pickSize);
  db.numbersInLotto = static_cast<int16_t>(std::max(file.pickSize, reading.highestNumber - 1));
  db.hasBonus = 0;
  db.draws.push_back(reading.draws.front().record);
  db.draws.front().bonus = 0;
  const pelmora::ImportPlan plan = pelmora::PlanImport(db, reading);
  FUZZ_CHECK(plan.added.size() + static_cast<size_t>(plan.skipped) + plan.refused.size() == reading.draws.size());
  for (const pelmora::ImportedDraw& d : plan.added) {
    FUZZ_CHECK(d.record.bonus == 0);
    for (int k = 0; k < file.pickSize; ++k) FUZZ_CHECK(d.record.numbers[static_cast<size_t>(k)] <= db.numbersInLotto);
  }
}

// The same for a file of a game with a second drum, its choices taken from
// the bytes after the first.
void CheckKnownTwoDrumFile(const uint8_t* data, size_t size) {
  size_t at = 1;
  const pelmora::corpus::Chooser pick = [&](uint32_t n) -> uint32_t {
    if (n <= 1) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 2; ++i) v = v << 8 | (at < size ? data[at++] : 0);
    return v % n;
  };
  const pelmora::corpus::CorpusFile file = pelmora::corpus::MakeTwoDrumFile(pick);
  const std::string fault = pelmora::corpus::CheckTwoDrumFile(file);
  if (!fault.empty()) std::fprintf(stderr, "%s: %s\n", file.form.c_str(), fault.c_str());
  FUZZ_CHECK(fault.empty());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte's lowest bit chooses the kind of known file.
  if (size > 0 && (data[0] & 1) != 0) {
    CheckKnownTwoDrumFile(data, size);
  } else {
    CheckKnownFile(data, size);
  }
  pelmora::DrawFileReading reading;
  // The first byte, when it is 5, 6 or 7, is the pick size the player gives.
  pelmora::DrawFileHints hints;
  std::string_view text = pelmora::fuzz::Bytes(data, size);
  if (!text.empty() && text[0] >= 5 && text[0] <= 7) {
    hints.pickSize = text[0];
    text.remove_prefix(1);
  }
  if (!pelmora::ReadDrawFile(text, hints, reading)) return 0;
  FUZZ_CHECK(ReadingHolds(reading));
  FUZZ_CHECK(hints.pickSize == 0 || reading.pickSize() == hints.pickSize);

  pelmora::DrawDatabase db;
  db.kind = static_cast<int16_t>(reading.pickSize());
  db.numbersInLotto = 60;
  db.hasBonus = reading.hasBonus() ? 1 : 0;
  if (reading.hasExtra()) {
    db.numbersInLotto = 99;
    db.game.extraCount = static_cast<int16_t>(reading.extraCount());
    db.game.extraHighest = 99;
    db.game.extraName = "Second Drum";
  }
  const pelmora::ImportPlan plan = pelmora::PlanImport(db, reading);
  FUZZ_CHECK(plan.added.size() + static_cast<size_t>(plan.skipped) + plan.refused.size() == reading.draws.size());
  pelmora::ApplyImport(db, plan);
  FUZZ_CHECK(db.draws.size() == plan.added.size());
  for (size_t i = 1; i < db.draws.size(); ++i) FUZZ_CHECK(!pelmora::IsLater(db.draws[i].date, db.draws[i - 1].date));

  pelmora::DrawDatabase again;
  FUZZ_CHECK(pelmora::ParseDatabase(pelmora::FormatDatabase(db), again));
  FUZZ_CHECK(again.draws == db.draws);
  const pelmora::ImportPlan second = pelmora::PlanImport(again, reading);
  FUZZ_CHECK(second.added.empty());
  return 0;
}
