#pragma once
// The sound device over Qt Multimedia: one wave file held in memory, ranges of
// it played through the default audio output.
#include <memory>
#include <string>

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
  // Plays in a nested event loop that takes no user input, and returns when
  // the range has been heard; fails when the output reports an error or takes
  // far longer than the range lasts. Timers and posted events are handled
  // meanwhile, so it is not to be called from inside a paint event.
  bool Play(int32_t firstSample, int32_t lastSample) override;
  void Stop() override;
  void Close() override;

  // Why the last Open or Play failed.
  const std::string& lastError() const { return lastError_; }

 private:
  struct Output;
  std::unique_ptr<Output> output_;
  WaveFile wave_;
  std::string bytes_;
  bool open_ = false;
  std::string lastError_;
};

}  // namespace pelmora
