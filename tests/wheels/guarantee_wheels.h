// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wheels with a known guarantee, for checking the guarantee check.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelmora::testing {

// Every combination of p out of 1..wheeled, in lexicographic order, as rows.
inline std::vector<int16_t> AllCombinations(int wheeled, int p) {
  std::vector<int16_t> rows;
  std::vector<int16_t> c(p);
  for (int i = 0; i < p; ++i) c[i] = static_cast<int16_t>(i + 1);
  while (true) {
    rows.insert(rows.end(), c.begin(), c.end());
    int i = p - 1;
    while (i >= 0 && c[i] == wheeled - p + 1 + i) --i;
    if (i < 0) return rows;
    ++c[i];
    for (int j = i + 1; j < p; ++j) c[j] = static_cast<int16_t>(c[j - 1] + 1);
  }
}

// Rows of `size` (6 unless told) over first..first+count-1 (count at least
// size) that hold every triple of those values: greedily, each uncovered
// triple in turn is extended by the values that cover the most uncovered
// triples.
inline std::vector<int16_t> TripleCover(int first, int count, int size = 6) {
  std::vector<char> covered(static_cast<size_t>(count) * count * count, 0);
  auto at = [&](int a, int b, int c) -> char& {
    int v[3] = {a, b, c};
    std::sort(v, v + 3);
    return covered[(static_cast<size_t>(v[0]) * count + v[1]) * count + v[2]];
  };
  std::vector<int16_t> rows;
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b)
      for (int c = b + 1; c < count; ++c) {
        if (at(a, b, c)) continue;
        std::vector<int> row = {a, b, c};
        while (row.size() < static_cast<size_t>(size)) {
          int best = -1, bestGain = -1;
          for (int x = 0; x < count; ++x) {
            if (std::find(row.begin(), row.end(), x) != row.end()) continue;
            int gain = 0;
            for (size_t i = 0; i < row.size(); ++i)
              for (size_t j = i + 1; j < row.size(); ++j) gain += at(row[i], row[j], x) ? 0 : 1;
            if (gain > bestGain) best = x, bestGain = gain;
          }
          row.push_back(best);
        }
        for (int i = 0; i < size; ++i)
          for (int j = i + 1; j < size; ++j)
            for (int l = j + 1; l < size; ++l) at(row[i], row[j], row[l]) = 1;
        for (int v : row) rows.push_back(static_cast<int16_t>(first + v));
      }
  return rows;
}

// A 3-if-6 wheel on 2 x half numbers: any six of them hold three of one
// half, and each half's rows hold every triple of that half.
inline std::vector<int16_t> TwoHalfTripleCover(int half) {
  std::vector<int16_t> rows = TripleCover(1, half);
  const std::vector<int16_t> second = TripleCover(half + 1, half);
  rows.insert(rows.end(), second.begin(), second.end());
  return rows;
}

// A 3-if-7 wheel of tickets of 7 on 3 x third numbers: any seven of them
// hold three of one third, and each third's rows hold every triple of it.
inline std::vector<int16_t> ThreeThirdTripleCover(int third) {
  std::vector<int16_t> rows;
  for (int part = 0; part < 3; ++part) {
    const std::vector<int16_t> own = TripleCover(part * third + 1, third, 7);
    rows.insert(rows.end(), own.begin(), own.end());
  }
  return rows;
}

}  // namespace pelmora::testing
