#pragma once
// The game itself (or a copy of it, or any other program) in a process of its own, with an
// environment given byte for byte (a HOME whose name is not UTF-8 reaches it as it is), its
// standard output and error gathered. While a test waits for it, the test's own event loop
// runs, so the test can be the game a second start talks to.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vtrix_ui_test {

using Environment = std::map<QByteArray, QByteArray>;

// What every run of the game in these tests has: offscreen, its start-up told on standard
// error, the PATH of the test, and a home given by the caller (nothing of the user's).
// A sanitizer build's options pass through, so that its game runs under the test's rules.
inline Environment GameEnvironment(const QByteArray& home) {
  Environment environment{{"PATH", qgetenv("PATH")},
                          {"HOME", home},
                          {"LC_ALL", "C.UTF-8"},
                          {"QT_QPA_PLATFORM", "offscreen"},
                          {"QT_LOGGING_RULES", "vantorix.startup.info=true"}};
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (qEnvironmentVariableIsSet(name)) environment[name] = qgetenv(name);
  return environment;
}

class GameProcess {
 public:
  // Starts `program` with `arguments` in `folder`. `inChild` runs in the child before the
  // program starts (another user, say); it may only make plain system calls.
  GameProcess(const QByteArray& program, const QList<QByteArray>& arguments, const QByteArray& folder,
              const Environment& environment, std::function<void()> inChild = {}) {
    std::vector<QByteArray> argStore{program};
    for (const QByteArray& a : arguments) argStore.push_back(a);
    std::vector<QByteArray> envStore;
    for (const auto& [name, value] : environment) envStore.push_back(name + '=' + value);
    std::vector<char*> argv, envp;
    for (QByteArray& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      const int null = ::open("/dev/null", O_RDONLY);
      if (null >= 0) ::dup2(null, 0);
      if (!folder.isEmpty() && ::chdir(folder.constData()) != 0) ::_exit(126);
      if (inChild) inChild();
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    m_out = out[0];
    ::fcntl(m_out, F_SETFL, O_NONBLOCK);
  }
  ~GameProcess() {
    if (Running()) {
      ::kill(m_pid, SIGKILL);
      Reap(-1);
    }
    if (m_out >= 0) ::close(m_out);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  bool Running() const { return m_pid > 0 && !m_reaped; }
  // Everything it wrote so far.
  const QByteArray& Output() {
    Drain(0);
    return m_output;
  }

  // Until its output holds `text` (true), it ends, or `ms` pass.
  bool WaitFor(const QByteArray& text, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!m_output.contains(text)) {
      if (!Running() || clock.elapsed() > ms) {
        Drain(0);
        return m_output.contains(text);
      }
      Drain(10);
      Reap(0);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  // Until it ends by itself: its wait status, or -1 when it still runs after `ms`.
  int WaitForEnd(int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (Running() && clock.elapsed() <= ms) {
      Drain(10);
      Reap(0);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    Drain(0);
    return Running() ? -1 : m_status;
  }

  // Sends the signal and waits for the end, as WaitForEnd.
  int EndWith(int signal, int ms = 20000) {
    if (Running()) ::kill(m_pid, signal);
    return WaitForEnd(ms);
  }

 private:
  void Drain(int ms) {
    if (m_out < 0) return;
    pollfd ready{m_out, POLLIN, 0};
    if (ms > 0) ::poll(&ready, 1, ms);
    char buffer[4096];
    while (true) {
      const ssize_t n = ::read(m_out, buffer, sizeof buffer);
      if (n > 0) {
        m_output.append(buffer, n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      break;
    }
  }
  void Reap(int ms) {
    if (!Running()) return;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, ms < 0 ? 0 : WNOHANG);
    if (done == m_pid) {
      m_reaped = true;
      m_status = status;
    }
  }

  pid_t m_pid = -1;
  int m_out = -1;
  bool m_reaped = false;
  int m_status = 0;
  QByteArray m_output;
};

// Copies (or, on the same file system, links) a program into `folder`, keeping it executable.
inline bool PlaceProgram(const QByteArray& from, const QByteArray& to) {
  if (::link(from.constData(), to.constData()) == 0) return true;
  QFile in(QFile::decodeName(from));
  if (!in.open(QIODevice::ReadOnly)) return false;
  const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !in.atEnd()) {
    const QByteArray chunk = in.read(1 << 20);
    ok = ::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) == chunk.size();
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace vtrix_ui_test
