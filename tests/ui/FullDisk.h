// Full disks for tests, made for real: a file-size limit (any user) and a small tmpfs filled to
// the brim (root only). Header-only, so any test program can include it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vtrix_test {

// Files may grow to at most `limit` bytes while it lives, in this process: a write past it fails
// with EFBIG as on a full disk, for root as for anyone. SIGXFSZ is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_saved;
    lowered.rlim_cur = limit;
    m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return m_ok; }

 private:
  rlimit m_saved{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

// For a child process, between fork and exec (or in a forked child): files may grow to at most
// `bytes`, and the signal for a file grown past it takes `onSignal`. SIG_DFL is the game as a
// player's shell starts it, where the signal ends the program unless the game sees to it.
// False when the limit could not be set.
// The limit holds for every regular file the child writes, its standard error too: when the tests'
// output goes to a log file already past the limit, the child's first warning would end it. Such
// an error stream is sent to /dev/null; a terminal or a pipe is kept.
inline bool LimitFileSizeInChild(rlim_t bytes, void (*onSignal)(int)) {
  struct stat error {};
  if (::fstat(STDERR_FILENO, &error) == 0 && S_ISREG(error.st_mode)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ::signal(SIGXFSZ, onSignal);
  const rlimit lowered{bytes, bytes};
  return ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

// What a function run in a child process said and how the child ended.
struct ChildOutcome {
  bool exited = false;     // ended through _exit, not killed by a signal
  int status = -1;         // its exit status, or the signal that ended it
  std::string output;      // what the function returned
};

// Runs `fn` in a forked child under setrlimit(RLIMIT_FSIZE, limit) with SIGXFSZ ignored, so the
// limit never touches the test process. The child reports `fn`'s text through a pipe and
// exits 0; a child killed by a signal (for example SIGXFSZ not being ignored after all) shows as
// exited == false. Keep `fn` to plain file work: the child is a copy of a threaded process.
inline ChildOutcome RunUnderFileSizeLimit(rlim_t limit, const std::function<std::string()>& fn) {
  ChildOutcome outcome;
  int fds[2];
  if (pipe(fds) != 0) return outcome;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return outcome;
  }
  if (pid == 0) {
    close(fds[0]);
    if (!LimitFileSizeInChild(limit, SIG_IGN)) _exit(125);
    const std::string text = fn();
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        _exit(124);
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  char buffer[4096];
  while (true) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      outcome.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.status = WTERMSIG(status);
  }
  return outcome;
}

// A tmpfs of `kilobytes` mounted on a fresh folder for the life of the object. Needs root (CI
// runs as root); elsewhere Ok() is false and Reason() says why, for a GTEST_SKIP:
//   SmallTmpfs disk(64);
//   if (!disk.Ok()) GTEST_SKIP() << disk.Reason();
class SmallTmpfs {
 public:
  explicit SmallTmpfs(int kilobytes) {
    if (!m_mountPoint.isValid()) {
      m_reason = QStringLiteral("no temporary folder for the mount");
      return;
    }
    const QByteArray where = QFile::encodeName(m_mountPoint.path());
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
      m_reason = QStringLiteral("cannot mount a small tmpfs to fill (needs root): %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
      return;
    }
    m_mounted = true;
  }
  ~SmallTmpfs() {
    if (m_mounted) umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Ok() const { return m_mounted; }
  QString Reason() const { return m_reason; }
  QString Path() const { return m_mountPoint.path(); }
  QString FilePath(const QString& name) const { return QDir(Path()).filePath(name); }

  // Fills every free byte with a filler file; afterwards any write that needs a new block fails
  // with ENOSPC. Returns false if the disk never reported itself full.
  bool Fill() {
    const QByteArray filler = QFile::encodeName(FilePath(QStringLiteral(".filler")));
    const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    bool full = false;
    // Whole blocks first, then single bytes to take the last partial one.
    for (std::size_t chunk : {block.size(), std::size_t{1}}) {
      while (true) {
        const ssize_t n = write(fd, block.data(), chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          full = full || errno == ENOSPC;
          break;
        }
      }
    }
    close(fd);
    return full;
  }

 private:
  QTemporaryDir m_mountPoint;
  bool m_mounted = false;
  QString m_reason;
};

}  // namespace vtrix_test
