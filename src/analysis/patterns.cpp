// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/patterns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

#include "common/lotto_game.h"
#include "common/text_format.h"

namespace pelmora {
namespace {

constexpr int kMaxSum = 7 * kHighestGameNumber;

// C(n, r) for the games' sizes (at most C(99, 7), about 1.6e10); 0 outside.
uint64_t Binomial(int n, int r) {
  if (n < 0 || r < 0 || r > n) return 0;
  uint64_t value = 1;
  for (int k = 1; k <= r; ++k) value = value * static_cast<uint64_t>(n - r + k) / static_cast<uint64_t>(k);
  return value;
}

// The combinations of `pick` numbers from 1..highest by their sum.
std::vector<uint64_t> CombinationsBySum(int pick, int highest) {
  std::vector<std::vector<uint64_t>> ways(static_cast<size_t>(pick) + 1, std::vector<uint64_t>(kMaxSum + 1, 0));
  ways[0][0] = 1;
  for (int v = 1; v <= highest; ++v)
    for (int c = pick; c >= 1; --c)
      for (int s = kMaxSum; s >= v; --s) ways[static_cast<size_t>(c)][static_cast<size_t>(s)] += ways[static_cast<size_t>(c) - 1][static_cast<size_t>(s - v)];
  return ways[static_cast<size_t>(pick)];
}

// The combinations whose runs of consecutive numbers are at most `most` long.
uint64_t CombinationsWithRunsUpTo(int pick, int highest, int most) {
  // ways[c][r]: c numbers chosen so far, the last r numbers looked at all chosen.
  std::vector<std::vector<uint64_t>> ways(static_cast<size_t>(pick) + 1, std::vector<uint64_t>(static_cast<size_t>(most) + 1, 0));
  ways[0][0] = 1;
  for (int v = 1; v <= highest; ++v) {
    std::vector<std::vector<uint64_t>> next(ways.size(), std::vector<uint64_t>(static_cast<size_t>(most) + 1, 0));
    for (int c = 0; c <= pick; ++c)
      for (int r = 0; r <= most; ++r) {
        const uint64_t w = ways[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (w == 0) continue;
        next[static_cast<size_t>(c)][0] += w;
        if (c < pick && r < most) next[static_cast<size_t>(c) + 1][static_cast<size_t>(r) + 1] += w;
      }
    ways = std::move(next);
  }
  uint64_t total = 0;
  for (uint64_t w : ways[static_cast<size_t>(pick)]) total += w;
  return total;
}

// Numbers 1..128 as bits, two words.
using NumberBits = std::array<uint64_t, 2>;

struct Drawn {
  std::array<int, 7> numbers{};
  int size = 0;
  NumberBits mask{};
};

int SharedNumbers(const NumberBits& a, const NumberBits& b) {
  return std::popcount(a[0] & b[0]) + std::popcount(a[1] & b[1]);
}

Drawn NumbersOf(const DrawRecord& draw, int pick, int highest) {
  Drawn drawn;
  for (int i = 0; i < pick; ++i) {
    const int v = draw.numbers[static_cast<size_t>(i)];
    if (v < 1 || v > highest) continue;
    drawn.numbers[static_cast<size_t>(drawn.size++)] = v;
    drawn.mask[static_cast<size_t>((v - 1) / 64)] |= uint64_t{1} << ((v - 1) % 64);
  }
  std::sort(drawn.numbers.begin(), drawn.numbers.begin() + drawn.size);
  return drawn;
}

void AddDrawingClasses(PatternTable& table, const std::vector<std::string>& labels,
                       const std::vector<uint64_t>& combinations) {
  const double all = static_cast<double>(Binomial(table.highest, table.pick));
  for (size_t i = 0; i < labels.size(); ++i) {
    PatternClass c;
    c.label = labels[i];
    c.combinations = combinations[i];
    c.expectedShare = all > 0 ? static_cast<double>(combinations[i]) / all : 0;
    table.classes.push_back(c);
  }
}

}  // namespace

std::string_view PatternKindName(PatternKind kind) {
  switch (kind) {
    case PatternKind::OddEven: return "odd-even";
    case PatternKind::LowHigh: return "low-high";
    case PatternKind::Sum: return "sum";
    case PatternKind::Consecutive: return "consecutive";
    case PatternKind::Decades: return "decades";
    case PatternKind::FinalDigits: return "final-digits";
    case PatternKind::Repeats: return "repeats";
  }
  return "";
}

std::optional<PatternKind> PatternKindFromName(std::string_view name) {
  for (PatternKind kind : kPatternKinds)
    if (PatternKindName(kind) == name) return kind;
  return std::nullopt;
}

std::string PatternTitle(PatternKind kind) {
  switch (kind) {
    case PatternKind::OddEven: return "Odd Numbers in a Drawing";
    case PatternKind::LowHigh: return "Low Numbers in a Drawing";
    case PatternKind::Sum: return "Sum of a Drawing";
    case PatternKind::Consecutive: return "Longest Run of Consecutive Numbers";
    case PatternKind::Decades: return "Numbers Drawn by Decade";
    case PatternKind::FinalDigits: return "Numbers Drawn by Final Digit";
    case PatternKind::Repeats: return "Numbers Repeated from the Drawing Before";
  }
  return "";
}

PatternTable ComputePatterns(const DrawDatabase& db, DrawRange range, PatternKind kind) {
  PatternTable table;
  table.kind = kind;
  table.pick = db.kind;
  table.highest = db.numbersInLotto;
  const int p = table.pick;
  const int h = table.highest;
  if (p < 1 || p > 7 || h < p || h > kHighestGameNumber) return table;
  range.first = std::max(range.first, 0);
  range.limit = std::min<int>(range.limit, static_cast<int>(db.draws.size()));

  std::vector<std::string> labels;
  std::vector<uint64_t> combinations;
  // The class of each drawing; -1 leaves it out.
  std::function<int(int index, const Drawn&)> classOf;
  switch (kind) {
    case PatternKind::OddEven:
    case PatternKind::LowHigh: {
      const bool odd = kind == PatternKind::OddEven;
      const int inClass = odd ? (h + 1) / 2 : h / 2;
      for (int j = 0; j <= p; ++j) {
        labels.push_back(Format(odd ? "%d odd" : "%d low", j));
        combinations.push_back(Binomial(inClass, j) * Binomial(h - inClass, p - j));
      }
      classOf = [odd, h](int, const Drawn& d) {
        int count = 0;
        for (int i = 0; i < d.size; ++i) count += odd ? d.numbers[static_cast<size_t>(i)] % 2 : d.numbers[static_cast<size_t>(i)] <= h / 2;
        return count;
      };
      break;
    }
    case PatternKind::Sum: {
      const std::vector<uint64_t> bySum = CombinationsBySum(p, h);
      const int lowest = p * (p + 1) / 2;
      const int most = p * (2 * h - p + 1) / 2;
      const int firstBand = lowest / kSumBand;
      for (int band = firstBand; band * kSumBand <= most; ++band) {
        labels.push_back(Format("%d-%d", band * kSumBand, band * kSumBand + kSumBand - 1));
        uint64_t ways = 0;
        for (int s = band * kSumBand; s < (band + 1) * kSumBand && s <= kMaxSum; ++s) ways += bySum[static_cast<size_t>(s)];
        combinations.push_back(ways);
      }
      classOf = [firstBand, p](int, const Drawn& d) {
        if (d.size != p) return -1;
        int sum = 0;
        for (int i = 0; i < d.size; ++i) sum += d.numbers[static_cast<size_t>(i)];
        return sum / kSumBand - firstBand;
      };
      break;
    }
    case PatternKind::Consecutive: {
      uint64_t below = 0;
      for (int run = 1; run <= p; ++run) {
        const uint64_t upTo = CombinationsWithRunsUpTo(p, h, run);
        labels.push_back(run == 1 ? std::string("none in a row") : Format("%d in a row", run));
        combinations.push_back(upTo - below);
        below = upTo;
      }
      classOf = [p](int, const Drawn& d) {
        if (d.size != p) return -1;
        int longest = 1, run = 1;
        for (int i = 1; i < d.size; ++i) {
          run = d.numbers[static_cast<size_t>(i)] == d.numbers[static_cast<size_t>(i) - 1] + 1 ? run + 1 : 1;
          longest = std::max(longest, run);
        }
        return longest - 1;
      };
      break;
    }
    case PatternKind::Repeats: {
      for (int j = 0; j <= p; ++j) {
        labels.push_back(Format("%d repeated", j));
        combinations.push_back(Binomial(p, j) * Binomial(h - p, p - j));
      }
      classOf = [&db, p, h](int index, const Drawn& d) {
        if (static_cast<size_t>(index) + 1 >= db.draws.size()) return -1;
        const Drawn before = NumbersOf(db.draws[static_cast<size_t>(index) + 1], p, h);
        return SharedNumbers(d.mask, before.mask);
      };
      break;
    }
    case PatternKind::Decades:
    case PatternKind::FinalDigits: {
      table.countsNumbers = true;
      const bool decades = kind == PatternKind::Decades;
      const int classes = decades ? h / 10 + 1 : 10;
      std::vector<int> sizes(static_cast<size_t>(classes), 0);
      for (int v = 1; v <= h; ++v) ++sizes[static_cast<size_t>(decades ? v / 10 : v % 10)];
      for (int c = 0; c < classes; ++c) {
        PatternClass row;
        row.label = decades ? Format("%d-%d", c == 0 ? 1 : c * 10, std::min(c * 10 + 9, h)) : Format("ends in %d", c);
        row.expectedShare = static_cast<double>(sizes[static_cast<size_t>(c)]) / h;
        table.classes.push_back(row);
      }
      for (int i = range.first; i < range.limit; ++i) {
        const Drawn d = NumbersOf(db.draws[static_cast<size_t>(i)], p, h);
        for (int k = 0; k < d.size; ++k) {
          const int v = d.numbers[static_cast<size_t>(k)];
          ++table.classes[static_cast<size_t>(decades ? v / 10 : v % 10)].observed;
          ++table.total;
        }
      }
      for (PatternClass& c : table.classes) c.expected = c.expectedShare * static_cast<double>(table.total);
      return table;
    }
  }
  AddDrawingClasses(table, labels, combinations);
  for (int i = range.first; i < range.limit; ++i) {
    const Drawn d = NumbersOf(db.draws[static_cast<size_t>(i)], p, h);
    const int c = classOf(i, d);
    if (c < 0 || c >= static_cast<int>(table.classes.size())) continue;
    ++table.classes[static_cast<size_t>(c)].observed;
    ++table.total;
  }
  for (PatternClass& c : table.classes) c.expected = c.expectedShare * static_cast<double>(table.total);
  return table;
}

std::vector<std::string> PatternLines(const PatternTable& table) {
  std::vector<std::string> lines;
  lines.push_back(Format("%s\t%s\tShare\tExpected share\tExpected", PatternTitle(table.kind).c_str(),
                         table.countsNumbers ? "Numbers drawn" : "Drawings"));
  for (const PatternClass& c : table.classes) {
    const double share = table.total > 0 ? 100.0 * static_cast<double>(c.observed) / static_cast<double>(table.total) : 0;
    lines.push_back(Format("%s\t%lld\t%.1f %%\t%.1f %%\t%.1f", c.label.c_str(), static_cast<long long>(c.observed),
                           share, 100.0 * c.expectedShare, c.expected));
  }
  lines.push_back(Format("Total\t%lld", static_cast<long long>(table.total)));
  return lines;
}

std::string PatternCsv(const PatternTable& table) {
  std::string csv = table.countsNumbers ? "class,numbers drawn,expected share,expected,combinations\r\n"
                                        : "class,drawings,expected share,expected,combinations\r\n";
  for (const PatternClass& c : table.classes)
    csv += Format("%s,%lld,%.6f,%.2f,%llu\r\n", c.label.c_str(), static_cast<long long>(c.observed),
                  c.expectedShare, c.expected, static_cast<unsigned long long>(c.combinations));
  return csv;
}

void DrawPatternChart(Canvas& canvas, const PatternTable& table, const std::string& rangeText, Extent size) {
  canvas.SetBrush(Brush{kWhite, false});
  canvas.SetPen(Pen{kWhite, 1, DashStyle::Solid});
  canvas.DrawRectangle(0, 0, size.width, size.height);
  canvas.SetTextBackgroundTransparent(true);
  const int line = std::max(canvas.TextExtent("Wg").height, 1);
  canvas.SetTextColor(kBlack);
  canvas.DrawText(10, 5, PatternTitle(table.kind) + " - " + rangeText);
  const std::string legend = Format("Blue: %s counted (%lld).   Red: what the game's combinations lead one to expect.",
                                    table.countsNumbers ? "numbers drawn" : "drawings",
                                    static_cast<long long>(table.total));
  canvas.DrawText(10, 5 + line, legend);
  const int top = 10 + 3 * line;
  const int bottom = size.height - 2 * line - 5;
  const int n = static_cast<int>(table.classes.size());
  if (n == 0 || bottom <= top) return;
  double highest = 1;
  for (const PatternClass& c : table.classes) highest = std::max({highest, static_cast<double>(c.observed), c.expected});
  const int left = 10;
  const int pitch = std::max((size.width - 2 * left) / n, 1);
  canvas.SetPen(Pen{kBlack, 1, DashStyle::Solid});
  canvas.DrawLine({left, bottom}, {left + pitch * n, bottom});
  for (int i = 0; i < n; ++i) {
    const PatternClass& c = table.classes[static_cast<size_t>(i)];
    const int x = left + i * pitch;
    const int barTop = bottom - static_cast<int>((bottom - top) * static_cast<double>(c.observed) / highest);
    canvas.SetPen(Pen{kBlack, 1, DashStyle::Solid});
    canvas.SetBrush(Brush{kBlue, false});
    if (c.observed > 0) canvas.DrawRectangle(x + pitch / 6, barTop, x + pitch - pitch / 6, bottom);
    const int expectedY = bottom - static_cast<int>((bottom - top) * c.expected / highest);
    canvas.SetPen(Pen{kRed, 3, DashStyle::Solid});
    canvas.DrawLine({x + 2, expectedY}, {x + pitch - 2, expectedY});
    const std::string count = Format("%lld", static_cast<long long>(c.observed));
    const Extent countSize = canvas.TextExtent(count);
    canvas.DrawText(x + (pitch - countSize.width) / 2, std::min(barTop, expectedY) - line - 2, count);
    const Extent labelSize = canvas.TextExtent(c.label);
    canvas.DrawText(x + (pitch - labelSize.width) / 2, bottom + 3 + (i % 2 != 0 && labelSize.width > pitch ? line : 0),
                    c.label);
  }
}

}  // namespace pelmora
