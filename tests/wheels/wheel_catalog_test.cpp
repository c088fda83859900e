// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake_help_viewer.h"
#include "platform/fake_sound_device.h"
#include "shell/settings.h"
#include "support/temp_folder.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Names = std::vector<std::string>;

// Exercises the dialog that lists wheel files by pick size and hands the chosen one to the program
// state, along with the listing, sorting and wording functions it relies on. The dialog tests
// write small wheel files into a temporary "tables" folder, then build a WheelCatalogDialog on the
// fixture's state and read back its list, selection and texts. Files go in before the dialog is
// built, because building it already fills the list and selects the first row. The helper's wheels
// hold one ticket, 1 up to the pick size, so the row count agrees with the header and the file can
// be written.
WheelTable Wheel(const std::string& description, int n, int pick, int k) {
  WheelTable wheel;
  wheel.header.description = description;
  wheel.header.numbersToWheel = static_cast<int16_t>(n);
  wheel.header.ticketCount = 1;
  wheel.header.guaranteeMatch = static_cast<int16_t>(k);
  wheel.header.numbersPerTicket = static_cast<int16_t>(pick);
  wheel.header.guaranteeIf = static_cast<int16_t>(pick);
  for (int v = 1; v <= pick; ++v) wheel.rows.push_back(static_cast<int16_t>(v));
  return wheel;
}

class WheelCatalogTest : public ::testing::Test {
 protected:
  // The folder member is declared before state, so its path is ready when MakeProgramState needs
  // it. The tables folder has to be made here, because WriteWheelFile fails when the folder it
  // writes into does not exist.
  WheelCatalogTest() : state(MakeProgramState(folder.path())) { fs::create_directories(folder.File("tables")); }

  void Add(const std::string& name, const WheelTable& wheel) {
    // A fatal assertion returns from Add alone, so after a failed write the calling test still
    // runs on.
    ASSERT_TRUE(WriteWheelFile(folder.File("tables/" + name), wheel));
  }

  TempFolder folder;
  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(WheelCatalogTest, ListsOnlyThePlainWritableWheelFilesOfTheTypeSortedByName) {
  Add("b10.wl6", Wheel("b", 10, 6, 3));
  Add("a12.wl6", Wheel("a", 12, 6, 3));
  Add("UPPER.WL6", Wheel("u", 9, 6, 3));
  Add("c.wl5", Wheel("c", 8, 5, 3));
  Add(".hidden.wl6", Wheel("h", 8, 6, 3));
  Add("locked.wl6", Wheel("l", 8, 6, 3));
  // With no write permission left, this file must drop out of the list although its name matches.
  fs::permissions(folder.File("tables/locked.wl6"), fs::perms::owner_read | fs::perms::group_read);
  // A folder with a matching name and a file called just "wl6", without the dot, must both be
  // skipped too.
  fs::create_directories(folder.File("tables/folder.wl6"));
  folder.Write("tables/notes.txt", "x");
  folder.Write("tables/wl6", "x");

  // Case is ignored both in matching the extension and in sorting. By plain byte order "UPPER.WL6"
  // would come first, since capitals sort before small letters.
  EXPECT_EQ(ListWheelFiles(folder.File("tables"), "*.wl6"), (Names{"a12.wl6", "b10.wl6", "UPPER.WL6"}));
  EXPECT_EQ(ListWheelFiles(folder.File("tables"), "*.wl5"), (Names{"c.wl5"}));
  EXPECT_EQ(ListWheelFiles(folder.File("tables"), "*.wl7"), Names{});
  // A missing folder gives a result that tests false, while a folder with no match gives an empty
  // list, so a caller can tell the two apart.
  EXPECT_FALSE(ListWheelFiles(folder.File("no-such-folder"), "*.wl6"));
}

TEST(NaturalOrder, NumbersInNamesCompareByValue) {
  Names names = {"10n10t.wl6", "7n7t.wl6", "12n15t.wl6", "10n9t.wl6", "007n8t.wl6", "Big.wl6",
                 "a.wl6",      "7n7t.WL6", "7n.wl6"};
  std::sort(names.begin(), names.end(), NaturalLess);
  // Runs of digits count as one number: 007 equals 7, so "007n8t" follows "7n7t" on 8 against 7
  // and still precedes "10n9t". Letters compare without case, which puts "a" before "Big"; names
  // that differ in case alone fall back to capitals first, so the order stays definite.
  EXPECT_EQ(names, (Names{"7n.wl6", "7n7t.WL6", "7n7t.wl6", "007n8t.wl6", "10n9t.wl6", "10n10t.wl6",
                          "12n15t.wl6", "a.wl6", "Big.wl6"}));
  // std::sort requires that a name is never less than itself.
  EXPECT_FALSE(NaturalLess("a", "a"));
}

TEST(GuaranteeWords, SayTheGuaranteeAsAPlayerWouldReadIt) {
  // The braces follow the header's field order: description, numbers to wheel, tickets, guaranteed
  // match, numbers per ticket, and how many must be drawn. The first case therefore reads 6 drawn
  // among 12 for a match of 3. An "if" count of 1 changes "are" to "is", and a match of 0 replaces
  // the whole sentence.
  const std::pair<WheelHeader, const char*> cases[] = {
      {{"", 12, 14, 3, 6, 6}, "If 6 of the drawn numbers are among your 12, at least one ticket has 3 of them."},
      {{"", 10, 9, 2, 5, 4}, "If 4 of the drawn numbers are among your 10, at least one ticket has 2 of them."},
      {{"", 8, 3, 1, 6, 1}, "If 1 of the drawn numbers is among your 8, at least one ticket has 1 of them."},
      {{"", 9, 3, 0, 6, 0}, "No match is guaranteed."},
  };
  for (const auto& [header, words] : cases) EXPECT_EQ(GuaranteeInWords(header), words);
}

TEST_F(WheelCatalogTest, StartsOnThePickSizeOfTheOpenDatabaseElsePickSix) {
  Add("five.wl5", Wheel("five", 8, 5, 3));
  Add("six.wl6", Wheel("six", 8, 6, 3));
  Add("seven.wl7", Wheel("seven", 8, 7, 3));
  struct Case {
    int16_t databaseOpen;
    int16_t kind;
    const char* first;
    int pick;
  };
  // The database kind counts only while databaseOpen is set: kinds 5 and 7 with a closed database
  // still start on pick 6.
  for (const Case& c : {Case{0, 5, "six.wl6", 6}, Case{1, 6, "six.wl6", 6}, Case{1, 5, "five.wl5", 5},
                        Case{1, 7, "seven.wl7", 7}, Case{0, 7, "six.wl6", 6}}) {
    SCOPED_TRACE(c.first);
    state.databaseOpen = c.databaseOpen;
    state.database.kind = c.kind;
    WheelCatalogDialog dialog(state, clips);
    EXPECT_EQ(dialog.pick(), c.pick);
    EXPECT_EQ(dialog.pick5Checked(), c.pick == 5);
    EXPECT_EQ(dialog.pick6Checked(), c.pick == 6);
    EXPECT_EQ(dialog.pick7Checked(), c.pick == 7);
    EXPECT_EQ(dialog.files(), Names{c.first});
    EXPECT_EQ(dialog.selected(), 0);
  }
  EXPECT_TRUE(clips.played.empty()) << "setup plays nothing";
}

TEST_F(WheelCatalogTest, DescriptionShowsTheHeaderInCaptionOrder) {
  Add("a.wl6", Wheel("Short", 10, 6, 4));
  Add("b.wl6", Wheel("Second", 12, 6, 3));
  Add("c.wl6", Wheel("Twenty-four characters!!", 12, 6, 3));
  WheelCatalogDialog dialog(state, clips);
  // The description is padded with spaces to 20 columns, so "Short" gets 15; the 24-character one
  // below is longer and is shown whole, not cut. The second line is match, numbers per ticket and
  // "if" count, followed by numbers to wheel and tickets.
  EXPECT_EQ(dialog.description(), "Short               \n4 out of 6 if 6\n10\n1");
  dialog.Select(2);
  EXPECT_EQ(dialog.description(), "Twenty-four characters!!\n3 out of 6 if 6\n12\n1");
}

TEST_F(WheelCatalogTest, TypeChangeRefillsShowsTheFirstAndClicks) {
  Add("six.wl6", Wheel("six", 8, 6, 3));
  Add("five-b.wl5", Wheel("five b", 9, 5, 3));
  Add("five-a.wl5", Wheel("five a", 7, 5, 2));
  WheelCatalogDialog dialog(state, clips);
  dialog.ClickPick5();
  EXPECT_TRUE(dialog.pick5Checked());
  EXPECT_EQ(dialog.files(), (Names{"five-a.wl5", "five-b.wl5"}));
  EXPECT_EQ(dialog.selected(), 0);
  EXPECT_EQ(dialog.description(), "five a              \n2 out of 5 if 5\n7\n1");
  EXPECT_EQ(clips.PlayedNames(), Names{"ClipClick"});
  // The sound setting is changed after the dialog was built, so the dialog has to look at the
  // state at each click and not keep a copy.
  state.soundOn = 0;
  dialog.ClickPick6();
  EXPECT_EQ(clips.played.size(), 1u) << "no click with sound off";
}

TEST_F(WheelCatalogTest, ASelectedFileIsNotReadAgain) {
  Add("a.wl6", Wheel("first", 8, 6, 3));
  Add("b.wl6", Wheel("second", 9, 6, 3));
  WheelCatalogDialog dialog(state, clips);
  // Rewrites the file whose row is selected. Selecting the same row again keeps the header already
  // read; only going to another row and back reads the disk again.
  Add("a.wl6", Wheel("changed on disk", 8, 6, 3));
  dialog.Select(0);
  EXPECT_EQ(dialog.description().substr(0, 5), "first");
  dialog.Select(1);
  dialog.Select(0);
  EXPECT_EQ(dialog.description().substr(0, 15), "changed on disk");
}

// A file whose header cannot be read, or is no wheel's, shows nothing of
// the wheel before it and cannot be taken: the player picks another.
TEST_F(WheelCatalogTest, UnreadableOrDamagedFileShowsNothingAndCannotBeTaken) {
  Add("a.wl6", Wheel("good", 8, 6, 3));
  folder.Write("tables/b.wl6", "short");
  // The description fills bytes 0 to 24 and two-byte fields follow at 25, 27 and 29, so the
  // numbers per ticket sit at 31 and 32, low byte first. The file keeps its proper length; only
  // that field is spoilt.
  std::string damaged = EncodeWheelFile(Wheel("damaged", 8, 6, 3));
  damaged[31] = '\x3c';  // numbersPerTicket 0x343c = 13404
  damaged[32] = '\x34';
  folder.Write("tables/c.wl6", damaged);
  WheelCatalogDialog dialog(state, clips);
  ASSERT_EQ(dialog.files(), (Names{"a.wl6", "b.wl6", "c.wl6"}));
  EXPECT_FALSE(dialog.guaranteeWords().empty());
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    dialog.Select(index);
    EXPECT_EQ(dialog.description(), "");
    EXPECT_EQ(dialog.guaranteeWords(), "");
    EXPECT_FALSE(dialog.okEnabled());
    // A marker value shows that a refused Ok leaves the earlier choice in the state alone.
    state.ticketSet.path = "before";
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(state.ticketSet.path, "before");
    // Going back to the good wheel gives the next bad file some text to clear, and shows that the
    // refusal does not stick.
    dialog.Select(0);
    EXPECT_TRUE(dialog.okEnabled());
  }
}

TEST_F(WheelCatalogTest, HeaderValuesAreShownUnsigned) {
  WheelTable wheel = Wheel("high", 8, 6, 3);
  // The fields are signed in memory but 16 bits wide in the file, so 65536 is added for display:
  // -25284 becomes 40252 and -16800 becomes 48736.
  wheel.header.guaranteeMatch = -25284;
  wheel.header.guaranteeIf = -16800;
  Add("high.wl6", wheel);
  WheelCatalogDialog dialog(state, clips);
  EXPECT_EQ(dialog.description(), "high                \n40252 out of 6 if 48736\n8\n1");
}

TEST_F(WheelCatalogTest, EmptyTypeLeavesOkDisabledAndTheDescriptionAsItWas) {
  Add("six.wl6", Wheel("six", 8, 6, 3));
  WheelCatalogDialog dialog(state, clips);
  // With no file to select, the old text stays on show, so it is the selection of -1 that must
  // keep Ok from handing over the six-number wheel.
  const std::string shown = dialog.description();
  dialog.ClickPick5();
  EXPECT_TRUE(dialog.files().empty());
  EXPECT_EQ(dialog.selected(), -1);
  EXPECT_FALSE(dialog.okEnabled());
  EXPECT_EQ(dialog.description(), shown);
  state.ticketSet.path = "before";
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(state.ticketSet.path, "before");
}

TEST_F(WheelCatalogTest, OkHandsOverTheWholeNameAndTheHeader) {
  const std::string name = "a-wheel-name-much-longer-than-eight-characters.wl6";
  const WheelTable wheel = Wheel("long name", 10, 6, 4);
  Add(name, wheel);
  WheelCatalogDialog dialog(state, clips);
  ASSERT_TRUE(dialog.okEnabled());
  EXPECT_TRUE(dialog.Ok());
  // The state receives the bare file name, without its folder and not shortened.
  EXPECT_EQ(state.ticketSet.path, name);
  EXPECT_EQ(state.ticketSet.header, wheel.header);
}

TEST_F(WheelCatalogTest, HelpOpensItsTopic) {
  WheelCatalogDialog dialog(state, clips);
  FakeHelpViewer help;
  dialog.Help(help);
  EXPECT_EQ(help.shown, (std::vector<int>{258}));
}

}  // namespace
}  // namespace pelmora
