// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/kept_drawings.h"

#include <algorithm>
#include <bit>

#include "common/text_format.h"

namespace pelmora {

namespace {

using Mask = uint64_t;

// Calls f with every `size`-subset of the set bits of `m`.
template <class F>
void ForEachSubset(Mask m, int size, F&& f) {
  Mask bits[64];
  int count = 0;
  // rest & (~rest + 1) isolates the lowest set bit and rest &= rest - 1 clears it: 0b10110 gives
  // 2, 4, 16.
  for (Mask rest = m; rest; rest &= rest - 1) bits[count++] = rest & (~rest + 1);
  // A size above the bit count yields no subset; size 0 yields one call with the empty mask.
  if (size < 0 || size > count) return;
  int index[64];
  for (int i = 0; i < size; ++i) index[i] = i;
  while (true) {
    Mask subset = 0;
    for (int i = 0; i < size; ++i) subset |= bits[index[i]];
    f(subset);
    // Finds the rightmost index that can still move. With 4 bits and size 2, after {0,3} the last
    // index is at its end, so the first becomes 1 and the next restarts beside it: {1,2}.
    int i = size - 1;
    while (i >= 0 && index[i] == count - size + i) --i;
    if (i < 0) return;
    ++index[i];
    for (int j = i + 1; j < size; ++j) index[j] = index[j - 1] + 1;
  }
}

// The k-subsets of every row, sorted, none twice.
std::vector<Mask> RowSubsets(const WheelTable& wheel, int match) {
  const int p = wheel.header.numbersPerTicket;
  std::vector<Mask> subsets;
  if (p <= 0) return subsets;
  // Reads whole rows only, and no more than ticketCount; a negative count gives none.
  const size_t rows = std::min(wheel.rows.size() / static_cast<size_t>(p),
                               static_cast<size_t>(std::max<int>(wheel.header.ticketCount, 0)));
  for (size_t r = 0; r < rows; ++r) {
    Mask row = 0;
    for (int i = 0; i < p; ++i) {
      const int v = wheel.rows[r * static_cast<size_t>(p) + static_cast<size_t>(i)];
      // Values outside 1..64 have no bit and are left out of the row.
      if (v >= 1 && v <= 64) row |= Mask{1} << (v - 1);
    }
    ForEachSubset(row, match, [&](Mask s) { subsets.push_back(s); });
  }
  // Covered searches by bisection, which needs this order.
  std::sort(subsets.begin(), subsets.end());
  subsets.erase(std::unique(subsets.begin(), subsets.end()), subsets.end());
  return subsets;
}

// A drawing with fewer than `match` positions has no subset to look up and counts as uncovered.
bool Covered(const std::vector<Mask>& subsets, Mask drawing, int match) {
  bool found = false;
  ForEachSubset(drawing, match, [&](Mask s) {
    found = found || std::binary_search(subsets.begin(), subsets.end(), s);
  });
  return found;
}

Status Uncovered(Mask drawing) { return Status::Fail("the drawing " + PositionsText(drawing) + " is not covered"); }

}  // namespace

std::string NoKeptDrawingText(int ifCount) {
  return Format("The filters keep no drawing with %d of the numbers, so there is nothing to guarantee.", ifCount);
}

std::string KeptGuaranteeText(int match, int ifCount, uint64_t drawings, int tickets) {
  return Format("%d if %d over the %s drawings your filters keep: %d tickets", match, ifCount,
                GroupedNumber(drawings).c_str(), tickets);
}

std::string PositionsText(uint64_t drawing) {
  std::string text;
  // Takes the lowest bit each time: 0b100101 gives "1-3-6", an empty mask the empty text.
  for (Mask m = drawing; m; m &= m - 1) text += (text.empty() ? "" : "-") + Format("%d", std::countr_zero(m) + 1);
  return text;
}

Status ProveKeptDrawings(const WheelTable& wheel, int match, const std::vector<uint64_t>& drawings) {
  if (match <= 0) return Status::Ok();
  // Built once and searched for each drawing.
  const std::vector<Mask> subsets = RowSubsets(wheel, match);
  for (Mask drawing : drawings)
    if (!Covered(subsets, drawing, match)) return Uncovered(drawing);
  return Status::Ok();
}

Status ProveEverySubset(const WheelTable& wheel, int match, int ifCount) {
  if (match <= 0) return Status::Ok();
  const int n = std::clamp<int>(wheel.header.numbersToWheel, 0, 64);
  const std::vector<Mask> subsets = RowSubsets(wheel, match);
  // Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own.
  const Mask all = n >= 64 ? ~Mask{0} : (Mask{1} << n) - 1;
  Status result = Status::Ok();
  ForEachSubset(all, ifCount, [&](Mask drawing) {
    // Keeps the first failure; the walk itself cannot stop early, but later drawings are no longer
    // checked.
    if (result && !Covered(subsets, drawing, match)) result = Uncovered(drawing);
  });
  return result;
}

}  // namespace pelmora
