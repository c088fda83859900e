// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clips of "pelmora.wav", by sample range.
#include <string_view>

#include "common/sound_clip.h"

namespace pelmora {

inline constexpr SoundClip ClipHot{0, 4849};
inline constexpr SoundClip ClipQuick{4850, 11711};
inline constexpr SoundClip ClipCold{11712, 24114};
inline constexpr SoundClip ClipAttention{24115, 41177};
inline constexpr SoundClip ClipNoDatabase{41178, 56366};
inline constexpr SoundClip ClipWrongDatabase{56367, 72773};
inline constexpr SoundClip ClipBadDate{72774, 91259};
inline constexpr SoundClip ClipClick{101010, 101057};
inline constexpr SoundClip ClipNearWin{101058, 138815};
// The tail of ClipNearWin.
inline constexpr SoundClip ClipGuaranteeValid{111058, 138815};
inline constexpr SoundClip ClipJackpot{138816, 159542};
inline constexpr SoundClip ClipSmallWin{159543, 166043};
inline constexpr SoundClip ClipStartup{166044, 187524};

inline constexpr int kSoundSampleRate = 11025;
inline constexpr const char* kSoundFileName = "pelmora.wav";

// "ClipHot" for ClipHot and so on; "" for a range that is no clip.
constexpr std::string_view ClipName(SoundClip clip) {
  struct Named {
    SoundClip clip;
    std::string_view name;
  };
  constexpr Named kClips[] = {
      {ClipHot, "ClipHot"},           {ClipQuick, "ClipQuick"},
      {ClipCold, "ClipCold"},         {ClipAttention, "ClipAttention"},
      {ClipNoDatabase, "ClipNoDatabase"}, {ClipWrongDatabase, "ClipWrongDatabase"},
      {ClipBadDate, "ClipBadDate"},   {ClipClick, "ClipClick"},
      {ClipNearWin, "ClipNearWin"},   {ClipGuaranteeValid, "ClipGuaranteeValid"},
      {ClipJackpot, "ClipJackpot"},   {ClipSmallWin, "ClipSmallWin"},
      {ClipStartup, "ClipStartup"},
  };
  for (const auto& c : kClips)
    if (c.clip == clip) return c.name;
  return {};
}

}  // namespace pelmora
