// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/uninstall.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/file_io.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

namespace {

// Keeps a text record of the files, databases, menu files and folders that setup made, and removes
// an installation by it. FoldersToMake and MenuFoldersToMake must be asked before anything is
// created; their answers and the installed rows form an InstallRecord, which AddToInstallRecord
// merges into the one on disk. Uninstall reads that record back and takes away files first, then
// menu entries, then the record, then folders left empty. ParseInstallRecord refuses a record
// whose paths do not fit their kind, since those paths get deleted.
constexpr std::string_view kRecordHead = "pelmora install record 1";
constexpr std::string_view kProgramEntryName = "ombrelle-pelmora.desktop";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Keeps the order of first appearance and also drops repeats within the added list itself.
void AddOnce(std::vector<std::string>& to, const std::vector<std::string>& more) {
  for (const std::string& entry : more) {
    if (std::find(to.begin(), to.end(), entry) == to.end()) to.push_back(entry);
  }
}

// A relative name that stays inside the program folder.
bool IsInsideName(const std::string& name) {
  // "tables/a" passes, while "/a", "../a" and "tables/../a" are refused, the last even though it
  // would end up inside.
  if (name.empty() || name[0] == '/') return false;
  for (const auto& part : fs::path(name)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// True while the program entry of the menu still starts this program folder:
// a later installation elsewhere has made the entries its own.
bool MenuStartsFolder(const InstallRecord& record, const std::string& programFolder) {
  for (const std::string& path : record.menuFiles) {
    if (BaseName(path) != kProgramEntryName) continue;
    std::string text;
    // An entry that cannot be read counts as not ours, so the menu files are left alone.
    if (!ReadWholeFile(path, text)) return false;
    // The line breaks on both sides make the whole line match: a Path of /opt/P2 is not taken for
    // /opt/P.
    return text.find("\nPath=" + DesktopString(programFolder) + "\n") != std::string::npos;
  }
  return false;
}

}  // namespace

// Climbs from the folder towards the root until something exists, so the result is deepest first.
// With only /home/a there, /home/a/x/P gives /home/a/x/P and then /home/a/x.
std::vector<std::string> FoldersToMake(const std::string& folder) {
  std::vector<std::string> made;
  std::error_code ec;
  fs::path at = fs::path(folder).lexically_normal();
  // A path typed with a slash at the end has an empty last part; one step up turns "/a/b/" into
  // "/a/b".
  if (at.has_filename() == false && at.has_parent_path()) at = at.parent_path();
  // Looks at a link itself and not its target, so even a dangling link counts as existing and ends
  // the climb.
  while (!at.empty() && !fs::exists(fs::symlink_status(at, ec))) {
    made.push_back(at.string());
    // Ends at a single relative name, which has no parent, and at the root, which is its own
    // parent.
    if (!at.has_parent_path() || at.parent_path() == at) break;
    at = at.parent_path();
  }
  return made;
}

std::vector<std::string> MenuFoldersToMake(const MenuFolders& folders) {
  std::vector<std::string> made;
  // Only the paths of the menu files are used here, so "/" merely fills the place of the program
  // folder.
  for (const MenuFile& file : OmbrelleMenuFiles(folders, "/")) {
    AddOnce(made, FoldersToMake(fs::path(file.path).parent_path().string()));
  }
  return made;
}

// Writes the head line, then one line per path with its kind and a tab before it, the form
// ParseInstallRecord reads back.
std::string FormatInstallRecord(const InstallRecord& record) {
  std::string text(kRecordHead);
  text += "\n";
  const auto lines = [&](const char* kind, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) text += std::string(kind) + "\t" + path + "\n";
  };
  lines("file", record.files);
  lines("database", record.databases);
  lines("menu", record.menuFiles);
  lines("folder", record.folders);
  return text;
}

Status ParseInstallRecord(std::string_view text, InstallRecord& record) {
  // Filled apart and moved out only at the very end, so a failure leaves the caller's record as it
  // was. AddToInstallRecord relies on this to start from an empty one.
  InstallRecord read;
  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (first) {
      if (line != kRecordHead) return Status::Fail("It is not a record of what setup installed.");
      first = false;
      continue;
    }
    const size_t tab = line.find('\t');
    // Refuses a line without a tab, an empty line, and a kind with nothing after the tab.
    if (tab == std::string_view::npos || tab + 1 == line.size()) {
      return Status::Fail("A line of it does not name a file.");
    }
    const std::string_view kind = line.substr(0, tab);
    const std::string path(line.substr(tab + 1));
    const bool relative = kind == "file" || kind == "database";
    // Files and databases must be names inside the program folder, and other kinds must be
    // absolute paths. So "file" with "../a" fails, and so does "menu" with "a".
    if (relative ? !IsInsideName(path) : !IsAbsolutePath(path)) {
      return Status::Fail("It names the file \"" + path + "\", which setup does not install.");
    }
    if (kind == "file") read.files.push_back(path);
    else if (kind == "database") read.databases.push_back(path);
    else if (kind == "menu") read.menuFiles.push_back(path);
    else if (kind == "folder") read.folders.push_back(path);
    else return Status::Fail("A line of it does not name a file.");
  }
  // Still true only when the text held no line at all.
  if (first) return Status::Fail("It is empty.");
  record = std::move(read);
  return Status::Ok();
}

InstallRecord RecordOfInstallation(const InstallResult& result, std::vector<std::string> foldersMade) {
  InstallRecord record;
  for (const InstallRow* row : result.installed) {
    (row->kind == RowKind::Database ? record.databases : record.files).push_back(row->installedName);
  }
  record.folders = std::move(foldersMade);
  return record;
}

void AddMenuToRecord(const MenuFolders& folders, std::vector<std::string> foldersMade,
                     InstallRecord& record) {
  for (const MenuFile& file : OmbrelleMenuFiles(folders, "/")) record.menuFiles.push_back(file.path);
  AddOnce(record.folders, foldersMade);
}

Status AddToInstallRecord(const std::string& programFolder, const InstallRecord& more) {
  const std::string path = JoinPath(programFolder, kInstallRecordName);
  InstallRecord record;
  std::string text;
  // A record that does not read is replaced by what is known now.
  if (ReadWholeFile(path, text)) ParseInstallRecord(text, record);
  // Merging keeps what earlier runs did: on a second installation the folders already exist and
  // are not reported as made, so only the old record still knows them.
  AddOnce(record.files, more.files);
  AddOnce(record.databases, more.databases);
  AddOnce(record.menuFiles, more.menuFiles);
  AddOnce(record.folders, more.folders);
  return WriteFileAtomically(path, FormatInstallRecord(record));
}

// Fails only when the record is missing or unusable. Trouble with a single file goes into the
// result's problems, and the rest is still removed.
Status Uninstall(const std::string& programFolder, bool removeDatabases, UninstallResult& result) {
  result = {};
  const std::string recordPath = JoinPath(programFolder, kInstallRecordName);
  std::string text;
  if (!ReadWholeFile(recordPath, text)) {
    return Status::Fail("The folder " + Quoted(programFolder) +
                        " holds no record of an installation by setup (" + kInstallRecordName + ").");
  }
  InstallRecord record;
  if (Status parsed = ParseInstallRecord(text, record); !parsed) {
    return Status::Fail("The record " + Quoted(recordPath) + " cannot be used: " + parsed.reason());
  }
  const auto remove = [&](const std::string& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    // A file already gone is no problem, so a removal that was left incomplete can be run again.
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) {
      result.problems.push_back("The file " + Quoted(path) + " is a folder now and was left alone.");
      return;
    }
    if (fs::remove(path, ec)) {
      result.removed.push_back(path);
    } else {
      result.problems.push_back("The file " + Quoted(path) + " cannot be removed: " + ec.message() + ".");
    }
  };
  for (const std::string& name : record.files) remove(JoinPath(programFolder, name));
  for (const std::string& name : record.databases) {
    const std::string path = JoinPath(programFolder, name);
    if (removeDatabases) {
      remove(path);
    } else if (std::error_code ec; fs::exists(path, ec)) {
      result.kept.push_back(path);
    }
  }
  if (MenuStartsFolder(record, programFolder)) {
    for (const std::string& path : record.menuFiles) remove(path);
    result.menuRemoved = true;
  }
  // With problems left, the record stays for another try. It must go before the folders, because
  // it lies in the program folder, which would otherwise not be empty.
  if (result.problems.empty()) remove(recordPath);
  // Deepest first, and only those left empty.
  std::vector<std::string> folders = record.folders;
  // A folder's path is longer than its parent's, so sorting by length puts /opt/P/data before
  // /opt/P.
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    return a.size() > b.size();
  });
  for (const std::string& folder : folders) {
    std::error_code ec;
    // A folder that still holds something, such as kept databases, stays without being reported as
    // a problem, and so do the folders above it. A link to a folder is not followed.
    if (fs::is_directory(fs::symlink_status(folder, ec)) && fs::is_empty(folder, ec) &&
        fs::remove(folder, ec)) {
      result.removed.push_back(folder);
    }
  }
  return Status::Ok();
}

std::string UninstalledText(const std::string& programFolder, const UninstallResult& result) {
  std::string text = "Pelmora has been removed from " + Quoted(programFolder);
  text += result.menuRemoved ? " and from the Ombrelle program group." : ".";
  if (!result.kept.empty()) {
    char kept[160];
    if (result.kept.size() == 1) {
      std::snprintf(kept, sizeof kept, " The database in its data folder was kept.");
    } else {
      std::snprintf(kept, sizeof kept, " The %zu databases in its data folder were kept.",
                    result.kept.size());
    }
    text += kept;
  }
  // Each problem gets a line of its own below the summary.
  for (const std::string& problem : result.problems) text += "\n" + problem;
  return text;
}

}  // namespace pelmora::setup
