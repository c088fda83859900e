// SPDX-License-Identifier: GPL-3.0-or-later
// pick hot, pick cold: the Hot and Cold buttons of the wheel number dialog,
// run over a history database file.
#include <memory>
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

class SilentClips final : public ClipPlayer {
 public:
  void PlayClip(SoundClip) override {}
  bool SoundOn() const override { return false; }
};

// A message the pick would show ends the command.
class RefusingMessageBox final : public MessageBox {
 public:
  int Show(WindowHandle, const std::string& text, const std::string&, int) override {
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
};

std::string JoinNumbers(const std::vector<int16_t>& numbers) {
  std::ostringstream out;
  for (size_t i = 0; i < numbers.size(); ++i) out << (i ? " " : "") << numbers[i];
  return out.str();
}

void RunPick(const PickArguments& args, bool hot) {
  if (args.need < 1 || args.need > kGridBoxes) UsageError(Format("--need must be 1 to %d", kGridBoxes));
  if (args.lotto < 0 || args.lotto > kGridBoxes) UsageError(Format("--lotto must be 0 to %d", kGridBoxes));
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
  if (Status read = ReadWholeFile(args.database, text); !read) Refuse(read.reason());
  if (Status parsed = ParseDatabase(text, state->database); !parsed) {
    Refuse(DamagedFile(kDatabaseKind, args.database, parsed.reason()));
  }
  DrawDatabase& db = state->database;
  if (db.numbersInLotto > kGridBoxes) {
    Refuse(Format("The database \"%s\" is of a game of %d numbers, but the picks count games of at most %d numbers.",
                  args.database.c_str(), db.numbersInLotto, kGridBoxes));
  }
  if (db.draws.empty()) Refuse(args.database + ": the database holds no drawings");
  SortNewestFirst(db);
  state->databaseOpen = 1;
  // The wheel's pick size is the database's, so only an empty table could
  // keep Hot and Cold from running.
  state->ticketSet.header.numbersPerTicket = db.kind;
  state->ticketSet.header.numbersToWheel = static_cast<int16_t>(args.need);

  PickOptions& options = hot ? state->hotPick : state->coldPick;
  options.mode = args.pairs ? 1 : 0;
  options.endDate = end ? *end : db.draws.front().date;
  options.startDate = start ? *start : db.draws.back().date;

  SilentClips clips;
  WheelNumbersDialog grid(*state, clips, args.need, std::to_string(args.lotto));
  for (int16_t number : chosen) {
    grid.SetBox(number, BoxChosen);
    grid.SelectionChanged();
  }

  RefusingMessageBox messages;
  LinearRandom random;
  SystemClock clock;
  NoProcessingDialog processing;
  PickServices services{messages, random, clock, processing};
  if (hot) {
    HotPick(grid, services);
  } else {
    ColdPick(grid, services);
  }

  if (!grid.complete()) {
    Refuse("The pick found only " + std::to_string(grid.entryOrder().size()) + " of the " +
           std::to_string(args.need) + " numbers asked for in \"" + args.database + "\".");
  }
  const std::vector<int16_t>& order = grid.entryOrder();
  const std::vector<int16_t> checked(order.begin() + static_cast<std::ptrdiff_t>(chosen.size()),
                                     order.end());
  // A game with a second drum: its numbers by the same rule and range.
  const std::vector<int16_t> extra = PickExtraNumbers(db, hot ? ExtraPick::Hot : ExtraPick::Cold, options, random);
  if (args.json) {
    nlohmann::json document = {{"checked", checked}, {"entryOrder", order}, {"complete", grid.complete()}};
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

void AddPick(CLI::App& group, const std::string& name, bool hot) {
  auto args = std::make_shared<PickArguments>();
  CLI::App* command = group.add_subcommand(
      name, hot ? "Check the most frequent numbers (or pairs) as the Hot button does"
                : "Check the least frequent numbers (or pairs) as the Cold button does");
  command->add_option("database", args->database, "History database file (*.db5, *.db6, *.db7)")
      ->required();
  command->add_option("--need", args->need, "Numbers to choose (1 to the grid's boxes)")->required();
  command->add_option("--lotto", args->lotto, "Numbers In Lotto: the highest number (0 to the grid's boxes)")
      ->required();
  command->add_flag("--pairs", args->pairs, "Use pairs instead of single numbers");
  command->add_option("--chosen", args->chosen, "Numbers checked before the pick, in order: a,b,...");
  command->add_option("--end", args->end, "Newest drawing date to use, MM/DD/YY (default: the newest)");
  command->add_option("--start", args->start, "Oldest drawing date to use, MM/DD/YY (default: the oldest)");
  command->add_flag("--json", args->json, "Print JSON");
  command->callback(Run([args, hot] { RunPick(*args, hot); }));
}

}  // namespace

void AddPickCommands(CommandGroups& groups) {
  AddPick(groups.pick, "hot", true);
  AddPick(groups.pick, "cold", false);
}

}  // namespace pelmora::cli
