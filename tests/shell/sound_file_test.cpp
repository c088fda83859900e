// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped sound file: its format and what lies in every clip's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/wave_file.h"
#include "common/sound_clips.h"

namespace pelmora {
namespace {

// Checks the shipped wave file against the clip ranges compiled into the program. SetUp decodes
// the whole file into one list of samples, and the tests measure stretches of it with Rms for
// sustained sound and Peak for the loudest sample. Clip ranges include both their first and last
// sample. A clip added to the program must also be listed here, or its samples count as sound
// outside the clips.
const std::pair<SoundClip, const char*> kAllClips[] = {
    {ClipHot, "ClipHot"},
    {ClipQuick, "ClipQuick"},
    {ClipCold, "ClipCold"},
    {ClipAttention, "ClipAttention"},
    {ClipNoDatabase, "ClipNoDatabase"},
    {ClipWrongDatabase, "ClipWrongDatabase"},
    {ClipBadDate, "ClipBadDate"},
    {ClipClick, "ClipClick"},
    {ClipNearWin, "ClipNearWin"},
    {ClipGuaranteeValid, "ClipGuaranteeValid"},
    {ClipJackpot, "ClipJackpot"},
    {ClipSmallWin, "ClipSmallWin"},
    {ClipStartup, "ClipStartup"},
};

class SoundFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(PELMORA_SOURCE_DIR) + "/resources/sound/pelmora.wav";
    std::string bytes;
    const Status read = ReadWaveFile(path, format, bytes);
    ASSERT_TRUE(read) << read.reason();
    for (size_t i = 0; i < format.SampleCount(); ++i) samples.push_back(WaveSample(bytes, format, i));
    // Only the end of ClipStartup is compared with the length, so the tests rely on no other clip
    // reaching past the end of the samples.
    ASSERT_GT(samples.size(), static_cast<size_t>(ClipStartup.last));
  }

  // Both ends are included and last must not be below first. Summing in double matters, since a
  // few squares of 16-bit samples would already overflow an int.
  double Rms(size_t first, size_t last) const {
    double sum = 0;
    for (size_t i = first; i <= last; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(last - first + 1));
  }
  int Peak(size_t first, size_t last) const {
    int peak = 0;
    for (size_t i = first; i <= last; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
  }

  WaveFile format;
  std::vector<int> samples;
};

TEST_F(SoundFileTest, IsMono16BitAt11025) {
  EXPECT_EQ(format.sampleRate, kSoundSampleRate);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.bitsPerSample, 16);
}

TEST_F(SoundFileTest, EveryClipRangeHoldsSoundThroughoutAndStartsAndEndsQuietly) {
  for (const auto& [clip, name] : kAllClips) {
    const size_t first = static_cast<size_t>(clip.first);
    const size_t last = static_cast<size_t>(clip.last);
    // For a range from 0 to 9 the middle is 4, giving halves 0 to 4 and 5 to 9.
    const size_t middle = first + (last - first) / 2;
    // Sound in both halves: the clip lies where its range is.
    EXPECT_GT(Rms(first, middle), 300.0) << name;
    EXPECT_GT(Rms(middle + 1, last), 300.0) << name;
    // No pop on the edges.
    EXPECT_LT(Peak(first, first + 1), 512) << name;
    EXPECT_LT(Peak(last - 1, last), 512) << name;
  }
}

TEST_F(SoundFileTest, IsSilentOutsideTheClipsAndNotLoud) {
  std::vector<bool> inClip(samples.size(), false);
  for (const auto& [clip, name] : kAllClips)
    for (int32_t i = clip.first; i <= clip.last; ++i) inClip[static_cast<size_t>(i)] = true;
  size_t loudOutside = 0;
  for (size_t i = 0; i < samples.size(); ++i)
    if (!inClip[i] && samples[i] != 0) ++loudOutside;
  EXPECT_EQ(loudOutside, 0u);

  // Peaks near -6 dBFS.
  const int peak = Peak(0, samples.size() - 1);
  // Against a full scale of 32768, these bounds are about -9 and -4.5 dBFS.
  EXPECT_GT(peak, 11600);
  EXPECT_LT(peak, 19500);
}

TEST_F(SoundFileTest, ClickIs48SamplesOfSoundInSilence) {
  const size_t first = static_cast<size_t>(ClipClick.first);
  const size_t last = static_cast<size_t>(ClipClick.last);
  ASSERT_EQ(last - first + 1, 48u);
  // The subtraction is unsigned, so the click must start at least 64 samples into the file.
  EXPECT_LE(Peak(first - 64, first - 1), 16);
  EXPECT_LE(Peak(last + 1, last + 64), 16);
  EXPECT_GT(Peak(first, first + 23), 4000);
  EXPECT_GT(Peak(first + 24, last), 1000);
}

}  // namespace
}  // namespace pelmora
