// vantorix-sim: plays many whole games without screens, by the player's own rules, and reports
// how they ended. See --help.
#include <QCoreApplication>

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "SettingsProfile.h"
#include "SimCli.h"

using namespace vtrix::sim;

int main(int argc, char* argv[]) {
  // argv[0] is left out, so ParseOptions sees only the arguments; an empty options is a usage
  // error, reported with its text.
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "vantorix-sim: " << parsed.error << "\nTry \"vantorix-sim --help\".\n";
    return kExitUsage;
  }
  // --help prints the usage before any rules are read or any game is played.
  if (parsed.options->help) {
    std::cout << UsageText();
    return kExitOk;
  }

  RunInputs inputs;
  inputs.options = *parsed.options;
  if (inputs.options.defaults) {
    inputs.rules = Rules::Defaults();
    inputs.rulesSource = "the built-in defaults";
  } else {
    // The same store as the game's own Options sheet.
    QCoreApplication::setOrganizationName(QStringLiteral("Norvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorix"));
    SettingsProfile profile;
    const std::string file = profile.FileName().toStdString();
    // A profile that cannot be read cleanly stops the run with kExitFailed instead of quietly
    // playing by the defaults.
    if (!profile.ReadCleanly()) {
      std::cerr << "vantorix-sim: cannot read your preferences from \"" << file
                << "\"; --defaults plays by the built-in rules\n";
      return kExitFailed;
    }
    inputs.rules = Rules::FromProfile(profile);
    inputs.rulesSource = "your preferences (" + file + ")";
    if (inputs.rules.DifferencesFromDefaults().empty()) inputs.rulesSource += ", the same as the defaults";
    else inputs.rulesSource += ", which differ from the defaults in";
  }
  // isatty gives 1 only for a terminal, so progress is asked for only when standard error is one.
  inputs.progress = isatty(STDERR_FILENO) != 0;
  // RunSimulation writes to the two streams given, and its result becomes the exit code.
  return RunSimulation(inputs, std::cout, std::cerr);
}
