// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/picks.h"

#include <algorithm>
#include <cstdint>

#include "analysis/statistics.h"
#include "history/draw_database.h"
#include "common/sound_clips.h"

namespace pelmora {

namespace {

// Fills the number grid and the second drum with picks made hot, cold or at random. HotPick and
// ColdPick share FrequencyPick, which checks the database, finds the date range of the stored
// options and hands over to PickNumbers or PickPairs. QuickPick draws single boxes at random or,
// with filters set, picks one whole passing ticket. Boxes are marked through ChooseBox, and those
// already chosen are kept, so a pick completes a started ticket. PickSecondDrum does the same for
// a SecondDrumChoice with the numbers PickExtraNumbers returns.
enum class Temperature { Hot, Cold };

// The mark must be followed by SelectionChanged: it grays the free boxes once enough are chosen,
// and PickPairs counts on that.
void ChooseBox(NumberGridDialog& grid, int number) {
  grid.SetBox(number, BoxChosen);
  grid.SelectionChanged();
}

// Numbers mode: the sorted frequency table, most frequent first for Hot
// (among equal counts the later entry first), least frequent first for Cold.
void PickNumbers(NumberGridDialog& grid, const DrawDatabase& db, DrawRange range,
                 bool bonusCounted, Temperature temperature) {
  const FrequencyTable table = CountNumbers(db, range, bonusCounted, FrequencyOrder::SortedByCount);
  const int highest = std::clamp<int>(db.numbersInLotto, 0, static_cast<int>(table.size()));
  for (int step = 0; step < highest && !grid.complete(); ++step) {
    // The table runs from least to most frequent: with 49 numbers Hot reads entries 48, 47, 46 and
    // so on, Cold 0, 1, 2.
    const int index = temperature == Temperature::Hot ? highest - 1 - step : step;
    const int number = table[static_cast<size_t>(index)].number;
    if (grid.box(number) == BoxFree) ChooseBox(grid, number);
  }
}

// Pairs mode: both numbers of each pair in turn, the most frequent pairs
// first for Hot, the least frequent first for Cold. A pair's smaller number
// is taken only while its larger one is within Numbers In Lotto.
void PickPairs(NumberGridDialog& grid, const DrawDatabase& db, DrawRange range, bool bonusCounted,
               Temperature temperature, ProcessingDialog& processing) {
  const PairList pairs = ListPairs(db, range, bonusCounted, processing);
  grid.Repaint();
  // Six needed with two chosen gives 4. When a pair's first number takes the last place,
  // SelectionChanged grays the box of the second, which keeps the count from going below 0.
  int remaining = grid.need() - grid.CountChosen();
  const int listed = static_cast<int>(pairs.size());
  for (int step = 0; step < listed && remaining > 0; ++step) {
    // The pair list runs the other way from the sorted number table, most frequent first, so here
    // Cold is the one that reads from the end.
    const int index = temperature == Temperature::Hot ? step : listed - 1 - step;
    const PairEntry& pair = pairs[static_cast<size_t>(index)];
    const int lotto = grid.NumbersInLotto();
    if (grid.box(pair.higher) == BoxFree && lotto >= pair.lower) {
      ChooseBox(grid, pair.higher);
      remaining -= 1;
    }
    if (grid.box(pair.lower) == BoxFree && lotto >= pair.higher) {
      ChooseBox(grid, pair.lower);
      remaining -= 1;
    }
  }
}

void FrequencyPick(NumberGridDialog& grid, PickServices& services, Temperature temperature) {
  const ProgramState& state = grid.state();
  if (state.databaseOpen == 0) {
    grid.PlayClip(ClipAttention);
    grid.PlayClip(ClipNoDatabase);
    services.messages.Show(services.owner, kNoDatabaseText, kNoDatabaseCaption,
                           kStyleInformation);
    return;
  }
  if (!grid.DatabaseCompatible()) {
    grid.PlayClip(ClipAttention);
    grid.PlayClip(ClipWrongDatabase);
    services.messages.Show(services.owner, grid.IncompatibleMessage(), kWrongDatabaseCaption,
                           kStyleInformation);
    return;
  }
  if (!grid.complete()) grid.PlayClip(temperature == Temperature::Hot ? ClipHot : ClipCold);

  const PickOptions& options = temperature == Temperature::Hot ? state.hotPick : state.coldPick;
  const DrawDatabase& db = state.database;
  const DrawRange range = FindDrawRange(db, options.endDate, options.startDate);
  const bool bonusCounted = BonusCounted(db, state.useBonus != 0);
  if (options.mode == 0) {
    PickNumbers(grid, db, range, bonusCounted, temperature);
  } else if (options.mode == 1) {
    PickPairs(grid, db, range, bonusCounted, temperature, services.processing);
  }
}

}  // namespace

namespace {

// One passing ticket holding the chosen numbers, drawn evenly among all of
// them; its other numbers are checked from the lowest up.
void FilteredQuickPick(NumberGridDialog& grid, PickServices& services) {
  const int pick = grid.need();
  const int highest = std::clamp(grid.NumbersInLotto(), 0, kGridBoxes);
  // A copy, because the state of the grid is folded in below and the caller's filters must stay as
  // set. Both lists must come in sorted, since binary_search relies on it, and each insertion
  // sorts again.
  TicketFilters filters = *services.filters;
  for (int v = 1; v <= highest; ++v) {
    const BoxState state = grid.box(v);
    if (state == BoxChosen) {
      if (!std::binary_search(filters.include.begin(), filters.include.end(), v)) {
        filters.include.push_back(static_cast<int16_t>(v));
        std::sort(filters.include.begin(), filters.include.end());
      }
    } else if (state != BoxFree && !std::binary_search(filters.exclude.begin(), filters.exclude.end(), v)) {
      filters.exclude.push_back(static_cast<int16_t>(v));
      std::sort(filters.exclude.begin(), filters.exclude.end());
    }
  }
  const FilterGame game{pick, highest, services.recentDrawings};
  FilterCount count;
  bool clash = false;
  // A number can be wanted and barred at once, for instance 7 chosen on the grid while the filters
  // exclude 7. No ticket can then pass, so the count is skipped.
  for (int16_t v : filters.include) clash = clash || std::binary_search(filters.exclude.begin(), filters.exclude.end(), v);
  if (!clash) {
    if (Status counted = CountPassingCombinations(filters, game, {}, count); !counted) {
      services.messages.Show(services.owner, counted.reason(), kFiltersCaption, kStyleExclamation);
      return;
    }
  }
  if (clash || count.passing == 0) {
    services.messages.Show(services.owner, kNoTicketPassesText, kFiltersCaption, kStyleExclamation);
    return;
  }
  // 30 random bits are enough for the 13,983,816 tickets of 6/49; a larger
  // count takes a second draw.
  uint64_t r = static_cast<uint64_t>(services.random.Next()) << 15 | static_cast<uint64_t>(services.random.Next());
  if (count.passing > (uint64_t{1} << 30))
    r = r << 30 | static_cast<uint64_t>(services.random.Next()) << 15 | static_cast<uint64_t>(services.random.Next());
  uint64_t index = r % count.passing;
  std::vector<int16_t> ticket;
  // A second walk over the same combinations finds the one drawn: with index 2 the first two calls
  // step past, and the third sees 0, copies its numbers and returns false to end the walk.
  CountPassingCombinations(filters, game, {}, count, [&](const int16_t* combination) {
    if (index-- != 0) return true;
    ticket.assign(combination, combination + pick);
    return false;
  });
  grid.PlayClip(ClipQuick);
  for (int16_t v : ticket)
    if (grid.box(v) == BoxFree && !grid.complete()) ChooseBox(grid, v);
}

}  // namespace

// The filters are consulted only for tickets of one to seven numbers on an incomplete grid;
// otherwise boxes are drawn one by one without them.
void QuickPick(NumberGridDialog& grid, PickServices& services) {
  if (services.filters && !services.filters->empty() && grid.need() >= 1 && grid.need() <= 7 && !grid.complete()) {
    FilteredQuickPick(grid, services);
    return;
  }
  if (grid.CountAvailable() < grid.need()) {
    services.messages.Show(services.owner, kNotAvailableText, kNotAvailableCaption,
                           kStyleExclamation);
    return;
  }
  // The generator was seeded once for the run: presses within one second
  // give different tickets.
  if (!grid.complete()) grid.PlayClip(ClipQuick);
  // Enough boxes are available, and each SelectionChanged grays the rest once
  // need is reached; the free-box test only keeps a damaged grid from looping.
  while (!grid.complete() && grid.CountChosen() < grid.need() && grid.CountFree() > 0) {
    const int boxes = grid.boxCount();
    // Taking the remainder twice keeps r within 0 to boxes - 1 even if Next is negative: with 49
    // boxes, -3 becomes 46 and so box 47. A box that is not free is passed over and the loop draws
    // again.
    const int r = ((services.random.Next() % boxes) + boxes) % boxes;
    if (grid.box(r + 1) == BoxFree) ChooseBox(grid, r + 1);
  }
}

std::vector<int16_t> PickExtraNumbers(const DrawDatabase& db, ExtraPick how, const PickOptions& options,
                                      RandomGenerator& random, std::vector<int16_t> taken) {
  if (!db.game.hasExtra()) return {};
  const int count = std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers);
  const int highest = std::clamp<int>(db.game.extraHighest, 0, kHighestExtraNumber);
  auto free = [&taken, highest](int number) {
    return number >= 1 && number <= highest && std::find(taken.begin(), taken.end(), number) == taken.end();
  };
  // Numbers outside the drum are dropped first, or they would count towards the total and leave
  // too few usable ones.
  std::erase_if(taken, [highest](int16_t number) { return number < 1 || number > highest; });
  // With nothing to draw from, the remainder by highest below would divide by zero.
  if (highest == 0) return taken;
  if (how == ExtraPick::Quick) {
    // The smaller of the two limits ends the loop when the drum holds fewer numbers than are asked
    // for: three from a drum of two stops at two.
    while (static_cast<int>(taken.size()) < std::min(count, highest)) {
      const int r = ((random.Next() % highest) + highest) % highest;
      if (free(r + 1)) taken.push_back(static_cast<int16_t>(r + 1));
    }
    return taken;
  }
  const DrawDatabase drum = SecondDrumDatabase(db);
  const FrequencyTable table =
      CountNumbers(drum, FindDrawRange(drum, options.endDate, options.startDate), false, FrequencyOrder::SortedByCount);
  for (int step = 0; step < highest && static_cast<int>(taken.size()) < count; ++step) {
    const int index = how == ExtraPick::Hot ? highest - 1 - step : step;
    const int number = table[static_cast<size_t>(index)].number;
    if (free(number)) taken.push_back(static_cast<int16_t>(number));
  }
  return taken;
}

void PickSecondDrum(SecondDrumChoice& choice, const ProgramState& state, ExtraPick how, RandomGenerator& random) {
  if (choice.complete() || state.databaseOpen == 0) return;
  const PickOptions& options = how == ExtraPick::Cold ? state.coldPick : state.hotPick;
  const std::vector<int16_t> taken = choice.numbers();
  for (int16_t number : PickExtraNumbers(state.database, how, options, random, taken)) {
    // The returned list includes the numbers already chosen, so this test leaves Toggle to the new
    // ones.
    if (!choice.chosen(number)) choice.Toggle(number);
  }
}

void HotPick(NumberGridDialog& grid, PickServices& services) {
  FrequencyPick(grid, services, Temperature::Hot);
}

void ColdPick(NumberGridDialog& grid, PickServices& services) {
  FrequencyPick(grid, services, Temperature::Cold);
}

}  // namespace pelmora
