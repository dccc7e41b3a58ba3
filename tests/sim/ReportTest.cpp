// The figures of a run: percentiles and histogram on small fixtures, and the report of a real
// run checked against its own CSV.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "SimCli.h"
#include "SimReport.h"
#include "SimRun.h"

namespace {

using namespace vtrix::sim;

// A living player whose net worth is all cash, at day 30. The other fields keep their defaults, so
// no death or jail.
GameResult Worth(int netWorth) {
  GameResult r;
  r.netWorth = r.cash = netWorth;
  r.health = 100;
  r.lastDay = 30;
  return r;
}

// Nearest rank on 10 values takes the ceil(p*10/100)-th smallest: p11 gives the 2nd (20), and p51
// gives the 6th (60). A single value is every percentile.
TEST(SimSummary, PercentilesAreNearestRank) {
  std::vector<int> v{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  const struct {
    int p, want;
  } cases[] = {{1, 10}, {10, 10}, {11, 20}, {50, 50}, {51, 60}, {99, 100}, {100, 100}};
  for (const auto& c : cases) EXPECT_EQ(Percentile(v, c.p), c.want) << "p" << c.p;
  EXPECT_EQ(Percentile({-7}, 50), -7);
}

TEST(SimSummary, TheHistogramCountsEveryGameOnceInRoundBins) {
  // 1000 games from -3500 to 95,400 in steps of 99, and two far outliers.
  std::vector<GameResult> results;
  for (int i = 0; i < 1000; ++i) results.push_back(Worth(-3500 + 99 * i));
  results.push_back(Worth(-2'000'000'000));
  results.push_back(Worth(2'000'000'000));
  // Sorted, the 1002 worths start with -2e9. So p1 is the 11th smallest (i = 9, -2609) and p99 the
  // 992nd (i = 990, 94510). The span of 97119 / 20 is about 4856, which rounds up to a width of
  // 5000, and -2609 rounded down to a multiple of 5000 gives the start of -5000.
  const Summary s = Summarise(results);
  const Histogram& h = s.histogram;

  EXPECT_EQ(h.width, 5000);   // (p99 - p1) / 20 rounded up to 1, 2 or 5 times a power of ten
  EXPECT_EQ(h.start, -5000);
  EXPECT_EQ(h.start % h.width, 0);
  // Bins plus the below and above counts must add up to the games, so the two outliers fall
  // outside the bins and no game is counted twice.
  std::int64_t counted = h.below + h.above;
  for (std::int64_t c : h.counts) counted += c;
  EXPECT_EQ(counted, s.games);
  EXPECT_GE(h.below, 1);
  EXPECT_GE(h.above, 1);
  EXPECT_EQ(s.lowest, -2'000'000'000);
  EXPECT_EQ(s.highest, 2'000'000'000);
  // The first bin holds -5000..-1: the games from -3500 to -35.
  EXPECT_EQ(h.counts[0], 36);
}

// With no spread at all the histogram still has one bin, holding all 50 games.
TEST(SimSummary, EqualResultsMakeOneBin) {
  const Summary s = Summarise(std::vector<GameResult>(50, Worth(-3500)));
  EXPECT_EQ(s.histogram.counts, std::vector<std::int64_t>{50});
  EXPECT_EQ(s.median, -3500);
  EXPECT_DOUBLE_EQ(s.mean, -3500.0);
}

// A game counts as a death whenever deathDay > 0, even when lastDay differs, as in game 2.
// jailDays has bit d set when a spell began on day d, so bit 3 in two games gives jailByDay[3] =
// 2.
TEST(SimSummary, DeathsAndJailAreCountedByDay) {
  std::vector<GameResult> results(4, Worth(0));
  results[0].deathDay = results[0].lastDay = 7;
  results[1].jailCount = 2;
  results[1].jailDays = (1u << 3) | (1u << 29);
  results[2].jailCount = 1;
  results[2].jailDays = 1u << 3;
  results[2].deathDay = 12;
  const Summary s = Summarise(results);
  EXPECT_EQ(s.deaths, 2);
  EXPECT_EQ(s.gamesJailed, 2);
  EXPECT_EQ(s.jailSpells, 3);
  EXPECT_EQ(s.deathsByDay[7], 1);
  EXPECT_EQ(s.deathsByDay[12], 1);
  EXPECT_EQ(s.jailByDay[3], 2);
  EXPECT_EQ(s.jailByDay[29], 1);
}

// getline yields no cell after a trailing separator, so one empty cell is added: "a,b," gives
// {"a", "b", ""}. An empty line gives no cells.
std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, sep);) out.push_back(cell);
  if (!line.empty() && line.back() == sep) out.emplace_back();
  return out;
}

// A run as the program makes it, with its CSV file: the report's figures must be those of the
// rows of the file.
TEST(SimSummary, TheReportAgreesWithTheCsvOfTheSameRun) {
  // The process id keeps parallel test processes out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vtrix-sim-report-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto csvPath = (dir / "games.csv").string();

  RunInputs inputs;
  inputs.options.games = 1500;
  inputs.options.strategy = StrategyKind::Greedy;   // its games end in deaths and jail too
  inputs.options.seed = 4242;
  inputs.options.threads = 2;
  inputs.options.csvPath = csvPath;
  inputs.rules = Rules::Defaults();
  inputs.rulesSource = "the built-in defaults";
  std::ostringstream out, err;
  // With csvPath set, RunSimulation writes one row per game besides the report on out.
  ASSERT_EQ(RunSimulation(inputs, out, err), kExitOk) << err.str();
  const std::string report = out.str();

  std::ifstream csv(csvPath);
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "game,seed,net_worth,cash,bank,debt,health,died,death_day,jail_count,jail_days,last_day");
  std::vector<GameResult> rows;
  while (std::getline(csv, line)) {
    const auto cells = Split(line, ',');
    ASSERT_EQ(cells.size(), 12u) << line;
    // The first column is the game's index, counting from 0 in row order.
    EXPECT_EQ(std::stoll(cells[0]), static_cast<long long>(rows.size()));
    GameResult r;
    r.seed = static_cast<std::uint32_t>(std::stoul(cells[1]));
    r.netWorth = std::stoi(cells[2]);
    r.cash = std::stoi(cells[3]);
    r.bank = std::stoi(cells[4]);
    r.debt = std::stoi(cells[5]);
    r.health = std::stoi(cells[6]);
    r.deathDay = std::stoi(cells[8]);
    // The died column must agree with death_day: 1 exactly when death_day > 0.
    EXPECT_EQ(cells[7], r.deathDay > 0 ? "1" : "0");
    r.jailCount = std::stoi(cells[9]);
    // jail_days lists the days separated by ";", rebuilt here into the same bitmask. An empty cell
    // sets no bits.
    for (const std::string& day : Split(cells[10], ';'))
      if (!day.empty()) r.jailDays |= std::uint64_t{1} << std::stoi(day);
    r.lastDay = std::stoi(cells[11]);
    rows.push_back(r);
  }
  ASSERT_EQ(rows.size(), 1500u);
  std::filesystem::remove_all(dir);

  // The rows are the games of the run...
  EXPECT_EQ(rows, RunGames(Rules::Defaults(), {1500, StrategyKind::Greedy, 4242, 1}));

  // ...and the report's figures are theirs, worked out here from the rows alone.
  std::vector<int> worth;
  double sum = 0;
  std::int64_t died = 0, jailedGames = 0, spells = 0;
  for (const GameResult& r : rows) {
    worth.push_back(r.netWorth);
    sum += r.netWorth;
    died += r.deathDay > 0;
    jailedGames += r.jailCount > 0;
    spells += r.jailCount;
  }
  // Sorted, nearest rank on 1500 values gives the median as the 750th (index 749), p10 as the
  // 150th (149) and p25 as the 375th (374).
  std::sort(worth.begin(), worth.end());
  ASSERT_GT(died, 0);
  ASSERT_GT(spells, 0);
  // The expected lines use the report's own field widths, so the match also checks the layout.
  char expect[200];
  std::snprintf(expect, sizeof expect, "  mean %16.2f\n", sum / 1500.0);
  EXPECT_NE(report.find(expect), std::string::npos) << report;
  std::snprintf(expect, sizeof expect, "  median %14d\n", worth[749]);
  EXPECT_NE(report.find(expect), std::string::npos) << report;
  std::snprintf(expect, sizeof expect, "p10 %d, p25 %d", worth[149], worth[374]);
  EXPECT_NE(report.find(expect), std::string::npos) << report;
  std::snprintf(expect, sizeof expect, "  lowest %14d\n  highest %13d\n", worth.front(), worth.back());
  EXPECT_NE(report.find(expect), std::string::npos) << report;
  std::snprintf(expect, sizeof expect, "Killed: %lld games (%.2f%%)", static_cast<long long>(died),
                100.0 * static_cast<double>(died) / 1500.0);
  EXPECT_NE(report.find(expect), std::string::npos) << report;
  std::snprintf(expect, sizeof expect, "Jailed: %lld games (%.2f%%), %lld times in all",
                static_cast<long long>(jailedGames), 100.0 * static_cast<double>(jailedGames) / 1500.0,
                static_cast<long long>(spells));
  EXPECT_NE(report.find(expect), std::string::npos) << report;

  // The table by day: each of its rows is that day's deaths and spells in the rows.
  const auto table = report.find("  day     killed     jailed\n");
  ASSERT_NE(table, std::string::npos);
  std::istringstream days(report.substr(table));
  std::getline(days, line);
  int tableRows = 0;
  while (std::getline(days, line) && !line.empty()) {
    int day = 0;
    long long killed = 0, jailed = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %lld %lld", &day, &killed, &jailed), 3) << line;
    long long k = 0, j = 0;
    for (const GameResult& r : rows) {
      k += r.deathDay == day;
      j += r.JailedOn(day);
    }
    EXPECT_EQ(killed, k) << "day " << day;
    EXPECT_EQ(jailed, j) << "day " << day;
    ++tableRows;
  }
  // Greedy games die and are jailed on many days, so a short table means rows went missing.
  EXPECT_GT(tableRows, 5);
}

// Nothing may reach out, so no report is printed once the file cannot be opened. The message
// includes the path and a reason after ": ".
TEST(SimSummary, AnUnwritableCsvFileStopsTheRunBeforeAnyGame) {
  RunInputs inputs;
  inputs.options.games = 10;
  inputs.options.seed = 1;
  inputs.options.csvPath = "/nonexistent-vtrix-dir/games.csv";
  inputs.rules = Rules::Defaults();
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulation(inputs, out, err), kExitFailed);
  EXPECT_NE(err.str().find("cannot write the CSV file \"/nonexistent-vtrix-dir/games.csv\": "),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
