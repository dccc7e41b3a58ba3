#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

#include "SafeFile.h"
#include "SettingsProfile.h"

namespace vtrix::ui {

namespace {

// A request: the magic, then the file's name as the file system spells it (any bytes).
constexpr char kMagic[] = "vantorix-open-1";
constexpr int kWaitMs = 3000;
constexpr qint64 kMaxRequest = 64 * 1024;

}  // namespace

QString SingleInstance::SocketPath() {
  const QString name = QCoreApplication::applicationName().toLower() + QStringLiteral(".socket");
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir()) {
    return QFile::decodeName(runtime) + QLatin1Char('/') + name;
  }
  return QFileInfo(SettingsProfile::UserFile()).absolutePath() + QLatin1Char('/') + name;
}

SingleInstance::SingleInstance(const QString& socketPath) : m_socketPath(socketPath) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Listening() const { return m_server != nullptr && m_server->isListening(); }

bool SingleInstance::HandOver(const QString& socketPath, const QString& file) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kWaitMs)) return false;
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out << QByteArray(kMagic) << vtrix::EncodeFileName(file);
  socket.write(request);
  if (!socket.waitForBytesWritten(kWaitMs)) return false;
  // The running game answers once it has the request; until then it is not handed over.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kWaitMs)) return false;
  }
  return socket.read(1) == "1";
}

bool SingleInstance::Listen() {
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
  if (m_server->listen(m_socketPath)) return true;
  if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
  // Nobody answered there (the caller tried): a game that crashed left its socket.
  QLocalServer::removeServer(m_socketPath);
  return m_server->listen(m_socketPath);
}

std::unique_ptr<SingleInstance> SingleInstance::HandOverOrListen(const QString& socketPath,
                                                                 const QString& file,
                                                                 bool* handedOver) {
  *handedOver = false;
  const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
  QDir().mkpath(QFileInfo(socketPath).absolutePath());
  // Two starts at the same moment: one listens, the other hands over to it. Without the lock
  // both could find a dead socket and the second remove the first's fresh one.
  QLockFile lock(socketPath + QStringLiteral(".lock"));
  const bool locked = lock.tryLock(kWaitMs);
  if (HandOver(socketPath, absolute)) {
    *handedOver = true;
    return nullptr;
  }
  std::unique_ptr<SingleInstance> instance(new SingleInstance(socketPath));
  if (locked) instance->Listen();
  return instance;
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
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
}

}  // namespace vtrix::ui
