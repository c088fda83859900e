// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install_list.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pelmora::setup {
namespace {

// Pins the naming rule for compressed files and the text form of the install list, both in memory
// and as a file in a folder. Rows go through FormatInstallList and back through ParseInstallList,
// then damaged texts go to the parser alone, each with the exact sentence it must give.
// ReadInstallList comes last, because it puts the file's name in front of the parser's reason. The
// texts share one shape: a title line, a total line, then one tab-separated row per file.
TEST(CompressedName, LastCharacterOfTheExtensionBecomesAnUnderscoreKeepingTheKindDigit) {
  // The digit survives because it tells files apart: 10n10t.wl5 and 10n10t.wl6 would both become
  // 10n10t.wl_ if just the last character were replaced, so the digit takes the place of the
  // middle letter and gives w5_ and w6_. A one-character extension has no room for that, so x.5
  // becomes x._ and loses its digit. The part after the last dot is what counts, as a.b.c shows.
  const struct {
    const char* installed;
    const char* distribution;
  } cases[] = {
      {"pelmora.wav", "pelmora.wa_"},   {"pelmora.html", "pelmora.htm_"},
      {"10n10t.wl6", "10n10t.w6_"},     {"8n5t.wl5", "8n5t.w5_"},
      {"lotto649.db6", "lotto649.d6_"}, {"cash539.db5", "cash539.d5_"},
      {"pelmora", "pelmora._"},         {"pelmora-cli", "pelmora-cli._"},
      {"a.b.c", "a.b._"},               {"x.5", "x._"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompressedName(c.installed), c.distribution) << c.installed;
}

TEST(InstallList, FormatsAndReadsBack) {
  InstallList list;
  list.rows = {{RowKind::Guide, "pelmora.txt", "pelmora.txt", 20},
               {RowKind::Program, "pelmora._", "pelmora", 3000},
               {RowKind::Wheel, "my wheel.w6_", "tables/my wheel.wl6", 155},
               {RowKind::Database, "lotto649.d6_", "data/lotto649.db6", 34}};
  // The total must equal the sum of the rows or the parser refuses the text: 20 + 3000 + 155 + 34
  // = 3209.
  list.totalBytes = 3209;
  const std::string text = FormatInstallList(list);
  EXPECT_EQ(text,
            "pelmora install list 1\ntotal 3209\n"
            "guide\tpelmora.txt\tpelmora.txt\t20\n"
            "program\tpelmora._\tpelmora\t3000\n"
            "wheel\tmy wheel.w6_\ttables/my wheel.wl6\t155\n"
            "database\tlotto649.d6_\tdata/lotto649.db6\t34\n");
  InstallList read;
  ASSERT_TRUE(ParseInstallList(text, read));
  EXPECT_EQ(read.rows, list.rows);
  EXPECT_EQ(read.totalBytes, 3209u);
}

// A list names the files setup writes: nothing may land outside the
// program folder, and a list that does not add up is not trusted.
TEST(InstallList, RefusesListsThatDoNotReadOrWriteOutsideTheProgramFolder) {
  const std::string head = "pelmora install list 1\ntotal 5\n";
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "It is not a Pelmora install list."},
      {"pelmora install list 1\n", "Line 2 does not give the total of installed bytes."},
      {"pelmora install list 1\ntotal 0\n", "It lists no files."},
      {"guide\tg.txt\tg.txt\t5\n", nullptr},
      {"sound\ta.wa_\ta.wav\t4\n", "Its total is not the sum of its files."},
      {"music\ta.wa_\ta.wav\t5\n", "Line 3 does not read as kind, distribution name, installed name and size."},
      {"sound\ta.wa_\ta.wav\t-5\n", "Line 3 does not read as kind, distribution name, installed name and size."},
      {"sound\ta.wa_\ta.wav\n", "Line 3 does not read as kind, distribution name, installed name and size."},
      {"sound\ta.wa_\t../a.wav\t5\n", "Line 3 names a file outside the program folder."},
      {"sound\ta.wa_\t/etc/a.wav\t5\n", "Line 3 names a file outside the program folder."},
      {"sound\ta.wa_\tdata/a.wav\t5\n", "Line 3 names a file outside the program folder."},
      {"wheel\ta.w6_\ttables/../../a.wl6\t5\n", "Line 3 names a file outside the program folder."},
      {"wheel\ta.w6_\ta.wl6\t5\n", "Line 3 names a file outside the program folder."},
      {"database\t../a.d6_\tdata/a.db6\t5\n", "Line 3 names a file outside the program folder."},
      {"database\ta.d6_\tdata/\t5\n", "Line 3 names a file outside the program folder."},
      {"guide\tg.txt\tg.txt\t2\nhelp\tg.txt\th.html\t3\n", "Line 4 names a file a second time."},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.text).rfind("pelmora", 0) == 0 || c.text[0] == '\0'
                                 ? std::string(c.text)
                                 : head + c.text;
    InstallList list;
    // A marker value: if the parser filled the caller's list before it finished checking, 99 would
    // be gone after a refusal.
    list.totalBytes = 99;
    const Status status = ParseInstallList(text, list);
    if (!c.reason) {
      EXPECT_TRUE(status) << c.text << status.reason();
      continue;
    }
    EXPECT_EQ(status.reason(), c.reason) << c.text;
    EXPECT_EQ(list.totalBytes, 99u) << "a refused list changes nothing";
  }
}

TEST(InstallList, ReadingNamesTheListFile) {
  pelmora::testing::TempFolder folder;
  InstallList list;
  EXPECT_EQ(ReadInstallList(folder.path(), list).reason(),
            "The install list \"" + folder.File("setup.lst") +
                "\" cannot be read: No such file or directory.");
  // The carriage return at the end does not spoil the size: the row is read, and what refuses it
  // is the subfolder, which a guide may not have.
  folder.Write("setup.lst", "pelmora install list 1\ntotal 1\nguide\ta\tb/c\t1\r\n");
  EXPECT_EQ(ReadInstallList(folder.path(), list).reason(),
            "The install list \"" + folder.File("setup.lst") +
                "\" is damaged. Line 3 names a file outside the program folder.");
}

}  // namespace
}  // namespace pelmora::setup
