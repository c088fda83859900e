// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound_device_qt.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

// A mono 16-bit file of `samples` samples of a quiet square wave.
std::string SmallWave(unsigned samples) {
  // Appends the low bytes of v, lowest first, as a wave file stores its numbers: 11025 is 0x2B11,
  // so four bytes give 11 2B 00 00.
  auto put = [](std::string& s, unsigned v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string data;
  // The sign flips after 20 samples, so one wave takes 40 of them, about 276 waves a second at
  // 11025 samples.
  for (unsigned i = 0; i < samples; ++i) put(data, (i / 20) % 2 ? 0x0800 : 0xF800, 2);
  std::string w = "RIFF";
  // The 36 is "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8).
  put(w, 36 + static_cast<unsigned>(data.size()), 4);
  w += "WAVEfmt ";
  put(w, 16, 4);
  put(w, 1, 2);
  put(w, 1, 2);
  put(w, 11025, 4);
  put(w, 22050, 4);
  put(w, 2, 2);
  put(w, 16, 2);
  w += "data";
  put(w, static_cast<unsigned>(data.size()), 4);
  return w + data;
}

TEST(QtSoundDeviceTest, OpenFailsOnAMissingOrDamagedFile) {
  testing::TempFolder folder;
  QtSoundDevice device;
  EXPECT_FALSE(device.Open(folder.File("pelmora.wav")));
  EXPECT_NE(device.lastError().find("pelmora.wav"), std::string::npos);
  EXPECT_FALSE(device.Open(folder.Write("bad.wav", "RIFF....WAVEjunk")));
  EXPECT_FALSE(device.Play(0, 10));
}

TEST(QtSoundDeviceTest, OpensAGoodFileOnlyWhenThereIsAnAudioOutput) {
  testing::TempFolder folder;
  const std::string path = folder.Write("pelmora.wav", SmallWave(441));
  QtSoundDevice device;
  const bool opened = device.Open(path);
  // A machine without an audio output refuses even a good file, so the test accepts that outcome
  // and stops here.
  if (QMediaDevices::audioOutputs().isEmpty()) {
    EXPECT_FALSE(opened);
    EXPECT_FALSE(device.Play(0, 100));
    return;
  }
  ASSERT_TRUE(opened) << device.lastError();
  EXPECT_TRUE(device.Play(0, 440)) << device.lastError();
  // The end is inclusive: 441 samples are numbered 0 to 440.
  EXPECT_FALSE(device.Play(0, 441));
  device.Stop();
  device.Close();
  EXPECT_FALSE(device.Play(0, 100));
}

}  // namespace
}  // namespace pelmora
