#include "shell/program_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "common/file_io.h"

namespace pelmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFile = "pelmora.wav";
constexpr const char* kFoldersCopied[] = {"tables", "data"};

Status CopyShared(const fs::path& shared, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(shared / kSoundFile, ec)) {
    fs::copy_file(shared / kSoundFile, to / kSoundFile, ec);
    if (ec) return Status::Fail("Cannot copy \"" + (shared / kSoundFile).string() + "\": " + ec.message() + ".");
  }
  for (const char* name : kFoldersCopied) {
    fs::create_directory(to / name, ec);
    if (ec) return Status::Fail("Cannot make \"" + (to / name).string() + "\": " + ec.message() + ".");
    fs::directory_iterator entries(shared / name, ec);
    if (ec) return Status::Fail("Cannot read \"" + (shared / name).string() + "\": " + ec.message() + ".");
    for (const auto& entry : entries) {
      std::error_code kind;
      if (!entry.is_regular_file(kind)) continue;
      fs::copy_file(entry.path(), to / name / entry.path().filename(), ec);
      if (ec) return Status::Fail("Cannot copy \"" + entry.path().string() + "\": " + ec.message() + ".");
    }
  }
  return Status::Ok();
}

}  // namespace

std::string SharedResourceFolder(const std::string& programFileFolder) {
  if (programFileFolder.empty()) return "";
  std::error_code ec;
  const fs::path shared = fs::weakly_canonical(fs::path(programFileFolder) / ".." / "share" / "pelmora", ec);
  if (ec || !IsProgramFolder(shared.string())) return "";
  return shared.string();
}

bool IsProgramFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::path(folder) / "tables", ec) && fs::is_directory(fs::path(folder) / "data", ec);
}

std::string PlayersProgramFolder(const GetEnvironment& getEnvironment) {
  const char* data = getEnvironment("XDG_DATA_HOME");
  if (data && IsAbsolutePath(data)) return JoinPath(data, "pelmora");
  const char* home = getEnvironment("HOME");
  if (home && IsAbsolutePath(home)) return JoinPath(home, ".local/share/pelmora");
  return "";
}

Status MakePlayersProgramFolder(const std::string& sharedFolder, const std::string& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec)) return Status::Ok();
  const fs::path target = folder;
  fs::create_directories(target.parent_path(), ec);
  std::string temp = folder + ".XXXXXX";
  if (!::mkdtemp(temp.data())) {
    return Status::Fail("Cannot make \"" + folder + "\": " + std::error_code(errno, std::generic_category()).message() + ".");
  }
  Status copied = CopyShared(sharedFolder, temp);
  if (copied) {
    fs::permissions(temp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec, ec);
    fs::rename(temp, target, ec);
    if (ec) copied = Status::Fail("Cannot make \"" + folder + "\": " + ec.message() + ".");
  }
  if (!copied) fs::remove_all(temp, ec);
  return copied;
}

std::string ProgramFolderForRun(const std::string& startFolder, const std::string& programFileFolder,
                                const GetEnvironment& getEnvironment, std::string& problem) {
  problem.clear();
  if (IsProgramFolder(startFolder)) return startFolder;
  const std::string shared = SharedResourceFolder(programFileFolder);
  if (shared.empty()) return startFolder;
  const std::string own = PlayersProgramFolder(getEnvironment);
  if (own.empty()) {
    problem = "There is no home folder for the program's files.";
    return startFolder;
  }
  if (Status made = MakePlayersProgramFolder(shared, own); !made) {
    problem = made.reason();
    return startFolder;
  }
  return own;
}

}  // namespace pelmora
