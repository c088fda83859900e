// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-pack: lays out the distribution folder for the setup program.
//   pelmora-pack OUT [KIND INSTALLED-NAME SOURCE]...
// KIND is guide, program, icon, help, sound, setup, wheel or database.
#include <cstdio>
#include <string>
#include <vector>

#include "setup/distribution.h"

namespace {

// Turns triples of command line words into shipped files and hands them to MakeDistribution, then
// prints the row count and byte total of the install list. A kind word must equal a KindName
// exactly; an unknown word leaves the kind unset, so it may be used only after a true result. The
// program exits with 2 when the arguments cannot be read and with 1 when the distribution fails.
bool KindOf(const std::string& word, pelmora::setup::RowKind& kind) {
  using pelmora::setup::RowKind;
  for (RowKind k : {RowKind::Guide, RowKind::Program, RowKind::Icon, RowKind::Help, RowKind::Sound,
                    RowKind::Setup, RowKind::Wheel, RowKind::Database}) {
    if (word == pelmora::setup::KindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora::setup;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: pelmora-pack OUT [KIND NAME SOURCE]...\n");
    return 2;
  }
  std::vector<ShippedFile> files;
  for (size_t i = 1; i < args.size();) {
    RowKind kind;
    // All three words must be there: for OUT guide A B, i is 1 and i + 2 = 3 is below 4. The
    // source is typed last but goes second into ShippedFile.
    if (KindOf(args[i], kind) && i + 2 < args.size()) {
      files.push_back({kind, args[i + 2], args[i + 1]});
      i += 3;
    } else {
      std::fprintf(stderr, "pelmora-pack: cannot read the arguments from \"%s\" on\n", args[i].c_str());
      return 2;
    }
  }
  InstallList list;
  if (pelmora::Status made = MakeDistribution(files, args[0], list); !made) {
    std::fprintf(stderr, "pelmora-pack: %s\n", made.reason().c_str());
    return 1;
  }
  std::printf("%zu files, %llu bytes installed\n", list.rows.size(),
              static_cast<unsigned long long>(list.totalBytes));
  return 0;
}
