// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/make_wheel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "common/text_format.h"
#include "wheels/kept_drawings.h"
#include "wheels/verify_guarantee.h"

// The drawings that matter are the n-subsets of 1..N: a drawing with n of
// its numbers among the wheeled ones is settled exactly when some ticket
// shares k numbers with those n. Each is kept by its colex rank with the
// count of tickets that settle it. Moving number x of ticket B to y changes
// only drawings holding x or y together with k - 1 other numbers of B and
// n - k numbers outside B: those are counted, never the whole set.
//
// The cost of a ticket set is the number of unsettled drawings plus the
// numbers no ticket uses; the search anneals it to 0, keeps that cover,
// drops the ticket that settles the fewest drawings alone and goes on.

namespace pelmora {
namespace {

using Mask = uint64_t;
constexpr int kMaxN = kMaxNumbersToWheel;

struct Binomials {
  uint64_t value[kMaxN + 2][8] = {};
};

constexpr Binomials MakeBinomials() {
  Binomials table;
  for (int n = 0; n <= kMaxN + 1; ++n) {
    table.value[n][0] = 1;
    for (int r = 1; r < 8; ++r)
      table.value[n][r] = n == 0 ? 0 : table.value[n - 1][r - 1] + table.value[n - 1][r];
  }
  return table;
}
constexpr Binomials kChoose = MakeBinomials();

// Counts of drawings all searches together may hold (two per search).
constexpr uint64_t kMakeCountsInMemory = 40'000'000;

inline uint64_t Choose(int n, int r) {
  if (r < 0 || n < 0 || r > n) return 0;
  return kChoose.value[n][r];
}

// Colex rank of a set of numbers 0..N-1: the sum of C(e_i, i) over its
// members e_1 < e_2 < ..., i from 1.
inline uint32_t Rank(Mask m) {
  uint64_t r = 0;
  int i = 1;
  while (m) {
    r += kChoose.value[std::countr_zero(m)][i++];
    m &= m - 1;
  }
  return static_cast<uint32_t>(r);
}

// Calls f(base | union of `size` of the items) for every choice of items.
template <class F>
void ForEachChoice(const Mask* items, int count, int size, Mask base, F&& f) {
  if (size == 0) {
    f(base);
    return;
  }
  if (size > count) return;
  int index[8];
  Mask acc[9];
  acc[0] = base;
  int depth = 0;
  index[0] = 0;
  while (true) {
    if (index[depth] > count - (size - depth)) {
      if (depth == 0) return;
      --depth;
      ++index[depth];
      continue;
    }
    acc[depth + 1] = acc[depth] | items[index[depth]];
    if (depth + 1 == size) {
      f(acc[depth + 1]);
      ++index[depth];
    } else {
      index[depth + 1] = index[depth] + 1;
      ++depth;
    }
  }
}

// The members of a set as single-bit masks; returns their count.
inline int Bits(Mask m, Mask* out) {
  int count = 0;
  while (m) {
    out[count++] = m & (~m + 1);
    m &= m - 1;
  }
  return count;
}

inline Mask RandomMember(Mask m, std::mt19937_64& rng) {
  const int count = std::popcount(m);
  int pick = static_cast<int>(rng() % static_cast<uint64_t>(count));
  while (pick-- > 0) m &= m - 1;
  return m & (~m + 1);
}

class Search {
 public:
  // `needed` (by rank; null for all) says which drawings must be settled;
  // the others start at kNotNeeded, which no count of tickets lowers to 0
  // or 1, so that no cost ever counts them.
  Search(const MakeWheelRequest& request, uint64_t seed, const std::vector<uint8_t>* needed = nullptr)
      : n_(request.numbers),
        p_(request.pick),
        k_(request.match),
        t_(request.ifCount),
        all_(n_ >= 64 ? ~Mask{0} : (Mask{1} << n_) - 1),
        cover_(Choose(n_, t_), 0),
        where_(Choose(n_, t_), -1),
        use_(static_cast<size_t>(n_), 0),
        rng_(seed) {
    for (int v = 0; v < n_; ++v) singles_[v] = Mask{1} << v;
    restricted_ = needed != nullptr;
    for (uint32_t r = 0; r < cover_.size(); ++r) {
      if (!needed || (*needed)[r])
        MarkUncovered(r);
      else
        cover_[r] = kNotNeeded;
    }
    unused_ = n_;
    indexed_ = k_ >= 2 && Choose(n_, k_ - 1) <= 300000;
    if (indexed_) holders_.resize(Choose(n_, k_ - 1));
  }

  int Cost() const { return static_cast<int>(uncovered_.size()) + unused_; }
  int Size() const { return static_cast<int>(blocks_.size()); }
  const std::vector<Mask>& Blocks() const { return blocks_; }

  // A first cover: each unsettled drawing in turn gets a ticket made of k of
  // its numbers and the least used other numbers. False when `stopped` said
  // so before the cover was whole.
  template <class Stop>
  bool Greedy(Stop&& stopped) {
    bool halted = false;
    uint32_t seen = 0;
    ForEachChoice(singles_, n_, t_, 0, [&](Mask drawing) {
      // Past a wheel file's size the counts of drawings not needed could
      // wrap: such a cover is no use anyway.
      if (halted || ((++seen & 1023) == 0 && stopped()) ||
          (restricted_ && blocks_.size() >= kMaxMadeTickets)) {
        halted = true;
        return;
      }
      if (cover_[Rank(drawing)] > 0) return;
      Mask block = 0;
      Mask from = drawing;
      for (int i = 0; i < k_; ++i) {
        const Mask bit = RandomMember(from, rng_);
        block |= bit;
        from &= ~bit;
      }
      while (std::popcount(block) < p_) block |= LeastUsed(all_ & ~block);
      AddBlock(block);
    });
    if (halted) return false;
    while (unused_ > 0) {
      Mask block = 0;
      while (std::popcount(block) < p_) block |= LeastUsed(all_ & ~block);
      AddBlock(block);
    }
    return true;
  }

  void AddBlock(Mask block) {
    Index(block, static_cast<uint32_t>(blocks_.size()), 0, true);
    blocks_.push_back(block);
    ChangeCoverage(block, +1);
  }

  // Drawings the ticket alone settles, and numbers it alone holds.
  long Alone(size_t b) {
    long alone = 0;
    ForEachSettled(blocks_[b], [&](uint32_t rank) { alone += cover_[rank] == 1; });
    for (Mask m = blocks_[b]; m; m &= m - 1) alone += use_[std::countr_zero(m)] == 1;
    return alone;
  }

  // Drops every ticket that settles nothing alone, last first; a whole cover
  // stays whole. A greedy cover holds many such tickets, and one pass over
  // them is far cheaper than dropping them one search at a time.
  template <class Stop>
  void DropRedundant(Stop&& stopped) {
    for (size_t b = blocks_.size(); b-- > 0;) {
      if (stopped()) return;
      // The ticket moved into place b by a removal was looked at already.
      if (Alone(b) == 0) RemoveBlock(b);
    }
  }

  // Drops the `count` tickets that settle the fewest drawings alone (counted
  // before any goes); false, with nothing dropped, when `stopped` said so first.
  template <class Stop>
  bool DropWeakestBlocks(size_t count, Stop&& stopped) {
    std::vector<std::pair<long, size_t>> strength;
    strength.reserve(blocks_.size());
    for (size_t b = 0; b < blocks_.size(); ++b) {
      if ((b & 15) == 0 && stopped()) return false;
      // Ties broken at random.
      strength.emplace_back(Alone(b) * 2 + static_cast<long>(rng_() % 2), b);
    }
    count = std::min(count, blocks_.size());
    std::nth_element(strength.begin(), strength.begin() + static_cast<ptrdiff_t>(count - 1), strength.end());
    std::vector<size_t> weakest;
    for (size_t i = 0; i < count; ++i) weakest.push_back(strength[i].second);
    // Highest place first: a removal moves the last ticket into the place
    // freed, and the last is never one still to go.
    std::sort(weakest.rbegin(), weakest.rend());
    for (size_t b : weakest) RemoveBlock(b);
    return true;
  }

  // Proposes a move that settles a random unsettled drawing (or uses an
  // unused number); false when there is none to propose.
  bool Propose(size_t& block, Mask& out, Mask& in) {
    if (blocks_.empty()) return false;
    if (uncovered_.empty()) {
      if (unused_ == 0) return false;
      Mask unused = 0;
      for (int v = 0; v < n_; ++v)
        if (use_[v] == 0) unused |= Mask{1} << v;
      in = RandomMember(unused, rng_);
      block = rng_() % blocks_.size();
      out = RandomMember(blocks_[block], rng_);
      return true;
    }
    const uint32_t rank = uncovered_[rng_() % uncovered_.size()];
    const Mask drawing = Unrank(rank);
    if (indexed_) {
      // The tickets holding a (k-1)-subset of the drawing share exactly k - 1
      // numbers with it, each through one subset.
      candidates_.clear();
      Mask members[8];
      const int count = Bits(drawing, members);
      ForEachChoice(members, count, k_ - 1, 0, [&](Mask sub) {
        const auto& list = holders_[Rank(sub)];
        candidates_.insert(candidates_.end(), list.begin(), list.end());
      });
      if (!candidates_.empty()) {
        block = candidates_[rng_() % candidates_.size()];
        out = RandomMember(blocks_[block] & ~drawing, rng_);
        in = RandomMember(drawing & ~blocks_[block], rng_);
        return true;
      }
    }
    // A ticket sharing k - 1 numbers with the drawing settles it with one
    // move; pick one of those at random, or one of the closest.
    int best = -1;
    candidates_.clear();
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const int shared = std::popcount(blocks_[b] & drawing);
      if (shared < best || shared > k_ - 1) continue;
      if (shared > best) {
        best = shared;
        candidates_.clear();
      }
      candidates_.push_back(static_cast<uint32_t>(b));
    }
    if (best >= 0) block = candidates_[rng_() % candidates_.size()];
    if (best < 0) return false;
    out = RandomMember(blocks_[block] & ~drawing, rng_);
    in = RandomMember(drawing & ~blocks_[block], rng_);
    return true;
  }


  // Change of cost if number `out` of the ticket became `in`.
  int Delta(size_t block, Mask out, Mask in) {
    int delta = 0;
    ForEachMoved(blocks_[block], out, in, [&](uint32_t lost, uint32_t gained) {
      delta += cover_[lost] == 1;
      delta -= cover_[gained] == 0;
    });
    delta += use_[std::countr_zero(out)] == 1;
    delta -= use_[std::countr_zero(in)] == 0;
    return delta;
  }

  void Apply(size_t block, Mask out, Mask in) {
    ForEachMoved(blocks_[block], out, in, [&](uint32_t lost, uint32_t gained) {
      if (--cover_[lost] == 0) MarkUncovered(lost);
      if (cover_[gained]++ == 0) MarkCovered(gained);
    });
    if (--use_[std::countr_zero(out)] == 0) ++unused_;
    if (use_[std::countr_zero(in)]++ == 0) --unused_;
    Index(blocks_[block], static_cast<uint32_t>(block), out, false);
    blocks_[block] = (blocks_[block] & ~out) | in;
    Index(blocks_[block], static_cast<uint32_t>(block), in, true);
  }

  // Evens out the use of numbers in a cover without unsettling any drawing:
  // a number of the most used moves to one of the least used where it can.
  template <class Stop>
  void Balance(uint64_t tries, Stop&& stopped) {
    for (uint64_t i = 0; i < tries; ++i) {
      if ((i & 15) == 0 && stopped()) return;
      int most = 0, least = 0;
      for (int v = 0; v < n_; ++v) {
        if (use_[v] > use_[most] || (use_[v] == use_[most] && rng_() % 2)) most = v;
        if (use_[v] < use_[least] || (use_[v] == use_[least] && rng_() % 2)) least = v;
      }
      if (use_[most] - use_[least] <= 1) return;
      const Mask out = Mask{1} << most, in = Mask{1} << least;
      std::vector<size_t> holders;
      for (size_t b = 0; b < blocks_.size(); ++b)
        if ((blocks_[b] & out) && !(blocks_[b] & in)) holders.push_back(b);
      if (holders.empty()) continue;
      const size_t block = holders[rng_() % holders.size()];
      int lost = 0;
      ForEachMoved(blocks_[block], out, in,
                   [&](uint32_t l, uint32_t) { lost += cover_[l] == 1; });
      if (lost == 0) Apply(block, out, in);
    }
  }

 private:
  void RemoveBlock(size_t at) {
    ChangeCoverage(blocks_[at], -1);
    const uint32_t last = static_cast<uint32_t>(blocks_.size() - 1);
    Index(blocks_[at], static_cast<uint32_t>(at), 0, false);
    if (at != last) {
      Index(blocks_[last], last, 0, false);
      Index(blocks_[last], static_cast<uint32_t>(at), 0, true);
    }
    blocks_[at] = blocks_.back();
    blocks_.pop_back();
  }

  // Enters (or takes out) the ticket under each of its (k-1)-subsets, only
  // those holding `with` when it is not 0.
  void Index(Mask block, uint32_t id, Mask with, bool add) {
    if (!indexed_) return;
    Mask members[8];
    const int count = Bits(block & ~with, members);
    ForEachChoice(members, count, k_ - 1 - (with ? 1 : 0), with, [&](Mask sub) {
      auto& list = holders_[Rank(sub)];
      if (add) {
        list.push_back(id);
      } else {
        auto at = std::find(list.begin(), list.end(), id);
        *at = list.back();
        list.pop_back();
      }
    });
  }

  void MarkUncovered(uint32_t rank) {
    where_[rank] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(rank);
  }

  void MarkCovered(uint32_t rank) {
    const int32_t at = where_[rank];
    const uint32_t last = uncovered_.back();
    uncovered_[static_cast<size_t>(at)] = last;
    where_[last] = at;
    uncovered_.pop_back();
    where_[rank] = -1;
  }

  Mask Unrank(uint32_t rank) const {
    Mask m = 0;
    uint64_t r = rank;
    int v = n_ - 1;
    for (int i = t_; i >= 1; --i) {
      while (kChoose.value[v][i] > r) --v;
      m |= Mask{1} << v;
      r -= kChoose.value[v][i];
      --v;
    }
    return m;
  }

  Mask LeastUsed(Mask from) {
    Mask best = 0;
    int bestUse = 0, ties = 0;
    for (Mask m = from; m; m &= m - 1) {
      const int v = std::countr_zero(m);
      if (best == 0 || use_[v] < bestUse) {
        best = Mask{1} << v;
        bestUse = use_[v];
        ties = 1;
      } else if (use_[v] == bestUse && rng_() % static_cast<uint64_t>(++ties) == 0) {
        best = Mask{1} << v;
      }
    }
    return best;
  }

  // Every drawing the ticket settles: j >= k of its numbers, n - j others.
  template <class F>
  void ForEachSettled(Mask block, F&& f) {
    Mask inside[8], outside[kMaxN];
    const int ni = Bits(block, inside);
    const int no = Bits(all_ & ~block, outside);
    for (int j = k_; j <= std::min(p_, t_); ++j) {
      insideChoices_.clear();
      ForEachChoice(inside, ni, j, 0, [&](Mask a) { insideChoices_.push_back(a); });
      ForEachChoice(outside, no, t_ - j, 0, [&](Mask c) {
        for (Mask a : insideChoices_) f(Rank(a | c));
      });
    }
  }

  void ChangeCoverage(Mask block, int step) {
    ForEachSettled(block, [&](uint32_t rank) {
      if (step > 0) {
        if (cover_[rank]++ == 0) MarkCovered(rank);
      } else if (--cover_[rank] == 0) {
        MarkUncovered(rank);
      }
    });
    for (Mask m = block; m; m &= m - 1) {
      int& use = use_[std::countr_zero(m)];
      if (step > 0 && use++ == 0) --unused_;
      if (step < 0 && --use == 0) ++unused_;
    }
  }

  // The drawings whose settling by this ticket changes when `out` becomes
  // `in`: f(lost, gained) for each choice of k - 1 other numbers of the
  // ticket and n - k numbers outside it and `in`.
  template <class F>
  void ForEachMoved(Mask block, Mask out, Mask in, F&& f) {
    Mask inside[8], outside[kMaxN];
    const int ni = Bits(block & ~out, inside);
    const int no = Bits(all_ & ~block & ~in, outside);
    insideChoices_.clear();
    ForEachChoice(inside, ni, k_ - 1, 0, [&](Mask a) { insideChoices_.push_back(a); });
    ForEachChoice(outside, no, t_ - k_, 0, [&](Mask c) {
      for (Mask a : insideChoices_) f(Rank(a | c | out), Rank(a | c | in));
    });
  }

  static constexpr uint16_t kNotNeeded = 0x8000;

  int n_, p_, k_, t_;
  bool restricted_ = false;
  Mask all_;
  Mask singles_[kMaxN] = {};
  std::vector<uint16_t> cover_;
  std::vector<int32_t> where_;      // place in uncovered_, -1 when settled
  std::vector<uint32_t> uncovered_;
  std::vector<int> use_;            // tickets holding each number
  int unused_ = 0;
  std::vector<Mask> blocks_;
  std::vector<Mask> insideChoices_;
  std::vector<uint32_t> candidates_;
  // For each (k-1)-subset by rank, the tickets holding it, while that table is small.
  bool indexed_ = false;
  std::vector<std::vector<uint32_t>> holders_;

 public:
  std::mt19937_64 rng_;
};

}  // namespace

WheelTable MadeWheelTable(const MakeWheelRequest& request, const std::vector<uint64_t>& blocks) {
  WheelTable wheel;
  wheel.header.numbersToWheel = static_cast<int16_t>(request.numbers);
  wheel.header.ticketCount = static_cast<int16_t>(blocks.size());
  wheel.header.guaranteeMatch = static_cast<int16_t>(request.match);
  wheel.header.numbersPerTicket = static_cast<int16_t>(request.pick);
  wheel.header.guaranteeIf = static_cast<int16_t>(request.ifCount);
  std::vector<Mask> sorted = blocks;
  // Rows in lexicographic order of their numbers.
  std::sort(sorted.begin(), sorted.end(), [](Mask a, Mask b) {
    while (a && b) {
      const int x = std::countr_zero(a), y = std::countr_zero(b);
      if (x != y) return x < y;
      a &= a - 1;
      b &= b - 1;
    }
    return false;
  });
  for (Mask row : sorted)
    for (Mask m = row; m; m &= m - 1) wheel.rows.push_back(static_cast<int16_t>(std::countr_zero(m) + 1));
  return wheel;
}

namespace {

// The checks of CheckMakeRequest but the pick's: a keyed wheel's inner
// wheel has fewer places than a wheel file holds.
Status CheckMakeShape(const MakeWheelRequest& r) {
  if (r.pick < 1 || r.pick > 7)
    return Status::Fail(Format("A ticket holds 1 to 7 numbers, not %d.", r.pick));
  if (r.ifCount < 1 || r.ifCount > r.pick)
    return Status::Fail(Format("The guarantee needs an \"if\" count from 1 to %d, not %d.", r.pick, r.ifCount));
  if (r.match < 1 || r.match > r.ifCount)
    return Status::Fail(Format("The guarantee needs a match count from 1 to %d, not %d.", r.ifCount, r.match));
  if (r.numbers < r.pick || r.numbers > kMaxNumbersToWheel)
    return Status::Fail(Format("A pick-%d wheel spreads %d to %d numbers, not %d.", r.pick, r.pick,
                               kMaxNumbersToWheel, r.numbers));
  if (Choose(r.numbers, r.ifCount) > kMaxMakeDrawings)
    return Status::Fail(Format("A wheel of %d numbers %d if %d has too many drawings to search.",
                               r.numbers, r.match, r.ifCount));
  if (MakeWheelLowerBound(r) > kMaxMadeTickets)
    return Status::Fail(Format("A wheel of %d numbers %d if %d needs more than %d tickets.", r.numbers,
                               r.match, r.ifCount, kMaxMadeTickets));
  // Also refuses what is not a number at all.
  if (!(r.seconds >= 0 && r.seconds <= kMaxMakeSeconds))
    return Status::Fail(Format("The time budget must be a number of seconds from 0 to %d.", kMaxMakeSeconds));
  if (r.start.size() % static_cast<size_t>(r.pick) != 0 || r.start.size() / static_cast<size_t>(r.pick) > kMaxMadeTickets)
    return Status::Fail("The tickets to start from are not whole tickets of a wheel.");
  for (size_t at = 0; at < r.start.size(); at += static_cast<size_t>(r.pick)) {
    Mask row = 0;
    for (int i = 0; i < r.pick; ++i) {
      const int v = r.start[at + static_cast<size_t>(i)];
      if (v < 1 || v > r.numbers || (row >> (v - 1) & 1))
        return Status::Fail(Format("Ticket %d to start from does not hold %d different numbers of 1 to %d.",
                                   static_cast<int>(at / static_cast<size_t>(r.pick)) + 1, r.pick, r.numbers));
      row |= Mask{1} << (v - 1);
    }
  }
  if (r.jobs < 1 || r.jobs > kMaxMakeJobs)
    return Status::Fail(Format("The search runs 1 to %d jobs side by side, not %d.", kMaxMakeJobs, r.jobs));
  if (r.restricted) {
    if (r.kept.empty()) return Status::Fail("No drawing is kept, so there is nothing to guarantee.");
    if (r.kept.size() > kMaxMakeDrawings) return Status::Fail("The kept drawings are too many to search.");
    const Mask all = (Mask{1} << r.numbers) - 1;
    for (Mask drawing : r.kept)
      if ((drawing & ~all) != 0 || std::popcount(drawing) < r.ifCount || std::popcount(drawing) > r.pick)
        return Status::Fail(Format("A kept drawing does not hold %d to %d of the positions 1 to %d.", r.ifCount,
                                   r.pick, r.numbers));
  }
  return Status::Ok();
}

}  // namespace

Status CheckMakeRequest(const MakeWheelRequest& r) {
  if (r.pick < 5 || r.pick > 7)
    return Status::Fail(
        Format("Only pick-5, pick-6 and pick-7 wheels can be made and proved, not pick %d.", r.pick));
  return CheckMakeShape(r);
}

int MakeWheelLowerBound(const MakeWheelRequest& r) {
  const int hold = (r.numbers + r.pick - 1) / r.pick;
  if (r.match != r.ifCount || r.restricted) return hold;
  // Schoenheim: ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1)))).
  uint64_t bound = 1;
  for (int i = r.match - 1; i >= 0; --i) {
    const uint64_t v = static_cast<uint64_t>(r.numbers - i), k = static_cast<uint64_t>(r.pick - i);
    bound = (v * bound + k - 1) / k;
  }
  bound = std::max<uint64_t>(bound, static_cast<uint64_t>(hold));
  return static_cast<int>(std::min<uint64_t>(bound, 1'000'000'000));
}

namespace {

using Clock = std::chrono::steady_clock;

// What the searches share: the order to stop, given by the first that
// reaches the floor or by a cancel, and the deadline.
struct Control {
  std::atomic<bool> stop{false};
  bool limited = false;
  Clock::time_point deadline;
  Clock::time_point grace;  // the latest a first cover may still be taken

  bool Stopped() const {
    return stop.load(std::memory_order_relaxed) || (limited && Clock::now() >= deadline);
  }
  bool PastGrace() const {
    return stop.load(std::memory_order_relaxed) || (limited && Clock::now() >= grace);
  }
};

// One search: what it shows while it runs, and its smallest cover, kept
// with its counts so that going back to it or evening it out costs a copy.
struct Job {
  std::atomic<int> tickets{0};
  std::atomic<int> trying{0};
  std::atomic<uint64_t> moves{0};
  std::atomic<bool> finished{false};
  std::optional<Search> best;
  int Size() const { return best ? best->Size() : 0; }
};

// Each search has its own seed; the first the request's own.
uint64_t JobSeed(uint64_t seed, int job) {
  return seed + static_cast<uint64_t>(job) * 0x9E3779B97F4A7C15ull;
}

// Annealing runs: the temperature falls from `hot` to `cold` times the mean
// rise of the worsening moves proposed; a run that ends without a cover
// starts again, twice as long, up to kLongestRun moves. A cover found gives
// up its weakest ticket and a new run starts.
void RunJob(const MakeWheelRequest& request, const std::vector<uint8_t>* needed, uint64_t seed, int floor,
            Control& control, Job& job) {
  auto stopped = [&] { return control.Stopped(); };
  Search search(request, seed, needed);
  if (request.start.empty()) {
    // The first cover may take a little past the deadline, within what the
    // budget allows, as without it there is nothing to give.
    if (!search.Greedy([&] { return control.PastGrace(); })) return;
  } else {
    for (size_t at = 0; at + static_cast<size_t>(request.pick) <= request.start.size();
         at += static_cast<size_t>(request.pick)) {
      Mask block = 0;
      for (int i = 0; i < request.pick; ++i) block |= Mask{1} << (request.start[at + static_cast<size_t>(i)] - 1);
      search.AddBlock(block);
    }
  }
  if (search.Cost() == 0) {
    job.best = search;
    job.tickets.store(search.Size(), std::memory_order_relaxed);
    search.DropRedundant(stopped);
  }
  uint64_t runLength = 200000;
  uint64_t runMove = 0;
  double meanRise = 1;
  const double hot = 0.2, cold = 0.01;
  constexpr uint64_t kLongestRun = 20'000'000;
  std::uniform_real_distribution<double> unit(0, 1);
  uint64_t moves = 0;
  // A large cover gives up several tickets at a time while it mends them
  // quickly; when a smaller cover takes long to find, the search goes back
  // to the last cover and gives up half as many.
  size_t batch = std::max<size_t>(1, static_cast<size_t>(search.Size()) / 64);
  uint64_t sinceCover = 0;
  constexpr uint64_t kQuickMend = 20000, kSlowMend = 400000;
  while (true) {
    if (search.Cost() == 0) {
      if (search.Size() < job.Size()) {
        job.best = search;
        job.tickets.store(search.Size(), std::memory_order_relaxed);
      }
      if (search.Size() <= floor) {
        control.stop.store(true, std::memory_order_relaxed);
        break;
      }
      if (sinceCover > kQuickMend) batch = std::max<size_t>(1, batch / 2);
      const size_t drop = std::min<size_t>(batch, static_cast<size_t>(search.Size() - floor));
      if (!search.DropWeakestBlocks(drop, stopped)) break;
      job.trying.store(search.Size(), std::memory_order_relaxed);
      runMove = 0;
      sinceCover = 0;
      continue;
    }
    if (batch > 1 && ++sinceCover > kSlowMend && job.best) {
      const uint64_t reseed = search.rng_();
      search = *job.best;
      search.rng_.seed(reseed);
      batch = std::max<size_t>(1, batch / 2);
      sinceCover = 0;
      continue;
    }
    size_t block = 0;
    Mask out = 0, in = 0;
    if (!search.Propose(block, out, in)) break;
    const int delta = search.Delta(block, out, in);
    const double temperature =
        meanRise * hot * std::pow(cold / hot, static_cast<double>(runMove) / static_cast<double>(runLength));
    if (delta > 0) meanRise += (delta - meanRise) * 0.001;
    if (delta <= 0 || unit(search.rng_) < std::exp(-delta / temperature)) search.Apply(block, out, in);
    ++moves;
    if (++runMove >= runLength) {
      runMove = 0;
      runLength = std::min<uint64_t>(runLength * 2, kLongestRun);
    }
    if (request.maxMoves && moves >= request.maxMoves) break;
    if ((moves & 15) == 0) {
      job.moves.store(moves, std::memory_order_relaxed);
      if (stopped()) break;
    }
  }
  job.moves.store(moves, std::memory_order_relaxed);
}

}  // namespace

int DefaultMakeJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp<unsigned>(cores, 1, kMaxMakeJobs));
}

namespace {

// The n-subsets a restricted search must settle, by colex rank: the kept
// drawings of n positions, then every n-subset of a larger kept drawing
// that holds none of those (settling one of its n-subsets would do, but
// which one is best is not known beforehand).
std::vector<uint8_t> NeededSubsets(const MakeWheelRequest& request) {
  std::vector<uint8_t> needed(Choose(request.numbers, request.ifCount), 0);
  const int n = request.ifCount;
  for (Mask drawing : request.kept)
    if (std::popcount(drawing) == n) needed[Rank(drawing)] = 1;
  std::vector<Mask> subsets;
  for (Mask drawing : request.kept) {
    if (std::popcount(drawing) <= n) continue;
    Mask members[64];
    const int count = Bits(drawing, members);
    subsets.clear();
    ForEachChoice(members, count, n, 0, [&](Mask sub) { subsets.push_back(sub); });
    bool settled = false;
    for (Mask sub : subsets) settled = settled || needed[Rank(sub)];
    if (!settled)
      for (Mask sub : subsets) needed[Rank(sub)] = 1;
  }
  return needed;
}

MakeWheelResult SearchAndProve(const MakeWheelRequest& request, const MakeProgressCallback& progress);

}  // namespace

MakeWheelResult MakeWheel(const MakeWheelRequest& request, const MakeProgressCallback& progress) {
  MakeWheelResult result;
  result.status = CheckMakeRequest(request);
  if (!result.status) return result;
  return SearchAndProve(request, progress);
}

namespace {

MakeWheelResult SearchAndProve(const MakeWheelRequest& request, const MakeProgressCallback& progress) {
  MakeWheelResult result;
  std::vector<uint8_t> needed;
  if (request.restricted) needed = NeededSubsets(request);
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  const int floor = std::max(MakeWheelLowerBound(request), request.stopAt);

  Control control;
  control.limited = request.seconds > 0;
  auto after = [](double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  if (control.limited) {
    control.deadline = start + after(request.seconds);
    // The budget may be overrun by 5 % or half a second, whichever is more.
    control.grace = start + after(std::max(request.seconds * 1.04, request.seconds + 0.4));
  }
  // Each search holds two counts of every drawing; together they stay
  // within a few hundred megabytes.
  const uint64_t drawings = Choose(request.numbers, request.ifCount);
  const int jobCount = static_cast<int>(
      std::clamp<uint64_t>(kMakeCountsInMemory / drawings, 1, static_cast<uint64_t>(request.jobs)));
  std::vector<Job> jobs(static_cast<size_t>(jobCount));
  {
    std::vector<std::thread> threads;
    for (int j = 0; j < jobCount; ++j)
      threads.emplace_back([&, j] {
        RunJob(request, request.restricted ? &needed : nullptr, JobSeed(request.seed, j), floor, control,
               jobs[static_cast<size_t>(j)]);
        jobs[static_cast<size_t>(j)].finished.store(true, std::memory_order_release);
      });
    // The caller's thread watches: it reports and passes on a cancel.
    auto allFinished = [&] {
      for (const Job& job : jobs)
        if (!job.finished.load(std::memory_order_acquire)) return false;
      return true;
    };
    double lastReport = 0;
    while (!allFinished()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const double now = elapsed();
      if (!progress || result.cancelled || now - lastReport < 0.1) continue;
      lastReport = now;
      MakeProgress report;
      for (const Job& job : jobs) {
        const int tickets = job.tickets.load(std::memory_order_relaxed);
        const int trying = job.trying.load(std::memory_order_relaxed);
        if (tickets > 0 && (report.tickets == 0 || tickets < report.tickets)) report.tickets = tickets;
        if (trying > 0 && (report.trying == 0 || trying < report.trying)) report.trying = trying;
        report.moves += job.moves.load(std::memory_order_relaxed);
      }
      if (report.trying == 0) report.trying = report.tickets;
      report.seconds = now;
      if (control.limited) report.secondsLeft = std::max(0.0, request.seconds - now);
      if (!progress(report)) {
        result.cancelled = true;
        control.stop.store(true, std::memory_order_relaxed);
      }
    }
    for (std::thread& thread : threads) thread.join();
  }

  // The smallest cover, the first search's among equals.
  Job* best = nullptr;
  for (Job& job : jobs) {
    result.moves += job.moves.load(std::memory_order_relaxed);
    if (job.best && (!best || job.Size() < best->Size())) best = &job;
  }
  if (!best || best->Size() > kMaxMadeTickets) {
    result.seconds = elapsed();
    if (result.cancelled)
      result.status = Status::Fail("The search was stopped before it found a wheel.");
    else if (!best)
      result.status = Status::Fail(Format(
          "No wheel was found in %.1f seconds: the first one takes longer. Give the search more time.",
          request.seconds));
    else
      result.status = Status::Fail(Format("No wheel of at most %d tickets was found within the budget.",
                                          kMaxMadeTickets));
    return result;
  }
  // Even out the use of the numbers of the smallest cover, in a small slice
  // of time of its own: a few hundredths of the budget.
  Control evenOut;
  evenOut.limited = true;
  const double slice = control.limited ? std::clamp(request.seconds * 0.02, 0.05, 0.4) : 1.0;
  evenOut.deadline = Clock::now() + after(slice);
  Search& balance = *best->best;
  const std::vector<Mask> cover = balance.Blocks();
  balance.Balance(20000, [&] { return evenOut.Stopped(); });
  result.wheel = MadeWheelTable(request, balance.Cost() == 0 ? balance.Blocks() : cover);
  if (request.restricted) {
    result.status = ProveKeptDrawings(result.wheel, request.match, request.kept);
    // What holds whatever is drawn goes in the header.
    WheelHeader& header = result.wheel.header;
    while (result.status && header.guaranteeMatch > 0 && !ProveGuarantee(result.wheel))
      --header.guaranteeMatch;
  } else if (request.pick >= 5 && request.pick <= 7) {
    result.status = ProveGuarantee(result.wheel);
  } else {
    result.status = ProveEverySubset(result.wheel, request.match, request.ifCount);
  }
  result.seconds = elapsed();
  return result;
}

}  // namespace

MakeWheelResult MakeKeyedWheel(const MakeWheelRequest& request, const std::vector<int>& keyPositions,
                               const MakeProgressCallback& progress) {
  MakeWheelResult result;
  result.status = CheckMakeRequest(request);
  if (!result.status) return result;
  const int keys = static_cast<int>(keyPositions.size());
  auto refuse = [&](std::string reason) {
    result.status = Status::Fail(std::move(reason));
    return result;
  };
  if (request.restricted) return refuse(kKeysWithFiltersRefused);
  if (!request.start.empty()) return refuse("A wheel with key numbers is made from the start, not from tickets given.");
  if (keys < 1 || keys > 2) return refuse(Format("One or two key numbers go on every ticket, not %d.", keys));
  Mask keyMask = 0;
  for (int key : keyPositions) {
    if (key < 1 || key > request.numbers)
      return refuse(Format("The key position %d is not one of 1 to %d.", key, request.numbers));
    if (keyMask >> (key - 1) & 1) return refuse(Format("The key position %d is given twice.", key));
    keyMask |= Mask{1} << (key - 1);
  }
  if (request.match <= keys)
    return refuse(Format("With %d key number%s on every ticket the guarantee must match more than %d.", keys,
                         keys == 1 ? "" : "s", keys));
  MakeWheelRequest inner = request;
  inner.numbers -= keys;
  inner.pick -= keys;
  inner.match -= keys;
  inner.ifCount -= keys;
  inner.stopAt = 0;
  if (Status shape = CheckMakeShape(inner); !shape) return refuse(shape.reason());
  MakeWheelResult made = SearchAndProve(inner, progress);
  if (!made.status) return made;
  // Position v of the inner wheel is the v-th position that is not a key.
  std::vector<int> others;
  for (int v = 1; v <= request.numbers; ++v)
    if (!(keyMask >> (v - 1) & 1)) others.push_back(v);
  std::vector<Mask> rows;
  const size_t p = static_cast<size_t>(inner.pick);
  for (size_t at = 0; at + p <= made.wheel.rows.size(); at += p) {
    Mask row = keyMask;
    for (size_t i = 0; i < p; ++i) row |= Mask{1} << (others[static_cast<size_t>(made.wheel.rows[at + i] - 1)] - 1);
    rows.push_back(row);
  }
  result = made;
  result.wheel = MadeWheelTable(request, rows);
  // Whatever is drawn, n drawn numbers hold n - K others.
  result.wheel.header.guaranteeMatch = static_cast<int16_t>(request.match - keys);
  std::vector<uint64_t> withKeys;
  {
    Mask members[64];
    for (size_t i = 0; i < others.size(); ++i) members[i] = Mask{1} << (others[i] - 1);
    ForEachChoice(members, static_cast<int>(others.size()), inner.ifCount, keyMask,
                  [&](Mask drawing) { withKeys.push_back(drawing); });
  }
  result.status = ProveKeptDrawings(result.wheel, request.match, withKeys);
  if (result.status) result.status = ProveGuarantee(result.wheel);
  return result;
}

namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

long FieldNumber(std::string_view field) {
  long value = 0;
  if (field.empty()) return -1;
  for (char c : field) {
    if (c == '\r') break;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > 1'000'000'000) return -1;
  }
  return value;
}

std::vector<std::string_view> ColumnNames(std::string_view table) {
  std::vector<std::string_view> names = SplitFields(table.substr(0, table.find('\n')));
  for (auto& name : names)
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
  return names;
}

int ColumnOf(const std::vector<std::string_view>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool IsSizeTable(std::string_view table) {
  const std::vector<std::string_view> names = ColumnNames(table);
  auto has = [&](std::string_view name) { return ColumnOf(names, name) >= 0; };
  if (!has("size")) return false;
  return (has("v") && has("k") && has("t")) || (has("N") && has("pick") && has("match") && has("if"));
}

int BestKnownSize(std::string_view table, const MakeWheelRequest& r) {
  size_t end = table.find('\n');
  const std::vector<std::string_view> names = ColumnNames(table);
  auto column = [&](std::string_view name) { return ColumnOf(names, name); };
  std::vector<std::pair<int, long>> keys;
  if (column("v") >= 0 && column("k") >= 0 && column("t") >= 0) {
    if (r.match != r.ifCount) return 0;
    keys = {{column("v"), r.numbers}, {column("k"), r.pick}, {column("t"), r.ifCount}};
  } else if (column("N") >= 0 && column("pick") >= 0 && column("match") >= 0 && column("if") >= 0) {
    keys = {{column("N"), r.numbers}, {column("pick"), r.pick}, {column("match"), r.match},
            {column("if"), r.ifCount}};
  } else {
    return 0;
  }
  const int size = column("size");
  if (size < 0) return 0;
  while (end != std::string_view::npos) {
    const size_t from = end + 1;
    end = table.find('\n', from);
    const std::vector<std::string_view> fields =
        SplitFields(table.substr(from, end == std::string_view::npos ? end : end - from));
    bool match = true;
    for (const auto& [index, value] : keys)
      if (static_cast<size_t>(index) >= fields.size() || FieldNumber(fields[index]) != value) match = false;
    if (match && static_cast<size_t>(size) < fields.size()) {
      const long known = FieldNumber(fields[size]);
      return known > 0 && known <= 32767 ? static_cast<int>(known) : 0;
    }
  }
  return 0;
}

std::string MadeWheelDescription(int numbers, int pick, int match, int ifCount) {
  if (match == pick && ifCount == pick) return Format("Full Wheel %d Numbers", numbers);
  return Format("%d Numbers %d if %d", numbers, match, ifCount);
}

std::string FilteredWheelDescription(int numbers, int match, int ifCount) {
  return Format("%d Nos %d if %d Filtered", numbers, match, ifCount);
}

std::string KeyedWheelDescription(int numbers, int keys, int match, int ifCount) {
  return Format("%d Numbers %d Key%s %d if %d", numbers, keys, keys == 1 ? "" : "s", match, ifCount);
}

std::string FreeWheelFileName(int numbers, int tickets, int pick,
                              const std::function<bool(const std::string&)>& taken) {
  std::string name = Format("%dn%dt.wl%d", numbers, tickets, pick);
  for (char suffix = 'b'; taken(name) && suffix <= 'z'; ++suffix)
    name = Format("%dn%dt%c.wl%d", numbers, tickets, suffix, pick);
  return name;
}

}  // namespace pelmora
