#include "cli/cli_common.h"

namespace pelmora::cli {

void AddWheelFileCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
