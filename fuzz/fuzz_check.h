// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: a check that stops the run with a message,
// and the bytes as text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pelmora::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: round trip broken: %s\n", file, line, what);
  std::abort();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pelmora::fuzz

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::pelmora::fuzz::Fail(#condition, __FILE__, __LINE__); \
  } while (0)
