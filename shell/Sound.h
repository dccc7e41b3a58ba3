#pragma once
// The game's sounds. Every part plays a sound through the application's PlaySoundFile, with
// the path relative to the program's folder and backslashes ("Sounds\\dump.wav"), the form the
// engine names its sounds in whatever the system. Playing
// never blocks and never reports anything: a missing file, a file that cannot be played or a
// machine without audio simply stays silent.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "GameSounds.h"

namespace vtrix::ui {

// The moments that have a sound and their files: the engine's table, shared with the screens.
using vtrix::GameSound;
using vtrix::kGameSounds;
QString SoundPath(GameSound sound);   // e.g. "Sounds\\dump.wav"

// Where a sound's file is: Sounds/ beside the program first, then the installed data folder.
// Empty when neither holds it.
QString FindSoundFile(const QString& relativePath);

// A sound ready to play: its sample format and its samples.
struct WaveClip {
  QAudioFormat format;
  QByteArray samples;
};

// The largest sound file read; ours are about 100 KB.
inline constexpr qint64 kMaxSoundFileBytes = 8 * 1024 * 1024;

// Decodes a RIFF WAVE file of integer PCM (8, 16 or 32 bits) or 32-bit float, 1 or 2 channels.
// Anything else, or a file cut short, gives nothing.
std::optional<WaveClip> DecodeWave(const QByteArray& file);

// Plays sounds through the default audio output, each file read and decoded once, on first use,
// on the calling thread: nothing of ours or of Qt's is left loading in the background, so the
// program can end at any moment. Destroying the player stops what is playing.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(const QString& relativePath);

  // How many sounds are playing now.
  int Playing() const;

 private:
  struct Voice;
  const WaveClip* Clip(const QString& file);
  void Finish(const QString& file);

  std::map<QString, std::optional<WaveClip>> m_clips;   // by file; empty: cannot be played
  std::map<QString, std::unique_ptr<Voice>> m_voices;   // by file: one voice a sound
};

// Called with the relative path of every sound a player is asked to play, file or no file (a
// test's ear). An empty function removes it.
void SetSoundObserver(std::function<void(const QString&)> observer);

}  // namespace vtrix::ui
