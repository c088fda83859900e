// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings read set against a database: skipped, refused with their
// line, or added; and a new database of the file's sizes.
#include "history/draw_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/draw_date.h"
#include "history/draw_database.h"
#include "support/draws.h"

namespace pelmora {
namespace {

using testing::Date;
using testing::Draw;

// The order is kept, so one comparison against a full list catches a refusal that is absent, extra
// or out of place.
std::vector<std::string> Reasons(const std::vector<ImportProblem>& problems) {
  std::vector<std::string> reasons;
  for (const ImportProblem& p : problems) reasons.push_back(p.reason);
  return reasons;
}

DrawFileHints PickSize(int n) {
  DrawFileHints hints;
  hints.pickSize = n;
  return hints;
}

// Both drawings are stored newest first, 01/10/00 before 12/30/99, with the year as two digits.
// The argument sets the flag and the values together: without a bonus every record holds 0.
DrawDatabase SixOf49(bool bonus) {
  DrawDatabase db;
  db.name = "Six";
  db.kind = 6;
  db.numbersInLotto = 49;
  db.hasBonus = bonus ? 1 : 0;
  db.draws = {Draw(Date(1, 10, 0), {1, 2, 3, 4, 5, 6}, bonus ? 7 : 0),
              Draw(Date(12, 30, 99), {11, 12, 13, 14, 15, 16}, bonus ? 17 : 0)};
  return db;
}

TEST(DrawImport, SkipsWhatTheDatabaseHoldsAndRefusesWhatItCannotHold) {
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,N1,N2,N3,N4,N5,N6,Bonus\n"
                           "2000-01-10,6,5,4,3,2,1,8\n"        // held, numbers in another order
                           "1999-12-30,11,12,13,14,15,17,9\n"  // another drawing on a date held
                           "2000-01-17,1,2,3,4,5,50,9\n"       // above 49
                           "2000-01-24,1,2,3,4,5,5,9\n"        // 5 twice
                           "2000-01-31,1,2,3,4,5,6,6\n"        // a bonus equal to a number: a second drum
                           "2000-02-07,1,2,3,4,5,6,50\n"       // bonus above 49
                           "2000-02-14,21,22,23,24,25,26,0\n"  // bonus not known: kept
                           "1999-12-23,31,32,33,34,35,36,37\n"
                           "2000-02-14,26,25,24,23,22,21,0\n"  // the same drawing again
                           "2000-02-14,41,42,43,44,45,46,1\n",  // another on the same date
                           {}, reading));
  DrawDatabase db = SixOf49(true);
  const ImportPlan plan = PlanImport(db, reading);
  EXPECT_EQ(plan.skipped, 2);
  EXPECT_EQ(Reasons(plan.refused),
            (std::vector<std::string>{
                "Line 3: the database already holds a different drawing dated 12/30/99.",
                "Line 4: the number 50 is above 49, the highest number of the database.",
                "Line 5: the number 5 is drawn twice.",
                "Line 7: the bonus 50 is above 49, the highest number of the database.",
                "Line 11: an earlier line of the file holds a different drawing dated 02/14/00.",
            }));
  ASSERT_EQ(plan.added.size(), 3u);
  EXPECT_EQ(plan.added[0].line, 8u);  // newest first
  EXPECT_EQ(DescribePlan(plan)[0], "Drawings to add: 3.");

  ApplyImport(db, plan);
  EXPECT_EQ(db.changed, 1);
  // The merged list must run newest first across the century: year 0 stands for 2000 and goes
  // before 99, which a plain comparison of the two digits would reverse. The stored 01/10/00 keeps
  // its bonus 7; the file's 8 does not replace it.
  EXPECT_EQ(db.draws, (std::vector<DrawRecord>{Draw(Date(2, 14, 0), {21, 22, 23, 24, 25, 26}, 0),
                                               Draw(Date(1, 31, 0), {1, 2, 3, 4, 5, 6}, 6),
                                               Draw(Date(1, 10, 0), {1, 2, 3, 4, 5, 6}, 7),
                                               Draw(Date(12, 30, 99), {11, 12, 13, 14, 15, 16}, 17),
                                               Draw(Date(12, 23, 99), {31, 32, 33, 34, 35, 36}, 37)}));

  // The same file again adds nothing.
  const ImportPlan again = PlanImport(db, reading);
  EXPECT_TRUE(again.added.empty());
  EXPECT_EQ(again.skipped, 5);
}

TEST(DrawImport, TheFileMustSuitTheDatabase) {
  DrawFileReading fiveNumbers;
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E\n2024-01-05,1,2,3,4,5\n", {}, fiveNumbers));
  DrawFileReading noBonus;
  DrawFileHints sayNoBonus;
  // Six columns with plain names could also be five numbers and a bonus, so both hints are given
  // to settle the reading.
  sayNoBonus.noBonus = true;
  sayNoBonus.pickSize = 6;
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E,F\n2024-01-05,1,2,3,4,5,6\n", sayNoBonus, noBonus));
  // This file lacks a bonus column too, but the wrong count of numbers is the reason given.
  EXPECT_EQ(CheckImportFits(SixOf49(true), fiveNumbers).reason(),
            "The file holds drawings of 5 numbers; the database keeps drawings of 6.");
  EXPECT_EQ(CheckImportFits(SixOf49(true), noBonus).reason(),
            "The database keeps a bonus number with each drawing, but the file has no bonus column.");
  // A game with a second drum needs the file's second-drum numbers:
  // refused, never stopped at the first drawing without a word.
  DrawDatabase twoDrums = SixOf49(false);
  // The bonus is off here, so only the second drum can make the six-number file unfit.
  twoDrums.game.extraCount = 1;
  twoDrums.game.extraHighest = 10;
  twoDrums.game.extraName = "Extra";
  EXPECT_EQ(CheckImportFits(twoDrums, noBonus).reason(),
            "The database's game draws 1 number of its second drum (\"Extra\") with each drawing, but the file has "
            "none.");
  EXPECT_TRUE(PlanImport(twoDrums, noBonus).added.empty());
  // The plan refuses by itself, line by line, even when CheckImportFits was not called first.
  const ImportPlan plan = PlanImport(SixOf49(true), noBonus);
  EXPECT_TRUE(plan.added.empty());
  EXPECT_EQ(Reasons(plan.refused), std::vector<std::string>{"Line 2: the database keeps a bonus number with each "
                                                            "drawing, but the file has no bonus column."});

  // A database without bonus numbers takes the drawings and drops the bonus.
  DrawFileReading withBonus;
  // The bonus 6 equals a drawn number, which does not matter here because it is dropped and stored
  // as 0.
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E,F,Bonus\n2024-01-05,1,2,3,4,5,6,6\n", PickSize(6), withBonus));
  const ImportPlan dropped = PlanImport(SixOf49(false), withBonus);
  ASSERT_EQ(dropped.added.size(), 1u);
  EXPECT_EQ(dropped.added[0].record.bonus, 0);
}

TEST(DrawImport, AFullDatabaseRefusesTheRest) {
  DrawDatabase db;
  db.kind = 5;
  db.numbersInLotto = 39;
  // One place is left free. The first line takes it, and the second must be refused, so the limit
  // has to count the drawings already planned and not just those stored.
  db.draws.assign(kMaxDraws - 1, Draw(Date(1, 1, 96), {1, 2, 3, 4, 5}));
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,A,B,C,D,E\n2024-01-05,1,2,3,4,5\n2024-01-12,1,2,3,4,5\n", {}, reading));
  const ImportPlan plan = PlanImport(db, reading);
  EXPECT_EQ(plan.added.size(), 1u);
  EXPECT_EQ(Reasons(plan.refused),
            std::vector<std::string>{"Line 3: the database is full; it holds at most 32767 drawings."});
}

TEST(DrawImport, ANewDatabaseTakesItsSizesFromTheFile) {
  DrawFileReading reading;
  ASSERT_TRUE(ReadDrawFile("Date,V2,V3,V4,V5,V6,V7,V8\n29/01/2025,1,13,25,30,32,35,2\n3/12/1994,11,17,21,27,28,59,31\n",
                           PickSize(6), reading));
  NewDatabaseSettings settings = SuggestNewDatabase(reading);
  EXPECT_EQ(settings.kind, 6);
  // 59 comes from V7 of the second line; the two bonuses are 2 and 31.
  EXPECT_EQ(settings.numbersInLotto, 59);
  EXPECT_TRUE(settings.hasBonus);
  settings.name = "UK";
  EXPECT_TRUE(CheckNewDatabase(settings));

  // Each row breaks one rule. The lower limit of the highest number follows the pick size: 6 for a
  // pick of 6, 5 for a pick of 5.
  const struct {
    int kind;
    int lotto;
    std::string name;
    std::string reason;
  } refused[] = {
      {8, 49, "UK", "A new database keeps drawings of 5, 6 or 7 numbers, not 8."},
      {6, 5, "UK", "The highest number must be from 6 to 99."},
      {5, 100, "UK", "The highest number must be from 5 to 99."},
      {6, 49, "U\nK", "The name of the database must be one line."},
  };
  for (const auto& c : refused) {
    // The values are matched by position, so reordering the fields of NewDatabaseSettings changes
    // what this and the calls below mean.
    NewDatabaseSettings s{c.name, c.kind, c.lotto, true, {}, {}};
    EXPECT_EQ(CheckNewDatabase(s).reason(), c.reason);
  }
  // Pick 7 and games above 60 are made; a second drum needs its name.
  EXPECT_TRUE(CheckNewDatabase({"Lotto Max", 7, 50, true, {}, {}}));
  EXPECT_TRUE(CheckNewDatabase({"SuperEnalotto", 6, 90, true, {}, {}}));
  // The count and the highest number are set but extraName is not, which is enough for a refusal.
  GameRules unnamed;
  unnamed.extraCount = 1;
  unnamed.extraHighest = 26;
  EXPECT_FALSE(CheckNewDatabase({"Powerball", 5, 69, false, unnamed, {}}));
  // A long name is cut to its first 24 characters, not refused.
  const DrawDatabase db = MakeNewDatabase({"A name longer than twenty-four", 5, 39, false, {}, {}});
  EXPECT_EQ(db.name, "A name longer than twent");
  EXPECT_EQ(db.kind, 5);
  EXPECT_EQ(db.numbersInLotto, 39);
  EXPECT_EQ(db.hasBonus, 0);
  EXPECT_TRUE(db.draws.empty());
}

}  // namespace
}  // namespace pelmora
