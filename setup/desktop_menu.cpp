// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/desktop_menu.h"

#include <unistd.h>

#include <filesystem>

#include "common/file_io.h"

namespace pelmora::setup {

namespace fs = std::filesystem;

namespace {

// Builds the texts of four menu files and writes them below the player's data and config folders.
// MenuFoldersFrom settles the two base folders and whether xdg-open can be used, and
// OmbrelleMenuFiles turns them and the program folder into paths and contents without touching the
// disk. CanWriteMenuFiles looks at the disk without changing it, while WriteMenuFiles makes the
// folders and writes. Values pass through two layers of escaping, first ExecArgument for the
// command line and then DesktopString for the file.
constexpr const char* kDirectoryFile = "ombrelle.directory";
// The menu file in OmbrelleMenuFiles repeats this name, the help entry's and the directory file's
// as literal text, so a change here must be made there too or the menu loses the entry.
constexpr const char* kProgramEntry = "ombrelle-pelmora.desktop";
constexpr const char* kHelpEntry = "ombrelle-pelmora-help.desktop";
constexpr const char* kMenuFile = "ombrelle.menu";

// A null or relative value falls back to the default: "data" with the home "/home/player" and
// ".config" below gives "/home/player/.config". An empty result means no folder was found, which
// WriteMenuFiles refuses.
std::string FolderOrDefault(const char* value, const std::string& home, const char* below) {
  if (value && IsAbsolutePath(value)) return value;
  // Without a home folder there is nowhere to put them.
  if (!IsAbsolutePath(home)) return "";
  return JoinPath(home, below);
}

std::string ApplicationsFolder(const MenuFolders& f) { return JoinPath(f.dataHome, "applications"); }
std::string DirectoriesFolder(const MenuFolders& f) {
  return JoinPath(f.dataHome, "desktop-directories");
}
std::string MergedMenusFolder(const MenuFolders& f) {
  return JoinPath(f.configHome, "menus/applications-merged");
}

// Climbs from the wanted folder to the nearest ancestor that exists and tests that one, creating
// nothing. If only "/home/player/.config" exists, it is the folder tested for
// "/home/player/.config/menus/applications-merged".
bool CanWriteBelow(const std::string& folder) {
  if (!IsAbsolutePath(folder)) return false;
  std::error_code ec;
  fs::path at = folder;
  while (!fs::exists(at, ec)) {
    // The root is its own parent, so this ends the climb when nothing on the way exists.
    if (!at.has_parent_path() || at.parent_path() == at) return false;
    at = at.parent_path();
  }
  // A plain file in the way fails the test. Making an entry in a folder takes both write and
  // search permission.
  return fs::is_directory(at, ec) && ::access(at.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

// A missing HOME becomes an empty string, since a std::string must not be built from a null
// pointer. The values are listed in the member order of MenuFolders.
MenuFolders MenuFoldersFrom(const std::function<const char*(const char*)>& getEnvironment) {
  const char* home = getEnvironment("HOME");
  const std::string homeFolder = home ? home : "";
  return {FolderOrDefault(getEnvironment("XDG_DATA_HOME"), homeFolder, ".local/share"),
          FolderOrDefault(getEnvironment("XDG_CONFIG_HOME"), homeFolder, ".config"),
          ProgramOnPath("xdg-open", getEnvironment("PATH"))};
}

bool ProgramOnPath(const std::string& name, const char* path) {
  if (!path) return false;
  const std::string folders = path;
  size_t at = 0;
  // With "/usr/bin:/bin", 13 characters long, the folders end at 8 and 13, so `at` goes 0, 9, 14
  // and the loop stops.
  while (at <= folders.size()) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(at, end - at);
    // Moved on before the test below, because `continue` would otherwise look at the same folder
    // for ever. Empty and relative entries are skipped, not taken as the current folder.
    at = end + 1;
    if (!IsAbsolutePath(folder)) continue;
    const std::string candidate = JoinPath(folder, name);
    std::error_code ec;
    // Folders usually carry the execute bit too, so that bit alone would not prove a program.
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string DesktopString(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // Only a blank at the very start is escaped, as readers drop blanks after the "="; later
      // ones stand as they are.
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out += c;
    }
  }
  return out;
}

// Inside the quotes a backslash guards the four characters that stay special there, and "%" is
// doubled because a single one starts a field code. The folder name a$b comes out as "a\$b", and
// DesktopString then makes that "a\\$b" in the file.
std::string ExecArgument(const std::string& argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

std::string ExecLine(const std::string& program, const std::string& arguments) {
  std::string line = program.find('%') == std::string::npos ? "" : "env ";
  line += ExecArgument(program);
  if (!arguments.empty()) line += " " + arguments;
  // The whole line is escaped once, here. Arguments that had been through DesktopString already
  // would get their backslashes doubled twice.
  return DesktopString(line);
}

// The menu file comes last in the list, and WriteMenuFiles keeps this order, so the menu is not
// written until the files it refers to are in place.
std::vector<MenuFile> OmbrelleMenuFiles(const MenuFolders& folders, const std::string& programFolder) {
  const std::string program = JoinPath(programFolder, "pelmora");
  const std::string help = JoinPath(programFolder, "pelmora.html");
  const std::string icon = JoinPath(programFolder, "pelmora.png");
  std::vector<MenuFile> files;
  files.push_back({JoinPath(DirectoriesFolder(folders), kDirectoryFile),
                   "[Desktop Entry]\n"
                   "Type=Directory\n"
                   "Version=1.0\n"
                   "Name=Ombrelle\n"});
  // Only Exec is split into arguments and needs ExecArgument's quoting; Path and Icon are plain
  // strings, where added quotes would become part of the name.
  files.push_back({JoinPath(ApplicationsFolder(folders), kProgramEntry),
                   "[Desktop Entry]\n"
                   "Type=Application\n"
                   "Version=1.0\n"
                   "Name=Pelmora\n"
                   "Comment=Lottery wheels, tickets and drawing histories\n"
                   "Keywords=lottery;lotto;wheel;wheeling;ticket;drawing;numbers;statistics;\n"
                   "Exec=" + ExecLine(program) + "\n"
                   "Path=" + DesktopString(programFolder) + "\n"
                   "Icon=" + DesktopString(icon) + "\n"
                   "Terminal=false\n"
                   "StartupWMClass=PELMORA\n"});
  // Without xdg-open the program shows the page in its own help window.
  const std::string openHelp = folders.xdgOpen ? "Exec=xdg-open " + DesktopString(ExecArgument(help))
                                               : "Exec=" + ExecLine(program, "--show-help");
  // StartupWMClass ties a window to its entry, so it is given only when the program itself shows
  // the help; with xdg-open the window belongs to another program.
  files.push_back({JoinPath(ApplicationsFolder(folders), kHelpEntry),
                   "[Desktop Entry]\n"
                   "Type=Application\n"
                   "Version=1.0\n"
                   "Name=Pelmora Help\n"
                   "Comment=How to use Pelmora\n"
                   "Keywords=lottery;help;manual;\n" +
                   openHelp + "\n"
                   "Icon=help-browser\n"
                   "Terminal=false\n" +
                   (folders.xdgOpen ? "" : "StartupWMClass=PELMORA\n")});
  // Menu readers take the file by its root element; it needs no document type.
  files.push_back({JoinPath(MergedMenusFolder(folders), kMenuFile),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Menu>\n"
                   "  <Name>Applications</Name>\n"
                   "  <Menu>\n"
                   "    <Name>Ombrelle</Name>\n"
                   "    <Directory>ombrelle.directory</Directory>\n"
                   "    <Include>\n"
                   "      <Filename>ombrelle-pelmora.desktop</Filename>\n"
                   "      <Filename>ombrelle-pelmora-help.desktop</Filename>\n"
                   "    </Include>\n"
                   "  </Menu>\n"
                   "</Menu>\n"});
  return files;
}

bool CanWriteMenuFiles(const MenuFolders& folders) {
  return CanWriteBelow(ApplicationsFolder(folders)) && CanWriteBelow(DirectoriesFolder(folders)) &&
         CanWriteBelow(MergedMenusFolder(folders));
}

Status WriteMenuFiles(const MenuFolders& folders, const std::string& programFolder) {
  // MenuFoldersFrom leaves these empty when neither the XDG variable nor HOME gives an absolute
  // path. Without this test the files would get relative paths.
  if (!IsAbsolutePath(folders.dataHome) || !IsAbsolutePath(folders.configHome)) {
    return Status::Fail("There is no home folder for the menu entries.");
  }
  for (const MenuFile& file : OmbrelleMenuFiles(folders, programFolder)) {
    std::error_code ec;
    // The error code is not looked at; the outcome is taken from the write that follows.
    fs::create_directories(fs::path(file.path).parent_path(), ec);
    // The first failure ends the loop, and the files written before it stay.
    if (Status written = WriteFileAtomically(file.path, file.contents); !written) return written;
  }
  return Status::Ok();
}

}  // namespace pelmora::setup
