// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/make_wheel_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/text_format.h"
#include "wheels/kept_drawings.h"
#include "wheels/key_numbers.h"
#include "wheels/wheel_catalog.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Holds the choices of the dialog, refuses those that cannot be made with a sentence, and turns
// the rest into a saved wheel file. Problem() checks the request first, then the typed numbers and
// keys, then the filters; Make() runs the same check again before it searches, so a caller may
// skip it. Make() then works on a copy of the request, lets the notice report progress and carry
// the cancel, and names and writes the wheel it gets back. The search knows positions 1..N only;
// the player's own numbers matter to the filters, the keys and the closing sentences.
MakeWheelDialog::MakeWheelDialog(ProgramState& state, int pick, MakeWheelFilterSource filters)
    : state_(state), filters_(std::move(filters)) {
  request_.pick = pick == 5 || pick == 7 ? pick : 6;
  request_.numbers = 12;
  request_.match = 4;
  request_.ifCount = 4;
  request_.seconds = 10;
  request_.jobs = DefaultMakeJobs();
}

// Fills `numbers` so that numbers[i] stands for position i + 1, in the order typed, not sorted. A
// failure may leave both lists partly filled, so callers use them only after success.
Status MakeWheelDialog::Numbers(std::vector<int16_t>& numbers, std::vector<int16_t>& keys) const {
  const int n = request_.numbers;
  if (!ParseKeyNumbers(numbersText_, numbers))
    return Status::Fail("Your numbers are written as 3, 7, 12 and so on, parted by commas or blanks.");
  if (numbers.empty()) {
    for (int v = 1; v <= n; ++v) numbers.push_back(static_cast<int16_t>(v));
  } else if (static_cast<int>(numbers.size()) != n) {
    return Status::Fail(Format("Give %d numbers of your own, or none to wheel 1 to %d.", n, n));
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > kMaxNumbersToWheel)
      return Status::Fail(Format("The number %d is outside 1 to %d.", numbers[i], kMaxNumbersToWheel));
    // Looks only at the entries before i, so a number never matches itself: in 3, 7, 3 the last
    // entry finds the first 3 and is refused, while at i = 0 the range is empty.
    if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
        numbers.begin() + static_cast<std::ptrdiff_t>(i))
      return Status::Fail(Format("The number %d is given twice.", numbers[i]));
  }
  if (Status parsed = ParseKeyNumbers(keysText_, keys); !parsed) return parsed;
  std::vector<int> positions;
  // Run here only for its refusal; the positions are dropped, and Make() asks for them again.
  return KeyPositionsAmong(keys, numbers, positions);
}

std::string MakeWheelDialog::Problem() const {
  // Goes first because Numbers() compares the typed list with N and builds 1..N from it, so N must
  // be in range by then.
  if (Status checked = CheckMakeRequest(request_); !checked) return checked.reason();
  // The request check lets 0 pass as "no time budget"; the dialog wants a search that ends by
  // itself.
  if (request_.seconds < 1) return "The search needs at least one second.";
  std::vector<int16_t> numbers, keys;
  if (Status given = Numbers(numbers, keys); !given) return given.reason();
  // Keys the maker cannot use it refuses itself, at once.
  if (filterChoice_ != MakeWheelFilterChoice::None && !keys.empty())
    return kKeysWithFiltersRefused;
  if (filterChoice_ != MakeWheelFilterChoice::None && !filters_.keep) return "Filters cannot be used here.";
  if (filterChoice_ == MakeWheelFilterChoice::Options && !filters_.optionsHaveFilters)
    return "Options > Filters... holds no conditions yet.";
  if (filterChoice_ == MakeWheelFilterChoice::File && filterFile_.empty()) return "Choose a filter file.";
  return "";
}

std::string MakeWheelDialog::ProgressLine(const MakeProgress& progress) {
  // The seconds left are negative when a search has no time budget, so the line stops at 0.
  return Format("Best so far: %d tickets, trying %d, %.0f s left", progress.tickets, progress.trying,
                std::max(progress.secondsLeft, 0.0));
}

std::string SmallerWheelNote(const std::string& fileName, int catalogueTickets, int madeTickets) {
  return Format("The catalogue already holds \"%s\", %d tickets for this guarantee; the new wheel has %d.",
                fileName.c_str(), catalogueTickets, madeTickets);
}

// Three endings matter to the caller: saved; not saved with a message to show; and cancelled with
// neither, when no wheel had been found.
MakeWheelOutcome MakeWheelDialog::Make(ProcessingDialog& notice) {
  MakeWheelOutcome outcome;
  outcome.message = Problem();
  if (!outcome.message.empty()) return outcome;
  std::vector<int16_t> numbers, keys;
  (void)Numbers(numbers, keys);
  // A copy, so that the kept drawings and the restricted flag of this run do not stay in request_
  // for the next one.
  MakeWheelRequest request = request_;
  uint64_t keptDrawings = 0;
  const bool filtered = filterChoice_ != MakeWheelFilterChoice::None;
  if (filtered) {
    // An empty name asks for the filters of the options; Problem() has already refused an empty
    // name for the file choice, so the two cannot be confused.
    const std::string file = filterChoice_ == MakeWheelFilterChoice::File ? filterFile_ : std::string();
    if (Status kept = filters_.keep(file, numbers, request.pick, request.ifCount, request.kept, keptDrawings);
        !kept) {
      outcome.message = kept.reason();
      return outcome;
    }
    if (keptDrawings == 0) {
      outcome.message = NoKeptDrawingText(request.ifCount);
      return outcome;
    }
    request.restricted = true;
  }
  std::vector<int> keyPositions;
  (void)KeyPositionsAmong(keys, numbers, keyPositions);
  MakeWheelResult made;
  {
    notice.OpenCancellable(kMakeWheelNotice);
    // Closes the notice on every way out of this block, an exception included, and before the
    // wheel is saved.
    struct Closer {
      ProcessingDialog& notice;
      ~Closer() { notice.Close(); }
    } closer{notice};
    const MakeProgressCallback report = [&](const MakeProgress& progress) {
      return notice.Progress(ProgressLine(progress));
    };
    made = keys.empty() ? MakeWheel(request, report) : MakeKeyedWheel(request, keyPositions, report);
  }
  outcome.cancelled = made.cancelled;
  // Must come before the status check: a search cancelled with no wheel also has a failed status,
  // and its reason would be shown as a refusal.
  if (made.cancelled && made.wheel.rows.empty()) return outcome;  // nothing found yet
  if (!made.status) {
    outcome.message = made.status.reason();
    return outcome;
  }
  WheelTable wheel = made.wheel;
  const int n = request_.numbers, keyCount = static_cast<int>(keys.size());
  // The description states the guarantee asked for, which the header's own figures do not for
  // filtered or keyed wheels: 4 if 5 with one key has 3 if 5 in the header.
  wheel.header.description =
      filtered       ? FilteredWheelDescription(n, request_.match, request_.ifCount)
      : keys.empty() ? MadeWheelDescription(n, request_.pick, request_.match, request_.ifCount)
                     : KeyedWheelDescription(n, keyCount, request_.match, request_.ifCount);
  const std::string folder = JoinPath(state_.programFolder, "tables");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // 12 numbers, pick 6 and 41 tickets give 12n41t.wl6, or 12n41tb.wl6 when that file is there, so
  // an earlier wheel is not overwritten.
  const std::string name = FreeWheelFileName(
      request_.numbers, wheel.header.ticketCount, request_.pick, [&](const std::string& candidate) {
        std::error_code existsError;
        return std::filesystem::exists(JoinPath(folder, candidate), existsError);
      });
  const std::string path = JoinPath(folder, name);
  if (Status saved = WriteWheelFile(path, wheel); !saved) {
    outcome.message = Format("The wheel could not be saved as \"%s\".", path.c_str());
    return outcome;
  }
  outcome.saved = true;
  outcome.fileName = name;
  if (made.cancelled)
    outcome.message = Format("The search was stopped. The smallest wheel it had found, %d tickets, is saved as \"%s\".",
                             static_cast<int>(wheel.header.ticketCount), name.c_str());
  const int tickets = wheel.header.ticketCount;
  // Filtered and keyed wheels return before the catalogue is searched: their guarantee holds under
  // a condition, so ticket counts would not compare like with like.
  if (filtered) {
    outcome.kept = KeptGuaranteeText(request_.match, request_.ifCount, keptDrawings, tickets) + ".";
    return outcome;
  }
  if (!keys.empty()) {
    outcome.kept = MadeKeyGuaranteeText(n, request_.match, request_.ifCount, keys) + Format(" %d tickets.", tickets);
    return outcome;
  }
  if (const auto known = SmallestCatalogWheel(folder, request_.numbers, request_.pick, request_.match,
                                              request_.ifCount, name);
      known && known->tickets <= wheel.header.ticketCount) {
    // An equal count is worth the note too: a known wheel of 41 tickets is named when the new one
    // has 41, but one of 42 is not.
    outcome.note = SmallerWheelNote(known->fileName, known->tickets, wheel.header.ticketCount);
  }
  return outcome;
}

}  // namespace pelmora
