#include "SettingsProfile.h"

#include <QSettings>
#include <QStringList>

SettingsProfile::SettingsProfile() : m_settings(std::make_unique<QSettings>()) {}

SettingsProfile::SettingsProfile(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

SettingsProfile::~SettingsProfile() = default;

QString SettingsProfile::KeyFor(const std::string& section, const std::string& entry) {
  QStringList parts = QString::fromStdString(section).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  parts.append(QString::fromStdString(entry));
  return parts.join(QLatin1Char('/'));
}

int SettingsProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const QVariant value = m_settings->value(KeyFor(section, entry));
  if (!value.isValid()) return fallback;
  bool ok = false;
  // A hand-edited store may hold text: only a whole number that fits counts.
  const int number = value.toString().trimmed().toInt(&ok);
  return ok ? number : fallback;
}

std::string SettingsProfile::ReadString(const std::string& section, const std::string& entry,
                                        const std::string& fallback) {
  const QVariant value = m_settings->value(KeyFor(section, entry));
  if (!value.isValid()) return fallback;
  return value.toString().toStdString();
}

void SettingsProfile::WriteInt(const std::string& section, const std::string& entry, int value) {
  m_settings->setValue(KeyFor(section, entry), value);
}

void SettingsProfile::WriteString(const std::string& section, const std::string& entry,
                                  const std::string& value) {
  m_settings->setValue(KeyFor(section, entry), QString::fromStdString(value));
}

void SettingsProfile::DeleteValue(const std::string& section, const std::string& entry) {
  m_settings->remove(KeyFor(section, entry));
}

bool SettingsProfile::Sync() {
  m_settings->sync();
  // status() keeps the first error QSettings met: a file that could not be parsed when it was
  // read stays at FormatError and would hide a later failure to write, so writability is
  // asked as well.
  return m_settings->status() != QSettings::AccessError && m_settings->isWritable();
}
