// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which folder a run uses as its program folder. Normally the folder the
// program was started in; a program installed for every user of the machine
// (its shared files in <bin>/../share/pelmora) that is started elsewhere, as
// from the desktop's menu, runs in a folder of the player's own, made on the
// first start with the shipped sound, wheel tables and databases; later starts
// add the wheel tables shipped since.
#include <functional>
#include <string>

#include "common/status.h"

namespace pelmora {

using GetEnvironment = std::function<const char*(const char*)>;

// <programFileFolder>/../share/pelmora when it holds "tables" and "data"; "" otherwise.
std::string SharedResourceFolder(const std::string& programFileFolder);

// True when the folder has its own "tables" and "data".
bool IsProgramFolder(const std::string& folder);

// $XDG_DATA_HOME/pelmora, or ~/.local/share/pelmora; "" without a home folder.
std::string PlayersProgramFolder(const GetEnvironment& getEnvironment);

// Makes `folder` from the shared files when it does not exist yet: the copy
// is made beside it and renamed into place when whole, so a start that
// fails half way leaves nothing that looks complete. An existing folder is
// left as the player keeps it.
Status MakePlayersProgramFolder(const std::string& sharedFolder, const std::string& folder);

// Adds to the player's folder every shipped wheel table its "tables" lacks,
// as a later version of the program ships more of them. A file the player
// has under a shipped name is never replaced, and nothing is removed.
Status AddShippedTables(const std::string& sharedFolder, const std::string& folder);

// The program folder for this run (see above). When the player's folder is
// needed but cannot be made, the start folder is used and `problem` says why.
std::string ProgramFolderForRun(const std::string& startFolder, const std::string& programFileFolder,
                                const GetEnvironment& getEnvironment, std::string& problem);

// What the start must tell the player before the main window: `problem` from
// ProgramFolderForRun, and that `folder` has no "tables" and "data" when it
// has not (no wheel and no database could then be chosen); "" when all is
// well.
std::string StartupMessage(const std::string& problem, const std::string& folder);

}  // namespace pelmora
