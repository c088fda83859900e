#include "history/draw_eras.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmora {

namespace {

constexpr double kOneInAMillion = 1e-6;
// An era shorter than this is not taken as a game of its own, however
// unlikely its numbers: a few hand-made lines ("1,2,3,4,5,6") are not a
// game that changed.
constexpr size_t kShortestEra = 8;

void Split(const std::vector<int>& highest, int drawn, size_t lo, size_t hi, std::vector<EraSpan>& out) {
  int top = 0;
  for (size_t i = lo; i < hi; ++i) top = std::max(top, highest[i]);
  // The best place for a change: the drawing that first goes above all
  // before it, where the part before is the least likely under the newer
  // game's range.
  double best = std::log(kOneInAMillion);
  size_t at = lo;
  int before = 0;
  for (size_t j = lo; j < hi; ++j) {
    if (j - lo >= kShortestEra && highest[j] > before && before < top) {
      const double chance = ChanceAtOrBelow(before, top, drawn);
      const double evidence =
          chance <= 0 ? -std::numeric_limits<double>::infinity() : static_cast<double>(j - lo) * std::log(chance);
      if (evidence < best) {
        best = evidence;
        at = j;
      }
    }
    before = std::max(before, highest[j]);
  }
  if (at == lo) {
    out.push_back({lo, hi - lo, top});
    return;
  }
  Split(highest, drawn, lo, at, out);
  Split(highest, drawn, at, hi, out);
}

}  // namespace

double ChanceAtOrBelow(int below, int highest, int drawn) {
  if (below >= highest) return 1;
  if (below <= 0) return 0;
  // A bonus may repeat a drawn number, so fewer distinct numbers than drawn
  // can hold a drawing.
  drawn = std::min(drawn, below);
  double chance = 1;
  for (int i = 0; i < drawn; ++i) chance *= static_cast<double>(below - i) / static_cast<double>(highest - i);
  return chance;
}

std::vector<EraSpan> FindEraSpans(const std::vector<int>& highest, int drawn) {
  std::vector<EraSpan> spans;
  if (highest.empty()) return spans;
  Split(highest, std::max(drawn, 1), 0, highest.size(), spans);
  return spans;
}

}  // namespace pelmora
