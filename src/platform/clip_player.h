// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the core logic needs of the sound: play a named clip.
#include "common/sound_clip.h"

namespace pelmora {

class ClipPlayer {
 public:
  virtual ~ClipPlayer() = default;
  // Plays the clip to its end; does nothing while sound is off.
  virtual void PlayClip(SoundClip clip) = 0;
  // Whether sound is on now (some warnings show a message only when it is off).
  virtual bool SoundOn() const = 0;
};

}  // namespace pelmora
