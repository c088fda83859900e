// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A history database: the winning drawings of one game, newest first.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/status.h"
#include "common/draw_table.h"

namespace pelmora {

// Where the file lies: programFolder/folder/fileName, or fileName when it is a full path.
std::string DatabasePath(const DrawDatabase& db, const std::string& programFolder);

// Parses the text of a database file (lines end with CR LF or LF). The header
// gives the name (its first 24 characters, trailing blanks included, ending
// at a NUL whose place and the rest are taken as blanks), then
// kind, numbersInLotto, count and hasBonus; `count` record lines follow, each
// read as two-digit fields once every "-", blank and "/" is removed. A pick-7
// line of a bonus game may carry the bonus or leave it out. A line after the
// counted ones that is not blank refuses the file.
// On failure `db` is left untouched and the reason gives the line and what is
// wrong (a header that does not parse, a kind that is not 5, 6 or 7, numbers
// in the lotto above 60 or below the kind, a bonus
// flag that is not 0 or 1, a count above kMaxDraws, fewer record lines than
// the count, a line without exactly the digits it needs, a month or day out
// of range).
// A header with the game clauses of history/game_layout.h is read in that
// layout (numbers up to 99, second-drum numbers after a "+" on each line).
// On success replaces name, kind, numbersInLotto, hasBonus, game and draws and clears changed.
Status ParseDatabase(std::string_view text, DrawDatabase& db);
// The text of the file: the header line, then a CR LF and a record line per
// drawing; no line end after the last line.
std::string FormatDatabase(const DrawDatabase& db);
std::string FormatDrawLine(const DrawDatabase& db, const DrawRecord& record);

// The values of a header line alone, as a file chooser shows them.
struct DatabaseHeader {
  std::string name;  // its first 24 characters, trailing blanks included
  int16_t kind = 0;
  int16_t numbersInLotto = 0;
  int count = 0;
  int16_t hasBonus = 0;
  GameRules game;  // the game layout's clauses; empty for a plain file
};
// Reads and checks the first line of the file only, as ParseDatabase checks it.
Status ReadDatabaseHeader(const std::string& path, DatabaseHeader& header);

// Both resolve the path with DatabasePath; failures name the file. `stamp`
// receives the stamp of the file as read or as written (common/file_io.h).
Status ReadDatabase(DrawDatabase& db, const std::string& programFolder, FileStamp* stamp = nullptr);
Status WriteDatabase(const DrawDatabase& db, const std::string& programFolder, FileStamp* stamp = nullptr);

// The drawings of `onDisk`, the file as another program left it, with the
// changes made here since the file held `base`: each drawing of `here` that
// `base` lacks is added, each drawing of `base` that `here` lacks is taken
// out (one for one, when the file still holds it). Newest first.
std::vector<DrawRecord> CarryChanges(const std::vector<DrawRecord>& base, const std::vector<DrawRecord>& here,
                                     const std::vector<DrawRecord>& onDisk);

// Newest first, in exactly the order a selection sort gives (only a
// strictly later date takes the lead; drawings of one day end where its
// swaps leave them), in O(n log n); sets `changed` when a drawing moved.
void SortNewestFirst(DrawDatabase& db);
// Adds the drawing at the end and sets `changed`; refused when the table is full.
Status AppendDraw(DrawDatabase& db, DrawRecord record);
// Removes drawing `index` (0..count-1), the others keep their order; sets
// `changed`. Any other index does nothing.
void RemoveDraw(DrawDatabase& db, int index);
// The drawings from the end date back to the start date, on the newest-first table.
DrawRange FindDrawRange(const DrawDatabase& db, const DrawDate& end, const DrawDate& start);

}  // namespace pelmora
