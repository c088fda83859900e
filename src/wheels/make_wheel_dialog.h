// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Make Wheel dialog, opened from the wheel catalogue: the player sets N,
// the pick and the guarantee "m if t"; Make searches behind a notice with
// Cancel and saves the proved wheel in "tables" under the catalogue's naming.
// Cancel stops the search and keeps the smallest wheel it had found.
// The wheel may keep its guarantee over the drawings filters keep (a filter
// file, or the filters of Options > Filters...) or carry one or two key
// numbers on every ticket; the player's numbers then say which numbers the
// positions stand for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "platform/file_dialog.h"
#include "platform/processing_dialog.h"
#include "wheels/make_wheel.h"

namespace pelmora {

inline constexpr const char* kMakeWheelTitle = "Make Wheel";
inline constexpr const char* kMakeWheelNumbersText = "Numbers to Wheel:";
inline constexpr const char* kMakeWheelPickText = "Numbers per Ticket:";
inline constexpr const char* kMakeWheelMatchText = "Guaranteed Match:";
inline constexpr const char* kMakeWheelIfText = "If Drawn:";
inline constexpr const char* kMakeWheelSecondsText = "Seconds to Search:";
inline constexpr const char* kMakeWheelNotice = "Making Wheel.";
inline constexpr const char* kMakeWheelButtonText = "&Make...";
inline constexpr const char* kMakeWheelPlayerNumbersText = "Your Numbers:";
inline constexpr const char* kMakeWheelKeysText = "Key Numbers:";
inline constexpr const char* kMakeWheelFiltersText = "Filters:";
inline constexpr const char* kMakeWheelNoFilters = "None";
inline constexpr const char* kMakeWheelOptionFilters = "Those of Options > Filters...";
inline constexpr const char* kMakeWheelFileFilters = "A Filter File";
inline constexpr const char* kMakeWheelBrowseText = "&Browse...";
inline constexpr const char* kMakeWheelBrowseCaption = "Filter File";
inline constexpr const char* kMakeWheelFilterPattern = "*.flt";

enum class MakeWheelFilterChoice { None, Options, File };

// The filters live above the wheels: the shell says what the dialog may use.
struct MakeWheelFilterSource {
  bool optionsHaveFilters = false;  // Options > Filters... holds conditions
  // The drawings the filters keep for the numbers filling positions 1..N:
  // the file's filters, or those of Options > Filters... when `file` is
  // empty. Fills the sets of positions the drawings hold (see
  // MakeWheelRequest::kept) and the count of the game's drawings kept; a
  // sentence otherwise (naming the file when it is refused).
  std::function<Status(const std::string& file, const std::vector<int16_t>& numbers, int pick, int ifCount,
                       std::vector<uint64_t>& kept, uint64_t& drawings)>
      keep;
  // Where Browse... chooses a filter file; none: the name is typed.
  FileDialog* files = nullptr;
  std::string folder;
};

struct MakeWheelOutcome {
  bool saved = false;
  bool cancelled = false;  // stopped by Cancel; saved when a wheel had been found
  std::string fileName;  // bare name in the tables folder, when saved
  // The refusal to show when nothing was saved and the search not cancelled;
  // after a Cancel that saved a wheel, the sentence saying so.
  std::string message;
  // When saved: a sentence naming a wheel of the catalogue with the same
  // guarantee (or a stronger one) in as few tickets or fewer; else empty.
  std::string note;
  // When saved with filters or keys: what the wheel keeps, said with its
  // numbers ("3 if 6 over the 1,234 drawings your filters keep: 9 tickets").
  std::string kept;
};

// "The catalogue already holds "%s", %d tickets for this guarantee; the new
// wheel has %d."
std::string SmallerWheelNote(const std::string& fileName, int catalogueTickets, int madeTickets);

class MakeWheelDialog {
 public:
  // Opens on the catalogue's pick size (5, 6 or 7) with 12 numbers 4 if 4.
  MakeWheelDialog(ProgramState& state, int pick, MakeWheelFilterSource filters = {});

  int numbers() const { return request_.numbers; }
  int pick() const { return request_.pick; }
  int match() const { return request_.match; }
  int ifCount() const { return request_.ifCount; }
  int seconds() const { return static_cast<int>(request_.seconds); }

  void SetNumbers(int numbers) { request_.numbers = numbers; }
  void SetPick(int pick) { request_.pick = pick; }
  void SetMatch(int match) { request_.match = match; }
  void SetIf(int ifCount) { request_.ifCount = ifCount; }
  void SetSeconds(int seconds) { request_.seconds = seconds; }
  // "3, 7, 12, ...": the numbers for positions 1..N in order; blank for 1..N.
  void SetPlayerNumbers(std::string text) { numbersText_ = std::move(text); }
  // One or two of those numbers; blank for none.
  void SetKeys(std::string text) { keysText_ = std::move(text); }
  void SetFilters(MakeWheelFilterChoice choice, std::string file = {}) {
    filterChoice_ = choice;
    filterFile_ = std::move(file);
  }
  const MakeWheelFilterSource& filterSource() const { return filters_; }

  // The refusal of the current choice, empty when it can be made.
  std::string Problem() const;

  // Searches behind the cancellable notice (a progress line every tenth of
  // a second) on every core, then saves the wheel in the tables folder under
  // "%dn%dt.wl%d", with a letter added when the name is taken; after Cancel,
  // the smallest wheel found until then.
  MakeWheelOutcome Make(ProcessingDialog& notice);

  // "Best so far: %d tickets, trying %d, %.0f s left"
  static std::string ProgressLine(const MakeProgress& progress);

 private:
  // The numbers filling positions 1..N, and the keys; a sentence otherwise.
  Status Numbers(std::vector<int16_t>& numbers, std::vector<int16_t>& keys) const;

  ProgramState& state_;
  MakeWheelRequest request_;
  MakeWheelFilterSource filters_;
  MakeWheelFilterChoice filterChoice_ = MakeWheelFilterChoice::None;
  std::string filterFile_;
  std::string numbersText_;
  std::string keysText_;
};

}  // namespace pelmora
