// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A guarantee over chosen drawings only: the drawings a player's filters
// keep, or those that hold the key numbers. Each drawing is seen within the
// wheel: the set of the wheel's positions it holds, as a mask (bit i - 1 for
// position i). A wheel keeps "k over these drawings" when each of them shares
// at least k positions with some row.
//
// The proof is independent of the wheel maker: it lists the k-subsets of
// every row and looks each drawing's k-subsets up among them.
#include <cstdint>
#include <string>
#include <vector>

#include "common/status.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Ok when every drawing shares `match` positions with a row (match 0: always);
// otherwise the reason names the first drawing that none does, as the
// guarantee check does ("the drawing 1-2-3-4-5-6 is not covered"). Rows are
// read as they stand (ticketCount x numbersPerTicket positions, any pick).
Status ProveKeptDrawings(const WheelTable& wheel, int match, const std::vector<uint64_t>& drawings);

// The same over every `ifCount`-subset of the positions 1..numbersToWheel:
// the wheel's own guarantee, for picks the full check does not take.
Status ProveEverySubset(const WheelTable& wheel, int match, int ifCount);

// "The filters keep no drawing with 6 of the numbers, so there is nothing
// to guarantee."
std::string NoKeptDrawingText(int ifCount);

// "3 if 6 over the 1,234 drawings your filters keep: 9 tickets"
std::string KeptGuaranteeText(int match, int ifCount, uint64_t drawings, int tickets);

// The positions of a mask, ascending and joined by "-".
std::string PositionsText(uint64_t drawing);

}  // namespace pelmora
