// SPDX-License-Identifier: GPL-3.0-or-later
// What a clip costs with the audio output kept open for the run (its own
// length, or the output's 20 ms start threshold for a shorter one), against the
// way it was played before: a new output started for every clip, fed every
// 10 ms and given 60 ms to empty before it was stopped. Both run over the
// fake output, whose clock moves only while playing waits, so the times
// reported are the time a player waits, without the start-up delay a real
// output adds to every new start (which only the old way paid).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/sound_clips.h"
#include "platform/audio_stream.h"
#include "platform/fake_audio_stream.h"

namespace pelmora {
namespace {

constexpr int64_t kRate = 11025;  // the program's sound file: mono, 16 bits
constexpr int kFrame = 2;
constexpr int64_t kBytesPerSecond = kRate * kFrame;
constexpr int64_t kBufferBytes = kBytesPerSecond / 2;
// The real output starts once it holds its buffer, about 20 ms: a shorter
// clip is followed by silence up to that.
constexpr int64_t kStartThreshold = kBytesPerSecond / 50;

std::string Bytes(const SoundClip& clip) {
  return std::string(static_cast<size_t>(clip.last - clip.first + 1) * kFrame, '\x10');
}

// The earlier way, step by step over the same fake output: everything that
// fits is handed over at once, the rest every 10 ms; once all is handed over,
// playing ends 60 ms after what the output holds has been heard.
// Returns the microseconds it waited.
int64_t PlayAsBefore(const std::string& bytes) {
  FakeAudioStream stream(kBytesPerSecond, kBufferBytes);  // a new output for every clip
  const auto size = static_cast<int64_t>(bytes.size());
  const int64_t duration = size * 1'000'000 / kBytesPerSecond;
  int64_t written = 0;
  while (true) {
    const int64_t room = std::min(stream.BytesFree(), size - written) / kFrame * kFrame;
    if (room > 0) written += stream.Write(bytes.data() + written, room);
    if (written == size) break;
    stream.Wait(10'000);
  }
  const int64_t heardAt = std::max(duration, stream.NowMicroseconds() + stream.held() * 1'000'000 / kBytesPerSecond);
  stream.Wait(heardAt - stream.NowMicroseconds() + 60'000);
  return stream.NowMicroseconds();
}

// The events timed: a click, Quick filling 12 numbers (its jingle
// and a click per number), and the two spoken clips before "Database Not
// Compatible !".
const std::vector<std::vector<SoundClip>>& Events() {
  static const std::vector<std::vector<SoundClip>> events = {
      {ClipClick},
      [] {
        std::vector<SoundClip> quick = {ClipQuick};
        quick.insert(quick.end(), 12, ClipClick);
        return quick;
      }(),
      {ClipAttention, ClipWrongDatabase},
  };
  return events;
}
const char* const kEventNames[] = {"click", "quick_12", "not_compatible"};

void BM_Before(benchmark::State& state) {
  const auto& clips = Events()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    int64_t waited = 0;
    for (const SoundClip& clip : clips) waited += PlayAsBefore(Bytes(clip));
    state.SetIterationTime(static_cast<double>(waited) / 1e6);
  }
  state.SetLabel(kEventNames[state.range(0)]);
}

void BM_OpenForTheRun(benchmark::State& state) {
  const auto& clips = Events()[static_cast<size_t>(state.range(0))];
  FakeAudioStream stream(kBytesPerSecond, kBufferBytes);
  StreamPlayer player(stream, kBytesPerSecond, kFrame, kStartThreshold);
  for (auto _ : state) {
    const int64_t start = stream.NowMicroseconds();
    for (const SoundClip& clip : clips) {
      const std::string bytes = Bytes(clip);
      if (!player.Play(bytes.data(), static_cast<int64_t>(bytes.size()))) state.SkipWithError("play failed");
    }
    state.SetIterationTime(static_cast<double>(stream.NowMicroseconds() - start) / 1e6);
  }
  state.SetLabel(kEventNames[state.range(0)]);
}

BENCHMARK(BM_Before)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenForTheRun)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
