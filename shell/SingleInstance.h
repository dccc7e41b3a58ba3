#pragma once
// One running game per user. A second start (a double click on a saved game in the file
// manager, or "vantorix file.vtx" again) hands its file to the game already running, over a
// local socket only this user can reach, and ends; the running game comes forward and opens
// the file as File > Open would.
//
// What a caller may rely on: the socket is made only in a folder that is the user's own and
// no one else's (mode 0700); a file is handed only to a program of the same user (the peer's
// credentials are asked); nothing at the socket's path that is not a socket the game left
// behind is ever removed, and no socket a running game answers on; nothing waits for more than
// a few seconds. When the game cannot listen, Why() says why, and it runs on its own.
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace vtrix::ui {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The user's socket: in $XDG_RUNTIME_DIR when that folder is the user's own with mode 0700,
  // else in a folder of the game's own under the user's cache folder, one for each machine
  // (made here, mode 0700). Names keep their bytes (vtrix::DecodeFileName).
  static QString SocketPath();

  // Hands `file` (made absolute here; empty only raises the window) to the game listening at
  // `socketPath`, or makes this program the one that listens there, taking the place of a
  // socket a crashed game left behind. Returns null when the file was handed over (the caller
  // ends), else the listener, which may fail to listen (the game then runs on its own).
  static std::unique_ptr<SingleInstance> HandOverOrListen(const QString& socketPath,
                                                          const QString& file,
                                                          bool* handedOver);

  ~SingleInstance() override;
  bool Listening() const { return m_listener >= 0; }
  // Why this game does not listen, in words; empty while it listens.
  const QString& Why() const { return m_why; }

 Q_SIGNALS:
  // A second start asked for this file (absolute), or only for the window when it is empty.
  void openRequested(const QString& file);

 private:
  enum class HandOverResult { Handed, NobodyListens, Refused };

  explicit SingleInstance(const QString& socketPath);
  bool OpenFolder();
  QByteArray Address() const;
  HandOverResult HandOver(const QString& file);
  bool Listen(bool mayClearLeftover, bool* anotherGameAnswers);
  void OnConnection();
  void Serve(int fd);

  QString m_socketPath;
  QByteArray m_name;          // the socket's name in its folder
  int m_folder = -1;          // the socket's folder, checked once opened
  int m_listener = -1;
  unsigned long long m_boundInode = 0;
  QSocketNotifier* m_notifier = nullptr;
  QString m_why;
};

}  // namespace vtrix::ui
