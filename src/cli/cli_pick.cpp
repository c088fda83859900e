#include "cli/cli_common.h"

namespace pelmora::cli {

void AddPickCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
