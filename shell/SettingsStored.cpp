#include "SettingsStored.h"

#include <QDir>
#include <QSettings>

#include "Modal.h"
#include "SettingsProfile.h"

namespace vtrix::ui {

bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr || settings->Sync()) return true;
  ShowMessage(parent, QStringLiteral("The settings file \"%1\" cannot be written.\n%2")
                          .arg(QDir::toNativeSeparators(settings->Settings().fileName()),
                               whatIsLost));
  return false;
}

}  // namespace vtrix::ui
