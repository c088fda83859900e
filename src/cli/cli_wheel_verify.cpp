#include "cli/cli_common.h"

namespace pelmora::cli {

void AddWheelVerifyCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
