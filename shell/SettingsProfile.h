#pragma once
// The game's settings store over QSettings. Sections are named as the game names them, with
// backslashes ("Preferences\\Drugs\\Drug0", "HiScores\\3"); each backslash becomes one level
// of QSettings groups, so the native store holds Preferences/Drugs/Drug0/MinPrice. QtCore only,
// so a headless tool can use it as well as the screens.
#include <QString>

#include <memory>

#include "Profile.h"

class QSettings;

class SettingsProfile : public Profile {
 public:
  // The user's store of the organisation and application set on the QCoreApplication.
  SettingsProfile();
  // An INI file of the caller's (tests and tools).
  explicit SettingsProfile(const QString& iniFile);
  ~SettingsProfile() override;
  SettingsProfile(const SettingsProfile&) = delete;
  SettingsProfile& operator=(const SettingsProfile&) = delete;

  int ReadInt(const std::string& section, const std::string& entry, int fallback) override;
  std::string ReadString(const std::string& section, const std::string& entry,
                         const std::string& fallback) override;
  void WriteInt(const std::string& section, const std::string& entry, int value) override;
  void WriteString(const std::string& section, const std::string& entry,
                   const std::string& value) override;
  void DeleteValue(const std::string& section, const std::string& entry) override;

  // The QSettings key of an entry: the section's backslashes as group separators, then the
  // entry. Empty parts (a doubled or trailing backslash) are dropped.
  static QString KeyFor(const std::string& section, const std::string& entry);

  // Writes every change through to the store now. False when the store cannot be written (a
  // read-only file or folder, no room left): the values then hold in memory for this run only.
  bool Sync();

  QSettings& Settings() { return *m_settings; }

 private:
  std::unique_ptr<QSettings> m_settings;
};
