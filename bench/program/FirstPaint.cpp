/*
 * Times a window's first paint by watching every event of the application. OnFirstPaint installs a
 * filter owned by the application object. On the first Paint event that reaches any widget of the
 * window, the filter removes itself and queues the callback behind that event. QuitAtFirstPaint
 * uses it to print the steady-clock reading and quit.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace vtrix::ui {

namespace {

// Watches every paint of the application for the first one inside the window. A window's
// widgets are painted and flushed within one event; `done` is queued behind it.
class FirstPaintFilter : public QObject {
 public:
  FirstPaintFilter(QWidget& window, std::function<void()> done)
      : QObject(QCoreApplication::instance()), m_window(&window), m_done(std::move(done)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // m_fired keeps later paints from queuing the callback twice. m_window is a QPointer, so if
    // the window is destroyed first it turns null and nothing fires.
    if (event->type() == QEvent::Paint && !m_fired && watched->isWidgetType() && m_window &&
        static_cast<QWidget*>(watched)->window() == m_window) {
      m_fired = true;
      QCoreApplication::instance()->removeEventFilter(this);
      // Queued, so done runs only after the paint event has finished. The filter deletes itself
      // after done, not before, because the lambda captures this.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [this] {
            m_done();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    // The paint is never consumed; the widget paints as usual.
    return false;
  }

 private:
  QPointer<QWidget> m_window;
  std::function<void()> m_done;
  bool m_fired = false;
};

}  // namespace

std::int64_t MonotonicNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void OnFirstPaint(QWidget& window, std::function<void()> done) {
  QCoreApplication::instance()->installEventFilter(new FirstPaintFilter(window, std::move(done)));
}

void QuitAtFirstPaint(QWidget& window) {
  OnFirstPaint(window, [] {
    std::printf("first-paint-ns %lld\n", static_cast<long long>(MonotonicNanoseconds()));
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

}  // namespace vtrix::ui
