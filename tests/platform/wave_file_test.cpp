// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wave_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Builds wave files byte by byte in memory and checks what the parser makes of them. The small
// helpers nest: numbers go into a format body, bodies into chunks, and chunks into a RIFF file, so
// that a test can spoil one layer and leave the others in order. Sample values follow from frame
// and channel, which lets a test predict the sample at a position. The last test goes through a
// real file on disk.
void Put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, unsigned v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// The size field counts the body without its padding, while the padding byte keeps the next chunk
// on an even offset. "abc" gives 4 + 4 + 3 + 1 = 12 bytes with a size of 3.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  Put32(c, static_cast<unsigned>(body.size()));
  c += body;
  if (body.size() % 2) c.push_back('\0');
  return c;
}
// The block size is an argument of its own so that a test can write one that disagrees with the
// channels and bits.
std::string FormatBody(unsigned tag, unsigned channels, unsigned rate, unsigned bits,
                       unsigned blockAlign) {
  std::string f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * blockAlign);
  Put16(f, blockAlign);
  Put16(f, bits);
  return f;
}
// Tag 1 is plain PCM, and the block size is worked out to agree: 2 channels of 16 bits give 4
// bytes a frame.
std::string FormatChunk(unsigned channels, unsigned rate, unsigned bits) {
  return Chunk("fmt ", FormatBody(1, channels, rate, bits, channels * bits / 8));
}
// The size in the header leaves out the first 8 bytes but counts "WAVE", hence the 4.
std::string Riff(const std::string& chunks) {
  std::string r = "RIFF";
  Put32(r, static_cast<unsigned>(chunks.size() + 4));
  return r + "WAVE" + chunks;
}
// Frames 0, 1, 2, ...: each channel c of frame i holds i * 100 + c (16-bit)
// or 128 + i + c (8-bit).
std::string Samples(unsigned channels, unsigned bits, unsigned frames) {
  std::string s;
  for (unsigned i = 0; i < frames; ++i)
    for (unsigned c = 0; c < channels; ++c) {
      // 8-bit wave samples are unsigned, with silence at 128.
      if (bits == 8) s.push_back(static_cast<char>(128 + i + c));
      else Put16(s, i * 100 + c);
    }
  return s;
}

TEST(WaveFileTest, ParsesEveryPlayedFormatAndLocatesSampleRanges) {
  struct Case {
    unsigned channels, bits, rate;
  };
  for (const Case c : {Case{1, 16, 11025}, Case{2, 16, 44100}, Case{1, 8, 8000}, Case{2, 8, 22050}}) {
    SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << c.bits << " bits");
    // An odd-sized chunk before the samples checks the padding rule.
    const std::string before = Riff(FormatChunk(c.channels, c.rate, c.bits) + Chunk("LIST", "abc"));
    const std::string bytes = before + Chunk("data", Samples(c.channels, c.bits, 10));
    WaveFile wave;
    ASSERT_TRUE(ParseWaveFile(bytes, "x.wav", wave)) << ParseWaveFile(bytes, "x.wav", wave).reason();
    EXPECT_EQ(wave.sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(wave.channels, static_cast<int>(c.channels));
    EXPECT_EQ(wave.bitsPerSample, static_cast<int>(c.bits));
    EXPECT_EQ(wave.SampleCount(), 10u);
    // The samples begin after the data chunk's own id and size, 4 bytes each.
    EXPECT_EQ(wave.dataOffset, before.size() + 8);

    const size_t frame = c.channels * c.bits / 8;
    SampleBytes range;
    // Both ends are included, so 3 to 9 is 7 frames, and 4 to 4 below is one frame.
    ASSERT_TRUE(WaveSampleBytes(wave, 3, 9, range));
    EXPECT_EQ(range, (SampleBytes{wave.dataOffset + 3 * frame, 7 * frame}));
    ASSERT_TRUE(WaveSampleBytes(wave, 4, 4, range));
    EXPECT_EQ(range.size, frame);

    const int last = c.channels - 1;
    // 8-bit samples come back on the 16-bit scale: the byte 128 + 7 reads as 7 * 256 = 1792.
    EXPECT_EQ(WaveSample(bytes, wave, 7, last), c.bits == 8 ? (7 + last) * 256 : 700 + last);
  }
}

TEST(WaveFileTest, AcceptsExtensibleFormatWithPcmSamplesAndDropsAPartialLastFrame) {
  std::string fmt = FormatBody(0xFFFE, 1, 11025, 16, 2);
  Put16(fmt, 22);      // extension size
  Put16(fmt, 16);      // valid bits
  Put32(fmt, 4);       // channel mask
  Put16(fmt, 1);       // sub-format: PCM ...
  fmt += std::string(14, '\x01');  // ... rest of the GUID
  // The data chunk holds 11 bytes, five 2-byte frames and a stray one. The stray byte must count
  // neither as a frame nor in the data size.
  const std::string bytes = Riff(Chunk("fmt ", fmt) + Chunk("data", Samples(1, 16, 5) + "z"));
  WaveFile wave;
  ASSERT_TRUE(ParseWaveFile(bytes, "x.wav", wave));
  EXPECT_EQ(wave.SampleCount(), 5u);
  EXPECT_EQ(wave.dataSize, 10u);
}

TEST(WaveFileTest, RefusesMalformedFilesNamingTheFile) {
  const std::string data = Chunk("data", Samples(1, 16, 4));
  std::string cutShort = Riff(FormatChunk(1, 11025, 16) + data);
  // The data chunk still claims 8 bytes, but 7 are left.
  cutShort.resize(cutShort.size() - 1);
  // Each case spoils one thing. In the last one, offset 40 is the LIST chunk's size field: 12
  // bytes of RIFF header, 24 of format chunk and 4 of chunk id come before it.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + Riff(FormatChunk(1, 11025, 16) + data).substr(4)},
      {"not WAVE", Riff("").replace(8, 4, "AVI ")},
      {"no format", Riff(Chunk("LIST", "ab"))},
      {"data before format", Riff(data + FormatChunk(1, 11025, 16))},
      {"no data", Riff(FormatChunk(1, 11025, 16))},
      {"float samples", Riff(Chunk("fmt ", FormatBody(3, 1, 11025, 32, 4)) + data)},
      {"24-bit", Riff(FormatChunk(1, 11025, 24) + data)},
      {"three channels", Riff(FormatChunk(3, 11025, 16) + data)},
      {"zero rate", Riff(FormatChunk(1, 0, 16) + data)},
      {"block size", Riff(Chunk("fmt ", FormatBody(1, 2, 11025, 16, 2)) + data)},
      {"short format", Riff(Chunk("fmt ", FormatBody(1, 1, 11025, 16, 2).substr(0, 12)) + data)},
      {"data cut short", cutShort},
      {"chunk past the end",  // the LIST chunk claims 2 GB
       Riff(FormatChunk(1, 11025, 16) + Chunk("LIST", "ab") + data).replace(40, 4, "\xff\xff\xff\x7f")},
  };
  for (const auto& c : cases) {
    WaveFile wave;
    // The path is only a name here, since the bytes come from memory. It has to turn up in the
    // reason.
    const Status status = ParseWaveFile(c.bytes, "/p/pelmora.wav", wave);
    EXPECT_FALSE(status) << c.what;
    EXPECT_NE(status.reason().find("/p/pelmora.wav"), std::string::npos) << c.what;
  }
}

TEST(WaveFileTest, RefusesSampleRangesOutsideTheFile) {
  const std::string bytes = Riff(FormatChunk(1, 11025, 16) + Chunk("data", Samples(1, 16, 10)));
  WaveFile wave;
  ASSERT_TRUE(ParseWaveFile(bytes, "x.wav", wave));
  SampleBytes range;
  EXPECT_TRUE(WaveSampleBytes(wave, 0, 9, range));
  // Ten samples are numbered 0 to 9, so an end of 10 is one too far.
  EXPECT_FALSE(WaveSampleBytes(wave, 0, 10, range));
  EXPECT_FALSE(WaveSampleBytes(wave, -1, 3, range));
  EXPECT_FALSE(WaveSampleBytes(wave, 5, 4, range));
}

TEST(WaveFileTest, ReadsAFileAndReportsAMissingOne) {
  testing::TempFolder folder;
  const std::string bytes = Riff(FormatChunk(1, 11025, 8) + Chunk("data", Samples(1, 8, 3)));
  const std::string path = folder.Write("a.wav", bytes);
  WaveFile wave;
  std::string read;
  ASSERT_TRUE(ReadWaveFile(path, wave, read));
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(wave.SampleCount(), 3u);

  const Status missing = ReadWaveFile(folder.File("none.wav"), wave, read);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.reason().find("none.wav"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
