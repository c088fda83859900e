// SPDX-License-Identifier: GPL-3.0-or-later
// db show, range, create, add, list, delete: history databases as the
// program reads and writes them.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "history/game_layout.h"
#include "history/history_window.h"
#include "history/winning_draw.h"

namespace pelmora::cli {

namespace {

// The file as given, made absolute against the current folder.
std::string FullPath(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  // With an error code the call does not throw, so a current folder that is gone becomes a refusal
  // with a sentence, like other failures here.
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) Refuse("cannot find the current folder: " + ec.message());
  return JoinPath(here.string(), file);
}

// A database that names its file by full path, outside any program folder.
DrawDatabase DatabaseAt(const std::string& file) {
  // No file is touched here, so the same start serves for reading a database and for creating one
  // that is not there yet.
  DrawDatabase db;
  db.fileName = FullPath(file);
  db.folder.clear();
  return db;
}

// The sort matters to the callers: the places that show prints and delete takes, and the slice
// that range prints, are counted in the newest-first table, whatever order the file has.
DrawDatabase OpenDatabase(const std::string& file) {
  DrawDatabase db = DatabaseAt(file);
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  SortNewestFirst(db);
  return db;
}

// A failed write ends the command here, so PrintSaved, which follows each call, does not report a
// file that was not written.
void Save(const DrawDatabase& db) {
  if (Status written = WriteDatabase(db, ""); !written) Refuse(written.reason());
}

// Only blanks at the end go: "Lotto  " becomes "Lotto", while blanks in front or inside stay. A
// name made of blanks alone gives an empty string.
std::string TrimmedName(const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// A record has a fixed row of places, of which the game uses the first `kind`. With kind 5 the
// first five are returned. The clamp to 0..7 keeps an odd kind from reading past the row.
std::vector<int16_t> DrawnNumbers(const DrawDatabase& db, const DrawRecord& record) {
  const auto n = static_cast<std::ptrdiff_t>(std::clamp<int>(db.kind, 0, 7));
  return std::vector<int16_t>(record.numbers.begin(), record.numbers.begin() + n);
}

// Works like DrawnNumbers for the second drum. An extraCount of 0 gives an empty list, and a
// larger one is held to kMaxExtraNumbers.
std::vector<int16_t> ExtraNumbers(const DrawDatabase& db, const DrawRecord& record) {
  const auto n = static_cast<std::ptrdiff_t>(std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers));
  return std::vector<int16_t>(record.extra.begin(), record.extra.begin() + n);
}

// Keeps the order of the tiers and makes one string for each, for the JSON array. The text output
// writes them on one line through FormatTierList instead.
std::vector<std::string> TierNames(const std::vector<PrizeTier>& tiers) {
  std::vector<std::string> names;
  for (const PrizeTier& tier : tiers) names.push_back(FormatTier(tier));
  return names;
}

// Called after the save, so the count already includes the drawing added or leaves out the one
// deleted. The file name is the full path that DatabaseAt built.
void PrintSaved(const DrawDatabase& db, bool json) {
  if (json) {
    PrintJson({{"fileName", db.fileName}, {"count", db.count()}});
  } else {
    std::cout << "fileName: " << db.fileName << "\n";
    std::cout << "count: " << db.count() << "\n";
  }
}

struct ShowArguments {
  std::string file;
  bool json = false;
};

// Prints one sorted database in either form. The drawings come out newest first, so a drawing's
// position in the list, counted from 0, is the --index that delete expects.
void Show(const ShowArguments& args) {
  const DrawDatabase db = OpenDatabase(args.file);
  if (args.json) {
    nlohmann::json draws = nlohmann::json::array();
    for (const DrawRecord& record : db.draws) {
      draws.push_back({{"date", FormatDrawDate(record.date)},
                       {"numbers", DrawnNumbers(db, record)},
                       {"bonus", record.bonus}});
      // back() is the entry pushed just above. The field is left out altogether when the game has
      // no second drum.
      if (db.game.hasExtra()) draws.back()["extra"] = ExtraNumbers(db, record);
    }
    nlohmann::json document = {{"name", TrimmedName(db.name)},
                               {"kind", db.kind},
                               {"numbersInLotto", db.numbersInLotto},
                               {"count", db.count()},
                               {"hasBonus", db.hasBonus},
                               {"changed", db.changed},
                               {"draws", draws}};
    // The game's own fields appear only for a database of the game layout.
    if (UsesGameLayout(db)) {
      // The second drum's fields are written here even when the game has none, whereas the text
      // form below drops its "extra" line in that case.
      document["extraCount"] = db.game.extraCount;
      document["extraHighest"] = db.game.extraHighest;
      document["extraName"] = db.game.extraName;
      document["bonusDistinct"] = db.game.bonusDistinct;
      document["tiers"] = TierNames(db.game.tiers);
    }
    PrintJson(document);
    return;
  }
  std::cout << "name: " << TrimmedName(db.name) << "\n";
  std::cout << "kind: " << db.kind << "\n";
  std::cout << "numbersInLotto: " << db.numbersInLotto << "\n";
  std::cout << "count: " << db.count() << "\n";
  std::cout << "hasBonus: " << db.hasBonus << "\n";
  std::cout << "changed: " << db.changed << "\n";
  if (UsesGameLayout(db)) {
    if (db.game.hasExtra()) {
      std::cout << "extra: " << db.game.extraCount << " of " << db.game.extraHighest << " (" << db.game.extraName
                << ")\n";
    }
    std::cout << "bonusDistinct: " << db.game.bonusDistinct << "\n";
    std::cout << "tiers: " << FormatTierList(db.game.tiers) << "\n";
  }
  std::cout << "draws:\n";
  for (const DrawRecord& record : db.draws) std::cout << FormatDrawLine(db, record) << "\n";
}

struct RangeArguments {
  std::string file;
  std::string end;
  std::string start;
  bool json = false;
};

void Range(const RangeArguments& args) {
  // Both dates are parsed before the file is opened, so a mistyped date is reported as a usage
  // error even when the database cannot be read.
  const DrawDate end = ParseDateArgument(args.end);
  const DrawDate start = ParseDateArgument(args.start);
  const DrawDatabase db = OpenDatabase(args.file);
  // The two positions printed refer to the newest-first table, the order show uses, and not to the
  // order of the lines in the file.
  const DrawRange range = FindDrawRange(db, end, start);
  if (args.json) {
    PrintJson({{"first", range.first}, {"limit", range.limit}});
  } else {
    std::cout << "first: " << range.first << "\n";
    std::cout << "limit: " << range.limit << "\n";
  }
}

// The option pointers tell whether an option was given at all, which the values cannot: a kind of
// 0 may be the default or typed. They are null until AddDatabaseCommands sets them, so Create must
// run through the parser. --game needs no pointer, since an empty text counts as not given.
struct CreateArguments {
  std::string file;
  std::string name;
  int kind = 0;
  int lotto = 0;
  bool bonus = false;
  std::string game;
  std::string extra;
  std::string extraName;
  std::string tiers;
  bool distinctBonus = false;
  CLI::Option* nameOption = nullptr;
  CLI::Option* kindOption = nullptr;
  CLI::Option* lottoOption = nullptr;
  CLI::Option* bonusOption = nullptr;
  CLI::Option* extraOption = nullptr;
  CLI::Option* extraNameOption = nullptr;
  CLI::Option* tiersOption = nullptr;
  CLI::Option* distinctOption = nullptr;
  bool force = false;
  bool json = false;
};

// --game: a preset, its name the database's unless --name gives one.
void TakePreset(const CreateArguments& args, DrawDatabase& db) {
  // --name is missing from this list on purpose, as a preset may be stored under a name of the
  // user's own.
  for (const CLI::Option* other : {args.kindOption, args.lottoOption, args.bonusOption, args.extraOption,
                                   args.extraNameOption, args.tiersOption, args.distinctOption}) {
    if (other->count() > 0) UsageError("--game gives the whole game: " + other->get_name() + " is not allowed with it");
  }
  // An unknown name gives null. The message then lists the presets from PresetGames itself, so it
  // follows that table when presets change.
  const LottoGame* game = FindPresetGame(args.game);
  if (!game) {
    std::string names;
    for (const LottoGame& preset : PresetGames()) names += (names.empty() ? "" : ", ") + preset.name;
    UsageError("--game must name one of " + names + ": \"" + args.game + "\"");
  }
  db.name = args.nameOption->count() > 0 ? args.name : game->name;
  db.kind = game->kind;
  db.numbersInLotto = game->numbersInLotto;
  db.hasBonus = game->hasBonus;
  // Takes over the second drum, the bonus rule and the tiers in one step, which is why none of
  // those options may come with --game.
  db.game = game->rules;
}

// --kind and --lotto, with a second drum, a distinct bonus and prize tiers when given.
void TakeOwnGame(const CreateArguments& args, DrawDatabase& db) {
  // These three cannot be marked as required for the parser, because a call with --game does
  // without them. Their presence is checked here instead.
  if (args.nameOption->count() == 0) UsageError("--name is required (or --game)");
  if (args.kindOption->count() == 0) UsageError("--kind is required (or --game)");
  if (args.lottoOption->count() == 0) UsageError("--lotto is required (or --game)");
  // With --extra the kinds 5, 6 and 7 pass, without it only 5 and 6. So --kind 7 alone is a usage
  // error, and adding --extra makes it valid.
  const bool extra = args.extraOption->count() > 0;
  // Pick 7 and the second drum exist in the game layout only.
  if (extra ? (args.kind < 5 || args.kind > 7) : (args.kind != 5 && args.kind != 6)) {
    UsageError(extra ? "--kind must be 5, 6 or 7" : "--kind must be 5 or 6");
  }
  // Above 60 only for a game that says what it is: the one-drum games keep their limit.
  const bool ownGame = extra || args.tiersOption->count() > 0 || args.distinctOption->count() > 0;
  // For example --lotto 69 is refused on its own but passes with --tiers, which makes the game an
  // own one.
  if (args.lotto < 0 || args.lotto > (ownGame ? kHighestGameNumber : 60)) {
    UsageError(ownGame ? "--lotto must be 0 to 99"
                       : "--lotto must be 0 to 60 (up to 99 with --extra, --tiers or --distinct-bonus)");
  }
  // A game draws its numbers from at least as many as it draws.
  if (args.lotto < args.kind) UsageError("--lotto must be at least --kind");
  // The name is stored only in the branch for --extra below, so without this check it would be
  // dropped silently.
  if (args.extraNameOption->count() > 0 && !extra) UsageError("--extra-name needs --extra");
  if (args.distinctOption->count() > 0 && !args.bonus) UsageError("--distinct-bonus needs --bonus");
  db.name = args.name;
  // The casts cannot lose anything, since the checks above have already limited kind to 5..7 and
  // lotto to the highest game number.
  db.kind = static_cast<int16_t>(args.kind);
  db.numbersInLotto = static_cast<int16_t>(args.lotto);
  db.hasBonus = args.bonus ? 1 : 0;
  if (extra) {
    // Fills both the count and the highest number from one text such as "1-of-26". The drum's
    // reason is put after the option's name, so the user sees which argument to mend.
    if (Status drum = ParseSecondDrum(args.extra, db.game.extraCount, db.game.extraHighest); !drum) {
      UsageError("--extra: " + drum.reason());
    }
    db.game.extraName = args.extraNameOption->count() > 0 ? args.extraName : "Extra";
  }
  db.game.bonusDistinct = args.distinctBonus ? 1 : 0;
  // Without --tiers the list stays as the new database had it, and nothing is parsed.
  if (args.tiersOption->count() > 0) {
    if (Status list = ParseTierList(args.tiers, db.game.tiers); !list) UsageError("--tiers: " + list.reason());
  }
  // Comes last because it judges the fields together, so each of them must be filled by now.
  // Presets do not pass through here.
  if (Status game = CheckGame(db.kind, db.numbersInLotto, db.hasBonus, db.game); !game) UsageError(game.reason());
}

// Builds and checks the whole database in memory and writes only at the end, so a usage error
// leaves the disk untouched.
void Create(const CreateArguments& args) {
  DrawDatabase db = DatabaseAt(args.file);
  if (!args.game.empty()) {
    TakePreset(args, db);
  } else {
    TakeOwnGame(args, db);
  }
  // The name is one field of the header line.
  if (db.name.find_first_of("\r\n") != std::string::npos) UsageError("--name must be one line");
  // A database that exists may hold years of drawings.
  CheckOutputFiles({db.fileName}, {}, args.force, "create");
  Save(db);
  PrintSaved(db, args.json);
}

// The two option pointers tell "--bonus 0", which fails the range check, from no --bonus at all,
// which is right for a game without one.
struct AddArguments {
  std::string file;
  std::string date;
  std::string numbers;
  int bonus = 0;
  CLI::Option* bonusOption = nullptr;
  std::string extra;
  CLI::Option* extraOption = nullptr;
  bool allowSameDate = false;
  bool json = false;
};

// The date and the numbers are parsed first, so badly formed text is reported without waiting for
// the lock. What depends on the game is checked once the database is read.
void Add(const AddArguments& args) {
  DrawRecord record;
  record.date = ParseDateArgument(args.date);
  const std::vector<int16_t> numbers = ParseNumberList(args.numbers);
  const bool bonusGiven = args.bonusOption->count() > 0;

  DrawDatabase db = DatabaseAt(args.file);
  FileLock lock;
  // The lock must come before the read. Otherwise two adds running at once could both read the old
  // table, and the later save would lose the other's drawing. It is held until the function ends,
  // past the save.
  LockOrRefuse(db.fileName, lock);
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());

  // The count must match before the loop below, which writes one place of the record for each
  // number given.
  if (static_cast<int>(numbers.size()) != db.kind) {
    UsageError("--numbers must give " + std::to_string(db.kind) + " numbers");
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > db.numbersInLotto) {
      UsageError("the number " + std::to_string(numbers[i]) + " is not within 1 to " +
                 std::to_string(db.numbersInLotto));
    }
    // Compares with the earlier numbers only, which is enough to find a repeat: in 3,14,3 the last
    // 3 meets the first one.
    for (size_t j = 0; j < i; ++j) {
      if (numbers[j] == numbers[i]) UsageError("--numbers repeats " + std::to_string(numbers[i]));
    }
    // The place is the one given on the command line, so the order drawn is kept and nothing is
    // sorted.
    record.numbers[i] = numbers[i];
  }
  // The bonus has to be given exactly when the game has one. Otherwise a drawing could be stored
  // without its bonus, or with one the game does not know.
  if (db.hasBonus && !bonusGiven) UsageError("the database has a bonus: --bonus is required");
  if (!db.hasBonus && bonusGiven) UsageError("the database has no bonus: --bonus is not allowed");
  if (bonusGiven) {
    if (args.bonus < 1 || args.bonus > db.numbersInLotto) {
      UsageError("the bonus " + std::to_string(args.bonus) + " is not within 1 to " +
                 std::to_string(db.numbersInLotto));
    }
    record.bonus = static_cast<int16_t>(args.bonus);
  }
  const bool extraGiven = args.extraOption->count() > 0;
  if (db.game.hasExtra() && !extraGiven) {
    UsageError("the game draws " + db.game.extraName + " numbers: --extra is required");
  }
  if (!db.game.hasExtra() && extraGiven) UsageError("the game has no second drum: --extra is not allowed");
  if (extraGiven) {
    const std::vector<int16_t> extra = ParseNumberList(args.extra);
    // Checked before the copy below, so no more places of record.extra are written than the game
    // draws.
    if (static_cast<int>(extra.size()) != db.game.extraCount) {
      UsageError("--extra must give " + std::to_string(db.game.extraCount) + " " + db.game.extraName + " numbers");
    }
    for (size_t i = 0; i < extra.size(); ++i) record.extra[i] = extra[i];
    // The record is filled first because the check looks at it together with the game's own
    // limits. Its reason continues the sentence begun with the option's name.
    if (Status fits = CheckExtraNumbers(db, record); !fits) UsageError("--extra " + fits.reason());
  }
  // A second drawing of one day upsets the date ranges; only on request.
  if (!args.allowSameDate && HasDrawingDated(db, record.date)) {
    // The call itself is well formed, so this ends as a refusal and not as a usage error. The
    // message names the flag that lets the drawing in.
    Refuse("The database \"" + db.fileName + "\" already holds a drawing dated " + FormatDrawDate(record.date) +
           "; --allow-same-date adds this one too.");
  }

  // The file has not been changed up to here, so each refusal or usage error above leaves it as it
  // was.
  if (Status added = AppendDraw(db, record); !added) Refuse(added.reason());
  // The new drawing may be older than others in the table. Sorting before the save puts it in its
  // place by date, and the file is written newest first.
  SortNewestFirst(db);
  Save(db);
  PrintSaved(db, args.json);
}

struct ListArguments {
  std::string file;
  bool json = false;
};

// Both forms print the same lines, but only JSON carries the colours, as red, green and blue. The
// texts go through JsonText or ListLine to suit the output.
void List(const ListArguments& args) {
  const DrawDatabase db = OpenDatabase(args.file);
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  if (args.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const HistoryLine& line : lines) {
      list.push_back({{"text", JsonText(line.text)}, {"color", {line.color.red, line.color.green, line.color.blue}}});
    }
    PrintJson({{"lines", list}});
    return;
  }
  for (const HistoryLine& line : lines) std::cout << ListLine(line.text) << "\n";
}

struct DeleteArguments {
  std::string file;
  // No drawing has the place -1, so a value that was never set fails the range check instead of
  // deleting the newest drawing.
  int index = -1;
  bool json = false;
};

void Delete(const DeleteArguments& args) {
  FileLock lock;
  // Taken before the database is opened, so the index is looked up in a table no other locking
  // writer can change before the save. The path is made absolute as in DatabaseAt, so add and
  // delete lock the same name.
  LockOrRefuse(FullPath(args.file), lock);
  DrawDatabase db = OpenDatabase(args.file);
  // Tested on its own because the message below would otherwise ask for an index of "0 to -1".
  if (db.draws.empty()) Refuse("The database \"" + db.fileName + "\" holds no drawings to delete.");
  // With three drawings the places 0, 1 and 2 are valid, and 3 is refused.
  if (args.index < 0 || args.index >= db.count()) {
    UsageError("The database \"" + db.fileName + "\" holds " + Counted(db.count(), "drawing", "drawings") +
               ": --index must be 0 to " + std::to_string(db.count() - 1) + ".");
  }
  RemoveDraw(db, args.index);
  Save(db);
  PrintSaved(db, args.json);
}

}  // namespace

// Each block makes its arguments on the heap, binds the options to their fields and gives the
// callback a share of them. The parser writes through those bindings after this function has
// returned, so arguments held in local variables would be gone by then.
void AddDatabaseCommands(CommandGroups& groups) {
  CLI::App& db = groups.db;
  const char* fileHelp = "History database file (*.db5, *.db6, *.db7)";

  auto show = std::make_shared<ShowArguments>();
  CLI::App* showCommand = db.add_subcommand("show", "The database as the program opens it, newest first");
  showCommand->add_option("file", show->file, fileHelp)->required();
  showCommand->add_flag("--json", show->json, "Print JSON");
  showCommand->callback(Run([show] { Show(*show); }));

  auto range = std::make_shared<RangeArguments>();
  CLI::App* rangeCommand = db.add_subcommand("range", "The slice of the newest-first table between two dates");
  rangeCommand->add_option("file", range->file, fileHelp)->required();
  rangeCommand->add_option("--end", range->end, "Newest date, MM/DD/YY")->required();
  rangeCommand->add_option("--start", range->start, "Oldest date, MM/DD/YY")->required();
  rangeCommand->add_flag("--json", range->json, "Print JSON");
  rangeCommand->callback(Run([range] { Range(*range); }));

  auto create = std::make_shared<CreateArguments>();
  CLI::App* createCommand = db.add_subcommand("create", "Write a new database without drawings");
  createCommand->add_option("file", create->file, fileHelp)->required();
  // The returned pointers are kept in the arguments so that TakePreset and TakeOwnGame can ask
  // which options were given.
  create->nameOption = createCommand->add_option(
      "--name", create->name, "Description, at most 24 characters (longer is cut); with --game, the game's name");
  create->kindOption =
      createCommand->add_option("--kind", create->kind, "Numbers per drawing: 5 or 6 (7 with --extra)");
  create->lottoOption =
      createCommand->add_option("--lotto", create->lotto, "Numbers In Lotto: the highest number (--kind to 60; to 99 with --extra, --tiers or --distinct-bonus)");
  create->bonusOption = createCommand->add_flag("--bonus", create->bonus, "The game draws a bonus number");
  createCommand->add_option("--game", create->game,
                            "A preset game: Powerball, Mega Millions, EuroMillions, EuroJackpot, Thunderball, "
                            "Daily Grand, Australian Powerball or SuperEnalotto (case and blanks ignored)");
  create->extraOption =
      createCommand->add_option("--extra", create->extra, "A second drum: c-of-M, 1 or 2 numbers of up to 99");
  create->extraNameOption =
      createCommand->add_option("--extra-name", create->extraName, "The second drum's name (default \"Extra\")");
  create->tiersOption =
      createCommand->add_option("--tiers", create->tiers, "The matches that win a prize, best first: 5+1,5+0,4+1");
  create->distinctOption = createCommand->add_flag(
      "--distinct-bonus", create->distinctBonus, "The bonus never equals a number drawn (with --bonus)");
  createCommand->add_flag("--force", create->force, "Replace a file that exists");
  createCommand->add_flag("--json", create->json, "Print JSON");
  createCommand->callback(Run([create] { Create(*create); }));

  auto add = std::make_shared<AddArguments>();
  CLI::App* addCommand = db.add_subcommand("add", "Add a drawing, sort newest first and save");
  addCommand->add_option("file", add->file, fileHelp)->required();
  addCommand->add_option("--date", add->date, "Date of the drawing, MM/DD/YY")->required();
  addCommand->add_option("--numbers", add->numbers, "The numbers drawn, in order: a,b,c,...")->required();
  // The parser is not told that --bonus or --extra is required, because that depends on the game
  // in the file. Add decides it once the database is read.
  add->bonusOption = addCommand->add_option("--bonus", add->bonus, "The bonus number (games with a bonus)");
  add->extraOption =
      addCommand->add_option("--extra", add->extra, "The second drum's numbers: a or a,b (games with a second drum)");
  addCommand->add_flag("--allow-same-date", add->allowSameDate,
                       "Add the drawing even when one of that date is already in the database");
  addCommand->add_flag("--json", add->json, "Print JSON");
  addCommand->callback(Run([add] { Add(*add); }));

  auto list = std::make_shared<ListArguments>();
  CLI::App* listCommand =
      db.add_subcommand("list", "The history window's listing, line by line (fields parted by tabs)");
  listCommand->add_option("file", list->file, fileHelp)->required();
  listCommand->add_flag("--json", list->json, "Print JSON");
  listCommand->callback(Run([list] { List(*list); }));

  // The variable is called remove because delete is a reserved word in C++.
  auto remove = std::make_shared<DeleteArguments>();
  CLI::App* deleteCommand = db.add_subcommand("delete", "Delete a drawing of the newest-first table and save");
  deleteCommand->add_option("file", remove->file, fileHelp)->required();
  deleteCommand->add_option("--index", remove->index, "The drawing's place, 0 the newest (see db show)")->required();
  deleteCommand->add_flag("--json", remove->json, "Print JSON");
  deleteCommand->callback(Run([remove] { Delete(*remove); }));
}

}  // namespace pelmora::cli
