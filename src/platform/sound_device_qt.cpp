// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound_device_qt.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// How much sound the output buffers ahead. The output starts playing once it
// holds its whole buffer, so this is also the least a clip costs.
constexpr qint64 kBufferMs = 20;

}  // namespace

// The default audio output, opened with the sound file and kept started in
// push mode until the device closes: a clip is written to it as it is.
struct QtSoundDevice::Output final : AudioStream {
  QAudioDevice device;
  QAudioFormat format;
  std::unique_ptr<QAudioSink> sink;
  QIODevice* input = nullptr;
  QElapsedTimer clock;
  bool stopped = false;

  int64_t BytesFree() override { return sink ? sink->bytesFree() : 0; }
  int64_t Write(const char* data, int64_t size) override {
    if (!input || stopped) return -1;
    return input->write(data, size);
  }
  bool Failed() override {
    if (!sink || stopped) return true;
    const QAudio::Error error = sink->error();
    return error != QAudio::NoError && error != QAudio::UnderrunError;
  }
  int64_t NowMicroseconds() override { return clock.nsecsElapsed() / 1000; }
  // Timers and posted events are handled meanwhile, user input is not.
  void Wait(int64_t microseconds) override {
    const int64_t until = NowMicroseconds() + microseconds;
    while (!stopped) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      const int64_t left = until - NowMicroseconds();
      if (left <= 0) break;
      QThread::usleep(static_cast<unsigned long>(std::min<int64_t>(left, 1000)));
    }
  }
};

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() { Close(); }

bool QtSoundDevice::Open(const std::string& path) {
  Close();
  WaveFile wave;
  std::string bytes;
  if (Status read = ReadWaveFile(path, wave, bytes); !read) {
    lastError_ = read.reason();
    return false;
  }
  auto output = std::make_unique<Output>();
  output->device = QMediaDevices::defaultAudioOutput();
  if (output->device.isNull()) {
    lastError_ = "There is no audio output.";
    return false;
  }
  output->format.setSampleRate(wave.sampleRate);
  output->format.setChannelCount(wave.channels);
  output->format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8
                                                         : QAudioFormat::Int16);
  if (!output->device.isFormatSupported(output->format)) {
    lastError_ = Format("The audio output cannot play %d Hz, %d channels, %d bits.",
                        wave.sampleRate, wave.channels, wave.bitsPerSample);
    return false;
  }
  const qint64 frame = static_cast<qint64>(wave.FrameSize());
  const qint64 bytesPerSecond = static_cast<qint64>(wave.sampleRate) * frame;
  output->sink = std::make_unique<QAudioSink>(output->device, output->format);
  output->sink->setBufferSize(static_cast<qsizetype>(kBufferMs * bytesPerSecond / 1000 / frame * frame));
  output->input = output->sink->start();
  if (!output->input || output->Failed()) {
    lastError_ = "The audio output cannot be started.";
    return false;
  }
  output->clock.start();
  wave_ = wave;
  bytes_ = std::move(bytes);
  // The buffer the output really took, which may be larger than asked for.
  const qint64 threshold = std::max<qint64>(output->sink->bufferSize(), frame);
  const char silence = wave.bitsPerSample == 8 ? '\x80' : '\0';
  player_ = std::make_unique<StreamPlayer>(*output, bytesPerSecond, static_cast<int>(frame), threshold, silence);
  output_ = std::move(output);
  // 50 ms of silence first: an output that has never played is slow to take
  // its first long clip (the start-up tune would last longer than itself).
  const std::string prime(static_cast<size_t>(bytesPerSecond / 20 / frame * frame), silence);
  if (!player_->Play(prime.data(), static_cast<int64_t>(prime.size()))) {
    player_.reset();
    output_.reset();
    lastError_ = "The audio output does not play.";
    return false;
  }
  open_ = true;
  lastError_.clear();
  return true;
}

bool QtSoundDevice::Play(int32_t firstSample, int32_t lastSample) {
  if (!open_) {
    lastError_ = "No sound file is open.";
    return false;
  }
  SampleBytes range;
  if (Status inRange = WaveSampleBytes(wave_, firstSample, lastSample, range); !inRange) {
    lastError_ = inRange.reason();
    return false;
  }
  if (!player_->Play(bytes_.data() + range.offset, static_cast<int64_t>(range.size))) {
    lastError_ = Format("Playing samples %ld to %ld failed.", static_cast<long>(firstSample),
                        static_cast<long>(lastSample));
    return false;
  }
  return true;
}

void QtSoundDevice::Stop() {
  if (!output_) return;
  output_->stopped = true;
  if (output_->sink) output_->sink->stop();
}

void QtSoundDevice::Close() {
  Stop();
  player_.reset();
  output_.reset();
  bytes_.clear();
  wave_ = WaveFile{};
  open_ = false;
}

}  // namespace pelmora
