#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileLock.h"
#include "SafeFile.h"
#include "UserFolders.h"

namespace vtrix::ui {

namespace {

// A request: the magic, then the file's name as the file system spells it (any bytes).
constexpr char kMagic[] = "vantorix-open-1";
constexpr int kWaitMs = 3000;
constexpr qint64 kMaxRequest = 64 * 1024;

QString Reason(int err) {
  const QString text = qt_error_string(err);
  return text.isEmpty() ? QCoreApplication::translate("vtrix::ui::SingleInstance", "Error %1").arg(err) : text;
}

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// A folder only this user can enter: theirs, and closed to everyone else.
bool IsPrivateFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR as the XDG base directory rules have it: the user's, with mode 0700.
QString RuntimeFolder() {
  const QString runtime = vtrix::FolderFromEnvironment("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return {};
  struct stat st {};
  if (::stat(vtrix::EncodeFileName(runtime).constData(), &st) != 0) return {};
  return IsPrivateFolder(st) && (st.st_mode & 0777) == 0700 ? runtime : QString();
}

// The game's own folder for its socket when the session has no runtime folder: under the
// cache folder, one for each machine (a home folder may be shared by several), mode 0700.
QString OwnSocketFolder() {
  const QString cache = vtrix::UserCacheHome();
  if (cache.isEmpty()) return {};
  QString host;
  for (const QChar c : QSysInfo::machineHostName().left(64))
    host += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'.' ? c : QChar(u'_');
  const QString parent = cache + QLatin1Char('/') + QCoreApplication::organizationName();
  const QString folder = parent + QLatin1Char('/') + QCoreApplication::applicationName().toLower() +
                         QStringLiteral("-") + (host.isEmpty() ? QStringLiteral("localhost") : host);
  vtrix::MakeFolders(parent, 0700);
  const QByteArray bytes = vtrix::EncodeFileName(folder);
  ::mkdir(bytes.constData(), 0700);
  struct stat st {};
  if (::lstat(bytes.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return folder;   // refused when it is opened, with the reason
  if ((st.st_mode & 077) != 0) ::chmod(bytes.constData(), 0700);
  return folder;
}

bool FillAddress(const QByteArray& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

// Connects to the socket at `path` within `ms`: the socket, or -1 with errno.
int ConnectTo(const QByteArray& path, int ms) {
  sockaddr_un address {};
  if (!FillAddress(path, &address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (errno != EINPROGRESS && errno != EAGAIN) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  // A listener whose queue is full: waited for a while, never for good.
  pollfd ready {fd, POLLOUT, 0};
  int err = ETIMEDOUT;
  if (::poll(&ready, 1, ms) == 1) {
    socklen_t length = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0) err = errno;
  }
  if (err == 0) return fd;
  ::close(fd);
  errno = err;
  return -1;
}

// The user id of the program at the other end of a connected socket.
bool PeerIsThisUser(int fd) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

}  // namespace

QString SingleInstance::SocketPath() {
  const QString name = QCoreApplication::applicationName().toLower() + QStringLiteral(".socket");
  QString folder = RuntimeFolder();
  if (folder.isEmpty()) folder = OwnSocketFolder();
  if (folder.isEmpty()) return {};
  return folder + QLatin1Char('/') + name;
}

SingleInstance::SingleInstance(const QString& socketPath) : m_socketPath(socketPath) {}

SingleInstance::~SingleInstance() {
  delete m_notifier;
  if (m_listener >= 0) {
    // Only the socket this game made: another game may have taken the name since.
    struct stat st {};
    if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISSOCK(st.st_mode) && st.st_ino == m_boundInode)
      ::unlinkat(m_folder, m_name.constData(), 0);
    ::close(m_listener);
  }
  if (m_folder >= 0) ::close(m_folder);
}

// The socket's folder, opened and checked as it is: the user's own, closed to everyone else.
bool SingleInstance::OpenFolder() {
  const qsizetype slash = m_socketPath.lastIndexOf(QLatin1Char('/'));
  if (m_socketPath.isEmpty() || slash < 0 || slash == m_socketPath.size() - 1) {
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "There is no folder for its socket.");
    return false;
  }
  const QString folder = slash == 0 ? QStringLiteral("/") : m_socketPath.left(slash);
  m_name = vtrix::EncodeFileName(m_socketPath.mid(slash + 1));
  m_folder = ::open(vtrix::EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (m_folder < 0 || ::fstat(m_folder, &st) != 0) {
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "The folder of its socket, %1, cannot be opened: %2")
                .arg(Quoted(folder), Reason(errno));
    return false;
  }
  if (!IsPrivateFolder(st)) {
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "The folder of its socket, %1, is not yours alone.").arg(Quoted(folder));
    ::close(m_folder);
    m_folder = -1;
    return false;
  }
  return true;
}

// The socket's address: its path, or the path through the open folder when the path is too
// long for a socket address.
QByteArray SingleInstance::Address() const {
  const QByteArray path = vtrix::EncodeFileName(m_socketPath);
  if (static_cast<std::size_t>(path.size()) < sizeof(sockaddr_un::sun_path)) return path;
  return "/proc/self/fd/" + QByteArray::number(m_folder) + '/' + m_name;
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QString& file) {
  const int fd = ConnectTo(Address(), kWaitMs);
  if (fd < 0) return HandOverResult::NobodyListens;
  if (!PeerIsThisUser(fd)) {
    ::close(fd);
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "A program of another user listens at %1.").arg(Quoted(m_socketPath));
    return HandOverResult::Refused;
  }
  const auto refused = [this] {
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "The program that listens at %1 does not answer as the game does; it "
                           "is left alone.")
                .arg(Quoted(m_socketPath));
    return HandOverResult::Refused;
  };
  QLocalSocket socket;
  if (!socket.setSocketDescriptor(fd)) {
    ::close(fd);
    return refused();
  }
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out << QByteArray(kMagic) << vtrix::EncodeFileName(file);
  socket.write(request);
  if (!socket.waitForBytesWritten(kWaitMs)) return refused();
  // The running game answers once it has the request; until then it is not handed over.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kWaitMs)) return refused();
  }
  return socket.read(1) == "1" ? HandOverResult::Handed : refused();
}

bool SingleInstance::Listen(bool mayClearLeftover, bool* anotherGameAnswers) {
  *anotherGameAnswers = false;
  sockaddr_un address {};
  if (!FillAddress(Address(), &address)) {
    m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "The path of its socket, %1, is too long.").arg(Quoted(m_socketPath));
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    m_why = Reason(errno);
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      struct stat st {};
      ::fchmodat(m_folder, m_name.constData(), 0600, 0);
      if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        m_boundInode = st.st_ino;
      if (::listen(fd, 64) != 0) break;
      m_listener = fd;
      m_notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read);
      connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::OnConnection);
      m_why.clear();
      return true;
    }
    if (errno != EADDRINUSE) break;
    // Something has the name. Only a socket of this user's that nobody answers on, left by a
    // game that ended, is cleared, and only under the lock: a file, a folder or a link there is
    // the player's (or someone's) business.
    struct stat st {};
    if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISSOCK(st.st_mode)) {
      m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "Something that is not its socket stands at %1; it is left alone.")
                  .arg(Quoted(m_socketPath));
      break;
    }
    if (st.st_uid != ::geteuid()) {
      m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "A socket of another user's stands at %1.").arg(Quoted(m_socketPath));
      break;
    }
    const int probe = ConnectTo(Address(), kWaitMs);
    if (probe >= 0) {
      ::close(probe);
      *anotherGameAnswers = true;
      m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "Another program answers at %1.").arg(Quoted(m_socketPath));
      break;
    }
    if (!mayClearLeftover) {
      m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "A socket left by a game that ended stands at %1, and its lock is in "
                             "the way.")
                  .arg(Quoted(m_socketPath));
      break;
    }
    ::unlinkat(m_folder, m_name.constData(), 0);
  }
  if (m_why.isEmpty()) m_why = QCoreApplication::translate("vtrix::ui::SingleInstance", "Its socket %1 cannot be made: %2").arg(Quoted(m_socketPath), Reason(errno));
  ::close(fd);
  return false;
}

std::unique_ptr<SingleInstance> SingleInstance::HandOverOrListen(const QString& socketPath,
                                                                 const QString& file,
                                                                 bool* handedOver) {
  *handedOver = false;
  const QString absolute = vtrix::AbsolutePath(file);
  std::unique_ptr<SingleInstance> instance(new SingleInstance(socketPath));
  if (!instance->OpenFolder()) return instance;

  // Two starts at the same moment: one listens, the other hands over to it. Without the lock
  // both could find a dead socket and the second remove the first's fresh one. Only a game
  // starting on this machine is waited for; whatever else stands at the lock's path is left
  // alone, and the game goes on without clearing any socket.
  vtrix::FileLock lock(socketPath + QStringLiteral(".lock"));
  QDeadlineTimer deadline(kWaitMs);
  while (lock.TryLock() == vtrix::FileLock::State::HeldHere && !deadline.hasExpired())
    QThread::msleep(10);

  for (int attempt = 0; attempt < 2; ++attempt) {
    switch (instance->HandOver(absolute)) {
      case HandOverResult::Handed:
        *handedOver = true;
        return nullptr;
      case HandOverResult::Refused:
        return instance;
      case HandOverResult::NobodyListens:
        break;
    }
    bool anotherGameAnswers = false;
    if (instance->Listen(lock.Locked(), &anotherGameAnswers) || !anotherGameAnswers) break;
    // A game started meanwhile and listens now: it takes the file.
  }
  return instance;
}

void SingleInstance::OnConnection() {
  while (true) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    // Only a program of this user's is heard.
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    Serve(fd);
  }
}

void SingleInstance::Serve(int fd) {
  auto* socket = new QLocalSocket(this);
  if (!socket->setSocketDescriptor(fd)) {
    ::close(fd);
    delete socket;
    return;
  }
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    if (socket->bytesAvailable() > kMaxRequest) {
      socket->abort();
      return;
    }
    QDataStream in(socket);
    in.startTransaction();
    QByteArray magic;
    QByteArray name;
    in >> magic >> name;
    if (!in.commitTransaction()) return;   // the rest is still on its way
    if (magic != kMagic) {
      socket->abort();
      return;
    }
    socket->write("1");
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT openRequested(vtrix::DecodeFileName(name));
  });
}

}  // namespace vtrix::ui
