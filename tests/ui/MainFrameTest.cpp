// The main window: its menus and tool bar, and the sound switch they carry.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include "ScreenFixture.h"
#include "Sound.h"

namespace vtrix_ui_test {
namespace {

using MainWindow = Screen;

// Flattens a menu into the texts of its actions, with "-" for each separator, so one QStringList
// comparison checks the items, their order and where the separators fall. Mnemonic ampersands stay
// in the texts.
QStringList Items(QMenu* menu) {
  QStringList items;
  for (QAction* a : menu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return items;
}

TEST_F(MainWindow, CarriesTheMenusAndShortcuts) {
  EXPECT_EQ(frame.windowTitle(), "Vantorix");
  const QList<QAction*> menus = frame.menuBar()->actions();
  // Asserted rather than expected, so indexing menus[0] to menus[2] below never runs past the end.
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Info");
  EXPECT_EQ(menus[2]->text(), "Hel&p");
  EXPECT_EQ(Items(frame.m_menuFile),
            QStringList({"&New...", "&Open...", "&Save...", "Save &As...", "-", "O&ptions...", "-", "E&xit"}));
  EXPECT_EQ(Items(frame.m_menuInfo),
            QStringList({"&High Scores", "H&istory", "-", "&Sound", "-", "&About VTrix..."}));
  EXPECT_EQ(Items(frame.m_menuHelp), QStringList({"Vantorix &Handbook"}));
  EXPECT_EQ(frame.m_actHandbook->shortcut(), QKeySequence(QStringLiteral("F1")));
  EXPECT_EQ(frame.m_actNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  EXPECT_EQ(frame.m_actOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(frame.m_actSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(frame.m_actExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  EXPECT_EQ(frame.m_actNew->toolTip(), "New Game");
  EXPECT_EQ(frame.m_actOpen->toolTip(), "Open Game");
  EXPECT_EQ(frame.m_actSave->toolTip(), "Save Game");
  EXPECT_EQ(frame.m_actSoundOn->toolTip(), "Sound");
  EXPECT_EQ(frame.m_actAbout->toolTip(), "About");
}

// The tool bar's visible buttons, in order.
QList<QAction*> VisibleTools(QToolBar* bar) {
  QList<QAction*> shown;
  for (QAction* a : bar->actions()) {
    if (a->isVisible()) shown << a;
  }
  return shown;
}

TEST_F(MainWindow, TheSoundSwitchIsSavedAndShownOnTheToolBar) {
  // A profile without the entry starts with sound on.
  EXPECT_EQ(app.m_bPlaySound, 1);
  // The menu is never opened here, so the test emits aboutToShow itself. Each check of m_actSound
  // after an emission expects the check mark to have caught up with the current sound setting.
  Q_EMIT frame.m_menuInfo->aboutToShow();
  EXPECT_TRUE(frame.m_actSound->isChecked());
  // Only one of the two sound buttons is visible at a time: SoundOn while sound plays, SoundOff
  // while it is off.
  EXPECT_TRUE(VisibleTools(frame.m_toolBar).contains(frame.m_actSoundOn));
  EXPECT_FALSE(VisibleTools(frame.m_toolBar).contains(frame.m_actSoundOff));

  std::vector<QString> heard;
  // The observer records the name of every sound asked to play. It captures heard by reference, so
  // it is cleared at the end of the test, before heard goes out of scope.
  vtrix::ui::SetSoundObserver([&](const QString& sound) { heard.push_back(sound); });

  // Triggering the "on" button switches sound off. PlaySound is read back twice: through ReadInt,
  // where -1 would mean the entry is missing, and through the "Preferences/PlaySound" key, which
  // is the same entry.
  frame.m_actSoundOn->trigger();
  EXPECT_EQ(m_profile.ReadInt("Preferences", "PlaySound", -1), 0);
  EXPECT_EQ(m_profile.Value(QStringLiteral("Preferences/PlaySound")).toInt(), 0);
  Q_EMIT frame.m_menuInfo->aboutToShow();
  EXPECT_FALSE(frame.m_actSound->isChecked());
  const QList<QAction*> off = VisibleTools(frame.m_toolBar);
  EXPECT_FALSE(off.contains(frame.m_actSoundOn));
  EXPECT_TRUE(off.contains(frame.m_actSoundOff));
  // With sound off, PlaySoundFile must reach no observer at all.
  app.PlaySoundFile(vtrix::ui::GameSound::Store);
  EXPECT_TRUE(heard.empty()) << "nothing plays with sound off";

  frame.m_actSoundOff->trigger();
  EXPECT_EQ(m_profile.ReadInt("Preferences", "PlaySound", -1), 1);
  Q_EMIT frame.m_menuInfo->aboutToShow();
  EXPECT_TRUE(frame.m_actSound->isChecked());
  EXPECT_TRUE(VisibleTools(frame.m_toolBar).contains(frame.m_actSoundOn));
  EXPECT_FALSE(VisibleTools(frame.m_toolBar).contains(frame.m_actSoundOff));
  app.PlaySoundFile(vtrix::ui::GameSound::Store);
  // The observer hears the relative file name with a backslash separator, not the GameSound value.
  EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("Sounds\\Store.wav")});

  // The menu item is the same switch.
  frame.m_actSound->trigger();
  EXPECT_EQ(m_profile.ReadInt("Preferences", "PlaySound", -1), 0);
  // Clears the observer so nothing calls a lambda holding a reference to the destroyed heard.
  vtrix::ui::SetSoundObserver(nullptr);
}

TEST_F(MainWindow, TheToolBarHoldsFiveButtonsAtATime) {
  // At start sound is on, so the visible set holds SoundOn and not SoundOff. Separators are
  // dropped so only the buttons are compared.
  const QList<QAction*> shown = VisibleTools(frame.m_toolBar);
  QList<QAction*> buttons;
  for (QAction* a : shown) {
    if (!a->isSeparator()) buttons << a;
  }
  EXPECT_EQ(buttons, (QList<QAction*>{frame.m_actNew, frame.m_actOpen, frame.m_actSave,
                                      frame.m_actSoundOn, frame.m_actAbout}));
}

// Written in QSettings "group/key" form. It names the same entry that DeleteValue("MainWindow",
// "place") removes through the profile.
const char kPlaceKey[] = "MainWindow/place";

// The close box, Ctrl+Q and the start dialog's "Exit" all keep the window's size and place.
TEST_F(MainWindow, EveryWayOutKeepsTheWindowsPlace) {
  // Keeps each close of the frame from quitting the application, so all three ways can run in one
  // test. It is switched back on at the end.
  QApplication::setQuitOnLastWindowClosed(false);
  const std::function<void()> ways[] = {
      [this] { frame.close(); },
      [this] { frame.m_actExit->trigger(); },
      [this] {
        // The third way goes through the start dialog. Its second button is clicked and exitCode
        // must come out as 1.
        doc.m_bGameOver = 1;   // after a game has ended the start dialog offers "Exit"
        OnDialog("CNewGameDlg", [](QDialog& d) {
          Click(d, "cancelButton");
          return d.result();
        });
        view.OnNew();
        EXPECT_EQ(exitCode, 1);
      },
  };
  // The width grows by one on each pass (401, 402, 403), so each way must save the width it saw
  // itself, not one left by an earlier pass. The stored place is deleted before each pass for the
  // same reason.
  int width = 400;
  for (const auto& leave : ways) {
    SCOPED_TRACE(width);
    m_profile.DeleteValue("MainWindow", "place");
    frame.show();
    frame.resize(++width, 450);
    leave();
    EXPECT_EQ(m_profile.Value(QLatin1String(kPlaceKey)).toRect().width(), width);
  }
  QApplication::setQuitOnLastWindowClosed(true);
}

// A main window of its own, started over a settings file of its own as the program starts,
// with the window's place remembered there when given.
struct Started {
  // remembered is set by Remember(dir, place). This relies on member order: dir is declared before
  // remembered and profile, and app is declared last, so the program starts over a settings file
  // that already holds the place.
  explicit Started(const QRect& place = {}) : remembered(Remember(dir, place)) {}
  static bool Remember(const QTemporaryDir& dir, const QRect& place) {
    // A null rect (the default argument) writes nothing and reports false. A test that needs a
    // remembered place asserts remembered.
    if (place.isNull()) return false;
    QSettings file(dir.filePath(QStringLiteral("vantorix.ini")), QSettings::IniFormat);
    file.setValue(QLatin1String(kPlaceKey), place);
    // sync flushes the file before profile opens it. status() is NoError only if the write
    // succeeded.
    file.sync();
    return file.status() == QSettings::NoError;
  }

  QTemporaryDir dir;
  bool remembered;
  SettingsProfile profile{dir.filePath(QStringLiteral("vantorix.ini"))};
  // Declared before app, so it is destroyed after app.
  vtrix::ui::ScopedModalResponder answers{vtrix::ui::ModalResponder{}};
  CVTrixApp app{profile};
};

// The screen's available geometry, the area left free of task bars and docks.
QRect Area(QWidget& window) { return window.screen()->availableGeometry(); }

TEST(MainWindowPlace, AFirstStartIsCentredOnTheScreenAndItsBoxesOnIt) {
  Started started;
  CMainFrame& frame = started.app.MainFrame();
  frame.show();
  QApplication::processEvents();
  const QRect area = Area(frame);
  EXPECT_TRUE(area.contains(frame.frameGeometry()));
  const QPoint off = frame.frameGeometry().center() - area.center();
  // A tolerance of 40 allows for window decorations. For example, an offset of (12, -20) has
  // length 32 and passes.
  EXPECT_LE(off.manhattanLength(), 40) << "off the centre by " << off.x() << "," << off.y();

  // A box the screen raises (here the warning of a game opened on its next-to-last day).
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vantorix"),
                  QStringLiteral("You have only one day left!"), QMessageBox::Ok,
                  &started.app.View());
  box.show();
  QApplication::processEvents();
  // The box is parented to the view, so it must centre on the main window, not merely on the
  // screen.
  const QPoint boxOff = box.frameGeometry().center() - frame.frameGeometry().center();
  EXPECT_LE(boxOff.manhattanLength(), 40) << "off the window by " << boxOff.x() << "," << boxOff.y();
}

TEST(MainWindowPlace, ARememberedPlaceOffTheScreenIsBroughtBackWhole) {
  // This place starts left of and below the origin and is 6000x5000. The frame must still end up
  // wholly inside the available area, so it has to be moved back, and shrunk wherever the screen
  // is smaller.
  const QRect huge(QPoint(-2000, 3000), QSize(6000, 5000));
  Started started(huge);
  ASSERT_TRUE(started.remembered);
  // The profile reads back exactly what Remember wrote, so the frame starts from that off-screen
  // place.
  ASSERT_EQ(started.profile.Value(QLatin1String(kPlaceKey)).toRect(), huge);
  CMainFrame& frame = started.app.MainFrame();
  frame.show();
  QApplication::processEvents();
  EXPECT_TRUE(Area(frame).contains(frame.frameGeometry()))
      << frame.frameGeometry().x() << "," << frame.frameGeometry().y() << " "
      << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
}

// Captions are the windows' own texts ("Dropping Hashish"): the program pins no display name,
// which the desktop would append to every one of them.
TEST(ProgramName, NothingIsAppendedToTheCaptions) {
  // The current names are saved so they can be restored before the expectation. That way a failure
  // leaves no changed names behind for later tests.
  const QString organisation = QCoreApplication::organizationName();
  const QString name = QCoreApplication::applicationName();
  NameApplication();
  QCoreApplication::setApplicationName(QStringLiteral("any other name"));
  // Qt's display name follows the application name unless one is set. So if NameApplication pinned
  // a display name, this read would not be "any other name".
  const QString display = QGuiApplication::applicationDisplayName();
  QCoreApplication::setOrganizationName(organisation);
  QCoreApplication::setApplicationName(name);
  EXPECT_EQ(display, "any other name") << "a display name is pinned to the captions";
}

}  // namespace
}  // namespace vtrix_ui_test

