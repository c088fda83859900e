#pragma once
// Runs pelmora-cli with arguments and captures what it prints.
#include <string>
#include <vector>

namespace pelmora::testing {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Arguments are passed as they are, without a shell.
CliResult RunCli(const std::vector<std::string>& arguments);

}  // namespace pelmora::testing
