// SPDX-License-Identifier: GPL-3.0-or-later
// Wheels a group of the numbers maps onto themselves: the groups read from
// their names, their orbits, and the search reaching designs known to be of
// this kind, proved.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "wheels/best_match_count.h"
#include "wheels/group_wheel.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

WheelGroup Group(const std::string& name, int numbers) {
  WheelGroup group;
  const Status parsed = ParseWheelGroup(name, numbers, group);
  EXPECT_TRUE(parsed.ok()) << parsed.reason();
  return group;
}

struct OrbitCase {
  const char* group;
  int numbers, size;
  uint64_t order;   // of the group: every orbit's size divides it
  size_t orbits;    // 0 when not counted here
};

// Counts by Burnside's lemma: under the 16 turns of 1..16 the 4-sets fall
// into (1820 + 28 + 2 * 4) / 16 = 116 orbits and the 6-sets into
// (8008 + 56) / 16 = 504; PSL(2, q) moves the q + 1 points of the line
// all together, AGL(1, q) fixes what lies past q.
const OrbitCase kOrbitCases[] = {
    {"cyclic:16", 16, 4, 16, 116},     {"cyclic:16", 16, 6, 16, 504}, {"cyclic:15", 17, 1, 15, 3},
    {"cycles:6,6,6", 19, 3, 6, 0},     {"affine:17:8", 18, 5, 136, 0}, {"affine:13", 13, 2, 156, 1},
    {"psl:17", 18, 1, 2448, 1},        {"xor:16", 19, 2, 16, 0},        {"psl:11", 12, 6, 660, 0},      {"psl:13", 15, 4, 1092, 0},
    // Every permutation of 1..4, each with or without the swap of 5 and 6.
    {"perm:(1 2 3 4)(5 6),(1 2)", 7, 3, 48, 0},
};

TEST(GroupWheel, OrbitsSplitTheSubsetsIntoClassesTheGroupKeeps) {
  for (const OrbitCase& c : kOrbitCases) {
    SCOPED_TRACE(std::string(c.group) + " on " + std::to_string(c.numbers) + ", sets of " +
                 std::to_string(c.size));
    const WheelGroup group = Group(c.group, c.numbers);
    const std::vector<SubsetOrbit> orbits = SubsetOrbits(group, c.size);
    if (c.orbits > 0) {
      EXPECT_EQ(orbits.size(), c.orbits);
    }
    std::set<uint64_t> seen;
    uint64_t total = 0;
    for (const SubsetOrbit& orbit : orbits) {
      const std::vector<uint64_t> members = OrbitOf(group, orbit.first);
      ASSERT_EQ(members.size(), orbit.size);
      EXPECT_EQ(c.order % orbit.size, 0u) << orbit.size;
      const std::set<uint64_t> own(members.begin(), members.end());
      for (uint64_t member : members) {
        EXPECT_EQ(std::popcount(member), c.size);
        // No subset lies in two orbits, and each orbit is closed.
        EXPECT_TRUE(seen.insert(member).second);
        for (size_t g = 0; g < group.generators.size(); ++g) EXPECT_TRUE(own.count(GroupImage(group, g, member)));
      }
      total += orbit.size;
    }
    EXPECT_EQ(total, Binomial(c.numbers, c.size));
  }
}

TEST(GroupWheel, NamesOutsideTheKnownGroupsOrTooLargeForTheWheelAreRefused) {
  const struct {
    const char* name;
    int numbers;
    const char* reason;
  } cases[] = {
      {"dihedral:8", 16,
       "The group \"dihedral:8\" is not one of cyclic:M, cycles:A,B,..., affine:Q, affine:Q:D, psl:Q, xor:M and "
       "perm:(a b ...)(...),...."},
      {"xor:12", 16, "The group \"xor:12\" needs a power of 2, not 12."},
      {"xor:32", 20, "moves 32 numbers, more than the 20 of the wheel."},
      {"perm:(1 2)(2 3)", 16, "is not one of"},
      {"perm:(1 2),", 16, "is not one of"},
      {"perm:1 2", 16, "is not one of"},
      {"perm:(1 17)", 16, "The group \"perm:(1 17)\" moves the number 17, outside 1 to 16."},
      {"cyclic:", 16, "The group \"cyclic:\" is not one of"},
      {"cyclic:4:2", 16, "is not one of"},
      {"cycles:9,x", 18, "is not one of"},
      {"cyclic:20", 18, "The group \"cyclic:20\" moves 20 numbers, more than the 18 of the wheel."},
      {"cycles:9,9,1", 18, "moves 19 numbers, more than the 18 of the wheel."},
      {"psl:17", 17, "moves 18 numbers"},
      {"affine:15", 16, "The group \"affine:15\" needs a prime, not 15."},
      {"affine:17:5", 18, "The group \"affine:17:5\" needs a subgroup order that divides 16."},
  };
  for (const auto& c : cases) {
    WheelGroup group;
    const Status parsed = ParseWheelGroup(c.name, c.numbers, group);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_NE(parsed.reason().find(c.reason), std::string::npos) << parsed.reason();
    EXPECT_EQ(parsed.reason().back(), '.');
  }
}

bool MapsOntoItself(const WheelTable& wheel, const WheelGroup& group) {
  std::set<uint64_t> rows;
  const int pick = wheel.header.numbersPerTicket;
  for (size_t at = 0; at < wheel.rows.size(); at += static_cast<size_t>(pick)) {
    uint64_t row = 0;
    for (int i = 0; i < pick; ++i) row |= uint64_t{1} << (wheel.rows[at + static_cast<size_t>(i)] - 1);
    rows.insert(row);
  }
  for (size_t g = 0; g < group.generators.size(); ++g)
    for (uint64_t row : rows)
      if (!rows.count(GroupImage(group, g, row))) return false;
  return rows.size() * static_cast<size_t>(pick) == wheel.rows.size();
}

MakeWheelRequest Request(int numbers, int pick, int match, int ifCount, int stopAt) {
  MakeWheelRequest request;
  request.numbers = numbers;
  request.pick = pick;
  request.match = match;
  request.ifCount = ifCount;
  request.stopAt = stopAt;
  request.seconds = 60;
  request.maxMoves = 2'000'000;
  return request;
}

TEST(GroupWheel, ReachesDesignsKnownToBeInvariantProved) {
  const struct {
    const char* group;
    int numbers, pick, match, ifCount, best;
  } cells[] = {
      // The record for 16 numbers 4 if 4 is a union of orbits of the turns.
      {"cyclic:16", 16, 6, 4, 4, 152},
      // The Steiner system S(5,6,12): one orbit of PSL(2, 11) on the line.
      {"psl:11", 12, 6, 5, 5, 132},
      // 12 numbers 3 if 6, not a t-if-t cell: the even and the odd numbers,
      // one orbit of the turns.
      {"cyclic:12", 12, 6, 3, 6, 2},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.group);
    const WheelGroup group = Group(c.group, c.numbers);
    const MakeWheelResult made = MakeGroupWheel(Request(c.numbers, c.pick, c.match, c.ifCount, c.best), group);
    ASSERT_TRUE(made.status.ok()) << made.status.reason();
    EXPECT_EQ(made.wheel.header.ticketCount, c.best);
    EXPECT_EQ(made.wheel.header.guaranteeMatch, c.match);
    EXPECT_EQ(made.wheel.header.guaranteeIf, c.ifCount);
    EXPECT_TRUE(ProveGuarantee(made.wheel).ok());
    EXPECT_TRUE(MapsOntoItself(made.wheel, group));
  }
}

TEST(GroupWheel, TheSameSeedJobsAndEffortGiveTheSameWheelAndACancelKeepsTheBest) {
  const WheelGroup group = Group("cyclic:17", 18);
  MakeWheelRequest request = Request(18, 6, 4, 4, 0);
  request.seconds = 0;
  request.maxMoves = 3000;
  request.jobs = 2;
  const MakeWheelResult first = MakeGroupWheel(request, group);
  ASSERT_TRUE(first.status.ok()) << first.status.reason();
  EXPECT_EQ(MakeGroupWheel(request, group).wheel.rows, first.wheel.rows);
  EXPECT_TRUE(MapsOntoItself(first.wheel, group));

  request.maxMoves = 0;
  int reports = 0;
  const MakeWheelResult cancelled =
      MakeGroupWheel(request, group, [&](const MakeProgress& progress) {
        EXPECT_GT(progress.tickets, 0);
        return ++reports < 3;
      });
  EXPECT_TRUE(cancelled.cancelled);
  ASSERT_TRUE(cancelled.status.ok()) << cancelled.status.reason();
  EXPECT_TRUE(ProveGuarantee(cancelled.wheel).ok());
}

TEST(GroupWheel, RefusesTicketsToStartFromAndAGroupOfOtherNumbers) {
  MakeWheelRequest request = Request(16, 6, 4, 4, 0);
  EXPECT_EQ(MakeGroupWheel(request, Group("cyclic:12", 15)).status.reason(),
            "The group moves the numbers of a 15-number wheel, not of 16.");
  request.start = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(MakeGroupWheel(request, Group("cyclic:16", 16)).status.reason(),
            "A search by orbits starts from no tickets.");
}

}  // namespace
}  // namespace pelmora
