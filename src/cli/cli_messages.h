// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How pelmora-cli speaks: every message one sentence after "pelmora-cli: ",
// starting with a capital and ending with a full stop; CLI11's own messages
// are said again that way, and a misspelt command or verb gets a suggestion.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace pelmora::cli {

inline constexpr const char* kProgramName = "pelmora-cli";

// The message with a capital first letter and a full stop, a question or an
// exclamation mark at its end.
std::string Sentence(std::string message);

// Prints "pelmora-cli: " and the sentence on standard error, after whatever
// standard output holds so far.
void PrintError(const std::string& message);

// The name among `names` that `word` most likely misspells (at most two
// letters off, or its beginning), or "" when none is close.
std::string Suggestion(const std::string& word, const std::vector<std::string>& names);

// Looks at the words before the verb: a command or verb that does not exist
// (with a suggestion), or an option the command line does not know there.
// "" when the words are right as far as they go.
std::string UnknownWords(const CLI::App& app, int argc, const char* const* argv);

// A parse error of CLI11 as a sentence, and the command whose help to read.
std::string ParseErrorSentence(const CLI::ParseError& error, const CLI::App& app);
std::string HelpHint(const CLI::App& app);

#ifdef PELMORA_CLI_PRINT
// Qt's warnings (a missing runtime folder, fonts) are not pelmora-cli's to
// print; only fatal messages get through.
void QuietQt();
#endif

}  // namespace pelmora::cli
