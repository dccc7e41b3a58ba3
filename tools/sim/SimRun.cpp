/*
 * Splits the games into fixed-size blocks that worker threads claim from an atomic counter; each
 * thread plays its blocks with its own GamePlayer and writes into its own slots of a result vector
 * sized in advance. The calling thread waits on a condition variable, waking every interval to
 * report progress, until the last worker reports that it has finished, and then joins the threads.
 */
#include "SimRun.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vtrix::sim {

namespace {

// Games are handed out in blocks: big enough that the shared counter is rarely touched, small
// enough that the threads finish together.
constexpr std::int64_t kBlock = 256;

}  // namespace

std::vector<GameResult> RunGames(const Rules& rules, const RunSettings& settings,
                                 const ProgressFn& progress, std::chrono::milliseconds interval) {
  // A negative game count is taken as zero.
  const std::int64_t total = std::max<std::int64_t>(settings.games, 0);
  std::vector<GameResult> results(static_cast<std::size_t>(total));
  if (total == 0) return results;

  const std::int64_t blocks = (total + kBlock - 1) / kBlock;
  // No more threads than blocks: 1000 games make 4 blocks, so at most 4 threads run even when 16
  // are asked for.
  const int threads =
      static_cast<int>(std::clamp<std::int64_t>(settings.threads, 1, blocks));

  std::atomic<std::int64_t> nextBlock{0};
  std::atomic<std::int64_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  int running = threads;

  auto work = [&] {
    GamePlayer player(rules, settings.strategy);
    for (;;) {
      // Relaxed order is enough because the counter only hands out distinct block numbers; the
      // results are published to the caller by join.
      const std::int64_t block = nextBlock.fetch_add(1, std::memory_order_relaxed);
      if (block >= blocks) break;
      const std::int64_t first = block * kBlock;
      const std::int64_t last = std::min(first + kBlock, total);
      for (std::int64_t i = first; i < last; ++i)
        results[static_cast<std::size_t>(i)] =
            player.Play(settings.seed, static_cast<std::uint64_t>(i));
      done.fetch_add(last - first, std::memory_order_relaxed);
    }
    // running is changed under the mutex so the waiting predicate cannot miss the last decrement.
    std::lock_guard<std::mutex> lock(mutex);
    if (--running == 0) finished.notify_all();
  };

  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, interval, [&] { return running == 0; })) {
      if (progress) {
        // The lock is released while the callback runs, so a worker that finishes is not held up
        // by it.
        lock.unlock();
        progress(done.load(std::memory_order_relaxed), total);
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();
  // The final call reports the run as complete.
  if (progress) progress(total, total);
  return results;
}

}  // namespace vtrix::sim
