// SPDX-License-Identifier: GPL-3.0-or-later
// wheel make with filters and with key numbers: the guarantee said with both
// numbers, the file honest about what it keeps, and the refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/run_cli.h"
#include "common/text_format.h"
#include "support/temp_folder.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::RunCli;

// Makes wheels through the command-line program, once under filters and once with a key number,
// and checks that two guarantees are told apart: the one asked for, which holds under a condition,
// and the weaker one that holds whatever is drawn. Printed JSON is compared with the saved wheel
// file, and the file's own header is then proved by ProveGuarantee. The last test collects option
// combinations that must be refused. The filter test wheels these fifteen numbers; the others
// bring their own.
const char* const kNumbers = "3,7,8,12,13,16,21,24,27,30,34,38,41,45,48";

TEST(WheelMakeFilterCli, KeepsTheGuaranteeOverTheDrawingsTheFiltersKeepAndSaysBothNumbers) {
  testing::TempFolder folder;
  const std::string filters = folder.Write("mine.flt", "sum = 113-182\nodd = 2-4\nmax-run = 2\ninclude = 7\n");
  // Part of the filters comes from the file and part from options, and the two must work together.
  // The same set goes to "filter count" and to "wheel make", or the two totals could not be
  // compared.
  const auto count = RunCli({"filter", "count", "--filters", filters, "--max-per-decade", "2", "--exclude", "13",
                             "--numbers", kNumbers, "--json"});
  ASSERT_EQ(count.exitCode, 0) << count.err;
  // The expected total is taken from a separate command instead of being written down here, so the
  // two commands have to agree on which drawings pass.
  const uint64_t passing = json::parse(count.out)["passing"];

  const std::string out = folder.File("f.wl6");
  const auto made = RunCli({"wheel", "make", "--numbers", kNumbers, "--pick", "6", "--match", "3", "--if", "6",
                            "--filter", filters, "--max-per-decade", "2", "--exclude", "13", "--seconds", "1",
                            "--jobs", "1", "-o", out, "--json"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const json printed = json::parse(made.out);
  EXPECT_EQ(printed["filterDrawings"], passing);
  EXPECT_EQ(printed["filterMatch"], 3);
  EXPECT_EQ(printed["filterIf"], 6);
  EXPECT_EQ(printed["description"], "15 Nos 3 if 6 Filtered");
  EXPECT_EQ(printed["numbers"].size(), 15u);
  // The header holds what is true whatever is drawn, and the check proves it.
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(out, saved));
  // The 3 if 6 holds over the filtered drawings alone, so the header must claim less than 3. A
  // header that repeated the 3 would promise it for drawings the filters threw out.
  EXPECT_LT(saved.header.guaranteeMatch, 3);
  EXPECT_EQ(printed["guaranteeMatch"], saved.header.guaranteeMatch);
  EXPECT_TRUE(ProveGuarantee(saved));

  // The run above spells the option --filter and this one --filters, so both spellings have to
  // work. Without --json the same guarantee is looked for in the plain text.
  const auto text = RunCli({"wheel", "make", "--numbers", kNumbers, "--pick", "6", "--match", "3", "--if", "6",
                            "--filters", filters, "--max-per-decade", "2", "--exclude", "13", "--seconds", "1",
                            "--jobs", "1", "-o", folder.File("g.wl6")});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::string said = "3 if 6 over the " + GroupedNumber(passing) + " drawings your filters keep: ";
  EXPECT_NE(text.out.find(said), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("whatever is drawn, proved by the full check"), std::string::npos) << text.out;
}

TEST(WheelMakeFilterCli, KeyNumbersStandOnEveryTicketWithTheirGuaranteeSaid) {
  testing::TempFolder folder;
  const std::string out = folder.File("k.wl6");
  // Here --numbers is a count, 12, and the key 7 is one of those twelve. That leaves the 11 other
  // numbers named in the guarantee below, unlike "wheel expand", where the key is added to the
  // wheeled numbers.
  const auto made = RunCli({"wheel", "make", "--numbers", "12", "--pick", "6", "--match", "4", "--if", "6",
                            "--keys", "7", "--seconds", "1", "--jobs", "1", "-o", out, "--json"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const json printed = json::parse(made.out);
  EXPECT_EQ(printed["keys"], json::array({7}));
  EXPECT_EQ(printed["keyGuarantee"],
            "Key number 7 is on every ticket. Whenever it is drawn with 5 of your other 11 numbers, at least one "
            "ticket matches 4 of the numbers drawn.");
  EXPECT_EQ(printed["description"], "12 Numbers 1 Key 4 if 6");
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(out, saved));
  // The match of 4 needs the key to be drawn. The header carries no such condition, so it holds 3
  // if 6, and that is what the proof below checks.
  EXPECT_EQ(saved.header.guaranteeMatch, 3);
  EXPECT_EQ(saved.header.guaranteeIf, 6);
  EXPECT_TRUE(ProveGuarantee(saved));
  for (int r = 0; r < saved.rowCount(); ++r) {
    // Row r starts at r * 6 in the flat array. The key is searched for in the whole row, so its
    // place on the ticket does not matter here.
    const auto row = saved.rows.begin() + r * 6;
    EXPECT_NE(std::find(row, row + 6, 7), row + 6);
  }
}

TEST(WheelMakeFilterCli, RefusesWhatDoesNotGoTogether) {
  testing::TempFolder folder;
  const std::string out = folder.File("r.wl6");
  // Each case adds its extra options to one valid command, so the refusal comes from the extras.
  // Exit code 2 goes with options that cannot be accepted, 1 with a filter that is well formed but
  // leaves no drawing.
  const struct {
    std::vector<std::string> extra;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"--keys", "50"}, 2, "The key number 50 is not one of the numbers to wheel."},
      {{"--keys", "3", "--odd", "2-4"}, 2, "Key numbers and filters do not go together in one wheel."},
      {{"--odd", "2-4", "--records", folder.Write("r.csv", "v,k,t,size\n")}, 2,
       "--records holds sizes of wheels over every drawing, without filters or key numbers."},
      {{"--include", "50"}, 2, "50"},
      {{"--odd", "6"}, 1, "The filters keep no drawing with 6 of the numbers, so there is nothing to guarantee."},
  };
  // The seven numbers are chosen to fit the cases. 3 is among them, so "--keys 3" is a proper key
  // and fails just for standing beside a filter. Five of them are odd (3, 5, 7, 9, 11), so "--odd
  // 6" can keep no drawing of six.
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"wheel", "make", "--numbers", "3,5,7,9,11,12,14", "--pick", "6",
                                          "--match", "3", "--if", "6", "-o", out};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
    // A part of the error text is enough; for "--include 50" the message merely has to name the
    // number.
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace pelmora
