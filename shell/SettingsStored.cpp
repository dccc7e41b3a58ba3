#include "SettingsStored.h"

#include <QDir>

#include "Modal.h"
#include "SettingsProfile.h"

namespace vtrix::ui {

void TellSettingsNotStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr) return;
  if (settings->ReadOnly()) {
    if (settings->ReadOnlyTold()) return;
    settings->SetReadOnlyTold();
  }
  ShowMessage(parent, QStringLiteral("The settings file \"%1\" cannot be written.\n%2")
                          .arg(QDir::toNativeSeparators(settings->FileName()), whatIsLost));
}

bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost) {
  auto* settings = dynamic_cast<SettingsProfile*>(profile);
  if (settings == nullptr || settings->Sync()) return true;
  TellSettingsNotStored(profile, parent, whatIsLost);
  return false;
}

}  // namespace vtrix::ui
