#pragma once
// The moment a window is first on the screen, for the start-up benchmark. The game and the
// minimal Qt program it is compared with both use this, so both are timed the same way.
#include <cstdint>
#include <functional>

class QWidget;

namespace vtrix::ui {

// The steady clock in nanoseconds: CLOCK_MONOTONIC on Linux, shared by every process of the
// machine, so a launcher can subtract its own reading taken before it started the program.
std::int64_t MonotonicNanoseconds();

// Calls done once the window has painted for the first time: after the paint of every widget
// of it and the flush to the screen, from the event loop.
void OnFirstPaint(QWidget& window, std::function<void()> done);

// Prints "first-paint-ns <MonotonicNanoseconds>" on stdout at the first paint and quits the
// application with exit code 0.
void QuitAtFirstPaint(QWidget& window);

}  // namespace vtrix::ui
