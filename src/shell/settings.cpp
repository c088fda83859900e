// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/text_format.h"
#include "common/draw_date.h"

namespace pelmora {

namespace {

// Splits at LF. A line ends at its first NUL (a name read past it could be
// opened but never written back whole), and loses every CR before its line
// end, as the writer never ends a value with one. The last line has no line end.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (last) break;
    start = end + 1;
  }
  return lines;
}

// Reads the fields of one settings line the way scanf's %d and literal
// characters do.
class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  // Blanks, then an optional sign (unless `signed_` is false) and digits;
  // `width` > 0 limits sign and digits together to that many characters.
  bool Number(int width, long min, long max, long& out, bool signed_ = true) {
    while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
    const size_t limit = width > 0 ? std::min(line_.size(), pos_ + static_cast<size_t>(width)) : line_.size();
    size_t at = pos_;
    bool negative = false;
    if (signed_ && at < limit && (line_[at] == '+' || line_[at] == '-')) {
      negative = line_[at] == '-';
      ++at;
    }
    long value = 0;
    const size_t digitsStart = at;
    while (at < limit && std::isdigit(static_cast<unsigned char>(line_[at]))) {
      value = value * 10 + (line_[at] - '0');
      if (value > static_cast<long>(INT_MAX) + 1) return false;
      ++at;
    }
    if (at == digitsStart) return false;
    if (negative) value = -value;
    if (value < min || value > max) return false;
    out = value;
    pos_ = at;
    return true;
  }

  bool Literal(char c) {
    if (pos_ >= line_.size() || line_[pos_] != c) return false;
    ++pos_;
    return true;
  }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

// "%2d/%2d/%2d,%2d/%2d/%2d,%d": month, day, year of the end date, of the
// start date, then the value. Nothing is stored unless all seven read. The
// date fields are two digits without a sign: "-1/01/96" would be written back
// as "0-1/01/96" and refused at the next start.
bool ReadOptionLine(const std::string& line, DrawDate& end, DrawDate& start, int16_t& value) {
  LineScanner scan(line);
  long f[7] = {};
  auto date = [&scan](long& field) { return scan.Number(2, 0, 99, field, false); };
  const bool read = date(f[0]) && scan.Literal('/') && date(f[1]) && scan.Literal('/') &&
                    date(f[2]) && scan.Literal(',') && date(f[3]) && scan.Literal('/') &&
                    date(f[4]) && scan.Literal('/') && date(f[5]) && scan.Literal(',') &&
                    scan.Number(0, INT16_MIN, INT16_MAX, f[6]);
  if (!read) return false;
  end.month = static_cast<int8_t>(f[0]);
  end.day = static_cast<int8_t>(f[1]);
  end.year = static_cast<int16_t>(f[2]);
  start.month = static_cast<int8_t>(f[3]);
  start.day = static_cast<int8_t>(f[4]);
  start.year = static_cast<int16_t>(f[5]);
  // The mode and the bonus switch are 0 or 1; anything but 1 reads as 0.
  value = f[6] == 1 ? 1 : 0;
  return true;
}

// "%d,%d,%d,%d": x, y, width, height.
bool ReadPlacementLine(const std::string& line, WindowPlacement& placement) {
  LineScanner scan(line);
  long f[4] = {};
  const bool read = scan.Number(0, INT_MIN, INT_MAX, f[0]) && scan.Literal(',') &&
                    scan.Number(0, INT_MIN, INT_MAX, f[1]) && scan.Literal(',') &&
                    scan.Number(0, INT_MIN, INT_MAX, f[2]) && scan.Literal(',') &&
                    scan.Number(0, INT_MIN, INT_MAX, f[3]);
  if (!read) return false;
  placement = {static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]),
               static_cast<int>(f[3])};
  return true;
}

std::string OptionLine(const PickOptions& options, int value) {
  return Format("%s,%s,%d\n", FormatDrawDate(options.endDate).c_str(),
                FormatDrawDate(options.startDate).c_str(), value);
}

}  // namespace

WindowPlacement DefaultPlacement(const DesktopRect& desktop) {
  return {desktop.left + 20, desktop.top + 20, desktop.right - 50, desktop.bottom - 50};
}

ProgramState MakeProgramState(std::string programFolder) {
  ProgramState state;
  state.programFolder = std::move(programFolder);
  return state;
}

std::string SettingsPath(const ProgramState& state) {
  return JoinPath(state.programFolder, kSettingsFileName);
}

void ReadSettings(ProgramState& state) {
  const std::string path = SettingsPath(state);
  std::string text;
  if (!CanOpenForReading(path) || !ReadWholeFile(path, text)) return;
  ParseSettings(text, state, CanOpenForReading);
}

void ParseSettings(std::string_view text, ProgramState& state,
                   const std::function<bool(const std::string&)>& canOpen) {
  const std::vector<std::string> lines = SplitLines(text);
  auto line = [&lines](size_t number) -> const std::string* {
    return number <= lines.size() ? &lines[number - 1] : nullptr;
  };

  if (const std::string* name = line(1)) {
    state.database.fileName = *name;
    const std::string path =
        JoinPath(JoinPath(state.programFolder, state.database.folder), state.database.fileName);
    if (canOpen(path)) {
      state.databaseOpen = 1;
      if (const std::string* l = line(2)) {
        ReadOptionLine(*l, state.coldPick.endDate, state.coldPick.startDate, state.coldPick.mode);
      }
      if (const std::string* l = line(3)) {
        ReadOptionLine(*l, state.hotPick.endDate, state.hotPick.startDate, state.hotPick.mode);
      }
      if (const std::string* l = line(4)) {
        ReadOptionLine(*l, state.statistics.endDate, state.statistics.startDate, state.useBonus);
      }
      state.statistics.mode = 2;
    } else {
      state.databaseOpen = 0;
    }
  }
  if (const std::string* path = line(5)) {
    state.ticketSet.path = *path;
    state.ticketFileOpen = canOpen(JoinPath(state.programFolder, *path)) ? 1 : 0;
  }
  if (const std::string* l = line(6)) ReadPlacementLine(*l, state.placement);
  if (const std::string* l = line(7)) {
    LineScanner scan(*l);
    long sound = 0;
    if (scan.Number(0, INT16_MIN, INT16_MAX, sound)) state.soundOn = static_cast<int16_t>(sound);
  }
}

std::string FormatSettings(const ProgramState& state) {
  std::string text;
  if (state.databaseOpen != 0) {
    text += Format("%s\n", state.database.fileName.c_str());
    text += OptionLine(state.coldPick, state.coldPick.mode);
    text += OptionLine(state.hotPick, state.hotPick.mode);
    text += OptionLine(state.statistics, state.useBonus);
  } else {
    text += "NULL\nNULL\nNULL\nNULL\n";
  }
  text += state.ticketFileOpen != 0 ? Format("%s\n", state.ticketSet.path.c_str()) : "NULL\n";
  const WindowPlacement& p = state.placement;
  text += Format("%d,%d,%d,%d\n", p.x, p.y, p.width, p.height);
  text += Format("%d", state.soundOn);
  return text;
}

Status WriteSettings(const ProgramState& state) {
  return WriteFileAtomically(SettingsPath(state), FormatSettings(state));
}

}  // namespace pelmora
