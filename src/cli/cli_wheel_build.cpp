// SPDX-License-Identifier: GPL-3.0-or-later
// wheel expand: a wheel turned into a ticket file over chosen numbers.
// wheel import: a wheel file built from a text file of rows.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "common/refusal_texts.h"
#include "cli/cli_file_text.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_tiers.h"
#include "wheels/expand_wheel.h"
#include "wheels/import_wheel_dialog.h"
#include "wheels/key_numbers.h"
#include "wheels/second_drum.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_text_file.h"

namespace pelmora::cli {

namespace {

struct ExpandArguments {
  std::string wheel;
  std::string numbers;
  std::string keys;
  std::string extra;
  std::string extraPlay = kExtraPlayEachName;
  std::string game;
  std::string database;
  std::string output;
  bool force = false;
  bool json = false;
};

// The zeros are placeholders, since the options for these four values are required. The option
// parser also ties repair and keepInvalid to verify, so Import never sees either without the
// check.
struct ImportArguments {
  std::string text;
  int pick = 0;
  int numbersToWheel = 0;
  int match = 0;
  int guaranteeIf = 0;
  std::string description = "Description";
  bool verify = false;
  bool repair = false;
  bool keepInvalid = false;
  std::string output;
  bool force = false;
  bool json = false;
};

// The game of --game or --db made into what the tickets carry; a game that
// needs no game layout (one drum of at most 60) gives none.
std::optional<TicketGame> ExpandGame(const ExpandArguments& args, const std::optional<LottoGame>& game) {
  if (!game) {
    if (!args.extra.empty()) UsageError("--extra needs the game: --game NAME or --db FILE");
    return std::nullopt;
  }
  // Both conditions must hold to skip the layout: a one-drum game with numbers above
  // kHighestPlainNumber still gets one, so that its higher limit reaches the wheel expansion and
  // the key numbers.
  if (!game->rules.hasExtra() && game->numbersInLotto <= kHighestPlainNumber) {
    if (!args.extra.empty()) UsageError("The game has no second drum, so --extra is not allowed.");
    return std::nullopt;
  }
  if (game->rules.hasExtra() && args.extra.empty()) {
    UsageError("The game's tickets take second-drum numbers: give them with --extra.");
  }
  TicketGame tickets;
  tickets.highestNumber = game->numbersInLotto;
  tickets.count = game->rules.extraCount;
  tickets.highest = game->rules.extraHighest;
  tickets.name = game->rules.extraName;
  return tickets;
}

void Expand(const ExpandArguments& args) {
  // The output path is checked against the inputs before anything is read or expanded, so a
  // refusal costs no work.
  CheckOutputFiles({args.output}, {args.wheel, args.database}, args.force);
  ExtraPlay play = ExtraPlay::Each;
  if (Status parsed = ParseExtraPlay(args.extraPlay, play); !parsed) UsageError(parsed.reason());
  const std::optional<LottoGame> named = GameOfArguments(args.game, args.database);
  const std::optional<TicketGame> game = ExpandGame(args, named);
  TicketSet set = ExpandWheelArguments(args.wheel, args.numbers, game ? game->highestNumber : kHighestPlainNumber);
  const std::vector<int16_t> keys = args.keys.empty() ? std::vector<int16_t>{} : ParseNumberList(args.keys);
  // Copied before AddKeyNumbers is given the set to change: the key guarantee text further down is
  // worded from the wheel's own header, not from the header of the finished tickets.
  const WheelHeader wheelHeader = set.header;
  if (Status keyed = AddKeyNumbers(set, keys, game ? game->highestNumber : kHighestPlainNumber); !keyed) {
    UsageError(keyed.reason());
  }
  // Compared only after the keys were added, so that the count is that of the finished tickets and
  // not of the bare wheel.
  if (named && named->kind != set.numbersPerTicket()) {
    UsageError(Format("The game draws %d numbers; the tickets of \"%s\" have %d.", named->kind, args.wheel.c_str(),
                      set.numbersPerTicket()));
  }
  const std::vector<int16_t> extra = args.extra.empty() ? std::vector<int16_t>{} : ParseNumberList(args.extra);
  // Runs last, on tickets whose main numbers are settled. Without a game layout the list is empty
  // here, because ExpandGame has already refused --extra in that case.
  if (game) {
    if (Status drum = AddSecondDrum(set, *game, extra, play); !drum) UsageError(drum.reason());
  }
  // Only the first N entries of chosenNumbers are taken, N being numbersToWheel as it stands after
  // the steps above; the array must hold at least that many.
  const std::vector<int16_t> numbers(set.chosenNumbers.begin(),
                                     set.chosenNumbers.begin() + set.header.numbersToWheel);
  // Written before anything is printed, so a failed write is never followed by a report of the
  // tickets.
  if (Status written = WriteTicketFile(args.output, set); !written) Refuse(written.reason());

  const std::vector<std::vector<int16_t>> tickets = SplitRows(set.tickets, set.numbersPerTicket());
  if (args.json) {
    nlohmann::json document = HeaderJson(set.header);
    document["path"] = JsonText(set.path);
    document["chosenNumbers"] = numbers;
    document["tickets"] = tickets;
    document["hasBonus"] = set.hasBonus;
    if (!keys.empty()) {
      document["keys"] = keys;
      document["keyGuarantee"] = KeyGuaranteeText(wheelHeader, keys);
    }
    if (set.extraCount > 0) {
      nlohmann::json perTicket = nlohmann::json::array();
      // One inner list per ticket in ticket order, so entry t here belongs to entry t of
      // "tickets".
      for (int t = 0; t < set.ticketCount(); ++t) perTicket.push_back(TicketExtraNumbers(set, t));
      document["extra"] = perTicket;
      document["extraPlay"] = ExtraPlayName(play);
    }
    PrintJson(document);
    return;
  }
  PrintHeaderText(set.header);
  if (!keys.empty()) std::cout << "keys: " << JoinNumbers(keys) << "\n" << KeyGuaranteeText(wheelHeader, keys) << "\n";
  if (set.extraCount > 0) std::cout << "extra: " << JoinNumbers(extra) << ", " << ExtraPlayName(play) << "\n";
  std::cout << "path: " << set.path << "\n";
  std::cout << "chosenNumbers: " << JoinNumbers(numbers) << "\n";
  std::cout << "tickets:\n";
  for (size_t t = 0; t < tickets.size(); ++t) {
    // Tickets are numbered from 1 in the text, while the index passed to TicketExtraNumbers counts
    // from 0.
    std::cout << "  " << t + 1 << ": " << JoinNumbers(tickets[t]);
    if (set.extraCount > 0) std::cout << " + " << JoinNumbers(TicketExtraNumbers(set, static_cast<int>(t)));
    std::cout << "\n";
  }
  std::cout << "written: " << args.output << "\n";
}

// Answers the guarantee check's questions the same way every time.
class FixedAnswers final : public MessageBox {
 public:
  explicit FixedAnswers(bool yes) : yes_(yes) {}
  // Plain notices get OK whatever yes_ holds; only question boxes get Yes or No. Import passes the
  // --repair flag as yes_, so without it every question is answered No.
  int Show(WindowHandle, const std::string&, const std::string&, int style) override {
    if (!IsQuestionStyle(style)) return kAnswerOk;
    return yes_ ? kAnswerYes : kAnswerNo;
  }

 private:
  bool yes_;
};

// VerifyGuarantee takes a clip player; this one reports the sound as off and ignores every clip,
// so a command line run stays quiet.
class Silence final : public ClipPlayer {
 public:
  void PlayClip(SoundClip) override {}
  bool SoundOn() const override { return false; }
};

// The order matters: the settings are checked first, then the output path, then the settings are
// applied to the wheel, and only then are rows read into it. The check may add rows, so writing
// and reporting come after it and use the wheel as it then stands.
void Import(const ImportArguments& args) {
  ImportSettings settings;
  settings.description = args.description;
  settings.numbersToWheel = args.numbersToWheel;
  settings.guaranteeMatch = args.match;
  settings.guaranteeIf = args.guaranteeIf;
  settings.numbersPerTicket = args.pick;
  if (Status values = CheckImportSettings(settings); !values) UsageError(values.reason());
  CheckOutputFiles({args.output}, {args.text}, args.force);

  WheelTable wheel;
  std::vector<int16_t> universe;
  // Has to come before the reading, which is given the same wheel and works on what the settings
  // put there.
  ApplyImportSettings(settings, wheel, universe);
  if (Status read = ReadWheelTextFile(args.text, wheel); !read) Refuse(read.reason());

  const bool verified = args.verify;
  VerifyResult result;
  if (verified) {
    FixedAnswers answers(args.repair);
    Silence silence;
    NoProcessingDialog processing;
    // The wheel is passed to be changed: with Yes as the fixed answer, failing drawings can be
    // added to it as rows. A bad status means that the check could not be made, which is refused
    // outright and is not the same as a guarantee that fails.
    result = VerifyGuarantee(wheel, answers, silence, processing);
    if (!result.status) Refuse(GuaranteeCannotBeChecked(args.text, result.status.reason()));
  }
  // A wheel that misses its guarantee is written only on request.
  const bool fails = verified && !result.valid && !(result.added > 0 && WheelKeepsGuarantee(wheel));
  // Three cases with --verify. Valid: written. Not valid but 3 rows added and the second check
  // passes: fails is false, so written. Not valid with 0 rows added: fails is true, so written
  // only with --keep-invalid. Without --verify, fails is false and the wheel is written unchecked.
  const bool write = !fails || args.keepInvalid;
  if (write) {
    if (Status written = WriteWheelFile(args.output, wheel); !written) Refuse(written.reason());
  }
  // Put together in every run but used only when fails is set; its ending depends on write, so it
  // has to follow that decision.
  const std::string failure = "The rows of \"" + args.text + "\" do not keep the guarantee " +
                              std::to_string(args.match) + " out of " + std::to_string(args.pick) + " if " +
                              std::to_string(args.guaranteeIf) +
                              (write ? "; the wheel was written as asked."
                                     : "; nothing was written (--keep-invalid writes it).");

  const std::vector<std::vector<int16_t>> rows = SplitRows(wheel.rows, wheel.header.numbersPerTicket);
  if (args.json) {
    nlohmann::json document = HeaderJson(wheel.header);
    document["rows"] = rows;
    if (verified) {
      // "valid" is the verdict of the check itself and can be false while "written" is true, after
      // a repair that closed the gaps or with --keep-invalid.
      document["verification"] = {{"valid", result.valid},
                                  {"added", result.added},
                                  {"firstFailure", result.firstFailure},
                                  {"summary", result.summary}};
    } else {
      // Null marks a wheel that was not checked, as opposed to one that was checked and found
      // wanting.
      document["verification"] = nullptr;
    }
    document["written"] = write;
    PrintJson(document);
    // Comes after the JSON is printed, so the caller gets the full document as well as the
    // failure.
    if (fails) CheckFailed(failure);
    return;
  }
  PrintHeaderText(wheel.header);
  std::cout << "rows:\n";
  for (size_t r = 0; r < rows.size(); ++r) std::cout << "  " << r + 1 << ": " << JoinNumbers(rows[r]) << "\n";
  if (verified) {
    std::cout << result.summary << "\n";
  } else if (args.verify) {
    std::cout << "Pick 7 wheels are not verified.\n";
  }
  if (write) std::cout << "written: " << args.output << "\n";
  if (fails) CheckFailed(failure);
}

}  // namespace

void AddWheelBuildCommands(CommandGroups& groups) {
  // The options keep references to these fields and are filled in when the command line is parsed,
  // after this function has returned. The callback's copy of the shared pointer keeps the struct
  // alive until then, so it must be captured by value.
  auto expand = std::make_shared<ExpandArguments>();
  CLI::App* command = groups.wheel.add_subcommand(
      "expand", "A ticket file from a wheel over chosen numbers (the first fills position 1)");
  command->add_option("wheel", expand->wheel, "Wheel file (*.wl5, *.wl6, *.wl7)")->required();
  command->add_option("--numbers", expand->numbers,
                      "The N numbers to wheel, in the order of checking: a,b,...")
      ->required();
  command->add_option("--keys", expand->keys,
                      "One or two key numbers put on every ticket, the wheel spreading the others: a,b");
  command->add_option("--extra", expand->extra,
                      "Second-drum numbers to play, one or more: a,b,... (games with a second drum)");
  // Taken as plain text here; Expand turns it into an ExtraPlay value with ParseExtraPlay and
  // reports an unknown word as a usage error.
  command->add_option("--extra-play", expand->extraPlay,
                      "each: every ticket with every one (or every pair); spread: one after another")
      ->capture_default_str();
  command->add_option("--game", expand->game, "The preset game the tickets are for (names are case-blind)");
  command->add_option("--db", expand->database, "A history database whose game the tickets are for");
  command->add_option("-o,--output", expand->output, "Ticket file to write (*.tkt)")->required();
  AddForceFlag(command, expand->force);
  command->add_flag("--json", expand->json, "Print JSON");
  command->callback(Run([expand] { Expand(*expand); }));

  auto import = std::make_shared<ImportArguments>();
  // The variable is reused for the second command. That does not disturb the first, whose options
  // and callback are already attached and hold no reference to it.
  command = groups.wheel.add_subcommand("import", "A wheel file from a text file of rows of positions");
  command->add_option("text", import->text, "Text file: one row of p positions per line")->required();
  command->add_option("--pick", import->pick, "Numbers per ticket: 5, 6 or 7")->required();
  command->add_option("--numbers", import->numbersToWheel, "Numbers to wheel (N), p..54")->required();
  command->add_option("--match", import->match, "Guarantee: k matches, 0..p")->required();
  command->add_option("--if", import->guaranteeIf, "Guarantee: if n of the drawn numbers, 0..p")
      ->required();
  command->add_option("--description", import->description, "At most 24 characters")
      ->capture_default_str();
  CLI::Option* verify =
      command->add_flag("--verify", import->verify, "Confirm the guarantee");
  // The parser refuses --repair without --verify, since a repair is only an answer given during
  // the check.
  command->add_flag("--repair", import->repair,
                    "Add every failing drawing the check offers (needs --verify)")
      ->needs(verify);
  command->add_flag("--keep-invalid", import->keepInvalid,
                    "Write the wheel even when the check finds its guarantee fails (needs --verify)")
      ->needs(verify);
  // Required even with --verify, although no file is written there when the guarantee fails and
  // --keep-invalid is absent.
  command->add_option("-o,--output", import->output, "Wheel file to write")->required();
  AddForceFlag(command, import->force);
  command->add_flag("--json", import->json, "Print JSON");
  command->callback(Run([import] { Import(*import); }));
}

}  // namespace pelmora::cli
