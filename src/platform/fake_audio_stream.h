// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An audio output that plays in a clock of its own: waiting moves the clock
// on, and the buffer empties at the given rate as it goes.
#include <cstdint>
#include <string>

#include "platform/audio_stream.h"

namespace pelmora {

class FakeAudioStream final : public AudioStream {
 public:
  FakeAudioStream(int64_t bytesPerSecond, int64_t bufferBytes)
      : bytesPerSecond_(bytesPerSecond), bufferBytes_(bufferBytes) {}

  int64_t BytesFree() override { return bufferBytes_ - held_; }
  int64_t Write(const char* data, int64_t size) override;
  bool Failed() override { return failed; }
  int64_t NowMicroseconds() override { return now_; }
  void Wait(int64_t microseconds) override;

  // Every byte ever taken, in order.
  std::string written;
  // Writes fail once this many bytes were taken (-1: never).
  int64_t failAfter = -1;
  bool failed = false;
  int64_t held() const { return held_; }

 private:
  int64_t bytesPerSecond_;
  int64_t bufferBytes_;
  int64_t held_ = 0;
  int64_t now_ = 0;
  int64_t playedCarry_ = 0;  // byte fractions times 1e6, not yet played
};

}  // namespace pelmora
