// SPDX-License-Identifier: GPL-3.0-or-later
// wheel verify: the prize-guarantee check of a wheel file, optionally
// repairing it by adding every failing drawing as a ticket.
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "common/refusal_texts.h"
#include "cli/cli_file_text.h"
#include "platform/processing_dialog.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

namespace {

// Checks whether a wheel file keeps its prize guarantee and can add the failing drawings as
// tickets. Verify reads the wheel, lets VerifyGuarantee work on it with fixed answers and no
// sound, saves it if asked, prints the findings and leaves the verdict to Conclude at the very
// end. After a repair the verdict rests on a second check, WheelKeepsGuarantee, which other
// commands also use.
struct VerifyArguments {
  std::string file;
  std::string output;
  bool repair = false;
  bool force = false;
  bool json = false;
};

// Answers every question of the check the same way; warnings need no answer.
class FixedAnswers final : public MessageBox {
 public:
  // Holds the answer code itself, kAnswerYes or kAnswerNo, which Show returns for each question.
  explicit FixedAnswers(int answer) : answer_(answer) {}
  int Show(WindowHandle, const std::string&, const std::string&, int style) override {
    return IsQuestionStyle(style) ? answer_ : kAnswerOk;
  }

 private:
  int answer_;
};

class NoSound final : public ClipPlayer {
 public:
  void PlayClip(SoundClip) override {}
  bool SoundOn() const override { return false; }
};

// The end code: 3 when the wheel, repaired or not, misses its guarantee.
void Conclude(const VerifyArguments& args, bool keeps) {
  // Returning quietly is the success path; otherwise CheckFailed ends the command, so this must be
  // the last step of either output form.
  if (keeps) return;
  CheckFailed("The wheel \"" + args.file + "\" does not keep its guarantee" +
              (args.repair ? " even after the repair." : "."));
}

void Verify(const VerifyArguments& args) {
  CheckOutputFiles({args.output}, {args.file}, args.force);
  WheelTable wheel;
  if (Status read = ReadWheelFile(args.file, wheel); !read) Refuse(read.reason());
  // Asked before the check starts, so a wheel that cannot be checked is refused as such and not
  // reported as failing.
  if (Status verifiable = CheckVerifiable(wheel); !verifiable)
    Refuse(GuaranteeCannotBeChecked(args.file, verifiable.reason()));

  // Without --repair the first question is answered No, which ends the check.
  FixedAnswers answers(args.repair ? kAnswerYes : kAnswerNo);
  NoSound sound;
  NoProcessingDialog notice;
  // Changes the wheel when the answers allow a repair; everything below uses the wheel with its
  // added tickets.
  const VerifyResult result = VerifyGuarantee(wheel, answers, sound, notice);
  if (!result.status) Refuse(GuaranteeCannotBeChecked(args.file, result.status.reason()));
  // A repair may have closed every gap; what counts is the wheel as it now is.
  const bool keeps = result.valid || (result.added > 0 && WheelKeepsGuarantee(wheel));

  if (!args.output.empty()) {
    // Saved whatever the verdict, so a wheel that still fails after a repair is written too, and
    // without --repair the file receives the wheel as checked.
    if (Status saved = WriteWheelFile(args.output, wheel); !saved) Refuse(saved.reason());
  }

  if (args.json) {
    // "valid" is the verdict of the first check, so it can be false although the repaired wheel
    // keeps its guarantee and the command ends well.
    PrintJson({{"valid", result.valid},
               {"firstFailure", result.firstFailure.empty() ? nlohmann::json(nullptr)
                                                            : nlohmann::json(result.firstFailure)},
               {"added", result.added},
               {"addedRows", result.addedRows},
               {"ticketCount", wheel.header.ticketCount},
               {"summary", result.summary}});
    Conclude(args, keeps);
    return;
  }
  std::cout << "valid: " << (result.valid ? "yes" : "no") << "\n";
  if (!result.firstFailure.empty())
    std::cout << "firstFailure: " << JoinNumbers(result.firstFailure) << "\n";
  std::cout << "added: " << result.added << "\n";
  // Added tickets stand at the end of the wheel: with 152 tickets now and 3 added this is 149, and
  // the new rows are listed as 150, 151 and 152.
  const int firstAdded = wheel.header.ticketCount - result.added;
  for (size_t i = 0; i < result.addedRows.size(); ++i)
    std::cout << "  " << firstAdded + static_cast<int>(i) + 1 << ": "
              << JoinNumbers(result.addedRows[i]) << "\n";
  std::cout << "ticketCount: " << wheel.header.ticketCount << "\n";
  std::cout << "summary: " << result.summary << "\n";
  Conclude(args, keeps);
}

}  // namespace

bool WheelKeepsGuarantee(const WheelTable& wheel) {
  // VerifyGuarantee takes a wheel it may change, so it gets a copy and the caller's wheel stays as
  // it is. Answering No to every question keeps the check from repairing even that copy.
  WheelTable copy = wheel;
  FixedAnswers answers(kAnswerNo);
  NoSound sound;
  NoProcessingDialog notice;
  const VerifyResult result = VerifyGuarantee(copy, answers, sound, notice);
  // A check that could not be made counts as a guarantee not kept; the reason is dropped, so
  // callers that need it have to look at a status of their own first.
  return result.status && result.valid;
}

void AddWheelVerifyCommands(CommandGroups& groups) {
  // Kept alive by the callback's copy of the pointer, since the options fill it only after this
  // function has returned.
  auto args = std::make_shared<VerifyArguments>();
  CLI::App* command = groups.wheel.add_subcommand(
      "verify",
      "Check a pick-5, pick-6 or pick-7 wheel's prize guarantee over every drawing and report the "
      "first that fails");
  command->add_option("file", args->file, "Wheel file (*.wl5, *.wl6, *.wl7)")->required();
  command->add_flag("--repair", args->repair,
                    "Add every failing drawing as a ticket (k out of p if p wheels)");
  // Optional, unlike in the commands that make wheels: left out, the check or repair is only
  // reported and no file is written.
  command->add_option("-o,--output", args->output, "Save the wheel, with any added tickets, here");
  AddForceFlag(command, args->force);
  command->add_flag("--json", args->json, "Print JSON");
  command->callback(Run([args] { Verify(*args); }));
}

}  // namespace pelmora::cli
