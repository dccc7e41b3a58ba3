#pragma once
// The game's settings store. Sections are named as the game names them, with backslashes
// ("Preferences\\Drugs\\Drug0", "HiScores\\3"); each backslash becomes one level of groups, so
// the file holds Preferences/Drugs/Drug0/MinPrice in the INI form QSettings writes
// (IniFile.h), and settings files written by earlier versions of the game read unchanged.
// QtCore only, so a headless tool can use it as well as the screens.
//
// What a caller may rely on:
//  - A write replaces the whole file or nothing: after a failed write (full disk, quota, a
//    file-size limit, permissions) the earlier file is byte-for-byte as it was, and this run's
//    changes hold in memory until a later write lands.
//  - Every write is one transaction under "<file>.lock": the file read afresh, this run's
//    changes put on top, the whole written back. Only the entries this run changed are
//    carried, so two games (or two users sharing a home) never undo each other.
//  - Nothing waits for long: the lock is waited for a few seconds at most, and the caller says
//    how the time passes meanwhile (SetLockWait); a FIFO or device in place of the file or of
//    its lock is never opened, and the file is read only up to kMaxBytes. When the lock cannot
//    be had (something that is not a lock stands in its place, or a holder keeps it), or what
//    stands at the path at start is not a file it can read, the store is read-only for the
//    rest of the run.
//  - The file's name may hold any bytes (vtrix::DecodeFileName); UserFile() keeps them.
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "IniFile.h"
#include "Profile.h"

namespace vtrix {
class FileLock;
}

class SettingsProfile : public Profile {
 public:
  // A settings file larger than this is not the game's: it is not read, and never replaced.
  static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
  // How long a write waits for one other program's hold on the lock (the wait starts again
  // when the lock passes to another program).
  static constexpr int kLockWaitMs = 4000;

  // The user's store of the organisation and application set on the QCoreApplication.
  SettingsProfile();
  // An INI file of the caller's (tests and tools).
  explicit SettingsProfile(const QString& iniFile);
  // Writes what is still unwritten, saying nothing when that fails.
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

  // A value by its key ("MainWindow/place"): text, a number, true/false, a QRect, QSize or
  // QPoint (IniFile.h).
  QVariant Value(const QString& key) const;
  void SetValue(const QString& key, const QVariant& value);

  // The key of an entry: the section's backslashes as group separators, then the entry. Empty
  // parts (a doubled or trailing backslash) are dropped.
  static QString KeyFor(const std::string& section, const std::string& entry);
  // Where the user's store lives for the organisation and application names set now: under
  // $XDG_CONFIG_HOME, else ~/.config, byte for byte.
  static QString UserFile();

  const QString& FileName() const { return m_path; }
  // False when the file was there but could not be read or parsed (the values then read as
  // their fallbacks).
  bool ReadCleanly() const { return m_readCleanly; }

  // Reads the file afresh; this run's unwritten changes stay on top of what it holds.
  void Reload();
  void Refresh() override { Reload(); }

  // Writes this run's changes through to the file now. False when they could not be written:
  // they then hold in memory for this run, and Problem() says why.
  bool Sync();

  // A short transaction: takes the lock, reads the file afresh, lets `change` read and write
  // the store, writes the result and lets go. When the lock cannot be had or the write fails,
  // `change` has still been applied to this run's values, and false comes back.
  bool Transact(const std::function<void(Profile&)>& change) override;

  // After the lock could not be had, or the file could not be read at start: this run writes
  // nothing more.
  bool ReadOnly() const { return m_readOnly; }
  // Why the last write failed, in the system's words.
  const QString& Problem() const { return m_problem; }
  // Whether the player has been told the store is read-only (so they are told only once).
  bool ReadOnlyTold() const { return m_readOnlyTold; }
  void SetReadOnlyTold() { m_readOnlyTold = true; }

  // While another program holds the lock, `pause(ms)` passes the time between two tries (by
  // default the thread sleeps); `over()` follows the last try, whatever its outcome.
  void SetLockWait(std::function<void(int ms)> pause, std::function<void()> over);

 private:
  // This run's changes not yet in the file: a value, or nothing for an entry removed.
  using Changes = QMap<QString, std::optional<QStringList>>;

  bool WriteLocked();
  // The lock, passing the time through m_pause while another program holds it.
  std::unique_ptr<vtrix::FileLock> Lock();
  std::unique_ptr<vtrix::FileLock> WaitForLock(bool* waited);
  QString Folder() const;

  QString m_path;
  vtrix::IniValues m_disk;   // the file as last read or written
  Changes m_changes;
  std::function<void(int ms)> m_pause;
  std::function<void()> m_pauseOver;
  bool m_readCleanly = true;
  bool m_readOnly = false;
  bool m_readOnlyTold = false;
  QString m_problem;
};
