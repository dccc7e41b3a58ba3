#include "FontWarmUp.h"

#include <dlfcn.h>

#include <system_error>

namespace vtrix::ui {

FontWarmUp::FontWarmUp() {
  // Qt's own font database starts fontconfig with FcInit, which loads the configuration once for
  // the whole process, safely from any thread. The function is looked up rather than linked: it
  // is there exactly when Qt's font support brought fontconfig in.
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init) return;
  try {
    m_thread = std::thread([init] { init(); });
  } catch (const std::system_error&) {
    // No thread to be had: Qt loads the configuration itself when it first needs it.
  }
}

FontWarmUp::~FontWarmUp() { Join(); }

void FontWarmUp::Join() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace vtrix::ui
