// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sound.h"

#include "common/file_io.h"

namespace pelmora {

void Sound::OpenSound(const std::string& fileName) {
  if (state_.soundOn == 0) return;
  if (device_.Open(JoinPath(state_.programFolder, fileName))) {
    open_ = true;
  } else {
    lastFailure_ = device_.LastError();
    state_.soundOn = 0;
  }
}

void Sound::PlayClip(SoundClip clip) {
  if (state_.soundOn == 0) return;
  // A device that never opened fails every play, like a play command sent to
  // no device at all.
  if (!open_) {
    state_.soundOn = 0;
  } else if (!device_.Play(clip.first, clip.last)) {
    lastFailure_ = device_.LastError();
    state_.soundOn = 0;
  }
}

void Sound::CloseSound() {
  device_.Stop();
  device_.Close();
  open_ = false;
}

std::optional<SoundCheck> SoundCommand(ProgramState& state, Sound& sound) {
  if (state.soundOn == 0) {
    state.soundOn = 1;
    sound.PlayClip(ClipClick);
  }
  if (state.soundOn == 1) return SoundCheck::Sound;
  return std::nullopt;
}

SoundCheck NoSoundCommand(ProgramState& state) {
  state.soundOn = 0;
  return SoundCheck::NoSound;
}

}  // namespace pelmora
