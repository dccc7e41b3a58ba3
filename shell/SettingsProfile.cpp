#include "SettingsProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "FileLock.h"
#include "SafeFile.h"
#include "UserFolders.h"

namespace {

// The settings file's bytes, whole: only a regular file, never waited on, at most maxBytes.
bool ReadSettingsFile(const QString& path, qint64 maxBytes, QByteArray* data, QString* error) {
  return vtrix::ReadRegularFile(path, maxBytes, data, error);
}

// Replaces the settings file all or nothing, keeping its permissions.
bool ReplaceSettingsFile(const QString& path, const QByteArray& data, QString* error) {
  return vtrix::ReplaceFile(path, data, error);
}

// The scratch copies QSettings parses and formats. Written as carefully as the file itself: a
// short write must not pass for the settings, and a file-size limit must not end the game.
bool WriteScratchFile(const QString& path, const QByteArray& data, QString* error) {
  return vtrix::ReplaceFile(path, data, error, 0600);
}

// Values as the file gives them back: a number written is read as its text.
bool SameValue(const QVariant& a, const QVariant& b) {
  if (a.typeId() == b.typeId()) return a == b;
  return a.toString() == b.toString();
}

}  // namespace

SettingsProfile::SettingsProfile() : SettingsProfile(UserFile()) {}

SettingsProfile::SettingsProfile(const QString& iniFile) : m_path(iniFile) {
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
  if (changed != m_changes.constEnd()) return changed->value_or(QVariant());
  return m_disk.value(key);
}

void SettingsProfile::SetValue(const QString& key, const QVariant& value) {
  m_changes.insert(key, value);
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

QString SettingsProfile::NewScratchFile() {
  if (!m_scratch) m_scratch = std::make_unique<QTemporaryDir>();
  if (!m_scratch->isValid()) return {};
  return m_scratch->filePath(QStringLiteral("%1.ini").arg(++m_scratchCount));
}

// QSettings parses the text from a scratch file of its own name, so no cache of an earlier
// parse can stand in for it.
bool SettingsProfile::Parse(const QByteArray& text, QMap<QString, QVariant>* values, bool* clean) {
  values->clear();
  *clean = true;
  if (text.isEmpty()) return true;
  const QString scratch = NewScratchFile();
  QString error;
  if (scratch.isEmpty() || !WriteScratchFile(scratch, text, &error)) return false;
  {
    QSettings parsed(scratch, QSettings::IniFormat);
    *clean = parsed.status() == QSettings::NoError;
    for (const QString& key : parsed.allKeys()) values->insert(key, parsed.value(key));
  }
  QFile::remove(scratch);
  return true;
}

void SettingsProfile::Reload() {
  m_readCleanly = true;
  if (!vtrix::Exists(m_path)) {
    m_disk.clear();
    return;
  }
  QByteArray text;
  QString error;
  if (!ReadSettingsFile(m_path, kMaxBytes, &text, &error)) {
    m_readCleanly = false;
    m_problem = error;
    m_disk.clear();
    return;
  }
  bool clean = true;
  if (!Parse(text, &m_disk, &clean)) m_readCleanly = false;
  else m_readCleanly = clean;
}

std::unique_ptr<vtrix::FileLock> SettingsProfile::Lock() {
  if (!vtrix::MakeFolders(Folder())) {
    m_problem = QStringLiteral("Its folder cannot be made.");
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
        m_problem = QStringLiteral("Its lock file \"%1.lock\" cannot be made. %2").arg(m_path, lock->Why());
        return nullptr;
      case vtrix::FileLock::State::NotALock:
        m_problem = QStringLiteral("Its lock file \"%1.lock\" is in the way. %2").arg(m_path, lock->Why());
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
      m_problem = QStringLiteral("Another program holds its lock file \"%1.lock\".").arg(m_path);
      m_readOnly = true;
      return nullptr;
    }
    QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
  }
}

// Under the lock: the file afresh, this run's changes on top, the whole written back.
bool SettingsProfile::WriteLocked() {
  QByteArray text;
  if (vtrix::Exists(m_path)) {
    if (!ReadSettingsFile(m_path, kMaxBytes, &text, &m_problem)) return false;
  }
  const QString scratch = NewScratchFile();
  if (scratch.isEmpty()) {
    m_problem = QStringLiteral("No scratch folder can be made.");
    return false;
  }
  if (!WriteScratchFile(scratch, text, &m_problem)) return false;
  QMap<QString, QVariant> expected;
  {
    QSettings edit(scratch, QSettings::IniFormat);
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
      if (it->has_value()) edit.setValue(it.key(), **it);
      else edit.remove(it.key());
    }
    edit.sync();
    if (edit.status() == QSettings::AccessError) {
      m_problem = QStringLiteral("It cannot be formatted in the scratch folder.");
      return false;
    }
    for (const QString& key : edit.allKeys()) expected.insert(key, edit.value(key));
  }
  QFile formatted(scratch);
  if (!formatted.open(QIODevice::ReadOnly)) {
    m_problem = formatted.errorString();
    return false;
  }
  const QByteArray out = formatted.readAll();
  formatted.close();
  QFile::remove(scratch);

  // QSettings' own write can claim success after its last buffered write failed: the text is
  // only trusted when it reads back to every key, ending on a whole line.
  QMap<QString, QVariant> readBack;
  bool clean = true;
  if (!Parse(out, &readBack, &clean) || readBack.keys() != expected.keys() ||
      (!out.isEmpty() && !out.endsWith('\n'))) {
    m_problem = QStringLiteral("It cannot be formatted in the scratch folder.");
    return false;
  }
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    if (!SameValue(it.value(), readBack.value(it.key()))) {
      m_problem = QStringLiteral("It cannot be formatted in the scratch folder.");
      return false;
    }
  }
  if (out != text && !ReplaceSettingsFile(m_path, out, &m_problem)) return false;
  m_disk = readBack;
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
