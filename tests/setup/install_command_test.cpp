// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/install_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "setup/install_list.h"
#include "setup/small_distribution.h"

namespace pelmora::setup {
namespace {

namespace fs = std::filesystem;
using testing::SmallDistribution;

// Runs the install command against a small distribution in a temporary folder and checks its end
// code, its two output streams and the files it leaves. RunCommand calls the command in this
// process and collects the results in an Output. When the build defines PELMORA_DISTRIBUTION,
// further tests start the built programs as child processes, install and uninstall the full
// distribution and ask each program for its version and help. In both cases the menu folders lie
// below the temporary folder, so the user's own menu isn't touched.
struct Output {
  int code = -1;
  std::string out;
  std::string err;
};

// The work folder is passed as the current folder, so relative paths in a command are resolved
// there without changing the directory of the test process.
Output RunCommand(const InstallCommand& command, const SmallDistribution& d) {
  std::ostringstream out;
  std::ostringstream err;
  DiskWriter disk;
  Output o;
  o.code = RunInstallCommand(command, d.work.path(), disk,
                             {d.work.File("xdg/data"), d.work.File("xdg/config")}, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(InstallCommand, PrintsEachFileAndTheTotalsAndUsesAnExistingFolder) {
  SmallDistribution d;
  fs::create_directory(d.work.File("Pelmora"));
  // A database already in the destination belongs to the user: it must be reported as kept and
  // still hold "mine" afterwards.
  d.work.Write("Pelmora/data/cash539.db5", "mine");
  const Output o = RunCommand({"dist", "Pelmora", true}, d);  // relative to the current folder
  EXPECT_EQ(o.code, 0) << o.err;
  // Both numbers in the last line are the full total, although one database was kept: its bytes
  // count as done.
  const std::string total = std::to_string(d.list.totalBytes);
  EXPECT_EQ(o.out,
            "installed\tpelmora.txt\ninstalled\tpelmora\ninstalled\tpelmora-cli\n"
            "installed\tpelmora.html\ninstalled\tpelmora.wav\ninstalled\tpelmora-setup\n"
            "installed\ttables/8n5t.wl5\ninstalled\ttables/10n10t.wl6\n"
            "kept\tdata/cash539.db5\ninstalled\tdata/lotto649.db6\n" +
                total + " Bytes/" + total + " Bytes\n"
                "Pelmora has been successfully installed and added to the Ombrelle program group.\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(d.work.Read("Pelmora/data/cash539.db5"), "mine");
  EXPECT_TRUE(fs::exists(d.work.File("xdg/config/menus/applications-merged/ombrelle.menu")));
}

TEST(InstallCommand, FailsWithTheFilesNamedAndWithoutMenuWhenAsked) {
  SmallDistribution d;
  // One missing distribution file fails its own row and the end code. The row goes to standard
  // output, the reason to standard error.
  fs::remove(d.DistFile("cash539.d5_"));
  const Output o = RunCommand({d.dist, d.work.File("Pelmora"), false}, d);
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.out.find("failed\tdata/cash539.db5\n"), std::string::npos);
  EXPECT_EQ(o.err, "Pelmora was not completely installed.\nThe distribution file \"" +
                       d.DistFile("cash539.d5_") + "\" cannot be read: No such file or directory.\n");
  EXPECT_FALSE(fs::exists(d.work.File("xdg")));

  // A source folder that doesn't exist ends the command before the destination is made.
  const Output none = RunCommand({d.work.File("nowhere"), d.work.File("Other"), true}, d);
  EXPECT_EQ(none.code, 1);
  EXPECT_FALSE(fs::exists(d.work.File("Other")));
}

// A file whose size is not the one the list gives is damaged: named, not
// installed, and the command fails.
TEST(InstallCommand, AFileOfAnotherSizeThanTheListGivesIsNamedAndNotInstalled) {
  SmallDistribution d;
  InstallList list = d.list;
  for (InstallRow& row : list.rows) {
    // One row asks for a byte more than its file gives, 86 instead of 85. The total is raised by
    // one too, so that the list still agrees with itself and only the file's size is wrong.
    if (row.installedName == "tables/8n5t.wl5") row.installedBytes += 1;
  }
  list.totalBytes += 1;
  d.work.Write("dist/setup.lst", FormatInstallList(list));
  const Output o = RunCommand({d.dist, d.work.File("Pelmora"), false}, d);
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.out.find("failed\ttables/8n5t.wl5\n"), std::string::npos) << o.out;
  EXPECT_EQ(o.err, "Pelmora was not completely installed.\nThe distribution file \"" + d.DistFile("8n5t.w5_") +
                       "\" is damaged: it gives 85 bytes, where setup.lst gives 86.\n");
  EXPECT_FALSE(fs::exists(d.work.File("Pelmora/tables/8n5t.wl5")));
  // The damaged table doesn't stop the run: another one is still installed.
  EXPECT_TRUE(fs::exists(d.work.File("Pelmora/tables/10n10t.wl6")));
}

// The menu entries not written: the reason, and an end code that is not 0.
TEST(InstallCommand, MenuEntriesThatCannotBeWrittenGiveTheReasonAndEndCodeOne) {
  SmallDistribution d;
  d.work.Write("xdg/data", "a file where the folder should be");
  const Output o = RunCommand({d.dist, d.work.File("Pelmora"), true}, d);
  EXPECT_EQ(o.code, 1);
  // rfind with position 0 tests the start of the text only. The rest of the message, after the
  // folder, is left open.
  EXPECT_EQ(o.err.rfind("Cannot create the Ombrelle menu entries. The file \"" + d.work.File("xdg/data/"), 0), 0u)
      << o.err;
  EXPECT_EQ(o.err.back(), '\n');
  EXPECT_EQ(o.out.find("successfully installed"), std::string::npos);
  // The program files are in place even though the menu step failed, but the success line is not
  // printed.
  EXPECT_TRUE(fs::exists(d.work.File("Pelmora/tables/8n5t.wl5")));
}

// A pasted second line is refused before anything is made.
TEST(InstallCommand, AFolderWithALineBreakOrAnotherControlCharacterIsRefused) {
  SmallDistribution d;
  for (const std::string& bad : {d.work.File("Pelmora\nrm"), d.work.File("Pel\tmora"), d.work.File("Pelmora\r")}) {
    const Output o = RunCommand({d.dist, bad, true}, d);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "The destination folder holds a line break or another control character, which no folder name "
              "should hold. Please type the folder on one line.\n");
    EXPECT_EQ(o.out, "");
  }
  // The source folder is held to the same rule, and its message names it as the source.
  const Output source = RunCommand({d.dist + "\n", d.work.File("Pelmora"), true}, d);
  EXPECT_EQ(source.code, 1);
  EXPECT_EQ(source.err.rfind("The source folder holds a line break", 0), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(d.work.path()), fs::directory_iterator()), 2)
      << "only src and dist: nothing was made";
  EXPECT_FALSE(fs::exists(d.work.File("xdg")));
}

#ifdef PELMORA_DISTRIBUTION
// Reads the whole file as bytes, without any line end conversion. A file that can't be opened
// gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The status stays -1 for a program that didn't end by itself, for example one stopped by a
// signal.
struct Ran {
  int status = -1;
  std::string output;  // standard output and error
};

// Runs a program of the build with no display of any kind and the menu
// folders in `work`.
Ran RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const pelmora::testing::TempFolder& work) {
  const std::string outPath = work.File("out");
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not grow or change from here until the
  // exec. The list must end with a null pointer.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // Only the child enters this block, and it must leave through execv or _exit. Otherwise a second
  // copy of the test run would go on. _exit also keeps the child from flushing output buffers
  // inherited from the parent.
  if (pid == 0) {
    // Both streams go to one file, which is emptied at each run, so the output holds the last
    // program's text only.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // This changes the child's environment only; the test process keeps its own.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
    ::setenv("XDG_DATA_HOME", work.File("xdg/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", work.File("xdg/config").c_str(), 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outPath)};
}

// The distribution the build lays out, installed by the real setup program
// without a window: every shipped table and database, the program itself
// and the menu entries in a private XDG tree.
TEST(RealDistribution, InstallsIntoANewFolderWithItsMenuEntries) {
  // The list is read with the same reader the installer's tests rely on and serves below as the
  // record of what must be on disk.
  InstallList list;
  const Status read = ReadInstallList(PELMORA_DISTRIBUTION, list);
  ASSERT_TRUE(read) << read.reason();
  pelmora::testing::TempFolder work;
  const std::string destination = work.File("My Lotto");

  const std::string outPath = work.File("out");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("XDG_DATA_HOME", work.File("xdg/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", work.File("xdg/config").c_str(), 1);
    ::execl(PELMORA_SETUP, PELMORA_SETUP, "--install", "--source", PELMORA_DISTRIBUTION, "--dest",
            destination.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Slurp(outPath);

  uint64_t installed = 0;
  for (const InstallRow& row : list.rows) {
    std::error_code ec;
    // On an error file_size sets ec and returns the largest value, so a missing file is reported
    // by name and also spoils the sum.
    installed += fs::file_size(destination + "/" + row.installedName, ec);
    EXPECT_FALSE(ec) << row.installedName;
  }
  EXPECT_EQ(installed, list.totalBytes);
  EXPECT_EQ(Slurp(destination + "/pelmora"), Slurp(PELMORA_PROGRAM));
  for (const char* folder : {"tables", "data"}) {
    for (const auto& entry : fs::directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/resources/" + folder)) {
      const std::string extension = entry.path().extension().string();
      // Takes extensions of a dot and three characters ending in 5, 6 or 7, such as ".wl5" or
      // ".db6", and passes over the rest. The length is tested first, so that index 3 exists.
      if (extension.size() != 4 || extension[3] < '5' || extension[3] > '7') continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      // The source tree holds the files unpacked, so equal bytes show that packing and installing
      // changed nothing.
      EXPECT_EQ(Slurp(destination + "/" + name), Slurp(entry.path().string())) << name;
    }
  }
  // The preset games' empty databases, the Powerball's under the name the
  // install list has always given it.
  EXPECT_TRUE(fs::exists(destination + "/data/powerbal.db5"));
  EXPECT_TRUE(fs::exists(destination + "/data/euromill.db5"));
  EXPECT_TRUE(fs::exists(work.File("xdg/data/applications/ombrelle-pelmora.desktop")));
  EXPECT_TRUE(fs::exists(work.File("xdg/data/applications/ombrelle-pelmora-help.desktop")));
  EXPECT_TRUE(fs::exists(work.File("xdg/data/desktop-directories/ombrelle.directory")));
  EXPECT_TRUE(fs::exists(work.File("xdg/config/menus/applications-merged/ombrelle.menu")));

  // Removing it leaves the work folder as it was, the databases aside.
  const Ran removed = RunProgram(PELMORA_SETUP, {"--uninstall", "--dest", destination}, work);
  EXPECT_EQ(removed.status, 0) << removed.output;
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(work.path())) {
    // Paths relative to the work folder can be compared with fixed names, wherever the temporary
    // folder lies.
    left.push_back(fs::relative(entry.path(), work.path()).string());
  }
  // A directory is walked in no fixed order, so both lists are sorted before they are compared.
  std::sort(left.begin(), left.end());
  // The two folders stay because the databases are still in them, and "out" is the output file of
  // the runs. Nothing of the xdg tree may be left, not even an empty folder.
  std::vector<std::string> expected{"My Lotto", "My Lotto/data", "out"};
  for (const InstallRow& row : list.rows) {
    if (row.kind == RowKind::Database) expected.push_back("My Lotto/" + row.installedName);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// --version and --help print and end without a display, and every program
// gives the one version.
TEST(RealPrograms, AnswerVersionAndHelpWithoutADisplay) {
  pelmora::testing::TempFolder work;
  std::string version;
  for (const char* program : {PELMORA_PROGRAM, PELMORA_CLI, PELMORA_SETUP}) {
    SCOPED_TRACE(program);
    const Ran shown = RunProgram(program, {"--version"}, work);
    EXPECT_EQ(shown.status, 0) << shown.output;
    const std::string first = shown.output.substr(0, shown.output.find('\n'));
    // The version is what follows the first space. Without a space, find gives npos, adding 1
    // wraps to 0 and number becomes the whole line, so the comparison below fails as it should.
    const std::string number = first.substr(first.find(' ') + 1);
    EXPECT_EQ(first, fs::path(program).filename().string() + " " + number);
    // The first program sets the version that the others are compared with.
    if (version.empty()) version = number;
    EXPECT_EQ(number, version);
    EXPECT_NE(shown.output.find("GPL-3.0-or-later"), std::string::npos) << shown.output;
    const Ran help = RunProgram(program, {"--help"}, work);
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("Usage: " + fs::path(program).filename().string()), std::string::npos)
        << help.output;
  }
}
#endif

}  // namespace
}  // namespace pelmora::setup
