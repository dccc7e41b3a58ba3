// Starts programs that print "first-paint-ns <steady clock ns>" when their window is first
// painted and then quit (the game with --bench-startup, the minimal Qt program), in turn, and
// reports for each the time from its start to that paint and its peak memory.
//
//   vtrix-startup-probe [--runs N] [--warmup W] -- PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...
//
// Runs alternate between the programs, so that a change in the machine's load falls on all of
// them. The first W runs of each (default 1: font caches and the like) are not counted.
// Output, one line a program:
//   <name> startup-ms median <m> min <a> max <b> peak-kib median <m> max <b> runs <n>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
  std::vector<std::string> argv;
  std::vector<double> startupMs;
  std::vector<long> peakKib;
};

long long SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "vtrix-startup-probe: %s\n", message.c_str());
  std::exit(1);
}

// One run: the time from just before the program is started to its first paint, and the
// largest resident set it reached.
void RunOnce(Program& p, bool counted) {
  int out[2];
  if (pipe(out) != 0) Fail("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (std::string& a : p.argv) args.push_back(a.data());
  args.push_back(nullptr);

  const long long started = SteadyNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
    Fail("cannot start " + p.argv[0]);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  std::string text;
  char buffer[4096];
  pollfd fd{out[0], POLLIN, 0};
  for (;;) {
    if (poll(&fd, 1, 30000) <= 0) {
      kill(pid, SIGKILL);
      Fail(p.argv[0] + " did not quit within 30 s of its start");
    }
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);

  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Fail("lost " + p.argv[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(p.argv[0] + " ended with status " + std::to_string(status));
  const auto at = text.find("first-paint-ns ");
  if (at == std::string::npos) Fail(p.argv[0] + " did not report its first paint");
  const long long painted = std::atoll(text.c_str() + at + std::strlen("first-paint-ns "));
  if (!counted) return;
  p.startupMs.push_back(static_cast<double>(painted - started) / 1e6);
  p.peakKib.push_back(usage.ru_maxrss);   // kibibytes on Linux
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 11, warmup = 1;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--warmup" && i + 1 < argc) {
      warmup = std::max(0, std::atoi(argv[++i]));
    } else if (a == "--") {
      programs.emplace_back();
    } else if (!programs.empty()) {
      programs.back().argv.push_back(a);
    } else {
      Fail("usage: vtrix-startup-probe [--runs N] [--warmup W] -- PROGRAM [ARGS...] [-- ...]");
    }
  }
  programs.erase(std::remove_if(programs.begin(), programs.end(),
                                [](const Program& p) { return p.argv.empty(); }),
                 programs.end());
  if (programs.empty()) Fail("no program to start");

  for (int run = 0; run < warmup + runs; ++run)
    for (Program& p : programs) RunOnce(p, run >= warmup);

  for (const Program& p : programs) {
    const auto [lo, hi] = std::minmax_element(p.startupMs.begin(), p.startupMs.end());
    std::printf("%s startup-ms median %.1f min %.1f max %.1f peak-kib median %ld max %ld runs %zu\n",
                Name(p.argv[0]).c_str(), Median(p.startupMs), *lo, *hi, Median(p.peakKib),
                *std::max_element(p.peakKib.begin(), p.peakKib.end()), p.startupMs.size());
  }
  return 0;
}
