// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Laying out a distribution folder: every shipped file under its
// distribution name (compressed, or as it is for the guide and the setup
// program) and the install list with the real sizes and their total.
#include <string>
#include <vector>

#include "common/status.h"
#include "setup/install_list.h"

namespace pelmora::setup {

struct ShippedFile {
  RowKind kind = RowKind::Guide;
  std::string sourcePath;
  std::string installedName;  // "pelmora", "tables/10n10t.wl6"
};

// Writes every file into `outFolder` and the list as "setup.lst"; the rows
// are in the order of their kinds and, within a kind, in the order given.
// Refuses two files with one distribution or installed name and a file that
// cannot be read.
Status MakeDistribution(const std::vector<ShippedFile>& files, const std::string& outFolder,
                        InstallList& list);

}  // namespace pelmora::setup
