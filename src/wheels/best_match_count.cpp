// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/best_match_count.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "common/text_format.h"
#include "wheels/subset_tables.h"

// How the counts stay exact and fast. The best ticket matches at least m
// numbers of a drawing exactly when the drawing holds an m-subset of some
// ticket, so the count for exactly m is the difference of two such "covered"
// counts. Covered drawings are counted one of two ways:
//  - few enough: every distinct m-subset of a ticket is widened by every
//    choice of the other p - m numbers, and the distinct drawings so made are
//    counted;
//  - otherwise the uncovered ones are counted by a depth-first walk over
//    ascending prefixes, lowest number first, carrying for each prefix the
//    mask of next numbers that would complete an m-subset of a ticket with
//    it; a covered prefix is never entered, and at the last place the open
//    numbers are counted at once instead of visited. The guarantee check
//    walks its drawings the same way.

namespace pelmora {
namespace {

using Mask = uint64_t;

struct BinomialTable {
  uint64_t value[65][65] = {};
};

constexpr BinomialTable MakeBinomials() {
  BinomialTable table;
  for (int n = 0; n <= 64; ++n) {
    table.value[n][0] = 1;
    for (int r = 1; r <= n; ++r) table.value[n][r] = table.value[n - 1][r - 1] + table.value[n - 1][r];
  }
  return table;
}

constexpr BinomialTable kBinomials = MakeBinomials();

// The numbers lo..hi (inclusive) as a mask; bit v - 1 stands for v.
Mask NumberRange(int lo, int hi) {
  if (lo > hi) return 0;
  const Mask upTo = hi >= 64 ? ~Mask{0} : (Mask{1} << hi) - 1;
  return upTo & ~((Mask{1} << (lo - 1)) - 1);
}

using IndexSet = std::array<int8_t, kMaxCountedPick>;

std::vector<IndexSet> IndexSubsets(int from, int size) { return pelmora::IndexSubsets<kMaxCountedPick>(from, size); }

// The numbers of a mask, ascending.
int Members(Mask mask, std::array<int, 64>& out) {
  int count = 0;
  while (mask != 0) {
    out[count++] = std::countr_zero(mask) + 1;
    mask &= mask - 1;
  }
  return count;
}

// The distinct m-subsets of the tickets, as masks, sorted.
std::vector<Mask> TicketSubsets(const std::vector<Mask>& tickets, int pick, int m) {
  const std::vector<IndexSet> choices = IndexSubsets(pick, m);
  std::vector<Mask> subsets;
  subsets.reserve(tickets.size() * choices.size());
  std::array<int, 64> numbers{};
  for (Mask ticket : tickets) {
    Members(ticket, numbers);
    for (const IndexSet& choice : choices) {
      Mask subset = 0;
      for (int i = 0; i < m; ++i) subset |= Mask{1} << (numbers[choice[i]] - 1);
      subsets.push_back(subset);
    }
  }
  std::sort(subsets.begin(), subsets.end());
  subsets.erase(std::unique(subsets.begin(), subsets.end()), subsets.end());
  return subsets;
}

// Widening every subset by every choice of the remaining places.
uint64_t CountByWidening(const std::vector<Mask>& subsets, int pick, int highest, int m) {
  const int rest = pick - m;
  std::vector<Mask> drawings;
  drawings.reserve(subsets.size() * Binomial(highest - m, rest));
  std::array<int, 64> others{};
  const std::vector<IndexSet> choices = IndexSubsets(highest - m, rest);
  for (Mask subset : subsets) {
    Members(NumberRange(1, highest) & ~subset, others);
    for (const IndexSet& choice : choices) {
      Mask drawing = subset;
      for (int i = 0; i < rest; ++i) drawing |= Mask{1} << (others[choice[i]] - 1);
      drawings.push_back(drawing);
    }
  }
  std::sort(drawings.begin(), drawings.end());
  return static_cast<uint64_t>(std::unique(drawings.begin(), drawings.end()) - drawings.begin());
}


class UncoveredWalk {
 public:
  // Counts the drawings with at least `need` numbers of `wheeled` that hold
  // no m-subset of a ticket (need 0: every drawing qualifies).
  UncoveredWalk(const std::vector<Mask>& subsets, int pick, int highest, int m, Mask wheeled = 0,
                int need = 0)
      : pick_(pick), highest_(highest), m_(m), wheeled_(wheeled), need_(need), table_(Binomial(highest, m - 1)) {
    std::array<int, 64> numbers{};
    for (Mask subset : subsets) {
      Members(subset, numbers);
      uint64_t rank = 0;
      for (int i = 0; i + 1 < m; ++i) rank += Binomial(numbers[i] - 1, i + 1);
      table_.Add(rank, Mask{1} << (numbers[m - 1] - 1));
    }
    if (m >= 2)
      for (int depth = 1; depth <= pick; ++depth) prefixSubsets_[depth] = IndexSubsets(depth - 1, m - 2);
    if (m >= 2 && pick >= 2) {
      // The last two places at once: for each (m-2)-subset S, the pairs
      // (x, completions of S + x) with S + x + y an m-subset of a ticket.
      for (Mask subset : subsets) {
        Members(subset, numbers);
        uint64_t rank = 0;
        for (int i = 0; i + 2 < m; ++i) rank += Binomial(numbers[i] - 1, i + 1);
        pairs_[rank].push_back({numbers[m - 2], Mask{1} << (numbers[m - 1] - 1)});
      }
      twoPlaceSubsets_ = IndexSubsets(pick - 2, m - 2);
      // Dense while the ranks are few, so that the walk need not hash.
      const uint64_t ranks = Binomial(highest, m - 2);
      if (ranks <= kDensePairRanks) {
        densePairs_.assign(ranks, {});
        for (auto& [rank, list] : pairs_) densePairs_[rank] = std::move(list);
        pairs_.clear();
      }
    }
  }

  // With m = 1 the empty prefix already forbids every ticket's numbers.
  uint64_t Count() { return Walk(0, 0, m_ == 1 ? table_.Get(0) : 0, need_); }

 private:
  // The uncovered drawings that begin with the prefix of `depth` numbers
  // ending in `last`, whose completing numbers are `forbid` and which still
  // need `need` wheeled numbers.
  uint64_t Walk(int depth, int last, Mask forbid, int need) {
    const Mask open = ~forbid & NumberRange(last + 1, highest_);
    const int still = pick_ - depth;
    if (std::popcount(open) < still || need > still) return 0;
    if (need > 0 && std::popcount(open & wheeled_) < need) return 0;
    Mask candidates = open & NumberRange(last + 1, highest_ - still + 1);
    if (still == 1) return static_cast<uint64_t>(std::popcount(need > 0 ? candidates & wheeled_ : candidates));
    if (still == 2 && need == 0 && m_ >= 2) return LastTwo(open, candidates);
    uint64_t count = 0;
    while (candidates != 0) {
      const int x = std::countr_zero(candidates) + 1;
      candidates &= candidates - 1;
      value_[depth] = x;
      const int left = need - ((wheeled_ >> (x - 1)) & 1 ? 1 : 0);
      count += Walk(depth + 1, x, forbid | Completions(depth + 1), std::max(left, 0));
    }
    return count;
  }

  // The uncovered drawings of a prefix of p - 2 numbers: each next number x
  // followed by each open number above it that completes no m-subset of a
  // ticket with x and m - 2 numbers of the prefix.
  uint64_t LastTwo(Mask open, Mask candidates) {
    Mask touched = 0;
    for (const IndexSet& subset : twoPlaceSubsets_) {
      uint64_t rank = 0;
      for (int i = 0; i + 2 < m_; ++i) rank += Binomial(value_[static_cast<size_t>(subset[i])] - 1, i + 1);
      const std::vector<std::pair<int, Mask>>* list = nullptr;
      if (!densePairs_.empty()) {
        list = &densePairs_[rank];
      } else if (const auto found = pairs_.find(rank); found != pairs_.end()) {
        list = &found->second;
      }
      if (!list) continue;
      for (const auto& [x, bits] : *list) {
        const Mask bit = Mask{1} << (x - 1);
        if (!(touched & bit)) completing_[static_cast<size_t>(x)] = 0;
        completing_[static_cast<size_t>(x)] |= bits;
        touched |= bit;
      }
    }
    // Every open number above x, less the completions: counted for all x
    // together as the open numbers above each candidate.
    uint64_t count = 0;
    for (Mask bits = candidates; bits != 0; bits &= bits - 1) {
      const int x = std::countr_zero(bits) + 1;
      const Mask above = x >= 64 ? 0 : open & ~((Mask{2} << (x - 1)) - 1);
      Mask after = above;
      if (touched & (Mask{1} << (x - 1))) after &= ~completing_[static_cast<size_t>(x)];
      count += static_cast<uint64_t>(std::popcount(after));
    }
    return count;
  }

  // The completions of the (m-1)-subsets of the prefix value_[0..depth-1]
  // that end in its last value.
  Mask Completions(int depth) const {
    if (m_ < 2 || depth < m_ - 1) return 0;
    const uint64_t top = Binomial(value_[depth - 1] - 1, m_ - 1);
    Mask bits = 0;
    for (const IndexSet& subset : prefixSubsets_[depth]) {
      uint64_t rank = top;
      for (int i = 0; i + 2 < m_; ++i) rank += Binomial(value_[subset[i]] - 1, i + 1);
      bits |= table_.Get(rank);
    }
    return bits;
  }

  const int pick_;
  const int highest_;
  const int m_;
  const Mask wheeled_;
  const int need_;
  CompletionTable table_;
  std::array<std::vector<IndexSet>, kMaxCountedPick + 1> prefixSubsets_;
  std::array<int, kMaxCountedPick> value_{};
  // By colex rank of an (m-2)-subset: the next numbers x with the numbers
  // that complete an m-subset of a ticket with it and x.
  std::unordered_map<uint64_t, std::vector<std::pair<int, Mask>>> pairs_;
  std::vector<std::vector<std::pair<int, Mask>>> densePairs_;
  std::vector<IndexSet> twoPlaceSubsets_;  // (m-2)-subsets of the p-2 prefix places
  std::array<Mask, 65> completing_{};      // by x, valid where LastTwo's `touched` says
  static constexpr uint64_t kDensePairRanks = uint64_t{1} << 20;
};

// Widening is chosen while it makes at most this many drawings.
constexpr uint64_t kWideningLimit = uint64_t{1} << 18;

}  // namespace

uint64_t Binomial(int n, int r) {
  if (n < 0 || r < 0 || r > n || n > 64) return 0;
  return kBinomials.value[n][r];
}

uint64_t CountCoveredDrawings(const std::vector<uint64_t>& ticketMasks, int pick, int highest, int m,
                              CoverCounting way) {
  if (ticketMasks.empty()) return 0;
  const uint64_t all = Binomial(highest, pick);
  if (m <= 0) return all;
  if (m == 1) {
    Mask numbers = 0;
    for (Mask ticket : ticketMasks) numbers |= ticket;
    return all - Binomial(highest - std::popcount(numbers), pick);
  }
  const std::vector<Mask> subsets = TicketSubsets(ticketMasks, pick, m);
  if (m == pick) return subsets.size();
  const bool widen = way == CoverCounting::Cheaper
                         ? subsets.size() * Binomial(highest - m, pick - m) <= kWideningLimit
                         : way == CoverCounting::Widening;
  if (widen)
    return CountByWidening(subsets, pick, highest, m);
  return all - UncoveredWalk(subsets, pick, highest, m).Count();
}

uint64_t CountQualifyingDrawings(int pick, int highest, int wheeledCount, int need) {
  uint64_t count = 0;
  for (int j = std::max(need, 0); j <= pick; ++j)
    count += Binomial(wheeledCount, j) * Binomial(highest - wheeledCount, pick - j);
  return count;
}

uint64_t CountCoveredQualifying(const std::vector<uint64_t>& ticketMasks, int pick, int highest, int m,
                                uint64_t wheeled, int need) {
  if (ticketMasks.empty()) return 0;
  const uint64_t qualifying = CountQualifyingDrawings(pick, highest, std::popcount(wheeled), need);
  if (m <= 0) return qualifying;
  const std::vector<Mask> subsets = TicketSubsets(ticketMasks, pick, m);
  return qualifying - UncoveredWalk(subsets, pick, highest, m, wheeled, need).Count();
}

Status CountBestMatch(const std::vector<int16_t>& tickets, int pick, int highest,
                      std::vector<uint64_t>& bestMatch) {
  if (pick < 1 || pick > kMaxCountedPick)
    return Status::Fail(Format("Tickets of %d numbers cannot be counted; 1 to %d can.", pick,
                               kMaxCountedPick));
  if (highest < pick || highest > kMaxCountedNumbers)
    return Status::Fail(Format("A game of %d numbers from 1 to %d cannot be counted.", pick, highest));
  if (tickets.size() % static_cast<size_t>(pick) != 0)
    return Status::Fail(Format("The tickets do not fill rows of %d numbers.", pick));
  std::vector<Mask> masks;
  masks.reserve(tickets.size() / static_cast<size_t>(pick));
  for (size_t at = 0; at < tickets.size(); at += static_cast<size_t>(pick)) {
    const int ticket = static_cast<int>(at / static_cast<size_t>(pick)) + 1;
    Mask mask = 0;
    for (int i = 0; i < pick; ++i) {
      const int v = tickets[at + static_cast<size_t>(i)];
      if (v < 1 || v > highest)
        return Status::Fail(Format("Ticket %d holds %d, outside 1 to %d.", ticket, v, highest));
      const Mask bit = Mask{1} << (v - 1);
      if (mask & bit) return Status::Fail(Format("Ticket %d holds %d twice.", ticket, v));
      mask |= bit;
    }
    masks.push_back(mask);
  }
  std::vector<uint64_t> covered(static_cast<size_t>(pick) + 2, 0);
  for (int m = 0; m <= pick; ++m) covered[static_cast<size_t>(m)] = CountCoveredDrawings(masks, pick, highest, m);
  bestMatch.assign(static_cast<size_t>(pick) + 1, 0);
  if (masks.empty()) {
    bestMatch[0] = Binomial(highest, pick);
    return Status::Ok();
  }
  for (int m = 0; m <= pick; ++m)
    bestMatch[static_cast<size_t>(m)] = covered[static_cast<size_t>(m)] - covered[static_cast<size_t>(m) + 1];
  return Status::Ok();
}

}  // namespace pelmora
