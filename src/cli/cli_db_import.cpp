// SPDX-License-Identifier: GPL-3.0-or-later
// db import: the drawings of an operator's CSV history file into a database,
// an existing one or a new one.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_common.h"
#include "common/file_io.h"
#include "history/draw_database.h"
#include "common/lotto_game.h"
#include "common/text_format.h"
#include "history/draw_games.h"
#include "history/draw_import.h"

namespace pelmora::cli {

namespace {

// An absolute path passes through unchanged; a relative one is joined to the current folder. The
// error_code overload keeps a failing lookup from throwing, so the user gets a refusal with the
// system's reason.
std::string FullPath(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) Refuse("Cannot find the current folder: " + ec.message() + ".");
  return JoinPath(here.string(), file);
}

// A file read but not all of it imported: the command did not do all it
// was asked.
constexpr int kExitPartial = 3;

// The command line as typed. CLI11 writes into these fields through references, so one instance
// must stay at the same address from registration until the command has run. An empty string means
// the option was not given.
struct ImportArguments {
  std::string csv;
  std::string into;
  std::string create;
  std::string name;
  int kind = 0;
  int lotto = 0;
  // Column options stay text here, because names can only be resolved once the file's header has
  // been read; HintsOf does that.
  std::string numbersColumns;
  std::string bonusColumn;
  std::string dateColumn;
  std::string dateForm;
  std::string era;
  std::string game;
  std::string extra;
  std::string extraName;
  std::string extraColumns;
  // Kept so that count() can tell an option that was given from one left at its default: a kind of
  // 0 or an empty name does not show that by itself.
  CLI::Option* nameOption = nullptr;
  CLI::Option* kindOption = nullptr;
  CLI::Option* lottoOption = nullptr;
  bool noBonus = false;
  bool split = false;
  bool allowPartial = false;
  bool force = false;
  bool dryRun = false;
  bool json = false;
};

// Names on disk are bytes; what is printed is UTF-8.
std::string Shown(const std::string& text) { return ShowableUtf8(text); }

// Starting from array() makes an empty list print as [] and not as null, which a default json
// value would give.
nlohmann::json ProblemsJson(const std::vector<ImportProblem>& problems) {
  nlohmann::json list = nlohmann::json::array();
  for (const ImportProblem& p : problems) list.push_back({{"line", p.line}, {"reason", p.reason}});
  return list;
}

// Indexes are not checked here, so each must be a real position in columnNames. The -1 style "no
// bonus column" must be handled before calling, as DocumentOf does.
nlohmann::json NamesJson(const DrawFileReading& reading, const std::vector<int>& columns) {
  nlohmann::json list = nlohmann::json::array();
  for (const int c : columns) list.push_back(reading.columnNames[static_cast<size_t>(c)]);
  return list;
}

// Only the first db.kind entries of the record count as drawn numbers, so a kind 5 database yields
// five values whatever room the record has.
std::vector<int16_t> DrawnNumbers(const DrawDatabase& db, const DrawRecord& record) {
  return std::vector<int16_t>(record.numbers.begin(), record.numbers.begin() + db.kind);
}

// The refusal of a file that can be read in more than one way: the
// question, then each reading with the options that take it and its first
// lines.
[[noreturn]] void RefuseQuestion(const Status& read, const DrawFileReading& reading) {
  // Candidates are numbered from 1 for the reader, and each carries its own options text, so the
  // user can repeat the command with those options added.
  std::string message = read.reason();
  for (size_t i = 0; i < reading.question.candidates.size(); ++i) {
    const ReadingCandidate& c = reading.question.candidates[i];
    message += Format("\nReading %zu: %s (%s).", i + 1, c.description.c_str(), c.options.c_str());
    for (const std::string& line : c.preview) message += "\n  " + line;
  }
  message += "\nChoose one with the options shown.";
  Refuse(message);
}

// The hints of the options, the columns found by name in the file.
DrawFileHints HintsOf(const ImportArguments& args, const std::string& csv, int pickSize) {
  DrawFileHints hints;
  // A pickSize of 0 leaves the count of numbers to be found from the file; any other value asks
  // for a reading with exactly that kind.
  hints.pickSize = pickSize;
  hints.noBonus = args.noBonus;
  if (!args.dateForm.empty()) {
    hints.dateForm = DateFormOfWord(args.dateForm);
    if (!hints.dateForm) UsageError("--date-form must be one of name, dmy, mdy, ymd");
  }
  // Without a column option there are no names to look up, so the extra reading of the file below
  // is spared.
  if (args.numbersColumns.empty() && args.bonusColumn.empty() && args.dateColumn.empty() && args.extraColumns.empty()) {
    return hints;
  }
  // This reading serves only to get the header. Its status is dropped on purpose: a file may need
  // the very column options being resolved here before its drawings can be read, yet still give
  // its column names.
  DrawFileReading names;
  (void)ReadDrawFileAt(csv, {}, names);
  // With no header at all nothing can be looked up, so the file is read once more, this time
  // keeping the status for its reason.
  if (names.columnNames.empty()) {
    if (Status read = ReadDrawFileAt(csv, {}, names); !read) Refuse(read.reason());
  }
  // Resolves an option that stands for a single column. An unknown column is a refusal of the
  // file, while a text naming several columns is a wrong call.
  auto one = [&](const std::string& text, const char* option) {
    std::vector<int> columns;
    if (Status found = ColumnsOfText(names.columnNames, text, columns); !found) {
      Refuse("Cannot import \"" + Shown(csv) + "\". " + found.reason());
    }
    if (columns.size() != 1) UsageError(std::string(option) + " takes one column");
    return columns.front();
  };
  if (!args.numbersColumns.empty()) {
    if (Status found = ColumnsOfText(names.columnNames, args.numbersColumns, hints.numberColumns); !found) {
      Refuse("Cannot import \"" + Shown(csv) + "\". " + found.reason());
    }
  }
  if (!args.extraColumns.empty()) {
    if (Status found = ColumnsOfText(names.columnNames, args.extraColumns, hints.extraColumns); !found) {
      Refuse("Cannot import \"" + Shown(csv) + "\". " + found.reason());
    }
    // Checked after the lookup because the limit applies to the columns found, not to the text
    // typed.
    if (hints.extraColumns.size() > static_cast<size_t>(kMaxExtraNumbers)) {
      UsageError("--extra-columns takes one or two columns");
    }
    // The columns named also fix how many second drum numbers there are: two columns give an
    // extraCount of 2. Import fills extraCount from the database, the preset or --extra only when
    // extraColumns is empty, so this count wins.
    hints.extraCount = static_cast<int>(hints.extraColumns.size());
  }
  if (!args.bonusColumn.empty()) hints.bonusColumn = one(args.bonusColumn, "--bonus-column");
  if (!args.dateColumn.empty()) hints.dateColumn = one(args.dateColumn, "--date-column");
  return hints;
}

// Returns only a reading that succeeded; each failure ends in a refusal, so callers need no check
// of their own.
DrawFileReading ReadCsv(const std::string& path, const DrawFileHints& hints) {
  DrawFileReading reading;
  if (Status read = ReadDrawFileAt(path, hints, reading); !read) {
    // An ambiguous file also comes back as a failed status, so the question is tested first;
    // otherwise the user would see a bare reason without the readings to choose from.
    if (reading.asks()) RefuseQuestion(read, reading);
    std::string message = read.reason();
    // When the whole file fails, the reasons for the single lines are added, since they often show
    // why.
    for (const ImportProblem& p : reading.unread) message += "\n" + p.reason;
    Refuse(message);
  }
  return reading;
}

// One object for each era of the reading. Dates go out as formatted text, in the same form as the
// oldest and newest fields of the document.
nlohmann::json ErasJson(const DrawFileReading& reading) {
  nlohmann::json list = nlohmann::json::array();
  for (const DrawEra& era : reading.eras) {
    list.push_back({{"from", FormatDrawDate(era.from)},
                    {"to", FormatDrawDate(era.to)},
                    {"drawings", era.count},
                    {"highestNumber", era.highestNumber},
                    {"extraHighest", era.extraHighest}});
  }
  return list;
}

// Pairs each column that was left out with its reason, giving the header name in place of the
// index.
nlohmann::json LeftOutJson(const DrawFileReading& reading) {
  nlohmann::json list = nlohmann::json::array();
  for (const ColumnLeftOut& left : reading.leftOut) {
    list.push_back({{"column", reading.columnNames[static_cast<size_t>(left.column)]}, {"reason", left.reason}});
  }
  return list;
}

// Builds the JSON for one database. Import calls it after the write loop, so db.count() includes
// what ApplyImport did; in a dry run ApplyImport is skipped and the count is that of the database
// before the import.
nlohmann::json DocumentOf(const ImportArguments& args, const std::string& csv, const DrawFileReading& reading,
                          const ImportPlan& plan, const DrawDatabase& db, const std::string& game) {
  // dateColumn is used as an index unchecked, so the reading must have succeeded; a negative
  // bonusColumn means none and becomes null. File names go through Shown because nlohmann's dump
  // throws on bytes that are not valid UTF-8.
  nlohmann::json document = {
      {"file", Shown(csv)},
      {"encoding", TextEncodingText(reading.encoding)},
      {"columnNames", reading.columnNames},
      {"dateColumn", reading.columnNames[static_cast<size_t>(reading.dateColumn)]},
      {"dateForm", DateFormText(reading.dateForm)},
      {"numberColumns", NamesJson(reading, reading.numberColumns)},
      {"bonusColumn", reading.bonusColumn >= 0
                          ? nlohmann::json(reading.columnNames[static_cast<size_t>(reading.bonusColumn)])
                          : nlohmann::json(nullptr)},
      {"extraColumns", NamesJson(reading, reading.extraColumns)},
      {"extraHighest", reading.extraHighest},
      {"knownEra", reading.knownEraText},
      {"ignoredColumns", NamesJson(reading, reading.ignoredColumns)},
      {"leftOutColumns", LeftOutJson(reading)},
      {"repeatedHeaders", reading.repeatedHeaders},
      {"eras", ErasJson(reading)},
      {"otherEras", reading.otherEras},
      {"pickSize", reading.pickSize()},
      {"highestNumber", reading.highestNumber},
      {"drawings", reading.draws.size()},
      {"oldest", FormatDrawDate(reading.oldest)},
      {"newest", FormatDrawDate(reading.newest)},
      {"unread", ProblemsJson(reading.unread)},
      {"withoutBonus", reading.withoutBonus},
      {"added", plan.added.size()},
      {"skipped", plan.skipped},
      {"refused", ProblemsJson(plan.refused)},
      {"dryRun", args.dryRun},
      {"fileName", Shown(db.fileName)},
      {"kind", db.kind},
      {"numbersInLotto", db.numbersInLotto},
      {"hasBonus", db.hasBonus != 0},
      {"extraCount", db.game.extraCount},
      {"game", game},
      {"count", db.count()},
  };
  // The single drawings are listed only for a dry run; a real run reports just how many were
  // added.
  if (args.dryRun) {
    nlohmann::json draws = nlohmann::json::array();
    for (const ImportedDraw& d : plan.added) {
      draws.push_back({{"line", d.line},
                       {"date", FormatDrawDate(d.record.date)},
                       {"numbers", DrawnNumbers(db, d.record)},
                       {"bonus", d.record.bonus}});
      // The "extra" key is absent, not empty, for a game without a second drum. Otherwise the
      // first extraCount entries are taken, in the same way as DrawnNumbers does for the main
      // drum.
      if (db.game.hasExtra()) {
        draws.back()["extra"] = std::vector<int16_t>(d.record.extra.begin(), d.record.extra.begin() + db.game.extraCount);
      }
    }
    document["draws"] = draws;
  }
  return document;
}

// The text counterpart of DocumentOf, with the same rule for the count in a dry run. Lines about
// the game, encoding, known era, other eras and second drum appear only when there is something to
// tell.
void PrintText(const ImportArguments& args, const std::string& csv, const DrawFileReading& reading,
               const ImportPlan& plan, const DrawDatabase& db, const std::string& game) {
  std::cout << "file: " << Shown(csv) << "\n";
  if (!game.empty()) std::cout << "game: " << game << "\n";
  if (reading.encoding != TextEncoding::Utf8) std::cout << "Text: " << TextEncodingText(reading.encoding) << ".\n";
  for (const std::string& line : DescribeColumns(reading)) std::cout << line << "\n";
  for (const std::string& line : DescribeEras(reading)) std::cout << line << "\n";
  if (!reading.knownEraText.empty()) std::cout << reading.knownEraText << "\n";
  if (reading.otherEras > 0) std::cout << reading.otherErasText << "\n";
  std::cout << "drawings: " << reading.draws.size() << "\n";
  std::cout << "oldest: " << FormatDrawDate(reading.oldest) << "\n";
  std::cout << "newest: " << FormatDrawDate(reading.newest) << "\n";
  std::cout << "highestNumber: " << reading.highestNumber << "\n";
  if (reading.hasExtra()) std::cout << "extraHighest: " << reading.extraHighest << "\n";
  std::cout << "unread: " << reading.unread.size() << "\n";
  for (const ImportProblem& p : reading.unread) std::cout << "  " << p.reason << "\n";
  std::cout << "withoutBonus: " << reading.withoutBonus.size() << "\n";
  for (const size_t line : reading.withoutBonus) std::cout << "  Line " << line << "\n";
  // The label changes with the mode, since in a dry run the plan has not been applied to the
  // database.
  std::cout << (args.dryRun ? "would add: " : "added: ") << plan.added.size() << "\n";
  if (args.dryRun) {
    for (const ImportedDraw& d : plan.added) std::cout << "  " << FormatDrawLine(db, d.record) << "\n";
  }
  std::cout << "skipped: " << plan.skipped << "\n";
  std::cout << "refused: " << plan.refused.size() << "\n";
  for (const ImportProblem& p : plan.refused) std::cout << "  " << p.reason << "\n";
  std::cout << "fileName: " << Shown(db.fileName) << "\n";
  std::cout << "count: " << db.count() << "\n";
}

// "uk.db6" -> "uk-2.db6": the file of the era numbered `n`.
std::string EraFile(const std::string& target, size_t n) {
  // A dot counts as the start of an extension only after the last slash. For "data.v1/uk" the dot
  // is at 4 and the slash at 7, so the number goes to the end: "data.v1/uk-2".
  const size_t slash = target.find_last_of('/');
  const size_t dot = target.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return target + Format("-%zu", n);
  return target.substr(0, dot) + Format("-%zu", n) + target.substr(dot);
}

// One database with the reading and plan that belong to it. Import collects these first and writes
// afterwards, so a refusal while planning a later era comes before the first file is written. The
// game stays empty with --into.
struct Made {
  DrawFileReading reading;
  ImportPlan plan;
  DrawDatabase db;
  std::string game;  // the preset taken for a new database
};

// "Powerball" or "Euro Millions": the preset, or a wrong call naming them all.
const LottoGame& PresetOrUsage(const std::string& name) {
  // The lookup gives null for an unknown name. The function then ends in UsageError, which does
  // not return, so no reference to a missing game can get out.
  if (const LottoGame* game = FindPresetGame(name)) return *game;
  std::string all;
  for (const LottoGame& g : PresetGames()) all += (all.empty() ? "" : ", ") + g.name;
  UsageError("--game must be one of " + all);
}

// The game of a new database where the file does not say it plainly: the
// one preset that fits the drawings, else the player is asked to choose.
std::optional<NewDatabaseSettings> GameOfFile(const std::string& csv, const DrawFileReading& reading) {
  // An empty result means "no preset": the caller goes on with the ranges found in the file. One
  // drum with numbers up to kHighestPlainNumber never needs a preset.
  if (!reading.hasExtra() && reading.highestNumber <= kHighestPlainNumber) return std::nullopt;
  const std::vector<const LottoGame*> fitting = FittingPresets(reading);
  // Only a single fitting preset is taken without asking; with two or more the choice would be a
  // guess.
  if (fitting.size() == 1) return PresetDatabase(*fitting.front());
  if (!reading.hasExtra()) return std::nullopt;  // one drum: the file's own ranges
  std::string message = Format("Cannot import \"%s\". ", Shown(csv).c_str());
  // The sizes the file itself suggests, offered in the message as a game of its own, so there is a
  // choice even when no preset fits.
  const NewDatabaseSettings own = SuggestNewDatabase(reading);
  if (fitting.empty()) {
    message += Format("The drawings (%d numbers up to %d and %d of a second drum up to %d) fit none of the preset "
                      "games.",
                      reading.pickSize(), reading.highestNumber, reading.extraCount(), reading.extraHighest);
  } else {
    message += Format("The drawings (%d numbers up to %d and %d of a second drum up to %d) fit more than one game.",
                      reading.pickSize(), reading.highestNumber, reading.extraCount(), reading.extraHighest);
  }
  // The numbering runs on across presets and the last choice: with two fitting presets the game of
  // its own is Reading 3, with none it is Reading 1.
  size_t n = 0;
  for (const LottoGame* game : fitting) {
    message += Format("\nReading %zu: %s (--game \"%s\").", ++n, game->name.c_str(), game->name.c_str());
  }
  message += Format("\nReading %zu: a game of its own (--lotto %d --extra %d-of-%d --extra-name \"%s\").", ++n,
                    own.numbersInLotto, own.rules.extraCount, own.rules.extraHighest, own.rules.extraName.c_str());
  message += "\nChoose one with the options shown.";
  Refuse(message);
}

// A new database of the reading's drawings: the settings given (a preset's,
// or the second drum given), else the file's own.
Made MakeFromReading(const ImportArguments& args, const std::string& csv, const DrawFileReading& reading,
                     const std::string& target, const std::string& name,
                     const std::optional<NewDatabaseSettings>& given) {
  Made made;
  made.reading = reading;
  // Settings given win as a whole over those suggested by the file; the name, and --lotto if
  // present, are then laid over either.
  NewDatabaseSettings settings = given ? *given : SuggestNewDatabase(reading);
  settings.name = name;
  if (args.lottoOption->count()) settings.numbersInLotto = args.lotto;
  made.game = settings.game;
  // The same failed check is a wrong call when the user chose any of the sizes, and a refusal of
  // the file when the sizes came from its drawings. The exit codes differ, 2 against 1.
  if (Status checked = CheckNewDatabase(settings); !checked) {
    if (args.kindOption->count() || args.lottoOption->count() || !args.extra.empty()) UsageError(checked.reason());
    Refuse("Cannot import \"" + Shown(csv) + "\". " + checked.reason());
  }
  made.db = MakeNewDatabase(settings);
  made.db.fileName = target;
  // fileName already holds the full path, so the folder is left empty.
  made.db.folder.clear();
  // Even a database made for this reading is checked, because a preset, --lotto or --extra may set
  // ranges that the drawings go beyond. This must pass before PlanImport.
  if (Status fits = CheckImportFits(made.db, made.reading); !fits) {
    Refuse("Cannot import \"" + Shown(csv) + "\" into \"" + Shown(target) + "\". " + fits.reason());
  }
  made.plan = PlanImport(made.db, made.reading);
  return made;
}

// Checks the options first, then either plans one import into an existing database or one for each
// new database. Writing, printing and the partial exit follow in that order and are shared by both
// ways.
void Import(const ImportArguments& args) {
  const bool into = !args.into.empty();
  // The two sides are equal exactly when both options are given (true and true) or neither is
  // (false and false), so one test covers both mistakes.
  if (into == !args.create.empty()) UsageError("give one of --into and --create");
  if (into && (args.nameOption->count() || args.kindOption->count() || args.lottoOption->count() || args.force ||
               args.split || !args.game.empty() || !args.extra.empty() || !args.extraName.empty())) {
    UsageError("--name, --game, --kind, --lotto, --extra, --extra-name, --split and --force go with --create");
  }
  if (!into && args.nameOption->count() == 0) UsageError("--create needs --name");
  // The range is tested only when the option was typed, because its default of 0 lies outside it.
  if (args.kindOption->count() && (args.kind < 5 || args.kind > 7)) UsageError("--kind must be 5, 6 or 7");
  if (!args.game.empty() &&
      (args.kindOption->count() || args.lottoOption->count() || !args.extra.empty() || !args.extraName.empty())) {
    UsageError("give --game or the game's sizes (--kind, --lotto, --extra, --extra-name), not both");
  }
  if (!args.extraName.empty() && args.extra.empty()) UsageError("--extra-name goes with --extra");
  if (args.noBonus && !args.bonusColumn.empty()) UsageError("give one of --bonus-column and --no-bonus");
  if (args.split && !args.era.empty()) UsageError("give one of --era and --split");
  EraChoice era;
  // The default depends on the direction: an existing database already has its ranges and needs
  // the era that fits them, a new one takes the newest. An explicit --era replaces this.
  era.kind = into ? EraChoice::Kind::Fitting : EraChoice::Kind::Newest;
  if (!args.era.empty()) {
    if (Status parsed = ParseEraChoice(args.era, era); !parsed) UsageError(parsed.reason());
  }
  const std::string csv = FullPath(args.csv);

  // Declared outside the branch so that it lives on through the write loop. Reading, planning and
  // writing an existing database must happen under one lock, or a change made by another process
  // in between would be overwritten.
  FileLock lock;
  std::vector<Made> made;
  if (into) {
    DrawDatabase db;
    db.fileName = FullPath(args.into);
    db.folder.clear();
    // The lock comes before the read, so the plan is made against the contents that will later be
    // replaced.
    LockOrRefuse(db.fileName, lock);
    if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
    SortNewestFirst(db);
    db.changed = 0;
    // The database's kind and second drum decide which columns are numbers,
    // which the bonus and which the second drum's; a file that cannot be
    // read so is read as it stands, to tell the player how it differs.
    DrawFileHints hints = HintsOf(args, csv, db.kind);
    // The number of second drum columns comes from the database unless --extra-columns already
    // fixed it.
    if (hints.extraColumns.empty()) hints.extraCount = db.game.extraCount;
    DrawFileReading reading;
    Status fits = ReadDrawFileAt(csv, hints, reading);
    if (!fits && reading.asks()) RefuseQuestion(fits, reading);
    // From here fits may hold the failure of either step, the reading or the check against the
    // database; the code below finds out which.
    if (fits) fits = CheckImportFits(db, reading);
    if (!fits) {
      // Second attempt without the database's sizes: 0 leaves the kind open and -1 the second
      // drum. It is used only for its message, since a file read on its own terms can be compared
      // with the database; its drawings are never imported.
      DrawFileHints plainHints = hints;
      plainHints.pickSize = 0;
      plainHints.extraCount = -1;
      DrawFileReading plain;
      if (ReadDrawFileAt(csv, plainHints, plain) && !CheckImportFits(db, plain)) {
        Refuse("Cannot import \"" + Shown(csv) + "\" into \"" + Shown(db.fileName) + "\". " +
               CheckImportFits(db, plain).reason());
      }
      // Reading again with the original hints separates the two failures: if it fails, the lines
      // are to blame and their reasons are listed; if it succeeds, the drawings were readable but
      // do not fit.
      if (!ReadDrawFileAt(csv, hints, reading)) {
        std::string message = "Cannot import \"" + Shown(csv) + "\" into \"" + Shown(db.fileName) + "\". " + fits.reason();
        for (const ImportProblem& p : reading.unread) message += "\n" + p.reason;
        Refuse(message);
      }
      Refuse("Cannot import \"" + Shown(csv) + "\" into \"" + Shown(db.fileName) + "\". " +
             CheckImportFits(db, reading).reason());
    }
    // A game whose ranges changed on known dates takes its era by date.
    if (Status known = TakeKnownEra(reading, db); !known) {
      Refuse("Cannot import \"" + Shown(csv) + "\" into \"" + Shown(db.fileName) + "\". " + known.reason());
    }
    // The database's highest numbers for both drums are passed along, so that the default choice
    // can look for the era that fits them.
    if (Status selected = SelectEra(reading, era, db.numbersInLotto, db.game.extraHighest); !selected) {
      Refuse("Cannot import \"" + Shown(csv) + "\". " + selected.reason());
    }
    Made one;
    // The plan must be made before the two moves below, because it reads both db and reading.
    one.plan = PlanImport(db, reading);
    one.reading = std::move(reading);
    one.db = std::move(db);
    made.push_back(std::move(one));
  } else {
    const std::string target = FullPath(args.create);
    std::optional<NewDatabaseSettings> given;
    // A kind of 0 is passed when --kind is absent, which leaves the count of numbers to the file.
    DrawFileHints hints = HintsOf(args, csv, args.kindOption->count() ? args.kind : 0);
    if (!args.game.empty()) {
      // A preset settles the sizes before the file is read, so the reading is asked for that many
      // numbers and that second drum.
      given = PresetDatabase(PresetOrUsage(args.game));
      hints.pickSize = given->kind;
      if (hints.extraColumns.empty()) hints.extraCount = given->rules.extraCount;
    }
    if (!args.extra.empty()) {
      GameRules rules;
      if (Status drum = ParseSecondDrum(args.extra, rules.extraCount, rules.extraHighest); !drum) {
        UsageError("--extra: " + drum.reason());
      }
      // For "1-of-26" the count is 1, so one second drum number is looked for, unless
      // --extra-columns named the columns.
      if (hints.extraColumns.empty()) hints.extraCount = rules.extraCount;
      rules.extraName = args.extraName;
      given = NewDatabaseSettings{};
      given->rules = rules;  // the rest from the file below
    }
    DrawFileReading reading = ReadCsv(csv, hints);
    // An empty game marks settings that came from --extra and hold only the second drum. The file
    // supplies the rest, and the count, highest number and name typed by the user are laid over
    // it.
    if (given && given->game.empty()) {
      // The second drum given: the rest of the game from the file.
      NewDatabaseSettings own = SuggestNewDatabase(reading);
      if (!args.extraName.empty()) own.rules.extraName = args.extraName;
      own.rules.extraCount = given->rules.extraCount;
      own.rules.extraHighest = given->rules.extraHighest;
      given = own;
    }
    // Reached without settings only if neither --game nor --extra was given; the result may still
    // be empty, and then MakeFromReading uses the file's ranges.
    if (!given) given = GameOfFile(csv, reading);
    std::vector<std::pair<DrawFileReading, std::string>> parts;
    // An unsaved database built only to have the kind and ranges for the known era lookup; the
    // ones that get written are made in MakeFromReading.
    DrawDatabase game = given ? MakeNewDatabase(*given) : DrawDatabase{};
    // Tried before the split, so a game with known eras goes into a single target.
    if (given && FindKnownEra(game.kind, game.numbersInLotto, game.game).game) {
      if (Status known = TakeKnownEra(reading, game); !known) {
        Refuse("Cannot import \"" + Shown(csv) + "\". " + known.reason());
      }
      if (Status selected = SelectEra(reading, era); !selected) {
        Refuse("Cannot import \"" + Shown(csv) + "\". " + selected.reason());
      }
      parts.emplace_back(std::move(reading), target);
    } else if (args.split && reading.eras.size() > 1) {
      size_t n = 0;
      for (DrawFileReading& part : SplitEras(reading)) parts.emplace_back(std::move(part), EraFile(target, ++n));
    } else {
      if (Status selected = SelectEra(reading, era, given ? given->numbersInLotto : 0); !selected) {
        Refuse("Cannot import \"" + Shown(csv) + "\". " + selected.reason());
      }
      parts.emplace_back(std::move(reading), target);
    }
    std::error_code ec;
    // All targets are checked before the first is made, so a split cannot stop halfway because a
    // later file exists. A dry run is refused here as well.
    for (const auto& part : parts) {
      if (!args.force && std::filesystem::exists(part.second, ec)) {
        Refuse("Cannot create \"" + Shown(part.second) + "\": the file already exists (--force replaces it).");
      }
    }
    size_t n = 0;
    for (const auto& part : parts) {
      ++n;
      // Parts of a split need distinct descriptions: "UK" becomes "UK 1", "UK 2"; a single
      // database keeps the name as typed.
      const std::string name = parts.size() == 1 ? args.name : args.name + Format(" %zu", n);
      // A split takes each era's own sizes.
      made.push_back(MakeFromReading(args, csv, part.first, part.second, name, parts.size() == 1 ? given : std::nullopt));
    }
  }

  bool partial = false;
  for (Made& m : made) {
    if (!args.dryRun) {
      ApplyImport(m.db, m.plan);
      // An existing database is left untouched on disk when nothing is added, while a new one is
      // written even if its plan is empty.
      if (!into || !m.plan.added.empty()) {
        if (Status written = WriteDatabase(m.db, ""); !written) Refuse(written.reason());
      }
    }
    // Worked out in a dry run too, so the rehearsal ends with the same exit code as the real
    // import would for the same plan.
    partial = partial || ImportIsPartial(m.reading, m.plan);
  }
  if (args.json) {
    // The shape depends on how many databases were made: one gives a plain object, several give an
    // object with a "databases" list. Scripts that use --split must expect both.
    if (made.size() == 1) {
      PrintJson(DocumentOf(args, csv, made.front().reading, made.front().plan, made.front().db, made.front().game));
    } else {
      nlohmann::json list = nlohmann::json::array();
      for (const Made& m : made) list.push_back(DocumentOf(args, csv, m.reading, m.plan, m.db, m.game));
      PrintJson({{"databases", list}});
    }
  } else {
    for (size_t i = 0; i < made.size(); ++i) {
      if (i > 0) std::cout << "\n";
      PrintText(args, csv, made[i].reading, made[i].plan, made[i].db, made[i].game);
    }
  }
  // Thrown last, after the files are written and the report printed, so exit code 3 does not undo
  // anything: outside a dry run the accepted drawings are already saved.
  if (partial && !args.allowPartial) {
    size_t unread = 0;
    size_t refused = 0;
    // Totals run over all databases made; for one unread line in one part and none in the other
    // the message says "1 line not read".
    for (const Made& m : made) {
      unread += m.reading.unread.size();
      refused += m.plan.refused.size();
    }
    throw CommandError{kExitPartial,
                       Format("Not every drawing of \"%s\" was imported: %zu %s not read, %zu refused "
                              "(--allow-partial accepts that).",
                              Shown(csv).c_str(), unread, unread == 1 ? "line" : "lines", refused)};
  }
}

}  // namespace

// Registers "db import" and ties each option to a field of one shared ImportArguments. Nothing is
// opened here; rules about which options go together are left to Import, which runs after parsing.
void AddDatabaseImportCommands(CommandGroups& groups) {
  auto import = std::make_shared<ImportArguments>();
  CLI::App* command = groups.db.add_subcommand(
      "import",
      "Add the drawings of an operator's CSV history file to a database, or make a new one of them. A file that "
      "can be read in more than one way is refused with each reading and the options that take it. Exits 0 when "
      "every drawing was imported, 1 when the file is refused, 2 for a wrong call, 3 when lines were not read or "
      "drawings refused (unless --allow-partial)");
  command->add_option("file", import->csv, "The history file (CSV: a date column and the number columns)")
      ->required();
  command->add_option("--into", import->into, "The database to add to (*.db5, *.db6, *.db7)");
  command->add_option("--create", import->create, "A new database to make of the file's drawings");
  import->nameOption = command->add_option("--name", import->name, "Description of the new database");
  command->add_option("--game", import->game,
                      "With --create: the game of the new database, a preset by name (Powerball, Mega Millions, "
                      "EuroMillions, EuroJackpot, Thunderball, Daily Grand, Australian Powerball, SuperEnalotto; "
                      "letter case and blanks ignored); else the preset the file's ranges fit, or asked");
  import->kindOption =
      command->add_option("--kind", import->kind, "Numbers per drawing, 5, 6 or 7 (else from the file)");
  import->lottoOption =
      command->add_option("--lotto", import->lotto, "Numbers In Lotto, the highest number (else from the file)");
  command->add_option("--numbers-columns", import->numbersColumns,
                      "The columns of the drawn numbers, by name or number from 1, separated by \",\"");
  command->add_option("--extra", import->extra,
                      "With --create: the game's second drum, COUNT-of-HIGHEST (\"1-of-26\"), else from the file");
  command->add_option("--extra-name", import->extraName,
                      "With --extra: the game's name for the second drum's numbers (\"Powerball\")");
  command->add_option("--extra-columns", import->extraColumns,
                      "The columns of the second drum's numbers, by name or number, separated by \",\"");
  command->add_option("--bonus-column", import->bonusColumn, "The column of the bonus, by name or number");
  command->add_flag("--no-bonus", import->noBonus, "The file has no bonus column");
  command->add_option("--date-column", import->dateColumn, "The column of the dates, by name or number");
  command->add_option("--date-form", import->dateForm, "How the dates are written: name, dmy, mdy or ymd");
  command->add_option("--era", import->era,
                      "Where the game changed: newest (the default with --create), oldest, all, or FROM-TO "
                      "(MM/DD/YY-MM/DD/YY); with --into the era that fits the database");
  command->add_flag("--split", import->split, "With --create: one database for each era, FILE-1, FILE-2, ...");
  command->add_flag("--allow-partial", import->allowPartial,
                    "Exit 0 even when lines could not be read or drawings were refused (else 3)");
  command->add_flag("--force", import->force, "With --create: replace a file that exists");
  command->add_flag("--dry-run", import->dryRun, "Write nothing; print what would be added and refused");
  command->add_flag("--json", import->json, "Print JSON");
  // The callback holds its own shared_ptr, which keeps the arguments alive after this function
  // returns. The options store plain references to the fields, so capturing a raw pointer or
  // reference instead would leave them dangling.
  command->callback(Run([import] { Import(*import); }));
}

}  // namespace pelmora::cli
