// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wave_file.h"

#include "common/refusal_texts.h"
#include "common/file_io.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// Reads, writes and indexes RIFF/WAVE files of 8- or 16-bit PCM in one or two channels.
// ReadWaveFile loads a file and passes its bytes to ParseWaveFile, which walks the chunks and
// records the format and the place of the samples; the samples themselves stay in the caller's
// bytes. WaveSampleBytes and WaveSample later turn sample numbers into offsets in those same
// bytes, so a WaveFile must be kept together with the bytes it was parsed from.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The casts to uint8_t keep a byte of 0x80 or more from sign-extending over the other half. There
// is no bounds check: `at + 1` must lie inside `b`.
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(Le16(b, at)) | (static_cast<uint32_t>(Le16(b, at + 2)) << 16);
}

Status Refuse(const std::string& name, const char* cause) {
  return Status::Fail(SoundFileUnplayable(name, cause));
}

}  // namespace

// Fills a local WaveFile and assigns `out` only at the end, so a refused file leaves the caller's
// value untouched.
Status ParseWaveFile(std::string_view bytes, const std::string& name, WaveFile& out) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Refuse(name, "not a RIFF/WAVE file");

  WaveFile wave;
  bool haveFormat = false;
  bool haveData = false;
  size_t at = 12;
  // The condition leaves eight bytes for the chunk header, so `body` never passes the end and the
  // subtraction below cannot wrap. The walk ends at the first data chunk.
  while (at + 8 <= bytes.size() && !haveData) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t size = Le32(bytes, at + 4);
    const size_t body = at + 8;
    if (size > bytes.size() - body) {
      return Refuse(name, id == "data" ? "the sample data is cut short"
                                       : "a chunk reaches past the end of the file");
    }
    if (id == "fmt ") {
      if (size < 16) return Refuse(name, "the format chunk is too short");
      uint16_t tag = Le16(bytes, body);
      if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return Refuse(name, "the format chunk is too short");
        tag = Le16(bytes, body + 24);
      }
      if (tag != kFormatPcm) return Refuse(name, "the samples are not PCM");
      wave.channels = Le16(bytes, body + 2);
      // Clearing the top bit keeps the int from going negative; a field of 0x80000000 becomes 0
      // and is refused below.
      wave.sampleRate = static_cast<int>(Le32(bytes, body + 4) & 0x7FFFFFFF);
      const int blockAlign = Le16(bytes, body + 12);
      wave.bitsPerSample = Le16(bytes, body + 14);
      if (wave.channels != 1 && wave.channels != 2)
        return Refuse(name, "only mono and stereo are played");
      if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)
        return Refuse(name, "only 8- and 16-bit samples are played");
      if (wave.sampleRate <= 0) return Refuse(name, "the sample rate is zero");
      if (static_cast<size_t>(blockAlign) != wave.FrameSize())
        return Refuse(name, "the block size does not match the format");
      haveFormat = true;
    } else if (id == "data") {
      // Without a format FrameSize() is 0, and the remainder below would divide by zero.
      if (!haveFormat) return Refuse(name, "the sample data comes before the format");
      wave.dataOffset = body;
      // Drops a partial last frame: 10 bytes of 16-bit stereo, 4 bytes a frame, leave 8.
      wave.dataSize = size - size % wave.FrameSize();
      haveData = true;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
  }
  if (!haveFormat) return Refuse(name, "no format chunk");
  if (!haveData) return Refuse(name, "no sample data");
  out = wave;
  return Status::Ok();
}

std::string EncodeWaveFile(const WaveFile& format, std::string_view samples) {
  auto le16 = [](std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto le32 = [&le16](std::string& out, uint32_t v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
  };
  const auto frame = static_cast<uint32_t>(format.FrameSize());
  const auto rate = static_cast<uint32_t>(format.sampleRate);
  const auto dataSize = static_cast<uint32_t>(samples.size());
  const uint32_t padding = dataSize & 1;
  std::string out = "RIFF";
  // Counts what follows this field: "WAVE" (4), the format chunk with its header (24), the data
  // header (8), the samples and the padding. Three sample bytes give 4 + 24 + 8 + 3 + 1 = 40.
  le32(out, 4 + 24 + 8 + dataSize + padding);
  out += "WAVEfmt ";
  le32(out, 16);
  le16(out, kFormatPcm);
  le16(out, static_cast<uint32_t>(format.channels));
  le32(out, rate);
  le32(out, rate * frame);
  le16(out, frame);
  le16(out, static_cast<uint32_t>(format.bitsPerSample));
  out += "data";
  // The padding byte is not part of the chunk's own size, though the RIFF size above includes it.
  le32(out, dataSize);
  out.append(samples);
  if (padding) out.push_back('\0');
  return out;
}

Status ReadWaveFile(const std::string& path, WaveFile& out, std::string& bytes) {
  std::string data;
  if (Status read = ReadWholeFile(path, data); !read) return read;
  WaveFile wave;
  if (Status parsed = ParseWaveFile(data, path, wave); !parsed) return parsed;
  out = wave;
  bytes = std::move(data);
  return Status::Ok();
}

Status WaveSampleBytes(const WaveFile& wave, int32_t first, int32_t last, SampleBytes& out) {
  const size_t count = wave.SampleCount();
  if (first < 0 || last < first || static_cast<size_t>(last) >= count) {
    return Status::Fail(Format("samples %ld..%ld are not within the %zu samples of the sound file",
                               static_cast<long>(first), static_cast<long>(last), count));
  }
  const size_t frame = wave.FrameSize();
  out.offset = wave.dataOffset + static_cast<size_t>(first) * frame;
  // Both ends count: samples 2..4 at 4 bytes a frame start 8 bytes into the data and take 12.
  out.size = (static_cast<size_t>(last) - static_cast<size_t>(first) + 1) * frame;
  return Status::Ok();
}

int WaveSample(std::string_view bytes, const WaveFile& wave, size_t index, int channel) {
  const size_t at = wave.dataOffset + index * wave.FrameSize() +
                    static_cast<size_t>(channel) * (wave.bitsPerSample / 8);
  // A byte of 0 gives -32768, 128 gives 0 and 255 gives 32512.
  if (wave.bitsPerSample == 8) return (static_cast<uint8_t>(bytes[at]) - 128) * 256;
  return static_cast<int16_t>(Le16(bytes, at));
}

}  // namespace pelmora
