// SPDX-License-Identifier: GPL-3.0-or-later
// "pelmora.wav": the format and samples read are written as a plain wave
// file and read again unchanged; every sample of an accepted file can be read.
#include "fuzz/fuzz_check.h"
#include "platform/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = pelmora::fuzz::Bytes(data, size);
  pelmora::WaveFile wave;
  if (!pelmora::ParseWaveFile(bytes, "pelmora.wav", wave)) return 0;
  FUZZ_CHECK(wave.dataOffset + wave.dataSize <= size);
  FUZZ_CHECK(wave.FrameSize() > 0 && wave.dataSize % wave.FrameSize() == 0);
  const size_t count = wave.SampleCount();
  if (count > 0) {
    (void)pelmora::WaveSample(bytes, wave, count - 1, wave.channels - 1);
    pelmora::SampleBytes range;
    FUZZ_CHECK(pelmora::WaveSampleBytes(wave, 0, static_cast<int32_t>(count - 1), range));
    FUZZ_CHECK(range.offset + range.size <= size);
  }

  const std::string_view samples = bytes.substr(wave.dataOffset, wave.dataSize);
  const std::string written = pelmora::EncodeWaveFile(wave, samples);
  pelmora::WaveFile again;
  FUZZ_CHECK(pelmora::ParseWaveFile(written, "pelmora.wav", again));
  FUZZ_CHECK(again.sampleRate == wave.sampleRate && again.channels == wave.channels &&
             again.bitsPerSample == wave.bitsPerSample && again.dataSize == wave.dataSize);
  FUZZ_CHECK(std::string_view(written).substr(again.dataOffset, again.dataSize) == samples);
  return 0;
}
