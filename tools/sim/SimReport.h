#pragma once
// What a run of games comes to: the distribution of the final net worth, the deaths and the
// spells in jail by day, as figures, as the text report and as CSV.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SimGame.h"

namespace vtrix::sim {

// Equal bins of a round width over the bulk of the results (1st to 99th percentile); the
// results outside them are counted in `below` and `above`.
struct Histogram {
  std::int64_t start = 0;
  std::int64_t width = 1;
  std::vector<std::int64_t> counts;
  std::int64_t below = 0;
  std::int64_t above = 0;
};

struct Summary {
  std::int64_t games = 0;
  double mean = 0.0;
  int median = 0;
  int lowest = 0;
  int highest = 0;
  // The percentiles of kPercentiles, nearest rank: the smallest result with at least p % of
  // the results at or below it.
  std::vector<int> percentiles;
  Histogram histogram;

  std::int64_t deaths = 0;        // games in which the player was killed
  std::int64_t gamesJailed = 0;   // games with at least one spell in jail
  std::int64_t jailSpells = 0;    // spells in jail, all games together
  // Index = day (0 unused): games whose player was killed that day; spells begun that day.
  std::vector<std::int64_t> deathsByDay;
  std::vector<std::int64_t> jailByDay;
};

inline constexpr int kPercentiles[] = {1, 5, 10, 25, 50, 75, 90, 95, 99};

// The nearest-rank percentile p (1..100) of values sorted from low to high.
int Percentile(const std::vector<int>& sorted, int p);

Summary Summarise(const std::vector<GameResult>& results);

// What the report says about the run besides the figures.
struct RunDescription {
  std::string strategy;
  std::uint64_t seed = 0;
  std::string rules;   // one line on where the rules came from
  std::vector<std::string> ruleChanges;   // settings that differ from the defaults
};

// The report as printed: the same results always give the same text, byte for byte.
std::string FormatSummary(const Summary& summary, const RunDescription& run);

// One row a game: game,seed,net_worth,cash,bank,debt,health,died,death_day,jail_count,
// jail_days,last_day (jail_days: the days separated by ';'). Returns false when the stream
// failed.
bool WriteCsv(std::ostream& out, const std::vector<GameResult>& results);

}  // namespace vtrix::sim
