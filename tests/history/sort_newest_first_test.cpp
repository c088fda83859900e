// SPDX-License-Identifier: GPL-3.0-or-later
// The newest-first sort against the plain selection sort it must match
// drawing for drawing, on tables where many drawings share a date.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "history/draw_database.h"
#include "support/draws.h"

namespace pelmora {
namespace {

using testing::Date;
using testing::Draw;

// The selection sort: at each position the first drawing of the latest date
// among the rest (only a strictly later date replaces the candidate) changes
// places with the drawing there; `changed` is set by every replacement.
void SelectionSort(DrawDatabase& db) {
  std::vector<DrawRecord>& draws = db.draws;
  for (size_t p = 0; p < draws.size(); ++p) {
    size_t best = p;
    for (size_t i = p; i < draws.size(); ++i) {
      if (IsLater(draws[i].date, draws[best].date)) {
        best = i;
        db.changed = 1;
      }
    }
    std::swap(draws[p], draws[best]);
  }
}

// `count` drawings over `dates` distinct dates (so many share one), each
// told apart by its numbers; the empty date among them when asked.
DrawDatabase Table(std::mt19937& random, int count, int dates, bool withEmptyDate) {
  DrawDatabase db;
  db.kind = 6;
  std::uniform_int_distribution<int> pick(0, dates - 1);
  for (int i = 0; i < count; ++i) {
    const int d = pick(random);
    const DrawDate date = withEmptyDate && d == 0 ? DrawDate{} : Date(d % 12 + 1, d % 28 + 1, (d * 7) % 100);
    db.draws.push_back(Draw(date, {i / 49 % 49 + 1, i % 49 + 1}));
  }
  return db;
}

TEST(SortNewestFirst, GivesTheSelectionSortsOrderAndFlag) {
  std::mt19937 random(19);
  struct Case {
    int count;
    int dates;
    bool emptyDate;
  };
  for (const Case c : {Case{1, 1, false}, Case{2, 1, false}, Case{7, 3, false}, Case{64, 5, true},
                       Case{300, 40, false}, Case{1000, 3, true}, Case{2049, 2049, false}}) {
    for (int round = 0; round < 4; ++round) {
      DrawDatabase table = Table(random, c.count, c.dates, c.emptyDate);
      // Shuffled; sorted already; sorted with the newest moved to the end.
      if (round == 1 || round == 2) SelectionSort(table);
      if (round == 2 && table.draws.size() > 1) std::rotate(table.draws.begin(), table.draws.begin() + 1, table.draws.end());
      if (round == 3) std::reverse(table.draws.begin(), table.draws.end());
      table.changed = 0;
      DrawDatabase expected = table;
      SelectionSort(expected);
      DrawDatabase sorted = table;
      SortNewestFirst(sorted);
      SCOPED_TRACE(::testing::Message() << c.count << " drawings on " << c.dates << " dates, round " << round);
      EXPECT_EQ(sorted.draws, expected.draws);
      EXPECT_EQ(sorted.changed, expected.changed);
    }
  }
}

// A sort that finds nothing to move leaves the flag as it was.
TEST(SortNewestFirst, LeavesTheFlagOfAnOrderedTable) {
  DrawDatabase db;
  db.kind = 5;
  db.draws = {Draw(Date(2, 1, 96), {1}), Draw(Date(2, 1, 96), {2}), Draw(Date(1, 1, 96), {3})};
  db.changed = 1;
  SortNewestFirst(db);
  EXPECT_EQ(db.changed, 1);
  db.changed = 0;
  SortNewestFirst(db);
  EXPECT_EQ(db.changed, 0);
}

}  // namespace
}  // namespace pelmora
