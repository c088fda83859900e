// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/random.h"

#include <chrono>
#include <ctime>
#include <random>

namespace pelmora {

int LinearRandom::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

uint32_t SeedForThisRun() {
  uint32_t seed = static_cast<uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= device();
  } catch (...) {
    // No random source: the clock alone still changes every tick.
  }
  return seed;
}

int64_t SystemClock::NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace pelmora
