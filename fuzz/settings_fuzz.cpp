// SPDX-License-Identifier: GPL-3.0-or-later
// "pelmora.ini": every value read is written back and read again unchanged.
// Whether a named file can be opened is decided by its name, the same way
// each time.
#include <functional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "shell/settings.h"

namespace {

// "NULL" is what the file says when nothing was open; no file goes by that name.
bool CanOpen(const std::string& path) {
  const std::string null = "/NULL";
  if (path.size() >= null.size() && path.compare(path.size() - null.size(), null.size(), null) == 0) {
    return false;
  }
  return std::hash<std::string>{}(path) % 2 == 0;
}

bool SameSettings(const pelmora::ProgramState& a, const pelmora::ProgramState& b) {
  if (a.databaseOpen != b.databaseOpen || a.ticketFileOpen != b.ticketFileOpen) return false;
  if (a.databaseOpen != 0 &&
      (a.database.fileName != b.database.fileName || !(a.coldPick == b.coldPick) ||
       !(a.hotPick == b.hotPick) || !(a.statistics == b.statistics) || a.useBonus != b.useBonus)) {
    return false;
  }
  if (a.ticketFileOpen != 0 && a.ticketSet.path != b.ticketSet.path) return false;
  return a.placement == b.placement && a.soundOn == b.soundOn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmora::ProgramState state = pelmora::MakeProgramState("/home/player/Pelmora");
  pelmora::ParseSettings(pelmora::fuzz::Bytes(data, size), state, CanOpen);
  const std::string written = pelmora::FormatSettings(state);
  pelmora::ProgramState again = pelmora::MakeProgramState("/home/player/Pelmora");
  pelmora::ParseSettings(written, again, CanOpen);
  FUZZ_CHECK(SameSettings(state, again));
  FUZZ_CHECK(pelmora::FormatSettings(again) == written);
  return 0;
}
