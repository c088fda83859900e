// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio output as the sound device keeps it: opened once for the run and
// fed in push mode, so that playing a clip costs the clip's own length.
#include <cstdint>
#include <string>

namespace pelmora {

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Bytes the output takes now without waiting.
  virtual int64_t BytesFree() = 0;
  // Hands over up to `size` bytes; how many were taken, or -1 when it failed.
  virtual int64_t Write(const char* data, int64_t size) = 0;
  // Whether the output has reported an error.
  virtual bool Failed() = 0;
  // A steady clock, in microseconds.
  virtual int64_t NowMicroseconds() = 0;
  // Waits about `microseconds` while the output goes on playing.
  virtual void Wait(int64_t microseconds) = 0;
};

// Plays clips one after the other through one open stream.
class StreamPlayer {
 public:
  // An output that has run dry starts playing again only once it holds
  // `leastBytes` (its start threshold); a shorter clip is followed by
  // silence (`silence` is the byte of a silent sample) up to that length.
  StreamPlayer(AudioStream& stream, int64_t bytesPerSecond, int frameSize, int64_t leastBytes = 0,
               char silence = 0)
      : stream_(stream),
        bytesPerSecond_(bytesPerSecond),
        frameSize_(frameSize),
        leastBytes_(leastBytes),
        silence_(silence) {}

  // Writes the bytes to the stream as they are, as fast as it takes them,
  // and returns once they have been heard: the clip's own length (or the
  // start threshold, for a shorter clip) after it started, which is now or,
  // when the previous clip is still sounding, the end of that one. False
  // when the stream fails, or does not take the bytes within twice their
  // length and a margin.
  bool Play(const char* data, int64_t size);

  // Microseconds that `size` bytes last.
  int64_t Duration(int64_t size) const;

 private:
  AudioStream& stream_;
  int64_t bytesPerSecond_;
  int frameSize_;
  int64_t leastBytes_;
  char silence_;
  // When what was written so far has been heard.
  int64_t soundingUntil_ = 0;
};

}  // namespace pelmora
