// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/filtered_wheel.h"

#include <array>
#include <bit>

#include "common/text_format.h"
#include "wheels/best_match_count.h"
#include "wheels/make_wheel.h"

namespace pelmora {

namespace {

// Colex rank of a set of positions 0..N-1 among the sets of its size.
uint64_t Rank(uint64_t mask) {
  uint64_t rank = 0;
  int i = 1;
  for (; mask; mask &= mask - 1) rank += Binomial(std::countr_zero(mask), i++);
  return rank;
}

}  // namespace

Status KeptWheelDrawings(const TicketFilters& filters, const FilterGame& game, const std::vector<int16_t>& numbers,
                         int ifCount, uint64_t limit, WheelDrawings& kept) {
  const int n = static_cast<int>(numbers.size());
  if (n < game.pick || n > 60)
    return Status::Fail(Format("A wheel spreads %d to 60 numbers, not %d.", game.pick, n));
  if (ifCount < 1 || ifCount > game.pick)
    return Status::Fail(Format("The guarantee needs an \"if\" count from 1 to %d, not %d.", game.pick, ifCount));
  // The position of each number of the game, -1 when it is not wheeled.
  std::array<int, 64> position;
  position.fill(-1);
  for (int i = 0; i < n; ++i) {
    const int v = numbers[static_cast<size_t>(i)];
    if (v < 1 || v > game.highest)
      return Status::Fail(Format("The number %d is outside the game's 1 to %d.", v, game.highest));
    if (position[static_cast<size_t>(v)] >= 0) return Status::Fail(Format("The number %d is given twice.", v));
    position[static_cast<size_t>(v)] = i;
  }
  // Each size of set from n to p has its table of sets seen, by rank.
  std::vector<std::vector<bool>> seen(static_cast<size_t>(game.pick) + 1);
  for (int size = ifCount; size <= game.pick; ++size) seen[static_cast<size_t>(size)].assign(Binomial(n, size), false);
  WheelDrawings result;
  bool tooMany = false;
  auto keep = [&](const int16_t* drawing) {
    uint64_t mask = 0;
    for (int i = 0; i < game.pick; ++i) {
      const int at = position[static_cast<size_t>(drawing[i])];
      if (at >= 0) mask |= uint64_t{1} << at;
    }
    const int held = std::popcount(mask);
    if (held < ifCount) return true;
    ++result.drawings;
    auto&& was = seen[static_cast<size_t>(held)][Rank(mask)];
    if (!was) {
      was = true;
      if (result.positions.size() >= limit) {
        tooMany = true;
        return false;
      }
      result.positions.push_back(mask);
    }
    return true;
  };
  FilterCount count;
  // With n = p only drawings of the player's numbers hold n of them.
  const std::vector<int16_t> from = ifCount == game.pick ? numbers : std::vector<int16_t>{};
  if (Status counted = CountPassingCombinations(filters, game, from, count, keep); !counted) return counted;
  if (tooMany) return Status::Fail("The filters keep too many drawings to search.");
  kept = std::move(result);
  return Status::Ok();
}

MakeWheelFilterSource WheelFilterSource(const TicketFilters& options, std::function<FilterGame(int pick)> game) {
  MakeWheelFilterSource source;
  source.optionsHaveFilters = !options.empty();
  source.keep = [options, game = std::move(game)](const std::string& file, const std::vector<int16_t>& numbers,
                                                  int pick, int ifCount, std::vector<uint64_t>& kept,
                                                  uint64_t& drawings) {
    // A file's filters stand in the place of the options', not beside them.
    TicketFilters chosen = file.empty() ? options : TicketFilters{};
    if (!file.empty())
      if (Status read = ReadFilterFile(file, chosen); !read) return read;
    WheelDrawings found;
    if (Status counted = KeptWheelDrawings(chosen, game(pick), numbers, ifCount, kMaxMakeDrawings, found); !counted)
      return counted;
    kept = std::move(found.positions);
    drawings = found.drawings;
    return Status::Ok();
  };
  return source;
}

}  // namespace pelmora
