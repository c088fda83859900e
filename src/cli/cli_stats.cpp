#include "cli/cli_common.h"

namespace pelmora::cli {

void AddStatsCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
