// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/verify_guarantee.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "common/sound_clips.h"
#include "wheels/subset_tables.h"

// How the check stays fast. A combination is covered exactly when it holds a
// k-subset of some row. For every (k-1)-subset Q of 1..U the table keeps the
// mask of values x above max(Q) for which Q with x is a k-subset of a row.
// The combinations are walked as a depth-first search over ascending
// prefixes, lowest value first, carrying for each prefix the mask of next
// values that would complete a covered k-subset with it. A covered prefix is
// never entered, nor one that can no longer collect n wheeled values, so the
// first complete prefix reached is the first uncovered qualifying
// combination, and the work follows the uncovered prefixes instead of all
// C(U, p) combinations.

namespace pelmora {
namespace {

using Mask = uint64_t;
constexpr int kMaxPick = 7;

struct BinomialTable {
  uint64_t value[kMaxVerifiedValues + 1][kMaxPick + 1] = {};
};

constexpr BinomialTable MakeBinomials() {
  BinomialTable table;
  for (int n = 0; n <= kMaxVerifiedValues; ++n) {
    table.value[n][0] = 1;
    for (int r = 1; r <= kMaxPick; ++r)
      table.value[n][r] = n == 0 ? 0 : table.value[n - 1][r - 1] + table.value[n - 1][r];
  }
  return table;
}

constexpr BinomialTable kBinomials = MakeBinomials();

// C(n, r) for n in 0..64 and r in 0..7.
inline uint64_t Choose(int n, int r) { return kBinomials.value[n][r]; }

// The values lo..hi (1-based, inclusive) as a mask; bit v - 1 stands for v.
inline Mask ValueRange(int lo, int hi) {
  if (lo > hi) return 0;
  const Mask upTo = hi >= 64 ? ~Mask{0} : (Mask{1} << hi) - 1;
  return upTo & ~((Mask{1} << (lo - 1)) - 1);
}

using IndexSet = std::array<int8_t, kMaxPick>;

std::vector<IndexSet> IndexSubsets(int from, int size) { return pelmora::IndexSubsets<kMaxPick>(from, size); }

// The completing values of each (k-1)-subset of a row, over 1..U.
using CoverTable = CompletionTable;

using Combination = std::array<int16_t, kMaxPick>;

// Walks the uncovered qualifying combinations in lexicographic order.
class UncoveredSearch {
 public:
  UncoveredSearch(const WheelTable& wheel)
      : n_(wheel.header.guaranteeIf),
        p_(wheel.header.numbersPerTicket),
        k_(wheel.header.guaranteeMatch),
        wheeled_(wheel.header.numbersToWheel),
        universe_(wheel.header.numbersToWheel + p_ - n_),
        table_(Choose(universe_, std::max(k_ - 1, 0))),
        rowSubsets_(IndexSubsets(p_, k_)) {
    hasRows_ = wheel.rowCount() > 0;
    if (k_ >= 2)
      for (int depth = 1; depth < p_; ++depth) prefixSubsets_[depth] = IndexSubsets(depth - 1, k_ - 2);
    Combination row{};
    for (int r = 0; r < wheel.rowCount(); ++r) {
      std::copy_n(wheel.rows.begin() + static_cast<ptrdiff_t>(r) * p_, p_, row.begin());
      std::sort(row.begin(), row.begin() + p_);
      AddCoverage(row);
    }
  }

  // Moves to the next uncovered qualifying combination after the current one
  // (the first one on the first call); false when none is left.
  bool Next(Combination& combination) {
    if (done_) return false;
    if (!started_) {
      started_ = true;
      // With k = 0 any row matches every combination.
      if (k_ == 0 && hasRows_) return Finish();
      depth_ = 0;
      value_[0] = 0;
      inWheel_[0] = 0;
      forbid_[0] = RootForbid();
      next_[0] = Candidates(0);
    }
    while (true) {
      Mask& candidates = next_[depth_];
      if (candidates == 0) {
        if (depth_ == 0) return Finish();
        --depth_;
        continue;
      }
      const int x = std::countr_zero(candidates) + 1;
      candidates &= candidates - 1;
      const int depth = depth_ + 1;
      value_[depth] = x;
      inWheel_[depth] = inWheel_[depth_] + (x <= wheeled_ ? 1 : 0);
      if (depth == p_) {
        for (int i = 0; i < p_; ++i) combination[i] = static_cast<int16_t>(value_[i + 1]);
        return true;
      }
      depth_ = depth;
      forbid_[depth] = Forbid(depth);
      next_[depth] = Candidates(depth);
    }
  }

  // The combination last returned by Next becomes a row; the search goes on
  // after it against the grown table.
  void AcceptCurrent() {
    hasRows_ = true;
    if (k_ == 0) {
      Finish();
      return;
    }
    Combination row{};
    for (int i = 0; i < p_; ++i) row[i] = static_cast<int16_t>(value_[i + 1]);
    AddCoverage(row);
    // Its first k values are now a covered prefix: resume at their parent,
    // whose forbidden mask (and nothing above it) the new row can change.
    depth_ = k_ - 1;
    forbid_[0] = RootForbid();
    for (int depth = 1; depth <= depth_; ++depth) forbid_[depth] = Forbid(depth);
    next_[depth_] &= ~forbid_[depth_];
  }

 private:
  bool Finish() {
    done_ = true;
    return false;
  }

  // Records the k-subsets of an ascending row.
  void AddCoverage(const Combination& row) {
    if (k_ == 0) return;
    for (const IndexSet& subset : rowSubsets_) {
      uint64_t rank = 0;
      for (int i = 0; i + 1 < k_; ++i) rank += Choose(row[subset[i]] - 1, i + 1);
      table_.Add(rank, Mask{1} << (row[subset[k_ - 1]] - 1));
    }
  }

  // Values that no prefix may take next because of the empty prefix alone.
  Mask RootForbid() const { return k_ == 1 ? table_.Get(0) : 0; }

  // The parent's forbidden values joined with those of the (k-1)-subsets of
  // the prefix that end at its last value.
  Mask Forbid(int depth) const {
    Mask forbid = forbid_[depth - 1];
    if (k_ < 2) return forbid;
    const uint64_t top = Choose(value_[depth] - 1, k_ - 1);
    for (const IndexSet& subset : prefixSubsets_[depth]) {
      uint64_t rank = top;
      for (int i = 0; i + 2 < k_; ++i) rank += Choose(value_[subset[i] + 1] - 1, i + 1);
      forbid |= table_.Get(rank);
    }
    return forbid;
  }

  // The values that may follow the prefix of this depth: above its last value,
  // leaving room for the rest, not completing a covered k-subset, and still
  // able to reach n wheeled values.
  Mask Candidates(int depth) const {
    const int lo = value_[depth] + 1;
    int hi = universe_ - (p_ - depth - 1);
    const int need = n_ - inWheel_[depth];
    if (n_ < p_ && need > 0) {
      if (need > p_ - depth) return 0;
      hi = std::min(hi, wheeled_ - need + 1);
    }
    const Mask open = ~forbid_[depth];
    // The p - depth values still to come all lie among the open ones above.
    if (std::popcount(ValueRange(lo, universe_) & open) < p_ - depth) return 0;
    return ValueRange(lo, hi) & open;
  }

  const int n_;
  const int p_;
  const int k_;
  const int wheeled_;   // N
  const int universe_;  // U
  CoverTable table_;
  const std::vector<IndexSet> rowSubsets_;            // k-subsets of a row's indices
  std::array<std::vector<IndexSet>, kMaxPick> prefixSubsets_;  // (k-2)-subsets of 0..depth-2
  bool hasRows_ = false;
  bool started_ = false;
  bool done_ = false;
  int depth_ = 0;
  // For each depth d: the prefix's last value, its count of wheeled values,
  // its forbidden next values and the candidates not yet tried.
  std::array<int, kMaxPick + 1> value_{};
  std::array<int, kMaxPick + 1> inWheel_{};
  std::array<Mask, kMaxPick + 1> forbid_{};
  std::array<Mask, kMaxPick + 1> next_{};
};

std::string QuestionText(const Combination& c, int p) {
  if (p == 5)
    return Format(
        "Wheel guarantee is invalid, starting with :\n%d-%d-%d-%d-%d \nWould you like to add "
        "this combination ?",
        c[0], c[1], c[2], c[3], c[4]);
  if (p == 6)
    return Format(
        "Wheel guarantee is invalid, starting with :\n%d-%d-%d-%d-%d-%d \nWould you like to add "
        "this combination ?",
        c[0], c[1], c[2], c[3], c[4], c[5]);
  return Format(
      "Wheel guarantee is invalid, starting with :\n%d-%d-%d-%d-%d-%d-%d \nWould you like to add "
      "this combination ?",
      c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
}

// Lists only the wheeled values; those above N stand for numbers outside the wheel.
std::string WarningText(const Combination& c, int p, int wheeled) {
  std::string text = "Wheel guarantee is invalid, starting with : \n";
  bool first = true;
  for (int i = 0; i < p; ++i) {
    if (c[i] > wheeled) continue;
    if (!first) text += "-";
    text += Format("%d", c[i]);
    first = false;
  }
  return text;
}

}  // namespace

Status CheckVerifiable(const WheelTable& wheel) {
  const WheelHeader& h = wheel.header;
  const int p = h.numbersPerTicket;
  if (p < 5 || p > kMaxPick)
    return Status::Fail(OnlyPick5To7Checked(p));
  if (h.guaranteeMatch < 0 || h.guaranteeMatch > p || h.guaranteeIf < 0 || h.guaranteeIf > p)
    return Status::Fail(GuaranteeImpossible(h.guaranteeMatch, p, h.guaranteeIf));
  const int universe = h.numbersToWheel + p - h.guaranteeIf;
  if (h.numbersToWheel < 0 || universe > kMaxVerifiedValues)
    return Status::Fail(GuaranteeTooWide(universe, h.numbersToWheel, kMaxVerifiedValues));
  if (wheel.rows.size() != static_cast<size_t>(std::max<int>(h.ticketCount, 0)) * p ||
      h.ticketCount < 0)
    return Status::Fail(FewerRowsThanItsHeader(wheel.rows.size() / static_cast<size_t>(p),
                                               static_cast<size_t>(std::max<int>(h.ticketCount, 0))));
  return CheckWheelRows(wheel);
}

Status ProveGuarantee(const WheelTable& wheel) {
  if (Status verifiable = CheckVerifiable(wheel); !verifiable) return verifiable;
  UncoveredSearch search(wheel);
  Combination combination{};
  if (!search.Next(combination)) return Status::Ok();
  std::string drawing;
  for (int i = 0; i < wheel.header.numbersPerTicket; ++i)
    drawing += (i ? "-" : "") + Format("%d", combination[i]);
  return Status::Fail("the drawing " + drawing + " is not covered");
}

VerifyResult VerifyGuarantee(WheelTable& wheel, MessageBox& messages, ClipPlayer& sound,
                             ProcessingDialog& processing) {
  VerifyResult result;
  result.status = CheckVerifiable(wheel);
  if (!result.status.ok()) return result;
  const int p = wheel.header.numbersPerTicket;
  const int n = wheel.header.guaranteeIf;
  {
    ProcessingScope notice(processing, "Confirming Wheel.");
    UncoveredSearch search(wheel);
    Combination combination{};
    bool addAll = false;
    while (search.Next(combination)) {
      if (!addAll) sound.PlayClip(ClipAttention);
      if (result.valid) result.firstFailure.assign(combination.begin(), combination.begin() + p);
      result.valid = false;
      result.gapLeft = true;
      if (n < p) {
        messages.Show(nullptr, WarningText(combination, p, wheel.header.numbersToWheel),
                      "Invalid Guarantee.", kStyleExclamation);
        break;
      }
      // After Yes to All every further gap is added without asking.
      if (!addAll) {
        const int answer = messages.Show(nullptr, QuestionText(combination, p), "Invalid Guarantee.",
                                         kStyleYesNoToAllExclamation);
        addAll = answer == kAnswerYesToAll;
        if (answer != kAnswerYes && !addAll) break;
      }
      if (wheel.rowCount() >= kMaxVerifiedRows) break;
      result.gapLeft = false;
      wheel.rows.insert(wheel.rows.end(), combination.begin(), combination.begin() + p);
      wheel.header.ticketCount = static_cast<int16_t>(wheel.header.ticketCount + 1);
      result.addedRows.emplace_back(combination.begin(), combination.begin() + p);
      ++result.added;
      search.AcceptCurrent();
    }
  }
  if (result.added > 0) {
    result.summary = Format("Added %d tickets\nThis wheel now has a total of %d tickets.",
                            result.added, static_cast<int>(wheel.header.ticketCount));
  } else if (!result.valid) {
    result.summary = "The prize guarantee for this wheeling system is invalid !";
  } else {
    sound.PlayClip(ClipGuaranteeValid);
    result.summary = "The prize guarantee for this wheeling system is valid !";
  }
  messages.Show(nullptr, result.summary, "Confirm Guarantee.", kStyleExclamation);
  return result;
}

}  // namespace pelmora
