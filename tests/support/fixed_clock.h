// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that always tells the same second, so seeded picks repeat.
#include <cstdint>

#include "analysis/random.h"

namespace pelmora::testing {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t seconds = 1000) : seconds_(seconds) {}
  int64_t NowSeconds() override { return seconds_; }

 private:
  int64_t seconds_;
};

}  // namespace pelmora::testing
