#include "platform/sound_device_qt.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Beyond a range's own duration, how long playing may take before it counts
// as failed, and how long the output is given to empty its buffer.
constexpr qint64 kTimeoutMarginMs = 2000;
constexpr qint64 kDrainMs = 40;

}  // namespace

struct QtSoundDevice::Output {
  QAudioDevice device;
  QAudioFormat format;
  QAudioSink* playing = nullptr;  // while Play runs
};

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() = default;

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
    lastError_ = "there is no audio output";
    return false;
  }
  output->format.setSampleRate(wave.sampleRate);
  output->format.setChannelCount(wave.channels);
  output->format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8
                                                         : QAudioFormat::Int16);
  if (!output->device.isFormatSupported(output->format)) {
    lastError_ = Format("the audio output cannot play %d Hz, %d channels, %d bits",
                        wave.sampleRate, wave.channels, wave.bitsPerSample);
    return false;
  }
  wave_ = wave;
  bytes_ = std::move(bytes);
  output_ = std::move(output);
  open_ = true;
  lastError_.clear();
  return true;
}

bool QtSoundDevice::Play(int32_t firstSample, int32_t lastSample) {
  if (!open_) {
    lastError_ = "no sound file is open";
    return false;
  }
  SampleBytes range;
  if (Status inRange = WaveSampleBytes(wave_, firstSample, lastSample, range); !inRange) {
    lastError_ = inRange.reason();
    return false;
  }
  QByteArray data(bytes_.data() + range.offset, static_cast<qsizetype>(range.size));
  QBuffer source(&data);
  source.open(QIODevice::ReadOnly);

  const qint64 durationMs =
      (static_cast<qint64>(lastSample) - firstSample + 1) * 1000 / wave_.sampleRate;
  QAudioSink sink(output_->device, output_->format);
  QEventLoop loop;
  QElapsedTimer clock;
  QTimer timeout;
  timeout.setSingleShot(true);
  QTimer drain;
  drain.setSingleShot(true);
  bool finished = false;
  bool failed = false;

  QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
    failed = true;
    loop.quit();
  });
  QObject::connect(&drain, &QTimer::timeout, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
    if (state == QAudio::IdleState && !drain.isActive()) {
      // All data is handed over; let what is still buffered be heard.
      drain.start(static_cast<int>(std::max<qint64>(durationMs - clock.elapsed(), 0) + kDrainMs));
    } else if (state == QAudio::StoppedState) {
      const QAudio::Error error = sink.error();
      if (error != QAudio::NoError && error != QAudio::UnderrunError) failed = true;
      else finished = true;
      loop.quit();
    }
  });

  clock.start();
  output_->playing = &sink;
  sink.start(&source);
  if (sink.error() != QAudio::NoError && sink.error() != QAudio::UnderrunError) {
    failed = true;
  } else {
    timeout.start(static_cast<int>(durationMs + kTimeoutMarginMs));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  output_->playing = nullptr;
  sink.disconnect();
  sink.stop();
  if (failed || !finished) {
    lastError_ = Format("playing samples %ld..%ld failed", static_cast<long>(firstSample),
                        static_cast<long>(lastSample));
    return false;
  }
  return true;
}

void QtSoundDevice::Stop() {
  if (output_ && output_->playing) output_->playing->stop();
}

void QtSoundDevice::Close() {
  Stop();
  output_.reset();
  bytes_.clear();
  wave_ = WaveFile{};
  open_ = false;
}

}  // namespace pelmora
