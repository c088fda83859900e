// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/winning_draw.h"

#include <algorithm>
#include <array>

#include "history/draw_database.h"

namespace pelmora {

// Puts the entered winning drawing into the open table and moves along the option ranges that
// ended at its newest drawing; the date lookup is a linear scan that AddWinningDraw does not call.
bool HasDrawingDated(const DrawDatabase& db, const DrawDate& date) {
  return std::any_of(db.draws.begin(), db.draws.end(),
                     [&](const DrawRecord& record) { return IsSameDate(record.date, date); });
}

Status AddWinningDraw(ProgramState& state) {
  if (state.databaseOpen == 0) return Status::Ok();
  DrawDatabase& db = state.database;
  const std::array<PickOptions*, 3> ranges = {&state.hotPick, &state.coldPick, &state.statistics};

  // Settled before the append, because afterwards the front record may no longer be the one these
  // endDates matched.
  std::array<bool, 3> atNewest{};
  for (size_t i = 0; i < ranges.size(); ++i) {
    atNewest[i] = db.draws.empty() || IsSameDate(ranges[i]->endDate, db.draws.front().date);
  }
  if (Status added = AppendDraw(db, state.winningDraw); !added) return added;
  SortNewestFirst(db);

  // An entered drawing older than the front leaves this date, and so the ranges, as they were.
  const DrawDate newest = db.draws.front().date;
  for (size_t i = 0; i < ranges.size(); ++i) {
    if (atNewest[i]) ranges[i]->endDate = newest;
  }
  if (db.draws.size() == 1) {
    for (PickOptions* range : ranges) range->startDate = newest;
  }
  return Status::Ok();
}

}  // namespace pelmora
