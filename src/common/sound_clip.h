// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named piece of the sound file.
#include <cstdint>

namespace pelmora {

// A range of samples of the sound file, first and last inclusive, from 0.
struct SoundClip {
  int32_t first = 0;
  int32_t last = 0;
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace pelmora
