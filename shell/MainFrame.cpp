#include "MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>

#include <algorithm>

#include "Pictures.h"
#include "SettingsProfile.h"
#include "VTrixApp.h"
#include "VTrixView.h"
#include "WindowFit.h"

namespace {

// The window's own rectangle (not its frame's) as it was last left in its normal state, the
// rectangle of its frame then, and whether it was maximised.
const char* const kPlaceKey = "MainWindow/place";
const char* const kFrameKey = "MainWindow/frame";
const char* const kMaximizedKey = "MainWindow/maximized";

QAction* MakeAction(QObject* owner, const char* objectName, const QString& text,
                    const QString& iconName, const QString& tip, const QString& statusTip) {
  auto* action = new QAction(text, owner);
  action->setObjectName(QString::fromLatin1(objectName));
  if (!iconName.isEmpty()) action->setIcon(vtrix::ui::ToolIcon(iconName));
  if (!tip.isEmpty()) action->setToolTip(tip);
  if (!statusTip.isEmpty()) action->setStatusTip(statusTip);
  return action;
}

}  // namespace

CMainFrame::CMainFrame(CVTrixApp& app, CVTrixDoc& doc, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_doc(doc) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowTitle(QStringLiteral("Vantorix"));
  m_pView = new CVTrixView(&m_doc, this);
  setCentralWidget(m_pView);
  connect(m_pView, &CVTrixView::soundRequested, this,
          [this](const QString& sound) { m_app.PlaySoundFile(sound); });

  CreateActions();
  CreateMenus();
  CreateToolBar();
  // Last of the pictures: they are decoded on a second thread while the view is built.
  setWindowIcon(vtrix::ui::ProgramIcon());
  RestoreGeometry();
  // The New dialog's "Exit" ends the program without closing the window: its place is kept
  // all the same, before whoever ends the program hears of it.
  connect(m_pView, &CVTrixView::exitRequested, this, &CMainFrame::StoreGeometry);
  m_pView->OnInitialUpdate();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions() {
  m_actNew = MakeAction(this, "actionNew", tr("&New..."), QStringLiteral("new"),
                        tr("New Game"), tr("Start a new game"));
  m_actNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(m_actNew, &QAction::triggered, m_pView, &CVTrixView::OnNew);

  m_actOpen = MakeAction(this, "actionOpen", tr("&Open..."), QStringLiteral("open"),
                         tr("Open Game"), tr("Opens a previous game"));
  m_actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(m_actOpen, &QAction::triggered, m_pView, &CVTrixView::OnOpen);

  m_actSave = MakeAction(this, "actionSave", tr("&Save..."), QStringLiteral("save"),
                         tr("Save Game"), tr("Saves the current game"));
  m_actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(m_actSave, &QAction::triggered, m_pView, &CVTrixView::OnSave);

  m_actSaveAs = MakeAction(this, "actionSaveAs", tr("Save &As..."), {}, tr("Save As"),
                           tr("Saves the current game with different filename"));
  connect(m_actSaveAs, &QAction::triggered, m_pView, &CVTrixView::OnSaveAs);

  m_actOptions = MakeAction(this, "actionOptions", tr("O&ptions..."), {}, {}, {});
  connect(m_actOptions, &QAction::triggered, this, &CMainFrame::OnOptions);

  m_actExit = MakeAction(this, "actionExit", tr("E&xit"), {}, {}, {});
  m_actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  m_actExit->setMenuRole(QAction::QuitRole);
  connect(m_actExit, &QAction::triggered, this, &QWidget::close);

  m_actHighScores = MakeAction(this, "actionHighScores", tr("&High Scores"), {}, tr("High Scores"),
                               tr("Displays the high scores"));
  connect(m_actHighScores, &QAction::triggered, m_pView, &CVTrixView::OnHighScores);

  m_actHistory = MakeAction(this, "actionHistory", tr("H&istory"), {}, tr("History"),
                            tr("Shows how the game has gone, day by day"));
  connect(m_actHistory, &QAction::triggered, m_pView, &CVTrixView::OnHistory);

  m_actSound = MakeAction(this, "actionSound", tr("&Sound"), {}, tr("Toggle Sound"),
                          tr("Toggles sound on/off"));
  m_actSound->setCheckable(true);
  // The check mark follows the switch; a click flips the switch, which sets the mark.
  connect(m_actSound, &QAction::triggered, this, [this] { m_app.OnSoundToggle(); });

  m_actSoundOn = MakeAction(this, "actionSoundOn", tr("Sound"),
                            QStringLiteral("sound-on"), tr("Sound"),
                            tr("Toggles sound on/off"));
  connect(m_actSoundOn, &QAction::triggered, this, [this] { m_app.OnSoundToggle(); });
  m_actSoundOff = MakeAction(this, "actionSoundOff", tr("Sound"),
                             QStringLiteral("sound-off"), tr("Sound"),
                             tr("Toggles sound on/off"));
  connect(m_actSoundOff, &QAction::triggered, this, [this] { m_app.OnSoundToggle(); });

  m_actAbout = MakeAction(this, "actionAbout", tr("&About VTrix..."),
                          QStringLiteral("about"), tr("About"), {});
  m_actAbout->setMenuRole(QAction::AboutRole);
  connect(m_actAbout, &QAction::triggered, this, &CMainFrame::OnAbout);

  m_actHandbook = MakeAction(this, "actionHandbook", tr("Vantorix &Handbook"), {},
                             tr("Vantorix Handbook"), tr("How to play, every screen and the keys"));
  m_actHandbook->setShortcut(QKeySequence(Qt::Key_F1));
  connect(m_actHandbook, &QAction::triggered, this, &CMainFrame::OnHandbook);
}

void CMainFrame::CreateMenus() {
  m_menuFile = menuBar()->addMenu(tr("&File"));
  m_menuFile->setObjectName(QStringLiteral("menuFile"));
  m_menuFile->addAction(m_actNew);
  m_menuFile->addAction(m_actOpen);
  m_menuFile->addAction(m_actSave);
  m_menuFile->addAction(m_actSaveAs);
  m_menuFile->addSeparator();
  m_menuFile->addAction(m_actOptions);
  m_menuFile->addSeparator();
  m_menuFile->addAction(m_actExit);

  m_menuInfo = menuBar()->addMenu(tr("&Info"));
  m_menuInfo->setObjectName(QStringLiteral("menuInfo"));
  m_menuInfo->addAction(m_actHighScores);
  m_menuInfo->addAction(m_actHistory);
  m_menuInfo->addSeparator();
  m_menuInfo->addAction(m_actSound);
  m_menuInfo->addSeparator();
  m_menuInfo->addAction(m_actAbout);

  m_menuHelp = menuBar()->addMenu(tr("Hel&p"));
  m_menuHelp->setObjectName(QStringLiteral("menuHelp"));
  m_menuHelp->addAction(m_actHandbook);
  // F10 opens the menus from the keyboard, as Alt and each menu's letter do.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  menuKey->setObjectName(QStringLiteral("menuKey"));
  connect(menuKey, &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(m_menuFile->menuAction()); });
  connect(m_menuInfo, &QMenu::aboutToShow, this,
          [this] { m_actSound->setChecked(m_app.m_bPlaySound != 0); });
}

void CMainFrame::CreateToolBar() {
  m_toolBar = addToolBar(tr("Commands"));
  m_toolBar->setObjectName(QStringLiteral("toolBar"));
  m_toolBar->setMovable(false);
  m_toolBar->setFloatable(false);
  m_toolBar->setIconSize(QSize(24, 24));
  m_toolBar->addAction(m_actNew);
  m_toolBar->addAction(m_actOpen);
  m_toolBar->addAction(m_actSave);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_actSoundOn);
  m_toolBar->addAction(m_actSoundOff);
  m_toolBar->addAction(m_actAbout);
}

void CMainFrame::ShowSoundState(int on) {
  m_actSoundOn->setVisible(on != 0);
  m_actSoundOff->setVisible(on == 0);
  m_actSound->setChecked(on != 0);
}

void CMainFrame::RestoreGeometry() {
  auto* settings = dynamic_cast<SettingsProfile*>(&m_app.GetProfile());
  const QRect place = settings ? settings->Value(QLatin1String(kPlaceKey)).toRect() : QRect();
  if (!place.isValid()) {
    resize(FirstSize());
    FitOnScreen(true);
    return;
  }
  // Put back exactly where it was, the window manager's frame round it as it was then: a
  // window that fitted its screen fits it again, and nothing moves it by a frame's width.
  const QRect outer = settings->Value(QLatin1String(kFrameKey)).toRect();
  const QMargins frame = outer.isValid() && outer.contains(place)
                             ? QMargins(place.left() - outer.left(), place.top() - outer.top(),
                                        outer.right() - place.right(), outer.bottom() - place.bottom())
                             : vtrix::ui::FrameAround(*this);
  const QScreen* where = QGuiApplication::screenAt(place.center());
  if (!where) where = screen();
  QRect fitted = place;
  if (where) {
    // A smaller screen, or a larger scale, since: made to fit, on the screen it was on.
    const QRect room = where->availableGeometry().marginsRemoved(frame);
    fitted.setSize(place.size().boundedTo(room.size()).expandedTo(minimumSizeHint().boundedTo(room.size())));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), std::max(room.left(), room.right() + 1 - fitted.width())));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), std::max(room.top(), room.bottom() + 1 - fitted.height())));
  }
  setGeometry(fitted);
  // Maximised as it was left; made normal again it goes back to the place above.
  if (settings->Value(QLatin1String(kMaximizedKey)).toBool())
    setWindowState(windowState() | Qt::WindowMaximized);
}

QSize CMainFrame::FirstSize() const {
  // On a large screen a window wider than high, the figures beside the log; elsewhere a
  // phone-sized game, tall enough for the log and narrow enough to sit aside.
  const QScreen* where = screen();
  const QSize area = where ? where->availableGeometry().size() : QSize();
  if (area.width() >= 1400 && area.height() >= 900) return QSize(960, 680);
  return QSize(420, 560);
}

void CMainFrame::FitOnScreen(bool centre) {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect room = vtrix::ui::RoomFor(*this);
  if (room.isEmpty()) return;
  const QSize fitted = size().boundedTo(room.size()).expandedTo(minimumSizeHint().boundedTo(room.size()));
  // A window that was kept on this screen stays exactly where it was; only one too large for
  // the screen (a smaller screen, a larger scale since) is made to fit.
  if (!centre && fitted == size()) return;
  QRect client(geometry().topLeft(), fitted);
  if (centre) client.moveCenter(room.center());
  client.moveLeft(std::clamp(client.left(), room.left(), std::max(room.left(), room.right() + 1 - fitted.width())));
  client.moveTop(std::clamp(client.top(), room.top(), std::max(room.top(), room.bottom() + 1 - fitted.height())));
  setGeometry(client);
}
void CMainFrame::StoreGeometry() {
  // Kept quietly: a window's place is not worth a message at the moment the player quits.
  auto* settings = dynamic_cast<SettingsProfile*>(&m_app.GetProfile());
  if (settings == nullptr || settings->ReadOnly()) return;
  const bool maximized = isMaximized();
  const bool normal = !maximized && !isFullScreen() && !isMinimized();
  settings->SetValue(QLatin1String(kPlaceKey), normal ? geometry() : normalGeometry());
  if (normal && isVisible()) settings->SetValue(QLatin1String(kFrameKey), frameGeometry());
  settings->SetValue(QLatin1String(kMaximizedKey), maximized);
  m_pView->StoreLastFolder(*settings);
  settings->Sync();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The close box and Ctrl+Q: a game in progress is saved or given up first, or the window
  // stays as it was.
  if (!m_pView->MayLeaveGame()) {
    event->ignore();
    return;
  }
  StoreGeometry();
  QMainWindow::closeEvent(event);
}
