#pragma once
// Loads the system's font configuration on a second thread while the application object
// connects to the display. The first text laid out needs it, and reading it (dozens of XML
// files and the font caches) is the largest single cost of starting a Qt program here, about
// as long as making the application object, so the two together take the time of one.
#include <thread>

namespace vtrix::ui {

class FontWarmUp {
 public:
  FontWarmUp();    // starts at once; does nothing where fontconfig is not in use
  ~FontWarmUp();   // waits for the thread

  // Waits for the thread: call it before the application object goes, which may tear down the
  // font configuration.
  void Join();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread m_thread;
};

}  // namespace vtrix::ui
