// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/group_wheel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <random>
#include <thread>

#include "common/text_format.h"
#include "wheels/best_match_count.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

using Mask = uint64_t;

// Reads a whole field of digits, 1..999; 0 for anything else.
int SmallNumber(std::string_view text) {
  // Three digits at most keep the value within 999, so the sum cannot overflow and products of two
  // such values stay small. A field of zeros also yields 0 and so counts as unreadable.
  if (text.empty() || text.size() > 3) return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsPrime(int q) {
  if (q < 2) return false;
  for (int d = 2; d * d <= q; ++d)
    if (q % d == 0) return false;
  return true;
}

// Square and multiply: each set bit of the exponent multiplies in the current square. For 3 to the
// 5th modulo 7, the result goes 1, 3, then 3 * 4 % 7 = 5.
int PowerMod(int base, int exponent, int q) {
  long result = 1, b = base % q;
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result = result * b % q;
    b = b * b % q;
  }
  return static_cast<int>(result);
}

// The smallest unit of order `order` modulo the prime q (order divides q - 1).
int UnitOfOrder(int q, int order) {
  // The true order of a g that passes the first test divides `order`, so only proper divisors need
  // ruling out. For q = 7 and order 3, g = 1 fails at d = 1 and g = 2 is returned, since 2, 4, 1
  // are its powers.
  for (int g = 1; g < q; ++g) {
    if (PowerMod(g, order, q) != 1) continue;
    bool exact = true;
    for (int d = 1; d < order && exact; ++d) exact = order % d != 0 || PowerMod(g, d, q) != 1;
    if (exact) return g;
  }
  return 1;
}

// Permutations are zero-based, entry i holding the image of number i + 1. Starting from the
// identity leaves every number that a generator does not mention fixed.
std::vector<int> Identity(int numbers) {
  std::vector<int> perm(static_cast<size_t>(numbers));
  for (int i = 0; i < numbers; ++i) perm[static_cast<size_t>(i)] = i;
  return perm;
}

// Reads generators written as products of cycles, "(1 2 3)(4 5),(1 4)";
// false when the text is not of that form or a generator names a number
// twice, `outside` set to a number beyond 1..N.
bool ReadPermutations(std::string_view text, int numbers, std::vector<std::vector<int>>& generators,
                      int& outside) {
  // Each pass reads one generator and its cycles up to a comma or the end. "(1 2 3)" sets entries
  // 0, 1, 2 to 1, 2, 0. A trailing comma fails, because the next pass finds no opening bracket.
  while (true) {
    std::vector<int> perm = Identity(numbers);
    std::vector<bool> named(static_cast<size_t>(numbers), false);
    if (text.empty() || text.front() != '(') return false;
    while (!text.empty() && text.front() == '(') {
      const size_t close = text.find(')');
      if (close == std::string_view::npos) return false;
      std::string_view inside = text.substr(1, close - 1);
      text.remove_prefix(close + 1);
      std::vector<int> cycle;
      while (!inside.empty()) {
        const size_t space = inside.find(' ');
        const std::string_view field = inside.substr(0, space);
        inside.remove_prefix(space == std::string_view::npos ? inside.size() : space + 1);
        if (field.empty()) continue;
        const int value = SmallNumber(field);
        if (value == 0) return false;
        if (value > numbers) {
          // Returns true although reading stopped early, so the caller must look at `outside`
          // before using the generators; that lets it name the number instead of calling the whole
          // text unknown.
          outside = value;
          return true;
        }
        // Cycles of one generator have to be disjoint. A number named twice would have its image
        // overwritten, and the result might no longer be a permutation.
        if (named[static_cast<size_t>(value - 1)]) return false;
        named[static_cast<size_t>(value - 1)] = true;
        cycle.push_back(value - 1);
      }
      if (cycle.empty()) return false;
      for (size_t i = 0; i < cycle.size(); ++i)
        perm[static_cast<size_t>(cycle[i])] = cycle[(i + 1) % cycle.size()];
    }
    generators.push_back(perm);
    if (text.empty()) return true;
    if (text.front() != ',') return false;
    text.remove_prefix(1);
  }
}

// Colex rank of a set: the sum of C(e_i, i) over its members e_1 < e_2 < ...
uint64_t ColexRank(Mask set) {
  // Members are zero-based bit positions here, so the k-subsets of n numbers get the ranks 0 to
  // C(n, k) - 1 without gaps and can index a table. Bits 1 and 3 give C(1, 1) + C(3, 2) = 4.
  uint64_t rank = 0;
  for (int i = 1; set; ++i, set &= set - 1) rank += Binomial(std::countr_zero(set), i);
  return rank;
}

// The next set of the same size in colex order (Gosper's step).
Mask NextSubset(Mask set) {
  // Adding the lowest bit carries through the lowest run of ones; the division puts the rest of
  // that run back at the bottom. 0110 has low 0010 and ripple 1000, giving 1001. The set must not
  // be empty, as `low` would then be a zero divisor.
  const Mask low = set & (~set + 1);
  const Mask ripple = set + low;
  return ripple | (((set ^ ripple) >> 2) / low);
}

// Orbits of the `size`-subsets, and for each subset by colex rank the index
// of its orbit when `where` is given.
std::vector<SubsetOrbit> Orbits(const WheelGroup& group, int size, std::vector<uint32_t>* where) {
  std::vector<SubsetOrbit> orbits;
  const uint64_t count = Binomial(group.numbers, size);
  // An empty result stands both for a size without subsets and for too many subsets to index;
  // `where` is left untouched in these cases.
  if (count == 0 || count > kMaxMakeDrawings || size < 1) return orbits;
  std::vector<uint32_t> local;
  std::vector<uint32_t>& index = where ? *where : local;
  constexpr uint32_t kUnseen = UINT32_MAX;
  index.assign(count, kUnseen);
  std::vector<Mask> queue;
  Mask set = (Mask{1} << size) - 1;
  // The rank and the set advance together in colex order, so index[rank] always belongs to `set`.
  // The first unseen subset is therefore the lowest-ranked member of its orbit, and orbit ids rise
  // with that member.
  for (uint64_t rank = 0; rank < count; ++rank, set = NextSubset(set)) {
    if (index[rank] != kUnseen) continue;
    const auto id = static_cast<uint32_t>(orbits.size());
    index[rank] = id;
    queue.assign(1, set);
    // Breadth-first closure under the generators. Inverses need no separate step, because the
    // inverse of a permutation of finitely many numbers is one of its powers. A subset is marked
    // as it is queued, so it enters once and the final queue length is the orbit's size.
    for (size_t at = 0; at < queue.size(); ++at)
      for (size_t g = 0; g < group.generators.size(); ++g) {
        const Mask image = GroupImage(group, g, queue[at]);
        uint32_t& seen = index[ColexRank(image)];
        if (seen == kUnseen) {
          seen = id;
          queue.push_back(image);
        }
      }
    orbits.push_back({set, static_cast<uint32_t>(queue.size())});
  }
  return orbits;
}

// The covering problem over orbits: rows are the orbits of drawings and of
// single numbers (every number must be used), columns the orbits of tickets,
// each costing its size; a column covers a row when its first ticket
// settles some drawing of the row (or holds some number of it).
struct OrbitProblem {
  std::vector<SubsetOrbit> columns;
  std::vector<uint32_t> cost;
  // Both directions are stored as flat lists with offsets: the rows of column c are
  // columnRows[columnStart[c]] up to, but not including, columnRows[columnStart[c + 1]]. The row
  // lists work the same way.
  std::vector<uint32_t> columnStart, columnRows;  // rows of each column
  std::vector<uint32_t> rowStart, rowColumns;     // columns of each row
  size_t rows = 0;
};

// Incidences of rows and columns the problem may hold (each way).
constexpr uint64_t kMaxIncidences = 20'000'000;

Status BuildProblem(const MakeWheelRequest& r, const WheelGroup& group, OrbitProblem& problem) {
  // Orbits gives back an empty list above this limit, so testing here turns that case into a
  // message rather than a problem without columns.
  if (Binomial(r.numbers, r.pick) > kMaxMakeDrawings)
    return Status::Fail(Format("A wheel of %d numbers has too many tickets to search by their orbits.",
                               r.numbers));
  std::vector<uint32_t> drawingRow, numberRow;
  const std::vector<SubsetOrbit> drawings = Orbits(group, r.ifCount, &drawingRow);
  const std::vector<SubsetOrbit> numbers = Orbits(group, 1, &numberRow);
  problem.columns = Orbits(group, r.pick, nullptr);
  // Drawing orbits take the first row numbers and the orbits of single numbers follow, which is
  // why number rows are offset by drawings.size() below.
  problem.rows = drawings.size() + numbers.size();
  // An upper bound on the rows of one column, before duplicates go: its own numbers plus the
  // drawings it matches well enough. With 10 numbers, tickets of 6 and 2 if 3, that is 6 + 15 * 4
  // + 20 * 1 = 86. Checking it first avoids building lists that are too large, and keeps the
  // offsets within 32 bits.
  uint64_t perTicket = r.pick;
  for (int j = r.match; j <= r.ifCount; ++j)
    perTicket += Binomial(r.pick, j) * Binomial(r.numbers - r.pick, r.ifCount - j);
  if (perTicket * problem.columns.size() > kMaxIncidences)
    return Status::Fail(Format("A wheel of %d numbers %d if %d has too many orbits to search under this group.",
                               r.numbers, r.match, r.ifCount));
  const Mask all = r.numbers >= 64 ? ~Mask{0} : (Mask{1} << r.numbers) - 1;
  std::vector<uint32_t> rows;
  problem.columnStart.push_back(0);
  for (const SubsetOrbit& column : problem.columns) {
    rows.clear();
    // One ticket can speak for its orbit because a permutation moves ticket and drawing together
    // and keeps their common numbers. If this ticket settles one drawing of a row, its images
    // settle that drawing's images, so the whole ticket orbit settles the whole row.
    const Mask ticket = column.first;
    // Drawings with j >= k numbers of the ticket: j inside, n - j outside.
    for (int j = r.match; j <= r.ifCount; ++j) {
      // `inside` picks j of the ticket's places, not numbers; the loop below translates them. For
      // a ticket with bits 0, 3 and 5, the choice 101 becomes bits 0 and 5.
      for (Mask inside = (Mask{1} << j) - 1; inside < (Mask{1} << r.pick); inside = NextSubset(inside)) {
        Mask chosen = 0;
        int bit = 0;
        for (Mask m = ticket; m; m &= m - 1, ++bit)
          if (inside >> bit & 1) chosen |= m & (~m + 1);
        const int rest = r.ifCount - j;
        const Mask others = all & ~ticket;
        const int otherCount = std::popcount(others);
        // The drawing would need more numbers outside the ticket than the wheel has. With 8
        // numbers and tickets of 6, two lie outside, so a drawing of 6 cannot share just 3.
        if (rest > otherCount) continue;
        if (rest == 0) {
          // With nothing left to choose, `chosen` is the whole drawing. It is handled apart
          // because an empty `pick` cannot be fed to NextSubset.
          rows.push_back(drawingRow[ColexRank(chosen)]);
        } else {
          int places[64];
          int count = 0;
          for (Mask m = others; m; m &= m - 1) places[count++] = std::countr_zero(m);
          for (Mask pick = (Mask{1} << rest) - 1; pick < (Mask{1} << otherCount); pick = NextSubset(pick)) {
            Mask drawing = chosen;
            for (Mask m = pick; m; m &= m - 1) drawing |= Mask{1} << places[std::countr_zero(m)];
            rows.push_back(drawingRow[ColexRank(drawing)]);
          }
        }
      }
    }
    for (Mask m = ticket; m; m &= m - 1)
      rows.push_back(static_cast<uint32_t>(drawings.size()) + numberRow[static_cast<size_t>(std::countr_zero(m))]);
    // Many drawings of one ticket fall into the same orbit. Duplicates have to go, because
    // OrbitSearch counts covering columns per row and one column listed twice would look like two.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    problem.columnRows.insert(problem.columnRows.end(), rows.begin(), rows.end());
    problem.columnStart.push_back(static_cast<uint32_t>(problem.columnRows.size()));
    problem.cost.push_back(column.size);
  }
  // The same incidences by row.
  problem.rowStart.assign(problem.rows + 1, 0);
  // A counting sort: row sizes go one slot up, then running sums turn them into offsets. Sizes 2,
  // 1, 3 become 0, 2, 3, 6. `fill` is a separate copy used as write positions, so rowStart itself
  // stays intact.
  for (uint32_t row : problem.columnRows) ++problem.rowStart[row + 1];
  for (size_t i = 0; i < problem.rows; ++i) problem.rowStart[i + 1] += problem.rowStart[i];
  problem.rowColumns.resize(problem.columnRows.size());
  std::vector<uint32_t> fill(problem.rowStart.begin(), problem.rowStart.end() - 1);
  for (uint32_t c = 0; c < problem.columns.size(); ++c)
    for (uint32_t at = problem.columnStart[c]; at < problem.columnStart[c + 1]; ++at)
      problem.rowColumns[fill[problem.columnRows[at]]++] = c;
  return Status::Ok();
}

// The local search over one problem: the chosen columns, how many chosen
// columns cover each row, the weight of each row and each column's score,
// the change of the uncovered rows' weight if it changed side: for a chosen
// column minus the weight of the rows only it covers, for another plus the
// weight of the uncovered rows it covers. A column's worth is its score over
// its cost.
class OrbitSearch {
 public:
  OrbitSearch(const OrbitProblem& problem, uint64_t seed)
      : p_(problem),
        rng_(seed),
        chosen_(problem.columns.size(), 0),
        allowed_(problem.columns.size(), 1),
        score_(problem.columns.size(), 0),
        stamp_(problem.columns.size(), 0),
        weight_(problem.rows, 1),
        covers_(problem.rows, 0),
        place_(problem.rows, -1),
        listPlace_(problem.columns.size(), -1) {
    // Nothing is chosen yet and every weight is 1, so each column's score starts as the number of
    // rows it covers.
    for (uint32_t row = 0; row < p_.rows; ++row) {
      place_[row] = static_cast<int32_t>(uncovered_.size());
      uncovered_.push_back(row);
      for (uint32_t at = p_.rowStart[row]; at < p_.rowStart[row + 1]; ++at) ++score_[p_.rowColumns[at]];
    }
  }

  uint64_t Cost() const { return cost_; }
  bool Covered() const { return uncovered_.empty(); }
  const std::vector<uint32_t>& Chosen() const { return list_; }

  // A first cover: the worthiest column, again and again; false when
  // `stopped` said so before it was whole.
  template <class Stop>
  bool Greedy(Stop&& stopped) {
    while (!uncovered_.empty()) {
      if (stopped()) return false;
      uint32_t best = 0;
      bool found = false;
      uint64_t ties = 0;
      for (uint32_t c = 0; c < p_.columns.size(); ++c) {
        if (chosen_[c] || score_[c] <= 0) continue;
        if (!found || Worthier(c, best)) {
          best = c;
          found = true;
          ties = 1;
        } else if (!Worthier(best, c) && rng_() % ++ties == 0) {
          best = c;
        }
      }
      Add(best);
    }
    return true;
  }

  // One step, from a cover or not: a cover below `bound` gives up its least
  // worthy column; otherwise the least worthy column (not the one just
  // taken) goes, a column covering a random uncovered row comes in, more go
  // while the cost is not below `bound`, and the uncovered rows weigh more.
  void Step(uint64_t bound) {
    // Advanced before any move, so that columns touched in this step get a later stamp than those
    // of earlier steps.
    ++time_;
    // Giving up a column of a finished cover leaves rows open, and the following steps then try to
    // close them at a cost below the bound.
    if (uncovered_.empty()) {
      Remove(LeastWorthy(UINT32_MAX));
      return;
    }
    const uint32_t row = uncovered_[rng_() % uncovered_.size()];
    // Among the columns allowed in (all of them when none is), the
    // worthiest, the longest untouched among equals.
    uint32_t best = UINT32_MAX;
    // The row is uncovered, so none of its columns is chosen and any of them may be added.
    for (uint32_t at = p_.rowStart[row]; at < p_.rowStart[row + 1]; ++at) {
      const uint32_t c = p_.rowColumns[at];
      if (best != UINT32_MAX && allowed_[c] < allowed_[best]) continue;
      if (best == UINT32_MAX || allowed_[c] > allowed_[best] || Better(c, best)) best = c;
    }
    Add(best);
    last_ = best;
    while (cost_ >= bound && list_.size() > 1) Remove(LeastWorthy(best));
    // Rows that stay open become heavier step by step, which draws the search towards columns that
    // cover them. Raising the score of every column in the row by the same 1 keeps the scores
    // equal to their definition; none of these columns is chosen.
    for (uint32_t u : uncovered_) {
      ++weight_[u];
      for (uint32_t at = p_.rowStart[u]; at < p_.rowStart[u + 1]; ++at) ++score_[p_.rowColumns[at]];
    }
  }

 private:
  bool Worthier(uint32_t a, uint32_t b) const {
    // Compares score / cost by cross multiplication, so no rounding creeps in; costs are positive,
    // hence the direction holds for negative scores too. Score 6 at cost 4 loses to score 5 at
    // cost 3, as 18 is not above 20.
    return score_[a] * static_cast<int64_t>(p_.cost[b]) > score_[b] * static_cast<int64_t>(p_.cost[a]);
  }

  bool Better(uint32_t a, uint32_t b) const {
    return Worthier(a, b) || (!Worthier(b, a) && stamp_[a] < stamp_[b]);
  }

  uint32_t LeastWorthy(uint32_t spare) const {
    // Chosen columns have scores of zero or less, so the "better" one is the one whose loss
    // uncovers the least weight per ticket, with the longest untouched first among equals.
    // UINT32_MAX comes back when the list holds nothing but `spare`; the size test in Step
    // prevents that.
    uint32_t best = UINT32_MAX;
    for (uint32_t c : list_) {
      if (c == spare) continue;
      if (best == UINT32_MAX || Better(c, best)) best = c;
    }
    return best;
  }

  // The columns sharing a row with c may come in again.
  void Release(uint32_t c) {
    for (uint32_t at = p_.columnStart[c]; at < p_.columnStart[c + 1]; ++at) {
      const uint32_t row = p_.columnRows[at];
      for (uint32_t i = p_.rowStart[row]; i < p_.rowStart[row + 1]; ++i) allowed_[p_.rowColumns[i]] = 1;
    }
  }

  uint32_t OnlyCover(uint32_t row) const {
    // Meant for rows with exactly one chosen column besides the one being moved. Add calls it
    // before marking its column as chosen and Remove after unmarking it, so the column found is
    // the other one.
    for (uint32_t at = p_.rowStart[row]; at < p_.rowStart[row + 1]; ++at)
      if (chosen_[p_.rowColumns[at]]) return p_.rowColumns[at];
    return UINT32_MAX;
  }

  void Add(uint32_t c) {
    for (uint32_t at = p_.columnStart[c]; at < p_.columnStart[c + 1]; ++at) {
      const uint32_t row = p_.columnRows[at];
      // The row was open until now, so the other columns no longer gain its weight by coming in.
      // Column c is skipped because its own score is settled by the change of sign further down.
      if (covers_[row] == 0) {
        for (uint32_t i = p_.rowStart[row]; i < p_.rowStart[row + 1]; ++i)
          if (p_.rowColumns[i] != c) score_[p_.rowColumns[i]] -= weight_[row];
        const int32_t from = place_[row];
        // Removal by moving the last entry into the gap. place_[row] is cleared last, so the
        // result is also right when the row itself is the last entry.
        place_[uncovered_.back()] = from;
        uncovered_[static_cast<size_t>(from)] = uncovered_.back();
        uncovered_.pop_back();
        place_[row] = -1;
      } else if (covers_[row] == 1) {
        // The former sole cover can now leave without opening this row, so its score rises towards
        // zero.
        score_[OnlyCover(row)] += weight_[row];
      }
      ++covers_[row];
    }
    // The open rows c covered are now exactly the rows only it covers, so the sign alone changes:
    // two open rows of weights 1 and 3 turn a score of 4 into -4.
    score_[c] = -score_[c];
    chosen_[c] = 1;
    listPlace_[c] = static_cast<int32_t>(list_.size());
    list_.push_back(c);
    cost_ += p_.cost[c];
    stamp_[c] = time_;
    Release(c);
  }

  void Remove(uint32_t c) {
    // Cleared before the loop so that OnlyCover does not find c itself.
    chosen_[c] = 0;
    for (uint32_t at = p_.columnStart[c]; at < p_.columnStart[c + 1]; ++at) {
      const uint32_t row = p_.columnRows[at];
      --covers_[row];
      if (covers_[row] == 0) {
        for (uint32_t i = p_.rowStart[row]; i < p_.rowStart[row + 1]; ++i)
          if (p_.rowColumns[i] != c) score_[p_.rowColumns[i]] += weight_[row];
        place_[row] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(row);
      } else if (covers_[row] == 1) {
        // One chosen column is left on this row, and removing it would now open the row, so it
        // takes on the weight as a loss.
        score_[OnlyCover(row)] -= weight_[row];
      }
    }
    score_[c] = -score_[c];
    const int32_t from = listPlace_[c];
    listPlace_[list_.back()] = from;
    list_[static_cast<size_t>(from)] = list_.back();
    list_.pop_back();
    cost_ -= p_.cost[c];
    stamp_[c] = time_;
    Release(c);
    // Has to follow Release, which also allows c again because c shares its rows with itself. The
    // column stays barred until a column sharing a row with it moves, which keeps the search from
    // undoing a removal at once.
    allowed_[c] = 0;
  }

  const OrbitProblem& p_;
  std::mt19937_64 rng_;
  std::vector<uint8_t> chosen_, allowed_;
  std::vector<int64_t> score_;
  std::vector<uint64_t> stamp_;
  std::vector<int64_t> weight_;
  std::vector<uint32_t> covers_;
  std::vector<int32_t> place_;  // in uncovered_, -1 when covered
  std::vector<uint32_t> uncovered_;
  std::vector<uint32_t> list_;  // the chosen columns
  // A column's place in list_, meaningful only while it is chosen; Remove does not reset it.
  std::vector<int32_t> listPlace_;
  uint64_t cost_ = 0;
  uint64_t time_ = 0;
  uint32_t last_ = UINT32_MAX;
};

using Clock = std::chrono::steady_clock;

// The atomics are read by the reporting loop while the search runs. `cover` is a plain vector
// written by its own thread, so it may be read only after that thread is joined.
struct GroupJob {
  std::atomic<uint64_t> best{0};  // cost of the smallest cover, 0 before the first
  std::atomic<uint64_t> trying{0};
  std::atomic<uint64_t> moves{0};
  std::atomic<bool> finished{false};
  std::vector<uint32_t> cover;
};

}  // namespace

Status ParseWheelGroup(std::string_view name, int numbers, WheelGroup& group) {
  const std::string text(name);
  const Status unknown = Status::Fail(
      Format("The group \"%s\" is not one of cyclic:M, cycles:A,B,..., affine:Q, affine:Q:D, psl:Q, xor:M and "
             "perm:(a b ...)(...),....",
             text.c_str()));
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return unknown;
  const std::string_view kind = name.substr(0, colon);
  std::string_view rest = name.substr(colon + 1);
  // The group is written before the text is fully checked, so after a failure it may hold some of
  // the generators and must not be used.
  group.numbers = numbers;
  group.generators.clear();
  if (kind == "perm") {
    int outside = 0;
    if (!ReadPermutations(rest, numbers, group.generators, outside)) return unknown;
    if (outside > 0)
      return Status::Fail(Format("The group \"%s\" moves the number %d, outside 1 to %d.", text.c_str(),
                                 outside, numbers));
    return Status::Ok();
  }
  std::vector<int> fields;
  const char separator = kind == "cycles" ? ',' : ':';
  while (true) {
    const size_t end = rest.find(separator);
    // A missing field, as in a trailing separator, reads as 0 and makes the whole name unknown.
    const int value = SmallNumber(rest.substr(0, end));
    if (value == 0) return unknown;
    fields.push_back(value);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  auto tooMany = [&](int moved) {
    return Status::Fail(Format("The group \"%s\" moves %d numbers, more than the %d of the wheel.",
                               text.c_str(), moved, numbers));
  };
  if (kind == "cyclic" || kind == "cycles") {
    if (kind == "cyclic" && fields.size() != 1) return unknown;
    int moved = 0;
    for (int length : fields) moved += length;
    if (moved > numbers) return tooMany(moved);
    std::vector<int> perm = Identity(numbers);
    int start = 0;
    // The cycles lie side by side in a single generator and so turn together. For "cycles:3,2" the
    // entries become 1, 2, 0, 4, 3, and numbers beyond the fifth stay fixed.
    for (int length : fields) {
      for (int i = 0; i < length; ++i) perm[static_cast<size_t>(start + i)] = start + (i + 1) % length;
      start += length;
    }
    group.generators.push_back(perm);
    return Status::Ok();
  }
  if (kind == "xor") {
    const int size = fields[0];
    if (fields.size() != 1 || !std::has_single_bit(static_cast<unsigned>(size)) || size < 2)
      return Status::Fail(Format("The group \"%s\" needs a power of 2, not %d.", text.c_str(), size));
    if (size > numbers) return tooMany(size);
    // One generator per bit is enough, since combining them gives the XOR with every value below
    // `size`. For "xor:4" they swap 0 with 1 and 2 with 3, then 0 with 2 and 1 with 3. A power of
    // 2 keeps each image below `size`.
    for (int bit = 1; bit < size; bit <<= 1) {
      std::vector<int> flip = Identity(numbers);
      for (int x = 0; x < size; ++x) flip[static_cast<size_t>(x)] = x ^ bit;
      group.generators.push_back(flip);
    }
    return Status::Ok();
  }
  if (kind != "affine" && kind != "psl") return unknown;
  if (fields.size() > (kind == "affine" ? 2u : 1u)) return unknown;
  const int q = fields[0];
  if (!IsPrime(q)) return Status::Fail(Format("The group \"%s\" needs a prime, not %d.", text.c_str(), q));
  // PSL(2, q) acts on the projective line, which has one point at infinity besides the q residues;
  // index q stands for it.
  const int moved = kind == "psl" ? q + 1 : q;
  if (moved > numbers) return tooMany(moved);
  std::vector<int> shift = Identity(numbers), scale = Identity(numbers);
  for (int x = 0; x < q; ++x) shift[static_cast<size_t>(x)] = (x + 1) % q;
  group.generators.push_back(shift);
  if (kind == "affine") {
    // Without a second field the multipliers are all nonzero residues. "affine:7:3" uses the unit
    // 2 instead, whose scaling carries 1 to 2 to 4 and back to 1.
    const int order = fields.size() > 1 ? fields[1] : q - 1;
    if ((q - 1) % order != 0)
      return Status::Fail(Format("The group \"%s\" needs a subgroup order that divides %d.", text.c_str(), q - 1));
    const int unit = UnitOfOrder(q, order);
    for (int x = 0; x < q; ++x) scale[static_cast<size_t>(x)] = x * unit % q;
    // Order 1 gives the unit 1 and a scaling that moves nothing, so the shifts alone remain.
    if (order > 1) group.generators.push_back(scale);
    return Status::Ok();
  }
  // PSL(2, q): the squares of a primitive root generate the squares.
  const int square = PowerMod(UnitOfOrder(q, q - 1), 2, q);
  for (int x = 0; x < q; ++x) scale[static_cast<size_t>(x)] = x * square % q;
  if (square != 1) group.generators.push_back(scale);
  std::vector<int> inverse = Identity(numbers);
  // This generator is x to -1/x, exchanging 0 with the point at infinity. By Fermat's little
  // theorem x to the power q - 2 is 1/x: for q = 7 and x = 2 that is 4, and 7 - 4 = 3 is the
  // image, with 2 * 3 = -1 modulo 7.
  inverse[0] = q;
  inverse[static_cast<size_t>(q)] = 0;
  for (int x = 1; x < q; ++x) inverse[static_cast<size_t>(x)] = (q - PowerMod(x, q - 2, q)) % q;
  group.generators.push_back(inverse);
  return Status::Ok();
}

uint64_t GroupImage(const WheelGroup& group, size_t g, uint64_t set) {
  const std::vector<int>& perm = group.generators[g];
  Mask image = 0;
  for (; set; set &= set - 1) image |= Mask{1} << perm[static_cast<size_t>(std::countr_zero(set))];
  return image;
}

std::vector<uint64_t> OrbitOf(const WheelGroup& group, uint64_t set) {
  // `orbit` keeps the order of discovery and doubles as the work queue, while `seen` holds the
  // same sets sorted for the binary search. The loop goes by index because `orbit` grows under it.
  std::vector<uint64_t> orbit{set};
  std::vector<uint64_t> seen{set};
  for (size_t at = 0; at < orbit.size(); ++at)
    for (size_t g = 0; g < group.generators.size(); ++g) {
      const Mask image = GroupImage(group, g, orbit[at]);
      const auto where = std::lower_bound(seen.begin(), seen.end(), image);
      if (where != seen.end() && *where == image) continue;
      seen.insert(where, image);
      orbit.push_back(image);
    }
  return orbit;
}

std::vector<SubsetOrbit> SubsetOrbits(const WheelGroup& group, int size) { return Orbits(group, size, nullptr); }

MakeWheelResult MakeGroupWheel(const MakeWheelRequest& request, const WheelGroup& group,
                               const MakeProgressCallback& progress) {
  MakeWheelResult result;
  result.status = CheckMakeRequest(request);
  if (!result.status) return result;
  if (!request.start.empty()) {
    result.status = Status::Fail("A search by orbits starts from no tickets.");
    return result;
  }
  // The generators are indexed by bit position, so both sizes must agree for the images to stay
  // within the wheel's numbers.
  if (group.numbers != request.numbers) {
    result.status = Status::Fail(Format("The group moves the numbers of a %d-number wheel, not of %d.",
                                        group.numbers, request.numbers));
    return result;
  }
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  OrbitProblem problem;
  result.status = BuildProblem(request, group, problem);
  if (!result.status) return result;

  // A cover this small ends every search: it either meets the proven lower bound or is as small as
  // the request asked for.
  const uint64_t floor = static_cast<uint64_t>(std::max(MakeWheelLowerBound(request), request.stopAt));
  const bool limited = request.seconds > 0;
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.seconds));
  std::atomic<bool> stop{false};
  // Without a time limit and a move limit, the search ends only at the floor or when the progress
  // callback returns false.
  auto stopped = [&] { return stop.load(std::memory_order_relaxed) || (limited && Clock::now() >= deadline); };
  std::vector<GroupJob> jobs(static_cast<size_t>(request.jobs));
  // The first cover may take a little past the deadline, as MakeWheel's.
  const auto grace = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                 std::max(request.seconds * 1.04, request.seconds + 0.4)));
  auto run = [&](GroupJob& job, uint64_t seed) {
    OrbitSearch search(problem, seed);
    search.Greedy([&] { return stop.load(std::memory_order_relaxed) || (limited && Clock::now() >= grace); });
    uint64_t best = UINT64_MAX;
    for (uint64_t moves = 0;; ++moves) {
      // Comes before the tests for stopping, so a first cover completed between the deadline and
      // the grace time is still recorded.
      if (search.Covered() && search.Cost() < best) {
        best = search.Cost();
        job.cover = search.Chosen();
        job.best.store(best, std::memory_order_relaxed);
        if (best <= floor) {
          stop.store(true, std::memory_order_relaxed);
          break;
        }
      }
      if (request.maxMoves && moves >= request.maxMoves) break;
      // Clock reads and shared counters are kept to every 64th move; the published count therefore
      // moves in steps of 64.
      if ((moves & 63) == 0) {
        job.moves.store(moves, std::memory_order_relaxed);
        if (best != UINT64_MAX) job.trying.store(best - 1, std::memory_order_relaxed);
        if (stopped()) break;
      }
      // Passing the best cost as the bound makes the search look only for something smaller;
      // before the first cover it is no bound at all.
      search.Step(best);
    }
  };
  {
    std::vector<std::thread> threads;
    for (size_t j = 0; j < jobs.size(); ++j)
      threads.emplace_back([&, j] {
        // Each search has its own seed; the first the request's own.
        run(jobs[j], request.seed + j * 0x9E3779B97F4A7C15ull);
        // The release store pairs with the acquire load in the waiting loop below.
        jobs[j].finished.store(true, std::memory_order_release);
      });
    double lastReport = 0;
    while (!std::all_of(jobs.begin(), jobs.end(),
                        [](const GroupJob& job) { return job.finished.load(std::memory_order_acquire); })) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const double now = elapsed();
      // Reports come at most about ten times a second, and none follow once the callback has asked
      // to stop.
      if (!progress || result.cancelled || now - lastReport < 0.1) continue;
      lastReport = now;
      MakeProgress report;
      for (const GroupJob& job : jobs) {
        const auto tickets = static_cast<int>(job.best.load(std::memory_order_relaxed));
        const auto trying = static_cast<int>(job.trying.load(std::memory_order_relaxed));
        if (tickets > 0 && (report.tickets == 0 || tickets < report.tickets)) report.tickets = tickets;
        if (trying > 0 && (report.trying == 0 || trying < report.trying)) report.trying = trying;
        report.moves += job.moves.load(std::memory_order_relaxed);
      }
      report.seconds = now;
      if (limited) report.secondsLeft = std::max(0.0, request.seconds - now);
      if (!progress(report)) {
        // Cancelling does not discard what was found: a cover already recorded is still made into
        // a wheel below.
        result.cancelled = true;
        stop.store(true, std::memory_order_relaxed);
      }
    }
    // After the joins no thread writes any more, so the covers can be read without locking.
    for (std::thread& thread : threads) thread.join();
  }

  // The smallest cover, the first search's among equals.
  const GroupJob* best = nullptr;
  for (const GroupJob& job : jobs) {
    result.moves += job.moves.load(std::memory_order_relaxed);
    const uint64_t size = job.best.load(std::memory_order_relaxed);
    if (size > 0 && (!best || size < best->best.load(std::memory_order_relaxed))) best = &job;
  }
  result.seconds = elapsed();
  if (!best || best->best.load(std::memory_order_relaxed) > static_cast<uint64_t>(kMaxMadeTickets)) {
    if (best)
      result.status = Status::Fail(Format("No wheel of at most %d tickets was found within the budget.",
                                          kMaxMadeTickets));
    else if (result.cancelled)
      result.status = Status::Fail("The search was stopped before it found a wheel.");
    else
      result.status = Status::Fail(Format(
          "No wheel was found in %.1f seconds: the first one takes longer. Give the search more time.",
          request.seconds));
    return result;
  }
  std::vector<Mask> tickets;
  for (uint32_t column : best->cover) {
    // Each chosen column is unfolded from its first ticket into its full orbit. Different orbits
    // share no ticket, so the ticket count equals the cover's cost.
    const std::vector<Mask> orbit = OrbitOf(group, problem.columns[column].first);
    tickets.insert(tickets.end(), orbit.begin(), orbit.end());
  }
  result.wheel = MadeWheelTable(request, tickets);
  // The finished table is checked ticket by ticket form rather than by orbits, and that verdict
  // becomes the result's status; the time is taken again to include it.
  result.status = ProveGuarantee(result.wheel);
  result.seconds = elapsed();
  return result;
}

}  // namespace pelmora
