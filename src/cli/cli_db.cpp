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
#include "history/history_window.h"
#include "history/winning_draw.h"

namespace pelmora::cli {

namespace {

// The file as given, made absolute against the current folder.
std::string FullPath(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) Refuse("cannot find the current folder: " + ec.message());
  return JoinPath(here.string(), file);
}

// A database that names its file by full path, outside any program folder.
DrawDatabase DatabaseAt(const std::string& file) {
  DrawDatabase db;
  db.fileName = FullPath(file);
  db.folder.clear();
  return db;
}

DrawDatabase OpenDatabase(const std::string& file) {
  DrawDatabase db = DatabaseAt(file);
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());
  SortNewestFirst(db);
  return db;
}

void Save(const DrawDatabase& db) {
  if (Status written = WriteDatabase(db, ""); !written) Refuse(written.reason());
}

std::string TrimmedName(const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::vector<int16_t> DrawnNumbers(const DrawDatabase& db, const DrawRecord& record) {
  const auto n = static_cast<std::ptrdiff_t>(std::clamp<int>(db.kind, 0, 7));
  return std::vector<int16_t>(record.numbers.begin(), record.numbers.begin() + n);
}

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

void Show(const ShowArguments& args) {
  const DrawDatabase db = OpenDatabase(args.file);
  if (args.json) {
    nlohmann::json draws = nlohmann::json::array();
    for (const DrawRecord& record : db.draws) {
      draws.push_back({{"date", FormatDrawDate(record.date)},
                       {"numbers", DrawnNumbers(db, record)},
                       {"bonus", record.bonus}});
    }
    PrintJson({{"name", TrimmedName(db.name)},
               {"kind", db.kind},
               {"numbersInLotto", db.numbersInLotto},
               {"count", db.count()},
               {"hasBonus", db.hasBonus},
               {"changed", db.changed},
               {"draws", draws}});
    return;
  }
  std::cout << "name: " << TrimmedName(db.name) << "\n";
  std::cout << "kind: " << db.kind << "\n";
  std::cout << "numbersInLotto: " << db.numbersInLotto << "\n";
  std::cout << "count: " << db.count() << "\n";
  std::cout << "hasBonus: " << db.hasBonus << "\n";
  std::cout << "changed: " << db.changed << "\n";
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
  const DrawDate end = ParseDateArgument(args.end);
  const DrawDate start = ParseDateArgument(args.start);
  const DrawDatabase db = OpenDatabase(args.file);
  const DrawRange range = FindDrawRange(db, end, start);
  if (args.json) {
    PrintJson({{"first", range.first}, {"limit", range.limit}});
  } else {
    std::cout << "first: " << range.first << "\n";
    std::cout << "limit: " << range.limit << "\n";
  }
}

struct CreateArguments {
  std::string file;
  std::string name;
  int kind = 0;
  int lotto = 0;
  bool bonus = false;
  bool force = false;
  bool json = false;
};

void Create(const CreateArguments& args) {
  if (args.kind != 5 && args.kind != 6) UsageError("--kind must be 5 or 6");
  if (args.lotto < 0 || args.lotto > 60) UsageError("--lotto must be 0 to 60");
  // A game draws its numbers from at least as many as it draws.
  if (args.lotto < args.kind) UsageError("--lotto must be at least --kind");
  // The name is one field of the header line.
  if (args.name.find_first_of("\r\n") != std::string::npos) UsageError("--name must be one line");
  DrawDatabase db = DatabaseAt(args.file);
  db.name = args.name;
  db.kind = static_cast<int16_t>(args.kind);
  db.numbersInLotto = static_cast<int16_t>(args.lotto);
  db.hasBonus = args.bonus ? 1 : 0;
  // A database that exists may hold years of drawings.
  CheckOutputFiles({db.fileName}, {}, args.force, "create");
  Save(db);
  PrintSaved(db, args.json);
}

struct AddArguments {
  std::string file;
  std::string date;
  std::string numbers;
  int bonus = 0;
  CLI::Option* bonusOption = nullptr;
  bool allowSameDate = false;
  bool json = false;
};

void Add(const AddArguments& args) {
  DrawRecord record;
  record.date = ParseDateArgument(args.date);
  const std::vector<int16_t> numbers = ParseNumberList(args.numbers);
  const bool bonusGiven = args.bonusOption->count() > 0;

  DrawDatabase db = DatabaseAt(args.file);
  FileLock lock;
  LockOrRefuse(db.fileName, lock);
  if (Status read = ReadDatabase(db, ""); !read) Refuse(read.reason());

  if (static_cast<int>(numbers.size()) != db.kind) {
    UsageError("--numbers must give " + std::to_string(db.kind) + " numbers");
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > db.numbersInLotto) {
      UsageError("the number " + std::to_string(numbers[i]) + " is not within 1 to " +
                 std::to_string(db.numbersInLotto));
    }
    for (size_t j = 0; j < i; ++j) {
      if (numbers[j] == numbers[i]) UsageError("--numbers repeats " + std::to_string(numbers[i]));
    }
    record.numbers[i] = numbers[i];
  }
  if (db.hasBonus && !bonusGiven) UsageError("the database has a bonus: --bonus is required");
  if (!db.hasBonus && bonusGiven) UsageError("the database has no bonus: --bonus is not allowed");
  if (bonusGiven) {
    if (args.bonus < 1 || args.bonus > db.numbersInLotto) {
      UsageError("the bonus " + std::to_string(args.bonus) + " is not within 1 to " +
                 std::to_string(db.numbersInLotto));
    }
    record.bonus = static_cast<int16_t>(args.bonus);
  }
  // A second drawing of one day upsets the date ranges; only on request.
  if (!args.allowSameDate && HasDrawingDated(db, record.date)) {
    Refuse("The database \"" + db.fileName + "\" already holds a drawing dated " + FormatDrawDate(record.date) +
           "; --allow-same-date adds this one too.");
  }

  if (Status added = AppendDraw(db, record); !added) Refuse(added.reason());
  SortNewestFirst(db);
  Save(db);
  PrintSaved(db, args.json);
}

struct ListArguments {
  std::string file;
  bool json = false;
};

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
  int index = -1;
  bool json = false;
};

void Delete(const DeleteArguments& args) {
  FileLock lock;
  LockOrRefuse(FullPath(args.file), lock);
  DrawDatabase db = OpenDatabase(args.file);
  if (db.draws.empty()) Refuse("The database \"" + db.fileName + "\" holds no drawings to delete.");
  if (args.index < 0 || args.index >= db.count()) {
    UsageError("The database \"" + db.fileName + "\" holds " + Counted(db.count(), "drawing", "drawings") +
               ": --index must be 0 to " + std::to_string(db.count() - 1) + ".");
  }
  RemoveDraw(db, args.index);
  Save(db);
  PrintSaved(db, args.json);
}

}  // namespace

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
  createCommand->add_option("--name", create->name, "Description, at most 24 characters (longer is cut)")
      ->required();
  createCommand->add_option("--kind", create->kind, "Numbers per drawing: 5 or 6")->required();
  createCommand->add_option("--lotto", create->lotto, "Numbers In Lotto: the highest number (--kind to 60)")
      ->required();
  createCommand->add_flag("--bonus", create->bonus, "The game draws a bonus number");
  createCommand->add_flag("--force", create->force, "Replace a file that exists");
  createCommand->add_flag("--json", create->json, "Print JSON");
  createCommand->callback(Run([create] { Create(*create); }));

  auto add = std::make_shared<AddArguments>();
  CLI::App* addCommand = db.add_subcommand("add", "Add a drawing, sort newest first and save");
  addCommand->add_option("file", add->file, fileHelp)->required();
  addCommand->add_option("--date", add->date, "Date of the drawing, MM/DD/YY")->required();
  addCommand->add_option("--numbers", add->numbers, "The numbers drawn, in order: a,b,c,...")->required();
  add->bonusOption = addCommand->add_option("--bonus", add->bonus, "The bonus number (games with a bonus)");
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

  auto remove = std::make_shared<DeleteArguments>();
  CLI::App* deleteCommand = db.add_subcommand("delete", "Delete a drawing of the newest-first table and save");
  deleteCommand->add_option("file", remove->file, fileHelp)->required();
  deleteCommand->add_option("--index", remove->index, "The drawing's place, 0 the newest (see db show)")->required();
  deleteCommand->add_flag("--json", remove->json, "Print JSON");
  deleteCommand->callback(Run([remove] { Delete(*remove); }));
}

}  // namespace pelmora::cli
