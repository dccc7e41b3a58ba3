#pragma once
// The main screen: the player's status, the message log and the commands of a day. It is the
// engine's GameHost, so every announcement, question, chase and sound of the engine reaches the
// player through it. It holds no rule of the game: what a day became, the services of a
// district and the rank of a result come from the game's session, and the screen shows them.
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "GameHost.h"
#include "Session.h"

class CCopChaseDlg;
class CHistoryWnd;
class SettingsProfile;
class CSplashWnd;
class CVTrixDoc;

namespace Ui {
class CVTrixView;
}

class CVTrixView : public QWidget, public GameHost {
  Q_OBJECT

 public:
  // The document outlives the view; null leaves every command without effect.
  explicit CVTrixView(CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CVTrixView() override;

  CVTrixDoc* GetDocument() const { return m_pDoc; }

  // --- GameHost ---
  void AppendLog(const std::string& text) override;
  std::string LogText() const override;
  void SetLogText(const std::string& text) override;
  void UpdateViews() override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  ChaseChoice ChooseInChase(const ChaseView& chase) override;
  void ShowChase(const ChaseView& chase) override;
  bool AskPlayerName(std::string& name, const std::string& rank) override;
  void PlaySound(const std::string& relativePath) override;

  // --- the screen ---
  void OnInitialUpdate();
  void RefreshScreen();
  void LeaveOpeningMode();
  void FinishGame();
  void ShowLoadedGame();
  // No game yet: the opening picture, until a game is started or opened.
  bool InOpeningMode() const { return !m_pSession || m_pSession->Stage() == GameStage::None; }
  CSplashWnd* Splash() const { return m_pSplash.get(); }

  // --- commands ---
  void OnNew();
  void OnJet();
  void OnHighScores();
  // Info "History": the History window of the game in progress, beside the main window. It
  // follows the game while it is open.
  void OnHistory();
  CHistoryWnd* HistoryWindow() const;
  void OnOpen();
  // Save and Save As: true once the game is written; false when the player cancelled the file
  // chooser or the save failed (and was told why).
  bool OnSave();
  bool OnSaveAs();
  // The trading dialogs.
  void OnBuySell();
  void OnGuns();
  void OnFinances();
  void OnHospital();

  // Before anything that would end the game in progress (New, Open, quitting): when the game
  // has changed since it was started, saved or opened, asks once whether to save it. True when
  // the caller may go on (nothing at stake, Discard, or Save that wrote the game); false when
  // the player cancelled, or the save was cancelled or failed: then nothing has changed.
  bool MayLeaveGame();
  // The game's session says a game is in progress and differs from what was last kept.
  bool GameAtStake() const { return m_pSession && m_pSession->GameAtStake(); }
  // The main window's title names the game's file ("monday.vtx - Vantorix", "Untitled -
  // Vantorix" for a game not saved yet) and marks a game at stake with an asterisk, as desktop
  // programs mark a document with unsaved changes; before any game, it is "Vantorix".
  void ShowFileInTitle();

  // Reads a saved game from the file and shows it; first asks about the game in progress, as
  // MayLeaveGame does (any caller that opens a file in the running window goes through here). A file that cannot be read, or that the
  // game refuses, is told to the player and the game in progress stays as it was. True when
  // the file's game (or, for a file of another version, the new game it turns into) is shown.
  bool OpenGameFile(const QString& path);
  // Writes the game to the file; the file is replaced only once it is written whole. True on
  // success; a failure is told to the player naming the file and the reason.
  bool SaveGameFile(const QString& path);

  // When the program is ended without a word from the player (SIGTERM, SIGHUP): writes the
  // game at stake to `path` (mode 0600) and tells nobody; the game on the screen keeps its name
  // and stays changed. True when nothing was at stake or the game was written; else `why`.
  bool KeepGameAt(const QString& path, QString* why);
  // Opens a game kept that way as a game without a name, changed: Save asks where it goes,
  // and quitting asks about it. True when it is shown.
  bool OpenRecoveredGame(const QString& path);

  // The file the game was last read from or written to; empty before any, "Vantorix" for a
  // game started here and not yet saved (Save asks for a name in both cases).
  QString m_strPathName;

  // Where the file choosers open: the folder of the game's file, else the last folder a game
  // was opened from or saved to (kept for the next start), else the player's home.
  QString StartFolder() const;
  // Keeps the last folder used for the next start (the main window does as the program ends).
  void StoreLastFolder(SettingsProfile& settings) const;

  // The log as it is carried in a saved game: plain text with "\r\n" line ends.
  std::string m_strLog;

 Q_SIGNALS:
  // The player left the start dialog after a game ended: the program ends with this code.
  void exitRequested(int code);
  // A sound of the game ("Sounds\\dump.wav"), to be played while sound is on.
  void soundRequested(const QString& relativePath);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyServicesRule();
  // Lays the screen out for its size: the figures and buttons beside the log in a wide window,
  // above and below it in a narrow one, and the text larger in a large window.
  void Arrange();
  // Each figure's column at least as wide as its usual value and its whole text need.
  void FitFigures();
  void ShowJetOrEndGame();
  // After the screen shows the day: a death ends the game, and the last warning is given.
  void ShowDay(DayState day);
  void ShowLog();
  void EnsureSplash();
  // Shows the History window, made on first use; false when it cannot be had (`why` says why).
  bool ShowHistoryWnd(QString* why);
  void UpdateHistoryWnd();
  void SpeakFigures();
  // A game was read from or written to the file: its folder is the last one used.
  void RememberFolder(const QString& path);

  std::unique_ptr<Ui::CVTrixView> m_ui;
  CVTrixDoc* m_pDoc;
  std::unique_ptr<CGameSession> m_pSession;   // over m_pDoc; none without a document
  std::unique_ptr<CSplashWnd> m_pSplash;
  std::unique_ptr<CCopChaseDlg> m_pChaseDlg;   // up while a chase runs
  QPointer<CHistoryWnd> m_pHistory;   // a separate window, owned by this view once made
  QString m_strLastFolder;   // where a game was last opened from or saved to in this run
  QFont m_baseFont;          // the screen's text at the size the layout was drawn for
  double m_fontScale = 1.0;
  bool m_bWide = false;
  bool m_bArranged = false;
  bool m_bArranging = false;
  bool m_bArrangedShown = false;   // laid out once with the figures shown
};
