// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/temp_folder.h"
#include "support/draws.h"

namespace pelmora {
namespace {

using testing::Date;
using testing::Draw;

// The first 25 columns of a header: the name padded with blanks.
std::string Name25(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

std::vector<DrawDate> DatesOf(const DrawDatabase& db) {
  std::vector<DrawDate> dates;
  for (const DrawRecord& r : db.draws) dates.push_back(r.date);
  return dates;
}

void ExpectSameDatabase(const DrawDatabase& actual, const DrawDatabase& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.kind, expected.kind);
  EXPECT_EQ(actual.numbersInLotto, expected.numbersInLotto);
  EXPECT_EQ(actual.hasBonus, expected.hasBonus);
  EXPECT_EQ(actual.changed, expected.changed);
  EXPECT_EQ(actual.fileName, expected.fileName);
  EXPECT_EQ(actual.folder, expected.folder);
  EXPECT_EQ(actual.draws, expected.draws);
}

// The reader takes any mix of separators (or none) and either line end; the
// writer puts every field back in its one form.
TEST(DatabaseText, ReadsAnySeparatorsAndWritesTheCanonicalForm) {
  const std::string mixed = Name25("Pick Six Test") + " 6 49 4 1\n" +
                            "01/06/96     03-14-22-35-41-49 07\r\n" +
                            "12 30 95 49 02 33 04 05 06 08\r\n" +
                            "  12299509101112131415  \r\n" +
                            "12-/-2295/ 01/02 03-04--05 06-10\n";
  const std::string canonical = Name25("Pick Six Test") + " 6 49 4 1\r\n" +
                                "01/06/96     03-14-22-35-41-49 07\r\n" +
                                "12/30/95     49-02-33-04-05-06 08\r\n" +
                                "12/29/95     09-10-11-12-13-14 15\r\n" +
                                "12/22/95     01-02-03-04-05-06 10";
  DrawDatabase db;
  db.changed = 1;
  ASSERT_TRUE(ParseDatabase(mixed, db)) << ParseDatabase(mixed, db).reason();
  EXPECT_EQ(db.name, "Pick Six Test" + std::string(11, ' '));
  EXPECT_EQ(db.kind, 6);
  EXPECT_EQ(db.numbersInLotto, 49);
  EXPECT_EQ(db.hasBonus, 1);
  EXPECT_EQ(db.changed, 0);
  ASSERT_EQ(db.count(), 4);
  // Numbers keep the order of the file.
  EXPECT_EQ(db.draws[1], Draw(Date(12, 30, 95), {49, 2, 33, 4, 5, 6}, 8));
  EXPECT_EQ(FormatDatabase(db), canonical);

  DrawDatabase again;
  ASSERT_TRUE(ParseDatabase(canonical, again));
  EXPECT_EQ(again.draws, db.draws);
  EXPECT_EQ(FormatDatabase(again), canonical);
}

TEST(DatabaseText, HeaderAndRecordForms) {
  struct Case {
    const char* what;
    DrawDatabase db;
    std::string expected;
  };
  DrawDatabase created;  // as Create writes it: header alone
  created.name = "Test";
  created.kind = 5;
  created.numbersInLotto = 39;
  created.hasBonus = 1;

  DrawDatabase exact = created;
  exact.name = "ABCDEFGHIJKLMNOPQRSTUVWX";
  exact.kind = 6;
  exact.numbersInLotto = 49;
  exact.hasBonus = 0;

  DrawDatabase longName = exact;
  longName.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

  DrawDatabase fiveBonus = created;
  fiveBonus.draws = {Draw(Date(5, 1, 96), {1, 2, 3, 4, 5}, 6)};
  DrawDatabase fivePlain = fiveBonus;
  fivePlain.hasBonus = 0;
  fivePlain.draws[0].bonus = 0;

  const Case cases[] = {
      {"empty database", created, "Test" + std::string(21, ' ') + " 5 39 0 1"},
      {"name of 24 characters", exact, "ABCDEFGHIJKLMNOPQRSTUVWX  6 49 0 0"},
      {"longer name is cut", longName, "ABCDEFGHIJKLMNOPQRSTUVWX  6 49 0 0"},
      {"pick 5 with bonus", fiveBonus, Name25("Test") + " 5 39 1 1\r\n05/01/96     01-02-03-04-05 06"},
      {"pick 5 without bonus", fivePlain, Name25("Test") + " 5 39 1 0\r\n05/01/96     01-02-03-04-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDatabase(c.db), c.expected) << c.what;
  }
}

// The save writes the name up to a NUL: the reader takes it the same way,
// the rest of the 24 columns as blanks, so a read and a save keep the file.
TEST(DatabaseText, ANulEndsTheNameAsTheSaveWouldWriteIt) {
  DrawDatabase db;
  const std::string text = std::string("Lotto\0garbage after nul ", 25) + " 6 49 0 0";
  ASSERT_TRUE(ParseDatabase(text, db));
  EXPECT_EQ(db.name, Name25("Lotto").substr(0, 24));
  const std::string saved = FormatDatabase(db);
  EXPECT_EQ(saved, Name25("Lotto") + " 6 49 0 0");
  DrawDatabase again;
  ASSERT_TRUE(ParseDatabase(saved, again));
  EXPECT_EQ(again.name, db.name);
}

// A pick-7 game with a bonus: the writer appends the bonus, and the reader
// takes it back so that nothing is lost; a line without it still reads.
TEST(DatabaseText, PickSevenBonusSurvivesARoundTrip) {
  DrawDatabase db;
  db.name = "Seven";
  db.kind = 7;
  db.numbersInLotto = 47;
  db.hasBonus = 1;
  db.draws = {Draw(Date(2, 9, 1), {1, 2, 3, 4, 5, 6, 7}, 9)};
  DrawDatabase back;
  ASSERT_TRUE(ParseDatabase(FormatDatabase(db), back));
  EXPECT_EQ(back.draws, db.draws);

  ASSERT_TRUE(ParseDatabase(Name25("Seven") + " 7 47 1 1\r\n02/09/01     01-02-03-04-05-06-07", back));
  EXPECT_EQ(back.draws[0], Draw(Date(2, 9, 1), {1, 2, 3, 4, 5, 6, 7}, 0));
}

TEST(DatabaseText, DamagedTextIsRefusedAndTheTableStaysAsItWas) {
  const std::string six = Name25("Six");
  struct Case {
    std::string text;
    std::string reason;  // part of the reason
  };
  const Case cases[] = {
      {"", "first line"},
      {"Six 6 49 0 0", "first line"},
      {six + " 6 49 x 0", "first line"},
      {six + " 6 49 0", "first line"},
      {six + " 6 49 0 0 3", "first line"},
      {six + " 6 49 -1 0", "first line"},
      {six + " 4 49 0 0", "draws 4 numbers"},
      {six + " 8 49 0 0", "draws 8 numbers"},
      {six + " 6 49 0 2", "bonus flag 2"},
      {six + " 6 49 32768 0", "counts 32768 drawings"},
      {six + " 6 61 0 0", "go up to 61"},
      {six + " 6 49 2 0\r\n01/06/96     01-02-03-04-05-06", "line 3"},
      {six + " 6 49 1 0\r\n", "line 2"},
      {six + " 6 49 2 0\r\n\r\n01/06/96     01-02-03-04-05-06", "line 2"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-06-07", "line 2 holds 20 digits"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-106", "line 2"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-06 07", "line 2"},
      {six + " 6 49 1 1\r\n01/06/96     01-02-03-04-05-06", "line 2"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05", "line 2"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-0x", "line 2"},
      {six + " 6 49 1 0\r\n01/06/96\t01-02-03-04-05-06", "line 2"},
      {six + " 6 49 2 0\r\n01/06/96     01-02-03-04-05-06\r\n13/06/96     01-02-03-04-05-06",
       "line 3 gives the month 13"},
      {six + " 6 49 1 0\r\n00/06/96     01-02-03-04-05-06", "month 0"},
      {six + " 6 49 1 0\r\n01/32/96     01-02-03-04-05-06", "day 32"},
      {six + " 6 49 1 0\r\n01/00/96     01-02-03-04-05-06", "day 0"},
      // A drawing the count leaves out would be lost by the next save.
      {six + " 6 49 0 0\r\n01/06/96     01-02-03-04-05-06", "line 2 holds a drawing beyond the 0"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-06\r\n\r\n01/13/96     01-02-03-04-05-06",
       "line 4"},
      {six + " 6 5 0 0", "go up to 5, fewer than the 6"},
      // Numbers the game cannot draw, or one drawn twice, would be counted.
      {six + " 6 49 1 1\r\n01/06/96     00-99-22-35-41-49 99", "line 2 gives the number 0, where 1 to 49 are"},
      {six + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-50", "line 2 gives the number 50, where 1 to 49 are"},
      {six + " 6 49 2 1\r\n01/13/96     01-02-03-04-05-06 07\r\n01/06/96     03-03-03-03-03-03 03",
       "line 3 gives the number 3 twice"},
      {six + " 6 49 1 1\r\n01/06/96     01-02-03-04-05-06 50",
       "line 2 gives the bonus 50, where 1 to 49 are possible (00 when it is not known)"},
      {Name25("Seven") + " 7 47 1 1\r\n02/09/01     01-02-03-04-05-06-07 48", "line 2 gives the bonus 48"},
  };
  DrawDatabase before;
  before.name = "Previous";
  before.kind = 5;
  before.numbersInLotto = 39;
  before.hasBonus = 1;
  before.changed = 1;
  before.fileName = "old.db5";
  before.draws = {Draw(Date(4, 1, 97), {1, 2, 3, 4, 5}, 6)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DrawDatabase db = before;
    const Status status = ParseDatabase(c.text, db);
    ASSERT_FALSE(status);
    EXPECT_NE(status.reason().find(c.reason), std::string::npos) << status.reason();
    ExpectSameDatabase(db, before);
  }
}

// A bonus of 00 is one that is not known; a bonus equal to a number drawn
// comes from a drum of its own. Both are read as they stand.
TEST(DatabaseText, AnUnknownBonusAndABonusAmongTheNumbersAreRead) {
  DrawDatabase db;
  const std::string text = Name25("Six") + " 6 49 2 1\r\n01/13/96     01-02-03-04-05-49 00\r\n" +
                           "01/06/96     01-02-03-04-05-06 06";
  ASSERT_TRUE(ParseDatabase(text, db)) << ParseDatabase(text, db).reason();
  EXPECT_EQ(db.draws[0].bonus, 0);
  EXPECT_EQ(db.draws[1].bonus, 6);
  EXPECT_EQ(FormatDatabase(db), text);
}

// Some editors start a file with a UTF-8 byte-order mark: the name does not
// take it, also a name of the full 24 characters; the save leaves it out.
// A name in another code page is kept byte for byte.
TEST(DatabaseText, AByteOrderMarkIsNotPartOfTheNameAndOtherBytesAreKept) {
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWX";
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase("\xEF\xBB\xBF" + full + "  6 49 0 0", db));
  EXPECT_EQ(db.name, full);
  EXPECT_EQ(FormatDatabase(db), full + "  6 49 0 0");

  const std::string cp1252 = Name25("Num\xe9ro \xff") + " 6 49 0 0";
  ASSERT_TRUE(ParseDatabase(cp1252, db));
  EXPECT_EQ(db.name.substr(0, 8), "Num\xe9ro \xff");
  EXPECT_EQ(FormatDatabase(db), cp1252);
}

TEST(DatabaseText, ALastLineEndAndBlankLinesAfterTheCountAreAccepted) {
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase(Name25("Six") + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-06\r\n", db));
  EXPECT_EQ(db.count(), 1);
  ASSERT_TRUE(ParseDatabase(Name25("Six") + " 6 49 1 0\r\n01/06/96     01-02-03-04-05-06\r\n  \r\n\r\n", db));
  EXPECT_EQ(db.count(), 1);
}

TEST(DatabaseTable, HoldsAtMostTheLargestCount) {
  DrawDatabase db;
  db.name = "Full";
  db.kind = 5;
  db.numbersInLotto = 39;
  db.draws.assign(kMaxDraws, Draw(Date(1, 1, 96), {1, 2, 3, 4, 5}));
  DrawDatabase read;
  ASSERT_TRUE(ParseDatabase(FormatDatabase(db), read));
  EXPECT_EQ(read.count(), kMaxDraws);

  const Status full = AppendDraw(read, Draw(Date(1, 2, 96), {6, 7, 8, 9, 10}));
  EXPECT_FALSE(full);
  EXPECT_NE(full.reason().find("full"), std::string::npos);
  EXPECT_EQ(read.count(), kMaxDraws);
  EXPECT_EQ(read.changed, 0);

  read.draws.push_back(read.draws.front());  // more than a file can say
  const Status write = WriteDatabase(read, "/nonexistent");
  EXPECT_FALSE(write);
  EXPECT_NE(write.reason().find("32767"), std::string::npos);
}

// Drawings added and removed here go onto the table another program left,
// one for one, whatever it added or removed meanwhile.
TEST(DatabaseTable, CarryChangesMakesTheChangesOnWhatTheFileNowHolds) {
  const auto on = [](int8_t day, int16_t first) {
    DrawRecord record;
    record.date = DrawDate{96, day, 1};
    record.numbers = {first, 2, 3, 4, 5, 6, 0};
    return record;
  };
  const DrawRecord a = on(3, 1), b = on(10, 1), c = on(17, 1), twin = on(3, 1), other = on(3, 7);
  // Here: `a` (one of two equal drawings) deleted, `c` added; there: `b` and
  // `other` added.
  const std::vector<DrawRecord> base = {a, twin};
  const std::vector<DrawRecord> here = {c, a};
  const std::vector<DrawRecord> onDisk = {b, a, twin, other};
  EXPECT_EQ(CarryChanges(base, here, onDisk), (std::vector<DrawRecord>{c, b, other, a})) << "sorted as SortNewestFirst sorts";
  // A drawing deleted here that the other program deleted too stays gone.
  EXPECT_EQ(CarryChanges({a, b}, {b}, {b}), (std::vector<DrawRecord>{b}));
}

TEST(DatabaseTable, AppendAndRemove) {
  DrawDatabase db;
  db.kind = 5;
  const DrawRecord a = Draw(Date(1, 1, 96), {1, 2, 3, 4, 5});
  const DrawRecord b = Draw(Date(1, 8, 96), {6, 7, 8, 9, 10});
  const DrawRecord c = Draw(Date(1, 15, 96), {11, 12, 13, 14, 15});
  for (const DrawRecord& r : {a, b, c}) ASSERT_TRUE(AppendDraw(db, r));
  EXPECT_EQ(db.changed, 1);
  EXPECT_EQ(db.draws, (std::vector<DrawRecord>{a, b, c}));

  db.changed = 0;
  RemoveDraw(db, 1);
  EXPECT_EQ(db.draws, (std::vector<DrawRecord>{a, c}));
  EXPECT_EQ(db.changed, 1);

  db.changed = 0;
  RemoveDraw(db, 2);  // no such drawing
  RemoveDraw(db, -1);
  EXPECT_EQ(db.draws, (std::vector<DrawRecord>{a, c}));
  EXPECT_EQ(db.changed, 0);
}

TEST(SortNewestFirst, OrdersAcrossTheYear2000) {
  DrawDatabase db;
  db.kind = 5;
  db.draws = {Draw(Date(12, 31, 99), {1}), Draw(Date(3, 15, 0), {2}), Draw(Date(1, 5, 98), {3}),
              Draw(Date(6, 1, 1), {4}), Draw(Date(12, 24, 99), {5})};
  SortNewestFirst(db);
  EXPECT_EQ(DatesOf(db), (std::vector<DrawDate>{Date(6, 1, 1), Date(3, 15, 0), Date(12, 31, 99),
                                                Date(12, 24, 99), Date(1, 5, 98)}));
  EXPECT_EQ(db.changed, 1);

  // A table already in order is left alone and not marked changed.
  db.changed = 0;
  const std::vector<DrawRecord> sorted = db.draws;
  SortNewestFirst(db);
  EXPECT_EQ(db.draws, sorted);
  EXPECT_EQ(db.changed, 0);
}

// Drawings of one day are not kept in their order: the selection sort's
// swaps move them, and only a strictly later date takes the lead.
TEST(SortNewestFirst, SwapsDrawingsOfOneDayAsTheSelectionSortDoes) {
  DrawDatabase db;
  db.kind = 5;
  db.draws = {Draw(Date(1, 1, 96), {1}), Draw(Date(1, 1, 96), {2}), Draw(Date(2, 1, 96), {3}),
              Draw(Date(2, 1, 96), {4})};
  SortNewestFirst(db);
  std::vector<int> order;
  for (const DrawRecord& r : db.draws) order.push_back(r.numbers[0]);
  EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(db.changed, 1);

  db.draws = {Draw(Date(1, 1, 96), {1}), Draw(Date(1, 1, 96), {2}), Draw(Date(2, 1, 96), {3})};
  SortNewestFirst(db);
  order.clear();
  for (const DrawRecord& r : db.draws) order.push_back(r.numbers[0]);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(FindDrawRange, SlicesTheNewestFirstTable) {
  DrawDatabase db;
  db.kind = 5;
  // Newest first, across the year 2000, two drawings on 01/03/00.
  db.draws = {Draw(Date(1, 10, 0), {1}), Draw(Date(1, 3, 0), {2}), Draw(Date(1, 3, 0), {3}),
              Draw(Date(12, 27, 99), {4}), Draw(Date(12, 20, 99), {5})};
  struct Case {
    const char* what;
    DrawDate end;
    DrawDate start;
    int first;
    int limit;
  };
  const Case cases[] = {
      {"whole table", Date(1, 10, 0), Date(12, 20, 99), 0, 5},
      {"only the first drawing of the start day", Date(1, 9, 0), Date(1, 3, 0), 1, 2},
      {"start day without drawing", Date(1, 3, 0), Date(12, 28, 99), 1, 3},
      {"end after the newest", Date(6, 1, 0), Date(12, 27, 99), 0, 4},
      {"start before the oldest runs to the end", Date(1, 10, 0), Date(1, 1, 90), 0, 5},
      {"end before the oldest is empty", Date(12, 1, 99), Date(1, 1, 90), 5, 5},
      {"start after end is empty", Date(12, 27, 99), Date(1, 10, 0), 3, 1},
      {"no dates", DrawDate{}, DrawDate{}, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawRange range = FindDrawRange(db, c.end, c.start);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.limit, c.limit);
    EXPECT_EQ(range.size(), c.limit > c.first ? c.limit - c.first : 0);
  }
  EXPECT_TRUE(FindDrawRange(DrawDatabase{}, Date(1, 1, 0), Date(1, 1, 90)).empty());
}

TEST(DatabaseFile, ResolvesThePathAndWritesAndReadsBack) {
  testing::TempFolder program;
  DrawDatabase db;
  db.name = "Files";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.fileName = "lotto.db6";
  EXPECT_EQ(DatabasePath(db, program.path()), program.path() + "/data/lotto.db6");

  // The data folder is missing: the failure names the file.
  const Status missingFolder = WriteDatabase(db, program.path());
  ASSERT_FALSE(missingFolder);
  EXPECT_NE(missingFolder.reason().find(program.path() + "/data/lotto.db6"), std::string::npos);

  program.Write("data/lotto.db6", "old");
  db.draws = {Draw(Date(3, 2, 96), {1, 2, 3, 4, 5, 6})};
  ASSERT_TRUE(WriteDatabase(db, program.path()));
  EXPECT_EQ(program.Read("data/lotto.db6"), Name25("Files") + " 6 49 1 0\r\n03/02/96     01-02-03-04-05-06");

  DrawDatabase read;
  read.fileName = "lotto.db6";
  ASSERT_TRUE(ReadDatabase(read, program.path()));
  EXPECT_EQ(read.draws, db.draws);

  // A table the reader would refuse is not written: the file stays as it was.
  DrawDatabase wrong = db;
  wrong.draws.push_back(Draw(Date(3, 9, 96), {1, 2, 3, 4, 5, 50}));
  const Status refused = WriteDatabase(wrong, program.path());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "The file \"" + program.path() +
                                  "/data/lotto.db6\" was not written: the history database is not whole: line 3 "
                                  "gives the number 50, where 1 to 49 are possible.");
  EXPECT_EQ(program.Read("data/lotto.db6"), Name25("Files") + " 6 49 1 0\r\n03/02/96     01-02-03-04-05-06");

  // A full path is used as it is.
  DrawDatabase full;
  full.fileName = program.File("data/lotto.db6");
  full.folder = "elsewhere";
  EXPECT_EQ(DatabasePath(full, "/unused"), full.fileName);
  ASSERT_TRUE(ReadDatabase(full, "/unused"));
  EXPECT_EQ(full.draws, db.draws);
  full.folder.clear();
  full.fileName = "top.db6";
  EXPECT_EQ(DatabasePath(full, program.path()), program.path() + "/top.db6");
}

TEST(DatabaseFile, RefusedFileNamesItselfAndKeepsTheOpenTable) {
  testing::TempFolder program;
  DrawDatabase db;
  db.name = "Open";
  db.kind = 5;
  db.draws = {Draw(Date(1, 1, 96), {1, 2, 3, 4, 5})};
  const DrawDatabase before = db;

  db.fileName = "missing.db6";
  Status status = ReadDatabase(db, program.path());
  ASSERT_FALSE(status);
  EXPECT_NE(status.reason().find("missing.db6"), std::string::npos);
  EXPECT_EQ(db.draws, before.draws);
  EXPECT_EQ(db.name, before.name);

  db.fileName = program.Write("data/short.db6", Name25("Short") + " 6 49 3 0\r\n01/06/96     01-02-03-04-05-06");
  status = ReadDatabase(db, program.path());
  ASSERT_FALSE(status);
  EXPECT_NE(status.reason().find("short.db6"), std::string::npos);
  EXPECT_NE(status.reason().find("line 3"), std::string::npos);
  EXPECT_EQ(db.draws, before.draws);
  EXPECT_EQ(db.name, before.name);
}

}  // namespace
}  // namespace pelmora
