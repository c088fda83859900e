// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_audio_stream.h"

#include <algorithm>

namespace pelmora {

// Write adds to a fill level that Wait drains; it may take fewer bytes than offered, and at the
// failAfter limit it sets a flag that makes later writes return -1 too.
int64_t FakeAudioStream::Write(const char* data, int64_t size) {
  if (failed) return -1;
  int64_t taken = std::min(size, BytesFree());
  if (failAfter >= 0) {
    const int64_t allowed = failAfter - static_cast<int64_t>(written.size());
    if (allowed <= 0) {
      failed = true;
      return -1;
    }
    taken = std::min(taken, allowed);
  }
  written.append(data, static_cast<size_t>(taken));
  held_ += taken;
  return taken;
}

void FakeAudioStream::Wait(int64_t microseconds) {
  if (microseconds <= 0) return;
  now_ += microseconds;
  // The remainder is kept so short waits add up: at 44100 bytes a second, 10 microseconds carry
  // 441000 and play nothing; the third such wait plays one byte.
  playedCarry_ += microseconds * bytesPerSecond_;
  const int64_t played = playedCarry_ / 1'000'000;
  playedCarry_ %= 1'000'000;
  held_ = std::max<int64_t>(0, held_ - played);
}

}  // namespace pelmora
