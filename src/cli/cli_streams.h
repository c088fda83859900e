// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "-" on pelmora-cli's command line: standard input for a file that is read,
// standard output for a file that is written (-o, --csv, --png, --pdf).
// Standard input is kept in a file of a folder of our own for the verb to
// read; an output goes to such a file and is copied to standard output when
// the verb is done, while the verb's own text goes to standard error. A
// file that the verb changes cannot be "-", and only one output can be.
#include <CLI/CLI.hpp>

#include <sstream>
#include <string>

namespace pelmora::cli {

class StandardStreams {
 public:
  StandardStreams() = default;
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Gives every file argument and option of every verb below `app` its
  // reading of "-".
  void Attach(CLI::App& app);

  // The verb is done: its text goes to standard error and the output file
  // to standard output. False when the output cannot be copied.
  bool Finish();
  // The verb failed: its text so far goes to standard error.
  void Abandon();

  // The message with the files of our folder called "-" again.
  std::string Unmasked(std::string text) const;

 private:
  std::string Folder();
  std::string StandardInputFile();
  std::string StandardOutputFile(const std::string& extension);
  void Restore();

  std::string folder_;
  std::string input_;
  std::string output_;
  std::ostringstream text_;
  std::streambuf* standardOutput_ = nullptr;
};

}  // namespace pelmora::cli
