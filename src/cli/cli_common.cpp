#include "cli/cli_common.h"

#include <algorithm>
#include <charconv>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora::cli {

void Refuse(const std::string& message) { throw CommandError{kExitRefused, message}; }

void LockOrRefuse(const std::string& file, FileLock& lock) {
  if (Status locked = LockForChange(file, lock); !locked) Refuse(locked.reason());
}
void UsageError(const std::string& message) { throw CommandError{kExitUsage, message}; }

std::vector<int16_t> ParseNumberList(const std::string& text) {
  std::vector<int16_t> numbers;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = -1;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0 ||
        value > 32767) {
      UsageError("not a list of numbers: \"" + text + "\"");
    }
    numbers.push_back(static_cast<int16_t>(value));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

DrawDate ParseDateArgument(const std::string& text) {
  const auto date = ParseDrawDate(text);
  if (!date) UsageError("not a date (MM/DD/YY): \"" + text + "\"");
  return *date;
}

void RefuseAboveSixty(const DrawDatabase& db, const std::string& what) {
  if (db.numbersInLotto <= 60) return;
  Refuse("The database \"" + db.fileName + "\" is of a game of " + std::to_string(db.numbersInLotto) +
         " numbers, but " + what + " count games of at most 60 numbers.");
}

void PrintJson(const nlohmann::json& document) { std::cout << document.dump(2) << "\n"; }

std::function<void()> Run(std::function<void()> body) {
  return [body = std::move(body)]() {
    try {
      body();
    } catch (const CommandError& error) {
      std::cout.flush();
      std::cerr << "pelmora-cli: " << error.message << "\n";
      std::exit(error.exitCode);
    }
  };
}

TicketSet ExpandWheelArguments(const std::string& wheelFile, const std::string& numbersText) {
  WheelTable wheel;
  if (Status read = ReadWheelFile(wheelFile, wheel); !read) Refuse(read.reason());
  const std::vector<int16_t> numbers = ParseNumberList(numbersText);
  const int need = wheel.header.numbersToWheel;
  if (static_cast<int>(numbers.size()) != need) {
    UsageError(Format("%zu numbers were given; the wheel spreads %d.", numbers.size(), need));
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > 60) UsageError(Format("The number %d is outside 1..60.", numbers[i]));
    if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
        numbers.begin() + static_cast<std::ptrdiff_t>(i)) {
      UsageError(Format("The number %d is given twice.", numbers[i]));
    }
  }
  TicketSet set;
  set.path = BaseName(wheelFile);
  std::copy(numbers.begin(), numbers.end(), set.chosenNumbers.begin());
  if (Status expanded = ExpandWheel(wheel, set); !expanded) {
    Refuse(WheelCannotBeUsed(wheelFile, expanded.reason()));
  }
  return set;
}

}  // namespace pelmora::cli
