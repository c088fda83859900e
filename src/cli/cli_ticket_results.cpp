#include "cli/cli_common.h"

namespace pelmora::cli {

void AddTicketResultCommands(CommandGroups& /*groups*/) {}

}  // namespace pelmora::cli
