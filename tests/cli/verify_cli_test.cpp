// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/text_format.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "wheels/guarantee_wheels.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// Tests "wheel verify" on wheels built in memory, encoded with EncodeWheelFile and written to a
// temporary folder. Wheel makes a table from the guarantee values and a flat row list, and
// MissingFirstRow uses it to make a wheel that fails at a known drawing. The tests then follow the
// command's outcomes: code 0 when the wheel holds or was repaired, 3 when the check ran and the
// guarantee fails, 1 for a wheel that cannot be read or checked, and 2 for a wrong call.
WheelTable Wheel(int wheeled, int k, int p, int n, std::vector<int16_t> rows) {
  WheelTable wheel;
  wheel.header = {"test", static_cast<int16_t>(wheeled), 0, static_cast<int16_t>(k),
                  static_cast<int16_t>(p), static_cast<int16_t>(n)};
  wheel.rows = std::move(rows);
  // Set last because rowCount() needs the rows, which are in place only after the move above.
  wheel.header.ticketCount = static_cast<int16_t>(wheel.rowCount());
  return wheel;
}

// The full 8-number wheel of tickets of p without its first row 1 .. p.
WheelTable MissingFirstRow(int p = 6) {
  std::vector<int16_t> rows = testing::AllCombinations(8, p);
  // The rows lie one after another in a flat list, so the first p values are one ticket. A
  // guarantee of p out of p if p needs every combination as a ticket, so removing this one makes
  // exactly the drawing 1 .. p fail.
  rows.erase(rows.begin(), rows.begin() + p);
  return Wheel(8, p, p, p, rows);
}

TEST(VerifyCli, RepairAddsTheFailingDrawingAndSavesTheWheel) {
  for (const int p : {6, 7}) {
    SCOPED_TRACE(p);
    testing::TempFolder folder;
    const WheelTable wheel = MissingFirstRow(p);
    // The ticket count after the repair: 28 for p = 6 and 8 for p = 7. The input file is named
    // with one less.
    const int count = wheel.header.ticketCount + 1;
    const std::string path = folder.Write(Format("8n%dt.wl%d", count - 1, p), EncodeWheelFile(wheel));
    const std::string out = folder.File(Format("8n%dt.wl%d", count, p));
    std::vector<int16_t> first(static_cast<size_t>(p));
    for (int i = 0; i < p; ++i) first[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    const auto result = RunCli({"wheel", "verify", path, "--repair", "-o", out, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole document is compared, so an extra or absent key fails too. valid stays false
    // although the exit code is 0: it describes the wheel as it was read, before the ticket was
    // added.
    EXPECT_EQ(json::parse(result.out),
              (json{{"valid", false},
                    {"firstFailure", first},
                    {"added", 1},
                    {"addedRows", std::vector<std::vector<int16_t>>{first}},
                    {"ticketCount", count},
                    {"summary", Format("Added 1 tickets\nThis wheel now has a total of %d tickets.", count)}}));
    WheelTable saved;
    ASSERT_TRUE(ReadWheelFile(out, saved).ok());
    EXPECT_EQ(saved.header.ticketCount, count);
    ASSERT_EQ(saved.rowCount(), count);
    // The added ticket goes behind the existing rows, which keep their places.
    EXPECT_EQ(std::vector<int16_t>(saved.rows.end() - p, saved.rows.end()), first);

    // The repaired wheel now checks valid.
    const auto again = RunCli({"wheel", "verify", out});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, Format("valid: yes\nadded: 0\nticketCount: %d\nsummary: The prize guarantee for this "
                                "wheeling system is valid !\n",
                                count));
  }
}

TEST(VerifyCli, WithoutRepairTheFirstQuestionIsAnsweredNo) {
  testing::TempFolder folder;
  const std::string path = folder.Write("8n27t.wl6", EncodeWheelFile(MissingFirstRow()));
  // Keeps the file's bytes so the test can show that a check without --repair leaves the input
  // unchanged.
  const std::string before = folder.Read("8n27t.wl6");
  // The check ran and failed: the report, then end code 3.
  const auto result = RunCli({"wheel", "verify", path});
  ASSERT_EQ(result.exitCode, 3) << result.err;
  EXPECT_EQ(result.out,
            "valid: no\nfirstFailure: 1 2 3 4 5 6\nadded: 0\nticketCount: 27\nsummary: The prize "
            "guarantee for this wheeling system is invalid !\n");
  EXPECT_EQ(result.err, "pelmora-cli: The wheel \"" + path + "\" does not keep its guarantee.\n");
  EXPECT_EQ(folder.Read("8n27t.wl6"), before);
  // This variable hides the json type for the rest of the test, hence the full nlohmann::json
  // below.
  const auto json = RunCli({"wheel", "verify", path, "--json"});
  EXPECT_EQ(json.exitCode, 3);
  EXPECT_EQ(nlohmann::json::parse(json.out)["valid"], false);
}

TEST(VerifyCli, ReportsTheWholeFailingDrawingWhenNIsBelowP) {
  // 3 out of 6 if 4 on 10: the first failure 1 2 3 10 11 12 holds two values
  // outside the wheel; --repair adds nothing.
  testing::TempFolder folder;
  const std::string path =
      folder.Write("w.wl6", EncodeWheelFile(Wheel(10, 3, 6, 4, {1, 2, 4, 5, 6, 7, 9, 8, 6, 5, 2, 1})));
  const auto result = RunCli({"wheel", "verify", path, "--repair", "--json"});
  ASSERT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.err.find("does not keep its guarantee even after the repair."), std::string::npos);
  const json document = json::parse(result.out);
  // The wheel holds 1, 2, 3 and 10 of this drawing, enough for the "if 4" condition, but each
  // ticket has just 1 and 2 of it and 3 are needed. Earlier choices such as 1 2 3 4 pass, since
  // the first ticket holds 1, 2 and 4.
  EXPECT_EQ(document["firstFailure"], json({1, 2, 3, 10, 11, 12}));
  EXPECT_EQ(document["addedRows"], json::array());
  EXPECT_EQ(document["ticketCount"], 2);
  EXPECT_EQ(document["valid"], false);
}

TEST(VerifyCli, RefusesWheelsThatCannotBeChecked) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reasonPart;
  };
  // Each wheel breaks one rule: tickets of 8 numbers, a position 0, a position repeated within a
  // ticket, a file cut off after 100 bytes, and a match of 7 from tickets of 6. Tickets are
  // counted from 1 in the messages.
  const std::vector<Case> cases = {
      {"pick8.wl7", EncodeWheelFile(Wheel(8, 3, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8})), "tickets have 8 numbers"},
      {"zero.wl6", EncodeWheelFile(Wheel(8, 3, 6, 6, {1, 2, 3, 4, 5, 0})), "ticket 1 holds the position 0"},
      {"twice.wl5", EncodeWheelFile(Wheel(8, 3, 5, 5, {1, 2, 3, 4, 5, 1, 2, 3, 3, 4})), "ticket 2 holds the position 3 twice"},
      {"short.wl6", EncodeWheelFile(MissingFirstRow()).substr(0, 100), "short.wl6"},
      {"guarantee.wl6", EncodeWheelFile(Wheel(8, 7, 6, 6, {1, 2, 3, 4, 5, 6})), "7 out of 6 if 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(c.name, c.bytes);
    // Each case has its own output name, so a file found below can only come from this run. A
    // refusal must come before anything is written, even with --repair and -o.
    const std::string out = folder.File(std::string("out-") + c.name);
    const auto result = RunCli({"wheel", "verify", path, "--repair", "-o", out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.reasonPart), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
    EXPECT_FALSE(CanOpenForReading(out));
  }
  const auto missing = RunCli({"wheel", "verify", folder.File("none.wl6")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.wl6"), std::string::npos) << missing.err;

  EXPECT_EQ(RunCli({"wheel", "verify"}).exitCode, 2);
}

}  // namespace
}  // namespace pelmora
