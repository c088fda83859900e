#pragma once
// Whole-file reading and crash-safe saving.
#include <string>
#include <string_view>

#include "common/status.h"

namespace pelmora {

// Reads the whole file as bytes. The reason names the file and the cause.
Status ReadWholeFile(const std::string& path, std::string& out);

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, so the previous file stays whole if anything fails.
Status WriteFileAtomically(const std::string& path, std::string_view data);

// True when the file can be opened for reading.
bool CanOpenForReading(const std::string& path);

bool IsAbsolutePath(const std::string& path);

// Joins with "/"; a `name` that is absolute is returned unchanged.
std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a path.
std::string BaseName(const std::string& path);

}  // namespace pelmora
