#pragma once
// The application object: it owns the game's document, the main window (with the main screen
// in it) and the sound switch, for as long as the program runs. The screens reach it through
// the main window, which holds it.
#include <QObject>

#include <functional>
#include <memory>

#include "Sound.h"
#include "WindowFit.h"

class CMainFrame;
class CVTrixDoc;
class CVTrixView;
class Profile;
class QCommandLineParser;

class CVTrixApp : public QObject {
  Q_OBJECT

 public:
  // The profile outlives the application object. The sound switch is read from it here.
  explicit CVTrixApp(Profile& profile, QObject* parent = nullptr);
  ~CVTrixApp() override;

  CVTrixDoc& Document() { return *m_pDoc; }
  CMainFrame& MainFrame() { return *m_pFrame; }
  CVTrixView& View();
  Profile& GetProfile() { return m_profile; }
  vtrix::ui::SoundPlayer& Sounds() { return m_sounds; }

  // Plays a sound (a path relative to the program's folder, "Sounds\\dump.wav") while the sound
  // switch is on; otherwise nothing. Never blocks and never reports anything.
  void PlaySoundFile(const QString& relativePath);
  void PlaySoundFile(vtrix::ui::GameSound sound);

  // "Preferences" / "PlaySound", 1 when missing.
  void LoadSoundSetting();
  // Flips the switch, writes it to the profile at once and shows it on the tool bar.
  void OnSoundToggle();

  // A file handed over by a second start of the program (empty: none): the window comes
  // forward at once, and the file opens as File > Open opens it once no question of this
  // game's is open, so a game is never changed under an open dialog.
  void OpenFromSecondStart(const QString& file, bool raise = true);

  // Where a game at stake is kept when the program is ended without a word from the player:
  // beside the settings file ("Vantorix.conf" -> "Vantorix-recovered.vtx"). Empty without a
  // settings file.
  QString RecoveryFile() const;
  // The program is being ended (SIGTERM, SIGHUP) and no one can be asked: the game at stake, if
  // any, is written to RecoveryFile(), the window's place and the settings are written as on
  // quitting. A game that cannot be kept is said on standard error.
  void KeepEverythingForNextStart();
  // At start: a game kept that way is offered (Yes carries on with it as a game without a name,
  // No gives it up); either way the file goes once answered. Nothing when there is none.
  void OfferRecoveredGame();

  int m_bPlaySound = 1;

 private:
  Profile& m_profile;
  vtrix::ui::WindowFitter m_fitter;   // before any window is made
  vtrix::ui::SoundPlayer m_sounds;
  std::unique_ptr<CVTrixDoc> m_pDoc;
  std::unique_ptr<CMainFrame> m_pFrame;
};

// The program's organisation, name, version and desktop entry, as the settings store and the
// desktop know it. Window captions are left as each window sets them.
void NameApplication();

namespace vtrix::ui {

// What another build of the program may add to its start-up (the benchmarks' build does):
// options of its own on the command line, and a turn once the main window is shown. The game
// as it ships runs with none.
class StartHooks {
 public:
  virtual ~StartHooks() = default;
  // Before the command line is read.
  virtual void AddOptions(QCommandLineParser& parser) = 0;
  // True when this run is a program of its own: it neither hands its file to a running game
  // nor takes the files of later starts.
  virtual bool RunsAlone(const QCommandLineParser& parser) const = 0;
  // Once the main window is shown: the exit code when the run ends here, or -1 to go on into
  // the event loop.
  virtual int Started(const QCommandLineParser& parser, CVTrixApp& game) = 0;
};

}  // namespace vtrix::ui

namespace vtrix::ui {
class SignalWatch;
// SIGTERM and SIGHUP end the program as the close box would if no answer could be given: the
// game at stake, if `game` gives one by then, is kept for the next start
// (KeepEverythingForNextStart), `beforeEnd` runs, and the process ends with 0 at once, whatever
// dialog is open. A signal before the event loop runs is acted on once it runs.
std::unique_ptr<SignalWatch> EndOnSignals(std::function<CVTrixApp*()> game,
                                          std::function<void()> beforeEnd = {});
}  // namespace vtrix::ui

// The program: start-up from the command line, the main window, the event loop. Returns the
// program's exit code.
int RunVantorix(int argc, char* argv[], vtrix::ui::StartHooks* hooks = nullptr);
