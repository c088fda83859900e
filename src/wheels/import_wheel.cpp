// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/import_wheel.h"

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {

namespace {

ImportOutcome Cancelled() { return ImportOutcome{}; }

ImportOutcome Refused(const ImportServices& services, const std::string& text,
                      const std::string& caption) {
  services.messages.Show(nullptr, text, caption, kStyleExclamation);
  return ImportOutcome{ImportEnd::Refused, {}, text};
}

}  // namespace

ImportOutcome ImportWheel(ProgramState& state, const ImportServices& services) {
  WheelTable& wheel = state.importWheel.wheel;
  // Rows and ticket count are reset together so that the header never counts tickets of an earlier
  // import.
  wheel.rows.clear();
  wheel.header.ticketCount = 0;

  int result = kImportCancelled;
  {
    ImportWheelDialog dialog(state, services.clips);
    result = services.dialogs.RunImportWheelDialog(dialog);
  }
  const bool byHand = result == kImportByHand || result == kImportByHandVerified;
  const bool fromText = result == kImportFromText || result == kImportFromTextVerified;
  if (!byHand && !fromText) return Cancelled();
  // Read only after the dialog has ended with OK, since its Ok() is what stores the chosen pick
  // size in the header.
  const int p = wheel.header.numbersPerTicket;

  if (byHand) {
    WheelRowsDialog rows(state, services.clips, services.messages, p);
    if (services.dialogs.RunWheelRowsDialog(rows) != kAnswerOk) return Cancelled();
  } else {
    const auto textPath = services.files.OpenFile(kSelectTextFileCaption, state.programFolder, "*.txt");
    if (!textPath) return Cancelled();
    std::string text;
    if (!ReadWholeFile(*textPath, text)) return Refused(services, kInvalidFileNameText, kErrorCaption);
    // The text is parsed into a copy that starts with the header just set, so a refused file
    // leaves no half-read rows in the shared wheel.
    WheelTable read = wheel;
    if (Status rows = ReadWheelText(text, read); !rows) {
      return Refused(services, TextFileNotImported(*textPath, rows.reason()), kErrorCaption);
    }
    wheel = std::move(read);
  }

  const bool verify = result == kImportByHandVerified || result == kImportFromTextVerified;
  if (verify) {
    // A failed status means the check could not be carried out and ends the import; a gap means it
    // ran and found a drawing not covered, which the player may accept.
    const VerifyResult checked = VerifyGuarantee(wheel, services.messages, services.clips,
                                                 services.processing);
    if (!checked.status) return Refused(services, GuaranteeCannotBeChecked(checked.status.reason()), kErrorCaption);
    // A wheel that misses its guarantee is saved only when the player says so.
    if (checked.gapLeft && services.messages.Show(nullptr, kSaveInvalidWheelText, kSaveInvalidWheelCaption,
                                                  kStyleYesNoExclamation) != kAnswerYes) {
      return Cancelled();
    }
  }

  // A save that fails keeps the wheel: the player is told why and chooses
  // another name, until the wheel is saved or the player agrees to let its
  // rows go.
  const std::string folder = JoinPath(state.programFolder, state.importWheel.folder);
  // The pick size picks the extension: 6 gives "wl6" and the filter "*.wl6".
  const std::string extension = Format("wl%d", p);
  // Empty until a write fails, then holds the latest reason; this is how the loop tells a plain
  // cancel from one that would lose a wheel after a failure.
  std::string failure;
  while (true) {
    const auto chosen = services.files.SaveFile(kSaveWheelFileCaption, folder, "*." + extension);
    if (!chosen) {
      if (failure.empty()) return Cancelled();
      if (services.messages.Show(nullptr, kDiscardWheelText, kDiscardWheelCaption, kStyleYesNoExclamation) ==
          kAnswerYes) {
        return ImportOutcome{ImportEnd::Refused, {}, failure};
      }
      // The player kept the wheel, so the save dialog opens again.
      continue;
    }
    // The extension is added before the existence test, so the file asked about is the very one
    // that would be replaced.
    const std::string wheelPath = WithExtension(*chosen, extension);
    if (CanOpenForReading(wheelPath) &&
        services.messages.Show(nullptr, kOverwriteText, kFileExistsCaption, kStyleYesNoExclamation) !=
            kAnswerYes) {
      if (failure.empty()) return Cancelled();
      continue;
    }
    if (Status saved = WriteWheelFile(wheelPath, wheel); !saved) {
      failure = saved.reason();
      services.messages.Show(nullptr, failure, kErrorCaption, kStyleExclamation);
      continue;
    }
    return ImportOutcome{ImportEnd::Saved, wheelPath, {}};
  }
}

}  // namespace pelmora
