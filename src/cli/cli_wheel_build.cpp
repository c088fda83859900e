#include "cli/cli_common.h"

namespace pelmora::cli {

void AddWheelBuildCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
