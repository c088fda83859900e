// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound device over Qt Multimedia: one wave file held in memory, ranges of
// it written as they are to the default audio output, which stays open from
// Open to Close.
#include <memory>
#include <string>

#include "platform/audio_stream.h"
#include "platform/sound_device.h"
#include "platform/wave_file.h"

namespace pelmora {

class QtSoundDevice final : public SoundDevice {
 public:
  QtSoundDevice();
  ~QtSoundDevice() override;

  // Fails when the file is missing or damaged, when there is no audio output
  // or when the output cannot play the file's format.
  bool Open(const std::string& path) override;
  // Writes the range to the open output and returns when it has been heard,
  // which costs the range's own length (a range shorter than the output's
  // small buffer, about 20 ms, is followed by silence up to it, so that the
  // output starts at once); fails when the output reports an
  // error or does not take the range in far longer than it lasts. Timers and
  // posted events are handled meanwhile (user input is not), so it is not to
  // be called from inside a paint event.
  bool Play(int32_t firstSample, int32_t lastSample) override;
  void Stop() override;
  void Close() override;

  // Why the last Open or Play failed, as a sentence.
  const std::string& lastError() const { return lastError_; }
  std::string LastError() const override { return lastError_; }

 private:
  struct Output;
  std::unique_ptr<Output> output_;
  std::unique_ptr<StreamPlayer> player_;
  WaveFile wave_;
  std::string bytes_;
  bool open_ = false;
  std::string lastError_;
};

}  // namespace pelmora
