/*
 * Turns vantorix-sim's command line into Options and runs the games they ask for. ParseOptions
 * answers --help before anything else, then reads the options in order, taking --name=value or the
 * next argument as the value, and stops at the first error with its message. RunSimulation opens
 * the CSV file first and fills RunSettings, drawing a fresh seed and using one thread a processor
 * when these are not given. It then plays through RunGames with an optional progress bar on err,
 * writes the summary to out and the speed figures to err, and writes the rows to the CSV file
 * last.
 */
#include "SimCli.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <thread>

#include "SimReport.h"
#include "SimRun.h"

namespace vtrix::sim {

namespace {

using Clock = std::chrono::steady_clock;

// A whole decimal number, nothing else (no blanks, no "+", no fraction).
template <typename Number>
std::optional<Number> ReadNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so a ptr short of end means trailing
  // text. A number too big for Number sets ec and also gives nullopt. It takes no "+", and for
  // unsigned types it takes no "-" either.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool IsWholeNumber(const std::string& text) {
  // An optional leading minus followed by one or more digits, with no bound on length. "-" alone
  // and "" fail.
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string StrategyList() {
  std::string list;
  const auto& all = AllStrategies();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Three names come out as "a, b or c"; one name comes out alone.
    if (i > 0) list += i + 1 == all.size() ? " or " : ", ";
    list += StrategyName(all[i]);
  }
  return list;
}

// Draws "[#####     ]  45%  12345/100000 games" over itself on a terminal.
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : m_err(err), m_start(Clock::now()) {}
  void Show(std::int64_t done, std::int64_t total) {
    // Nothing is drawn during the first second, so short runs leave no bar. Once the bar is drawn,
    // every later call redraws it.
    if (!m_drawn && Clock::now() - m_start < std::chrono::seconds(1)) return;
    if (done >= total && !m_drawn) return;   // finished within the second: nothing to clear
    constexpr int kWidth = 30;
    // With 45000 of 100000 done, this gives 45000*30/100000 = 13 marks. A total of 0 shows a full
    // bar at 100%.
    const int filled = total > 0 ? static_cast<int>(done * kWidth / total) : kWidth;
    m_err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] "
          << (total > 0 ? done * 100 / total : 100) << "%  " << done << "/" << total << " games"
          << std::flush;
    m_drawn = true;
  }
  void Clear() {
    // The "\r" goes back to the line start and ESC[K erases to its end, leaving the line blank for
    // the summary.
    if (m_drawn) m_err << "\r\x1b[K" << std::flush;
  }

 private:
  std::ostream& m_err;
  Clock::time_point m_start;
  bool m_drawn = false;
};

}  // namespace

std::string UsageText() {
  return "Usage: vantorix-sim --games N [--strategy NAME] [--seed S] [--threads T] [--defaults]\n"
         "                    [--csv FILE]\n"
         "Plays N whole games of Vantorix without screens and reports how they ended.\n"
         "\n"
         "  --games N        how many games to play (1 to " +
         std::to_string(kMaxGames) +
         ")\n"
         "  --strategy NAME  how the player plays: " +
         StrategyList() +
         " (default cautious)\n"
         "                     cautious: buys only cheap drugs, repays the loan shark early,\n"
         "                               banks its money, never fights\n"
         "                     greedy:   borrows all it can, fills its coat, buys guns, fights\n"
         "                     random:   acts and answers at random\n"
         "  --seed S         start from seed S (0 to 18446744073709551615); the same seed and\n"
         "                   options give the same results; without it a fresh seed is shown\n"
         "  --threads T      play on T threads (1 to " +
         std::to_string(kMaxThreads) +
         "; default one a processor)\n"
         "  --defaults       play by the built-in rules instead of your preferences\n"
         "  --csv FILE       also write one row a game to FILE; its seed column is the seed\n"
         "                   that `vantorix --seed` starts the same game with\n"
         "  --help           show this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool gamesGiven = false;
  const auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };

  // Asking for help is answered whatever else the line holds.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return {o, {}};
    }
  }

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only names starting with "--" are split at "="; "-h=1" stays whole and is refused as
    // unknown.
    if (name.rfind("--", 0) == 0) {
      if (const auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    const auto takeValue = [&]() -> bool {
      if (value) return true;
      if (i + 1 >= args.size()) return false;
      // The next argument is taken even when it looks like an option, so "--csv --games" names a
      // file "--games".
      value = args[++i];
      return true;
    };

    if (name == "--defaults") {
      if (value) return fail("--defaults takes no value");
      o.defaults = true;
      continue;
    }
    const bool known = name == "--games" || name == "--strategy" || name == "--seed" ||
                       name == "--threads" || name == "--csv";
    if (!known) {
      if (name.rfind("-", 0) == 0) return fail("unknown option " + Quoted(name));
      return fail("unexpected argument " + Quoted(name));
    }
    if (!takeValue()) return fail(name + " needs a value");

    if (name == "--games") {
      // IsWholeNumber runs first so a non-number gets its own message. "-5" passes it and fails
      // "at least 1". "99999999999999999999" passes it but overflows ReadNumber, and so gets the
      // "at most" message.
      if (!IsWholeNumber(*value))
        return fail("--games needs a whole number of games, not " + Quoted(*value));
      const auto games = ReadNumber<std::int64_t>(*value);
      if (games && *games < 1)
        return fail("--games must be at least 1, not " + *value);
      if (!games || *games > kMaxGames)
        return fail("--games can be at most " + std::to_string(kMaxGames) + ", not " + *value);
      o.games = *games;
      gamesGiven = true;
    } else if (name == "--strategy") {
      const auto kind = StrategyFromName(*value);
      if (!kind) return fail("unknown strategy " + Quoted(*value) + " (choose " + StrategyList() + ")");
      o.strategy = *kind;
    } else if (name == "--seed") {
      // Here ReadNumber alone decides: "-1", "1.5" and anything past the uint64 range all fail the
      // same way.
      const auto seed = ReadNumber<std::uint64_t>(*value);
      if (!seed)
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not " +
                    Quoted(*value));
      o.seed = *seed;
    } else if (name == "--threads") {
      const auto threads = IsWholeNumber(*value) ? ReadNumber<int>(*value) : std::nullopt;
      if (!threads || *threads < 1 || *threads > kMaxThreads)
        return fail("--threads needs a whole number from 1 to " + std::to_string(kMaxThreads) +
                    ", not " + Quoted(*value));
      o.threads = *threads;
    } else {  // --csv
      // "--csv=" reaches this with an empty value; the form without "=" with an empty next
      // argument does too.
      if (value->empty()) return fail("--csv needs a file name");
      o.csvPath = *value;
    }
  }
  // This is checked only after every option has been read, so an error in any option is reported
  // before the missing count.
  if (!gamesGiven) return fail("--games is required: how many games to play");
  return {o, {}};
}

int RunSimulation(const RunInputs& inputs, std::ostream& out, std::ostream& err) {
  const Options& o = inputs.options;

  // The CSV file is opened before any game is played, so a wrong path costs nothing.
  std::ofstream csv;
  if (!o.csvPath.empty()) {
    // errno is cleared so that a stale code is not reported. When open fails without setting it,
    // only the path is shown.
    errno = 0;
    csv.open(o.csvPath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!csv) {
      const int code = errno;
      err << "vantorix-sim: cannot write the CSV file " << Quoted(o.csvPath)
          << (code != 0 ? std::string(": ") + std::strerror(code) : std::string()) << "\n";
      return kExitFailed;
    }
  }

  RunSettings settings;
  settings.games = o.games;
  settings.strategy = o.strategy;
  // << binds tighter than ^, so 32 random bits go into the high half and are XORed with the
  // clock's tick count. The seed is kept in run.seed, so it is printed with the summary.
  settings.seed = o.seed ? *o.seed : (std::uint64_t{std::random_device{}()} << 32 ^
                                      static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()));
  // hardware_concurrency may return 0; std::max turns that into 1 thread.
  settings.threads = o.threads ? *o.threads
                               : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

  ProgressBar bar(err);
  ProgressFn progress;
  // Without inputs.progress an empty ProgressFn is passed, and the bar is never shown or cleared.
  if (inputs.progress) progress = [&bar](std::int64_t done, std::int64_t total) { bar.Show(done, total); };

  const auto start = Clock::now();
  const std::clock_t cpuStart = std::clock();
  const std::vector<GameResult> results = RunGames(inputs.rules, settings, progress);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  // The bar is erased before the summary is written, since out and err may share one terminal.
  bar.Clear();

  RunDescription run;
  run.strategy = std::string(StrategyName(o.strategy));
  run.seed = settings.seed;
  run.rules = inputs.rulesSource;
  run.ruleChanges = inputs.rules.DifferencesFromDefaults();
  out << FormatSummary(Summarise(results), run) << std::flush;

  // Wall time and processor time: on a busy machine only the latter tells the engine's speed.
  const auto perSecond = [&](double s) {
    // A time of zero gives 0 games a second instead of a division by zero.
    return static_cast<std::int64_t>(s > 0 ? static_cast<double>(o.games) / s : 0.0);
  };
  err << "Played " << o.games << " games in " << seconds << " s on " << settings.threads
      << (settings.threads == 1 ? " thread" : " threads") << ": " << perSecond(seconds)
      << " games a second; " << cpuSeconds << " s of processor time, "
      << perSecond(cpuSeconds) << " games a processor second\n";

  if (csv.is_open()) {
    // The comma operator closes the file and then tests fail(), so an error from the final flush
    // at close also counts as a failed write.
    if (!WriteCsv(csv, results) || (csv.close(), csv.fail())) {
      err << "vantorix-sim: writing the CSV file " << Quoted(o.csvPath) << " failed\n";
      return kExitFailed;
    }
  }
  return kExitOk;
}

}  // namespace vtrix::sim
