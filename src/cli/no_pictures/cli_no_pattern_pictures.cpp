// SPDX-License-Identifier: GPL-3.0-or-later
// A build without Qt draws no pattern charts.
#include "cli/cli_common.h"
#include "cli/cli_patterns.h"

namespace pelmora::cli {

void SavePatternPicture(const PatternTable&, const std::string&, const std::string& path) {
  Refuse("Cannot save \"" + path + "\": this build of pelmora-cli draws no pictures.");
}

}  // namespace pelmora::cli
