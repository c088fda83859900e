// Operators' history files: whatever is read holds real dates and numbers
// of the game; its drawings go into a database that is written, read back
// the same, and a second import of the same file adds nothing.
#include <algorithm>
#include <set>

#include "fuzz/fuzz_check.h"
#include "common/draw_date.h"
#include "history/draw_database.h"
#include "history/draw_import.h"

namespace {

bool ReadingHolds(const pelmora::DrawFileReading& reading) {
  std::set<int> columns(reading.numberColumns.begin(), reading.numberColumns.end());
  if (columns.size() != reading.numberColumns.size() || columns.count(reading.dateColumn) != 0) return false;
  if (reading.bonusColumn >= 0 && (columns.count(reading.bonusColumn) != 0 || reading.bonusColumn == reading.dateColumn))
    return false;
  if (reading.pickSize() < 5 || reading.pickSize() > 7 || reading.draws.empty()) return false;
  for (const pelmora::ImportedDraw& d : reading.draws) {
    const pelmora::DrawDate& date = d.record.date;
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.year < 0 || date.year > 99)
      return false;
    if (d.fullYear < pelmora::kFirstImportYear || d.fullYear > pelmora::kLastImportYear) return false;
    for (int i = 0; i < 7; ++i) {
      const int n = d.record.numbers[static_cast<size_t>(i)];
      if (i < reading.pickSize() ? (n < 1 || n > 60) : n != 0) return false;
    }
    if (d.record.bonus < 0 || d.record.bonus > 60 || (!reading.hasBonus() && d.record.bonus != 0)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
