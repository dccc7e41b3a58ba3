#pragma once
// The main window: the File, Info and Help menus, the tool bar with its two speaker buttons (one
// shown at a time, by the sound switch) and the main screen filling the rest.
#include <QMainWindow>

class CVTrixApp;
class CVTrixDoc;
class CVTrixView;
class QAction;
class QMenu;
class QToolBar;
namespace vtrix::ui {
class HandbookWnd;
}

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  CMainFrame(CVTrixApp& app, CVTrixDoc& doc, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CVTrixView& View() { return *m_pView; }
  // The document every dialog works on.
  CVTrixDoc* GetActiveDocument() { return &m_doc; }

  // Shows the speaker while sound is on and the crossed speaker while it is off.
  void ShowSoundState(int on);

  // File "Options..." and Info "About VTrix..." (the sheets live in their own files).
  void OnOptions();
  void OnAbout();
  // Help "Vantorix Handbook" (F1): one window, made when first wanted.
  void OnHandbook();

  // Keeps the window's size and place, and the last folder a game was opened from or saved
  // to, for the next start; every way out of the program does.
  void StoreGeometry();

  QAction* m_actNew = nullptr;
  QAction* m_actOpen = nullptr;
  QAction* m_actSave = nullptr;
  QAction* m_actSaveAs = nullptr;
  QAction* m_actOptions = nullptr;
  QAction* m_actExit = nullptr;
  QAction* m_actHighScores = nullptr;
  QAction* m_actHistory = nullptr;
  QAction* m_actSound = nullptr;      // the Info menu's item, with its check mark
  QAction* m_actSoundOn = nullptr;    // tool bar: the speaker, shown while sound is on
  QAction* m_actSoundOff = nullptr;   // tool bar: the crossed speaker, shown while it is off
  QAction* m_actAbout = nullptr;
  QAction* m_actHandbook = nullptr;
  QMenu* m_menuFile = nullptr;
  QMenu* m_menuInfo = nullptr;
  QMenu* m_menuHelp = nullptr;
  QToolBar* m_toolBar = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void RestoreGeometry();
  // The window's size at a first start, for the screen it opens on.
  QSize FirstSize() const;
  // Keeps the window within the screen's available area, its frame counted in, shrunk where
  // it must be; centred there when asked (a first start, or a remembered place that could not
  // be read).
  void FitOnScreen(bool centre);

  CVTrixApp& m_app;
  CVTrixDoc& m_doc;
  CVTrixView* m_pView = nullptr;   // owned as the central widget
  vtrix::ui::HandbookWnd* m_pHandbook = nullptr;   // a child window, once opened
};
