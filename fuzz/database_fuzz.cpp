// SPDX-License-Identifier: GPL-3.0-or-later
// History databases, plain and of the game layout (second drum, prize
// tiers, numbers up to 99): what is read is written back and read again
// unchanged; a refused file leaves the open table as it was.
#include "fuzz/fuzz_check.h"
#include "history/draw_database.h"
#include "history/game_layout.h"

namespace {

pelmora::DrawDatabase OpenDatabase() {
  pelmora::DrawDatabase db;
  db.name = "Open game";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = 1;
  db.changed = 1;
  db.fileName = "open.db6";
  db.draws.push_back({{96, 3, 5}, {1, 2, 3, 4, 5, 6, 0}, 7});
  return db;
}

bool SameTable(const pelmora::DrawDatabase& a, const pelmora::DrawDatabase& b) {
  return a.name == b.name && a.kind == b.kind && a.numbersInLotto == b.numbersInLotto &&
         a.hasBonus == b.hasBonus && a.game == b.game && a.draws == b.draws;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmora::DrawDatabase db = OpenDatabase();
  if (!pelmora::ParseDatabase(pelmora::fuzz::Bytes(data, size), db)) {
    const pelmora::DrawDatabase open = OpenDatabase();
    FUZZ_CHECK(SameTable(db, open) && db.changed == open.changed && db.fileName == open.fileName);
    return 0;
  }
  // Only a game layout's header says "game"; a plain file is written as plain.
  const std::string written = pelmora::FormatDatabase(db);
  const std::string header = written.substr(0, written.find("\r\n"));
  FUZZ_CHECK(pelmora::UsesGameLayout(db) == (header.find(" game", 25) != std::string::npos));
  pelmora::DrawDatabase again = OpenDatabase();
  FUZZ_CHECK(pelmora::ParseDatabase(written, again));
  FUZZ_CHECK(SameTable(db, again));
  FUZZ_CHECK(pelmora::FormatDatabase(again) == written);
  return 0;
}
