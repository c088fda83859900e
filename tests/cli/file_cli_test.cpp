// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// Checks ticket show and wheel show: sample sets are encoded with the program's own writers, saved
// to a temporary folder, and read back through the command line as JSON and as text. Other tests
// feed the commands cut, missing, mistyped or out-of-range files and check the exit code and the
// message. A file that cannot be used gives exit code 1, a wrong call gives 2. The tickets lie in
// one flat list, so its length must be the ticket count times the numbers per ticket, here 2 x 5,
// and a bonus list holds one number per ticket.
TicketSet TwoTickets(bool withBonus) {
  TicketSet set;
  set.header = {"7 numbers", 7, 2, 3, 5, 4};
  const int16_t chosen[] = {3, 9, 14, 22, 31, 40, 45};
  for (size_t i = 0; i < 7; ++i) set.chosenNumbers[i] = chosen[i];
  set.chosenNumbers[7] = 99;  // beyond numbersToWheel: not shown
  set.tickets = {3, 9, 14, 22, 31, 45, 40, 31, 22, 14};
  if (withBonus) {
    set.hasBonus = 1;
    set.bonusNumbers = {17, 18};
  }
  return set;
}

// Builds a wheel with the same five header numbers as the ticket set, so the two can be mistaken
// for each other. The second row runs downwards, which shows whether the order within a row is
// kept.
WheelTable SmallWheel() {
  WheelTable wheel;
  wheel.header = {"7n2t", 7, 2, 3, 5, 4};
  wheel.rows = {1, 2, 3, 4, 5, 7, 6, 5, 4, 3};
  return wheel;
}

TEST(FileCli, TicketShowPrintsTheSetAsJson) {
  testing::TempFolder folder;
  // Both forms are needed: without a bonus the JSON must hold null for the bonus numbers, not an
  // empty list or a missing key.
  for (const bool withBonus : {false, true}) {
    const std::string path = folder.Write("set.tkt", EncodeTicketFile(TwoTickets(withBonus)));
    const auto result = RunCli({"ticket", "show", path, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The flat ticket list comes out as one array per ticket, and only the first seven chosen
    // numbers appear, since numbersToWheel is 7.
    const json expected = {
        {"description", "7 numbers"},
        {"numbersToWheel", 7},
        {"ticketCount", 2},
        {"guaranteeMatch", 3},
        {"numbersPerTicket", 5},
        {"guaranteeIf", 4},
        {"chosenNumbers", {3, 9, 14, 22, 31, 40, 45}},
        {"tickets", {{3, 9, 14, 22, 31}, {45, 40, 31, 22, 14}}},
        {"hasBonus", withBonus ? 1 : 0},
        {"bonusNumbers", withBonus ? json({17, 18}) : json(nullptr)},
    };
    EXPECT_EQ(json::parse(result.out), expected);
  }
}

TEST(FileCli, TicketShowPrintsReadableText) {
  testing::TempFolder folder;
  const std::string path = folder.Write("set.tkt", EncodeTicketFile(TwoTickets(true)));
  const auto result = RunCli({"ticket", "show", path});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // In text, three header fields share one line: guaranteeMatch 3, numbersPerTicket 5, guaranteeIf
  // 4. Tickets are numbered from 1.
  for (const char* line : {"description: 7 numbers\n", "guarantee: 3 out of 5 if 4\n",
                           "chosenNumbers: 3 9 14 22 31 40 45\n", "  2: 45 40 31 22 14\n",
                           "hasBonus: 1\n", "bonusNumbers: 17 18\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "in:\n" << result.out;
  }
}

TEST(FileCli, WheelShowPrintsHeaderAndRows) {
  testing::TempFolder folder;
  const std::string path = folder.Write("7n2t.wl5", EncodeWheelFile(SmallWheel()));
  const auto asJson = RunCli({"wheel", "show", path, "--json"});
  ASSERT_EQ(asJson.exitCode, 0) << asJson.err;
  EXPECT_EQ(json::parse(asJson.out), (json{{"description", "7n2t"},
                                           {"numbersToWheel", 7},
                                           {"ticketCount", 2},
                                           {"guaranteeMatch", 3},
                                           {"numbersPerTicket", 5},
                                           {"guaranteeIf", 4},
                                           {"rows", {{1, 2, 3, 4, 5}, {7, 6, 5, 4, 3}}}}));

  const auto asText = RunCli({"wheel", "show", path});
  ASSERT_EQ(asText.exitCode, 0) << asText.err;
  EXPECT_NE(asText.out.find("ticketCount: 2\n"), std::string::npos) << asText.out;
  // Both rows are searched as one string, so they must follow each other directly and in order.
  EXPECT_NE(asText.out.find("  1: 1 2 3 4 5\n  2: 7 6 5 4 3\n"), std::string::npos) << asText.out;
}

TEST(FileCli, RefusedFilesExitOneAndUsageErrorsTwo) {
  testing::TempFolder folder;
  // The whole file is 177 bytes long, so the cut takes the last 7 and leaves the header intact.
  const std::string cutTicket = folder.Write("cut.tkt", EncodeTicketFile(TwoTickets(false)).substr(0, 170));
  const std::string cutWheel = folder.Write("cut.wl5", EncodeWheelFile(SmallWheel()).substr(0, 40));
  const std::string missing = folder.File("missing.tkt");
  const std::vector<std::vector<std::string>> refused = {
      {"ticket", "show", cutTicket, "--json"},
      {"ticket", "show", missing},
      {"wheel", "show", cutWheel},
      {"wheel", "show", folder.path()},
  };
  // The path is the third argument in every call, so it serves both as the label and as the text
  // the message must contain. Standard output has to stay empty even with --json, so that a script
  // never parses half a result.
  for (const auto& args : refused) {
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 1) << args[2];
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(args[2]), std::string::npos) << result.err;
  }
  // The tool prints the sentence the program shows, word for word.
  TicketSet read;
  // The expected sentence comes from the reader itself, so a change of its wording does not break
  // this check, but a different wording in the tool does.
  EXPECT_EQ(RunCli({"ticket", "show", cutTicket}).err, "pelmora-cli: " + ReadTicketFile(cutTicket, read).reason() + "\n");
  EXPECT_EQ(RunCli({"ticket", "show", missing}).err,
            "pelmora-cli: The file \"" + missing + "\" cannot be opened: no such file or directory.\n");
  EXPECT_EQ(RunCli({"ticket", "show"}).exitCode, 2);
  // The file is damaged as well, so exit code 2 shows that the usage error takes precedence over
  // the refusal of the file.
  EXPECT_EQ(RunCli({"wheel", "show", cutWheel, "--no-such-flag"}).exitCode, 2);
}

// A ticket file starts with a wheel's header; its numbers are not rows.
// The header's fields are unsigned: 40000 is shown as 40000.
TEST(FileCli, WheelShowRefusesATicketFileAndShowsHeaderFieldsUnsigned) {
  testing::TempFolder folder;
  // The name ends like a wheel's, so only the contents can give the ticket file away: the header
  // accounts for 55 bytes, but 177 are there.
  const std::string ticket = folder.Write("two.wl5", EncodeTicketFile(TwoTickets(false)));
  const auto asWheel = RunCli({"wheel", "show", ticket});
  EXPECT_EQ(asWheel.exitCode, 1);
  EXPECT_NE(asWheel.err.find("\"" + ticket + "\" is not a wheel file of Pelmora, or it is damaged: it is 177 bytes "
                             "long, but its header gives 55 bytes for 2 tickets of 5 numbers: it is a ticket file"),
            std::string::npos)
      << asWheel.err;
  EXPECT_EQ(asWheel.out, "");

  WheelTable wheel = SmallWheel();
  // The cast keeps the low 16 bits, which read as -25536 when signed and as 40000 when unsigned.
  wheel.header.guaranteeMatch = static_cast<int16_t>(40000);
  const std::string odd = folder.Write("odd.wl5", EncodeWheelFile(wheel));
  const auto shown = RunCli({"wheel", "show", odd, "--json"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(json::parse(shown.out)["guaranteeMatch"], 40000);
  EXPECT_NE(RunCli({"wheel", "show", odd}).out.find("guarantee: 40000 out of 5 if 4\n"), std::string::npos);

  wheel = SmallWheel();
  // Taken as signed, this would be -25536 and pass a test for at most 60; the message must show
  // the unsigned value.
  wheel.header.numbersToWheel = static_cast<int16_t>(40000);
  const std::string wide = folder.Write("wide.wl5", EncodeWheelFile(wheel));
  const auto refused = RunCli({"wheel", "show", wide});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("made of 40000 numbers, where at most 60 are possible."), std::string::npos)
      << refused.err;
}

TEST(FileCli, ADescriptionThatIsNotUtf8StillPrintsAsJson) {
  testing::TempFolder folder;
  WheelTable wheel = SmallWheel();
  // The letter t is not a hex digit, so it ends the escape and stands as a character of its own.
  wheel.header.description = "Lotto \xe9t\xe9";  // Latin-1 bytes
  const std::string path = folder.Write("latin.wl5", EncodeWheelFile(wheel));
  const auto result = RunCli({"wheel", "show", path, "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // JSON text must be UTF-8, and the library's default is to throw on invalid bytes. Here each bad
  // byte becomes U+FFFD, written as the three bytes ef bf bd, and the t between them survives.
  EXPECT_EQ(json::parse(result.out)["description"], "Lotto \xef\xbf\xbdt\xef\xbf\xbd");
}

}  // namespace
}  // namespace pelmora
