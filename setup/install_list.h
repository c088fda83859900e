// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The install list: every file of the distribution folder, its name there,
// the name it is installed under and its size once installed. The build
// writes it into the distribution folder as "setup.lst" from the files it
// ships, so the list and its total always match the distribution.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace pelmora::setup {

inline constexpr const char* kInstallListName = "setup.lst";

// In the order they are installed: the guide first, the databases last.
enum class RowKind { Guide, Program, Icon, Help, Sound, Setup, Wheel, Database };

struct InstallRow {
  RowKind kind = RowKind::Guide;
  std::string distributionName;  // a plain file name in the distribution folder
  std::string installedName;     // relative to the program folder, "tables/x.wl6"
  uint64_t installedBytes = 0;
  friend bool operator==(const InstallRow&, const InstallRow&) = default;
};

struct InstallList {
  std::vector<InstallRow> rows;
  uint64_t totalBytes = 0;  // the sum of installedBytes
};

// The guide and the setup program ship as they are; every other file is
// compressed in the gzip format.
bool ShipsUncompressed(RowKind kind);
// The programs and the setup program are installed executable.
bool IsExecutable(RowKind kind);
// A database the player already has under the same name is kept.
bool KeepsExistingFile(RowKind kind);

const char* KindName(RowKind kind);

// The name a compressed file carries in the distribution folder: the last
// character of its extension becomes "_" ("pelmora.wav" -> "pelmora.wa_"),
// except that the digit closing a wheel or database extension stays, in place
// of the letter before it ("10n10t.wl6" -> "10n10t.w6_", "lotto649.db6" ->
// "lotto649.d6_"); a name without extension gets "._" ("pelmora" -> "pelmora._").
std::string CompressedName(const std::string& fileName);

// "pelmora install list 1", "total N", then one line per row:
// kind TAB distribution name TAB installed name TAB installed bytes.
std::string FormatInstallList(const InstallList& list);

// Refuses a list that does not read, names a file outside the program folder
// or its "tables" and "data" folders, names a file twice, or whose total is
// not the sum of its rows. The reason is a sentence without the file's name.
Status ParseInstallList(std::string_view text, InstallList& list);

// Reads sourceFolder/"setup.lst"; the reason names the file.
Status ReadInstallList(const std::string& sourceFolder, InstallList& list);

}  // namespace pelmora::setup
