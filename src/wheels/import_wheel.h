// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Import Wheeling Table (main window command 107): a new wheel file from a
// wheel described in the Import Wheeling Table dialog, its rows read from a
// text file or clicked in by hand, its guarantee confirmed on request, saved
// under a name the player chooses in "tables".
#include <string>

#include "platform/clip_player.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "common/program_state.h"
#include "wheels/import_wheel_dialog.h"
#include "wheels/wheel_rows_dialog.h"
#include "wheels/wheel_text_file.h"

namespace pelmora {

inline constexpr const char* kSelectTextFileCaption = "Select Text File To Import";
inline constexpr const char* kSaveWheelFileCaption = "Save Wheel File";
inline constexpr const char* kInvalidFileNameText = "Invalid File Name.";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kFileExistsCaption = kOverwriteCaption;
// Asked when the save dialog is cancelled after a save failed.
inline constexpr const char* kDiscardWheelText = "The wheel has not been saved.  Throw Away Its Tickets ?";
inline constexpr const char* kDiscardWheelCaption = "Wheel NOT Saved";
// Asked before saving a wheel the check has just found to miss its guarantee.
inline constexpr const char* kSaveInvalidWheelText =
    "The check found a drawing this wheel does not cover: it does not keep its prize guarantee.\n\n"
    "Save it anyway?";
inline constexpr const char* kSaveInvalidWheelCaption = "Invalid Guarantee.";

// Runs the two dialogs of the import modally; the widgets implement it.
class ImportDialogRunner {
 public:
  virtual ~ImportDialogRunner() = default;
  // Shows the Import Wheeling Table dialog bound to `dialog` and returns its
  // end code: 2 for Cancel, else what dialog.Ok() returned.
  virtual int RunImportWheelDialog(ImportWheelDialog& dialog) = 0;
  // Shows the Enter Numbers for Wheeling Table dialog bound to `dialog` and
  // returns 1 when Done (dialog.Done() true) ended it, else 2.
  virtual int RunWheelRowsDialog(WheelRowsDialog& dialog) = 0;
};

// What the import asks of the platform. Messages are owned by the active window.
struct ImportServices {
  ImportDialogRunner& dialogs;
  FileDialog& files;
  MessageBox& messages;
  ClipPlayer& clips;
  ProcessingDialog& processing;
};

enum class ImportEnd {
  Cancelled,  // a dialog was cancelled or overwriting declined: nothing written
  Refused,    // a message said why; nothing written
  Saved,      // the wheel file was written
};

struct ImportOutcome {
  ImportEnd end = ImportEnd::Cancelled;
  std::string path;    // the wheel file written, when Saved
  std::string reason;  // what the message said, when Refused
};

// The whole flow, on state.importWheel:
// 1. the import wheel starts without rows; the Import Wheeling Table dialog;
// 2. rows by hand (results 3, 15) in the Enter Numbers for Wheeling Table
//    dialog, or (results 5, 13) from a text file chosen with "Select Text
//    File To Import" in the program folder ("*.txt"): one that cannot be
//    read shows "Invalid File Name." / "Error", one whose rows are refused
//    shows the reason with the line;
// 3. results 15 and 13: the guarantee check for pick 5 and pick 6 wheels;
// 4. "Save Wheel File" in programFolder/tables ("*.wl5" .. "*.wl7"), the
//    extension added to a name typed without one; an existing file is
//    replaced only after "Overwrite Existing File ?" is answered Yes; the
//    file is saved whole or not at all. A failure is shown with the file's
//    name and the cause, and the save dialog comes again: after a failure,
//    No to overwriting asks for another name, and Cancel ends the import
//    only when "Throw Away Its Tickets ?" is answered Yes.
// Every other cancel ends silently. The open ticket set is not touched.
ImportOutcome ImportWheel(ProgramState& state, const ImportServices& services);

}  // namespace pelmora
