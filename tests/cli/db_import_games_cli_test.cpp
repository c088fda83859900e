// SPDX-License-Identifier: GPL-3.0-or-later
// db import of the games with a second drum or above 60 numbers: files
// written here from known drawings in the operators' layouts import in one
// step, and the database holds exactly those drawings, newest first.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "history/draw_database.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::RunCli;

// Makes drawings with a seeded generator, writes them as CSV in several layouts, imports them
// through the command line and compares the database with what was made. The drawings run oldest
// first and their numbers are sorted, and later steps lean on both: back() is the newest drawing
// or the highest number. Where a game changed, a callback picks the ranges by date, the test
// splits the drawings at the same date, and each half is expected in the database of its era.
// Years carry the century here and lose it in the comparison.
struct Known {
  int year = 0;  // with the century
  int month = 0;
  int day = 0;
  std::vector<int> numbers;  // ascending
  std::vector<int> extra;    // ascending
  int bonus = 0;
};

// What one drawing is taken from: kind numbers of 1 to highest, and extraCount of 1 to
// extraHighest from a second drum. With a bonus, highest must be above kind, as the bonus is one
// more ball of the first drum. The tests fill this by position, so the order of the fields
// matters.
struct Ranges {
  int kind = 5;
  int highest = 69;
  int extraCount = 1;
  int extraHighest = 26;
  bool bonus = false;
};

// Year, month and day as one number that orders like the date: April 8, 2025 is 20250408.
int Key(int y, int m, int d) { return y * 10000 + m * 100 + d; }

// Every fourth year counts as a leap year, which holds from 1901 to 2099 and so for the dates used
// here.
int DaysIn(int y, int m) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && y % 4 == 0 ? 29 : k[m - 1];
}

// Drawings every three or four days from the date given, oldest first; the
// ranges of each drawing from `rangesOn` (a game that changed).
template <typename RangesOn>
std::vector<Known> Drawings(int count, int y, int m, int d, unsigned seed, RangesOn rangesOn) {
  // A seed repeats the same drawings with the same library. How std::shuffle uses the generator is
  // up to the library, so the tests work out what they expect from the drawings themselves.
  std::mt19937 rng(seed);
  std::vector<Known> drawings;
  for (int i = 0; i < count; ++i) {
    // Asked before the date moves on, so the ranges are those of the day of this drawing.
    const Ranges r = rangesOn(Key(y, m, d));
    Known k{y, m, d, {}, {}, 0};
    // The balls from 1 to highest, shuffled; taking the first kind of them gives numbers without
    // repeats.
    std::vector<int> pool(static_cast<size_t>(r.highest));
    for (int n = 0; n < r.highest; ++n) pool[static_cast<size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    k.numbers.assign(pool.begin(), pool.begin() + r.kind);
    std::sort(k.numbers.begin(), k.numbers.end());
    // The ball after those taken, pool[5] for a kind of 5, so the bonus differs from the numbers.
    // Sorting k.numbers left the pool as it was.
    if (r.bonus) k.bonus = pool[static_cast<size_t>(r.kind)];
    // A drum of its own, so an extra number may equal a main one. An extraCount of 0 leaves extra
    // empty.
    std::vector<int> drum(static_cast<size_t>(r.extraHighest));
    for (int n = 0; n < r.extraHighest; ++n) drum[static_cast<size_t>(n)] = n + 1;
    std::shuffle(drum.begin(), drum.end(), rng);
    k.extra.assign(drum.begin(), drum.begin() + r.extraCount);
    std::sort(k.extra.begin(), k.extra.end());
    drawings.push_back(k);
    // 3 and 4 days in turn, stepped one day at a time to carry over month and year ends: 3 days
    // from December 30 go 31, January 1, January 2 of the next year.
    for (int step = i % 2 == 0 ? 3 : 4; step > 0; --step) {
      if (++d > DaysIn(y, m)) {
        d = 1;
        if (++m > 12) {
          m = 1;
          ++y;
        }
      }
    }
  }
  return drawings;
}

std::string Two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The separator goes in front of each number but the first. {3, 12} with a blank gives "03 12"
// when two is set and "3 12" otherwise; no numbers give an empty text.
std::string Joined(const std::vector<int>& numbers, const char* between, bool two) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : between) + (two ? Two(n) : std::to_string(n));
  return text;
}

std::string UsDate(const Known& k) { return Two(k.month) + "/" + Two(k.day) + "/" + std::to_string(k.year); }

// The open-data layout of the large US files: every number in one cell,
// the second drum's last, a multiplier beside; newest first.
std::string OpenDataFile(const std::vector<Known>& drawings) {
  std::string text = "Draw Date,Winning Numbers,Multiplier\n";
  for (auto k = drawings.rbegin(); k != drawings.rend(); ++k) {
    // The second drum goes after the sorted numbers and is not sorted in with them, so for 5
    // numbers it is number 6 of the cell.
    std::vector<int> all = k->numbers;
    all.insert(all.end(), k->extra.begin(), k->extra.end());
    // The multiplier is worked out from the day and runs from 2 to 5, so it needs no generator:
    // day 7 gives 2 + 3 = 5.
    text += UsDate(*k) + "," + Joined(all, " ", true) + "," + std::to_string(2 + k->day % 4) + "\n";
  }
  return text;
}

// The main numbers in one cell, the second drum in a column of its own.
std::string MegaMillionsFile(const std::vector<Known>& drawings) {
  std::string text = "Draw Date,Winning Numbers,Mega Ball,Multiplier\n";
  for (auto k = drawings.rbegin(); k != drawings.rend(); ++k) {
    // extra[0] needs a second drum of at least one number. The multiplier has a leading zero here,
    // 02 to 05.
    text += UsDate(*k) + "," + Joined(k->numbers, " ", true) + "," + Two(k->extra[0]) + ",0" +
            std::to_string(2 + k->day % 4) + "\n";
  }
  return text;
}

// A column for each number, named for its drum; oldest first.
std::string EuroMillionsFile(const std::vector<Known>& drawings) {
  std::string text = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n";
  for (const Known& k : drawings) {
    // Year-first dates and numbers without leading zeros. The drawings must have two extra numbers
    // to fill the two star columns.
    text += std::to_string(k.year) + "-" + Two(k.month) + "-" + Two(k.day) + "," + Joined(k.numbers, ",", false) +
            "," + Joined(k.extra, ",", false) + "\n";
  }
  return text;
}

// One drum of 90 with the Jolly and the SuperStar of the add-on game.
std::string SuperEnalottoFile(const std::vector<Known>& drawings) {
  std::string text = "Data;N1;N2;N3;N4;N5;N6;Jolly;SuperStar\n";
  for (auto k = drawings.rbegin(); k != drawings.rend(); ++k) {
    // Day first, with semicolons. The last column stays within 1 to 90: day 29 gives 1 + 87 = 88,
    // day 31 gives 1 + 93 % 90 = 4.
    text += Two(k->day) + "/" + Two(k->month) + "/" + std::to_string(k->year) + ";" + Joined(k->numbers, ";", false) +
            ";" + std::to_string(k->bonus) + ";" + std::to_string(1 + k->day * 3 % 90) + "\n";
  }
  return text;
}

// Seven numbers and a bonus.
std::string PickSevenFile(const std::vector<Known>& drawings) {
  std::string text = "Draw Date,N1,N2,N3,N4,N5,N6,N7,Bonus\n";
  for (const Known& k : drawings) text += UsDate(k) + "," + Joined(k.numbers, ",", false) + "," + std::to_string(k.bonus) + "\n";
  return text;
}

DrawDatabase ReadBack(const std::string& path) {
  DrawDatabase db;
  db.fileName = path;
  db.folder.clear();
  // Kept in a variable so that a failure can show the reason.
  const Status read = ReadDatabase(db, "");
  EXPECT_TRUE(read) << read.reason();
  return db;
}

// The database holds exactly the drawings, newest first.
void ExpectHolds(const DrawDatabase& db, std::vector<Known> drawings) {
  // drawings is a copy, so it can be turned round here to match the database's order without
  // touching the caller's list.
  std::reverse(drawings.begin(), drawings.end());
  // Stops before the loop could index past the shorter list. It leaves this function only; the
  // calling test goes on.
  ASSERT_EQ(db.draws.size(), drawings.size());
  for (size_t i = 0; i < drawings.size(); ++i) {
    SCOPED_TRACE(i);
    const Known& k = drawings[i];
    const DrawRecord& r = db.draws[i];
    EXPECT_EQ(FormatDrawDate(r.date), Two(k.month) + "/" + Two(k.day) + "/" + Two(k.year % 100));
    // Compares just the first db.kind entries, and below the first extraCount, as the game decides
    // how many of them count.
    EXPECT_EQ(std::vector<int>(r.numbers.begin(), r.numbers.begin() + db.kind), k.numbers);
    EXPECT_EQ(std::vector<int>(r.extra.begin(), r.extra.begin() + db.game.extraCount), k.extra);
    EXPECT_EQ(r.bonus, k.bonus);
  }
}

// Gives the braced lists a type: a lambda cannot deduce its return type from a bare list, nor can
// ?: choose between two of them.
Ranges Fixed(Ranges r) { return r; }

TEST(DbImportGamesCli, EachOperatorLayoutImportsInOneStepExactly) {
  // 60 drawings from January 2, 2023 with seed 1; the values in braces follow the order of the
  // fields in Ranges.
  const auto powerball = Drawings(60, 2023, 1, 2, 1, [](int) { return Fixed({5, 69, 1, 26, false}); });
  const auto euro = Drawings(50, 2024, 3, 1, 2, [](int) { return Fixed({5, 50, 2, 12, false}); });
  // No second drum: extraCount is 0, so extra stays empty whatever the 1 after it says. The bonus
  // comes from the same 90 balls.
  const auto italy = Drawings(40, 2024, 1, 2, 3, [](int) { return Fixed({6, 90, 0, 1, true}); });
  const auto seven = Drawings(30, 2024, 1, 2, 4, [](int) { return Fixed({7, 50, 0, 1, true}); });
  std::vector<Known> italyDrawings = italy;
  for (Known& k : italyDrawings) k.extra.clear();
  std::vector<Known> sevenDrawings = seven;
  for (Known& k : sevenDrawings) k.extra.clear();
  // options go to the first import only. An empty game means that no preset name is expected, and
  // said holds lines that the summary must contain.
  const struct {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    std::vector<Known> drawings;
    std::string game;
    int kind, numbersInLotto, extraCount, extraHighest;
    std::string extraName;
    std::vector<std::string> said;  // lines of the summary
  } cases[] = {
      {"Powerball, open data: the game from the file's ranges", OpenDataFile(powerball), {}, powerball, "Powerball",
       5, 69, 1, 26, "Powerball",
       {"Numbers: column \"Winning Numbers\" (numbers 1 to 5 of each cell).",
        "Second drum: column \"Winning Numbers\" (number 6 of each cell).",
        "Not used: column \"Multiplier\" (its name says it belongs to an add-on game, not to the drawing)."}},
      {"EuroMillions, a column for each number", EuroMillionsFile(euro), {}, euro, "EuroMillions", 5, 50, 2, 12,
       "Lucky Stars", {"Second drum: columns \"Lucky Star 1\", \"Lucky Star 2\"."}},
      {"EuroMillions named by the player", EuroMillionsFile(euro), {"--game", "euro millions"}, euro, "EuroMillions",
       5, 50, 2, 12, "Lucky Stars", {}},
      {"SuperEnalotto: one drum of 90, the add-on's SuperStar left out", SuperEnalottoFile(italy), {}, italyDrawings,
       "SuperEnalotto", 6, 90, 0, 0, "",
       {"Bonus: column \"Jolly\".",
        "Not used: column \"SuperStar\" (its name says it belongs to an add-on game, not to the drawing)."}},
      {"pick 7", PickSevenFile(seven), {"--kind", "7", "--lotto", "50"}, sevenDrawings, "", 7, 50, 0, 0, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, since --create refuses a file that exists.
    testing::TempFolder folder;
    const std::string csv = folder.Write("game.csv", c.csv);
    const std::string db = folder.File("game.db");
    std::vector<std::string> arguments{"db", "import", csv, "--create", db, "--name", "Game"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    auto run = RunCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    for (const std::string& line : c.said) EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << run.out;
    // Without a preset there is no game line to look for, so the start of the file line is checked
    // instead.
    EXPECT_NE(run.out.find(c.game.empty() ? "file: " : "game: " + c.game + "\n"), std::string::npos) << run.out;
    const DrawDatabase made = ReadBack(db);
    EXPECT_EQ(made.kind, c.kind);
    EXPECT_EQ(made.numbersInLotto, c.numbersInLotto);
    EXPECT_EQ(made.game.extraCount, c.extraCount);
    EXPECT_EQ(made.game.extraHighest, c.extraHighest);
    EXPECT_EQ(made.game.extraName, c.extraName);
    ExpectHolds(made, c.drawings);

    const std::string bytes = folder.Read("game.db");
    // The options of the first import are not repeated: the database now says which game the file
    // is read for.
    run = RunCli({"db", "import", csv, "--into", db, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto second = nlohmann::json::parse(run.out);
    EXPECT_EQ(second["added"], 0);
    EXPECT_EQ(second["skipped"], c.drawings.size());
    EXPECT_EQ(second["extraCount"], c.extraCount);
    EXPECT_EQ(folder.Read("game.db"), bytes);
  }
}

// Mega Millions drew its Mega Ball from 1 to 25 until April 2025, from 1 to
// 24 since: the date decides which drawings are the database's game.
TEST(DbImportGamesCli, MegaMillionsAcrossTheChangeOfItsMegaBall) {
  // The day of the change belongs to the new game, as the ranges and the split below both test
  // with <.
  const int change = Key(2025, 4, 8);
  // 120 drawings, two in 7 days, cover about 416 days from June 2024 and so run past the change
  // into the summer of 2025.
  const auto drawings = Drawings(120, 2024, 6, 4, 5, [&](int key) {
    return Fixed({5, 70, 1, key < change ? 25 : 24, false});
  });
  std::vector<Known> older;
  std::vector<Known> newer;
  for (const Known& k : drawings) (Key(k.year, k.month, k.day) < change ? older : newer).push_back(k);
  // With either half empty the checks below could pass without the change being tested.
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  testing::TempFolder folder;
  const std::string csv = folder.Write("mm.csv", MegaMillionsFile(drawings));
  const std::string sentence =
      "The database's game is Mega Millions as drawn from 04/08/25 on: 5 of 1 to 70 and a Mega Ball of 1 to 24; "
      "before, it drew 5 of 1 to 70 and a Mega Ball of 1 to 25.";

  auto run = RunCli({"db", "import", csv, "--create", folder.File("new.db5"), "--name", "MM", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["game"], "Mega Millions");
  // A Mega Ball of 24 or less fits both games, so the numbers alone cannot place each drawing;
  // this count shows that the date did.
  EXPECT_EQ(json["otherEras"], older.size());
  EXPECT_EQ(json["knownEra"], sentence);
  ExpectHolds(ReadBack(folder.File("new.db5")), newer);

  // A database of the game before the change takes the older drawings.
  ASSERT_EQ(RunCli({"db", "create", folder.File("old.db5"), "--name", "MM 2017", "--kind", "5", "--lotto", "70",
                    "--extra", "1-of-25", "--extra-name", "Mega Ball"})
                .exitCode,
            0);
  run = RunCli({"db", "import", csv, "--into", folder.File("old.db5")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Left out as drawings of another era: " + std::to_string(newer.size())), std::string::npos)
      << run.out;
  ExpectHolds(ReadBack(folder.File("old.db5")), older);

  // A Mega Ball of 25 after the change is refused, never stored.
  std::vector<Known> wrong = newer;
  wrong.back().extra = {25};
  const std::string bad = folder.Write("bad.csv", MegaMillionsFile(wrong));
  // --game alone supplies the sizes, and the message below shows that its Mega Ball goes up to 24.
  ASSERT_EQ(RunCli({"db", "create", folder.File("now.db5"), "--game", "Mega Millions"}).exitCode, 0);
  run = RunCli({"db", "import", bad, "--into", folder.File("now.db5")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.out.find("Line 2: the Mega Ball number 25 is not between 1 and 24, the database's second drum."),
            std::string::npos)
      << run.out;
  // The rest of the file is stored; just the refused drawing is missing.
  wrong.pop_back();
  ExpectHolds(ReadBack(folder.File("now.db5")), wrong);
}

// Powerball went from 5 of 59 and a Powerball of 35 to 5 of 69 and 26 in
// October 2015: a file across the change makes a Powerball database of the
// newer drawings. A database of the plain layout with a bonus (5 of 59)
// takes a column named "Powerball" as its bonus, as before.
TEST(DbImportGamesCli, PowerballAcrossItsChangeAndIntoAPlainDatabase) {
  const int change = Key(2015, 10, 7);
  // 150 drawings from June 2014 cover about 521 days and so reach some weeks past October 7, 2015.
  const auto drawings = Drawings(150, 2014, 6, 4, 7, [&](int key) {
    return key < change ? Fixed({5, 59, 1, 35, false}) : Fixed({5, 69, 1, 26, false});
  });
  std::vector<Known> older;
  std::vector<Known> newer;
  for (const Known& k : drawings) (Key(k.year, k.month, k.day) < change ? older : newer).push_back(k);
  testing::TempFolder folder;
  const std::string csv = folder.Write("pb.csv", OpenDataFile(drawings));
  auto run = RunCli({"db", "import", csv, "--create", folder.File("pb.db5"), "--name", "PB", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["game"], "Powerball");
  EXPECT_EQ(json["otherEras"], drawings.size() - newer.size());
  ExpectHolds(ReadBack(folder.File("pb.db5")), newer);

  // Only the older drawings, whose numbers stay within the plain database's 59. Their Powerball
  // goes up to 35, so it fits there as a bonus.
  std::string text = "Draw Date,N1,N2,N3,N4,N5,Powerball\n";
  for (const Known& k : older) text += UsDate(k) + "," + Joined(k.numbers, ",", false) + "," + std::to_string(k.extra[0]) + "\n";
  ASSERT_EQ(RunCli({"db", "create", folder.File("plain.db5"), "--name", "Plain", "--kind", "5", "--lotto", "59", "--bonus"})
                .exitCode,
            0);
  run = RunCli({"db", "import", folder.Write("named.csv", text), "--into", folder.File("plain.db5")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Bonus: column \"Powerball\".\n"), std::string::npos) << run.out;
  const DrawDatabase plain = ReadBack(folder.File("plain.db5"));
  ASSERT_EQ(plain.draws.size(), older.size());
  // The database starts with its newest drawing, the list ends with it.
  EXPECT_EQ(plain.draws.front().bonus, older.back().extra[0]);
  // No second drum may appear, as the column went to the bonus.
  EXPECT_EQ(plain.game.extraCount, 0);
}

// A second drum that grew from a date on (EuroMillions' Lucky Stars from 11
// to 12 in September 2016) shows in the numbers: the eras are told apart,
// and each database takes the era of its own second drum.
TEST(DbImportGamesCli, ASecondDrumThatGrewIsToldApartByItsNumbers) {
  const int change = Key(2016, 9, 27);
  // Not const, because the loop below changes one drawing before the file is written from this
  // list.
  auto drawings = Drawings(300, 2015, 1, 2, 8, [&](int key) {
    return Fixed({5, 50, 2, key < change ? 11 : 12, false});
  });
  // The first drawing of the newer game shows a 12: the drawings before it
  // cannot be told from the older game's, so the change is where a file
  // first shows it.
  std::vector<Known> older;
  std::vector<Known> newer;
  for (Known& k : drawings) {
    const bool isNewer = Key(k.year, k.month, k.day) >= change;
    // extra is sorted, so extra[1] is the higher star: {3, 7} becomes {3, 12}. This touches the
    // first newer drawing alone, since newer is no longer empty after it.
    if (isNewer && newer.empty() && k.extra[1] != 12) k.extra = {k.extra[0] == 12 ? 1 : k.extra[0], 12};
    (isNewer ? newer : older).push_back(k);
  }
  testing::TempFolder folder;
  const std::string csv = folder.Write("euro.csv", EuroMillionsFile(drawings));
  auto run = RunCli({"db", "import", csv, "--create", folder.File("new.db5"), "--name", "Euro", "--game",
                     "EuroMillions", "--allow-partial", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  // An ASSERT, because reading eras[1] from a const array with one entry is undefined.
  ASSERT_EQ(json["eras"].size(), 2u);
  EXPECT_EQ(json["eras"][0]["extraHighest"], 11);
  EXPECT_EQ(json["eras"][1]["extraHighest"], 12);
  EXPECT_EQ(json["otherEras"], older.size());
  ExpectHolds(ReadBack(folder.File("new.db5")), newer);

  ASSERT_EQ(RunCli({"db", "create", folder.File("old.db5"), "--name", "Euro 2011", "--kind", "5", "--lotto", "50",
                    "--extra", "2-of-11", "--extra-name", "Lucky Stars"})
                .exitCode,
            0);
  run = RunCli({"db", "import", csv, "--into", folder.File("old.db5"), "--allow-partial"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The report names the second drum as what grew; the main numbers stay at 1 to 50 throughout.
  EXPECT_NE(run.out.find("the second drum's numbers go up to 12; before, up to 11.\n"), std::string::npos) << run.out;
  ExpectHolds(ReadBack(folder.File("old.db5")), older);
}

// A file whose ranges fit no preset asks for the game, with the options
// that make it; those options import it.
TEST(DbImportGamesCli, AGameNoPresetFitsIsAskedAndTheOptionsShownTakeIt) {
  const auto drawings = Drawings(30, 2024, 1, 2, 6, [](int) { return Fixed({5, 45, 1, 4, false}); });
  std::string text = "Date,N1,N2,N3,N4,N5,Cash Ball\n";
  for (const Known& k : drawings) text += UsDate(k) + "," + Joined(k.numbers, ",", false) + "," + std::to_string(k.extra[0]) + "\n";
  testing::TempFolder folder;
  const std::string csv = folder.Write("cash.csv", text);
  auto run = RunCli({"db", "import", csv, "--create", folder.File("cash.db5"), "--name", "Cash"});
  EXPECT_EQ(run.exitCode, 1);
  // The highest number that came up, which may be below the game's 45, so it is looked up and not
  // written down. back() is a drawing's highest because its numbers are sorted.
  const int highest = std::max_element(drawings.begin(), drawings.end(), [](const Known& a, const Known& b) {
                        return a.numbers.back() < b.numbers.back();
                      })->numbers.back();
  // Built from what the file shows, so a 4 has to come up in the second drum among the 30
  // drawings.
  const std::string options = "--lotto " + std::to_string(highest) + " --extra 1-of-4 --extra-name \"Cash Ball\"";
  EXPECT_NE(run.err.find("fit none of the preset games."), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Reading 1: a game of its own (" + options + ")."), std::string::npos) << run.err;
  // The player gives the game's real 45, where the file may show less, and the database has to
  // keep the 45.
  run = RunCli({"db", "import", csv, "--create", folder.File("cash.db5"), "--name", "Cash", "--lotto", "45", "--extra",
                "1-of-4", "--extra-name", "Cash Ball"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const DrawDatabase made = ReadBack(folder.File("cash.db5"));
  EXPECT_EQ(made.numbersInLotto, 45);
  EXPECT_EQ(made.game.extraName, "Cash Ball");
  ExpectHolds(made, drawings);

  // Three wrong uses: a kind outside 5 to 7, a game that is not a preset, and a preset together
  // with a size that it already sets.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } wrong[] = {
      {{"--kind", "8"}, "--kind must be 5, 6 or 7"},
      {{"--game", "Lotto 5000"}, "--game must be one of Powerball, Mega Millions"},
      {{"--game", "Powerball", "--kind", "5"}, "Give --game or the game's sizes"},
  };
  for (const auto& w : wrong) {
    std::vector<std::string> arguments{"db", "import", csv, "--create", folder.File("w.db5"), "--name", "W"};
    arguments.insert(arguments.end(), w.options.begin(), w.options.end());
    run = RunCli(arguments);
    // Without these options the same call asks about the game with exit 1, so a 2 shows that the
    // options themselves were turned down.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(w.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace pelmora
