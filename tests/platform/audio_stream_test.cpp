// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_audio_stream.h"

namespace pelmora {
namespace {

// 11025 Hz, mono, 16 bits, as the program's sound file.
constexpr int64_t kBytesPerSecond = 22050;
constexpr int kFrame = 2;

std::string Samples(size_t count, char fill) { return std::string(count * kFrame, fill); }

TEST(StreamPlayer, AClipCostsItsOwnLengthAndGoesOutAsItIs) {
  FakeAudioStream stream(kBytesPerSecond, 11025);
  StreamPlayer player(stream, kBytesPerSecond, kFrame);
  const std::string click = Samples(48, 'c');  // ClipClick: 48 samples, 4.35 ms
  ASSERT_TRUE(player.Play(click.data(), static_cast<int64_t>(click.size())));
  EXPECT_EQ(stream.NowMicroseconds(), 4353);
  EXPECT_EQ(stream.written, click);

  // A clip longer than the output's buffer still goes out whole, in its own length.
  const std::string quick = Samples(6862, 'q');  // ClipQuick
  const int64_t before = stream.NowMicroseconds();
  ASSERT_TRUE(player.Play(quick.data(), static_cast<int64_t>(quick.size())));
  EXPECT_EQ(stream.written, click + quick);
  EXPECT_NEAR(static_cast<double>(stream.NowMicroseconds() - before), 6862e6 / 11025, 1000);
}

// An output that starts only once it holds 40 ms: a click is followed by
// silence up to that, so it sounds at once instead of waiting for the next clip.
TEST(StreamPlayer, AClipShorterThanTheStartThresholdIsFollowedBySilence) {
  const int64_t threshold = kBytesPerSecond / 25;  // 40 ms
  FakeAudioStream stream(kBytesPerSecond, 11025);
  StreamPlayer player(stream, kBytesPerSecond, kFrame, threshold, '\0');
  const std::string click = Samples(48, 'c');
  ASSERT_TRUE(player.Play(click.data(), static_cast<int64_t>(click.size())));
  EXPECT_EQ(stream.written, click + std::string(static_cast<size_t>(threshold) - click.size(), '\0'));
  EXPECT_EQ(stream.NowMicroseconds(), 40'000);
  const std::string longer = Samples(500, 'l');  // 45 ms: no silence after it
  ASSERT_TRUE(player.Play(longer.data(), static_cast<int64_t>(longer.size())));
  EXPECT_EQ(stream.written.size(), static_cast<size_t>(threshold) + longer.size());
}

TEST(StreamPlayer, FailsWhenTheOutputFailsOrTakesNothing) {
  const std::string clip = Samples(400, 'x');
  FakeAudioStream failing(kBytesPerSecond, 11025);
  failing.failAfter = 100;
  StreamPlayer broken(failing, kBytesPerSecond, kFrame);
  EXPECT_FALSE(broken.Play(clip.data(), static_cast<int64_t>(clip.size())));
  EXPECT_FALSE(broken.Play(clip.data(), static_cast<int64_t>(clip.size())));

  // An output whose buffer never empties: refused after twice the length and a margin.
  FakeAudioStream stuck(0, 100);
  StreamPlayer waiting(stuck, kBytesPerSecond, kFrame);
  EXPECT_FALSE(waiting.Play(clip.data(), static_cast<int64_t>(clip.size())));
  EXPECT_LT(stuck.NowMicroseconds(), 2'200'000);
}

}  // namespace
}  // namespace pelmora
