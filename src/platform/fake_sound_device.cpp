// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_sound_device.h"

#include "common/sound_clips.h"

namespace pelmora {

namespace {
// The sound fakes record sample ranges, and the names are looked up only when asked for; a range
// without a name becomes "?", so positions still match the played list.
std::vector<std::string> Names(const std::vector<SoundClip>& clips) {
  std::vector<std::string> names;
  for (const auto& c : clips) {
    const auto name = ClipName(c);
    names.emplace_back(name.empty() ? std::string("?") : std::string(name));
  }
  return names;
}
}  // namespace

bool FakeSoundDevice::Open(const std::string& path) {
  opened.push_back(path);
  return !failOpen;
}

bool FakeSoundDevice::Play(int32_t firstSample, int32_t lastSample) {
  // Counted before the failure test, so refused plays use up an index too: failPlayAt 1 refuses
  // the second call, and the third has index 2.
  const int attempt = playAttempts++;
  if (failPlay || attempt == failPlayAt) return false;
  played.push_back({firstSample, lastSample});
  return true;
}

std::vector<std::string> FakeSoundDevice::PlayedNames() const { return Names(played); }
std::vector<std::string> FakeClipPlayer::PlayedNames() const { return Names(played); }

}  // namespace pelmora
