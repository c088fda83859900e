// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_filters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#include "common/file_io.h"
#include "common/text_format.h"
#include "wheels/best_match_count.h"

namespace pelmora {
namespace {

using Mask = uint64_t;

// The names as the filter file spells them. SetFilterCondition reads by these constants and
// FormatFilters writes by them, so the two agree; renaming one makes filter files already saved
// fail to read.
constexpr const char* kSum = "sum";
constexpr const char* kOdd = "odd";
constexpr const char* kLow = "low";
constexpr const char* kMaxRun = "max-run";
constexpr const char* kMaxPerDecade = "max-per-decade";
constexpr const char* kMaxSameFinalDigit = "max-same-final-digit";
constexpr const char* kInclude = "include";
constexpr const char* kExclude = "exclude";
constexpr const char* kMaxShared = "max-shared";
constexpr const char* kLast = "last";

// Drops blanks and tabs at both ends and carriage returns at the end, so a file with CRLF line
// ends reads the same as one with LF. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A whole number of at most five digits.
std::optional<int> ParseCount(std::string_view text) {
  text = Trim(text);
  // At most five digits keep the value at 99999 or less, so it cannot overflow an int. Blanks
  // around the digits are gone by now and do not count toward the five.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digits must reach the end of the text: "12x" stops early and is refused. from_chars takes
  // a minus sign, hence the test for a negative value.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Reads "A-B" or a lone "A", with 0 <= A <= B <= most. Without a dash, substr(0, npos) is the
// whole text and lo serves as hi too, so "3" gives 3-3. "-5" has an empty low end and is refused.
std::optional<FilterRange> ParseRange(std::string_view text, int most) {
  const size_t dash = text.find('-');
  const auto lo = ParseCount(text.substr(0, dash));
  const auto hi = dash == std::string_view::npos ? lo : ParseCount(text.substr(dash + 1));
  if (!lo || !hi || *lo > *hi || *hi > most) return std::nullopt;
  return FilterRange{*lo, *hi};
}

// Returns the list in ascending order, which the binary search in CheckWhole and the
// required-number step in PassingWalk count on. Empty text is an empty list, not a refusal, but an
// empty item, as in "7,,21" or "7,", fails in ParseCount.
std::optional<std::vector<int16_t>> ParseNumbers(std::string_view text) {
  std::vector<int16_t> numbers;
  text = Trim(text);
  if (text.empty()) return numbers;
  while (true) {
    const size_t comma = text.find(',');
    const auto value = ParseCount(text.substr(0, comma));
    if (!value || *value < 1 || *value > 60) return std::nullopt;
    if (std::find(numbers.begin(), numbers.end(), *value) != numbers.end()) return std::nullopt;
    numbers.push_back(static_cast<int16_t>(*value));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string JoinList(const std::vector<int16_t>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + Format("%d", numbers[i]);
  return text;
}

// The number v sits at bit v - 1. Anything outside 1..63 gives an empty mask, so a 0 in an unused
// slot of a drawing adds nothing.
Mask Bit(int v) { return v >= 1 && v <= 63 ? Mask{1} << (v - 1) : 0; }

// The numbers lo..hi as a mask, cut to 1..63 and empty when lo is above hi, so Walk may pass
// bounds that have crossed. NumberRange(3, 5) is 31 without its two lowest bits, which is 28: the
// bits of 3, 4 and 5.
Mask NumberRange(int lo, int hi) {
  lo = std::max(lo, 1);
  hi = std::min(hi, 63);
  if (lo > hi) return 0;
  return ((hi >= 64 ? ~Mask{0} : (Mask{1} << hi) - 1)) & ~((Mask{1} << (lo - 1)) - 1);
}

Mask MaskOf(const std::vector<int16_t>& numbers) {
  Mask mask = 0;
  for (int16_t v : numbers) mask |= Bit(v);
  return mask;
}

}  // namespace

bool TicketFilters::empty() const { return *this == TicketFilters{}; }

// Sets one condition and leaves the others alone. The ranges and most counts are assigned inside
// their test, so a refused value leaves that field empty; include, exclude and last change only
// once their value is accepted. Conditions that contradict each other are found by CheckWhole, not
// here.
Status SetFilterCondition(TicketFilters& filters, std::string_view name, std::string_view value) {
  value = Trim(value);
  const auto count = [&](int lo, int hi) -> std::optional<int> {
    const std::optional<int> c = ParseCount(value);
    if (c && *c >= lo && *c <= hi) return c;
    return std::nullopt;
  };
  if (name == kSum) {
    if (!(filters.sum = ParseRange(value, kMaxFilterSum)))
      return Status::Fail(Format("the sum is a range from 0 to %d, such as 100-200", kMaxFilterSum));
  } else if (name == kOdd || name == kLow) {
    auto& field = name == kOdd ? filters.odd : filters.low;
    if (!(field = ParseRange(value, 7)))
      return Status::Fail(Format("the %s count is a range from 0 to 7, such as 2-4", name == kOdd ? kOdd : kLow));
  } else if (name == kMaxRun) {
    if (!(filters.maxRun = count(1, 7))) return Status::Fail("max-run is a number from 1 to 7");
  } else if (name == kMaxPerDecade) {
    if (!(filters.maxPerDecade = count(1, 7))) return Status::Fail("max-per-decade is a number from 1 to 7");
  } else if (name == kMaxSameFinalDigit) {
    if (!(filters.maxSameFinalDigit = count(1, 7)))
      return Status::Fail("max-same-final-digit is a number from 1 to 7");
  } else if (name == kInclude || name == kExclude) {
    auto numbers = ParseNumbers(value);
    if (!numbers)
      return Status::Fail(Format("%s is a list of different numbers from 1 to 60, such as 7,21",
                                 name == kInclude ? kInclude : kExclude));
    (name == kInclude ? filters.include : filters.exclude) = *numbers;
  } else if (name == kMaxShared) {
    if (!(filters.maxShared = count(0, 7))) return Status::Fail("max-shared is a number from 0 to 7");
  } else if (name == kLast) {
    const auto last = count(1, kMaxFilterLast);
    if (!last) return Status::Fail(Format("last is a number of drawings from 1 to %d", kMaxFilterLast));
    filters.last = *last;
  } else {
    return Status::Fail("there is no condition \"" + CutToLength(name, 40) + "\"");
  }
  return Status::Ok();
}

namespace {

// What no single line shows.
Status CheckWhole(const TicketFilters& filters) {
  // SetFilterCondition takes no last below 1, so 0 stands for a missing one. Either condition
  // alone is refused, as a limit needs drawings to compare with and the drawings need a limit.
  if (filters.maxShared.has_value() != (filters.last > 0))
    return Status::Fail("max-shared and last come together");
  for (int16_t v : filters.include)
    if (std::binary_search(filters.exclude.begin(), filters.exclude.end(), v))
      return Status::Fail(Format("the number %d is both included and excluded", v));
  return Status::Ok();
}

}  // namespace

Status ParseFilters(std::string_view text, TicketFilters& filters) {
  if (text.size() > kMaxFilterFileBytes)
    return Status::Fail(Format("it is longer than %zu bytes", kMaxFilterFileBytes));
  // The conditions gather here and reach the caller only at the end, so a refused text leaves
  // `filters` as it was.
  TicketFilters read;
  // The names met so far. The fields alone could not show a repeat: "include =" is accepted and
  // leaves the list empty, just as if it had not been given.
  std::vector<std::string> seen;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so a refusal gives the line's place in
    // the file.
    ++lineNumber;
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack its line feed; then all that is left is taken off and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    // The first equals sign splits the line. A second one would land in the value, which no
    // condition accepts.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return Status::Fail(Format("line %d is not a condition of the form name = value", lineNumber));
    const std::string name(Trim(line.substr(0, equals)));
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      return Status::Fail(Format("line %d repeats the condition %s", lineNumber, CutToLength(name, 40).c_str()));
    if (Status set = SetFilterCondition(read, name, line.substr(equals + 1)); !set)
      return Status::Fail(Format("line %d: %s", lineNumber, set.reason().c_str()));
    seen.push_back(name);
  }
  // This has to wait for the last line, since the conditions may come in any order and max-shared
  // may stand above its last.
  if (Status whole = CheckWhole(read); !whole) return whole;
  filters = std::move(read);
  return Status::Ok();
}

// Writes only the conditions that are set. A single value comes back as a range, "3-3" for "3",
// which ParseRange reads as the same pair, so a file written and read again gives equal filters.
std::string FormatFilters(const TicketFilters& f) {
  std::string text = "# Pelmora filters: one condition a line, name = value\n";
  const auto range = [&](const char* name, const std::optional<FilterRange>& r) {
    if (r) text += Format("%s = %d-%d\n", name, r->lo, r->hi);
  };
  const auto number = [&](const char* name, const std::optional<int>& v) {
    if (v) text += Format("%s = %d\n", name, *v);
  };
  range(kSum, f.sum);
  range(kOdd, f.odd);
  range(kLow, f.low);
  number(kMaxRun, f.maxRun);
  number(kMaxPerDecade, f.maxPerDecade);
  number(kMaxSameFinalDigit, f.maxSameFinalDigit);
  if (!f.include.empty()) text += Format("%s = %s\n", kInclude, JoinList(f.include).c_str());
  if (!f.exclude.empty()) text += Format("%s = %s\n", kExclude, JoinList(f.exclude).c_str());
  number(kMaxShared, f.maxShared);
  if (f.last > 0) text += Format("%s = %d\n", kLast, f.last);
  return text;
}

Status ReadFilterFile(const std::string& path, TicketFilters& filters) {
  return ReadFileWith(kFilterFileKind, path, [&](std::string_view bytes) { return ParseFilters(bytes, filters); });
}

Status WriteFilterFile(const std::string& path, const TicketFilters& filters) {
  return WriteFileAtomically(path, FormatFilters(filters));
}

Status CheckFiltersInGame(const TicketFilters& filters, const FilterGame& game) {
  for (const auto* list : {&filters.include, &filters.exclude})
    for (int16_t v : *list)
      if (v > game.highest)
        return Status::Fail(Format("The filters name %d, but the game draws from 1 to %d.", v, game.highest));
  if (static_cast<int>(filters.include.size()) > game.pick)
    return Status::Fail(Format("The filters want %zu numbers on every ticket, but a ticket holds %d.",
                               filters.include.size(), game.pick));
  // Having no drawings at all gets its own sentence, before the next test can report it as too
  // few.
  if (filters.maxShared && game.recent.empty())
    return Status::Fail("Numbers shared with recent drawings need an open database of this game.");
  if (filters.maxShared && static_cast<int>(game.recent.size()) < filters.last)
    return Status::Fail(Format("The filters compare with the last %d drawings, but the database holds %zu.",
                               filters.last, game.recent.size()));
  return Status::Ok();
}

std::vector<uint64_t> RecentDrawings(const DrawDatabase& db, int last) {
  std::vector<uint64_t> masks;
  // kind comes from the database, so it is held to 0..7 before it is used to index a drawing's
  // numbers.
  const int kind = std::clamp<int>(db.kind, 0, 7);
  for (size_t i = 0; i < db.draws.size() && static_cast<int>(i) < last; ++i) {
    Mask mask = 0;
    for (int j = 0; j < kind; ++j) mask |= Bit(db.draws[i].numbers[static_cast<size_t>(j)]);
    masks.push_back(mask);
  }
  return masks;
}

namespace {

// Whether the ticket passes; with `failed`, every condition it fails is
// named there, else the first failure ends the look.
bool Evaluate(const TicketFilters& f, const FilterGame& game, const int16_t* ticket,
              std::vector<std::string>* failed) {
  bool passes = true;
  std::array<int, kMaxCountedPick> numbers{};
  // The pick is held to the size of the array below. `ticket` must point at that many numbers.
  const size_t size = static_cast<size_t>(std::clamp(game.pick, 0, kMaxCountedPick));
  std::copy(ticket, ticket + size, numbers.begin());
  // Ascending order puts consecutive numbers side by side, which the run count needs; the ticket
  // itself may hold them in any order.
  std::sort(numbers.begin(), numbers.begin() + static_cast<ptrdiff_t>(size));
  int sum = 0, odd = 0, low = 0, longest = 0, run = 0;
  std::array<int, 7> decades{};
  std::array<int, 10> digits{};
  Mask mask = 0;
  for (size_t i = 0; i < size; ++i) {
    const int v = numbers[i];
    sum += v;
    odd += v % 2 != 0 ? 1 : 0;
    // Half of highest is rounded down: with 49 the low numbers are 1 to 24. PassingWalk draws the
    // same line when it builds low_.
    low += v >= 1 && v <= game.highest / 2 ? 1 : 0;
    // A number one above its neighbour lengthens the run, any other starts a new one: 4, 5, 6, 20
    // gives 1, 2, 3, 1, so longest is 3.
    run = i > 0 && numbers[i - 1] + 1 == v ? run + 1 : 1;
    longest = std::max(longest, run);
    if (v >= 1 && v <= 60) {
      // For 1..60 the tens run from 0 to 6, which fits the seven places of `decades`; 60 is alone
      // in the last.
      ++decades[static_cast<size_t>(v / 10)];
      ++digits[static_cast<size_t>(v % 10)];
    }
    mask |= Bit(v);
  }
  const auto outside = [](const std::optional<FilterRange>& r, int value) {
    return r && (value < r->lo || value > r->hi);
  };
  // Records a failure; false ends the look.
  const auto fail = [&](auto&& sentence) {
    passes = false;
    // The sentence is built only when there is a list to take it, so PassesFilters formats no
    // text.
    if (failed) failed->push_back(sentence());
    return failed != nullptr;
  };
  // The tests below share this pattern: with a list to fill, fail returns true and the look goes
  // on; without one it returns false and the ticket is rejected at once.
  if (outside(f.sum, sum) && !fail([&] { return Format("the sum %d is not in %d-%d", sum, f.sum->lo, f.sum->hi); }))
    return false;
  if (outside(f.odd, odd) && !fail([&] { return Format("%d odd numbers, not %d-%d", odd, f.odd->lo, f.odd->hi); }))
    return false;
  if (outside(f.low, low) && !fail([&] { return Format("%d low numbers, not %d-%d", low, f.low->lo, f.low->hi); }))
    return false;
  if (f.maxRun && longest > *f.maxRun &&
      !fail([&] { return Format("%d consecutive numbers, more than %d", longest, *f.maxRun); }))
    return false;
  if (f.maxPerDecade)
    for (size_t d = 0; d < decades.size(); ++d)
      if (decades[d] > *f.maxPerDecade && !fail([&] {
            return Format("%d numbers from %d-%d, more than %d", decades[d], d == 0 ? 1 : static_cast<int>(d) * 10,
                          static_cast<int>(d) * 10 + 9, *f.maxPerDecade);
          }))
        return false;
  if (f.maxSameFinalDigit)
    for (size_t g = 0; g < digits.size(); ++g)
      if (digits[g] > *f.maxSameFinalDigit && !fail([&] {
            return Format("%d numbers ending in %d, more than %d", digits[g], static_cast<int>(g),
                          *f.maxSameFinalDigit);
          }))
        return false;
  for (int16_t v : f.include)
    if (!(mask & Bit(v)) && !fail([&] { return Format("%d is not on it", v); })) return false;
  for (int16_t v : f.exclude)
    if ((mask & Bit(v)) && !fail([&] { return Format("%d is on it", v); })) return false;
  if (f.maxShared)
    for (size_t r = 0; r < game.recent.size() && static_cast<int>(r) < f.last; ++r) {
      const int shared = std::popcount(mask & game.recent[r]);
      if (shared > *f.maxShared) {
        // The first drawing over the limit settles it, so this condition adds at most one
        // sentence. r + 1 makes the newest drawing 1 back. The result of fail is not needed, as no
        // test follows.
        fail([&] {
          return Format("%d numbers shared with the drawing %zu back, more than %d", shared, r + 1, *f.maxShared);
        });
        break;
      }
    }
  return passes;
}

}  // namespace

std::vector<std::string> FailedFilterConditions(const TicketFilters& filters, const FilterGame& game,
                                                const int16_t* ticket) {
  std::vector<std::string> failed;
  Evaluate(filters, game, ticket, &failed);
  return failed;
}

bool PassesFilters(const TicketFilters& filters, const FilterGame& game, const int16_t* ticket) {
  return Evaluate(filters, game, ticket, nullptr);
}

namespace {

// Counts the passing combinations by a walk over ascending prefixes that
// works out, at every prefix, the mask of numbers allowed next: each
// condition forbids the numbers that would break it or leave it out of
// reach. At the last place every allowed number passes, so they are counted
// at once.
class PassingWalk {
 public:
  // Turns the conditions into masks once, so that each step of the walk mostly just combines them.
  // `f` and `each` are kept by reference and must outlive the walk. The tables rely on a highest
  // of at most 60 and a pick of at most kMaxCountedPick, which CountPassingCombinations checks
  // beforehand.
  PassingWalk(const TicketFilters& f, const FilterGame& game, Mask universe,
              const std::function<bool(const int16_t*)>& each)
      : f_(f), pick_(game.pick), highest_(game.highest), each_(each) {
    // With the excluded numbers gone here, no later step has to look for them, and fromTop_ lists
    // only numbers that can be used.
    universe_ = universe & ~MaskOf(f.exclude);
    for (int v = 1; v <= highest_; ++v) {
      if (v % 2 != 0) odd_ |= Bit(v);
      if (v <= highest_ / 2) low_ |= Bit(v);
      decade_[static_cast<size_t>(v / 10)] |= Bit(v);
      digit_[static_cast<size_t>(v % 10)] |= Bit(v);
    }
    if (f.maxShared)
      recent_.assign(game.recent.begin(), game.recent.begin() + std::min<ptrdiff_t>(f.last, static_cast<ptrdiff_t>(game.recent.size())));
    shared_.assign(recent_.size(), 0);
    // The universe's numbers from the top: a prefix's next number must leave
    // as many above it as places remain.
    for (int v = highest_; v >= 1; --v)
      if (universe_ & Bit(v)) fromTop_.push_back(v);
  }

  uint64_t Count() {
    // This also guards Walk, which indexes fromTop_ by the places left and needs at least pick_ -
    // 1 entries there.
    if (static_cast<int>(fromTop_.size()) < pick_) return 0;
    return Walk(0);
  }

 private:
  // Returns how many passing tickets begin with the current prefix, values_[0] to values_[depth -
  // 1]. It narrows a mask of next numbers, then counts them at the last place or else enters each,
  // walks on and leaves it. The limits mirror the tests in Evaluate: a condition changed in one
  // must change in the other, or the count and PassesFilters disagree.
  uint64_t Walk(int depth) {
    // Places still to fill, this one included. With the numbers 1 to 49 and rem 6, fromTop_[4] is
    // 45, so the next number is at most 44 and leaves 45 to 49 for the other five.
    const int rem = pick_ - depth;
    const int last = depth == 0 ? 0 : values_[static_cast<size_t>(depth) - 1];
    // Room: rem - 1 universe numbers must lie above the next one.
    Mask allowed = universe_ & NumberRange(last + 1, rem >= 2 ? fromTop_[static_cast<size_t>(rem) - 2] - 1 : highest_);
    if (f_.sum) {
      // r places follow this one. After a next number x, the smallest total adds x + 1 to x + r
      // and the largest adds the r highest numbers of the game; solved for x, these give vmax and
      // vmin. For the sum 100-200 and rem 6 at the start, hiV is 200 - 15 = 185 and vmax is 185 /
      // 6 = 30: 30 to 35 add up to 195, but 31 to 36 to 201.
      const int r = rem - 1;
      const int hiV = (f_.sum->hi - sum_ - r * (r + 1) / 2);
      const int vmax = hiV < 0 ? -1 : hiV / (r + 1);
      // Numbers missing from the universe are not considered, so a prefix that leads nowhere may
      // still be entered and count 0. At the last place r is 0 and the bounds are exactly lo -
      // sum_ and hi - sum_, so the total is exact.
      const int vmin = f_.sum->lo - sum_ - r * highest_ + r * (r - 1) / 2;
      allowed &= NumberRange(std::max(vmin, 1), vmax);
    }
    if (!Split(f_.odd, odd_, oddCount_, rem, allowed)) return 0;
    if (!Split(f_.low, low_, lowCount_, rem, allowed)) return 0;
    // Only last + 1 could lengthen a run that is already full. Before the first number run_ is 0,
    // below the smallest limit of 1, so nothing is forbidden there.
    if (f_.maxRun && run_ >= *f_.maxRun) allowed &= ~Bit(last + 1);
    if (f_.maxPerDecade)
      for (size_t d = 0; d < decades_.size(); ++d)
        if (decades_[d] >= *f_.maxPerDecade) allowed &= ~decade_[d];
    if (f_.maxSameFinalDigit)
      for (size_t g = 0; g < digits_.size(); ++g)
        if (digits_[g] >= *f_.maxSameFinalDigit) allowed &= ~digit_[g];
    // The required numbers still to come. Because the list and the prefix both ascend, included_
    // is also the index of the smallest one missing.
    const int missing = static_cast<int>(f_.include.size()) - included_;
    if (missing > rem) return 0;
    if (missing > 0) {
      const int next = f_.include[static_cast<size_t>(included_)];
      // With as many required numbers as places, only the next one will do. Otherwise the walk may
      // go up to it but not past it, since an ascending prefix cannot come back: with 7 and 21
      // required, the first number is at most 7.
      allowed &= missing == rem ? Bit(next) : NumberRange(1, next);
    }
    // A drawing that already shares the limit has all its numbers forbidden; with a limit of 0
    // that holds from the first place. recent_ is empty unless maxShared is set, so the limit is
    // read only when there is one.
    for (size_t r = 0; r < recent_.size(); ++r)
      if (shared_[r] >= *f_.maxShared) allowed &= ~recent_[r];
    if (rem == 1) {
      // Once `each` returns false, calling_ stays false for the rest of the walk, but the counting
      // goes on and the total is still complete. values_ is overwritten as the walk moves, so
      // `each` must copy a combination it wants to keep.
      if (each_ && calling_) {
        for (Mask bits = allowed; bits != 0 && calling_; bits &= bits - 1) {
          values_[static_cast<size_t>(depth)] = static_cast<int16_t>(std::countr_zero(bits) + 1);
          calling_ = each_(values_.data());
        }
      }
      return static_cast<uint64_t>(std::popcount(allowed));
    }
    uint64_t count = 0;
    // Each round takes the lowest bit and then clears it, so the numbers are tried in ascending
    // order; this gives `each` its combinations in order.
    for (Mask bits = allowed; bits != 0; bits &= bits - 1) {
      const int x = std::countr_zero(bits) + 1;
      Enter(depth, x, last);
      count += Walk(depth + 1);
      Leave(depth, x);
    }
    return count;
  }

  // A count range over the numbers of `kind`: forbids them once the count is
  // at its top and forces them while it must still rise in every place.
  static bool Split(const std::optional<FilterRange>& range, Mask kind, int have, int rem, Mask& allowed) {
    if (!range) return true;
    // For odd = 2-4: with no odd number and one place left the prefix is dead, with two places
    // left both must be odd, and with four odd numbers only even ones may follow. At the last
    // place, what remains ends exactly inside the range.
    if (have + rem < range->lo) return false;
    if (have >= range->hi) allowed &= ~kind;
    if (have + rem - 1 < range->lo) allowed &= kind;
    return true;
  }

  // Adds x to every tally of the prefix. Leave must undo each of them, or the next number tried at
  // this depth starts from a wrong state; a new tally needs a line in both.
  void Enter(int depth, int x, int last) {
    values_[static_cast<size_t>(depth)] = static_cast<int16_t>(x);
    // Saved because a run that drops back to 1 cannot be worked out again from x.
    runs_[static_cast<size_t>(depth)] = run_;
    sum_ += x;
    oddCount_ += x % 2;
    lowCount_ += x <= highest_ / 2 ? 1 : 0;
    run_ = depth > 0 && x == last + 1 ? run_ + 1 : 1;
    ++decades_[static_cast<size_t>(x / 10)];
    ++digits_[static_cast<size_t>(x % 10)];
    if (included_ < static_cast<int>(f_.include.size()) && f_.include[static_cast<size_t>(included_)] == x) ++included_;
    for (size_t r = 0; r < recent_.size(); ++r) shared_[r] += (recent_[r] & Bit(x)) ? 1 : 0;
  }

  void Leave(int depth, int x) {
    run_ = runs_[static_cast<size_t>(depth)];
    sum_ -= x;
    oddCount_ -= x % 2;
    lowCount_ -= x <= highest_ / 2 ? 1 : 0;
    --decades_[static_cast<size_t>(x / 10)];
    --digits_[static_cast<size_t>(x % 10)];
    // Steps back only if x is the required number counted last. The list holds none twice, so a
    // number that was not required cannot match.
    if (included_ > 0 && f_.include[static_cast<size_t>(included_) - 1] == x) --included_;
    for (size_t r = 0; r < recent_.size(); ++r) shared_[r] -= (recent_[r] & Bit(x)) ? 1 : 0;
  }

  const TicketFilters& f_;
  const int pick_;
  const int highest_;
  const std::function<bool(const int16_t*)>& each_;
  // Cleared for good when `each` asks for no more combinations.
  bool calling_ = true;
  Mask universe_ = 0;
  Mask odd_ = 0;
  Mask low_ = 0;
  std::array<Mask, 7> decade_{};
  std::array<Mask, 10> digit_{};
  std::vector<Mask> recent_;
  std::vector<int> fromTop_;
  // The prefix and what it has gathered.
  std::array<int16_t, kMaxCountedPick> values_{};
  std::array<int, kMaxCountedPick> runs_{};
  int sum_ = 0;
  int oddCount_ = 0;
  int lowCount_ = 0;
  // The length of the run that ends the prefix; 0 before the first number.
  int run_ = 0;
  std::array<int, 7> decades_{};
  std::array<int, 10> digits_{};
  int included_ = 0;
  // For each drawing in recent_, how many of its numbers are in the prefix.
  std::vector<int> shared_;
};

}  // namespace

Status CountPassingCombinations(const TicketFilters& filters, const FilterGame& game,
                                const std::vector<int16_t>& numbers, FilterCount& count,
                                const std::function<bool(const int16_t*)>& each) {
  // Must come before the walk is built: its decade tables have room for the tens 0 to 6, and
  // values_ for kMaxCountedPick numbers.
  if (game.pick < 1 || game.pick > kMaxCountedPick || game.highest < game.pick || game.highest > 60)
    return Status::Fail(Format("A game of %d numbers from 1 to %d cannot be counted.", game.pick, game.highest));
  if (Status fits = CheckFiltersInGame(filters, game); !fits) return fits;
  Mask universe = 0;
  if (numbers.empty()) {
    universe = NumberRange(1, game.highest);
  } else {
    for (int16_t v : numbers) {
      if (v < 1 || v > game.highest)
        return Status::Fail(Format("The number %d is outside the game's 1 to %d.", v, game.highest));
      // A repeat would vanish in the mask and the count would silently run over fewer numbers than
      // were given.
      if (universe & Bit(v)) return Status::Fail(Format("The number %d is given twice.", v));
      universe |= Bit(v);
    }
  }
  FilterCount result;
  // Taken before the filters apply, so excluded numbers still count here: 6 from a whole game of
  // 49 is 13983816.
  result.combinations = Binomial(std::popcount(universe), game.pick);
  result.passing = PassingWalk(filters, game, universe, each).Count();
  // Written only on success; a refusal leaves the caller's count as it was.
  count = result;
  return Status::Ok();
}

}  // namespace pelmora
