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
  // The places for a change: each drawing that first goes above all before
  // it; the evidence of a place is how unlikely the part before is under
  // the newer game's range (the log of the likelihood ratio).
  const double significant = std::log(kOneInAMillion);
  std::vector<std::pair<size_t, double>> places;
  double best = significant;
  int before = 0;
  for (size_t j = lo; j < hi; ++j) {
    if (j - lo >= kShortestEra && highest[j] > before && before < top) {
      const double chance = ChanceAtOrBelow(before, top, drawn);
      const double evidence =
          chance <= 0 ? -std::numeric_limits<double>::infinity() : static_cast<double>(j - lo) * std::log(chance);
      if (evidence < significant) places.emplace_back(j, evidence);
      best = std::min(best, evidence);
    }
    before = std::max(before, highest[j]);
  }
  if (places.empty()) {
    out.push_back({lo, hi - lo, top});
    return;
  }
  // The places nearly as likely as the best one bound the drawings that
  // either game could have drawn.
  size_t first = hi;
  size_t last = lo;
  for (const auto& [j, evidence] : places) {
    const bool nearTheBest = evidence == best || (std::isfinite(best) && evidence <= best - significant);
    if (!nearTheBest) continue;
    first = std::min(first, j);
    last = std::max(last, j);
  }
  Split(highest, drawn, lo, first, out);
  Split(highest, drawn, last, hi, out);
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
