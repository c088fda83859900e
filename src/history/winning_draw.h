// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The winning drawing entered by the player joins the open database: the
// table stays newest first and the option date ranges that ended at the
// newest drawing move along with it.
#include "common/draw_table.h"
#include "common/program_state.h"
#include "common/status.h"

namespace pelmora {

// A drawing of that day is already in the table.
bool HasDrawingDated(const DrawDatabase& db, const DrawDate& date);

// Nothing when no database is open. Otherwise each of hotPick, coldPick and
// statistics whose endDate is the newest drawing's date (all three when the
// table is empty) has it moved to the new newest date after winningDraw is
// appended and the table sorted; the first drawing of a table also becomes
// every range's startDate. A full table is refused and nothing changes.
Status AddWinningDraw(ProgramState& state);

}  // namespace pelmora
