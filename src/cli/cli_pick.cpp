// SPDX-License-Identifier: GPL-3.0-or-later
// pick hot, pick cold, pick quick: the Hot, Cold and Quick buttons of the
// wheel number dialog, run over a history database file.
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/picks.h"
#include "analysis/random.h"
#include "cli/cli_common.h"
#include "common/refusal_texts.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/processing_dialog.h"
#include "common/program_state.h"
#include "wheels/wheel_numbers_dialog.h"

namespace pelmora::cli {

namespace {

// Runs the pick functions of the wheel number dialog without a window. RunPick checks the
// arguments, loads the database into a ProgramState, sets the pick options there and only then
// builds the number grid on that state. Numbers given with --chosen are checked in the grid first,
// and the pick fills the rest through PickServices. The classes here stand in for the dialog's
// surroundings: clips stay silent, and a message box ends the command. One random source serves
// the main pick and then the second drum, so a given seed governs both.
class SilentClips final : public ClipPlayer {
 public:
  void PlayClip(SoundClip) override {}
  bool SoundOn() const override { return false; }
};

// A message the pick would show ends the command.
class RefusingMessageBox final : public MessageBox {
 public:
  int Show(WindowHandle, const std::string& text, const std::string&, int) override {
    // Refuse does not return, so the function needs no answer for the caller, and a pick never
    // goes on after a message.
    Refuse(text);
  }
};

struct PickArguments {
  std::string database;
  int need = 0;
  int lotto = 0;
  bool pairs = false;
  std::string chosen;
  std::string end;
  std::string start;
  bool json = false;
  // Empty means that a fresh seed is made for the run. As presence is what counts, --seed 0 is a
  // seed like any other.
  std::optional<uint32_t> seed;  // pick quick
};

enum class PickKind { Hot, Cold, Quick };

std::string JoinNumbers(const std::vector<int16_t>& numbers) {
  std::ostringstream out;
  for (size_t i = 0; i < numbers.size(); ++i) out << (i ? " " : "") << numbers[i];
  return out.str();
}

void RunPick(const PickArguments& args, PickKind kind) {
  const bool hot = kind == PickKind::Hot;
  if (args.need < 1 || args.need > kMaxGridBoxes) UsageError(Format("--need must be 1 to %d", kMaxGridBoxes));
  if (args.lotto < 0 || args.lotto > kMaxGridBoxes) UsageError(Format("--lotto must be 0 to %d", kMaxGridBoxes));
  // The need is at least 1 here, so a lotto of 0, which passes the range check above, still ends
  // in this message.
  if (args.lotto < args.need) {
    UsageError("--lotto " + std::to_string(args.lotto) + " leaves fewer numbers than --need " +
               std::to_string(args.need) + " asks for.");
  }
  std::vector<int16_t> chosen;
  if (!args.chosen.empty()) chosen = ParseNumberList(args.chosen);
  if (static_cast<int>(chosen.size()) > args.need) UsageError("more --chosen numbers than --need");
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i] < 1 || chosen[i] > args.lotto) {
      UsageError("a --chosen number is not within 1 to --lotto: " + std::to_string(chosen[i]));
    }
    // Each number is compared only with those before it, so 7,12,7 stops at the third entry and
    // names 7.
    for (size_t j = 0; j < i; ++j) {
      if (chosen[j] == chosen[i]) UsageError("--chosen repeats " + std::to_string(chosen[i]));
    }
  }
  std::optional<DrawDate> end;
  std::optional<DrawDate> start;
  if (!args.end.empty()) end = ParseDateArgument(args.end);
  if (!args.start.empty()) start = ParseDateArgument(args.start);

  auto state = std::make_unique<ProgramState>();
  state->soundOn = 0;
  std::string text;
  // A file that cannot be read and a file that can be read but not parsed are refused with
  // different texts.
  if (Status read = ReadWholeFile(args.database, text); !read) Refuse(read.reason());
  if (Status parsed = ParseDatabase(text, state->database); !parsed) {
    Refuse(DamagedFile(kDatabaseKind, args.database, parsed.reason()));
  }
  DrawDatabase& db = state->database;
  // Quick needs no drawings: the database gives the game.
  if (db.draws.empty() && kind != PickKind::Quick) Refuse(args.database + ": the database holds no drawings");
  // Sorting has to come before the default dates below, which take the front as the newest drawing
  // and the back as the oldest.
  SortNewestFirst(db);
  state->databaseOpen = 1;
  // The wheel's pick size is the database's, so only an empty table could
  // keep Hot and Cold from running.
  state->ticketSet.header.numbersPerTicket = db.kind;
  state->ticketSet.header.numbersToWheel = static_cast<int16_t>(args.need);

  // Quick takes the Cold options here, because only Hot sets the flag. It has no --pairs, --end or
  // --start, so its mode is 0 and its dates span the whole database.
  PickOptions& options = hot ? state->hotPick : state->coldPick;
  options.mode = args.pairs ? 1 : 0;
  // Only Quick can arrive with no drawings; the dates are then left as they are.
  if (!db.draws.empty()) {
    options.endDate = end ? *end : db.draws.front().date;
    options.startDate = start ? *start : db.draws.back().date;
  }

  SilentClips clips;
  WheelNumbersDialog grid(*state, clips, args.need, std::to_string(args.lotto));
  for (int16_t number : chosen) {
    // The numbers go in one at a time, in the order given, with SelectionChanged after each. The
    // split of entryOrder further down counts on them standing first.
    grid.SetBox(number, BoxChosen);
    grid.SelectionChanged();
  }

  RefusingMessageBox messages;
  LinearRandom random;
  random.Seed(args.seed ? *args.seed : SeedForThisRun());
  SystemClock clock;
  NoProcessingDialog processing;
  PickServices services{messages, random, clock, processing};
  if (kind == PickKind::Hot) {
    HotPick(grid, services);
  } else if (kind == PickKind::Cold) {
    ColdPick(grid, services);
  } else {
    QuickPick(grid, services);
  }

  // A grid that is not full is refused, so whenever a result is printed below, its "complete" is
  // true or yes.
  if (!grid.complete()) {
    Refuse("The pick found only " + std::to_string(grid.entryOrder().size()) + " of the " +
           std::to_string(args.need) + " numbers asked for in \"" + args.database + "\".");
  }
  const std::vector<int16_t>& order = grid.entryOrder();
  // The chosen numbers lead the order and are skipped here. With --need 6 and two chosen numbers,
  // the order holds 6 entries and "checked" the last 4.
  const std::vector<int16_t> checked(order.begin() + static_cast<std::ptrdiff_t>(chosen.size()),
                                     order.end());
  // A game with a second drum: its numbers by the same rule and range.
  const ExtraPick how = kind == PickKind::Hot ? ExtraPick::Hot : kind == PickKind::Cold ? ExtraPick::Cold : ExtraPick::Quick;
  // This must follow the main pick: it goes on with the same random source, so calling it earlier
  // would change what a given seed yields.
  const std::vector<int16_t> extra = PickExtraNumbers(db, how, options, random);
  if (args.json) {
    nlohmann::json document = {{"checked", checked}, {"entryOrder", order}, {"complete", grid.complete()}};
    // The extra numbers are shown only for a game with a second drum; for other games the fields
    // are absent rather than empty.
    if (db.game.hasExtra()) {
      document["extra"] = extra;
      document["extraName"] = db.game.extraName;
    }
    PrintJson(document);
  } else {
    std::cout << "checked: " << JoinNumbers(checked) << "\n";
    std::cout << "entryOrder: " << JoinNumbers(order) << "\n";
    std::cout << "complete: " << (grid.complete() ? "yes" : "no") << "\n";
    if (db.game.hasExtra()) std::cout << "extra (" << db.game.extraName << "): " << JoinNumbers(extra) << "\n";
  }
}

void AddPick(CLI::App& group, const std::string& name, PickKind kind) {
  auto args = std::make_shared<PickArguments>();
  const char* help = kind == PickKind::Hot    ? "Check the most frequent numbers (or pairs) as the Hot button does"
                     : kind == PickKind::Cold ? "Check the least frequent numbers (or pairs) as the Cold button does"
                                              : "Check numbers at random as the Quick button does, the game's second drum too";
  CLI::App* command = group.add_subcommand(name, help);
  command->add_option("database", args->database, "History database file (*.db5, *.db6, *.db7)")
      ->required();
  command->add_option("--need", args->need, "Numbers to choose (1 to the grid's boxes)")->required();
  command->add_option("--lotto", args->lotto, "Numbers In Lotto: the highest number (0 to the grid's boxes)")
      ->required();
  // Each kind gets only the options that mean something to it; fields without an option keep their
  // defaults, so pairs stays false for Quick and the seed stays empty for Hot and Cold.
  if (kind == PickKind::Quick) {
    command->add_option("--seed", args->seed, "Seed of the random numbers (default: a new one each run)");
  } else {
    command->add_flag("--pairs", args->pairs, "Use pairs instead of single numbers");
  }
  command->add_option("--chosen", args->chosen, "Numbers checked before the pick, in order: a,b,...");
  if (kind != PickKind::Quick) {
    command->add_option("--end", args->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
    command->add_option("--start", args->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  }
  command->add_flag("--json", args->json, "Print JSON");
  // The kind is copied and the arguments are shared, so each of the three verbs keeps its own set
  // until it runs.
  command->callback(Run([args, kind] { RunPick(*args, kind); }));
}

}  // namespace

void AddPickCommands(CommandGroups& groups) {
  AddPick(groups.pick, "hot", PickKind::Hot);
  AddPick(groups.pick, "cold", PickKind::Cold);
  AddPick(groups.pick, "quick", PickKind::Quick);
}

}  // namespace pelmora::cli
