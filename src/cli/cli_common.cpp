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

void PrintJson(const nlohmann::json& document) { std::cout << document.dump(2) << "\n"; }

std::function<void()> Run(std::function<void()> body) {
  // main prints the message, as a sentence after the program's name.
  return [body = std::move(body)]() { body(); };
}

TicketSet ExpandWheelArguments(const std::string& wheelFile, const std::string& numbersText) {
  WheelTable wheel;
  if (Status read = ReadWheelFile(wheelFile, wheel); !read) Refuse(read.reason());
  const std::vector<int16_t> numbers = ParseNumberList(numbersText);
  const int need = wheel.header.numbersToWheel;
  if (static_cast<int>(numbers.size()) != need) {
    UsageError(Counted(static_cast<long long>(numbers.size()), "number was given", "numbers were given") +
               Format("; the wheel spreads %d.", need));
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
