// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wheels that a permutation group of the numbers maps onto themselves. Such a
// wheel is a union of orbits of tickets, and it settles every drawing exactly
// when it settles one drawing of each orbit of drawings; so the search works
// on orbits (far fewer than tickets and drawings) and each orbit costs its
// size in tickets. Small covering designs at their best known sizes are very
// often of this kind.
//
// The search is a weighted local search over orbits of tickets: it keeps a
// set of orbits below the smallest cover found so far, swaps an orbit out and
// one that settles an unsettled drawing in, and raises the weight of the
// drawings that stay unsettled so that it never circles for long. The wheel
// it returns is proved by the guarantee check like every made wheel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "wheels/make_wheel.h"

namespace pelmora {

// A permutation group of the numbers 1..N by its generators; generator g maps
// number i + 1 to generators[g][i] + 1.
struct WheelGroup {
  int numbers = 0;
  std::vector<std::vector<int>> generators;
};

// Reads the name of a group of permutations of 1..N (N = `numbers`):
//   cyclic:M        the cycle 1 -> 2 -> ... -> M -> 1, the rest fixed
//   cycles:A,B,...  disjoint cycles of lengths A, B, ... on 1..A, A+1..A+B, ...
//                   turned together, the rest fixed
//   affine:Q[:D]    x -> a x + b over Z_Q (Q prime) on 1..Q (x = 0..Q-1), a in
//                   the subgroup of order D of the units (all of them without
//                   D), the rest fixed
//   psl:Q           PSL(2, Q) (Q prime) on the projective line: 1..Q are
//                   0..Q-1, Q + 1 is infinity; x -> x + 1, x -> a^2 x, x -> -1/x
// Fails with a sentence naming the group when the name is none of these or
// the group does not fit N numbers.
Status ParseWheelGroup(std::string_view name, int numbers, WheelGroup& group);

// The image of a set of numbers (bit i for number i + 1) under generator g.
uint64_t GroupImage(const WheelGroup& group, size_t g, uint64_t set);

// Every member of the orbit of a set of numbers, the set itself first.
std::vector<uint64_t> OrbitOf(const WheelGroup& group, uint64_t set);

struct SubsetOrbit {
  uint64_t first = 0;  // its member lowest in colex order
  uint32_t size = 0;
};

// The orbits of the `size`-subsets of 1..N, in colex order of their first
// members; empty when there are more than kMaxMakeDrawings such subsets.
std::vector<SubsetOrbit> SubsetOrbits(const WheelGroup& group, int size);

// Searches for a small wheel of the request's guarantee that the group maps
// onto itself, as MakeWheel does for any wheel: the same budget of time and
// moves, jobs, seeds, stop at `stopAt` or the lower bound, progress and
// cancel. Refuses what MakeWheel refuses, tickets to start from, and cells
// whose orbits are too many to hold (more than kMaxMakeDrawings tickets).
MakeWheelResult MakeGroupWheel(const MakeWheelRequest& request, const WheelGroup& group,
                               const MakeProgressCallback& progress = {});

}  // namespace pelmora
