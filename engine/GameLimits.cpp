#include "GameLimits.h"

bool KeepNewestLog(std::string& log) {
  if (log.size() <= kMaxLogBytes) return false;
  std::size_t start = log.size() - kMaxLogBytes;
  // The rest of a cut line is of no use to anyone: start after its line end when there is one.
  const std::size_t lineEnd = log.find('\n', start);
  if (lineEnd != std::string::npos && lineEnd + 1 < log.size()) {
    start = lineEnd + 1;
  } else {
    // One endless line: start at a character, never on a UTF-8 continuation byte.
    while (start < log.size() && (static_cast<unsigned char>(log[start]) & 0xC0) == 0x80) ++start;
  }
  log.erase(0, start);
  return true;
}
