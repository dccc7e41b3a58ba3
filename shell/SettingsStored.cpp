/*
 * Tells the player when a settings write did not reach the disk, and keeps the windows alive while
 * a write waits for the settings lock. ConfirmSettingsStored syncs through SettingsProfile and
 * passes a failure to TellSettingsNotStored for the message. WaitWithTheWindowsAlive gives the
 * store two callbacks that share one CloseHeld: the first pause creates it and sets the wait
 * cursor, and the closing call removes both.
 */
#include "SettingsStored.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <memory>

#include "Modal.h"
#include "SettingsProfile.h"

namespace vtrix::ui {

void TellSettingsNotStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  // Any other Profile has no file to report on, so nothing is said.
  if (settings == nullptr) return;
  if (settings->ReadOnly()) {
    // Only the read-only state is told once per run; any other failed write is reported every
    // time.
    if (settings->ReadOnlyTold()) return;
    settings->SetReadOnlyTold();
  }
  ShowMessage(parent, QCoreApplication::translate("vtrix::ui::SettingsStored",
                                                 "The settings file \"%1\" cannot be written.\n%2")
                          .arg(QDir::toNativeSeparators(settings->FileName()), whatIsLost));
}

bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr || settings->Sync()) return true;
  TellSettingsNotStored(profile, parent, whatIsLost);
  return false;
}

namespace {

// Keeps the close box from acting while it stands.
class CloseHeld : public QObject {
 public:
  CloseHeld() { qApp->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // Filtering on the application sees every Close event, so ignoring it and returning true stops
    // any window from closing.
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

void WaitWithTheWindowsAlive(SettingsProfile& settings) {
  // The shared holder lets both callbacks see the same CloseHeld; when no pause ran, the closing
  // call finds it empty and leaves the cursor alone.
  auto held = std::make_shared<std::unique_ptr<CloseHeld>>();
  settings.SetLockWait(
      [held](int ms) {
        if (!*held) {
          *held = std::make_unique<CloseHeld>();
          QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
        QEventLoop pause;
        QTimer::singleShot(ms, &pause, &QEventLoop::quit);
        // Another start of the game and a signal to end it are heard once the wait is over.
        pause.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
      },
      [held] {
        if (!*held) return;
        held->reset();
        QGuiApplication::restoreOverrideCursor();
      });
}

}  // namespace vtrix::ui
