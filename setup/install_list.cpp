// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install_list.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <set>

#include "common/file_io.h"

namespace pelmora::setup {

namespace {

// Turns the install list into text and back, and holds the rules that depend on a row's kind.
// Reading goes from the file's bytes to lines, then to tab-separated fields, and each row must
// pass the checks on its kind, size, names and place before it is kept. The caller's list is
// replaced only after the whole text has passed, so a refused list leaves it untouched. The pieces
// are views into the text, which must stay alive and unchanged during parsing.
constexpr const char* kFirstLine = "pelmora install list 1";

struct KindInfo {
  RowKind kind;
  const char* name;
};

// Serves both directions, KindFromName when reading and KindName when writing. A kind without an
// entry here would be written as "?" and refused when read back.
constexpr KindInfo kKinds[] = {
    {RowKind::Guide, "guide"}, {RowKind::Program, "program"}, {RowKind::Icon, "icon"},
    {RowKind::Help, "help"},   {RowKind::Sound, "sound"},     {RowKind::Setup, "setup"},
    {RowKind::Wheel, "wheel"}, {RowKind::Database, "database"},
};

bool KindFromName(std::string_view name, RowKind& kind) {
  for (const KindInfo& info : kKinds) {
    if (name == info.name) {
      kind = info.kind;
      return true;
    }
  }
  return false;
}

// Keeps empty parts, so two tabs in a row count as an empty field and a text ending in the
// separator ends with an empty part. The result has at least one part, even for an empty text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool ReadCount(std::string_view text, uint64_t& value) {
  // The largest number of 19 digits, 9999999999999999999, is below the 64-bit limit of
  // 18446744073709551615, so the loop cannot overflow. Signs and blanks are refused by the digit
  // test.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// One component of a path: not empty, not "." or "..", no "/" or NUL.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\0' || c == '\n' || c == '\r') return false;
  }
  return true;
}

// Wheels go into "tables", databases into "data", everything else into the
// program folder itself.
bool IsPlaceFor(RowKind kind, std::string_view installed) {
  // Stays empty for the other kinds, so the prefix test passes and the whole name must be plain. A
  // wheel "tables/x.wl6" leaves "x.wl6" and is accepted; a help file "tables/x" is refused for its
  // "/", and a bare "tables/" for its empty rest.
  std::string_view folder;
  if (kind == RowKind::Wheel) folder = "tables/";
  if (kind == RowKind::Database) folder = "data/";
  if (installed.substr(0, folder.size()) != folder) return false;
  return IsPlainName(installed.substr(folder.size()));
}

Status LineFault(size_t lineNumber, const char* what) {
  // The longest text passed in has 65 characters. With a 20-digit line number the sentence takes
  // 92 and its terminator, so it fits.
  char text[96];
  std::snprintf(text, sizeof text, "Line %zu %s.", lineNumber, what);
  return Status::Fail(text);
}

// 0, or the error that stopped the reading.
int ReadText(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return errno;
  char buffer[8192];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // Taken before fclose, which may change errno. EIO stands in when the stream reports an error
  // but errno is 0, since the caller would take 0 for a complete read.
  const int err = std::ferror(file) ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  return err;
}

}  // namespace

bool ShipsUncompressed(RowKind kind) { return kind == RowKind::Guide || kind == RowKind::Setup; }

bool IsExecutable(RowKind kind) { return kind == RowKind::Program || kind == RowKind::Setup; }

bool KeepsExistingFile(RowKind kind) { return kind == RowKind::Database; }

const char* KindName(RowKind kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info.name;
  }
  return "?";
}

std::string CompressedName(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  // A dot in first place does not begin an extension: ".profile" becomes ".profile._".
  if (dot == std::string::npos || dot == 0) return fileName + "._";
  std::string stem = fileName.substr(0, dot + 1);
  std::string extension = fileName.substr(dot + 1);
  // A name that ends in a dot already has its separator: "name." becomes "name._".
  if (extension.empty()) return fileName + "_";
  const unsigned char last = static_cast<unsigned char>(extension.back());
  // Drops the character before the digit: "wl6" becomes "w6", then "w6_". An extension of one
  // digit has nothing before it to drop and goes the ordinary way, so "page.1" becomes "page._".
  if (extension.size() >= 2 && std::isdigit(last)) {
    extension.erase(extension.size() - 2, 1);
    return stem + extension + "_";
  }
  extension.back() = '_';
  return stem + extension;
}

// Writes `totalBytes` as it stands without adding up the rows. ParseInstallList refuses the text
// if the two disagree, so the caller must keep them in step.
std::string FormatInstallList(const InstallList& list) {
  std::string text = kFirstLine;
  text += "\ntotal " + std::to_string(list.totalBytes) + "\n";
  for (const InstallRow& row : list.rows) {
    text += KindName(row.kind);
    text += '\t' + row.distributionName + '\t' + row.installedName + '\t' +
            std::to_string(row.installedBytes) + '\n';
  }
  return text;
}

Status ParseInstallList(std::string_view text, InstallList& list) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // The newline that ends the last row leaves one empty part, which is not a row. Only that one is
  // dropped; any further blank line fails the field count below. An empty text ends up with no
  // lines at all, hence the test for that before lines[0].
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (lines.empty() || lines[0] != kFirstLine) {
    return Status::Fail("It is not a Pelmora install list.");
  }
  uint64_t total = 0;
  if (lines.size() < 2 || lines[1].substr(0, 6) != "total " || !ReadCount(lines[1].substr(6), total)) {
    return LineFault(2, "does not give the total of installed bytes");
  }
  InstallList read;
  read.totalBytes = total;
  std::set<std::string_view> distributionNames;
  std::set<std::string_view> installedNames;
  uint64_t sum = 0;
  for (size_t i = 2; i < lines.size(); ++i) {
    const size_t number = i + 1;
    const std::vector<std::string_view> fields = Split(lines[i], '\t');
    InstallRow row;
    if (fields.size() != 4 || !KindFromName(fields[0], row.kind) ||
        !ReadCount(fields[3], row.installedBytes)) {
      return LineFault(number, "does not read as kind, distribution name, installed name and size");
    }
    if (!IsPlainName(fields[1]) || !IsPlaceFor(row.kind, fields[2])) {
      return LineFault(number, "names a file outside the program folder");
    }
    // Both names must be unique: a repeated installed name would have two rows writing to one
    // file. The comparison is exact, so names that differ in case count as different.
    if (!distributionNames.insert(fields[1]).second || !installedNames.insert(fields[2]).second) {
      return LineFault(number, "names a file a second time");
    }
    row.distributionName = std::string(fields[1]);
    row.installedName = std::string(fields[2]);
    sum += row.installedBytes;
    read.rows.push_back(std::move(row));
  }
  if (read.rows.empty()) return Status::Fail("It lists no files.");
  if (sum != total) return Status::Fail("Its total is not the sum of its files.");
  list = std::move(read);
  return Status::Ok();
}

Status ReadInstallList(const std::string& sourceFolder, InstallList& list) {
  const std::string path = JoinPath(sourceFolder, kInstallListName);
  std::string text;
  if (const int err = ReadText(path, text); err != 0) {
    return Status::Fail("The install list \"" + path + "\" cannot be read: " + std::strerror(err) + ".");
  }
  if (Status parsed = ParseInstallList(text, list); !parsed) {
    return Status::Fail("The install list \"" + path + "\" is damaged. " + parsed.reason());
  }
  return Status::Ok();
}

}  // namespace pelmora::setup
