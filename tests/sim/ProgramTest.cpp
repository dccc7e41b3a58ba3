// vantorix-sim run as a process: exit codes, messages, repeatable output, and the player's
// own preferences read from the game's settings store.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

#ifdef VTRIX_SIM_PROGRAM

// A scratch folder that also serves as the settings home of the program it runs.
class SimProgram : public ::testing::Test {
 protected:
  // Builds the folder name from the process id and the test's name, so two test processes, or two
  // tests in one process, never share a folder. remove_all clears whatever an earlier process with
  // the same id left behind before the folder is made afresh.
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("vtrix-sim-program-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  // Removes the folder with everything the program wrote into it, the settings store and any CSV
  // files included.
  void TearDown() override { fs::remove_all(m_dir); }

  // code stays -1 unless the program ended by exiting, for example when it was killed by a signal.
  // out and err hold the whole of each stream.
  struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
  };

  // Points both XDG_CONFIG_HOME and HOME at the scratch folder, so the program looks for its
  // settings only there. args is pasted in unquoted, so one string can carry several options and
  // callers quote paths themselves. Both streams go to files, so the program never sees a terminal
  // on either of them.
  Outcome Run(const std::string& args) {
    const fs::path out = m_dir / "stdout.txt", err = m_dir / "stderr.txt";
    const std::string command = "XDG_CONFIG_HOME='" + m_dir.string() + "' HOME='" + m_dir.string() +
                                "' '" VTRIX_SIM_PROGRAM "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome o;
    // std::system returns a wait status rather than the exit code, so the code is taken out of it
    // only for a normal exit.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Read(out);
    o.err = Read(err);
    return o;
  }

  // Reads in binary, so text is compared byte for byte with its line endings untouched.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path m_dir;
};

// Usage errors must exit with 2 and a failed CSV write with 1. Each message need only contain the
// expected text, and stdout must stay empty, so no report is printed.
TEST_F(SimProgram, RefusesBadInputWithAMessageAndANonZeroExit) {
  const struct {
    const char* args;
    int code;
    const char* says;
  } cases[] = {
      {"--games 0 --defaults", 2, "vantorix-sim: --games must be at least 1, not 0"},
      {"--games -3 --defaults", 2, "at least 1, not -3"},
      {"--games many --defaults", 2, "--games needs a whole number of games, not \"many\""},
      {"--defaults", 2, "--games is required"},
      {"--games 5 --strategy bold --defaults", 2, "unknown strategy \"bold\""},
      {"--games 5 --defaults --csv /nonexistent-vtrix-dir/out.csv", 1,
       "vantorix-sim: cannot write the CSV file \"/nonexistent-vtrix-dir/out.csv\": No such file"},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, c.code) << c.args;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << "\n" << o.err;
    EXPECT_EQ(o.out, "") << c.args;
  }
  // A folder where the file should be is just as unwritable.
  const Outcome o = Run("--games 5 --defaults --csv '" + m_dir.string() + "'");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("cannot write the CSV file"), std::string::npos) << o.err;
}

// Help is a success: exit 0, with the options listed on stdout.
TEST_F(SimProgram, HelpNamesEveryOption) {
  const Outcome o = Run("--help");
  EXPECT_EQ(o.code, 0);
  for (const char* option : {"--games", "--strategy", "--seed", "--threads", "--defaults", "--csv"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

// Two runs with the same seed and thread count, each writing its own CSV file, must match byte for
// byte in both the report and the file.
TEST_F(SimProgram, TheSameSeedAndThreadsGiveTheSameReportAndCsv) {
  const std::string csv1 = (m_dir / "one.csv").string(), csv2 = (m_dir / "two.csv").string();
  const Outcome one = Run("--games 3000 --strategy random --seed 99 --threads 2 --defaults --csv " + csv1);
  const Outcome two = Run("--games 3000 --strategy random --seed 99 --threads 2 --defaults --csv " + csv2);
  ASSERT_EQ(one.code, 0) << one.err;
  ASSERT_EQ(two.code, 0) << two.err;
  // rfind with position 0 matches only at the very start, so this checks that the report opens
  // with that header line.
  EXPECT_EQ(one.out.rfind("3000 games, strategy random, seed 99\n", 0), 0u) << one.out;
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(Read(csv1), Read(csv2));
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n') > 10, true);
  EXPECT_NE(one.err.find("Played 3000 games"), std::string::npos) << one.err;
  // Nothing but the final line on a stream that is not a terminal: no progress bar.
  EXPECT_EQ(one.err.find('\r'), std::string::npos);

  // A different seed must give a different report, so the equality above does not come from output
  // that ignores the seed.
  const Outcome other = Run("--games 3000 --strategy random --seed 100 --threads 2 --defaults");
  EXPECT_NE(other.out, one.out);
}

// Writes the store where QSettings looks under XDG_CONFIG_HOME: one folder for the organisation,
// holding an .conf file named for the application. In that INI text the key Cops\\JailCard sits in
// group Preferences, which the report names as Preferences\Cops\JailCard.
TEST_F(SimProgram, PlaysByThePlayersOwnPreferencesUnlessToldOtherwise) {
  // The game's settings store, as QSettings keeps it for organisation Norvessa, application
  // Vantorix: here the lawyer always gets the charges dropped.
  fs::create_directories(m_dir / "Norvessa");
  std::ofstream(m_dir / "Norvessa" / "Vantorix.conf") << "[Preferences]\nCops\\JailCard=100\n";

  const Outcome own = Run("--games 2000 --strategy random --seed 5 --threads 2");
  ASSERT_EQ(own.code, 0) << own.err;
  EXPECT_NE(own.out.find("Rules: your preferences ("), std::string::npos) << own.out;
  EXPECT_NE(own.out.find("Vantorix.conf), which differ from the defaults in\n"
                         "  Preferences\\Cops\\JailCard = 100\n"),
            std::string::npos)
      << own.out;
  // With JailCard at 100 no game of the random player is jailed.
  EXPECT_NE(own.out.find("Jailed: 0 games (0.00%)"), std::string::npos) << own.out;

  // --defaults ignores the store, so jail must happen again with the same seed.
  const Outcome defaults = Run("--games 2000 --strategy random --seed 5 --threads 2 --defaults");
  ASSERT_EQ(defaults.code, 0) << defaults.err;
  EXPECT_NE(defaults.out.find("Rules: the built-in defaults\n"), std::string::npos) << defaults.out;
  EXPECT_EQ(defaults.out.find("Jailed: 0 games"), std::string::npos) << defaults.out;

  // The run only read the store.
  std::ifstream conf(m_dir / "Norvessa" / "Vantorix.conf");
  std::ostringstream text;
  text << conf.rdbuf();
  EXPECT_EQ(text.str(), "[Preferences]\nCops\\JailCard=100\n");
}

#else

// Without the program's path compiled in, the suite reports a skip rather than passing silently.
TEST(SimProgram, NeedsQtCore) { GTEST_SKIP() << "vantorix-sim is built only with QtCore"; }

#endif

}  // namespace
