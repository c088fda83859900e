// SPDX-License-Identifier: GPL-3.0-or-later
// A build without Qt draws no pictures.
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"

namespace pelmora::cli {

bool CanDrawPictures() { return false; }

void SaveChartPicture(const ProgramState&, ChartKind, const std::string& path, ChartDrum) {
  Refuse("Cannot save \"" + path + "\": this build of pelmora-cli draws no pictures.");
}

void SavePastPerformancePicture(const PastPerformance&, const std::string& path) {
  Refuse("Cannot save \"" + path + "\": this build of pelmora-cli draws no pictures.");
}

}  // namespace pelmora::cli
