// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter conditions as options, shared by the filter verbs and wheel
// make: each option has the name and meaning of its line in the filter file,
// and options given beside a filter file replace its lines.
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_common.h"
#include "tickets/ticket_filters.h"

namespace pelmora::cli {

struct ConditionOptions {
  std::string filterFile;
  std::vector<std::pair<std::string, std::string>> given;  // name, value
  std::string database;
};

// --filters (also --filter) FILE, --sum A-B, ... --last D, --db FILE.
void AddConditionOptions(CLI::App* command, ConditionOptions& options);

// The filters the options give; a wrong option ends the call, a refused
// file ends it as refused.
TicketFilters FilterConditions(const ConditionOptions& options);

// The game the filters are applied in, with the database's newest drawings
// when max-shared asks for them.
FilterGame FilterGameFor(const ConditionOptions& options, const TicketFilters& filters, int pick, int highest);

}  // namespace pelmora::cli
