// SPDX-License-Identifier: GPL-3.0-or-later
// wheel show: a wheel file as the program reads it.
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

namespace {

// Reads a wheel file and prints its header and its rows of positions, as JSON or as text, without
// changing anything. The command's callback hands the parsed arguments to Show, which refuses an
// unreadable file before printing.
struct ShowArguments {
  std::string file;
  bool json = false;
};

void Show(const ShowArguments& args) {
  WheelTable wheel;
  if (Status read = ReadWheelFile(args.file, wheel); !read) Refuse(read.reason());
  // The table holds its rows as one flat list; the header's numbersPerTicket tells where each row
  // ends.
  const std::vector<std::vector<int16_t>> rows = SplitRows(wheel.rows, wheel.header.numbersPerTicket);
  if (args.json) {
    nlohmann::json document = HeaderJson(wheel.header);
    document["rows"] = rows;
    PrintJson(document);
    return;
  }
  PrintHeaderText(wheel.header);
  std::cout << "rows:\n";
  for (size_t r = 0; r < rows.size(); ++r) std::cout << "  " << r + 1 << ": " << JoinNumbers(rows[r]) << "\n";
}

}  // namespace

void AddWheelFileCommands(CommandGroups& groups) {
  // Shared with the callback, so the fields bound to the options outlive this function.
  auto show = std::make_shared<ShowArguments>();
  CLI::App* command = groups.wheel.add_subcommand("show", "The header and rows of positions of a wheel file");
  command->add_option("file", show->file, "Wheel file (*.wl5, *.wl6, *.wl7)")->required();
  command->add_flag("--json", show->json, "Print JSON");
  command->callback(Run([show] { Show(*show); }));
}

}  // namespace pelmora::cli
