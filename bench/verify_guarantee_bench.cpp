// SPDX-License-Identifier: GPL-3.0-or-later
// The guarantee check against the plain walk over every combination, on the
// same wheels in one run, for tickets of 6 and of 7. The plain walks over the
// 54- and 60-number wheels take minutes; --benchmark_filter=-iterations
// leaves them out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "wheels/guarantee_wheels.h"
#include "wheels/plain_verify.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Answers every question the same way and shows nothing.
class Answering final : public MessageBox {
 public:
  explicit Answering(int answer) : answer_(answer) {}
  int Show(WindowHandle, const std::string&, const std::string&, int style) override {
    return IsQuestionStyle(style) ? answer_ : kAnswerOk;
  }

 private:
  int answer_;
};

class Silent final : public ClipPlayer {
 public:
  void PlayClip(SoundClip) override {}
  bool SoundOn() const override { return false; }
};

WheelTable Wheel(int wheeled, int k, int n, std::vector<int16_t> rows, int p = 6) {
  WheelTable wheel;
  wheel.header = {"bench", static_cast<int16_t>(wheeled), 0, static_cast<int16_t>(k), static_cast<int16_t>(p),
                  static_cast<int16_t>(n)};
  wheel.rows = std::move(rows);
  wheel.header.ticketCount = static_cast<int16_t>(wheel.rowCount());
  return wheel;
}

using Verifier = VerifyResult (*)(WheelTable&, MessageBox&, ClipPlayer&, ProcessingDialog&);

// Checks a copy of `wheel` each iteration, answering Yes to every question.
void RunCheck(benchmark::State& state, Verifier verify, const WheelTable& wheel) {
  Answering yes(kAnswerYes);
  Silent sound;
  NoProcessingDialog notice;
  VerifyResult result;
  for (auto _ : state) {
    state.PauseTiming();
    WheelTable copy = wheel;
    state.ResumeTiming();
    result = verify(copy, yes, sound, notice);
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = wheel.rowCount();
  state.counters["valid"] = result.valid ? 1 : 0;
  state.counters["added"] = result.added;
}

// Valid wheels made of parts, each part's rows holding every triple of it:
// 3 if 6 on two halves (any six numbers hold three of one half), 3 if 7 on
// three thirds (any seven hold three of one third). range(0) is the pick,
// range(1) the numbers of a part.
const WheelTable& Parts(const benchmark::State& state) {
  static const WheelTable wheels[] = {
      Wheel(20, 3, 6, testing::TwoHalfTripleCover(10)),
      Wheel(26, 3, 6, testing::TwoHalfTripleCover(13)),
      Wheel(54, 3, 6, testing::TwoHalfTripleCover(27)),
      Wheel(60, 3, 6, testing::TwoHalfTripleCover(30)),
      Wheel(24, 3, 7, testing::ThreeThirdTripleCover(8), 7),
      Wheel(30, 3, 7, testing::ThreeThirdTripleCover(10), 7),
      Wheel(54, 3, 7, testing::ThreeThirdTripleCover(18), 7),
      Wheel(60, 3, 7, testing::ThreeThirdTripleCover(20), 7),
  };
  const int pick = static_cast<int>(state.range(0));
  const int numbers = static_cast<int>(state.range(1)) * (pick == 6 ? 2 : 3);
  for (const WheelTable& w : wheels)
    if (w.header.numbersPerTicket == pick && w.header.numbersToWheel == numbers) return w;
  return wheels[0];
}

void BM_Fast_ValidParts(benchmark::State& state) { RunCheck(state, VerifyGuarantee, Parts(state)); }
void BM_Plain_ValidParts(benchmark::State& state) { RunCheck(state, testing::PlainVerify, Parts(state)); }
BENCHMARK(BM_Fast_ValidParts)
    ->Args({6, 10})
    ->Args({6, 13})
    ->Args({6, 27})
    ->Args({6, 30})
    ->Args({7, 8})
    ->Args({7, 10})
    ->Args({7, 18})
    ->Args({7, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_ValidParts)->Args({6, 10})->Args({6, 13})->Unit(benchmark::kMillisecond);
// Seconds to minutes each: the plain walk over all C(30, 7), C(54, 6) and
// C(60, 6) drawings.
BENCHMARK(BM_Plain_ValidParts)->Args({7, 8})->Args({7, 10})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_ValidParts)->Args({6, 27})->Args({6, 30})->Iterations(1)->Unit(benchmark::kSecond);

// The 54-number wheels stated as 3 if 4: drawings with values outside the
// wheel qualify too, and some are not covered.
void BM_Fast_PartsThreeIfFour(benchmark::State& state) {
  WheelTable wheel = Parts(state);
  wheel.header.guaranteeIf = 4;
  RunCheck(state, VerifyGuarantee, wheel);
}
BENCHMARK(BM_Fast_PartsThreeIfFour)->Args({6, 27})->Args({7, 18})->Unit(benchmark::kMillisecond);

// Repair from an empty table, Yes to every question: range(0) numbers,
// range(1) matches, range(2) numbers per ticket.
WheelTable Empty(const benchmark::State& state) {
  return Wheel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)), {}, static_cast<int>(state.range(2)));
}
void BM_Fast_RepairFromEmpty(benchmark::State& state) { RunCheck(state, VerifyGuarantee, Empty(state)); }
void BM_Plain_RepairFromEmpty(benchmark::State& state) { RunCheck(state, testing::PlainVerify, Empty(state)); }
BENCHMARK(BM_Fast_RepairFromEmpty)
    ->Args({54, 3, 6})
    ->Args({20, 5, 6})
    ->Args({24, 5, 6})
    ->Args({14, 6, 6})
    ->Args({60, 2, 6})
    ->Args({54, 3, 7})
    ->Args({20, 5, 7})
    ->Args({20, 6, 7})
    ->Args({14, 7, 7})
    ->Args({60, 2, 7})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_RepairFromEmpty)
    ->Args({20, 5, 6})
    ->Args({14, 6, 6})
    ->Args({20, 5, 7})
    ->Args({14, 7, 7})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The shipped library's wheels of range(1) numbers and tickets of
// range(0), every guarantee of them one after the other: the same cells for
// tickets of 6 and of 7.
void BM_Fast_ShippedWheels(benchmark::State& state) {
  const int pick = static_cast<int>(state.range(0));
  const int numbers = static_cast<int>(state.range(1));
  std::vector<WheelTable> wheels;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/resources/tables")) {
    WheelTable wheel;
    if (ReadWheelFile(entry.path().string(), wheel) && wheel.header.numbersPerTicket == pick &&
        wheel.header.numbersToWheel == numbers)
      wheels.push_back(std::move(wheel));
  }
  Answering no(kAnswerNo);
  Silent sound;
  NoProcessingDialog notice;
  int valid = 0;
  for (auto _ : state) {
    valid = 0;
    for (WheelTable& wheel : wheels) valid += VerifyGuarantee(wheel, no, sound, notice).valid ? 1 : 0;
  }
  int rows = 0;
  for (const WheelTable& wheel : wheels) rows += wheel.rowCount();
  state.counters["wheels"] = static_cast<double>(wheels.size());
  state.counters["valid"] = valid;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Fast_ShippedWheels)
    ->ArgsProduct({{6, 7}, {10, 14, 17, 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
