// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces both exact walks over a game's drawings share: the subsets of a
// few indices, and the table of the numbers that complete a subset of a
// ticket, by the subset's colex rank.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pelmora {

// Every `size`-subset of the indices 0..from-1, each ascending, in an array
// of at least `size` places.
template <size_t Places>
std::vector<std::array<int8_t, Places>> IndexSubsets(int from, int size) {
  std::vector<std::array<int8_t, Places>> subsets;
  if (size < 0 || size > from || size > static_cast<int>(Places)) return subsets;
  std::array<int8_t, Places> current{};
  for (int i = 0; i < size; ++i) current[i] = static_cast<int8_t>(i);
  while (true) {
    subsets.push_back(current);
    int i = size - 1;
    while (i >= 0 && current[i] == from - size + i) --i;
    if (i < 0) return subsets;
    ++current[i];
    for (int j = i + 1; j < size; ++j) current[j] = static_cast<int8_t>(current[j - 1] + 1);
  }
}

// For each subset of a given size of 1..H, by colex rank (the sum of
// C(q_i - 1, i) over its members q_1 < q_2 < ..., i from 1), the numbers
// above its largest member that complete a larger subset of a ticket with
// it, as a mask. Dense while that fits in a few megabytes (`ranks`, the
// count of such subsets, is small enough); larger tables are kept sparse,
// since only subsets of tickets are ever set.
class CompletionTable {
 public:
  using Mask = uint64_t;

  explicit CompletionTable(uint64_t ranks) {
    sparse_ = ranks > kDenseLimit;
    if (!sparse_) dense_.assign(ranks, 0);
  }

  Mask Get(uint64_t rank) const {
    if (!sparse_) return dense_[rank];
    const auto found = map_.find(rank);
    return found == map_.end() ? 0 : found->second;
  }

  void Add(uint64_t rank, Mask bits) {
    if (!sparse_)
      dense_[rank] |= bits;
    else
      map_[rank] |= bits;
  }

 private:
  static constexpr uint64_t kDenseLimit = uint64_t{1} << 21;
  bool sparse_ = false;
  std::vector<Mask> dense_;
  std::unordered_map<uint64_t, Mask> map_;
};

}  // namespace pelmora
