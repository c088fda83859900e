// db import: the drawings of an operator's CSV history file into a database,
// an existing one or a new one.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_common.h"
#include "common/file_io.h"
#include "history/draw_database.h"
#include "history/draw_import.h"

namespace pelmora::cli {

namespace {

std::string FullPath(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) Refuse("Cannot find the current folder: " + ec.message() + ".");
  return JoinPath(here.string(), file);
}

struct ImportArguments {
  std::string csv;
  std::string into;
  std::string create;
  std::string name;
  int kind = 0;
  int lotto = 0;
  CLI::Option* nameOption = nullptr;
  CLI::Option* kindOption = nullptr;
  CLI::Option* lottoOption = nullptr;
  bool force = false;
  bool dryRun = false;
  bool json = false;
};

nlohmann::json ProblemsJson(const std::vector<ImportProblem>& problems) {
  nlohmann::json list = nlohmann::json::array();
  for (const ImportProblem& p : problems) list.push_back({{"line", p.line}, {"reason", p.reason}});
  return list;
}

nlohmann::json NamesJson(const DrawFileReading& reading, const std::vector<int>& columns) {
  nlohmann::json list = nlohmann::json::array();
  for (const int c : columns) list.push_back(reading.columnNames[static_cast<size_t>(c)]);
  return list;
}

std::vector<int16_t> DrawnNumbers(const DrawDatabase& db, const DrawRecord& record) {
  return std::vector<int16_t>(record.numbers.begin(), record.numbers.begin() + db.kind);
}

DrawFileReading ReadCsv(const std::string& path, int pickSize) {
  DrawFileReading reading;
  DrawFileHints hints;
  hints.pickSize = pickSize;
  if (Status read = ReadDrawFileAt(path, hints, reading); !read) {
    std::string message = read.reason();
    for (const ImportProblem& p : reading.unread) message += "\n" + p.reason;
    Refuse(message);
  }
  return reading;
}

void Print(const ImportArguments& args, const std::string& csv, const DrawFileReading& reading,
           const ImportPlan& plan, const DrawDatabase& db) {
  if (args.json) {
    nlohmann::json document = {
        {"file", csv},
        {"columnNames", reading.columnNames},
        {"dateColumn", reading.columnNames[static_cast<size_t>(reading.dateColumn)]},
        {"dateForm", DateFormText(reading.dateForm)},
        {"numberColumns", NamesJson(reading, reading.numberColumns)},
        {"bonusColumn", reading.bonusColumn >= 0
                            ? nlohmann::json(reading.columnNames[static_cast<size_t>(reading.bonusColumn)])
                            : nlohmann::json(nullptr)},
        {"ignoredColumns", NamesJson(reading, reading.ignoredColumns)},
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
        {"fileName", db.fileName},
        {"count", db.count()},
    };
    if (args.dryRun) {
      nlohmann::json draws = nlohmann::json::array();
      for (const ImportedDraw& d : plan.added) {
        draws.push_back({{"line", d.line},
                         {"date", FormatDrawDate(d.record.date)},
                         {"numbers", DrawnNumbers(db, d.record)},
                         {"bonus", d.record.bonus}});
      }
      document["draws"] = draws;
    }
    PrintJson(document);
    return;
  }
  std::cout << "file: " << csv << "\n";
  for (const std::string& line : DescribeColumns(reading)) std::cout << line << "\n";
  std::cout << "drawings: " << reading.draws.size() << "\n";
  std::cout << "oldest: " << FormatDrawDate(reading.oldest) << "\n";
  std::cout << "newest: " << FormatDrawDate(reading.newest) << "\n";
  std::cout << "highestNumber: " << reading.highestNumber << "\n";
  std::cout << "unread: " << reading.unread.size() << "\n";
  for (const ImportProblem& p : reading.unread) std::cout << "  " << p.reason << "\n";
  std::cout << "withoutBonus: " << reading.withoutBonus.size() << "\n";
  for (const size_t line : reading.withoutBonus) std::cout << "  Line " << line << "\n";
  std::cout << (args.dryRun ? "would add: " : "added: ") << plan.added.size() << "\n";
  if (args.dryRun) {
    for (const ImportedDraw& d : plan.added) std::cout << "  " << FormatDrawLine(db, d.record) << "\n";
  }
  std::cout << "skipped: " << plan.skipped << "\n";
  std::cout << "refused: " << plan.refused.size() << "\n";
  for (const ImportProblem& p : plan.refused) std::cout << "  " << p.reason << "\n";
  std::cout << "fileName: " << db.fileName << "\n";
  std::cout << "count: " << db.count() << "\n";
}

void Import(const ImportArguments& args) {
  const bool into = !args.into.empty();
  if (into == !args.create.empty()) UsageError("give one of --into and --create");
  if (into && (args.nameOption->count() || args.kindOption->count() || args.lottoOption->count() || args.force)) {
    UsageError("--name, --kind, --lotto and --force go with --create");
  }
  if (!into && args.nameOption->count() == 0) UsageError("--create needs --name");
  if (args.kindOption->count() && args.kind != 5 && args.kind != 6) UsageError("--kind must be 5 or 6");
  const std::string csv = FullPath(args.csv);

  DrawDatabase db;
  DrawFileReading reading;
  FileLock lock;
  if (into) {
    db.fileName = FullPath(args.into);
    db.folder.clear();
    LockOrRefuse(db.fileName, lock);
    if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
    SortNewestFirst(db);
    db.changed = 0;
    // The database's kind decides which columns are numbers and which the
    // bonus; a file that cannot be read so is read as it stands, to tell
    // the player how it differs.
    DrawFileHints hints;
    hints.pickSize = db.kind;
    Status fits = ReadDrawFileAt(csv, hints, reading);
    if (fits) fits = CheckImportFits(db, reading);
    if (!fits) {
      DrawFileReading plain;
      if (ReadDrawFileAt(csv, {}, plain) && !CheckImportFits(db, plain)) {
        Refuse("Cannot import \"" + csv + "\" into \"" + db.fileName + "\". " + CheckImportFits(db, plain).reason());
      }
      reading = ReadCsv(csv, db.kind);  // refuses with the reason and the unread lines
      Refuse("Cannot import \"" + csv + "\" into \"" + db.fileName + "\". " + CheckImportFits(db, reading).reason());
    }
  } else {
    const std::string target = FullPath(args.create);
    std::error_code ec;
    if (!args.force && std::filesystem::exists(target, ec)) {
      Refuse("Cannot create \"" + target + "\": the file already exists (--force replaces it).");
    }
    reading = ReadCsv(csv, args.kindOption->count() ? args.kind : 0);
    NewDatabaseSettings settings = SuggestNewDatabase(reading);
    settings.name = args.name;
    if (args.lottoOption->count()) settings.numbersInLotto = args.lotto;
    if (Status checked = CheckNewDatabase(settings); !checked) {
      if (args.kindOption->count() || args.lottoOption->count()) UsageError(checked.reason());
      Refuse("Cannot import \"" + csv + "\". " + checked.reason());
    }
    db = MakeNewDatabase(settings);
    db.fileName = target;
    db.folder.clear();
  }

  const ImportPlan plan = PlanImport(db, reading);
  if (!args.dryRun) {
    ApplyImport(db, plan);
    if (!into || !plan.added.empty()) {
      if (Status written = WriteDatabase(db, ""); !written) Refuse(written.reason());
    }
  }
  Print(args, csv, reading, plan, db);
}

}  // namespace

void AddDatabaseImportCommands(CommandGroups& groups) {
  auto import = std::make_shared<ImportArguments>();
  CLI::App* command = groups.db.add_subcommand(
      "import", "Add the drawings of an operator's CSV history file to a database, or make a new one of them");
  command->add_option("file", import->csv, "The history file (CSV: a date column and the number columns)")
      ->required();
  command->add_option("--into", import->into, "The database to add to (*.db5, *.db6, *.db7)");
  command->add_option("--create", import->create, "A new database to make of the file's drawings");
  import->nameOption = command->add_option("--name", import->name, "Description of the new database");
  import->kindOption = command->add_option("--kind", import->kind, "Numbers per drawing, 5 or 6 (else from the file)");
  import->lottoOption =
      command->add_option("--lotto", import->lotto, "Numbers In Lotto, the highest number (else from the file)");
  command->add_flag("--force", import->force, "With --create: replace a file that exists");
  command->add_flag("--dry-run", import->dryRun, "Write nothing; print what would be added and refused");
  command->add_flag("--json", import->json, "Print JSON");
  command->callback(Run([import] { Import(*import); }));
}

}  // namespace pelmora::cli
