#include "SettingsProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include "FileLock.h"
#include "SafeFile.h"
#include "UserFolders.h"

SettingsProfile::SettingsProfile() : SettingsProfile(UserFile()) {}

SettingsProfile::SettingsProfile(const QString& iniFile)
    : m_path(iniFile), m_pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {
  Reload();
  // Something that is not a settings file stands there (a FIFO, a device, a folder, a file too
  // large or unreadable): it is never replaced, and the run says so once.
  if (!m_problem.isEmpty()) m_readOnly = true;
}

SettingsProfile::~SettingsProfile() {
  if (!m_changes.isEmpty() && !m_readOnly) Sync();
}

QString SettingsProfile::UserFile() {
  return vtrix::UserConfigHome() + QLatin1Char('/') + QCoreApplication::organizationName() +
         QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString SettingsProfile::Folder() const {
  const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QStringLiteral(".") : m_path.left(qMax<qsizetype>(slash, 1));
}

QString SettingsProfile::KeyFor(const std::string& section, const std::string& entry) {
  QStringList parts = QString::fromStdString(section).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  parts.append(QString::fromStdString(entry));
  return parts.join(QLatin1Char('/'));
}

QVariant SettingsProfile::Value(const QString& key) const {
  const auto changed = m_changes.constFind(key);
  if (changed != m_changes.constEnd()) return *changed ? vtrix::IniToVariant(**changed) : QVariant();
  const auto stored = m_disk.constFind(key);
  return stored != m_disk.constEnd() ? vtrix::IniToVariant(*stored) : QVariant();
}

void SettingsProfile::SetValue(const QString& key, const QVariant& value) {
  m_changes.insert(key, vtrix::IniFromVariant(value));
}

void SettingsProfile::SetLockWait(std::function<void(int ms)> pause, std::function<void()> over) {
  m_pause = std::move(pause);
  m_pauseOver = std::move(over);
}

int SettingsProfile::ReadInt(const std::string& section, const std::string& entry, int fallback) {
  const QVariant value = Value(KeyFor(section, entry));
  if (!value.isValid()) return fallback;
  bool ok = false;
  // A hand-edited store may hold text: only a whole number that fits counts.
  const int number = value.toString().trimmed().toInt(&ok);
  return ok ? number : fallback;
}

std::string SettingsProfile::ReadString(const std::string& section, const std::string& entry,
                                        const std::string& fallback) {
  const QVariant value = Value(KeyFor(section, entry));
  if (!value.isValid()) return fallback;
  return value.toString().toStdString();
}

void SettingsProfile::WriteInt(const std::string& section, const std::string& entry, int value) {
  SetValue(KeyFor(section, entry), value);
}

void SettingsProfile::WriteString(const std::string& section, const std::string& entry,
                                  const std::string& value) {
  SetValue(KeyFor(section, entry), QString::fromStdString(value));
}

void SettingsProfile::DeleteValue(const std::string& section, const std::string& entry) {
  m_changes.insert(KeyFor(section, entry), std::nullopt);
}

void SettingsProfile::Reload() {
  m_readCleanly = true;
  if (!vtrix::Exists(m_path)) {
    m_disk.clear();
    return;
  }
  QByteArray text;
  QString error;
  if (!vtrix::ReadRegularFile(m_path, kMaxBytes, &text, &error)) {
    m_readCleanly = false;
    m_problem = error;
    m_disk.clear();
    return;
  }
  m_readCleanly = vtrix::ParseIni(text, &m_disk);
}

std::unique_ptr<vtrix::FileLock> SettingsProfile::Lock() {
  bool waited = false;
  std::unique_ptr<vtrix::FileLock> lock = WaitForLock(&waited);
  if (waited && m_pauseOver) m_pauseOver();
  return lock;
}

std::unique_ptr<vtrix::FileLock> SettingsProfile::WaitForLock(bool* waited) {
  if (!vtrix::MakeFolders(Folder())) {
    m_problem = QCoreApplication::translate("SettingsProfile", "Its folder cannot be made.");
    return nullptr;
  }
  auto lock = std::make_unique<vtrix::FileLock>(m_path + QStringLiteral(".lock"));
  // Polled: games ending at the same moment each hold the lock for a few milliseconds. The
  // wait is for one holder: while the lock passes from game to game the queue is moving,
  // however long it is and however slow the disk, and only a holder that keeps it for
  // kLockWaitMs is given up on. What is not a lock at all (a folder, a FIFO) is never waited on.
  QDeadlineTimer deadline(kLockWaitMs);
  QString holder;
  while (true) {
    switch (lock->TryLock()) {
      case vtrix::FileLock::State::Locked:
        return lock;
      case vtrix::FileLock::State::Failed:
        m_problem = QCoreApplication::translate("SettingsProfile", "Its lock file \"%1.lock\" cannot be made. %2").arg(m_path, lock->Why());
        return nullptr;
      case vtrix::FileLock::State::NotALock:
        m_problem = QCoreApplication::translate("SettingsProfile", "Its lock file \"%1.lock\" is in the way. %2").arg(m_path, lock->Why());
        m_readOnly = true;
        return nullptr;
      case vtrix::FileLock::State::HeldHere:
      case vtrix::FileLock::State::HeldElsewhere:
        break;
    }
    if (lock->Holder() != holder) {
      holder = lock->Holder();
      deadline.setRemainingTime(kLockWaitMs);
    }
    if (deadline.hasExpired()) {
      m_problem = QCoreApplication::translate("SettingsProfile", "Another program holds its lock file \"%1.lock\".").arg(m_path);
      m_readOnly = true;
      return nullptr;
    }
    *waited = true;
    m_pause(2 + QRandomGenerator::global()->bounded(10));
  }
}

// Under the lock: the file afresh, this run's changes on top, the whole written back.
bool SettingsProfile::WriteLocked() {
  QByteArray text;
  if (vtrix::Exists(m_path) && !vtrix::ReadRegularFile(m_path, kMaxBytes, &text, &m_problem)) return false;
  vtrix::IniValues values;
  vtrix::ParseIni(text, &values);
  for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
    if (*it) values.insert(it.key(), **it);
    else values.remove(it.key());
  }
  const QByteArray out = vtrix::FormatIni(values);
  if (out != text && !vtrix::ReplaceFile(m_path, out, &m_problem)) return false;
  m_disk = values;
  m_changes.clear();
  m_problem.clear();
  return true;
}

bool SettingsProfile::Sync() {
  if (m_readOnly) return false;
  if (m_changes.isEmpty()) return true;
  const std::unique_ptr<vtrix::FileLock> lock = Lock();
  return lock && WriteLocked();
}

bool SettingsProfile::Transact(const std::function<void(Profile&)>& change) {
  std::unique_ptr<vtrix::FileLock> lock;
  if (!m_readOnly) lock = Lock();
  if (lock) Reload();
  change(*this);
  return lock && WriteLocked();
}
