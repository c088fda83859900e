// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Checks how the program state is saved to and restored from the seven lines of pelmora.ini:
// database name, cold pick, hot pick, statistics, ticket path, window placement and sound switch.
// Tests either write the file by hand and read it into a state, or save a state and compare the
// text, all inside a temporary program folder. Date takes month, day, year as the file shows them
// and reorders them into the record's year, day, month. Several tests start from a fresh state, so
// that a value left by an earlier read can't pass for one just read.
DrawDate Date(int month, int day, int year) {
  return {static_cast<int16_t>(year), static_cast<int8_t>(day), static_cast<int8_t>(month)};
}

// A program folder with a settings file, a database in "data" and a ticket file.
class SettingsTest : public ::testing::Test {
 protected:
  // The files hold just "x", because reading the settings marks a database or ticket set as open
  // when its file is there, without needing valid contents. The 640 by 480 desktop gives the
  // placement 20,20,590,430 that many tests expect.
  void SetUp() override {
    state = MakeProgramState(folder.path());
    state.placement = DefaultPlacement({0, 0, 640, 480});
    folder.Write("data/florida.db6", "x");
    ticketPath = folder.Write("sets/myset.tkt", "x");
  }
  void WriteIni(const std::string& text) { folder.Write("pelmora.ini", text); }
  // Puts a CR before each LF, so that one expected text can be tested with both line ends.
  static std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  }

  testing::TempFolder folder;
  ProgramState state;
  std::string ticketPath;
};

TEST_F(SettingsTest, FirstStartKeepsTheDefaultsAndWritesNullLines) {
  EXPECT_EQ(state.placement, (WindowPlacement{20, 20, 590, 430}));
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_EQ(state.soundOn, 1);
  EXPECT_EQ(state.placement, (WindowPlacement{20, 20, 590, 430}));
  EXPECT_EQ(state.statistics.mode, 0);

  ASSERT_TRUE(WriteSettings(state));
  // The last line has no line end after it, and placement and sound are written even when nothing
  // is open.
  EXPECT_EQ(folder.Read("pelmora.ini"), "NULL\nNULL\nNULL\nNULL\nNULL\n20,20,590,430\n1");
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileCountsAsNoFile) {
  // Writing a file below this name turns pelmora.ini itself into a folder, which can't be read as
  // settings.
  folder.Write("pelmora.ini/inside", "x");
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.soundOn, 1);
  EXPECT_EQ(state.placement, (WindowPlacement{20, 20, 590, 430}));
}

TEST_F(SettingsTest, DefaultPlacementInsetsTheDesktop) {
  // The origin moves in by 20 and the size shrinks by 50 each way: 10 + 20 = 30, 30 + 20 = 50,
  // 1920 - 50 = 1870, 1080 - 50 = 1030.
  EXPECT_EQ(DefaultPlacement({10, 30, 1920, 1080}), (WindowPlacement{30, 50, 1870, 1030}));
}

TEST_F(SettingsTest, WritesEveryLineWithADatabaseAndTicketsOpen) {
  state.databaseOpen = 1;
  state.database.fileName = "florida.db6";
  state.coldPick = {0, Date(2, 24, 96), Date(1, 3, 96)};
  state.hotPick = {1, Date(2, 24, 96), Date(6, 3, 95)};
  // Mode 2 does not reach the file: the last field of the statistics line is useBonus, whereas on
  // the pick lines it is the mode. The year 5 is written as "05".
  state.statistics = {2, Date(12, 31, 99), Date(6, 3, 5)};
  state.useBonus = 1;
  state.ticketFileOpen = 1;
  state.ticketSet.path = ticketPath;
  state.soundOn = 0;
  ASSERT_TRUE(WriteSettings(state));
  EXPECT_EQ(folder.Read("pelmora.ini"),
            "florida.db6\n02/24/96,01/03/96,0\n02/24/96,06/03/95,1\n12/31/99,06/03/05,1\n" +
                ticketPath + "\n20,20,590,430\n0");

  // Option dates never set are written as zeros and read back as such.
  state.coldPick = {};
  ASSERT_TRUE(WriteSettings(state));
  // The line ends on both sides of the pattern make it match a whole line.
  EXPECT_NE(folder.Read("pelmora.ini").find("\n00/00/00,00/00/00,0\n"), std::string::npos);
}

TEST_F(SettingsTest, ReadsBackWhatItWroteWithEitherLineEnd) {
  ProgramState saved = MakeProgramState(folder.path());
  saved.databaseOpen = 1;
  saved.database.fileName = "florida.db6";
  saved.coldPick = {1, Date(2, 24, 96), Date(1, 3, 96)};
  // Year 0 must survive the round trip as "00", just as the negative placement below must keep its
  // sign.
  saved.hotPick = {0, Date(3, 1, 0), Date(6, 3, 95)};
  saved.statistics = {0, Date(12, 31, 99), Date(6, 3, 95)};
  saved.useBonus = 1;
  saved.ticketFileOpen = 1;
  saved.ticketSet.path = ticketPath;
  saved.placement = {-4, 7, 800, 600};
  saved.soundOn = 0;
  const std::string text = FormatSettings(saved);

  for (const std::string& file : {text, WithCrLf(text)}) {
    ProgramState read = MakeProgramState(folder.path());
    WriteIni(file);
    ReadSettings(read);
    EXPECT_EQ(read.databaseOpen, 1);
    EXPECT_EQ(read.database.fileName, "florida.db6");
    EXPECT_EQ(read.coldPick, saved.coldPick);
    EXPECT_EQ(read.hotPick, saved.hotPick);
    EXPECT_EQ(read.statistics.endDate, Date(12, 31, 99));
    EXPECT_EQ(read.statistics.endDate.year, 99);
    EXPECT_EQ(read.statistics.startDate, saved.statistics.startDate);
    EXPECT_EQ(read.useBonus, 1);
    EXPECT_EQ(read.statistics.mode, 2);  // marks the statistics record, whatever was saved
    EXPECT_EQ(read.ticketFileOpen, 1);
    EXPECT_EQ(read.ticketSet.path, ticketPath);
    EXPECT_EQ(read.placement, saved.placement);
    EXPECT_EQ(read.soundOn, 0);
    // Saving what was read gives the LF text again, even when the file read had CR LF.
    EXPECT_EQ(FormatSettings(read), text);
  }
}

TEST_F(SettingsTest, AMissingDatabaseSkipsTheOptionLinesButNotTheRest) {
  WriteIni("deleted.db6\n02/24/96,01/03/96,1\n02/24/96,06/03/95,1\n02/24/96,06/03/95,1\n" +
           ticketPath + "\n5,6,700,500\n0");
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.coldPick, PickOptions{});
  EXPECT_EQ(state.hotPick, PickOptions{});
  EXPECT_EQ(state.statistics, StatsOptions{});
  EXPECT_EQ(state.useBonus, 0);
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_EQ(state.placement, (WindowPlacement{5, 6, 700, 500}));
  EXPECT_EQ(state.soundOn, 0);
}

TEST_F(SettingsTest, NullDatabaseLinesWithATicketPathReopenTheTicketsOnly) {
  WriteIni("NULL\r\nNULL\r\nNULL\r\nNULL\r\n" + ticketPath + "\r\n20,20,590,430\r\n1");
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_EQ(state.statistics.mode, 0);
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_EQ(state.ticketSet.path, ticketPath);

  // "NULL" on line 5 names a file that is not there.
  WriteIni("NULL\nNULL\nNULL\nNULL\nNULL\n20,20,590,430\n1");
  // This reads into the same state, whose ticket flag is 1 from the first read, so the reader has
  // to clear the flag and not merely leave it unset.
  ReadSettings(state);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_EQ(state.ticketSet.path, "NULL");
}

TEST_F(SettingsTest, RelativeTicketPathsAreTakenInTheProgramFolderAndKeptWhole) {
  // The path is 109 characters long, to show that long names are not cut.
  const std::string longName = "sets/" + std::string(100, 'l') + ".tkt";
  folder.Write(longName, "x");
  for (const std::string& path : {std::string("sets/myset.tkt"), longName}) {
    WriteIni("NULL\nNULL\nNULL\nNULL\n" + path + "\n20,20,590,430\n1");
    ProgramState read = MakeProgramState(folder.path());
    ReadSettings(read);
    EXPECT_EQ(read.ticketFileOpen, 1) << path;
    // The path stays relative in the state, although the file is looked up in the program folder.
    EXPECT_EQ(read.ticketSet.path, path);
  }
  // The database name is looked up in the database folder of the program folder.
  WriteIni(std::string(90, 'd') + ".db6\n");
  folder.Write("data/" + std::string(90, 'd') + ".db6", "x");
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.database.fileName, std::string(90, 'd') + ".db6");
}

TEST_F(SettingsTest, ALineThatDoesNotReadWholeChangesNothing) {
  const PickOptions cold{0, Date(2, 24, 96), Date(1, 3, 96)};
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // lines 2, 3, 4, 6 and 7
    bool coldRead, hotRead, statsRead, placementRead, soundRead;
  };
  // The first row shows what is accepted: single digits, blanks before a number and text after the
  // last value. The other rows break lines by a missing value, letters, a wrong separator or a
  // three-digit month, while "+0" still reads as a sound value of 0.
  const std::vector<Case> cases = {
      {"all read", {"02/24/96,01/03/96,0", "1/2/3,4/5/6,1", " 2/ 4/96, 1/ 3/96,1 trailing", "1,2,3,4", "0"},
       true, true, true, true, true},
      {"value missing", {"02/24/96,01/03/96", "1/2/3,4/5/6,1", "x", "1,2,3", ""},
       false, true, false, false, false},
      {"bad date field", {"02/xx/96,01/03/96,0", "1/2/3,4/5/6,", "02/24/96;01/03/96,1", "1,2,3,four", "on"},
       false, false, false, false, false},
      {"three digits in a two-digit field", {"102/24/96,01/03/96,0", "1/2/3,4/5/6,1", "", "", "+0"},
       false, true, false, false, true},
  };
  for (const auto& c : cases) {
    ProgramState read = MakeProgramState(folder.path());
    // Placement 9,9,9,9 and sound 5 occur in none of the cases, so finding them afterwards proves
    // that the line changed nothing.
    read.placement = {9, 9, 9, 9};
    read.soundOn = 5;
    WriteIni("florida.db6\n" + c.lines[0] + "\n" + c.lines[1] + "\n" + c.lines[2] + "\nNULL\n" + c.lines[3] +
             "\n" + c.lines[4]);
    ReadSettings(read);
    ASSERT_EQ(read.databaseOpen, 1) << c.name;
    // A line counts as a whole: "02/24/96,01/03/96" has two good dates but no mode, and neither
    // date is kept.
    EXPECT_EQ(read.coldPick, c.coldRead ? cold : PickOptions{}) << c.name;
    EXPECT_EQ(read.hotPick, c.hotRead ? (PickOptions{1, Date(1, 2, 3), Date(4, 5, 6)}) : PickOptions{})
        << c.name;
    EXPECT_EQ(read.statistics.endDate, c.statsRead ? Date(2, 4, 96) : DrawDate{}) << c.name;
    EXPECT_EQ(read.useBonus, c.statsRead ? 1 : 0) << c.name;
    // The mode becomes 2 once the database is open, even if the statistics line can't be read.
    EXPECT_EQ(read.statistics.mode, 2) << c.name;
    EXPECT_EQ(read.placement, c.placementRead ? (WindowPlacement{1, 2, 3, 4}) : (WindowPlacement{9, 9, 9, 9}))
        << c.name;
    EXPECT_EQ(read.soundOn, c.soundRead ? 0 : 5) << c.name;
  }
}

TEST_F(SettingsTest, ModeAndBonusSwitchOtherThanOneReadAsZero) {
  for (const char* value : {"7", "-1", "2", "0"}) {
    ProgramState read = MakeProgramState(folder.path());
    const std::string v = value;
    WriteIni("florida.db6\n02/24/96,01/03/96," + v + "\n02/24/96,01/03/96," + v + "\n02/24/96,01/03/96," + v +
             "\n");
    ReadSettings(read);
    EXPECT_EQ(read.coldPick.mode, 0) << value;
    EXPECT_EQ(read.hotPick.mode, 0) << value;
    EXPECT_EQ(read.useBonus, 0) << value;
    // The date shows that the line was accepted; otherwise a mode of 0 could simply be the default
    // of a refused line.
    EXPECT_EQ(read.coldPick.endDate, Date(2, 24, 96)) << value;
  }
}

// Values that would not come back the same from the next save: a name read
// past a NUL (the save writes it only up to the NUL), a CR before the line
// end (the save writes LF alone), a signed date field ("-1/01/96" is written
// "0-1/01/96", which the next start refuses).
TEST_F(SettingsTest, ReadsOnlyWhatTheNextSaveWritesBackTheSame) {
  using namespace std::string_literals;
  // The s suffix gives strings that keep their length; as plain literals they would end at the
  // first NUL and the rest of the file would be lost.
  WriteIni("florida.db6\0other.db6\n-1/01/96,01/03/96,1\n+2/24/96,01/03/96,1\n02/24/96,01/03/96,1\n"s +
           ticketPath + "\0tail\r\r\n1,2,3,4\n0"s);
  ReadSettings(state);
  EXPECT_EQ(state.database.fileName, "florida.db6");
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.coldPick, PickOptions{});
  EXPECT_EQ(state.hotPick, PickOptions{});
  EXPECT_EQ(state.statistics.endDate, Date(2, 24, 96));
  EXPECT_EQ(state.ticketSet.path, ticketPath);
  EXPECT_EQ(state.ticketFileOpen, 1);

  // Saves the cleaned values and reads them into a new state, which must match the first in every
  // compared field and in its formatted text.
  ASSERT_TRUE(WriteSettings(state));
  ProgramState again = MakeProgramState(folder.path());
  ReadSettings(again);
  EXPECT_EQ(again.database.fileName, state.database.fileName);
  EXPECT_EQ(again.statistics, state.statistics);
  EXPECT_EQ(again.ticketSet.path, state.ticketSet.path);
  EXPECT_EQ(FormatSettings(again), FormatSettings(state));

  WriteIni("florida.db6\r\r\nNULL\n");
  ProgramState crs = MakeProgramState(folder.path());
  ReadSettings(crs);
  EXPECT_EQ(crs.database.fileName, "florida.db6");
  EXPECT_EQ(crs.databaseOpen, 1);
}

TEST_F(SettingsTest, MissingLinesLeaveTheirValuesAlone) {
  state.soundOn = 1;
  // The file ends after the cold pick, so hot pick, statistics, tickets, placement and sound have
  // no line at all.
  WriteIni("florida.db6\n02/24/96,01/03/96,1\n");
  ReadSettings(state);
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.coldPick.mode, 1);
  EXPECT_EQ(state.hotPick, PickOptions{});
  EXPECT_EQ(state.statistics.mode, 2);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_EQ(state.placement, (WindowPlacement{20, 20, 590, 430}));
  EXPECT_EQ(state.soundOn, 1);
}

TEST_F(SettingsTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  WriteIni("NULL\nNULL\nNULL\nNULL\nNULL\n1,1,1,1\n0");
  // The program folder named here does not exist, and WriteSettings reports failure instead of
  // creating it.
  ProgramState elsewhere = MakeProgramState(folder.File("no such folder"));
  EXPECT_FALSE(WriteSettings(elsewhere));
  EXPECT_EQ(folder.Read("pelmora.ini"), "NULL\nNULL\nNULL\nNULL\nNULL\n1,1,1,1\n0");
}

}  // namespace
}  // namespace pelmora
