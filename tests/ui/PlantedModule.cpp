// Stands in for a library another user planted where a careless program would look for its
// History module: loading it runs its code, which leaves a mark where the test can see it.
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void LeaveMark() {
  if (const char* mark = std::getenv("VTRIX_PLANTED_MARK")) {
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace
