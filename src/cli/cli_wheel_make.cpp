// SPDX-License-Identifier: GPL-3.0-or-later
// wheel make: searches for a small wheel of a guarantee, proves it and saves it.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "wheels/group_wheel.h"
#include "wheels/make_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

namespace {

struct MakeArguments {
  int numbers = 0;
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

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// While it lives, the first Ctrl-C asks the search to stop and keep what it
// found; a second one ends the program at once as usual.
class InterruptScope {
 public:
  InterruptScope() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

// "  152 tickets now, trying 151, best known 152, 8 s left", rewritten in place.
std::string ProgressText(const MakeProgress& progress, int bestKnown) {
  std::string text = Format("%5d tickets now, trying %d", progress.tickets, progress.trying);
  if (bestKnown > 0) text += Format(", best known %d", bestKnown);
  if (progress.secondsLeft >= 0)
    text += Format(", %.0f s left", progress.secondsLeft);
  else
    text += Format(", %.0f s, no time limit", progress.seconds);
  return text;
}

void Make(const MakeArguments& args) {
  MakeWheelRequest request;
  request.numbers = args.numbers;
  request.pick = args.pick;
  request.match = args.match;
  request.ifCount = args.ifCount;
  request.seconds = args.seconds;
  request.seed = args.seed;
  request.jobs = args.jobs;
  if (Status checked = CheckMakeRequest(request); !checked) UsageError(checked.reason());
  WheelGroup group;
  if (!args.group.empty())
    if (Status parsed = ParseWheelGroup(args.group, args.numbers, group); !parsed) UsageError(parsed.reason());
  CheckOutputFiles({args.output}, {args.records}, args.force);

  int bestKnown = 0;
  if (!args.records.empty()) {
    std::string table;
    if (Status read = ReadWholeFile(args.records, table); !read) Refuse(read.reason());
    if (!IsSizeTable(table)) {
      Refuse("The file \"" + args.records +
             "\" is not a table of best known sizes: its first line names neither the columns v, k, t and "
             "size nor N, pick, match, if and size.");
    }
    bestKnown = BestKnownSize(table, request);
    // No search finds fewer tickets than the best known for these small designs.
    request.stopAt = bestKnown;
  }

  const bool showProgress = !args.quiet && ::isatty(STDERR_FILENO);
  MakeWheelResult made;
  {
    InterruptScope interrupt;
    bool shown = false;
    const MakeProgressCallback report = [&](const MakeProgress& progress) {
      if (showProgress && progress.tickets > 0) {
        std::fprintf(stderr, "\r\033[K%s", ProgressText(progress, bestKnown).c_str());
        std::fflush(stderr);
        shown = true;
      }
      return interrupted == 0;
    };
    made = args.group.empty() ? MakeWheel(request, report) : MakeGroupWheel(request, group, report);
    if (shown) std::fputs("\r\033[K", stderr);
  }
  if (!made.status) Refuse(made.status.reason());
  WheelTable wheel = made.wheel;
  wheel.header.description = MadeWheelDescription(args.numbers, args.pick, args.match, args.ifCount);
  if (Status saved = WriteWheelFile(args.output, wheel); !saved) Refuse(saved.reason());

  if (args.json) {
    nlohmann::json document = HeaderJson(wheel.header);
    document["valid"] = true;
    document["seconds"] = made.seconds;
    document["bestKnown"] = bestKnown > 0 ? nlohmann::json(bestKnown) : nlohmann::json(nullptr);
    document["interrupted"] = made.cancelled;
    document["file"] = args.output;
    PrintJson(document);
    return;
  }
  std::cout << "ticketCount: " << wheel.header.ticketCount << "\n";
  std::cout << "guarantee: " << args.match << " out of " << args.pick << " if " << args.ifCount
            << ", proved by the full check\n";
  std::cout << Format("seconds: %.1f\n", made.seconds);
  if (made.cancelled)
    std::cout << "interrupted: the search was stopped; the smallest wheel it had found is saved\n";
  if (bestKnown > 0) std::cout << "bestKnown: " << bestKnown << "\n";
  std::cout << "file: " << args.output << "\n";
}

}  // namespace

void AddWheelMakeCommands(CommandGroups& groups) {
  auto args = std::make_shared<MakeArguments>();
  CLI::App* command = groups.wheel.add_subcommand(
      "make", "Search for a small wheel of a guarantee, prove it and save it");
  command->add_option("--numbers", args->numbers, "N, the numbers to wheel")->required();
  command->add_option("--pick", args->pick, "Numbers per ticket, 5 or 6")->required();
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
