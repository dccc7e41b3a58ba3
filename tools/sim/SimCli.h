#pragma once
// The command line of vantorix-sim: its options, and a whole run from options to report.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "SimGame.h"

namespace vtrix::sim {

inline constexpr std::int64_t kMaxGames = 10'000'000;
inline constexpr int kMaxThreads = 256;

struct Options {
  std::int64_t games = 0;
  StrategyKind strategy = StrategyKind::Cautious;
  std::optional<std::uint64_t> seed;   // none: a fresh one, shown in the report
  std::optional<int> threads;          // none: one a processor
  bool defaults = false;               // the built-in rules, not the player's preferences
  std::string csvPath;                 // empty: no CSV
  bool help = false;
};

// Either the options or the reason they are refused, worded for the player.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

// args: the command line without the program's name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;    // the run could not be completed (e.g. the CSV file)
inline constexpr int kExitUsage = 2;     // the command line was refused

// A run as the program makes it: plays the games, prints the report to out, writes the CSV
// file, and tells errors and the speed of the run on err. With progress set, a progress bar is
// drawn on err once the run has taken more than a second. Returns the exit code.
struct RunInputs {
  Options options;
  Rules rules;
  std::string rulesSource;   // one line: where the rules came from
  bool progress = false;
};
int RunSimulation(const RunInputs& inputs, std::ostream& out, std::ostream& err);

}  // namespace vtrix::sim
