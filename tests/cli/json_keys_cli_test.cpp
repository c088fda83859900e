// SPDX-License-Identifier: GPL-3.0-or-later
// docs/cli.md lists the JSON keys of every verb; each verb is run here and
// its keys held to that page.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Every key at every depth: "a.b" inside the object a, "a[].b" in the
// objects of the array a; keys that are numbers are "N".
void KeyPaths(const nlohmann::json& value, const std::string& prefix, std::set<std::string>& out) {
  // Plain values end the recursion and add nothing, since their key was already recorded by the
  // object around them.
  if (value.is_object()) {
    for (const auto& [key, inner] : value.items()) {
      // The test for empty is needed because find_first_not_of also returns npos for an empty key,
      // which would then pass as a number.
      const bool number = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
      // With the prefix "tickets[]" the key "tier" becomes "tickets[].tier". Keys such as "3" and
      // "4" both become "N" and merge in the set, so the page need not list each number.
      const std::string path = (prefix.empty() ? "" : prefix + ".") + (number ? "N" : key);
      out.insert(path);
      KeyPaths(inner, path, out);
    }
  } else if (value.is_array()) {
    // The array adds no path of its own beyond "[]", and an empty one reveals nothing about its
    // objects. The runs below therefore need data that fills the arrays whose keys are documented.
    for (const auto& inner : value) KeyPaths(inner, prefix + "[]", out);
  }
}

// Verb -> the keys its section of docs/cli.md lists.
std::map<std::string, std::set<std::string>> DocumentedKeys() {
  // If the page cannot be opened the loop reads no lines and the map stays empty; the test then
  // fails at its first verb.
  std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/docs/cli.md");
  std::map<std::string, std::set<std::string>> keys;
  // The whole line has to be a heading of two lower-case words in backquotes, such as "### `ticket
  // show`".
  const std::regex heading("^### `([a-z]+ [a-z]+)`$");
  const std::regex quoted("`([^`]+)`");
  std::string verb;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // The verb stays current until the next heading of this form; other headings do not end its
    // section.
    if (std::regex_match(line, m, heading)) verb = m[1];
    // Several such lines in one section add up, but a list has to stay on the line that starts
    // with "Keys: ", because a wrapped continuation is not read.
    if (!verb.empty() && line.rfind("Keys: ", 0) == 0) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator(); ++it) {
        // Group 1 is the key without its backquotes; text outside backquotes is ignored, so the
        // page may explain keys in between.
        keys[verb].insert((*it)[1]);
      }
    }
  }
  return keys;
}

// The verbs of every command, from the program's own help.
std::vector<std::string> VerbsTakingJson() {
  std::vector<std::string> verbs;
  // Two spaces, a lower-case word and at least two more spaces: the layout of a subcommand in the
  // help. An option fails to match because of its dashes.
  const std::regex listed("^  ([a-z]+)  ");
  // Asks for the help of the given words and returns the subcommands listed there. No words give
  // the command groups, and a group's name gives its verbs.
  const auto names = [&](const std::vector<std::string>& words) {
    std::vector<std::string> found;
    std::vector<std::string> arguments = words;
    arguments.push_back("--help");
    std::istringstream help(RunCli(arguments).out);
    bool listing = false;
    for (std::string line; std::getline(help, line);) {
      std::smatch m;
      // Names are taken only after this heading. The else keeps the heading itself out, and
      // listing stays on to the end of the help.
      if (line.rfind("Subcommands:", 0) == 0) listing = true;
      else if (listing && std::regex_search(line, m, listed)) found.push_back(m[1]);
    }
    return found;
  };
  for (const std::string& group : names({})) {
    for (const std::string& verb : names({group})) {
      // The verb's own help decides whether it belongs in the test, so a new verb with --json is
      // picked up without being added by hand.
      if (RunCli({group, verb, "--help"}).out.find("--json") != std::string::npos) {
        verbs.push_back(group + " " + verb);
      }
    }
  }
  return verbs;
}

// Gives each test a fresh folder with databases, wheels and tickets that the runs refer to by
// short names. The order in SetUp matters: a file has to be complete before it is copied or used
// to build another.
class CliJsonKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The wheel is copied so that the commands work on files in the temporary folder instead of
    // the source tree.
    fs::copy_file(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6", File("w.wl6"));
    Cli({"db", "create", File("g.db6"), "--name", "Game", "--kind", "6", "--lotto", "49", "--bonus"});
    Cli({"db", "add", File("g.db6"), "--date", "01/05/96", "--numbers", "1,2,3,4,5,6", "--bonus", "7"});
    Cli({"db", "add", File("g.db6"), "--date", "01/12/96", "--numbers", "4,5,6,7,8,9", "--bonus", "10"});
    Cli({"db", "add", File("g.db6"), "--date", "01/19/96", "--numbers", "1,5,9,20,30,40", "--bonus", "2"});
    // Makes the tickets most runs read; it has to come before the copy to tb.tkt.
    Cli({"wheel", "expand", File("w.wl6"), "--numbers", "1,2,3,4,5,6,7,8,9,10", "-o", File("t.tkt")});
    // Adding, deleting and importing get copies of their own, taken after the three drawings are
    // in. The runs on g.db6 can then rely on drawings 0 to 2 whatever order the verbs come in.
    for (const char* copy : {"a.db6", "d.db6", "im.db6"}) fs::copy_file(File("g.db6"), File(copy));
    fs::copy_file(File("t.tkt"), File("tb.tkt"));
    Cli({"db", "create", File("x.db5"), "--game", "EuroMillions"});
    Cli({"db", "add", File("x.db5"), "--date", "05/02/25", "--numbers", "3,14,22,35,41", "--extra", "2,11"});
    fs::copy_file(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n2t.wl5", File("w.wl5"));
    // Expanding against a database with a second drum gives tickets with extra numbers, whose JSON
    // has keys that t.tkt cannot show.
    Cli({"wheel", "expand", File("w.wl5"), "--numbers", "3,14,22,35,41,1,2,4,5,6", "--db", File("x.db5"), "--extra",
         "2,11", "-o", File("x.tkt")});
    fs::copy_file(File("x.tkt"), File("xb.tkt"));
    // A game of the tickets' size with a bonus, a second drum and prize tiers.
    Cli({"db", "create", File("gx.db6"), "--name", "Tiers", "--kind", "6", "--lotto", "49", "--bonus", "--extra",
         "1-of-10", "--tiers", "6+1,6+0,5+1,3+0"});
    Cli({"db", "add", File("gx.db6"), "--date", "01/05/96", "--numbers", "1,2,3,4,5,6", "--bonus", "7", "--extra",
         "4"});
    folder.Write("rows.txt", "1 2 3 4 5 6\n1 2 3 4 5 7\n");
    folder.Write("h.csv", "Date,A,B,C,D,E,F,Bonus\n1996-01-26,3,13,23,33,43,44,5\n");
  }

  std::string File(const std::string& name) const { return folder.File(name); }
  // An ASSERT needs a void function and leaves only this helper, so SetUp carries on after a
  // failure; GoogleTest then skips the test body.
  void Cli(const std::vector<std::string>& arguments) {
    const testing::CliResult run = RunCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  testing::TempFolder folder;
};

TEST_F(CliJsonKeys, EveryVerbGivesTheKeysItsPageLists) {
  const std::string t = File("t.tkt"), g = File("g.db6"), w = File("w.wl6");
  // A list of pairs rather than a map, since a verb may appear several times. --json is appended
  // in the loop, and each output option names a file of its own so that no run meets the result of
  // another.
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"ticket show", {t}},
      {"ticket show", {File("x.tkt")}},
      {"ticket check", {t, "--numbers", "1,2,3,4,5,6", "--bonus", "7"}},
      {"ticket check", {File("x.tkt"), "--numbers", "3,14,22,35,41", "--extra", "2,11", "--game", "EuroMillions"}},
      {"ticket list", {t, "--numbers", "1,2,3,4,5,6", "--bonus", "7"}},
      {"ticket bonus", {File("tb.tkt"), "--set", "1,2,3,4,5,6,7,8,9,10"}},
      {"ticket bonus", {File("xb.tkt"), "--set", "1,2,3,4"}},
      {"ticket performance", {t, g}},
      {"ticket performance", {File("x.tkt"), "--db", File("x.db5")}},
      {"ticket performance", {t, File("gx.db6")}},
      {"wheel show", {w}},
      {"wheel expand", {w, "--numbers", "1,2,3,4,5,6,7,8,9,10", "-o", File("e.tkt")}},
      {"wheel expand",
       {File("w.wl5"), "--numbers", "1,2,3,4,5,6,7,8,9,10", "--game", "Powerball", "--extra", "4,9", "--extra-play",
        "spread", "-o", File("ex.tkt")}},
      {"wheel expand", {w, "--numbers", "1,2,3,4,5,6,7,8,9,10", "--keys", "20", "-o", File("ek.tkt")}},
      {"wheel import",
       {File("rows.txt"), "--pick", "6", "--numbers", "7", "--match", "2", "--if", "3", "--verify",
        "-o", File("i.wl6")}},
      {"wheel verify", {w}},
      {"wheel make", {"--numbers", "8", "--pick", "6", "--match", "3", "--if", "3", "--seconds", "1", "-o", File("m.wl6")}},
      {"wheel backtest", {w, File("gx.db6"), "--numbers", "1,2,3,4,5,6,7,8,9,10"}},
      {"db show", {g}},
      {"db range", {g, "--end", "01/19/96", "--start", "01/05/96"}},
      {"db create", {File("n.db6"), "--name", "New", "--kind", "6", "--lotto", "49"}},
      {"db add", {File("a.db6"), "--date", "02/02/96", "--numbers", "1,2,3,4,5,6", "--bonus", "7"}},
      {"db list", {g}},
      {"db delete", {File("d.db6"), "--index", "0"}},
      {"db import", {File("h.csv"), "--into", File("im.db6")}},
      {"stats numbers", {g}},
      {"stats bonus", {g}},
      {"stats pairs", {g}},
      {"stats skips", {g}},
      {"stats cluster", {g, "--drawings", "0-2", "--numbers", "1-20"}},
      {"pick hot", {File("x.db5"), "--need", "5", "--lotto", "50"}},
      {"pick cold", {File("x.db5"), "--need", "5", "--lotto", "50"}},
      {"pick quick", {File("x.db5"), "--need", "5", "--lotto", "50", "--seed", "7"}},
      {"print tickets", {t, "--pdf", File("p.pdf")}},
      {"print chart", {g, "--pdf", File("c.pdf")}},
      {"ticket odds", {t, "--lotto", "49"}},
      {"filter count", {"--lotto", "49", "--pick", "6", "--odd", "2-4", "--numbers", "1,2,3,4,5,6,7,8,9,10"}},
      {"filter apply", {t, "--odd", "2-4"}},
      {"stats patterns", {g}},
      {"stats extra", {File("x.db5")}},
      {"print performance", {t, g, "--pdf", File("pp.pdf")}},
      {"print pairs", {g, "--pdf", File("pa.pdf")}},
      {"print skips", {g, "--pdf", File("sk.pdf")}},
      {"print bonus", {g, "--pdf", File("bo.pdf")}},
      {"print numbers", {g, "--pdf", File("nu.pdf")}},
      {"print cluster", {g, "--drawings", "0-2", "--numbers", "1-20", "--pdf", File("cl.pdf")}},
  };
  const auto documented = DocumentedKeys();
  std::set<std::string> run;
  for (const std::string& verb : VerbsTakingJson()) {
    SCOPED_TRACE(verb);
    // A verb may be run more than once (a game's files give keys of their
    // own); the page lists the keys of all its runs.
    std::set<std::string> keys;
    bool ran = false;
    // Stops here because documented.at() below would throw for a verb that is not on the page.
    ASSERT_TRUE(documented.count(verb)) << "a verb with --json that docs/cli.md does not list";
    for (const auto& [name, words] : runs) {
      if (name != verb) continue;
      // Splits "ticket show" at its space into the two words the program expects.
      std::vector<std::string> arguments{verb.substr(0, verb.find(' ')), verb.substr(verb.find(' ') + 1)};
      arguments.insert(arguments.end(), words.begin(), words.end());
      arguments.push_back("--json");
      const testing::CliResult result = RunCli(arguments);
      ASSERT_EQ(result.exitCode, 0) << result.err;
      KeyPaths(nlohmann::json::parse(result.out), "", keys);
      ran = true;
    }
    ASSERT_TRUE(ran) << "a verb with --json that this test does not run";
    // Equality works both ways: a key missing from the page fails, and so does a listed key that
    // none of the runs produced.
    EXPECT_EQ(keys, documented.at(verb)) << "docs/cli.md and the verb's JSON differ";
    run.insert(verb);
  }
  // The reverse check: a section left on the page for a verb that is gone or has lost --json fails
  // here.
  for (const auto& [verb, keys] : documented) EXPECT_TRUE(run.count(verb)) << verb << " is not a verb with --json";
}

}  // namespace
}  // namespace pelmora
