// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound clips: one sound file opened at start and played by sample ranges.
#include <optional>
#include <string>

#include "platform/clip_player.h"
#include "platform/sound_device.h"
#include "common/program_state.h"
#include "common/sound_clips.h"

namespace pelmora {

class Sound final : public ClipPlayer {
 public:
  Sound(ProgramState& state, SoundDevice& device) : state_(state), device_(device) {}

  // Opens programFolder/fileName. Does nothing while sound is off; a failed
  // open turns sound off.
  void OpenSound(const std::string& fileName);
  // Plays the clip to its end while sound is on; a failing play turns sound off.
  void PlayClip(SoundClip clip) override;
  bool SoundOn() const override { return state_.soundOn != 0; }
  // Stops and closes the device; failures are ignored.
  void CloseSound();
  // Why the last open or play failed, as the device said it ("" when it
  // did not say).
  const std::string& lastFailure() const { return lastFailure_; }

 private:
  ProgramState& state_;
  SoundDevice& device_;
  bool open_ = false;
  std::string lastFailure_;
};

// Menu items of the two sound commands; the one given carries the check mark
// and the other loses it.
enum class SoundCheck : int {
  Sound = 119,    // "&Sound"
  NoSound = 120,  // "&No Sound"
};

// The Sound command: with sound off, turns it on and plays the click. When
// sound is on afterwards (the click did not fail) the Sound item is checked;
// otherwise the menu stays as it was and nothing is returned.
std::optional<SoundCheck> SoundCommand(ProgramState& state, Sound& sound);

// The No Sound command: turns sound off; the No Sound item is checked.
SoundCheck NoSoundCommand(ProgramState& state);

}  // namespace pelmora
