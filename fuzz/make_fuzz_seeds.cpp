// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target: small valid files of each
// kind, and the shipped wheel tables and databases.
//
//   make_fuzz_seeds OUT_FOLDER SOURCE_FOLDER
//
// OUT_FOLDER/<target>/ receives the seeds of <target>_fuzz.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "history/draw_database.h"
#include "platform/wave_file.h"
#include "shell/settings.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_table.h"
#include "wheels/wheel_text_file.h"

namespace fs = std::filesystem;
using namespace pelmora;

namespace {

// Builds small files in memory, encodes them with the program's own writers and stores them in one
// folder per fuzz target, beside copies of shipped files. Tickets and Database make the sample
// data, which main varies. Each write goes through Seed, which counts a failed one here and
// carries on, so a single run attempts the remaining seeds before main turns the count into exit
// code 1.
int failures = 0;

void Seed(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  if (!WriteFileAtomically((folder / name).string(), bytes)) ++failures;
}

// With the error code passed in, a folder that cannot be opened yields an empty walk instead of an
// exception. Such a folder, or a file that cannot be read, is passed over without raising the
// failure count.
void CopyShipped(const fs::path& from, const fs::path& to) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(from, error)) {
    std::string bytes;
    if (entry.is_regular_file() && ReadWholeFile(entry.path().string(), bytes)) {
      Seed(to, entry.path().filename().string(), bytes);
    }
  }
}

TicketSet Tickets(int pick, int count, bool bonus) {
  TicketSet set;
  set.header = {"Seed tickets", static_cast<int16_t>(pick + 2), static_cast<int16_t>(count), 3,
                static_cast<int16_t>(pick), static_cast<int16_t>(pick)};
  for (int v = 0; v < pick + 2; ++v) set.chosenNumbers[static_cast<size_t>(v)] = static_cast<int16_t>(3 * v + 1);
  // Ticket t starts at place t of the pool of pick + 2 numbers and wraps round. For pick 5 the
  // pool is 1, 4, ..., 19, so ticket 3 is 10, 13, 16, 19, 1: distinct, but not ascending.
  for (int t = 0; t < count; ++t)
    for (int i = 0; i < pick; ++i) set.tickets.push_back(static_cast<int16_t>(3 * ((t + i) % (pick + 2)) + 1));
  if (bonus) {
    set.hasBonus = 1;
    for (int t = 0; t < count; ++t) set.bonusNumbers.push_back(static_cast<int16_t>(40 + t));
  }
  return set;
}

DrawDatabase Database(int kind, int lotto, bool bonus) {
  DrawDatabase db;
  db.name = "Seed game";
  db.kind = static_cast<int16_t>(kind);
  db.numbersInLotto = static_cast<int16_t>(lotto);
  db.hasBonus = bonus ? 1 : 0;
  // Two-digit years from both sides of 2000, in no order, so the table must be sorted before it is
  // returned.
  const int years[] = {3, 99, 0, 96};
  for (int d = 0; d < 4; ++d) {
    DrawRecord r;
    r.date = {static_cast<int16_t>(years[d]), static_cast<int8_t>(1 + 7 * d), static_cast<int8_t>(1 + 3 * d)};
    // For 49 numbers, drawing 0 is 1, 6, 11, 16, 21, 26 and drawing 3 is 4, 9, ..., 29. The bonus
    // counts down from the top, 49 to 46, and so stays clear of them.
    for (int i = 0; i < kind; ++i) r.numbers[static_cast<size_t>(i)] = static_cast<int16_t>(1 + (d + 5 * i) % lotto);
    if (bonus) r.bonus = static_cast<int16_t>(lotto - d);
    db.draws.push_back(r);
  }
  SortNewestFirst(db);
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUT_FOLDER SOURCE_FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path source = argv[2];

  Seed(out / "ticket_file", "six.tkt", EncodeTicketFile(Tickets(6, 3, false)));
  Seed(out / "ticket_file", "five_bonus.tkt", EncodeTicketFile(Tickets(5, 4, true)));
  Seed(out / "ticket_file", "seven.tkt", EncodeTicketFile(Tickets(7, 2, false)));
  TicketSet game = Tickets(5, 3, true);
  game.gameHighest = 69;
  game.extraCount = 2;
  game.extraHighest = 12;
  // Two numbers for each of the three tickets, ticket by ticket; the count must change with
  // extraCount or the tickets.
  game.extraNumbers = {1, 12, 3, 4, 12, 11};
  Seed(out / "ticket_file", "two_drums.tkt", EncodeTicketFile(game));

  CopyShipped(source / "resources" / "tables", out / "wheel_file");
  CopyShipped(source / "resources" / "tables", out / "wheel_header");
  WheelTable wheel;
  wheel.header = {"Seed wheel", 8, 2, 3, 6, 6};
  wheel.rows = {1, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7, 8};
  Seed(out / "wheel_file", "seed.wl6", EncodeWheelFile(wheel));
  Seed(out / "wheel_header", "seed.wl6", EncodeWheelFile(wheel));

  // The first byte picks 5, 6 or 7 numbers a ticket, the second the count of numbers.
  Seed(out / "wheel_text", "six_of_8.txt", std::string("\x01\x08", 2) + FormatWheelText(wheel));
  // The length 2 is given because the leading zero byte would otherwise end the string at once.
  // The rows mix both line endings, a blank line and an unsorted ticket.
  Seed(out / "wheel_text", "five_of_7.txt", std::string("\x00\x07", 2) + "1 2 3 4 5\n3 4 5 6 7\r\n\n2 4 6 7 1\n");

  CopyShipped(source / "resources" / "data", out / "database");
  Seed(out / "database", "six_bonus.db6", FormatDatabase(Database(6, 49, true)));
  Seed(out / "database", "five.db5", FormatDatabase(Database(5, 39, false)));
  Seed(out / "database", "seven_bonus.db7", FormatDatabase(Database(7, 47, true)));
  // The game layout: two drums, numbers above 60, a distinct bonus, prize tiers.
  DrawDatabase twoDrums = Database(5, 69, false);
  twoDrums.game = FindPresetGame("EuroMillions")->rules;
  // The days 1, 8, 15 and 22 give 2, 9, 4 and 11, never 12, so the two numbers of the second drum
  // always differ.
  for (DrawRecord& r : twoDrums.draws) r.extra = {static_cast<int16_t>(1 + r.date.day % 12), 12};
  Seed(out / "database", "two_drums.db5", FormatDatabase(twoDrums));
  DrawDatabase ninety = Database(6, 90, true);
  ninety.game.bonusDistinct = 1;
  ninety.game.tiers = FindPresetGame("SuperEnalotto")->rules.tiers;
  Seed(out / "database", "ninety.db6", FormatDatabase(ninety));

  Seed(out / "draw_file", "month_names.csv",
       "Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\r\n\"June 12, 1982\",3,11,12,14,41,43,13\r\n"
       "\"Febraury 5, 2020\",1,3,6,24,29,45,48\r\n");
  // 29 cannot be a month, so the second line shows that the day comes first.
  Seed(out / "draw_file", "day_first.csv",
       "Date,V2,V3,V4,V5,V6,V7,V8\n1/2/2025,1,13,25,30,32,35,2\n29/01/2025,7,14,29,31,38,39,56\n"
       "6/11/2004,5,17,23,26,42,48,0\n");
  Seed(out / "draw_file", "extra_columns.csv",
       "DrawNumber;DrawDate;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Bonus Ball;Ball Set\n"
       "12;2015-10-10 20:00:00;5;12;19;33;47;2;3\n11;2015-10-07;49;3;18;40;22;50;7\n");
  // The literal is split after \x07 because the D of Date is a hex digit and would be taken into
  // the escape.
  Seed(out / "draw_file", "pick7_hint.csv", "\x07" "Date,A,B,C,D,E,F,G\n12-Jun-82,1,2,3,4,5,6,9\n");
  Seed(out / "draw_file", "latin1_cr.csv",
       "Date;Num\xE9ro 1;Num\xE9ro 2;Num\xE9ro 3;Num\xE9ro 4;Num\xE9ro 5;Compl\xE9mentaire\r"
       "29/01/2025;1;2;3;4;5;6\r\"30/01/2025\";7;8;9;10;\"1\n1\";12\r");
  // The byte order mark and four UTF-16 characters make 10 bytes, counted by hand because of the
  // zeros. The splits keep D out of \xFE and 1 out of \0.
  Seed(out / "draw_file", "utf16.csv", std::string("\xFF\xFE" "D\0,\0" "1\0\n\0", 10));
  // Both dates are valid day first and month first, so the file alone does not settle the order.
  Seed(out / "draw_file", "asked.csv", "Date,A,B,C,D,E,F\n01/02/2020,30,2,14,7,41,9\n01/05/2020,5,44,21,3,19,40\n"
                                       "Date,A,B,C,D,E,F\n");
  std::string grew = "Date,N1,N2,N3,N4,N5,N6\n";
  // Eleven drawings end in 29 to 31, then three in 57 to 59, as if the game had grown. Months and
  // days come from i / 4 and i % 4, so i = 13 is 2015-04-11.
  for (int i = 0; i < 14; ++i) {
    grew += "2015-0" + std::to_string(1 + i / 4) + "-1" + std::to_string(i % 4) + ",1,2,3,4,5," +
            std::to_string(i < 11 ? 29 + i % 3 : 57 + i % 3) + "\n";
  }
  Seed(out / "draw_file", "eras.csv", grew);

  ProgramState state = MakeProgramState("/home/player/Pelmora");
  state.databaseOpen = 1;
  state.database.fileName = "lotto649.db6";
  state.coldPick = {1, {96, 30, 12}, {95, 1, 1}};
  state.hotPick = {0, {3, 15, 3}, {0, 1, 1}};
  state.statistics = {2, {99, 31, 12}, {99, 1, 1}};
  state.useBonus = 1;
  state.ticketFileOpen = 1;
  state.ticketSet.path = "/home/player/My Lotto/week 12.tkt";
  state.placement = {20, 20, 990, 700};
  Seed(out / "settings", "open.ini", FormatSettings(state));
  Seed(out / "settings", "closed.ini", FormatSettings(MakeProgramState("/home/player/Pelmora")));

  WaveFile mono{11025, 1, 8, 0, 0};
  WaveFile stereo{22050, 2, 16, 0, 0};
  // Five one-byte samples give an odd data length, the case in which RIFF calls for a pad byte.
  // The 16 stereo bytes below are four frames of four bytes.
  Seed(out / "wave_file", "mono8.wav", EncodeWaveFile(mono, std::string("\x80\x90\xa0\x70\x60", 5)));
  Seed(out / "wave_file", "stereo16.wav", EncodeWaveFile(stereo, std::string(16, '\x11')));

  Seed(out / "filter_file", "every.flt",
       "# mine\nsum = 100-200\nodd = 2-4\nlow = 3\nmax-run = 2\nmax-per-decade = 2\n"
       "max-same-final-digit = 2\ninclude = 7,21\nexclude = 13\nmax-shared = 3\nlast = 10\n");
  Seed(out / "filter_file", "few.flt", "sum=21-40\r\n\r\n  exclude = 1, 2 ,3\r\n");

  Seed(out / "typed_text", "date", "03/15/96");
  Seed(out / "typed_text", "short_date", "1/2/00");
  Seed(out / "typed_text", "description", "12 Numbers 3 if 6 \xc3\xa9t\xc3\xa9 pick");

  if (failures != 0) {
    std::fprintf(stderr, "make_fuzz_seeds: %d seeds could not be written\n", failures);
    return 1;
  }
  return 0;
}
