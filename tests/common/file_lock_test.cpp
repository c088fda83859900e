// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Runs `body` in a child process and gives its exit code.
template <class Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  // _exit ends the child without the test program's exit handlers and without flushing output
  // buffers copied from the parent. The body's result must fit an exit code, 0 to 255.
  if (child == 0) ::_exit(body());
  int status = 0;
  // -1 cannot be an exit code, so a child that was killed is never mistaken for one that returned
  // a result.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(FileLock, ASecondWriterWaitsThenIsRefusedAndGetsTheLockOnceItIsFree) {
  testing::TempFolder folder;
  const std::string path = folder.Write("a.db6", "x");
  FileLock lock;
  ASSERT_TRUE(LockForChange(path, lock));
  ASSERT_TRUE(lock.held());
  EXPECT_EQ(InChild([&] {
              FileLock second;
              // The lock is held for the whole wait, so the limit of 50 has to run out and end in
              // the busy refusal, with nothing held.
              const Status refused = LockForChange(path, second, 50);
              return refused.reason() == FileIsBusy(path) && !second.held() ? 0 : 1;
            }),
            0);
  lock.Release();
  EXPECT_EQ(InChild([&] {
              FileLock second;
              return LockForChange(path, second, 50) && second.held() ? 0 : 1;
            }),
            0);
}

TEST(FileLock, AWaitingWriterLocksTheFileThatReplacedTheOneItWaitedFor) {
  testing::TempFolder folder;
  const std::string path = folder.Write("a.db6", "old");
  FileLock lock;
  ASSERT_TRUE(LockForChange(path, lock));
  // The pipe lets the child say that it is about to ask for the lock. The parent replaces the file
  // only after that, with a short pause so that the child is most likely waiting by then.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    (void)!::write(ready[1], "r", 1);
    FileLock second;
    // The limit is far longer than the parent's pause, so running out of time here is a real
    // failure.
    if (!LockForChange(path, second, 5000)) ::_exit(1);
    // Holding the lock, it sees the file as the first writer left it.
    std::string text;
    ::_exit(ReadWholeFile(path, text) && text == "new" ? 0 : 2);
  }
  ::close(ready[1]);
  char c = 0;
  // The parent has closed its own writing end, so a child that dies early makes this read return 0
  // instead of blocking for good.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ::usleep(50000);
  // The save puts a new file under the name while the child waits on the old one. A lock on the
  // old file would guard nothing, so the child has to end up with the new one.
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  lock.Release();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 1 means the child never got the lock, 2 that it got it but did not read "new".
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FileLock, AMissingFileIsNotLockedAndNotRefused) {
  testing::TempFolder folder;
  FileLock lock;
  EXPECT_TRUE(LockForChange(folder.File("none.db6"), lock));
  // Success does not mean that a lock is held: a caller who needs to know must ask held().
  EXPECT_FALSE(lock.held());
}

TEST(FileLock, ASecondCopyOnAProgramFolderIsToldWhichCopyHoldsIt) {
  testing::TempFolder folder;
  FileLock lock;
  ASSERT_TRUE(LockProgramFolder(folder.path(), lock));
  // Taken before the fork, as getpid in the child would give the child's own number. The refusal
  // must name the process that holds the folder.
  const long self = static_cast<long>(::getpid());
  EXPECT_EQ(InChild([&] {
              FileLock second;
              return LockProgramFolder(folder.path(), second).reason() == ProgramFolderInUse(folder.path(), self) ? 0
                                                                                                                   : 1;
            }),
            0);
  lock.Release();
  EXPECT_EQ(InChild([&] {
              FileLock second;
              return LockProgramFolder(folder.path(), second) && second.held() ? 0 : 1;
            }),
            0);
}

}  // namespace
}  // namespace pelmora
