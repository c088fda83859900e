#pragma once
// What the core logic needs of the sound: play a named clip.
#include <cstdint>

namespace pelmora {

// A range of samples of the sound file, first and last inclusive, from 0.
struct SoundClip {
  int32_t first = 0;
  int32_t last = 0;
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

class ClipPlayer {
 public:
  virtual ~ClipPlayer() = default;
  // Plays the clip to its end; does nothing while sound is off.
  virtual void PlayClip(SoundClip clip) = 0;
  // Whether sound is on now (some warnings show a message only when it is off).
  virtual bool SoundOn() const = 0;
};

}  // namespace pelmora
