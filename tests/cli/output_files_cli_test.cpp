// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using ::testing::HasSubstr;
using testing::RunCli;

// Every command that writes a file named by an option, with the files it reads.
class OutputFilesCli : public ::testing::Test {
 protected:
  // Writes a small input of each kind that the commands read and keeps the paths. GoogleTest makes
  // a new fixture object for every test, so a test may overwrite or link these files without
  // touching the next one.
  OutputFilesCli() {
    WheelTable wheel;
    // A wheel with a single ticket that holds all five numbers, so its guarantee of 5 if 5 holds
    // and the forced "wheel verify" can exit with 0.
    wheel.header = {"five", 5, 1, 5, 5, 5};
    wheel.rows = {1, 2, 3, 4, 5};
    wheelPath = folder.Write("5n1t.wl5", EncodeWheelFile(wheel));
    // Reuses the same object, so both header and rows must be set anew before it is encoded. This
    // six-number wheel goes with the six-number drawings of game.db6 in the backtest.
    wheel.header = {"six", 6, 1, 6, 6, 6};
    wheel.rows = {1, 2, 3, 4, 5, 6};
    sixPath = folder.Write("6n1t.wl6", EncodeWheelFile(wheel));
    TicketSet set;
    set.header = {"", 6, 1, 3, 6, 3};
    for (int16_t n = 1; n <= 6; ++n) set.chosenNumbers[static_cast<size_t>(n - 1)] = n;
    set.tickets = {1, 2, 3, 4, 5, 6};
    ticketPath = folder.File("set.tkt");
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(WriteTicketFile(ticketPath, set));
    // The name field is padded to 25 characters: the 4 of "Game" and 21 spaces. The drawings
    // follow with the newest first.
    dbPath = folder.Write("game.db6", std::string("Game") + std::string(21, ' ') + " 6 49 2 0\r\n" +
                                          "01/10/00     01-02-03-04-05-06\r\n01/03/00     07-08-09-10-11-12");
    rowsPath = folder.Write("rows.txt", "1 2 3 4 5\n");
    recordsPath = folder.Write("records.csv", "N,pick,match,if,size\n5,5,5,5,1\n");
  }

  // One command as the tests see it: a name for the failure trace, a function that builds the
  // arguments around a given output path, and the files the command reads. A command added to
  // Verbs() must list all its inputs, or the test against overwriting them passes over those left
  // out.
  struct Verb {
    std::string name;
    std::function<std::vector<std::string>(const std::string& out)> arguments;
    std::vector<std::string> inputs;
  };

  // The lambdas reach the paths through the fixture object instead of copying them, so the list
  // must not outlive the fixture.
  std::vector<Verb> Verbs() const {
    return {
        {"wheel expand", [&](const std::string& out) {
           return std::vector<std::string>{"wheel", "expand", wheelPath, "--numbers", "1,2,3,4,5", "-o", out};
         }, {wheelPath}},
        {"wheel import", [&](const std::string& out) {
           return std::vector<std::string>{"wheel", "import", rowsPath, "--pick", "5", "--numbers", "5",
                                           "--match", "5", "--if", "5", "-o", out};
         }, {rowsPath}},
        {"wheel make", [&](const std::string& out) {
           // One ticket covers all five numbers, and the records file gives 1 as the known size
           // for this wheel, so there is little to search for.
           return std::vector<std::string>{"wheel", "make", "--numbers", "5", "--pick", "5", "--match", "5",
                                           "--if", "5", "--seconds", "1", "--records", recordsPath, "-o", out};
         }, {recordsPath}},
        {"wheel verify", [&](const std::string& out) {
           return std::vector<std::string>{"wheel", "verify", wheelPath, "-o", out};
         }, {wheelPath}},
        {"stats numbers --csv", [&](const std::string& out) {
           return std::vector<std::string>{"stats", "numbers", dbPath, "--csv", out};
         }, {dbPath}},
        {"stats pairs --png", [&](const std::string& out) {
           return std::vector<std::string>{"stats", "pairs", dbPath, "--png", out};
         }, {dbPath}},
        {"stats cluster", [&](const std::string& out) {
           return std::vector<std::string>{"stats", "cluster", dbPath, "--drawings", "0", "--numbers", "1",
                                           "--csv", out};
         }, {dbPath}},
        {"ticket performance", [&](const std::string& out) {
           // Reads two files, and both are listed as inputs, so each of them is tried as the
           // output.
           return std::vector<std::string>{"ticket", "performance", ticketPath, dbPath, "--csv", out};
         }, {ticketPath, dbPath}},
        {"wheel backtest", [&](const std::string& out) {
           return std::vector<std::string>{"wheel", "backtest", sixPath, dbPath, "--numbers", "1,2,3,4,5,6",
                                           "--png", out};
         }, {sixPath, dbPath}},
        {"print tickets", [&](const std::string& out) {
           return std::vector<std::string>{"print", "tickets", ticketPath, "--pdf", out};
         }, {ticketPath}},
        {"print chart", [&](const std::string& out) {
           return std::vector<std::string>{"print", "chart", dbPath, "--pdf", out};
         }, {dbPath}},
        {"db create", [&](const std::string& out) {
           // Here the output is the file argument itself and not the value of an option. The
           // command reads nothing, so its list of inputs is empty and the test that writes over
           // inputs has no round for it.
           return std::vector<std::string>{"db", "create", out, "--name", "New", "--kind", "5", "--lotto", "39"};
         }, {}},
    };
  }

  // Takes the list by value, so the caller's arguments stay without --force.
  static std::vector<std::string> Forced(std::vector<std::string> arguments) {
    arguments.push_back("--force");
    return arguments;
  }

  testing::TempFolder folder;
  std::string wheelPath;
  std::string sixPath;
  std::string ticketPath;
  std::string dbPath;
  std::string rowsPath;
  std::string recordsPath;
};

TEST_F(OutputFilesCli, AnExistingFileIsReplacedOnlyWithForce) {
  for (const Verb& verb : Verbs()) {
    SCOPED_TRACE(verb.name);
    // Written anew for each command, because the forced run at the end of the round before has
    // replaced the content.
    const std::string existing = folder.Write("existing.out", "kept");
    const auto refused = RunCli(verb.arguments(existing));
    // A refusal because of what is on disk exits with 1; the call itself is well formed.
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_THAT(refused.err, HasSubstr("\"" + existing + "\": the file already exists (--force replaces it)."));
    EXPECT_EQ(refused.out, "") << "refused before anything is done";
    EXPECT_EQ(folder.Read("existing.out"), "kept");

    // A link that leads nowhere is a name that exists too.
    std::filesystem::remove(folder.File("dangling.out"));
    // The old link is removed first, since create_symlink throws when the name is taken, as it is
    // from the second command on.
    std::filesystem::create_symlink(folder.File("nowhere"), folder.File("dangling.out"));
    EXPECT_EQ(RunCli(verb.arguments(folder.File("dangling.out"))).exitCode, 1);
    // Opening the link for writing would create its target, so a check that merely asks whether
    // the output exists, and follows the link to get its answer, would be caught here.
    EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere")));

    // The same arguments plus --force must succeed, which shows that the existing file was the
    // sole reason for the refusal.
    const auto forced = RunCli(Forced(verb.arguments(existing)));
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_NE(folder.Read("existing.out"), "kept");
  }
}

TEST_F(OutputFilesCli, NoCommandWritesOverAFileItReadsEvenWithForce) {
  // Made once for the whole test; the two links inside are replaced for each input.
  std::filesystem::create_directory(folder.File("links"));
  for (const Verb& verb : Verbs()) {
    for (const std::string& input : verb.inputs) {
      SCOPED_TRACE(verb.name + " over " + input);
      // Read takes a name inside the folder, while the inputs are kept as full paths, hence
      // BaseName.
      const std::string before = folder.Read(BaseName(input));
      // By its own name, through a symbolic link and through a hard link.
      const std::string symbolic = folder.File("links/symbolic");
      const std::string hard = folder.File("links/hard");
      // Links from the previous input would make the create calls below throw. On the first round
      // there is nothing to remove, and remove then just returns false.
      std::filesystem::remove(symbolic);
      std::filesystem::remove(hard);
      std::filesystem::create_symlink(input, symbolic);
      // A hard link is a second name of equal rank, so resolving paths does not reveal it; the
      // command has to compare the identity of the files.
      std::filesystem::create_hard_link(input, hard);
      for (const std::string& out : {input, symbolic, hard}) {
        const auto run = RunCli(Forced(verb.arguments(out)));
        EXPECT_EQ(run.exitCode, 1) << out << ": " << run.err;
        EXPECT_THAT(run.err, HasSubstr("Cannot "));
        EXPECT_THAT(run.err, HasSubstr("that this command reads"));
        // Read under the original name, which shows a change made through either link as well,
        // since all three names lead to the same content.
        EXPECT_EQ(folder.Read(BaseName(input)), before);
      }
    }
  }
}

TEST_F(OutputFilesCli, TwoOutputsOfOneCommandMustBeTwoFiles) {
  const std::string out = folder.File("both.out");
  // The "/./" makes the second path differ as text while it names the same file, so comparing the
  // two strings would not be enough.
  const auto run = RunCli({"stats", "numbers", dbPath, "--csv", out, "--png", folder.path() + "/./both.out"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_THAT(run.err, HasSubstr("are the same file"));
  // Neither output may be started before the clash is found, or the file would exist by now.
  EXPECT_FALSE(CanOpenForReading(out));
}

TEST(CliHelp, TellsTheExitCodesAndTheForceRule) {
  // The first list is spelled out as a vector because the element type is deduced from it; the
  // bare braces after it give none.
  for (const std::vector<std::string>& call : {std::vector<std::string>{"--help"}, {"wheel", "verify", "--help"}}) {
    const auto help = RunCli(call);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("Exit codes: 0 the command did all it was asked; 1 refused or failed"));
    EXPECT_THAT(help.out, HasSubstr("3 a check that ran and failed"));
    EXPECT_THAT(help.out, HasSubstr("never replaces a file unless --force is given"));
  }
}

}  // namespace
}  // namespace pelmora
