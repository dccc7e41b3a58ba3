#pragma once
// Signals that ask the program to end (SIGTERM from `kill` or a logout, SIGHUP from a closed
// terminal) reach the event loop as a call, like any other event: the handler only writes the
// signal's number to a pipe, and a socket notifier reads it on the user-interface thread, even
// while a modal dialog runs its own loop. One watch at a time.
#include <QObject>

#include <functional>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace vtrix::ui {

class SignalWatch : public QObject {
 public:
  SignalWatch(std::initializer_list<int> signalNumbers, std::function<void(int)> onSignal,
              QObject* parent = nullptr);
  // The signals' default handling comes back.
  ~SignalWatch() override;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // False when the pipe or a handler could not be set up (the signals then end the program
  // as they would without the watch).
  bool Watching() const { return m_notifier != nullptr; }

 private:
  void OnReadable();

  std::vector<int> m_signals;
  std::function<void(int)> m_onSignal;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace vtrix::ui
