// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filters: conditions on the shape of a ticket, kept in a small text file
// the program and pelmora-cli share, applied to a ticket set, to Quick picks
// and to every combination of a game or of the player's numbers, counted
// exactly.
//
// The filter file ("*.flt") is text, one condition a line as "name = value";
// blank lines and lines starting with "#" are skipped, blanks around the
// name and the value do not count, and each name comes at most once:
//   sum = 100-200                 the sum of the numbers lies in 100..200
//   odd = 2-4                     2 to 4 odd numbers ("odd = 3": exactly 3)
//   low = 2-4                     2 to 4 low numbers: at most half the
//                                 game's highest number, rounded down
//   max-run = 2                   no run of more than 2 consecutive numbers
//   max-per-decade = 2            at most 2 numbers from any decade (1-9,
//                                 10-19, 20-29, ...)
//   max-same-final-digit = 2      at most 2 numbers ending in the same digit
//   include = 7,21                every one of these numbers is on the ticket
//   exclude = 13                  none of these is
//   max-shared = 3                at most 3 numbers shared with any of ...
//   last = 10                     ... the 10 newest drawings of the database
// max-shared and last come together. A range is "A-B" with A <= B, or one
// number. Written back, the conditions come in the order above.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "common/draw_table.h"

namespace pelmora {

inline constexpr const char* kFilterFileKind = "filter file";
inline constexpr const char* kFilterFileExtension = ".flt";
// A filter file longer than this is refused unread.
inline constexpr size_t kMaxFilterFileBytes = 64 * 1024;
inline constexpr int kMaxFilterSum = 7 * 60;
inline constexpr int kMaxFilterLast = 32767;

struct FilterRange {
  int lo = 0;
  int hi = 0;
  bool operator==(const FilterRange&) const = default;
};

struct TicketFilters {
  std::optional<FilterRange> sum;
  std::optional<FilterRange> odd;
  std::optional<FilterRange> low;
  std::optional<int> maxRun;
  std::optional<int> maxPerDecade;
  std::optional<int> maxSameFinalDigit;
  std::vector<int16_t> include;  // ascending, none twice
  std::vector<int16_t> exclude;  // ascending, none twice
  std::optional<int> maxShared;  // with `last`
  int last = 0;

  bool empty() const;
  bool operator==(const TicketFilters&) const = default;
};

// The game a filter is applied in.
struct FilterGame {
  int pick = 6;      // numbers on a ticket
  int highest = 49;  // the game draws from 1..highest
  // The drawings max-shared compares with, newest first, each as a mask
  // (bit v - 1 for the number v); at least `last` of them are used.
  std::vector<uint64_t> recent;
};

// Reads the text of a filter file. Refused with a detail (a small letter,
// no full stop, the line counted from 1) when a line is not a condition,
// names none, repeats one, or has a value out of bounds.
Status ParseFilters(std::string_view text, TicketFilters& filters);
std::string FormatFilters(const TicketFilters& filters);
// The file: refusals name it; writing replaces it safely.
Status ReadFilterFile(const std::string& path, TicketFilters& filters);
Status WriteFilterFile(const std::string& path, const TicketFilters& filters);

// The value of one condition given by name ("sum", "100-200"), as a line of
// the file says it; a detail without the line otherwise. The CLI's options
// go through here, so that they mean what the file means.
Status SetFilterCondition(TicketFilters& filters, std::string_view name, std::string_view value);

// Whether the filters can be applied in the game: the numbers named lie in
// 1..highest, no more must be in than a ticket holds, and max-shared has a
// database with drawings to compare with. A sentence otherwise.
Status CheckFiltersInGame(const TicketFilters& filters, const FilterGame& game);

// The newest `last` drawings of a database (its first `kind` numbers; the
// bonus left out) as masks, newest first.
std::vector<uint64_t> RecentDrawings(const DrawDatabase& db, int last);

// The conditions one ticket of game.pick numbers fails, each as a short
// sentence ("the sum 231 is not in 100-200"); none when it passes.
std::vector<std::string> FailedFilterConditions(const TicketFilters& filters, const FilterGame& game,
                                                const int16_t* ticket);
bool PassesFilters(const TicketFilters& filters, const FilterGame& game, const int16_t* ticket);

struct FilterCount {
  uint64_t combinations = 0;  // every combination counted over
  uint64_t passing = 0;       // those that pass
};

// Counts the combinations of game.pick numbers from `numbers` (ascending or
// not, none twice, each in 1..highest) or, when it is empty, from the whole
// game, and those that pass. `each` is called with every passing
// combination in ascending order (numbers ascending) until it returns false.
Status CountPassingCombinations(const TicketFilters& filters, const FilterGame& game,
                                const std::vector<int16_t>& numbers, FilterCount& count,
                                const std::function<bool(const int16_t*)>& each = nullptr);

}  // namespace pelmora
