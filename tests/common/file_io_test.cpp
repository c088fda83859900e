// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/refusal_texts.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Exercises reading, atomic saving and path helpers on real files in a fresh temporary folder. The
// saving tests share one pattern: save, then look at the contents under the name and at what else
// lies in the folder, since a forgotten temporary file is as much a failure as wrong contents.
// Refusals, failing steps and killed writers must leave the old file as it was. Where another user
// or a sudden death is needed, a child process plays the part and reports by its exit status.
TEST(FileIo, AFolderIsNoFile) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  std::string data;
  const Status read = ReadWholeFile(folder.File("sub"), data);
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.reason().find("sub"), std::string::npos);
  // On POSIX systems a plain open for reading succeeds on a folder, so a successful open is not
  // enough for this answer.
  EXPECT_FALSE(CanOpenForReading(folder.File("sub")));
}

TEST(FileIo, SavingReplacesWholeOrNotAtAll) {
  testing::TempFolder folder;
  const std::string path = folder.Write("set.tkt", "old");
  ASSERT_TRUE(WriteFileAtomically(path, "new contents").ok());
  EXPECT_EQ(folder.Read("set.tkt"), "new contents");
  // A save into a folder that does not exist fails, names the file and leaves nothing behind.
  const Status failed = WriteFileAtomically(folder.File("missing/set.tkt"), "x");
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.reason().find("missing/set.tkt"), std::string::npos);
  // Just set.tkt may be counted: a temporary file left by either save, or a "missing" folder made
  // on the way, would raise the number.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(FileIo, SavesANameOfTheLongestLengthTheFolderAllows) {
  testing::TempFolder folder;
  // 255 bytes is the longest file name on common Linux file systems. A temporary name built by
  // adding to the target's name would not fit there, so saving must not depend on that.
  for (const size_t length : {249u, 255u}) {
    // The four characters of ".tkt" are taken off first: 251 times "n" and the ending make 255.
    const std::string name = std::string(length - 4, 'n') + ".tkt";
    ASSERT_TRUE(WriteFileAtomically(folder.File(name), "first").ok()) << length;
    // The first save creates the file and this one replaces it; both must cope with the long name.
    ASSERT_TRUE(WriteFileAtomically(folder.File(name), "second").ok()) << length;
    EXPECT_EQ(folder.Read(name), "second");
  }
  // Relative names save beside themselves, and nothing else stays behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2u);
}

namespace fs = std::filesystem;

// Lists hidden files too, so leftover ".pelmora-" files show up. The order of a directory listing
// is unspecified, so the names are sorted before they are compared.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileIo, SavesThroughSymbolicLinksAndKeepsTheMode) {
  testing::TempFolder folder;
  const std::string real = folder.Write("games/real.db6", "old");
  ::chmod(real.c_str(), 0640);
  // Link targets are relative to the folder that holds the link. chain.db6 leads to link.db6 and
  // on to games/real.db6, so a save has to follow more than one step, and dangling.db6 points to a
  // name that does not exist yet.
  fs::create_symlink("games/real.db6", folder.File("link.db6"));
  fs::create_symlink("link.db6", folder.File("chain.db6"));
  fs::create_symlink("games/new.db6", folder.File("dangling.db6"));

  for (const char* name : {"link.db6", "chain.db6"}) {
    // The link's own name serves as the contents, so the second pass cannot succeed on what the
    // first one left.
    ASSERT_TRUE(WriteFileAtomically(folder.File(name), name)) << name;
    EXPECT_TRUE(fs::is_symlink(folder.File(name))) << name;
    EXPECT_EQ(folder.Read("games/real.db6"), name);
  }
  // 0640 was set before the saves. A replacement file starts with a mode of its own, so the save
  // must carry the old one over.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A link to a file that is not there yet makes it.
  ASSERT_TRUE(WriteFileAtomically(folder.File("dangling.db6"), "made"));
  EXPECT_EQ(folder.Read("games/new.db6"), "made");
  // Temporary files are looked for in the folder of the real file as well, not just beside the
  // links.
  EXPECT_EQ(Names(folder.File("games")), (std::vector<std::string>{"new.db6", "real.db6"}));

  // A link to a device writes to the device and stays a link.
  fs::create_symlink("/dev/null", folder.File("null.csv"));
  ASSERT_TRUE(WriteFileAtomically(folder.File("null.csv"), "thrown away"));
  EXPECT_TRUE(fs::is_symlink(folder.File("null.csv")));
}

// In each case replacing the name would do harm: it would part a hard link from its second name,
// override a write protection, or put a file where a folder is.
TEST(FileIo, RefusesWhatItMayNotReplaceAndLeavesItAsItWas) {
  testing::TempFolder folder;
  const std::string linked = folder.Write("linked.tkt", "old");
  fs::create_hard_link(linked, folder.File("second.tkt"));
  // The administrator may write a file of mode 0444, so the refusal has to come from the mode
  // itself and not from a failed attempt to write.
  const std::string locked = folder.Write("locked.db6", "old");
  ::chmod(locked.c_str(), 0444);
  fs::create_directory(folder.File("folder.db6"));
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {linked, FileHasOtherNames(linked, 2)},
      {locked, FileIsWriteProtected(locked)},
      {folder.File("folder.db6"), NameIsAFolder(folder.File("folder.db6"))},
  };
  for (const Case& c : cases) {
    const Status saved = WriteFileAtomically(c.path, "new");
    // The full text is compared, so each save must fail for its own reason and not merely fail.
    EXPECT_EQ(saved.reason(), c.reason);
  }
  EXPECT_EQ(folder.Read("linked.tkt"), "old");
  EXPECT_EQ(folder.Read("second.tkt"), "old");
  EXPECT_EQ(folder.Read("locked.db6"), "old");
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"folder.db6", "linked.tkt", "locked.db6", "second.tkt"}));
}

// The tests run as the administrator, whom the system lets write anything:
// an ordinary user's save is tried in a child process that becomes one.
TEST(FileIo, AFileTheUserMayNotWriteIsRefusedNotReplaced) {
  testing::TempFolder folder;
  const std::string file = folder.Write("theirs.db6", "old");
  // As administrator the folder is opened to all and the file stays writable for its owner alone.
  // The ordinary user could then swap the file by a rename, which needs rights on the folder only,
  // so the save must look at the file's own permissions.
  if (::geteuid() == 0) {
    ::chmod(folder.path().c_str(), 0777);
    ::chmod(file.c_str(), 0644);
  } else {
    ::chmod(file.c_str(), 0444);
  }
  // Giving up the administrator's identity cannot be undone, so a child does it. Its exit code
  // carries the result: 0 for the right refusal, 1 for anything else, 2 when the test cannot be
  // made here.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is changed, the process no longer has the right to
    // change its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    // A temporary folder below one the ordinary user cannot enter proves nothing.
    if (::access(folder.path().c_str(), W_OK | X_OK) != 0) ::_exit(2);
    const Status saved = WriteFileAtomically(file, "new");
    ::_exit(saved.reason() == FileIsWriteProtected(file) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no ordinary user can reach " << folder.path();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.Read("theirs.db6"), "old");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"theirs.db6"});
}

// Every step of a save that fails, or a kill between two of them, leaves the
// old file whole; a killed writer's temporary file goes at the next save.
TEST(FileIo, ASaveThatFailsOrIsKilledAtAnyStepLeavesTheOldFileWhole) {
  const std::string old = "old contents";
  // Two full pieces and ten bytes more need three writes, which is what the case {Write, 3} relies
  // on to fail at the last one.
  const std::string data(kSavePiece * 2 + 10, 'n');
  struct Case {
    SaveStep step;
    int reached;  // the how-manyeth time the step is reached
  };
  const Case cases[] = {{SaveStep::Write, 1}, {SaveStep::Write, 3}, {SaveStep::Fsync, 1}, {SaveStep::Rename, 1}};
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.reached);
    testing::TempFolder folder;
    const std::string path = folder.Write("set.tkt", old);
    int reached = 0;
    // The hook's result is the error the step should fail with, and 0 lets it go on. The counter
    // moves only at the step in question: {Write, 3} gives 0, 0 and then EIO.
    SetSaveStepHookForTesting([&](SaveStep step) { return step == c.step && ++reached == c.reached ? EIO : 0; });
    const Status failed = WriteFileAtomically(path, data);
    // The hook refers to variables of this pass through the loop, and the later save must run
    // undisturbed, so it is taken out at once.
    SetSaveStepHookForTesting(nullptr);
    EXPECT_EQ(failed.reason(), FileCannotBeWritten(path, EIO)) << label;
    EXPECT_EQ(folder.Read("set.tkt"), old) << label;
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"set.tkt"}) << label;

    // The same step is tried again with a kill. SIGKILL cannot be caught, so the writer gets no
    // chance to tidy up, unlike after the error above.
    const pid_t child = ::fork();
    if (child == 0) {
      int times = 0;
      SetSaveStepHookForTesting([&](SaveStep step) {
        if (step == c.step && ++times == c.reached) ::raise(SIGKILL);
        return 0;
      });
      (void)WriteFileAtomically(path, data);
      ::_exit(0);
    }
    int status = 0;
    // Waiting also clears the dead child from the process table. Until then its number would still
    // count as existing, and its temporary file could not be told from a running writer's.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ending by a signal shows that the step was reached; a child that got through the save would
    // have ended normally with 0.
    EXPECT_TRUE(WIFSIGNALED(status)) << label;
    EXPECT_EQ(folder.Read("set.tkt"), old) << label;
    const std::vector<std::string> left = Names(folder.path());
    ASSERT_EQ(left.size(), 2u) << label;
    // The dot sorts before "s", so the temporary file comes first. Its name starts with the
    // writer's process number, by which a later save can tell whether that writer is gone.
    EXPECT_EQ(left[0].rfind(".pelmora-" + std::to_string(child) + "-", 0), 0u) << left[0];

    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(folder.Read("set.tkt"), "new");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"set.tkt"}) << label;
  }
}

TEST(FileIo, OnlyTemporaryFilesWhoseWriterHasGoneAreRemoved) {
  testing::TempFolder folder;
  // Process 1 always runs; a file of this program's own older versions is
  // stale once an hour old.
  folder.Write(".pelmora-1-abcdef", "running");
  folder.Write(".pelmora-abc123", "fresh");
  const std::string old = folder.Write(".pelmora-xyz789", "an hour old");
  // Ageing the file by setting its time back makes it stale without any waiting.
  const fs::file_time_type twoHoursAgo = fs::last_write_time(old) - std::chrono::hours(2);
  fs::last_write_time(old, twoHoursAgo);
  folder.Write(".pelmora-notes.txt", "not ours");
  ASSERT_TRUE(WriteFileAtomically(folder.File("set.tkt"), "x"));
  // Of the four files just .pelmora-xyz789 goes. The one with process number 1 has a living
  // writer, and .pelmora-abc123 has no number but is too fresh to be given up.
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{".pelmora-1-abcdef", ".pelmora-abc123", ".pelmora-notes.txt", "set.tkt"}));
}

TEST(FileIo, TheStampOfASaveIsThatOfTheFileNowAndChangesWithTheNextSave) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.db6");
  EXPECT_FALSE(StampOfFile(path).exists);
  FileStamp written;
  ASSERT_TRUE(WriteFileAtomically(path, "one", &written));
  EXPECT_TRUE(written.exists);
  // The stamp handed back by the save must equal one taken afterwards, so a caller can keep it and
  // later see whether someone else has changed the file.
  EXPECT_EQ(StampOfFile(path), written);
  std::string text;
  FileStamp read;
  ASSERT_TRUE(ReadWholeFile(path, text, &read));
  EXPECT_EQ(read, written);
  ASSERT_TRUE(WriteFileAtomically(path, "two"));
  // "one" and "two" are equally long, so a stamp that went by size alone would miss this change.
  EXPECT_NE(StampOfFile(path), written);
}

TEST(FileIo, JoinPathKeepsFullPaths) {
  EXPECT_EQ(JoinPath("/prog", "tables"), "/prog/tables");
  EXPECT_EQ(JoinPath("/prog/", "a.tkt"), "/prog/a.tkt");
  // A second part that is already a full path is returned alone; the folder is put before relative
  // names only.
  EXPECT_EQ(JoinPath("/prog", "/home/me/a.tkt"), "/home/me/a.tkt");
  EXPECT_EQ(BaseName("/prog/tables/10n14t.wl5"), "10n14t.wl5");
}

TEST(FileIo, WithExtensionAddsOneOnlyWhereTheNameHasNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"/p/week1", "/p/week1.tkt"},         {"/p/week1.bak", "/p/week1.bak"},
      {"/p/week1.", "/p/week1.tkt"},        {"/p/v1.2/week", "/p/v1.2/week.tkt"},
      {"/p/.hidden", "/p/.hidden.tkt"},     {"week.tkt", "week.tkt"},
  };
  // Only a dot inside the last part of the path counts: "v1.2/week" has no extension, nor has
  // ".hidden" with its leading dot. A trailing dot is used up, so "week1." becomes "week1.tkt" and
  // not "week1..tkt".
  for (const auto& [path, expected] : cases) EXPECT_EQ(WithExtension(path, "tkt"), expected) << path;
}

}  // namespace
}  // namespace pelmora
