/*
 * Reduces a run's results to figures and to text. Summarise sorts the net worths once, takes the
 * mean, nearest-rank percentiles and a histogram from them, and then tallies deaths and jail
 * spells by day. FormatSummary turns a Summary into fixed-width report text, and WriteCsv writes
 * one row per game. The histogram bins span the 1st to 99th percentile, with a width rounded to 1,
 * 2 or 5 times a power of ten.
 */
#include "SimReport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace vtrix::sim {

namespace {

constexpr int kHistogramBins = 20;
constexpr int kBarWidth = 40;

// The smallest of 1, 2, 5 times a power of ten that is at least `at_least`.
std::int64_t RoundWidth(std::int64_t at_least) {
  // Example: at_least 37 tries 1, 2, 5, 10 and 20, all too small, and returns 50.
  if (at_least <= 1) return 1;
  for (std::int64_t power = 1;; power *= 10) {
    for (std::int64_t step : {1, 2, 5})
      if (step * power >= at_least) return step * power;
  }
}

// Rounds toward negative infinity rather than toward zero: FloorDiv(-7, 5) is -2 where -7 / 5 is
// -1, so negative net worths fall into the bin at or below them.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Histogram MakeHistogram(const std::vector<int>& sorted) {
  Histogram h;
  if (sorted.empty()) return h;
  const std::int64_t lo = Percentile(sorted, 1);
  const std::int64_t hi = Percentile(sorted, 99);
  // Adding kHistogramBins before dividing keeps the width at least 1 when every value is equal.
  // Example: lo -1000 and hi 9000 give (10000 + 20) / 20 = 501, rounded to 1000; start is -1000,
  // and there are 11 bins.
  h.width = RoundWidth((hi - lo + kHistogramBins) / kHistogramBins);
  h.start = FloorDiv(lo, h.width) * h.width;
  const std::int64_t bins = FloorDiv(hi - h.start, h.width) + 1;
  h.counts.assign(static_cast<std::size_t>(bins), 0);
  // end is exclusive; values at or past it are counted in above.
  const std::int64_t end = h.start + bins * h.width;
  for (int v : sorted) {
    if (v < h.start)
      ++h.below;
    else if (v >= end)
      ++h.above;
    else
      ++h.counts[static_cast<std::size_t>((v - h.start) / h.width)];
  }
  return h;
}

std::string Format(const char* format, auto... args) {
  char buffer[256];
  // snprintf truncates text longer than the buffer; every format here is short.
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A whole of zero gives 0 % rather than a division by zero.
double Share(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

std::string Bar(std::int64_t count, std::int64_t most) {
  if (most <= 0 || count <= 0) return {};
  // At least one mark for any count, so that a rare outcome still shows.
  const std::int64_t marks = std::max<std::int64_t>(1, count * kBarWidth / most);
  return std::string(static_cast<std::size_t>(marks), '#');
}

}  // namespace

int Percentile(const std::vector<int>& sorted, int p) {
  if (sorted.empty()) return 0;
  const std::int64_t n = static_cast<std::int64_t>(sorted.size());
  // Example: with 10 values and p = 25, rank is (250 + 99) / 100 = 3, so the third smallest value
  // is returned; p = 1 gives rank 1, and the min below caps p above 100 at the largest value.
  const std::int64_t rank = std::max<std::int64_t>(1, (std::int64_t{p} * n + 99) / 100);
  return sorted[static_cast<std::size_t>(std::min(rank, n) - 1)];
}

Summary Summarise(const std::vector<GameResult>& results) {
  Summary s;
  s.games = static_cast<std::int64_t>(results.size());
  std::vector<int> worth;
  worth.reserve(results.size());
  std::int64_t sum = 0;
  int lastDay = 0;
  for (const GameResult& r : results) {
    worth.push_back(r.netWorth);
    sum += r.netWorth;
    // The jail days are included so that the per-day vectors sized below fit every index written
    // into them.
    lastDay = std::max({lastDay, r.lastDay, r.deathDay});
    for (int d = 1; d < 64; ++d)
      if (r.JailedOn(d)) lastDay = std::max(lastDay, d);
  }
  std::sort(worth.begin(), worth.end());
  if (!worth.empty()) {
    s.mean = static_cast<double>(sum) / static_cast<double>(s.games);
    s.median = Percentile(worth, 50);
    s.lowest = worth.front();
    s.highest = worth.back();
  }
  // On no results every percentile is 0, because Percentile returns 0 for an empty vector.
  for (int p : kPercentiles) s.percentiles.push_back(Percentile(worth, p));
  s.histogram = MakeHistogram(worth);

  // Size lastDay + 1 makes index lastDay valid; index 0 stays unused.
  s.deathsByDay.assign(static_cast<std::size_t>(lastDay) + 1, 0);
  s.jailByDay.assign(static_cast<std::size_t>(lastDay) + 1, 0);
  for (const GameResult& r : results) {
    if (r.Died()) {
      ++s.deaths;
      ++s.deathsByDay[static_cast<std::size_t>(r.deathDay)];
    }
    if (r.jailCount > 0) ++s.gamesJailed;
    s.jailSpells += r.jailCount;
    for (int d = 1; d < 64; ++d)
      if (r.JailedOn(d)) ++s.jailByDay[static_cast<std::size_t>(d)];
  }
  return s;
}

std::string FormatSummary(const Summary& s, const RunDescription& run) {
  std::string out;
  out += Format("%" PRId64 " games, strategy %s, seed %" PRIu64 "\n", s.games,
                run.strategy.c_str(), run.seed);
  out += "Rules: " + run.rules + "\n";
  for (const std::string& change : run.ruleChanges) out += "  " + change + "\n";
  // With no games, only the heading and the rules are reported.
  if (s.games == 0) return out;

  out += "\nFinal net worth ($)\n";
  out += Format("  mean %16.2f\n", s.mean);
  out += Format("  median %14d\n", s.median);
  out += Format("  lowest %14d\n", s.lowest);
  out += Format("  highest %13d\n", s.highest);
  out += "  percentiles";
  for (std::size_t i = 0; i < s.percentiles.size(); ++i)
    out += Format("%s p%d %d", i == 0 ? "" : ",", kPercentiles[i], s.percentiles[i]);
  out += "\n";

  const Histogram& h = s.histogram;
  // below and above take part in the largest count, so every row's bar is scaled against the
  // largest row shown.
  std::int64_t most = std::max(h.below, h.above);
  for (std::int64_t c : h.counts) most = std::max(most, c);
  out += Format("\nDistribution (bins of $%" PRId64 ")\n", h.width);
  const auto row = [&](const std::string& label, std::int64_t count) {
    out += Format("  %-26s %10" PRId64 " %6.2f%% ", label.c_str(), count, Share(count, s.games));
    out += Bar(count, most) + "\n";
  };
  if (h.below > 0) row(Format("below %" PRId64, h.start), h.below);
  for (std::size_t i = 0; i < h.counts.size(); ++i) {
    const std::int64_t lo = h.start + static_cast<std::int64_t>(i) * h.width;
    // Bounds are inclusive integers, so adjacent rows do not overlap: with width 1000, "0 to 999"
    // is followed by "1000 to 1999".
    row(Format("%" PRId64 " to %" PRId64, lo, lo + h.width - 1), h.counts[i]);
  }
  if (h.above > 0)
    row(Format("%" PRId64 " and above",
               h.start + static_cast<std::int64_t>(h.counts.size()) * h.width),
        h.above);

  out += Format("\nKilled: %" PRId64 " games (%.2f%%)\n", s.deaths, Share(s.deaths, s.games));
  out += Format("Jailed: %" PRId64 " games (%.2f%%), %" PRId64 " times in all\n", s.gamesJailed,
                Share(s.gamesJailed, s.games), s.jailSpells);
  // The day table is skipped when nothing happened, and days with neither a death nor a jail spell
  // are left out.
  if (s.deaths + s.jailSpells > 0) {
    out += "\n  day     killed     jailed\n";
    for (std::size_t d = 1; d < s.deathsByDay.size(); ++d) {
      if (s.deathsByDay[d] == 0 && s.jailByDay[d] == 0) continue;
      out += Format("  %3zu %10" PRId64 " %10" PRId64 "\n", d, s.deathsByDay[d], s.jailByDay[d]);
    }
  }
  return out;
}

bool WriteCsv(std::ostream& out, const std::vector<GameResult>& results) {
  out << "game,seed,net_worth,cash,bank,debt,health,died,death_day,jail_count,jail_days,last_day\n";
  std::string line;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const GameResult& r = results[i];
    line = std::to_string(i) + ',' + std::to_string(r.seed) + ',' + std::to_string(r.netWorth) +
           ',' + std::to_string(r.cash) + ',' + std::to_string(r.bank) + ',' +
           std::to_string(r.debt) + ',' + std::to_string(r.health) + ',' +
           (r.Died() ? "1" : "0") + ',' + std::to_string(r.deathDay) + ',' +
           std::to_string(r.jailCount) + ',';
    bool first = true;
    for (int d = 1; d < 64; ++d) {
      if (!r.JailedOn(d)) continue;
      // Days are joined with ';' so that they stay in one comma-separated column.
      if (!first) line += ';';
      line += std::to_string(d);
      first = false;
    }
    line += ',' + std::to_string(r.lastDay) + '\n';
    out << line;
    // Writing stops at the first failure.
    if (!out) return false;
  }
  // The flush makes a failure in still-buffered output show in the result.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace vtrix::sim
