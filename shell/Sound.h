#pragma once
// The game's sounds. Every part plays a sound through PlaySoundFile with the path the game has
// always used, relative to the program's folder with backslashes ("Sounds\\dump.wav"). Playing
// never blocks and never reports anything: a missing file, a file that cannot be played or a
// machine without audio simply stays silent.
#include <QHash>
#include <QString>

#include <functional>

class QSoundEffect;

namespace vtrix::ui {

// The moments that have a sound, and the one place that names their files.
enum class GameSound { Dump, CopChase, JailDoor, CashRegister, Store, Clap, Hospital };
QString SoundPath(GameSound sound);   // e.g. "Sounds\\dump.wav"

// Where a sound's file is: Sounds/ beside the program first, then the installed data folder.
// Empty when neither holds it.
QString FindSoundFile(const QString& relativePath);

// Plays files asynchronously, loading each file once and keeping it ready for the next time.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(const QString& relativePath);

 private:
  QHash<QString, QSoundEffect*> m_effects;   // owned; by resolved file path
};

// Called with the relative path of every sound that is played while sound is on (a test's
// ear). An empty function removes it.
void SetSoundObserver(std::function<void(const QString&)> observer);

}  // namespace vtrix::ui

// Plays a sound when the application exists and its sound switch is on; otherwise nothing.
void PlaySoundFile(const QString& relativePath);
void PlaySoundFile(vtrix::ui::GameSound sound);
