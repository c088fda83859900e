// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file "pelmora.ini" in the program folder: seven text lines
// carrying the open database, the three option ranges, the open ticket file,
// the main window placement and the sound switch from one run to the next.
#include <functional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "common/program_state.h"

namespace pelmora {

inline constexpr const char* kSettingsFileName = "pelmora.ini";

// The desktop work area in screen pixels.
struct DesktopRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where the main window opens when the settings file does not say:
// x = left + 20, y = top + 20, width = right - 50, height = bottom - 50.
WindowPlacement DefaultPlacement(const DesktopRect& desktop);

// The record at start: every field at its start value (sound on, nothing
// open, "tables" and "data" folders, option modes 0) in the given folder.
ProgramState MakeProgramState(std::string programFolder);

// programFolder/"pelmora.ini".
std::string SettingsPath(const ProgramState& state);

// Reads the settings file, if there is one, into `state`:
//  line 1  the database's fileName; databaseOpen becomes 1 when
//          programFolder/<database folder>/fileName can be opened, else 0.
//  2..4    only when that database was found, each "MM/DD/YY,MM/DD/YY,value":
//          coldPick, hotPick (value = mode), the statistics dates and
//          useBonus; the mode of statistics is then 2.
//  line 5  the ticketSet path, kept as written; ticketFileOpen becomes 1 when
//          it can be opened (a relative path is taken in the program folder).
//  line 6  "x,y,width,height" of the main window.
//  line 7  soundOn.
// Lines end with LF or CR LF; exactly the line end is removed. A number field
// takes optional blanks, an optional sign and digits ("%2d" reads at most two
// characters; a date field takes no sign), and text after the last field of
// a line is ignored. A line
// changes its values only when all of its fields read: a missing line, or a
// line with a field that does not read, leaves everything it would set as it
// was. No file: nothing changes and nothing is reported.
// A line is taken up to its first NUL byte, and every CR before its line end
// is removed (a name never ends in CR).
void ReadSettings(ProgramState& state);

// The same from the text of the file; `canOpen` answers whether a file (by
// its full path) can be opened for reading.
void ParseSettings(std::string_view text, ProgramState& state,
                   const std::function<bool(const std::string&)>& canOpen);

// The text of the file: lines 1-4 "NULL" while databaseOpen is 0, line 5 "NULL"
// while ticketFileOpen is 0, each line ended by "\n" except the last.
std::string FormatSettings(const ProgramState& state);

// Writes FormatSettings to programFolder/"pelmora.ini" through
// WriteFileAtomically; on failure the previous file stays as it was. The
// program ignores the result: a failed write is not reported.
Status WriteSettings(const ProgramState& state);

}  // namespace pelmora
