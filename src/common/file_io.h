#pragma once
// Whole-file reading and crash-safe saving.
#include <string>
#include <string_view>

#include "common/status.h"

namespace pelmora {

// Reads the whole file as bytes. The reason names the file and the cause.
Status ReadWholeFile(const std::string& path, std::string& out);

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
Status WriteFileAtomically(const std::string& path, std::string_view data);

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
