// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RunCli;

// Tests the two commands that produce files from wheels: "wheel expand", which puts a player's
// numbers into a wheel's positions and writes a ticket file, and "wheel import", which reads rows
// from text and writes a wheel file. Successful runs are read back through ReadTicketFile or
// ReadWheelFile, so both the report and the saved data are compared. Refused runs must give the
// expected exit code and message and leave no output file. Import can also check and repair the
// guarantee, and its flags then decide whether a wheel that fails is saved.
WheelTable FiveNumberWheel(std::vector<int16_t> rows) {
  WheelTable wheel;
  // The ticket count is taken from rows here, before the next line moves the list away; the other
  // order would lose the size.
  wheel.header = {"five", 5, static_cast<int16_t>(rows.size() / 5), 3, 5, 4};
  wheel.rows = std::move(rows);
  return wheel;
}

TEST(WheelBuildCli, ExpandWritesTheTicketSetInTheOrderOfTheNumbers) {
  testing::TempFolder folder;
  // The wheel lies in a subfolder so the test can see that the report gives the file name without
  // its folders.
  const std::string wheelPath = folder.Write(
      "tables/5n2t.wl5", EncodeWheelFile(FiveNumberWheel({1, 2, 4, 3, 5, 5, 4, 3, 2, 1})));
  const std::string out = folder.File("set.tkt");
  const auto result =
      RunCli({"wheel", "expand", wheelPath, "--numbers", "17,3,42,8,25", "-o", out, "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json document = json::parse(result.out);
  // A row holds positions in the list as given, not in sorted order. With 17, 3, 42, 8, 25 the row
  // 1 2 4 3 5 becomes 17, 3, 8, 42, 25, and neither the list nor the ticket is sorted.
  EXPECT_EQ(document["tickets"], json({{17, 3, 8, 42, 25}, {25, 8, 42, 3, 17}}));
  EXPECT_EQ(document["path"], "5n2t.wl5");

  TicketSet set;
  ASSERT_TRUE(ReadTicketFile(out, set));
  // The wheel's header passes unchanged into the ticket file.
  EXPECT_EQ(set.header, FiveNumberWheel({1, 2, 4, 3, 5, 5, 4, 3, 2, 1}).header);
  // Six entries are read for five numbers, to show that the place after the last chosen number
  // stays 0.
  EXPECT_THAT(std::vector<int16_t>(set.chosenNumbers.begin(), set.chosenNumbers.begin() + 6),
              ElementsAre(17, 3, 42, 8, 25, 0));
  EXPECT_THAT(set.tickets, ElementsAre(17, 3, 8, 42, 25, 25, 8, 42, 3, 17));
  EXPECT_EQ(set.hasBonus, 0);
}

TEST(WheelBuildCli, ExpandRefusesBadNumbersAndBrokenWheels) {
  testing::TempFolder folder;
  const std::string good = folder.Write("good.wl5", EncodeWheelFile(FiveNumberWheel({1, 2, 3, 4, 5})));
  // Position 6 does not exist in a wheel of five numbers. The file can be encoded and written, so
  // the fault shows when expand uses it.
  const std::string broken = folder.Write("broken.wl5", EncodeWheelFile(FiveNumberWheel({1, 2, 3, 4, 6})));
  struct Case {
    std::string wheel;
    const char* numbers;
    int exitCode;
    const char* errorPart;
  };
  // Wrong numbers end with 2: too few or too many for the wheel, a repeat, a value outside the
  // allowed range such as 0 or 61, or text that does not parse. A wheel that is absent or broken
  // ends with 1, although its numbers are fine.
  const std::vector<Case> cases = {
      {good, "1,2,3,4", 2, "4 numbers"},
      {good, "1,2,3,4,5,6", 2, "6 numbers"},
      {good, "1,2,3,2,5", 2, "twice"},
      {good, "1,2,3,4,61", 2, "number 61 is outside"},
      {good, "0,2,3,4,5", 2, "number 0 is outside"},
      {good, "1,2,x,4,5", 2, "1,2,x,4,5"},
      {folder.File("missing.wl5"), "1,2,3,4,5", 1, "missing.wl5"},
      {broken, "1,2,3,4,5", 1, "position 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    const auto result = RunCli({"wheel", "expand", c.wheel, "--numbers", c.numbers, "-o",
                                folder.File("out.tkt")});
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_THAT(result.err, HasSubstr(c.errorPart));
    EXPECT_FALSE(CanOpenForReading(folder.File("out.tkt")));
  }
}

// 5 out of 5 if 5 over six numbers: all six 5-number rows but 1 2 3 4 5.
const char* kFiveOfSix = "2 3 4 5 6\n1 3 4 5 6\n1 2 4 5 6\n1 2 3 5 6\n6 1 2 3 4\n";

TEST(WheelBuildCli, ImportWritesTheWheelFromTheTextFile) {
  testing::TempFolder folder;
  // The empty line between the rows must be skipped and not taken as a ticket.
  const std::string text = folder.Write("rows.txt", "1 2 3 4 5 6\n\n1 2 3 7 8 9\n");
  const std::string out = folder.File("new.wl6");
  const auto result = RunCli({"wheel", "import", text, "--pick", "6", "--numbers", "10", "--match",
                              "3", "--if", "6", "--description", "Ten numbers", "-o", out, "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(json::parse(result.out)["rows"], json({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}));
  WheelTable wheel;
  ASSERT_TRUE(ReadWheelFile(out, wheel));
  // The header joins the options with what was read: --numbers 10, two rows counted from the text,
  // --match 3, --pick 6 and --if 6.
  EXPECT_EQ(wheel.header, (WheelHeader{"Ten numbers", 10, 2, 3, 6, 6}));
  EXPECT_THAT(wheel.rows, ElementsAre(1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9));
}

// A wheel whose check fails is written only with --keep-invalid, and the
// command ends with 3 either way; a repaired wheel that now holds is written.
// Every seven of 1..8 but 1 2 3 4 5 6 7.
const char* kSevenOfEight =
    "1 2 3 4 5 6 8\n1 2 3 4 5 7 8\n1 2 3 4 6 7 8\n1 2 3 5 6 7 8\n1 2 4 5 6 7 8\n1 3 4 5 6 7 8\n2 3 4 5 6 7 8\n";

TEST(WheelBuildCli, ImportVerifiesAndRepairsOnRequest) {
  testing::TempFolder folder;
  // Full wheels missing their first ticket, of picks 5 and 7.
  struct Full {
    const char* pick;
    const char* numbers;
    const char* rows;
    int tickets;
  };
  // The guarantee is pick out of pick if pick, so every combination must be a ticket: C(6, 5) = 6
  // and C(8, 7) = 8. Each text leaves out one, so the check fails and one added ticket repairs it.
  // In kFiveOfSix the last row starts with 6, so rows need not be sorted.
  for (const Full& full : {Full{"5", "6", kFiveOfSix, 6}, Full{"7", "8", kSevenOfEight, 8}}) {
    SCOPED_TRACE(full.pick);
    const std::string text = folder.Write("rows.txt", full.rows);
    struct Case {
      std::vector<std::string> flags;
      std::string summary;
      int exitCode;
      int rows;  // 0: no file written
    };
    // Without --verify the wheel is written as it is, with code 0 and no word on the guarantee;
    // the empty summary matches any output. With --verify a failing wheel ends with 3, and
    // --keep-invalid changes whether the file is written but not the code. With --repair the file
    // holds the full count.
    const std::vector<Case> cases = {
        {{"--verify"}, "The prize guarantee for this wheeling system is invalid !", 3, 0},
        {{"--verify", "--keep-invalid"}, "The prize guarantee for this wheeling system is invalid !", 3,
         full.tickets - 1},
        {{"--verify", "--repair"},
         "Added 1 tickets\nThis wheel now has a total of " + std::to_string(full.tickets) + " tickets.", 0,
         full.tickets},
        {{}, "", 0, full.tickets - 1},
    };
    const std::string guarantee = std::string(full.pick) + " out of " + full.pick + " if " + full.pick;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.flags.empty() ? "" : c.flags.back());
      // A fresh folder for each case: the file name is the same for all four, so a wheel saved by
      // one case would otherwise be found by another that expects none.
      testing::TempFolder out;
      const std::string file = out.File(std::string("full.wl") + full.pick);
      std::vector<std::string> arguments = {"wheel", "import", text,      "--pick", full.pick, "--numbers",
                                            full.numbers, "--match", full.pick, "--if", full.pick, "-o", file};
      arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
      const auto result = RunCli(arguments);
      ASSERT_EQ(result.exitCode, c.exitCode) << result.err;
      EXPECT_THAT(result.out, HasSubstr(c.summary));
      if (c.exitCode == 3) {
        EXPECT_THAT(result.err, HasSubstr("do not keep the guarantee " + guarantee));
      }
      WheelTable wheel;
      // With nothing written there is no wheel to read back, so the case ends here after checking
      // the message.
      if (c.rows == 0) {
        EXPECT_FALSE(CanOpenForReading(file));
        EXPECT_THAT(result.err, HasSubstr("nothing was written (--keep-invalid writes it)"));
        continue;
      }
      ASSERT_TRUE(ReadWheelFile(file, wheel));
      EXPECT_EQ(wheel.header.ticketCount, c.rows);
      EXPECT_EQ(wheel.rowCount(), c.rows);
    }
  }
  const std::string text = folder.Write("rows.txt", kFiveOfSix);
  const auto json = RunCli({"wheel", "import", text, "--pick", "5", "--numbers", "6", "--match", "5", "--if",
                            "5", "-o", folder.File("json.wl5"), "--verify", "--json"});
  EXPECT_EQ(json.exitCode, 3);
  // The JSON report says that no file was written, in step with code 3. The type needs its full
  // name because the variable json hides it.
  EXPECT_EQ(nlohmann::json::parse(json.out)["written"], false);
}

TEST(WheelBuildCli, ImportRefusesBadValuesAndBadText) {
  testing::TempFolder folder;
  const std::string good = folder.Write("good.txt", kFiveOfSix);
  const std::string bad = folder.Write("bad.txt", "1 2 3 4 5\n1 2 3 4 9\n");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* errorPart;
  };
  // Builds a complete import call, so each case below differs from a valid one in a single value.
  // The output path is the same in all of them.
  const auto call = [&](const std::string& text, const char* pick, const char* numbers,
                        const char* match, const char* guaranteeIf) {
    return std::vector<std::string>{"wheel", "import", text,  "--pick", pick,        "--numbers",
                                    numbers, "--match", match, "--if",   guaranteeIf, "-o",
                                    folder.File("out.wl5")};
  };
  auto withFlag = [](std::vector<std::string> arguments, std::vector<std::string> more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  // pick 4 is below the allowed sizes; 55 is too many numbers to wheel and 4 is fewer than one
  // ticket of 5 needs; a match of 6 exceeds the ticket. The description has 25 characters, one of
  // the lengths refused. --repair needs --verify; its empty error part matches any message, so
  // that case rests on the exit code. Bad text ends with 1 and names the line and the number.
  const std::vector<Case> cases = {
      {call(good, "4", "6", "3", "4"), 2, "numbers per ticket"},
      {call(good, "5", "55", "3", "4"), 2, "numbers to wheel"},
      {call(good, "5", "4", "3", "4"), 2, "numbers to wheel"},
      {call(good, "5", "6", "6", "4"), 2, "guarantee match"},
      {call(good, "5", "6", "3", "-1"), 2, "guarantee if"},
      {withFlag(call(good, "5", "6", "3", "4"), {"--description", "twenty-five characters!!!"}), 2,
       "description"},
      {withFlag(call(good, "5", "6", "3", "4"), {"--repair"}), 2, ""},
      {call(bad, "5", "6", "3", "4"), 1, "bad.txt\" cannot be imported: on line 2, the number 9 is not a position from 1 to 6."},
      {call(folder.File("none.txt"), "5", "6", "3", "4"), 1, "none.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    const auto result = RunCli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.errorPart));
    // All cases share out.wl5, so a file written by one refused call would also fail the cases
    // after it.
    EXPECT_FALSE(CanOpenForReading(folder.File("out.wl5")));
  }
}

}  // namespace
}  // namespace pelmora
