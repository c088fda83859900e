// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio_stream.h"

#include <algorithm>

namespace pelmora {

namespace {

// A stream that takes nothing for this long beyond the clip's length has failed.
constexpr int64_t kTimeoutMarginUs = 2'000'000;
// How long to wait for room in the output's buffer before trying again.
constexpr int64_t kRoomWaitUs = 1'000;

}  // namespace

int64_t StreamPlayer::Duration(int64_t size) const {
  return bytesPerSecond_ <= 0 ? 0 : size * 1'000'000 / bytesPerSecond_;
}

bool StreamPlayer::Play(const char* clip, int64_t clipSize) {
  if (stream_.Failed() || bytesPerSecond_ <= 0 || frameSize_ <= 0) return false;
  // A clip shorter than the start threshold would wait in the output for
  // the next one: silence after it makes the output start at once.
  std::string padded;
  const char* data = clip;
  int64_t size = clipSize;
  if (clipSize < leastBytes_) {
    padded.assign(clip, static_cast<size_t>(clipSize));
    padded.resize(static_cast<size_t>(leastBytes_ / frameSize_ * frameSize_), silence_);
    data = padded.data();
    size = static_cast<int64_t>(padded.size());
  }
  const int64_t duration = Duration(size);
  const int64_t started = stream_.NowMicroseconds();
  const int64_t deadline = started + 2 * duration + kTimeoutMarginUs;
  // Heard right after what is still sounding, or at once when nothing is.
  const int64_t heardFrom = std::max(started, soundingUntil_);
  int64_t written = 0;
  while (written < size) {
    const int64_t room = std::min(stream_.BytesFree(), size - written) / frameSize_ * frameSize_;
    if (room > 0) {
      const int64_t taken = stream_.Write(data + written, room);
      if (taken < 0) return false;
      written += taken;
      if (taken > 0) continue;
    }
    if (stream_.Failed() || stream_.NowMicroseconds() > deadline) return false;
    stream_.Wait(kRoomWaitUs);
  }
  soundingUntil_ = heardFrom + duration;
  const int64_t left = soundingUntil_ - stream_.NowMicroseconds();
  if (left > 0) stream_.Wait(left);
  return !stream_.Failed();
}

}  // namespace pelmora
