/*
 * Ends the process at once with the given code. It flushes the C streams first and, under an
 * address or leak sanitizer, runs the leak check before the exit.
 */
#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VTRIX_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VTRIX_LEAK_CHECK 1
#endif

#ifdef VTRIX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace vtrix::ui {

void EndProcess(int code) {
  std::fflush(nullptr);
#ifdef VTRIX_LEAK_CHECK
  __lsan_do_leak_check();   // reports and fails the run when something leaked
#endif
  // _Exit runs no atexit handlers or static destructors, which is why the streams were flushed
  // above.
  std::_Exit(code);
}

}  // namespace vtrix::ui
