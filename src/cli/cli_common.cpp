// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_common.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

// Throwing instead of exiting unwinds the stack, so a FileLock held by the command body is let go
// before main ends the program with the code.
void Refuse(const std::string& message) { throw CommandError{kExitRefused, message}; }

// The lock lives in the caller's object, so it outlasts this call and covers the caller's own
// read, change and write.
void LockOrRefuse(const std::string& file, FileLock& lock) {
  if (Status locked = LockForChange(file, lock); !locked) Refuse(locked.reason());
}
void UsageError(const std::string& message) { throw CommandError{kExitUsage, message}; }
void CheckFailed(const std::string& message) { throw CommandError{kExitCheckFailed, message}; }

// A preset is copied whole. For a database only the header is read and its fields are carried over
// one by one, so the caller gets the same kind of value either way and need not know which option
// gave it.
std::optional<LottoGame> GameOfArguments(const std::string& game, const std::string& database) {
  if (!game.empty() && !database.empty()) UsageError("--game and --db do not go together");
  if (!game.empty()) {
    const LottoGame* preset = FindPresetGame(game);
    if (!preset) UsageError("--game names no preset game: \"" + game + "\"");
    return *preset;
  }
  if (database.empty()) return std::nullopt;
  DatabaseHeader header;
  if (Status read = ReadDatabaseHeader(database, header); !read) Refuse(read.reason());
  LottoGame read;
  read.name = header.name;
  read.kind = header.kind;
  read.numbersInLotto = header.numbersInLotto;
  read.hasBonus = header.hasBonus;
  read.rules = header.game;
  return read;
}

// Cuts the text at each comma and parses the pieces one by one. "3,14" gives the item "3" with
// start 0 and comma 1, then "14" from start 2, where no further comma ends the loop.
std::vector<int16_t> ParseNumberList(const std::string& text) {
  std::vector<int16_t> numbers;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = -1;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars stops at the first character it cannot use, so comparing `end` with the item's
    // end catches "3x" and "3 ". An empty item, as in "3,,4" or after a trailing comma, is refused
    // too. The upper bound keeps the cast to int16_t from changing the value.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0 ||
        value > 32767) {
      UsageError("The text \"" + text + "\" is not a list of whole numbers parted by commas.");
    }
    numbers.push_back(static_cast<int16_t>(value));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

DrawDate ParseDateArgument(const std::string& text) {
  const auto date = ParseDrawDate(text);
  if (!date) UsageError("The text \"" + text + "\" is not a date in the form MM/DD/YY.");
  return *date;
}

void PrintJson(const nlohmann::json& document) {
  // The library's default handler throws on text that is not UTF-8, which would end the command
  // without its output.
  std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

namespace {

// What makes two names the same file: the device and inode of what the name
// leads to when it exists, else the folder it would be made in resolved
// through its links, and the name.
struct FileIdentity {
  bool exists = false;
  // Device and inode count only when `exists` is true, `resolved` only when it is false.
  dev_t device = 0;
  ino_t inode = 0;
  std::string resolved;

  bool operator==(const FileIdentity& other) const {
    if (exists != other.exists) return false;
    return exists ? device == other.device && inode == other.inode : resolved == other.resolved;
  }
};

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity id;
  struct stat info {};
  // stat follows links, so a link and its target get one identity, as do two hard links to one
  // file.
  if (::stat(path.c_str(), &info) == 0) {
    id.exists = true;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    return id;
  }
  std::error_code ec;
  // Resolves the part of the path that exists and appends the rest, so a new file named through a
  // linked folder matches the same file named directly. If that fails, the path is only tidied as
  // text.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  id.resolved = ec ? std::filesystem::path(path).lexically_normal().string() : resolved.string();
  return id;
}

// A name that is there at all, a link that leads nowhere included.
bool NameExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void CheckOutputFiles(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                      bool force, const std::string& verb) {
  // Outputs that passed the checks so far. Each new one is compared with those before it, so every
  // pair is looked at once.
  std::vector<std::pair<std::string, FileIdentity>> written;
  for (const std::string& output : outputs) {
    if (output.empty()) continue;
    const FileIdentity id = IdentityOf(output);
    for (const std::string& input : inputs) {
      if (!input.empty() && IdentityOf(input) == id) {
        Refuse("Cannot " + verb + " \"" + output + "\": it is the file \"" + input +
               "\" that this command reads, which would be lost.");
      }
    }
    for (const auto& [other, otherId] : written) {
      // Two equal outputs are a mistake in the call itself, hence the usage exit code. A clash
      // with an input above ends as a refusal.
      if (otherId == id) {
        UsageError("\"" + output + "\" and \"" + other + "\" are the same file: each output needs its own.");
      }
    }
    if (!force && NameExists(output)) {
      Refuse("Cannot " + verb + " \"" + output + "\": the file already exists (--force replaces it).");
    }
    written.emplace_back(output, id);
  }
}

void AddForceFlag(CLI::App* command, bool& force) {
  command->add_flag("--force", force, "Replace an output file that already exists (never one this command reads)");
}

// The body is moved into the returned function, so whatever it captured lives as long as the
// callback does.
std::function<void()> Run(std::function<void()> body) {
  // main prints the message, as a sentence after the program's name.
  return [body = std::move(body)]() { body(); };
}

// The wheel is read before the numbers are judged, because its header says how many are needed.
TicketSet ExpandWheelArguments(const std::string& wheelFile, const std::string& numbersText, int highest) {
  WheelTable wheel;
  if (Status read = ReadWheelFile(wheelFile, wheel); !read) Refuse(read.reason());
  const std::vector<int16_t> numbers = ParseNumberList(numbersText);
  const int need = wheel.header.numbersToWheel;
  if (static_cast<int>(numbers.size()) != need) {
    UsageError(Counted(static_cast<long long>(numbers.size()), "number was given", "numbers were given") +
               Format("; the wheel spreads %d.", need));
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > highest) {
      UsageError(Format("The number %d is outside 1..%d.", numbers[i], highest));
    }
    // Searches only the places before i. For i = 2 these are 0 and 1, and reaching the end of that
    // stretch means the number is new.
    if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
        numbers.begin() + static_cast<std::ptrdiff_t>(i)) {
      UsageError(Format("The number %d is given twice.", numbers[i]));
    }
  }
  TicketSet set;
  set.path = BaseName(wheelFile);
  // The numbers keep the order in which they were given. They must be in the set before
  // ExpandWheel, which is handed nothing else that holds them.
  std::copy(numbers.begin(), numbers.end(), set.chosenNumbers.begin());
  if (Status expanded = ExpandWheel(wheel, set); !expanded) {
    Refuse(WheelCannotBeUsed(wheelFile, expanded.reason()));
  }
  return set;
}

}  // namespace pelmora::cli
