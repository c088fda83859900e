// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and crash-safe saving.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/status.h"

namespace pelmora {

// Which file a name stood for and when it last changed: noted when a file is
// read, compared before it is written back, so that a change made on disk by
// another program meanwhile is noticed. A save replaces the file by a new
// one, so it changes the identity too.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changedSeconds = 0;
  int64_t changedNanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file the path names now (through links); `exists` is
// false when there is none.
FileStamp StampOfFile(const std::string& path);

// Reads the whole file as bytes. The reason names the file and the cause.
// `stamp`, when given, receives the stamp of the file that was read.
Status ReadWholeFile(const std::string& path, std::string& out, FileStamp* stamp = nullptr);

// The refusal of a file whose contents are wrong: DamagedFile of
// common/refusal_texts.h, where every refusal's text lives.
std::string AboutFile(const char* kind, const std::string& path, const std::string& reason);

// Reads the whole file and hands its bytes to `decode`, a function
// Status(std::string_view) whose reason is a detail of refusal_texts.h; the
// refusal then names the file ("The file ... is not a <kind> of Pelmora,
// or it is damaged: <detail>.").
template <class Decode>
Status ReadFileWith(const char* kind, const std::string& path, Decode&& decode) {
  std::string bytes;
  if (Status read = ReadWholeFile(path, bytes); !read) return read;
  if (Status decoded = decode(std::string_view(bytes)); !decoded) {
    return Status::Fail(AboutFile(kind, path, decoded.reason()));
  }
  return Status::Ok();
}

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, so the previous file stays whole if anything fails.
// - A symbolic link is written through: the file it points to is replaced,
//   the link stays.
// - The file keeps its permissions (and, where allowed, its owner).
// - A file with several names (hard links), a file the user may not write
//   and a file nobody may write (a write-protected file, also for the
//   administrator) are refused with a sentence, never replaced.
// - A character device or a pipe (/dev/null, /dev/stdout) is written in
//   place; other special files are refused.
// The temporary file is named ".pelmora-<process>-XXXXXX" after its writer;
// temporary files whose writer has gone (a save that was killed) are removed
// at the next save in that folder. `written`, when given, receives the stamp
// of the file as saved.
Status WriteFileAtomically(const std::string& path, std::string_view data, FileStamp* written = nullptr);

// Makes a temporary file in `folder` for a save, named after this process
// and locked while it is open, so RemoveStaleTemporaryFiles of another
// process leaves it alone; the folder's stale ones are removed first.
// Returns the open descriptor, or -1 with errno set.
int MakeTemporaryFile(const std::string& folder, std::string& name);
// Removes the temporary files of saves whose writer has gone: those named
// after a process that no longer runs and that nobody holds open, and those
// of older versions (".pelmora-XXXXXX") that have not changed for an hour.
void RemoveStaleTemporaryFiles(const std::string& folder);

// The steps of a save that tests make fail, one call before each: the hook
// returns 0 to let the step run or an errno to fail it as the system would.
// A save writes its bytes in pieces of kSavePiece bytes, one step each.
enum class SaveStep { Write, Fsync, Rename };
inline constexpr size_t kSavePiece = 65536;
using SaveStepHook = std::function<int(SaveStep)>;
// For tests only; an empty hook lets every step run.
void SetSaveStepHookForTesting(SaveStepHook hook);

// True when the file can be opened for reading.
bool CanOpenForReading(const std::string& path);

bool IsAbsolutePath(const std::string& path);

// Joins with "/"; a `name` that is absolute is returned unchanged.
std::string JoinPath(const std::string& folder, const std::string& name);

// The path with "." and `extension` added when its file name has no
// extension of its own ("week1" -> "week1.tkt"; "week1.bak" stays).
std::string WithExtension(const std::string& path, const std::string& extension);

// The last component of a path.
std::string BaseName(const std::string& path);

}  // namespace pelmora
