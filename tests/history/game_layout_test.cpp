// SPDX-License-Identifier: GPL-3.0-or-later
// The game layout of a history database, beside the plain layout that
// every existing file keeps byte for byte.
#include "history/game_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "history/draw_database.h"
#include "history/history_window.h"

namespace pelmora {
namespace {

// Checks that database text survives parsing and formatting unchanged, and that game clauses are
// read, refused, listed and enforced on added drawings. Slurp reads in binary mode so that line
// ends reach the comparison as they are on disk, and ShippedDatabases supplies the files for the
// tests that run over the resource folder. The EuroMillions text is the common sample for the
// second drum; tests that alter it first parse it into a database of their own.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks only at the top level of the folder, in whatever order the file system gives, so callers
// must not depend on the order. The path comes from a macro set at build time, and a missing
// folder makes the iterator throw.
std::vector<std::filesystem::path> ShippedDatabases() {
  std::vector<std::filesystem::path> paths;
  const std::filesystem::path data = std::filesystem::path(PELMORA_SOURCE_DIR) / "resources" / "data";
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".db5" || ext == ".db6" || ext == ".db7") paths.push_back(entry.path());
  }
  return paths;
}

// Every database the program ships, plain or of a game, reads and writes
// back identical.
TEST(GameLayout, ShippedDatabasesWriteBackByteForByte) {
  const std::vector<std::filesystem::path> shipped = ShippedDatabases();
  // Guards the loop below: with an empty list it would pass without comparing anything.
  ASSERT_GE(shipped.size(), 3u + PresetGames().size());
  for (const std::filesystem::path& path : shipped) {
    const std::string text = Slurp(path);
    DrawDatabase db;
    const Status read = ParseDatabase(text, db);
    ASSERT_TRUE(read) << path << ": " << read.reason();
    EXPECT_EQ(FormatDatabase(db), text) << path;
    // The extension has to agree with the pick count in the header, so a database of kind 5 must
    // be a .db5 file.
    EXPECT_EQ(path.extension().string(), "." + std::string("db") + std::to_string(db.kind)) << path;
  }
}

// Each preset game ships as an empty database of its own, named for it.
TEST(GameLayout, EveryPresetGameShipsAnEmptyDatabase) {
  std::vector<DrawDatabase> shipped;
  for (const std::filesystem::path& path : ShippedDatabases()) {
    DrawDatabase db;
    // A file that does not parse is passed over here; the test above fails on it.
    if (ParseDatabase(Slurp(path), db)) shipped.push_back(db);
  }
  for (const LottoGame& game : PresetGames()) {
    const auto same = std::find_if(shipped.begin(), shipped.end(), [&](const DrawDatabase& db) {
      // Names can carry padding, so the spaces at the end are cut before comparing. For a name of
      // spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty
      // name.
      return db.name.substr(0, db.name.find_last_not_of(' ') + 1) == game.name && db.kind == game.kind &&
             db.numbersInLotto == game.numbersInLotto && db.hasBonus == game.hasBonus && db.game == game.rules;
    });
    ASSERT_NE(same, shipped.end()) << game.name;
    EXPECT_TRUE(same->draws.empty()) << game.name;
  }
}

// Plain files of every kind read and write back identical, never as a game.
TEST(GameLayout, PlainDatabasesWriteBackByteForByte) {
  std::vector<std::string> texts;
  for (const std::filesystem::path& path : ShippedDatabases()) {
    DrawDatabase db;
    const std::string text = Slurp(path);
    // Game files are left out here, because the loop below demands an empty game and the plain
    // layout of every text.
    if (ParseDatabase(text, db) && !UsesGameLayout(db)) texts.push_back(text);
  }
  ASSERT_GE(texts.size(), 3u);
  // The numbers after the name are the pick count, the highest number, the count of drawings and
  // the bonus flag. With no drawings the text ends right after the header, without a line end.
  texts.push_back("Empty game                5 39 0 0");
  texts.push_back("Canada 6/49               6 49 2 1\r\n01/06/96     03-14-22-35-41-49 07\r\n12/30/95     01-02-03-04-05-06 45");
  texts.push_back("Pick five                 5 36 1 0\r\n03/15/00     01-05-09-33-36");
  texts.push_back("Seven of 47               7 47 1 1\r\n07/04/99     01-02-03-04-05-06-07 08");
  texts.push_back("Twenty-four letters here  6 60 0 0");
  for (const std::string& text : texts) {
    DrawDatabase db;
    ASSERT_TRUE(ParseDatabase(text, db)) << text.substr(0, 40);
    EXPECT_TRUE(db.game.empty());
    EXPECT_FALSE(UsesGameLayout(db));
    EXPECT_EQ(FormatDatabase(db), text);
  }
}

// The clause "extra 2/12" stands for two numbers from 1 to 12. The name comes last in the header
// and may hold a space.
constexpr const char* kEuroMillions =
    "EuroMillions              5 50 2 0 game extra 2/12 tiers 5+2,5+1,4+0 name Lucky Stars\r\n"
    "05/02/25     03-14-22-35-41 + 02-11\r\n"
    "04/29/25     01-02-03-04-50 + 12-01";

TEST(GameLayout, ASecondDrumIsReadAfterThePlusAndWrittenBack) {
  DrawDatabase db;
  const Status read = ParseDatabase(kEuroMillions, db);
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(db.kind, 5);
  EXPECT_EQ(db.numbersInLotto, 50);
  EXPECT_EQ(db.game.extraCount, 2);
  EXPECT_EQ(db.game.extraHighest, 12);
  EXPECT_EQ(db.game.extraName, "Lucky Stars");
  EXPECT_EQ(db.game.tiers, (std::vector<PrizeTier>{{5, 2}, {5, 1}, {4, 0}}));
  ASSERT_EQ(db.draws.size(), 2u);
  EXPECT_EQ(db.draws[0].extra, (std::array<int16_t, 2>{2, 11}));
  // The second drum keeps the order of the file, 12 before 1; sorting it would break the byte
  // comparison at the end.
  EXPECT_EQ(db.draws[1].extra, (std::array<int16_t, 2>{12, 1}));
  EXPECT_EQ(db.draws[1].numbers[4], 50);
  EXPECT_EQ(FormatDatabase(db), kEuroMillions);
}

TEST(GameLayout, GamesAboveSixtyAndTheDistinctBonusNeedTheGameWord) {
  const std::string italian = "SuperEnalotto             6 90 1 1 game distinct tiers 6+0,5+1\r\n"
                              "01/04/25     05-17-33-61-78-90 44";
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase(italian, db));
  EXPECT_EQ(db.numbersInLotto, 90);
  EXPECT_EQ(db.game.bonusDistinct, 1);
  EXPECT_EQ(db.draws[0].numbers[5], 90);
  EXPECT_EQ(FormatDatabase(db), italian);

  // Without a clause, a game above 60 still writes the word that keeps a
  // plain reader from taking it.
  DrawDatabase plain;
  plain.name = "Big";
  plain.kind = 6;
  plain.numbersInLotto = 90;
  EXPECT_EQ(FormatDatabase(plain), "Big                       6 90 0 0 game");
  DrawDatabase again;
  ASSERT_TRUE(ParseDatabase(FormatDatabase(plain), again));
  EXPECT_EQ(again.numbersInLotto, 90);
}

// The header cases come first, then drawings under a valid header. Each names a fragment its
// reason must contain, so a refusal on some other ground does not pass. For example, tier 7+0 asks
// for seven matches in a game of six numbers.
TEST(GameLayout, RefusedFilesLeaveTheTableAsItWas) {
  const std::string header = "Powerball                 5 69 1 0 game extra 1/26 name Powerball\r\n";
  struct Case {
    std::string text;
    const char* part;  // of the reason
  };
  const Case cases[] = {
      {"Big                       6 90 0 0", "up to 90"},
      {"Big                       6 90 0 0 gamey", "first line"},
      {"Big                       6 49 0 0 game tiers 7+0", "no possible game"},
      {"Big                       6 49 0 0 game distinct", "no possible game"},
      {"Big                       5 50 0 0 game extra 2/12", "without its name"},
      {"Big                       5 50 0 0 game extra 3/12 name X", "second drum"},
      {"Big                       5 50 0 0 game colour red", "\"colour\""},
      {header + "05/03/25     01-02-03-04-05", "\"+\""},
      {header + "05/03/25     01-02-03-04-05 + 27", "1 to 26"},
      {header + "05/03/25     01-02-03-04-05 + 2", "digits after"},
      {header + "05/03/25     01-02-03-04-05 + 01 + 02", "\"+\""},
      {header + "05/03/25     01-02-03-04-70 + 01", "number 70"},
      {header + "05/03/25     01-02-03-04-04 + 01", "twice"},
      {"Jolly                     6 90 1 1 game distinct\r\n05/03/25     01-02-03-04-05-06 06", "bonus 6"},
      {"Stars                     5 50 1 0 game extra 2/12 name Lucky Stars\r\n05/03/25     01-02-03-04-05 + 07-07",
       "twice"},
  };
  for (const Case& c : cases) {
    DrawDatabase db;
    // A name that none of the cases uses, so a parse that fills the table before it refuses would
    // show.
    db.name = "Open";
    db.kind = 6;
    const Status read = ParseDatabase(c.text, db);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.reason().find(c.part), std::string::npos) << read.reason();
    EXPECT_EQ(db.name, "Open");
    EXPECT_TRUE(db.game.empty());
  }
}

TEST(GameLayout, TheHeaderAloneGivesTheGame) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "game_layout_header.db5";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the header is read from it.
  std::ofstream(file, std::ios::binary) << kEuroMillions;
  DatabaseHeader header;
  ASSERT_TRUE(ReadDatabaseHeader(file.string(), header));
  EXPECT_EQ(header.count, 2);
  EXPECT_EQ(header.game.extraName, "Lucky Stars");
  std::filesystem::remove(file);
}

TEST(GameLayout, ADrawingWithoutItsSecondDrumIsNotAdded) {
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase(kEuroMillions, db));
  // A copy of a drawing already in the table, so the main numbers and the date are good and only
  // the second drum decides. Zeros count as numbers not given, and 13 lies above the drum's
  // highest, 12. The repeated date does not bar the last attempt.
  DrawRecord record = db.draws[0];
  record.extra = {0, 0};
  EXPECT_FALSE(AppendDraw(db, record));
  record.extra = {5, 13};
  EXPECT_FALSE(AppendDraw(db, record));
  record.extra = {5, 12};
  EXPECT_TRUE(AppendDraw(db, record));
  EXPECT_EQ(db.draws.size(), 3u);
  // A plain game takes no second-drum numbers.
  DrawDatabase plain;
  plain.kind = 5;
  plain.numbersInLotto = 39;
  EXPECT_FALSE(AppendDraw(plain, record));
}

TEST(GameLayout, TheHistoryWindowShowsTheSecondDrumUnderItsName) {
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase(kEuroMillions, db));
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  // Three heading lines and two drawings, so index 2 is the column heading and index 3 the newest
  // drawing.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].text, "  Date\tWinning Numbers\tLucky Stars");
  EXPECT_EQ(lines[3].text, "  05/02/25\t03-14-22-35-41\t  02-11");
  // With a bonus the second drum comes after it, at a stop of its own.
  db.hasBonus = 1;
  db.draws[0].bonus = 9;
  const std::vector<HistoryLine> bonused = HistoryListingLines(db);
  EXPECT_EQ(bonused[2].text, "  Date\tWinning Numbers\tBonus\tLucky Stars");
  EXPECT_EQ(bonused[3].text, "  05/02/25\t03-14-22-35-41\t  09\t  02-11");
  // Eight pixels for each character, so the stops do not depend on an installed font.
  const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 8; };
  const std::vector<int> stops = HistoryTabStops(bonused, width);
  // One stop each for the numbers, the bonus and the second drum.
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_GT(stops[2], stops[1]);
  // The stops are worked out by two routes, from the finished lines and from the database, and
  // both must agree or the columns would shift between them.
  EXPECT_EQ(LayOutHistory(db, {16, 8}, width).stops, stops);
}

TEST(GameLayout, APlainDatabaseKeepsItsListing) {
  DrawDatabase db;
  ASSERT_TRUE(ParseDatabase("Canada 6/49               6 49 1 1\r\n01/06/96     03-14-22-35-41-49 07", db));
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  EXPECT_EQ(lines[2].text, "  Date\tWinning Numbers\tBonus");
  EXPECT_EQ(lines[3].text, "  01/06/96\t03-14-22-35-41-49\t  07");
  // Without a second drum there is no third stop, even when the width function gives every text
  // the same width.
  EXPECT_EQ(HistoryTabStops(lines, [](const std::string&) { return 1; }).size(), 2u);
}

}  // namespace
}  // namespace pelmora
