// The sounds: where their files are found, and that the screens play them through the switch.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>

#include "CopChase.h"
#include "PlayerNameDlg.h"
#include "ScreenFixture.h"
#include "Sound.h"

namespace vtrix_ui_test {
namespace {

using vtrix::ui::GameSound;

TEST(SoundFiles, AreFoundBesideTheProgramWhateverTheCurrentFolder) {
  // A decoy in the current folder must not be taken for the program's own.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("Sounds")));
  QFile decoy(elsewhere.filePath(QStringLiteral("Sounds/dump.wav")));
  ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
  decoy.close();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

  const QString beside = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("Sounds/dump.wav"));
  const QString found = vtrix::ui::FindSoundFile(vtrix::ui::SoundPath(GameSound::Dump));
  QDir::setCurrent(before);

  ASSERT_TRUE(QFileInfo::exists(beside)) << "the build copies the sounds beside the test program";
  EXPECT_EQ(found, beside);
  EXPECT_NE(QFileInfo(found).absoluteFilePath(), QFileInfo(decoy).absoluteFilePath());
  EXPECT_TRUE(vtrix::ui::FindSoundFile(QStringLiteral("Sounds\\no-such.wav")).isEmpty());
  EXPECT_TRUE(vtrix::ui::FindSoundFile(QString()).isEmpty());
}

TEST(SoundFiles, EveryGameSoundNamesAFileThatShipsWithTheGame) {
  ASSERT_TRUE(QDir(QCoreApplication::applicationDirPath()).exists(QStringLiteral("Sounds")))
      << "the build copies the sounds beside the test program";
  for (GameSound sound : vtrix::ui::kGameSounds) {
    const QString path = vtrix::ui::SoundPath(sound);
    SCOPED_TRACE(path.toStdString());
    EXPECT_TRUE(path.startsWith(QStringLiteral("Sounds\\")));
    EXPECT_FALSE(vtrix::ui::FindSoundFile(path).isEmpty());
  }
}

// A RIFF WAVE file: a "fmt " chunk of the given tag, channels, rate and bits, any chunks
// between, then a "data" chunk whose size field says `declared` while `actual` bytes follow.
struct WaveShape {
  quint16 tag = 1, channels = 1;
  quint32 rate = 22050;
  quint16 bits = 16;
  QByteArray between = {};   // whole chunks placed between "fmt " and "data"
  quint32 declared = 8;
  int actual = 8;
  bool formatFirst = true;
};

QByteArray Le16(quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; }
QByteArray Le32(quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; }

QByteArray MakeWave(const WaveShape& w) {
  const quint16 frame = static_cast<quint16>(w.channels * w.bits / 8);
  const QByteArray fmt = "fmt " + Le32(16) + Le16(w.tag) + Le16(w.channels) + Le32(w.rate) +
                         Le32(w.rate * frame) + Le16(frame) + Le16(w.bits);
  const QByteArray data = "data" + Le32(w.declared) + QByteArray(w.actual, '\x11');
  const QByteArray body = "WAVE" + (w.formatFirst ? fmt + w.between + data : data + fmt);
  return "RIFF" + Le32(static_cast<quint32>(body.size())) + body;
}

TEST(SoundFiles, EveryShippedSoundDecodes) {
  const QDir sounds(QCoreApplication::applicationDirPath() + QStringLiteral("/Sounds"));
  ASSERT_TRUE(sounds.exists()) << "the build copies the sounds beside the test program";
  for (GameSound sound : vtrix::ui::kGameSounds) {
    QFile file(vtrix::ui::FindSoundFile(vtrix::ui::SoundPath(sound)));
    SCOPED_TRACE(file.fileName().toStdString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto clip = vtrix::ui::DecodeWave(file.readAll());
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->format.sampleRate(), 22050);
    EXPECT_EQ(clip->format.channelCount(), 1);
    EXPECT_EQ(clip->format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(clip->samples.size(), file.size() - 44);   // all of it after the plain header
  }
}

TEST(SoundFiles, DecodingTakesWhatCanBePlayedAndRefusesTheRest) {
  const QByteArray oddChunk = "LIST" + Le32(3) + QByteArray("abc") + QByteArray(1, '\0');
  struct Case {
    const char* what;
    WaveShape wave;
    int samples;   // -1: refused
    QAudioFormat::SampleFormat format;
  } cases[] = {
      {"16-bit mono", {}, 8, QAudioFormat::Int16},
      {"8-bit stereo", {.channels = 2, .bits = 8}, 8, QAudioFormat::UInt8},
      {"32-bit float", {.tag = 3, .bits = 32}, 8, QAudioFormat::Float},
      {"an odd-sized chunk before the data, padded", {.between = oddChunk}, 8, QAudioFormat::Int16},
      {"a data size past the end: what is there", {.declared = 0xFFFFFFF0u, .actual = 6}, 6,
       QAudioFormat::Int16},
      {"a half frame at the end is dropped", {.declared = 7, .actual = 7}, 6, QAudioFormat::Int16},
      {"compressed (ADPCM)", {.tag = 2, .bits = 4}, -1, {}},
      {"24-bit", {.bits = 24}, -1, {}},
      {"six channels", {.channels = 6}, -1, {}},
      {"no samples", {.declared = 0, .actual = 0}, -1, {}},
      {"data before its format", {.formatFirst = false}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = vtrix::ui::DecodeWave(MakeWave(c.wave));
    if (c.samples < 0) {
      EXPECT_FALSE(clip.has_value());
      continue;
    }
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->samples.size(), c.samples);
    EXPECT_EQ(clip->format.sampleFormat(), c.format);
    EXPECT_EQ(clip->format.channelCount(), c.wave.channels);
  }
  // Cut anywhere, a file never decodes to more than it holds, and never crashes the reader.
  const QByteArray whole = MakeWave({.between = oddChunk});
  for (int length = 0; length < whole.size(); ++length) {
    const auto clip = vtrix::ui::DecodeWave(whole.left(length));
    if (clip) {
      EXPECT_LE(clip->samples.size(), length - 44);
    }
  }
  EXPECT_FALSE(vtrix::ui::DecodeWave(QByteArray("RIFF\x04\0\0\0WAVE", 12)).has_value());
  EXPECT_FALSE(vtrix::ui::DecodeWave(QByteArray("not a sound at all")).has_value());
}

// Where there is an audio device (the exit stress test runs these against a null-sink sound
// server), sounds really play, one voice a sound, and end by themselves.
TEST(SoundPlayer, PlaysEachSoundOnceAtATimeAndLetsGoWhenItEnds) {
  if (QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "no audio device here";
  vtrix::ui::SoundPlayer player;
  player.Play(vtrix::ui::SoundPath(GameSound::Dump));
  player.Play(vtrix::ui::SoundPath(GameSound::Clap));
  EXPECT_EQ(player.Playing(), 2);
  player.Play(vtrix::ui::SoundPath(GameSound::Dump));   // starts over, not a second voice
  EXPECT_EQ(player.Playing(), 2);
  player.Play(QStringLiteral("Sounds\\no-such.wav"));
  EXPECT_EQ(player.Playing(), 2);
  // Both last under two seconds; played out, they let the device go.
  QDeadlineTimer patience(20000);
  while (player.Playing() > 0 && !patience.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(player.Playing(), 0);
  player.Play(vtrix::ui::SoundPath(GameSound::Store));
  EXPECT_EQ(player.Playing(), 1);
}

using Sounds = Screen;

TEST_F(Sounds, TheChaseAndTheNameDialogPlayTheirSoundsWhileSoundIsOn) {
  std::vector<QString> heard;
  vtrix::ui::SetSoundObserver([&](const QString& sound) { heard.push_back(sound); });
  {
    CCopChase chase(doc, 1);
    chase.Open();
  }
  OnDialog("CPlayerNameDlg", [](QDialog&) { return int(QDialog::Rejected); });
  std::string name = "Vic";
  view.AskPlayerName(name, "Number 3");
  EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("Sounds\\CopChase.wav"),
                                         QStringLiteral("Sounds\\Clap.wav")}));

  // Asked for again, a sound is played again (from its start, never as a second voice), and
  // played for real: silent without an audio device.
  // With an audio device the chase and the applause may still be playing: only the one new
  // voice may be added to them.
  heard.clear();
  const int playingBefore = App().Sounds().Playing();
  App().PlaySoundFile(GameSound::Store);
  App().PlaySoundFile(GameSound::Store);
  EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("Sounds\\Store.wav"),
                                         QStringLiteral("Sounds\\Store.wav")}));
  EXPECT_LE(App().Sounds().Playing(), playingBefore + 1);

  heard.clear();
  frame.m_actSound->trigger();   // off
  {
    CCopChase chase(doc, 1);
    chase.Open();
  }
  EXPECT_TRUE(heard.empty());
  vtrix::ui::SetSoundObserver(nullptr);
}

// Each main window plays through the application object that holds it: another one made and
// gone (a second window, a test's own) neither silences nor takes over its sounds.
TEST_F(Sounds, AWindowPlaysThroughItsOwnApplicationObject) {
  std::vector<QString> heard;
  vtrix::ui::SetSoundObserver([&](const QString& sound) { heard.push_back(sound); });
  QTemporaryDir dir;
  {
    SettingsProfile quiet(dir.filePath(QStringLiteral("quiet.ini")));
    quiet.WriteInt("Preferences", "PlaySound", 0);
    CVTrixApp other(quiet);
    view.PlaySound("Sounds\\Store.wav");
    other.View().PlaySound("Sounds\\dump.wav");   // sound is off in that one
  }
  view.PlaySound("Sounds\\Clap.wav");
  EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("Sounds\\Store.wav"),
                                         QStringLiteral("Sounds\\Clap.wav")}));
  vtrix::ui::SetSoundObserver(nullptr);
}

}  // namespace
}  // namespace vtrix_ui_test
