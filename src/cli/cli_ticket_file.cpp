#include "cli/cli_common.h"

namespace pelmora::cli {

void AddTicketFileCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
