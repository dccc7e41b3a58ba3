#include "Sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>

#include "SafeFile.h"
#include "UserFolders.h"

#ifndef VTRIX_SOUNDS_INSTALL_DIR
#define VTRIX_SOUNDS_INSTALL_DIR ""
#endif

// Why not QSoundEffect: in Qt 6.4 its shared sample cache loads files on a thread of its own, and
// a process that ends while a file is loading hangs in exit(): the cache's global destructor holds
// its mutex while it waits for that thread, and the thread waits for the mutex to report the
// loaded sample (QSampleCache::~QSampleCache -> QThread::wait against QSample::decoderReady ->
// QSampleCache::refresh). Our sounds are a few small WAV files that we make ourselves, so they are
// decoded here on the caller's thread and handed to a QAudioSink, and the sample cache is never
// created.

namespace vtrix::ui {

namespace {

std::function<void(const QString&)>& Observer() {
  static std::function<void(const QString&)> observer;
  return observer;
}

// Little-endian numbers, byte by byte: callers check that the bytes are there.
quint16 Word(const QByteArray& bytes, qsizetype at) {
  return static_cast<quint16>(static_cast<uchar>(bytes[at]) |
                              static_cast<uchar>(bytes[at + 1]) << 8);
}

quint32 Long(const QByteArray& bytes, qsizetype at) {
  return Word(bytes, at) | static_cast<quint32>(Word(bytes, at + 2)) << 16;
}

constexpr quint16 kWavePcm = 1;
constexpr quint16 kWaveFloat = 3;
constexpr quint16 kWaveExtensible = 0xFFFE;

// The sample format of a "fmt " chunk, or Unknown.
QAudioFormat::SampleFormat SampleFormatOf(quint16 tag, quint16 bits) {
  if (tag == kWavePcm && bits == 8) return QAudioFormat::UInt8;
  if (tag == kWavePcm && bits == 16) return QAudioFormat::Int16;
  if (tag == kWavePcm && bits == 32) return QAudioFormat::Int32;
  if (tag == kWaveFloat && bits == 32) return QAudioFormat::Float;
  return QAudioFormat::Unknown;
}

}  // namespace

QString SoundPath(GameSound sound) { return QString::fromLatin1(vtrix::SoundPath(sound)); }

QString FindSoundFile(const QString& relativePath) {
  // "Sounds\\dump.wav": the folder part names the place beside the program; the installed
  // folder is already the Sounds folder, so only the file name is looked up there. Both are
  // absolute: the program's folder as the system names it, byte for byte, and the configured
  // install folder. Nothing is looked up relative to the current folder.
  const QString native = QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (native.isEmpty()) return {};
  const QString programFolder = vtrix::ProgramFolder();
  if (programFolder.startsWith(QLatin1Char('/'))) {
    const QString besideProgram = programFolder + QLatin1Char('/') + native;
    if (vtrix::IsFileOrLinkToFile(besideProgram)) return besideProgram;
  }
  const QString installed = QString::fromUtf8(VTRIX_SOUNDS_INSTALL_DIR);
  if (installed.startsWith(QLatin1Char('/'))) {
    const QString inData = installed + QLatin1Char('/') + native.mid(native.lastIndexOf(QLatin1Char('/')) + 1);
    if (vtrix::IsFileOrLinkToFile(inData)) return inData;
  }
  return {};
}

std::optional<WaveClip> DecodeWave(const QByteArray& file) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return {};
  QAudioFormat format;
  qint64 at = 12;
  while (at + 8 <= file.size()) {
    const QByteArray id = file.mid(at, 4);
    const qint64 size = Long(file, at + 4);
    at += 8;
    const qint64 available = file.size() - at;
    if (id == "fmt ") {
      if (size < 16 || size > available) return {};
      quint16 tag = Word(file, at);
      const quint16 channels = Word(file, at + 2);
      const quint32 rate = Long(file, at + 4);
      const quint16 bits = Word(file, at + 14);
      // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
      if (tag == kWaveExtensible) tag = size >= 40 ? Word(file, at + 24) : 0;
      const QAudioFormat::SampleFormat sampleFormat = SampleFormatOf(tag, bits);
      if (sampleFormat == QAudioFormat::Unknown || channels < 1 || channels > 2 || rate < 1000 ||
          rate > 192000)
        return {};
      format.setSampleFormat(sampleFormat);
      format.setChannelCount(channels);
      format.setSampleRate(static_cast<int>(rate));
    } else if (id == "data") {
      if (!format.isValid()) return {};
      // A writer that never came back to fill in the size leaves it too large: play what is there.
      qint64 bytes = std::min(size, available);
      bytes -= bytes % format.bytesPerFrame();
      if (bytes <= 0) return {};
      return WaveClip{format, file.mid(at, bytes)};
    }
    at += size + (size & 1);   // chunks are padded to an even length
  }
  return {};
}

// One sound playing: the samples and the sink that reads them. The sink goes first.
struct SoundPlayer::Voice {
  QBuffer samples;
  QAudioSink sink;

  Voice(const QAudioDevice& device, const WaveClip& clip) : sink(device, clip.format) {
    samples.setData(clip.samples);   // shared, not copied
    samples.open(QIODevice::ReadOnly);
    // Played to the end: let the device go.
    QObject::connect(&sink, &QAudioSink::stateChanged, &sink, [this](QAudio::State state) {
      if (state == QAudio::IdleState) sink.stop();
    });
  }
  // Stopped before it is destroyed: Qt 6.4's PulseAudio sink closes its stream in its destructor
  // without leaving the playing state, then runs the event loop, where a feed it had queued for
  // itself reads the closed stream and libpulse aborts the program. Once stopped, that feed
  // returns at once.
  ~Voice() { sink.stop(); }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  bool Start() {
    sink.start(&samples);
    return sink.error() == QAudio::NoError && sink.state() != QAudio::StoppedState;
  }
  bool Ended() const { return sink.state() == QAudio::StoppedState; }
};

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

const WaveClip* SoundPlayer::Clip(const QString& file) {
  auto known = m_clips.find(file);
  if (known == m_clips.end()) {
    std::optional<WaveClip> clip;
    QByteArray bytes;
    if (vtrix::ReadRegularFile(file, kMaxSoundFileBytes, &bytes)) clip = DecodeWave(bytes);
    known = m_clips.emplace(file, std::move(clip)).first;
  }
  return known->second ? &*known->second : nullptr;
}

void SoundPlayer::Play(const QString& relativePath) {
  if (Observer()) Observer()(relativePath);
  std::erase_if(m_voices, [](const auto& voice) { return voice.second->Ended(); });
  const QString file = FindSoundFile(relativePath);
  if (file.isEmpty()) return;
  const WaveClip* clip = Clip(file);
  if (!clip) return;
  m_voices.erase(file);   // a sound asked for again starts over
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(clip->format)) return;
  auto voice = std::make_unique<Voice>(device, *clip);
  if (voice->Start()) m_voices.emplace(file, std::move(voice));
}

int SoundPlayer::Playing() const {
  return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                        [](const auto& voice) { return !voice.second->Ended(); }));
}

void SetSoundObserver(std::function<void(const QString&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace vtrix::ui
