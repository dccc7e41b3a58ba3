#pragma once
// Many games at once: N games of one strategy spread over worker threads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "SimGame.h"

namespace vtrix::sim {

struct RunSettings {
  std::int64_t games = 0;
  StrategyKind strategy = StrategyKind::Cautious;
  std::uint64_t seed = 0;
  int threads = 1;
};

// Called on the caller's thread about every `interval` while games are played, and once at
// the end, with the number of games finished.
using ProgressFn = std::function<void(std::int64_t done, std::int64_t total)>;

// Plays the games and returns their results in the order of their index. Game i is seeded
// from (seed, i) alone, so the results are the same for any number of threads.
std::vector<GameResult> RunGames(const Rules& rules, const RunSettings& settings,
                                 const ProgressFn& progress = {},
                                 std::chrono::milliseconds interval = std::chrono::milliseconds(100));

}  // namespace vtrix::sim
