// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays ranges of samples of one sound file, synchronously.
#include <cstdint>
#include <string>

namespace pelmora {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the sound file; false when it cannot be opened or there is no audio device.
  virtual bool Open(const std::string& path) = 0;
  // Plays samples first..last (inclusive, counted from 0) and returns when
  // playing has finished; false when the play command fails.
  virtual bool Play(int32_t firstSample, int32_t lastSample) = 0;
  virtual void Stop() = 0;
  virtual void Close() = 0;
  // Why the last Open or Play failed, as a sentence the player can read;
  // empty when the device does not say.
  virtual std::string LastError() const { return {}; }
};

}  // namespace pelmora
