// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact counts over every drawing of a game: for a set of tickets, in how
// many of the C(H, p) drawings of p numbers from 1..H the best ticket matches
// exactly m numbers, m = 0..p.
#include <cstdint>
#include <vector>

#include "common/status.h"

namespace pelmora {

// Games draw from at most this many numbers.
inline constexpr int kMaxCountedNumbers = 63;
// And at most this many numbers a drawing.
inline constexpr int kMaxCountedPick = 7;

// C(n, r); 0 when r < 0 or r > n. Exact for n <= 64 and every r (the
// largest value, C(64, 32), fits 64 bits).
uint64_t Binomial(int n, int r);

// `tickets` holds tickets of `pick` numbers one after the other, each number
// in 1..highest and none twice on a ticket (the order within a ticket does
// not matter). Fails, naming the first offending ticket, otherwise; pick must
// be 1..kMaxCountedPick and highest pick..kMaxCountedNumbers.
//
// On success `bestMatch` has pick + 1 entries: entry m counts the drawings in
// which the best ticket matches exactly m numbers; they sum to C(highest,
// pick). With no tickets every drawing counts under 0.
Status CountBestMatch(const std::vector<int16_t>& tickets, int pick, int highest,
                      std::vector<uint64_t>& bestMatch);

// How CountCoveredDrawings counts: by itself the cheaper way, or one way
// on demand (tests hold the two ways against each other).
enum class CoverCounting { Cheaper, Widening, Walk };

// The drawings in which at least one ticket holds m of the drawn numbers,
// for m in 0..pick (m = 0: every drawing when there is a ticket). Each ticket
// is a mask, bit v - 1 for the number v. The same preconditions as
// CountBestMatch, which it serves; unchecked here.
uint64_t CountCoveredDrawings(const std::vector<uint64_t>& ticketMasks, int pick, int highest,
                              int m, CoverCounting way = CoverCounting::Cheaper);

// The drawings of p numbers from 1..highest with at least `need` of the
// `wheeledCount` numbers of a wheel.
uint64_t CountQualifyingDrawings(int pick, int highest, int wheeledCount, int need);

// Of those drawings (`wheeled` the mask of the wheel's numbers), the ones in
// which some ticket holds m of the drawn numbers: where a guarantee "m if
// need" is kept. Preconditions as CountCoveredDrawings.
uint64_t CountCoveredQualifying(const std::vector<uint64_t>& ticketMasks, int pick, int highest, int m,
                                uint64_t wheeled, int need);

}  // namespace pelmora
