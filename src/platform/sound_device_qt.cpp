#include "platform/sound_device_qt.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// How long playing may take before it counts as failed: twice the range's
// duration and a margin, for an output that is slow to take its data.
constexpr qint64 kTimeoutMarginMs = 2000;
// How much sound the output buffers, and how often more is handed to it.
constexpr qint64 kBufferMs = 500;
constexpr int kFeedIntervalMs = 10;
// Once the range has been heard, how long the output is given to empty its
// buffer before it is stopped.
constexpr qint64 kDrainMs = 60;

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
  const char* const data = bytes_.data() + range.offset;
  const qint64 size = static_cast<qint64>(range.size);
  const qint64 frame = static_cast<qint64>(wave_.FrameSize());
  const qint64 bytesPerSecond = static_cast<qint64>(wave_.sampleRate) * frame;
  const qint64 durationMs = size * 1000 / bytesPerSecond;

  QAudioSink sink(output_->device, output_->format);
  sink.setBufferSize(static_cast<qsizetype>(kBufferMs * bytesPerSecond / 1000 / frame * frame));
  QEventLoop loop;
  QElapsedTimer clock;
  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  feed.setInterval(kFeedIntervalMs);
  QTimer drain;
  drain.setSingleShot(true);
  drain.setTimerType(Qt::PreciseTimer);
  QTimer timeout;
  timeout.setSingleShot(true);
  bool finished = false;
  bool failed = false;
  qint64 written = 0;
  QIODevice* input = nullptr;

  const auto fail = [&] {
    failed = true;
    loop.quit();
  };
  // The data is pushed as fast as the output takes it; once all is handed
  // over, playing ends when what the output still holds has been heard.
  const auto pump = [&] {
    while (written < size) {
      const qint64 room = std::min<qint64>(sink.bytesFree(), size - written) / frame * frame;
      if (room <= 0) break;
      const qint64 taken = input->write(data + written, room);
      if (taken < 0) return fail();
      if (taken == 0) break;
      written += taken;
    }
    if (written < size || drain.isActive() || finished) return;
    feed.stop();
    const qint64 held = std::max<qint64>(sink.bufferSize() - sink.bytesFree(), 0);
    const qint64 heardAt = std::max(durationMs, clock.elapsed() + held * 1000 / bytesPerSecond);
    drain.start(static_cast<int>(heardAt - clock.elapsed() + kDrainMs));
  };

  QObject::connect(&feed, &QTimer::timeout, &loop, pump);
  QObject::connect(&drain, &QTimer::timeout, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QObject::connect(&timeout, &QTimer::timeout, &loop, fail);
  QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
    if (state != QAudio::StoppedState) return;
    const QAudio::Error error = sink.error();
    if (error != QAudio::NoError && error != QAudio::UnderrunError) fail();
    else if (!finished) {
      // Stopped from outside (Stop) while playing.
      finished = true;
      loop.quit();
    }
  });

  output_->playing = &sink;
  input = sink.start();
  if (!input || (sink.error() != QAudio::NoError && sink.error() != QAudio::UnderrunError)) {
    failed = true;
  } else {
    clock.start();
    pump();
    // A quit before exec() would be lost: only wait when something is left.
    if (!failed && !finished) {
      if (written < size) feed.start();
      timeout.start(static_cast<int>(2 * durationMs + kTimeoutMarginMs));
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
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
