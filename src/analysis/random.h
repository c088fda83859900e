// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pseudo-random generator of the picks, behind an interface so tests can
// seed it or script it.
#include <cstdint>

namespace pelmora {

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void Seed(uint32_t seed) = 0;
  // 0..32767.
  virtual int Next() = 0;
};

// The classic linear congruential rand(): state = state * 214013 + 2531011,
// result bits 16..30.
class LinearRandom final : public RandomGenerator {
 public:
  void Seed(uint32_t seed) override { state_ = seed; }
  int Next() override;

 private:
  uint32_t state_ = 1;
};

// A seed that differs from run to run and from one second to the next: the
// system's random source mixed with the high-resolution clock. The program
// seeds its generator with it once, at start.
uint32_t SeedForThisRun();

// Current time in whole seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowSeconds() = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t NowSeconds() override;
};

}  // namespace pelmora
