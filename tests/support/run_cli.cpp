// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/run_cli.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace pelmora::testing {

namespace {
// Starts the command-line program as a child process whose standard streams are files in a
// temporary folder, waits for it to end, then reads the files back. Both RunCli forms end in
// RunCliWith, one with empty input and a possible interrupt, the other with input and no
// interrupt.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CliResult RunCliWith(const std::vector<std::string>& arguments, const std::string& input, double interruptAfter) {
  TempFolder capture;
  const std::string inPath = capture.Write("in", input);
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");
  std::vector<char*> argv;
  std::string program = PELMORA_CLI;
  argv.push_back(program.data());
  // execv takes writable char pointers, so they point into these copies, which must stay unchanged
  // until the fork.
  std::vector<std::string> copies = arguments;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  CliResult result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open(inPath.c_str(), O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // The wait runs its full length even if the program ends sooner; its pid stays taken until
  // waitpid below.
  if (interruptAfter > 0) {
    ::usleep(static_cast<useconds_t>(interruptAfter * 1e6));
    ::kill(pid, SIGINT);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 means a signal ended the program; 127 can mean that execv failed.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments, double interruptAfter) {
  return RunCliWith(arguments, "", interruptAfter);
}

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  return RunCliWith(arguments, input, 0);
}

}  // namespace pelmora::testing
