#include "cli/cli_common.h"

namespace pelmora::cli {

void AddDatabaseCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
