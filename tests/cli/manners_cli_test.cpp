// SPDX-License-Identifier: GPL-3.0-or-later
// How pelmora-cli speaks and where its files can come from: sentences after
// its name, suggestions for misspelt words, CLI11's messages said again,
// "-" as standard input and output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pelmora_version.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Holds pelmora-cli to the exact text it prints and to the stream the text goes to. The first test
// walks a table of wrong calls, which must exit with 2, print the whole expected message on
// standard error and leave standard output empty. The second checks the version line and that
// counts agree with their nouns. The third passes data through "-" in both directions, and its
// steps build on one another: the ticket file and the database made early on are read by later
// calls.
TEST(CliManners, SaysWhatIsWrongWithACallInSentences) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"tiket", "show", "t.tkt"}, "pelmora-cli: There is no command \"tiket\"; did you mean \"ticket\"?\n"},
      {{"ticket", "shwo", "t.tkt"}, "pelmora-cli: The command \"ticket\" has no verb \"shwo\"; did you mean \"show\"?\n"},
      {{"db", "frobnicate"},
       "pelmora-cli: The command \"db\" has no verb \"frobnicate\". The verbs are show, range, create, add, list, "
       "delete and import.\n"},
      {{"--nope"}, "pelmora-cli: The option \"--nope\" is not known before a verb; see \"pelmora-cli --help\".\n"},
      {{"ticket"},
       "pelmora-cli: Give a verb after \"pelmora-cli ticket\": show, check, list, bonus, odds or performance.\n"
       "pelmora-cli: See \"pelmora-cli ticket --help\".\n"},
      {{"ticket", "show"},
       "pelmora-cli: The file argument is required.\npelmora-cli: See \"pelmora-cli ticket show --help\".\n"},
      {{"ticket", "show", "a.tkt", "b.tkt"},
       "pelmora-cli: The argument \"b.tkt\" is not expected.\npelmora-cli: See \"pelmora-cli ticket show --help\".\n"},
      {{"db", "delete", "x.db6", "--index", "abc"},
       "pelmora-cli: The value \"abc\" of --index is not a whole number.\n"
       "pelmora-cli: See \"pelmora-cli db delete --help\".\n"},
      {{"ticket", "bonus", "x.tkt", "--set", "1", "--remove"},
       "pelmora-cli: The options --set and --remove cannot be given together.\n"
       "pelmora-cli: See \"pelmora-cli ticket bonus --help\".\n"},
      {{"ticket", "check", "x.tkt", "--numbers", "1,x"},
       "pelmora-cli: The text \"1,x\" is not a list of whole numbers parted by commas.\n"},
      {{"db", "add", "-", "--date", "01/01/96", "--numbers", "1,2,3,4,5,6"},
       "pelmora-cli: The file that \"db add\" changes cannot be standard input (\"-\"); give its file name.\n"},
  };
  // No step here creates the files the table names, such as t.tkt, so the message has to come from
  // the call itself and not from an attempt to open them.
  for (const auto& c : cases) {
    // Names the failing case by its first word, so every case needs at least one argument: front()
    // on an empty list is undefined.
    SCOPED_TRACE(c.arguments.front());
    const testing::CliResult run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Compared whole, so an extra line, a missing line end or a lost "See ..." hint fails too.
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(CliManners, PrintsItsVersionAndTheMessagesOfTheCoreAsSentences) {
  testing::CliResult run = RunCli({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  // Takes the first line only, so more lines may follow it. Without a line end find gives npos,
  // and substr then takes the whole text.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), std::string("pelmora-cli ") + PELMORA_VERSION);
  EXPECT_EQ(run.err, "");

  testing::TempFolder folder;
  // The wheel is read from the source tree through a path fixed when the test is built, so the
  // test does not depend on the working directory.
  const std::string wheel = std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6";
  run = RunCli({"wheel", "expand", wheel, "--numbers", "1,2,3", "-o", folder.File("t.tkt")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "pelmora-cli: 3 numbers were given; the wheel spreads 10.\n");
  // The same mistake with a single number: the message must change from "3 numbers were" to "1
  // number was".
  run = RunCli({"wheel", "expand", wheel, "--numbers", "1", "-o", folder.File("t.tkt")});
  EXPECT_EQ(run.err, "pelmora-cli: 1 number was given; the wheel spreads 10.\n");
}

// "-" reads standard input and writes standard output; the verb's own text
// then goes to standard error, and the file names "-" in every message.
TEST(CliManners, ReadsAndWritesStandardStreamsForADash) {
  testing::TempFolder folder;
  const std::string wheel = std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6";
  const testing::CliResult expanded =
      RunCli({"wheel", "expand", wheel, "--numbers", "1,2,3,4,5,6,7,8,9,10", "-o", "-"});
  ASSERT_EQ(expanded.exitCode, 0) << expanded.err;
  EXPECT_NE(expanded.err.find("written: -\n"), std::string::npos) << expanded.err;
  // The same call as above with a file as output. It must succeed, because the comparisons below
  // read t.tkt.
  ASSERT_EQ(RunCli({"wheel", "expand", wheel, "--numbers", "1,2,3,4,5,6,7,8,9,10", "-o", folder.File("t.tkt")})
                .exitCode,
            0);
  // Equality with the file shows that nothing but the ticket data went to standard output; one
  // stray line of the verb's text would break it.
  EXPECT_EQ(expanded.out, folder.Read("t.tkt"));

  // Feeds the captured output of the first call back in as standard input, so the two dashes are
  // tested as a pipe would use them.
  const testing::CliResult shown = RunCli({"ticket", "show", "-", "--json"}, expanded.out);
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, RunCli({"ticket", "show", folder.File("t.tkt"), "--json"}).out);

  // A dash is a valid file argument here, so empty input is a failure to read (1) and not a wrong
  // call (2).
  const testing::CliResult empty = RunCli({"wheel", "show", "-"}, "");
  EXPECT_EQ(empty.exitCode, 1);
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(empty.err.rfind("pelmora-cli: The file \"-\" ", 0), 0u) << empty.err;

  // Drawing a picture starts Qt, whose warnings (no runtime folder) are not
  // pelmora-cli's to print.
  ASSERT_EQ(RunCli({"db", "create", folder.File("g.db6"), "--name", "G", "--kind", "6", "--lotto", "49"}).exitCode, 0);
  // Adds the one drawing that the picture is drawn from, and that the message "holds 1 drawing:
  // --index must be 0 to 0" below counts.
  ASSERT_EQ(RunCli({"db", "add", folder.File("g.db6"), "--date", "01/05/96", "--numbers", "1,2,3,4,5,6"}).exitCode, 0);
  const testing::CliResult picture = RunCli({"stats", "numbers", folder.File("g.db6"), "--png", "-"});
  EXPECT_EQ(picture.exitCode, 0);
  // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the offset
  // of 1.
  EXPECT_EQ(picture.out.substr(1, 3), "PNG");
  EXPECT_EQ(picture.err.find("Qt"), std::string::npos) << picture.err;
  EXPECT_EQ(picture.err.find("QStandardPaths"), std::string::npos) << picture.err;

  // Messages the verbs give are said as sentences too, counts agreeing.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } said[] = {
      {{"stats", "numbers", folder.File("g.db6"), "--end", "01/05/96"},
       "pelmora-cli: The options --end and --start go together.\n"},
      {{"db", "delete", folder.File("g.db6"), "--index", "3"},
       "pelmora-cli: The database \"" + folder.File("g.db6") +
           "\" holds 1 drawing: --index must be 0 to 0.\n"},
      {{"db", "create", folder.File("n.db6"), "--name", "N", "--kind", "7", "--lotto", "49"},
       "pelmora-cli: The option --kind must be 5 or 6.\n"},
  };
  // Compares the messages alone; the exit codes of these calls are not checked.
  for (const auto& c : said) EXPECT_EQ(RunCli(c.arguments).err, c.err);

  // Standard input is empty as well, which made "wheel show" exit with 1 above. The 2 here shows
  // that the clash between the two outputs is what gets reported.
  const testing::CliResult twice = RunCli({"stats", "numbers", "-", "--csv", "-", "--png", "-"}, "");
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_EQ(twice.err, "pelmora-cli: Only one output can be standard output (\"-\").\n");
}

}  // namespace
}  // namespace pelmora
