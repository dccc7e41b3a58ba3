/*
 * Turns the given signals into calls on the event loop through one pipe shared by the process. The
 * handler writes the signal's number as a byte, the notifier wakes the loop thread, and OnReadable
 * drains every byte waiting.
 */
#include "SignalWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace vtrix::ui {

namespace {

int g_pipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int number) {
  // The handler can interrupt code that is about to read errno, so it is put back after the write.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // A full pipe already holds a signal to act on: this one may be dropped.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch(std::initializer_list<int> signalNumbers, std::function<void(int)> onSignal,
                         QObject* parent)
    : QObject(parent), m_signals(signalNumbers), m_onSignal(std::move(onSignal)) {
  // Only the first watch sets up the pipe; a second one leaves m_notifier null, so Watching() is
  // false.
  if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : m_signals) ::sigaction(number, &action, nullptr);
  m_notifier = new QSocketNotifier(static_cast<qintptr>(g_pipe[0]), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatch::OnReadable);
}

SignalWatch::~SignalWatch() {
  if (!m_notifier) return;
  // Defaults come back before the pipe closes, so no handler writes to a closed descriptor.
  for (const int number : m_signals) ::signal(number, SIG_DFL);
  delete m_notifier;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

void SignalWatch::OnReadable() {
  unsigned char byte = 0;
  // The pipe is non-blocking, so the loop ends when it is empty instead of waiting.
  while (::read(g_pipe[0], &byte, 1) == 1) {
    if (m_onSignal) m_onSignal(byte);
  }
}

}  // namespace vtrix::ui
