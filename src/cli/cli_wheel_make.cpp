// SPDX-License-Identifier: GPL-3.0-or-later
// wheel make: searches for a small wheel of a guarantee, proves it and saves it;
// over the drawings filters keep, or with key numbers on every ticket.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "cli/cli_filter_options.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "tickets/filtered_wheel.h"
#include "wheels/kept_drawings.h"
#include "wheels/key_numbers.h"
#include "wheels/group_wheel.h"
#include "wheels/make_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

namespace {

// Searches for a small wheel that keeps a given guarantee and saves the smallest one found. Make
// turns the arguments into one request, refuses combinations that exclude each other, and then
// runs one of three searches: with key numbers, under a group, or plain, the last also serving
// filtered drawings. The search calls back with its progress, and the callback's return value
// carries Ctrl-C to it through a flag set by the signal handler. An interrupted search still goes
// on to the saving and the report.
struct MakeArguments {
  std::string numbers;  // N, or the player's numbers a,b,... filling positions 1..N
  // 0 means not given; Make then takes 39 for pick 5 and 49 otherwise, and only when filters are
  // used.
  int lotto = 0;
  std::string keys;
  ConditionOptions conditions;
  int pick = 6;
  int match = 0;
  int ifCount = 0;
  double seconds = 10;
  uint64_t seed = 1;
  int jobs = DefaultMakeJobs();
  bool quiet = false;
  std::string group;
  std::string records;
  std::string output;
  bool force = false;
  bool json = false;
};

// A signal handler may portably write little more than a volatile sig_atomic_t. The handler sets
// it, the progress callback in Make reads it, and InterruptScope clears it.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// While it lives, the first Ctrl-C asks the search to stop and keep what it
// found; a second one ends the program at once as usual.
class InterruptScope {
 public:
  // The flag is cleared before the handler goes in, so that a Ctrl-C left from an earlier scope
  // cannot stop this search at once, and one arriving after the handler is installed is not lost.
  InterruptScope() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The system puts back the default action as the handler is entered, which is what lets a
    // second Ctrl-C end a search that is slow to stop.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() { sigaction(SIGINT, &previous_, nullptr); }
  // A copy would put the previous handler back a second time, perhaps while the original is still
  // in use.
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

// "  152 tickets now, trying 151, best known 152, 8 s left", rewritten in place.
std::string ProgressText(const MakeProgress& progress, int bestKnown) {
  std::string text = Format("%5d tickets now, trying %d", progress.tickets, progress.trying);
  // 0 stands for no known size, and the part is left out.
  if (bestKnown > 0) text += Format(", best known %d", bestKnown);
  // Negative secondsLeft marks a search without a time limit; the time already spent is shown in
  // its place.
  if (progress.secondsLeft >= 0)
    text += Format(", %.0f s left", progress.secondsLeft);
  else
    text += Format(", %.0f s, no time limit", progress.seconds);
  return text;
}

// The numbers filling positions 1..N: 1..N for a count, else those given.
std::vector<int16_t> WheelNumbers(const std::string& text) {
  // A single number is read as a count: "12" gives 1 to 12, while "3,9,14" comes back as it is,
  // with 3 filling position 1. A list of one chosen number therefore cannot be expressed.
  std::vector<int16_t> numbers = ParseNumberList(text);
  if (numbers.size() != 1) return numbers;
  // Keeps a huge count from building a huge list, yet lets it end one above kMaxNumbersToWheel, so
  // that the request still shows too many numbers. A value below 0 gives an empty list.
  const int count = std::clamp<int>(numbers[0], 0, kMaxNumbersToWheel + 1);
  numbers.clear();
  for (int v = 1; v <= count; ++v) numbers.push_back(static_cast<int16_t>(v));
  return numbers;
}

void Make(const MakeArguments& args) {
  const std::vector<int16_t> numbers = WheelNumbers(args.numbers);
  MakeWheelRequest request;
  request.numbers = static_cast<int>(numbers.size());
  request.pick = args.pick;
  request.match = args.match;
  request.ifCount = args.ifCount;
  request.seconds = args.seconds;
  request.seed = args.seed;
  request.jobs = args.jobs;
  // Comes before the search for duplicates, the files and the filters, so a request that cannot be
  // met is turned down first.
  if (Status checked = CheckMakeRequest(request); !checked) UsageError(checked.reason());
  // Each number is looked for among those before it. For 4,9,4 the third finds the 4 at index 0
  // instead of reaching its own place, so it is a duplicate.
  for (size_t i = 0; i < numbers.size(); ++i)
    if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
        numbers.begin() + static_cast<std::ptrdiff_t>(i))
      UsageError(Format("The number %d is given twice.", numbers[i]));
  CheckOutputFiles({args.output}, {args.records, args.conditions.filterFile, args.conditions.database}, args.force);
  const std::vector<int16_t> keys = args.keys.empty() ? std::vector<int16_t>{} : ParseNumberList(args.keys);
  std::vector<int> keyPositions;
  // Turns the key numbers into their positions among the wheeled numbers, because the search works
  // on positions and not on the player's numbers.
  if (Status placed = KeyPositionsAmong(keys, numbers, keyPositions); !placed) UsageError(placed.reason());
  const TicketFilters filters = FilterConditions(args.conditions);
  const bool filtered = !filters.empty();
  if (filtered && !keys.empty()) UsageError(kKeysWithFiltersRefused);
  if ((filtered || !keys.empty()) && !args.records.empty())
    UsageError("--records holds sizes of wheels over every drawing, without filters or key numbers.");
  // Stays at its defaults without filters; the fields taken from it are reported only when
  // filtered is true.
  WheelDrawings kept;
  if (filtered) {
    const int highest = args.lotto > 0 ? args.lotto : (args.pick == 5 ? 39 : 49);
    const FilterGame game = FilterGameFor(args.conditions, filters, args.pick, highest);
    if (Status found = KeptWheelDrawings(filters, game, numbers, args.ifCount, kMaxMakeDrawings, kept); !found)
      UsageError(found.reason());
    // With no drawing kept, the guarantee would have nothing to cover, so the command stops here
    // instead of searching.
    if (kept.drawings == 0)
      Refuse(NoKeptDrawingText(args.ifCount));
    // Limits the guarantee to the kept drawings, handed over as positions. Both fields go
    // together: the flag tells the search to use the list.
    request.restricted = true;
    request.kept = kept.positions;
  }
  WheelGroup group;
  if (!args.group.empty()) {
    if (filtered || !keys.empty()) UsageError("--group searches wheels over every drawing, without filters or key numbers.");
    // Parsed against the count of numbers, so it has to follow the filling of request.numbers.
    if (Status parsed = ParseWheelGroup(args.group, request.numbers, group); !parsed) UsageError(parsed.reason());
  }

  int bestKnown = 0;
  if (!args.records.empty()) {
    std::string table;
    if (Status read = ReadWholeFile(args.records, table); !read) Refuse(read.reason());
    // Checked before looking up a size, so that a wrong file is refused and not taken for a table
    // that merely lacks this wheel.
    if (!IsSizeTable(table)) {
      Refuse("The file \"" + args.records +
             "\" is not a table of best known sizes: its first line names neither the columns v, k, t and "
             "size nor N, pick, match, if and size.");
    }
    // The lookup uses the request's own values, which must be complete by now. A result of 0 means
    // no known size and also leaves the search without this stopping point.
    bestKnown = BestKnownSize(table, request);
    // No search finds fewer tickets than the best known for these small designs.
    request.stopAt = bestKnown;
  }

  // Progress goes to stderr, so standard output holds only the report; it is dropped when stderr
  // is not a terminal, where the line rewriting would leave control codes.
  const bool showProgress = !args.quiet && ::isatty(STDERR_FILENO);
  MakeWheelResult made;
  {
    // The block limits the handler to the search: once it closes, Ctrl-C acts as it did before,
    // also during saving and printing. The result is declared outside so that it survives.
    InterruptScope interrupt;
    bool shown = false;
    const MakeProgressCallback report = [&](const MakeProgress& progress) {
      if (showProgress && progress.tickets > 0) {
        // Goes back to the start of the line and clears it before writing, so a shorter text
        // leaves no remains of a longer one.
        std::fprintf(stderr, "\r\033[K%s", ProgressText(progress, bestKnown).c_str());
        std::fflush(stderr);
        shown = true;
      }
      // False asks the search to stop. This is evaluated on each call, whether or not progress is
      // shown, so --quiet does not disable Ctrl-C.
      return interrupted == 0;
    };
    // The order of the tests decides nothing, since keys and a group together were refused above.
    // Filters need no branch of their own: they travel inside the request.
    if (!keys.empty()) {
      made = MakeKeyedWheel(request, keyPositions, report);
    } else if (!args.group.empty()) {
      made = MakeGroupWheel(request, group, report);
    } else {
      made = MakeWheel(request, report);
    }
    // Clears the last progress line, and only if one was written, so the report starts on a clean
    // line.
    if (shown) std::fputs("\r\033[K", stderr);
  }
  // An interrupted search with a good status passes this point; made.cancelled is only reported
  // further down.
  if (!made.status) Refuse(made.status.reason());
  WheelTable wheel = made.wheel;
  const int n = request.numbers;
  const int keyCount = static_cast<int>(keys.size());
  wheel.header.description = filtered ? FilteredWheelDescription(n, args.match, args.ifCount)
                             : keys.empty() ? MadeWheelDescription(n, args.pick, args.match, args.ifCount)
                                            : KeyedWheelDescription(n, keyCount, args.match, args.ifCount);
  // Saved before any output, so the report names a file that has been written.
  if (Status saved = WriteWheelFile(args.output, wheel); !saved) Refuse(saved.reason());
  const std::string keyGuarantee = MadeKeyGuaranteeText(n, args.match, args.ifCount, keys);
  // Like the key text above, built in every run but printed only when it applies, here with
  // filters.
  const std::string keptText =
      KeptGuaranteeText(args.match, args.ifCount, kept.drawings, static_cast<int>(wheel.header.ticketCount));

  if (args.json) {
    nlohmann::json document = HeaderJson(wheel.header);
    // Fixed, because a search that ended without a good status was refused before this point.
    document["valid"] = true;
    document["seconds"] = made.seconds;
    document["bestKnown"] = bestKnown > 0 ? nlohmann::json(bestKnown) : nlohmann::json(nullptr);
    document["interrupted"] = made.cancelled;
    document["file"] = args.output;
    document["numbers"] = numbers;
    // The three filter fields are null without filters, so their keys are present in every
    // document.
    document["filterDrawings"] = filtered ? nlohmann::json(kept.drawings) : nlohmann::json(nullptr);
    document["filterMatch"] = filtered ? nlohmann::json(args.match) : nlohmann::json(nullptr);
    document["filterIf"] = filtered ? nlohmann::json(args.ifCount) : nlohmann::json(nullptr);
    document["keys"] = keys;
    document["keyGuarantee"] = keys.empty() ? nlohmann::json(nullptr) : nlohmann::json(keyGuarantee);
    PrintJson(document);
    return;
  }
  std::cout << "ticketCount: " << wheel.header.ticketCount << "\n";
  std::cout << "numbers: " << JoinNumbers(numbers) << "\n";
  std::cout << "guarantee: " << wheel.header.guaranteeMatch << " out of " << args.pick << " if "
            << wheel.header.guaranteeIf << (filtered || !keys.empty() ? " whatever is drawn" : "")
            << ", proved by the full check\n";
  if (filtered) std::cout << keptText << ", proved over every one of them\n";
  if (!keys.empty()) std::cout << "keys: " << JoinNumbers(keys) << "\n" << keyGuarantee << " (proved)\n";
  std::cout << Format("seconds: %.1f\n", made.seconds);
  if (made.cancelled)
    std::cout << "interrupted: the search was stopped; the smallest wheel it had found is saved\n";
  if (bestKnown > 0) std::cout << "bestKnown: " << bestKnown << "\n";
  std::cout << "file: " << args.output << "\n";
}

}  // namespace

void AddWheelMakeCommands(CommandGroups& groups) {
  // The options write into this struct during parsing, and the callback's shared pointer keeps it
  // alive until Make has run.
  auto args = std::make_shared<MakeArguments>();
  CLI::App* command = groups.wheel.add_subcommand(
      "make", "Search for a small wheel of a guarantee, prove it and save it");
  command->add_option("--numbers", args->numbers,
                      "N, the numbers to wheel (1..N), or the player's numbers a,b,... filling positions 1..N")
      ->required();
  command->add_option("--keys", args->keys,
                      "One or two of the numbers put on every ticket, the others wheeled: a,b; the guarantee "
                      "--match if --if counts the keys and holds when they are drawn");
  command->add_option("--lotto", args->lotto,
                      "With filters: the game's highest number (default 39 for pick 5, else 49)");
  // Adds the filter options, bound to the conditions member. FilterConditions later turns them
  // into filters, and an empty result means a search over every drawing.
  AddConditionOptions(command, args->conditions);
  command->add_option("--pick", args->pick, "Numbers per ticket, 5, 6 or 7")->required();
  command->add_option("--match", args->match, "k of the guarantee k out of p if n")->required();
  command->add_option("--if", args->ifCount, "n of the guarantee k out of p if n")->required();
  command->add_option("--seconds", args->seconds,
                      "Time to search, the proof not counted (default 10; 0: until the lower bound, "
                      "the best known size or Ctrl-C). Ctrl-C stops the search and saves the "
                      "smallest wheel found so far");
  command->add_option("--seed", args->seed,
                      "Seed of the search (default 1); the same seed and jobs give the same wheel "
                      "when it stops at the best known size or the lower bound before its time");
  command->add_option("--jobs", args->jobs,
                      "Searches run side by side, each from its own seed (default: the machine's cores)");
  command->add_flag("--quiet", args->quiet, "Show no progress on a terminal");
  command->add_option("--group", args->group,
                      "Search only wheels this group of the numbers maps onto themselves: cyclic:M, "
                      "cycles:A,B,..., affine:Q, affine:Q:D, psl:Q, xor:M or perm:(a b ...)(...),... (see the README)");
  command->add_option("--records", args->records,
                      "Table of best known sizes; the search stops when it reaches one");
  command->add_option("-o,--output", args->output, "Wheel file to write")->required();
  AddForceFlag(command, args->force);
  command->add_flag("--json", args->json, "Print JSON");
  command->callback(Run([args] { Make(*args); }));
}

}  // namespace pelmora::cli
