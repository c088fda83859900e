// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RIFF/WAVE files of PCM samples: 8 or 16 bits, mono or stereo.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace pelmora {

struct WaveFile {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  // Where the samples lie in the file and how many bytes they take (whole
  // frames only; a partial last frame is left out).
  size_t dataOffset = 0;
  size_t dataSize = 0;

  // Bytes of one sample of every channel.
  size_t FrameSize() const { return static_cast<size_t>(channels) * (bitsPerSample / 8); }
  // Samples per channel.
  size_t SampleCount() const { return FrameSize() == 0 ? 0 : dataSize / FrameSize(); }
};

// Bytes of a range of samples, as offsets into the file.
struct SampleBytes {
  size_t offset = 0;
  size_t size = 0;
  friend bool operator==(const SampleBytes&, const SampleBytes&) = default;
};

// Parses the bytes of a wave file; `name` names the file in the reason of a
// refusal.
Status ParseWaveFile(std::string_view bytes, const std::string& name, WaveFile& out);

// The bytes of a plain PCM wave file: a 16-byte format chunk for `format`'s
// rate, channels and bits, then the data chunk of `samples` (whole frames;
// padded to an even length).
std::string EncodeWaveFile(const WaveFile& format, std::string_view samples);

// Reads and parses the file at `path`; its bytes are kept in `bytes`.
Status ReadWaveFile(const std::string& path, WaveFile& out, std::string& bytes);

// The bytes of samples first..last, inclusive and counted from 0; refused
// when the range is empty or reaches past the file's samples.
Status WaveSampleBytes(const WaveFile& wave, int32_t first, int32_t last, SampleBytes& out);

// Sample `index` of `channel`, scaled to the 16-bit range (8-bit samples are
// unsigned around 128 and come out multiplied by 256). `index` must be below
// SampleCount() and `bytes` the parsed file.
int WaveSample(std::string_view bytes, const WaveFile& wave, size_t index, int channel = 0);

}  // namespace pelmora
