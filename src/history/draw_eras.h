// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eras of a game: where an operator's file shows that the game changed
// from a date on (its highest number grew, as 6 of 49 became 6 of 59), the
// drawings before and after belong to different games and never go into one
// database together. A change counts only where chance cannot explain it:
// the older part must be long enough that the newer game would have drawn a
// number above the older part's highest with a probability of at least one
// in a million.
#include <cstddef>
#include <vector>

namespace pelmora {

// One era: drawings [first, first + count) of the oldest-first order. Eras
// need not touch: drawings between two eras could belong to either game
// (the older game had not yet shown its highest number, the newer not yet
// gone above it), and belong to neither.
struct EraSpan {
  size_t first = 0;
  size_t count = 0;
  int highestNumber = 0;
};

// The eras of drawings in date order, oldest first, each given by the
// highest number it holds (its numbers and bonus); `drawn` numbers a
// drawing, the bonus counted. One era when the game never changed. The
// change is placed where the drawings are most likely; every place whose
// likelihood is within a factor of a million of the best is possible too,
// and the drawings between the possible places are left between the eras.
std::vector<EraSpan> FindEraSpans(const std::vector<int>& highest, int drawn);

struct DrawFileReading;

// The eras of the drawings read (the highest number growing, or a bonus
// brought in), with the drawings between them that either game could have
// drawn; `eras` and `betweenEras` of the reading are set.
void FindDrawEras(DrawFileReading& reading);

// The chance that a drawing of `drawn` numbers from 1..highest stays at or
// below `below`.
double ChanceAtOrBelow(int below, int highest, int drawn);

}  // namespace pelmora
