// Builds the wheel tables shipped in resources/tables/ with a greedy search:
// for a guarantee "k out of p if n" on N numbers, rows are added one at a
// time, each the p-subset of 1..N that settles the most n-subsets not yet
// settled (a subset is settled once some row shares k of its numbers).
//
//   build/<dir>/tools/make_wheels resources/tables
//
// The files are named after N and T ("10n14t.wl5"); a test proves every
// shipped table keeps its guarantee.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "wheels/wheel_table.h"

namespace {

using Mask = uint64_t;

std::vector<Mask> Subsets(int n, int size) {
  std::vector<Mask> out;
  std::vector<int> c(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) c[static_cast<size_t>(i)] = i;
  while (true) {
    Mask m = 0;
    for (int v : c) m |= Mask{1} << v;
    out.push_back(m);
    int i = size - 1;
    while (i >= 0 && c[static_cast<size_t>(i)] == n - size + i) --i;
    if (i < 0) break;
    ++c[static_cast<size_t>(i)];
    for (int j = i + 1; j < size; ++j) c[static_cast<size_t>(j)] = c[static_cast<size_t>(j - 1)] + 1;
  }
  return out;
}

std::vector<Mask> Greedy(int numbers, int pick, int match, int ifCount) {
  const std::vector<Mask> candidates = Subsets(numbers, pick);
  std::vector<Mask> open = Subsets(numbers, ifCount);
  std::vector<Mask> rows;
  while (!open.empty()) {
    size_t best = 0;
    size_t bestCount = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
      size_t count = 0;
      for (Mask s : open)
        if (std::popcount(s & candidates[c]) >= match) ++count;
      if (count > bestCount) {
        bestCount = count;
        best = c;
      }
    }
    const Mask row = candidates[best];
    rows.push_back(row);
    std::vector<Mask> still;
    for (Mask s : open)
      if (std::popcount(s & row) < match) still.push_back(s);
    open.swap(still);
  }
  return rows;
}

struct Plan {
  int numbers, pick, match, ifCount;
  const char* description;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_wheels OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Plan plans[] = {
      {6, 5, 5, 5, "Full Wheel 6 Numbers"},   {7, 5, 5, 5, "Full Wheel 7 Numbers"},
      {8, 5, 4, 5, "8 Numbers 4 if 5"},       {10, 5, 3, 3, "10 Numbers 3 if 3"},
      {10, 5, 4, 5, "10 Numbers 4 if 5"},     {12, 5, 3, 5, "12 Numbers 3 if 5"},
      {15, 5, 3, 4, "15 Numbers 3 if 4"},
      {7, 6, 6, 6, "Full Wheel 7 Numbers"},   {8, 6, 6, 6, "Full Wheel 8 Numbers"},
      {9, 6, 5, 6, "9 Numbers 5 if 6"},       {10, 6, 3, 3, "10 Numbers 3 if 3"},
      {10, 6, 4, 6, "10 Numbers 4 if 6"},     {12, 6, 3, 6, "12 Numbers 3 if 6"},
      {12, 6, 4, 5, "12 Numbers 4 if 5"},     {14, 6, 3, 4, "14 Numbers 3 if 4"},
      {15, 6, 3, 3, "15 Numbers 3 if 3"},     {16, 6, 4, 6, "16 Numbers 4 if 6"},
  };
  for (const Plan& plan : plans) {
    const std::vector<Mask> rows = Greedy(plan.numbers, plan.pick, plan.match, plan.ifCount);
    pelmora::WheelTable wheel;
    wheel.header.description = plan.description;
    wheel.header.numbersToWheel = static_cast<int16_t>(plan.numbers);
    wheel.header.ticketCount = static_cast<int16_t>(rows.size());
    wheel.header.guaranteeMatch = static_cast<int16_t>(plan.match);
    wheel.header.numbersPerTicket = static_cast<int16_t>(plan.pick);
    wheel.header.guaranteeIf = static_cast<int16_t>(plan.ifCount);
    for (Mask row : rows)
      for (int v = 0; v < plan.numbers; ++v)
        if (row & (Mask{1} << v)) wheel.rows.push_back(static_cast<int16_t>(v + 1));
    const std::string name = pelmora::Format("%dn%dt.wl%d", plan.numbers,
                                             static_cast<int>(rows.size()), plan.pick);
    const pelmora::Status saved = pelmora::WriteWheelFile(folder + "/" + name, wheel);
    if (!saved) {
      std::fprintf(stderr, "make_wheels: %s\n", saved.reason().c_str());
      return 1;
    }
    std::printf("%s  %s\n", name.c_str(), plan.description);
  }
  return 0;
}
