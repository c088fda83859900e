// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Quick, Hot and Cold buttons of the number grid dialogs: each completes
// the current selection one box at a time, running the dialog's
// SelectionChanged after every box, and stops once the selection is
// complete. Numbers already chosen stay.
#include "analysis/random.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "tickets/ticket_filters.h"
#include "wheels/number_grid.h"
#include "wheels/second_drum.h"

namespace pelmora {

inline constexpr const char* kNoDatabaseText =
    "You Have NOT Selected a Historical Database.  This May Be Done From The History Menu.";
inline constexpr const char* kNoDatabaseCaption = "Database Not Selected !";
inline constexpr const char* kWrongDatabaseCaption = "Database Not Compatible !";
inline constexpr const char* kWheelIncompatibleText =
    "You Have Selected a Database Which Is NOT Compatible With This Wheeling System.";
inline constexpr const char* kTicketIncompatibleText =
    "You Have Selected a Database Which Is NOT Compatible With This Type of Ticket.";
inline constexpr const char* kNotAvailableText = "The Number Needed Exceeds the Number Available.";
inline constexpr const char* kNotAvailableCaption = "Number Needed NOT Available";

// What a pick needs beyond the grid. The grid gives the program state (the
// open database, the hot and cold options, useBonus) and plays the clips.
struct PickServices {
  MessageBox& messages;
  RandomGenerator& random;
  Clock& clock;
  // The busy notice shown while the pair list is built.
  ProcessingDialog& processing;
  WindowHandle owner = nullptr;
  // Filters for Quick in a dialog that chooses one ticket (need is 1..7):
  // then Quick picks only tickets that pass, every passing completion of
  // the numbers already chosen equally likely. Nothing when null or empty.
  const TicketFilters* filters = nullptr;
  // The newest drawings of the open database for max-shared, newest first.
  std::vector<uint64_t> recentDrawings{};
};

inline constexpr const char* kNoTicketPassesText = "No Ticket With These Numbers Passes The Filters.";
inline constexpr const char* kFiltersCaption = "Filters";

// Random numbers from the generator as it stands (it is seeded once per run,
// with SeedForThisRun): draws r = Next() mod the grid's boxes (60 but for
// a larger game or a second drum) and takes number r + 1 when its box is free. Refused with
// a warning, checking nothing, when fewer boxes than needed are available.
// With filters (see PickServices) the pick is made among the passing
// tickets; none passing, or filters the game cannot meet, is told in a
// message and checks nothing.
void QuickPick(NumberGridDialog& grid, PickServices& services);

// The most frequent numbers (or the numbers of the most frequent pairs) of
// the hot options' date range. Refused with a message when no database is
// open or it does not suit the dialog.
void HotPick(NumberGridDialog& grid, PickServices& services);

// The same with the least frequent numbers or pairs and the cold options.
void ColdPick(NumberGridDialog& grid, PickServices& services);

// The second drum's part of a pick of a two-drum game: its c numbers of
// 1..M, in the order they were taken. Quick draws r = Next() mod M and
// takes r + 1 when not yet taken; Hot takes the most frequent second-drum
// numbers over the options' date range, Cold the least frequent, in the
// order of the main drum's numbers mode (the sorted frequency table, Hot
// from its end). Numbers in `taken` (the player's own) stay and count
// towards c. None for a game without a second drum.
enum class ExtraPick { Quick, Hot, Cold };
std::vector<int16_t> PickExtraNumbers(const DrawDatabase& db, ExtraPick how, const PickOptions& options,
                                      RandomGenerator& random, std::vector<int16_t> taken = {});

// Quick, Hot and Cold in the ticket dialogs also fill the game's second-drum
// choice up to its count, by the same rule over the open database (Hot and
// Cold with their options); the numbers the player checked stay. A choice
// already complete, or no open database, is left as it is.
void PickSecondDrum(SecondDrumChoice& choice, const ProgramState& state, ExtraPick how, RandomGenerator& random);

}  // namespace pelmora
