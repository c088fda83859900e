// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the ranges played; can be made to fail.
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "platform/sound_device.h"

namespace pelmora {

class FakeSoundDevice final : public SoundDevice {
 public:
  bool Open(const std::string& path) override;
  bool Play(int32_t firstSample, int32_t lastSample) override;
  void Stop() override { ++stops; }
  void Close() override { ++closes; }
  std::string LastError() const override { return error; }

  bool failOpen = false;
  bool failPlay = false;
  // Fail only the play with this index (0-based), when set.
  int failPlayAt = -1;
  // What LastError says.
  std::string error;

  std::vector<std::string> opened;
  // Ranges that played successfully, in order.
  std::vector<SoundClip> played;
  int playAttempts = 0;
  int stops = 0;
  int closes = 0;

  // Names of the clips played, in order ("ClipClick", ...).
  std::vector<std::string> PlayedNames() const;
};

// A ClipPlayer for logic that only needs to play clips: records them while
// sound is on.
class FakeClipPlayer final : public ClipPlayer {
 public:
  void PlayClip(SoundClip clip) override {
    if (soundOn) played.push_back(clip);
  }
  bool SoundOn() const override { return soundOn; }

  bool soundOn = true;
  std::vector<SoundClip> played;
  std::vector<std::string> PlayedNames() const;
};

}  // namespace pelmora
