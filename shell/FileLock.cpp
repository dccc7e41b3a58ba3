#include "FileLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SafeFile.h"

namespace vtrix {

namespace {

QString Reason(int err) {
  const QString text = qt_error_string(err);
  return text.isEmpty() ? QCoreApplication::translate("vtrix::FileLock", "Error %1").arg(err) : text;
}

QString KindOf(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return QCoreApplication::translate("vtrix::FileLock", "a symbolic link");
  if (S_ISDIR(st.st_mode)) return QCoreApplication::translate("vtrix::FileLock", "a folder");
  if (S_ISFIFO(st.st_mode)) return QCoreApplication::translate("vtrix::FileLock", "a pipe");
  if (S_ISSOCK(st.st_mode)) return QCoreApplication::translate("vtrix::FileLock", "a socket");
  return QCoreApplication::translate("vtrix::FileLock", "a device");
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray ProcessName(qint64 pid) {
  QByteArray target(4096, Qt::Uninitialized);
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  const ssize_t n = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
  if (n <= 0) return {};
  target.truncate(n);
  if (target.endsWith(" (deleted)")) target.chop(10);
  return target.mid(target.lastIndexOf('/') + 1);
}

// The lines a lock file holds, as QLockFile writes them: pid, program, host name, machine id,
// boot id.
QByteArray OwnContents() {
  const qint64 pid = QCoreApplication::applicationPid();
  return QByteArray::number(pid) + '\n' + ProcessName(pid) + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += n;
  }
  return true;
}

qint64 AgeMs(const struct stat& st) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<qint64>(now.tv_sec) - st.st_mtim.tv_sec) * 1000 +
         (static_cast<qint64>(now.tv_nsec) - st.st_mtim.tv_nsec) / 1000000;
}

enum class Verdict { Stale, HeldHere, HeldElsewhere };

// What the lock file open at `fd` says of its holder. `holder` gets its machine and pid.
Verdict JudgeHolder(int fd, const struct stat& st, QString* holder) {
  // A holder of ours, or a QLockFile, keeps the file flock()ed while it runs on this machine.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *holder = QCoreApplication::translate("vtrix::FileLock", "a running program (file %1)").arg(st.st_ino);
    return Verdict::HeldHere;
  }
  QByteArray text(4096, Qt::Uninitialized);
  qsizetype got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, static_cast<size_t>(text.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  text.truncate(got);
  const QList<QByteArray> lines = text.split('\n');
  const auto line = [&](int i) { return i < lines.size() ? lines[i] : QByteArray(); };
  bool ok = false;
  const qint64 pid = line(0).toLongLong(&ok);
  const QByteArray program = line(1), host = line(2), machine = line(3), boot = line(4);
  const bool fresh = qAbs(AgeMs(st)) <= FileLock::kStaleMs;
  *holder = QString::fromUtf8(host) + QLatin1Char(':') + QString::fromUtf8(line(0));
  // Still being written by the game that made it a moment ago, or not a holder's lines at all.
  if (!ok || pid <= 0) return fresh ? Verdict::HeldHere : Verdict::Stale;

  const bool thisMachine =
      host == QSysInfo::machineHostName().toUtf8() &&
      (machine.isEmpty() || machine == QSysInfo::machineUniqueId());
  if (!thisMachine) return fresh ? Verdict::HeldElsewhere : Verdict::Stale;
  // Written before this machine last started: whoever had that pid then is gone.
  if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) return Verdict::Stale;
  const bool running = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
  if (!running) return Verdict::Stale;
  // The pid may have passed to another program since; when the system says which, it counts.
  const QByteArray name = ProcessName(pid);
  if (!program.isEmpty() && !name.isEmpty() && name != program) return Verdict::Stale;
  return fresh ? Verdict::HeldHere : Verdict::Stale;
}

}  // namespace

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock() { Unlock(); }

FileLock::State FileLock::TryLock() {
  if (m_fd >= 0) return State::Locked;
  m_holder.clear();
  m_why.clear();
  const QByteArray name = EncodeFileName(m_path);
  if (name.isEmpty()) {
    m_why = Reason(ENOENT);
    return State::Failed;
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    // O_EXCL never opens what stands there, and never follows a link.
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                          0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      if (!WriteAll(fd, OwnContents())) {
        m_why = Reason(errno);
        ::unlink(name.constData());
        ::close(fd);
        return State::Failed;
      }
      m_fd = fd;
      return State::Locked;
    }
    if (errno != EEXIST) {
      m_why = Reason(errno);
      return State::Failed;
    }

    // Something stands there: looked at before it is opened, so that nothing but a regular file
    // of this user's is ever opened, and opened so that it cannot have changed meanwhile.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
      if (errno == ENOENT) continue;   // its holder let go meanwhile
      m_why = Reason(errno);
      return State::Failed;
    }
    const auto notALock = [&](const QString& what) {
      m_why = QCoreApplication::translate("vtrix::FileLock", "It is %1, not a lock file of the game's.").arg(what);
      return State::NotALock;
    };
    if (!S_ISREG(st.st_mode)) return notALock(KindOf(st));
    if (st.st_uid != ::geteuid()) return notALock(QCoreApplication::translate("vtrix::FileLock", "a file of another user's"));
    const int existing = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (existing < 0) {
      if (errno == ENOENT) continue;
      m_why = Reason(errno);
      return State::Failed;
    }
    struct stat opened {};
    if (::fstat(existing, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, st)) {
      ::close(existing);
      continue;   // replaced between the look and the open: look again
    }
    const Verdict verdict = JudgeHolder(existing, opened, &m_holder);
    if (verdict != Verdict::Stale) {
      ::close(existing);
      m_why = verdict == Verdict::HeldHere
                  ? QCoreApplication::translate("vtrix::FileLock", "Another program holds it.")
                  : QCoreApplication::translate("vtrix::FileLock", "A program on another machine holds it.");
      return verdict == Verdict::HeldHere ? State::HeldHere : State::HeldElsewhere;
    }
    // Left by a holder that is gone. Removed only while it is the very file judged, and under
    // its flock, so that two games clearing it at once never remove a fresh lock.
    struct stat now {};
    int removed = 0;
    if (::lstat(name.constData(), &now) == 0 && SameFile(now, opened) &&
        ::unlink(name.constData()) != 0 && errno != ENOENT)
      removed = errno;
    ::close(existing);
    if (removed != 0) {
      m_why = QCoreApplication::translate("vtrix::FileLock", "A lock file left by a program that ended cannot be removed: %1")
                  .arg(Reason(removed));
      return State::Failed;
    }
  }
  m_why = QCoreApplication::translate("vtrix::FileLock", "Another program holds it.");
  return State::HeldHere;
}

void FileLock::Unlock() {
  if (m_fd < 0) return;
  const QByteArray name = EncodeFileName(m_path);
  struct stat mine {}, there {};
  if (::fstat(m_fd, &mine) == 0 && ::lstat(name.constData(), &there) == 0 && SameFile(mine, there))
    ::unlink(name.constData());
  ::close(m_fd);
  m_fd = -1;
}

}  // namespace vtrix
