// SPDX-License-Identifier: GPL-3.0-or-later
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

// Arguments are passed as they are, without a shell; standard input is
// empty. With `interruptAfter` above 0, the program gets SIGINT (Ctrl-C) once
// that many seconds have gone.
CliResult RunCli(const std::vector<std::string>& arguments, double interruptAfter = 0);
// The same with `input` on standard input.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& input);

}  // namespace pelmora::testing
