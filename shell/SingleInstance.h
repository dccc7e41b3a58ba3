#pragma once
// One running game per user. A second start (a double click on a saved game in the file
// manager, or "vantorix file.vtx" again) hands its file to the game already running, over a
// local socket only this user can reach, and ends; the running game comes forward and opens
// the file as File > Open would.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace vtrix::ui {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The user's socket: in XDG_RUNTIME_DIR when the session has one, else beside the settings.
  static QString SocketPath();

  // Hands `file` (made absolute here; empty only raises the window) to the game listening at
  // `socketPath`, or makes this program the one that listens there, taking the place of a
  // socket a crashed game left behind. Returns null when the file was handed over (the caller
  // ends), else the listener, which may fail to listen (the game then runs on its own).
  static std::unique_ptr<SingleInstance> HandOverOrListen(const QString& socketPath,
                                                          const QString& file,
                                                          bool* handedOver);

  ~SingleInstance() override;
  bool Listening() const;

 Q_SIGNALS:
  // A second start asked for this file (absolute), or only for the window when it is empty.
  void openRequested(const QString& file);

 private:
  explicit SingleInstance(const QString& socketPath);
  static bool HandOver(const QString& socketPath, const QString& file);
  bool Listen();
  void OnConnection();

  QString m_socketPath;
  QLocalServer* m_server = nullptr;
};

}  // namespace vtrix::ui
