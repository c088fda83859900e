// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_messages.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <regex>
#include <sstream>

namespace pelmora::cli {

namespace {

// Turns mistakes on the command line into plain sentences. UnknownWords walks the words from the
// program name towards the verb and reports the first that does not fit, with a guess from
// Suggestion where one is close. ParseErrorSentence takes a CLI11 error instead, recognises its
// wording and says it again. Both name the command concerned by following the chain of CLI::App
// parents, and Sentence gives messages their capital and end mark before PrintError shows them. A
// word counts as an option when it starts with a dash and is longer than the dash alone.
bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Levenshtein distance, small words only.
size_t Distance(const std::string& a, const std::string& b) {
  // One row of the edit table is enough: row[j] is the distance between the letters of a read so
  // far and the first j letters of b. It starts at 0, 1, 2 and so on, the cost of adding j letters
  // to nothing.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value is kept before it is overwritten, because the next column needs it as its
      // diagonal.
      const size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The three choices are dropping a letter of a, adding a letter of b, and keeping or
      // replacing one. Case does not count. Two swapped letters cost 2, so "tikcet" is 2 away from
      // "ticket".
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string> NamesOf(const CLI::App& app) {
  std::vector<std::string> names;
  // The empty filter makes CLI11 list every subcommand defined; the call without an argument lists
  // only those met in the parse, which is what Deepest needs.
  for (const CLI::App* sub : app.get_subcommands({})) names.push_back(sub->get_name());
  return names;
}

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& names, const char* last) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? std::string(" ") + last + " " : ", ";
    text += names[i];
  }
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The chain of commands CLI11 had reached, "pelmora-cli ticket show".
const CLI::App& Deepest(const CLI::App& app) {
  // The loop returns in its first round, going down into the first command parsed at each level.
  // Where none was parsed, the app itself is the deepest.
  for (const CLI::App* sub : app.get_subcommands()) return Deepest(*sub);
  return app;
}

std::string CommandLine(const CLI::App& app) {
  std::string line = app.get_name();
  for (const CLI::App* parent = app.get_parent(); parent; parent = parent->get_parent()) {
    line = parent->get_name() + " " + line;
  }
  return line;
}

std::string DescribeName(const std::string& name) {
  return IsOption(name) ? "the option " + name : "the " + name + " argument";
}

}  // namespace

// Trailing blanks go first so that the last character is the real end of the message, and an empty
// message returns before its first and last characters are read.
std::string Sentence(std::string message) {
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  if (message.empty()) return message;
  // A message that opens with option names opens with a word before them.
  static const std::regex options("^--[a-z][a-z-]*(, --[a-z][a-z-]*)* and --[a-z][a-z-]* ");
  // Several names joined by "and" get the plural: "--csv and --png save one pattern" becomes "The
  // options --csv and --png save one pattern". A single "--need must be 1" becomes "The option
  // --need must be 1".
  if (std::regex_search(message, options)) {
    message = "The options " + message;
  } else if (message.rfind("--", 0) == 0) {
    message = "The option " + message;
  }
  if (std::islower(static_cast<unsigned char>(message[0]))) {
    message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
  }
  const char end = message.back();
  if (end != '.' && end != '?' && end != '!') message += '.';
  return message;
}

void PrintError(const std::string& message) {
  std::cout.flush();
  std::cerr << kProgramName << ": " << Sentence(message) << "\n";
}

std::string Suggestion(const std::string& word, const std::vector<std::string>& names) {
  std::string best;
  // Starting at 3 with a strict comparison admits only distances 0 to 2, and among equally close
  // names the first one stays.
  size_t bestDistance = 3;
  for (const std::string& name : names) {
    const size_t distance = Distance(word, name);
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  if (!best.empty()) return best;
  // Beginnings are tried only when no name is within two letters. "pat" is five letters short of
  // "patterns" but is found here; a single letter is too little to guess from.
  for (const std::string& name : names) {
    if (word.size() >= 2 && name.compare(0, word.size(), word) == 0) return name;
  }
  return "";
}

std::string UnknownWords(const CLI::App& app, int argc, const char* const* argv) {
  const CLI::App* level = &app;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (level->get_subcommands({}).empty()) return "";  // a verb: CLI11 reads the rest
    if (word == "--") return "";
    if (IsOption(word)) {
      // Before the verb only --help (and --version before the command) are known.
      const std::string name = word.substr(0, word.find('='));
      if (name == "-h" || name == "--help" || (level == &app && name == "--version")) continue;
      return "The option " + Quoted(name) + " is not known before a verb; see " +
             Quoted(CommandLine(*level) + " --help") + ".";
    }
    const CLI::App* next = nullptr;
    for (const CLI::App* sub : level->get_subcommands({})) {
      if (sub->get_name() == word) next = sub;
    }
    if (next) {
      level = next;
      continue;
    }
    // The walk stops at the first unknown word, since without a known level the words after it
    // cannot be judged.
    const std::vector<std::string> names = NamesOf(*level);
    const std::string guess = Suggestion(word, names);
    std::string text = level == &app ? "There is no command " + Quoted(word)
                                     : "The command " + Quoted(level->get_name()) + " has no verb " + Quoted(word);
    if (!guess.empty()) return text + "; did you mean " + Quoted(guess) + "?";
    return text + ". The " + (level == &app ? "commands are " : "verbs are ") + Alternatives(names, "and") + ".";
  }
  return "";
}

std::string ParseErrorSentence(const CLI::ParseError& error, const CLI::App& app) {
  const std::string what = error.what();
  const CLI::App& at = Deepest(app);
  std::smatch m;
  // From here on the tests depend on CLI11's exact wording. A text that matches none of them still
  // comes out through Sentence at the end, only less well phrased.
  if (what == "A subcommand is required") {
    const std::vector<std::string> names = NamesOf(at);
    if (&at == &app) return "Give a command: " + Alternatives(names, "or") + ".";
    return "Give a verb after " + Quoted(CommandLine(at)) + ": " + Alternatives(names, "or") + ".";
  }
  static const std::regex required("^(\\S+) is required$");
  static const std::regex unexpected("^The following arguments? (?:was|were) not expected: (.*)$");
  static const std::regex conversion("^Could not convert: (\\S+) = (.*)$");
  static const std::regex excludes("^(\\S+) excludes (\\S+)$");
  static const std::regex requires_("^(\\S+) requires (\\S+)$");
  static const std::regex missing("^(\\S+): \\d+ required \\S+ missing$");
  if (std::regex_match(what, m, required)) {
    return Sentence(DescribeName(m[1]) + " is required");
  }
  if (std::regex_match(what, m, unexpected)) {
    std::vector<std::string> words;
    std::istringstream in(m[1].str());
    for (std::string word; in >> word;) words.push_back(Quoted(word));
    if (words.size() == 1) return "The argument " + words[0] + " is not expected.";
    return "The arguments " + Alternatives(words, "and") + " are not expected.";
  }
  if (std::regex_match(what, m, conversion)) {
    std::string kind = "a value it takes";
    // The option's type name decides what the sentence asks for: "Could not convert: --need = x"
    // becomes "The value "x" of --need is not a whole number." An option that is not found or has
    // another type keeps the general words.
    for (const CLI::Option* option : at.get_options()) {
      if (!option->check_name(m[1].str())) continue;
      const std::string type = option->get_type_name();
      if (type == "INT" || type == "UINT") kind = "a whole number";
      if (type == "FLOAT") kind = "a number";
    }
    return "The value " + Quoted(m[2]) + " of " + m[1].str() + " is not " + kind + ".";
  }
  if (std::regex_match(what, m, excludes)) {
    return "The options " + m[1].str() + " and " + m[2].str() + " cannot be given together.";
  }
  if (std::regex_match(what, m, requires_)) {
    return "The option " + m[1].str() + " goes only with " + m[2].str() + ".";
  }
  if (std::regex_match(what, m, missing)) return "The option " + m[1].str() + " needs a value.";
  return Sentence(what);
}

std::string HelpHint(const CLI::App& app) {
  return "See " + Quoted(CommandLine(Deepest(app)) + " --help") + ".";
}

}  // namespace pelmora::cli
