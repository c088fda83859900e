// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_streams.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "cli/cli_common.h"

namespace pelmora::cli {

namespace fs = std::filesystem;

namespace {

// Verbs that change the file they are given: it must be a file on disk.
const std::set<std::string> kChangingVerbs = {"db create", "db add", "db delete", "ticket bonus"};
// Arguments that name a file the verb reads.
const std::set<std::string> kInputNames = {"file", "database", "wheel", "text", "--records"};
// Options that name a file the verb writes, with the extension that tells
// its kind where one does.
struct OutputName {
  const char* name;
  // Appended to the temporary file's name by StandardOutputFile, so "--csv -" writes to
  // ".../standard-output.csv". Empty for "--output", whose temporary file has no extension.
  const char* extension;
};
constexpr OutputName kOutputNames[] = {{"--output", ""}, {"--csv", ".csv"}, {"--png", ".png"}, {"--pdf", ".pdf"}};
// Databases that a verb adds to or makes.
const std::set<std::string> kChangedOptionNames = {"--into", "--create"};

// The root app has no parent, so the group's name is put in front only when the group itself has a
// parent: "add" below "db" gives "db add", while a verb directly below the root gives its bare
// name. The result must match the spelling in kChangingVerbs.
std::string VerbOf(const CLI::App& verb) {
  const CLI::App* group = verb.get_parent();
  return (group && group->get_parent() ? group->get_name() + " " : std::string()) + verb.get_name();
}

}  // namespace

// Restore comes first because std::cout may still write into text_, whose buffer dies with this
// object. The error_code form of remove_all reports a failure without throwing out of the
// destructor.
StandardStreams::~StandardStreams() {
  Restore();
  if (!folder_.empty()) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
}

// Made on first use, so a run without "-" creates no folder. mkdtemp overwrites the X's of
// `pattern` in place, and folder_ is set only afterwards, which keeps the destructor from removing
// a folder that was never made.
std::string StandardStreams::Folder() {
  if (folder_.empty()) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "pelmora-cli-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) Refuse("Cannot make a folder for standard input or output.");
    folder_ = pattern;
  }
  return folder_;
}

std::string StandardStreams::StandardInputFile() {
  // A filled input_ is the mark that standard input has been consumed; a second "-" would find
  // nothing left to read.
  if (!input_.empty()) UsageError("Standard input (\"-\") can be read only once.");
  input_ = Folder() + "/standard-input";
  std::ostringstream read;
  // Inserting a stream buffer that yields no characters sets failbit, so empty input skips the
  // copy and gives an empty file.
  if (std::cin.peek() != std::char_traits<char>::eof()) read << std::cin.rdbuf();
  std::ofstream out(input_, std::ios::binary);
  out << read.str();
  // Flushed here so that a failed write shows now and the verb later finds the whole text in the
  // file.
  if (!out.flush()) Refuse("Cannot keep standard input in the folder \"" + folder_ + "\".");
  return input_;
}

std::string StandardStreams::StandardOutputFile(const std::string& extension) {
  if (!output_.empty()) UsageError("Only one output can be standard output (\"-\").");
  output_ = Folder() + "/standard-output" + extension;
  // The verb's own text makes way for the file.
  standardOutput_ = std::cout.rdbuf(text_.rdbuf());
  return output_;
}

// Walks the verbs and options that exist at the time of the call, so it must run after they are
// added. A group is only descended into; the transforms go on the verbs at the bottom. They
// capture `this` and run during parsing, so this object must outlive the parse.
void StandardStreams::Attach(CLI::App& app) {
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    if (!sub->get_subcommands([](CLI::App*) { return true; }).empty()) {
      Attach(*sub);
      continue;
    }
    const std::string verb = VerbOf(*sub);
    for (CLI::Option* option : sub->get_options()) {
      const std::string name = option->get_name();
      // Tested before kInputNames because "file" is in that set too: the file of "ticket bonus" is
      // saved in place and refuses "-", while the file of "ticket show" is only read and accepts
      // it.
      const bool changed = kChangedOptionNames.count(name) > 0 ||
                           (kChangingVerbs.count(verb) > 0 && option->get_positional() && name == "file");
      if (changed) {
        const std::string what = option->get_positional() ? "The file that \"" + verb + "\" changes"
                                                          : "The database of " + name;
        option->transform([what](std::string value) {
          if (value == "-") UsageError(what + " cannot be standard input (\"-\"); give its file name.");
          return value;
        });
      } else if (kInputNames.count(name) > 0) {
        option->transform([this](std::string value) { return value == "-" ? StandardInputFile() : value; });
      } else {
        for (const OutputName& output : kOutputNames) {
          if (name != output.name) continue;
          const std::string extension = output.extension;
          option->transform([this, extension](std::string value) {
            return value == "-" ? StandardOutputFile(extension) : value;
          });
        }
      }
    }
  }
}

// Clearing the pointer makes a second call do nothing, so the destructor can follow Finish or
// Abandon.
void StandardStreams::Restore() {
  if (standardOutput_) std::cout.rdbuf(standardOutput_);
  standardOutput_ = nullptr;
}

// std::cout is restored first, and text_ is emptied so that a later call does not print the same
// text again.
void StandardStreams::Abandon() {
  Restore();
  const std::string text = Unmasked(text_.str());
  text_.str("");
  std::cerr << text;
}

// Abandon has to come before the copy: until std::cout has its own buffer back, the file's bytes
// would land in text_ instead of standard output.
bool StandardStreams::Finish() {
  Abandon();
  if (output_.empty()) return true;
  std::ifstream in(output_, std::ios::binary);
  if (!in) return false;
  std::cout << in.rdbuf();
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

std::string StandardStreams::Unmasked(std::string text) const {
  for (const std::string& path : {input_, output_}) {
    // An empty path matches at every position, so replacing it would lengthen the text without
    // end.
    if (path.empty()) continue;
    // The replacement is one character long, so the search goes on at `at` + 1, just behind the
    // "-" it put in.
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1)) {
      text.replace(at, path.size(), "-");
    }
  }
  return text;
}

}  // namespace pelmora::cli
