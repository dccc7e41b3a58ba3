#pragma once
// Hidden command-line options through which the benchmarks time the program from outside
// (bench/run-bench.sh):
//   --bench-startup  print the time of the main window's first paint (FirstPaint.h) and quit;
//   --bench-jet N    play a fixed-seed game without announcements, answering every question
//                    itself, and print the time from each of N Jet choices to the repainted
//                    main screen. High scores go to a scratch store, never to the player's.
//   --bench-quit-on-sound  once the event loop runs, ask for every sound of the game and close
//                    the main window at once, as a player quitting mid-sound would (the exit
//                    stress test, tests/stress/).
#include <QCommandLineOption>

class CVTrixApp;
class QCommandLineParser;

namespace vtrix::ui {

class BenchOptions {
 public:
  // Adds the options to the parser, hidden from --help; before the parser processes.
  explicit BenchOptions(QCommandLineParser& parser);

  // Once the main window is shown. Returns the exit code when a benchmark ran in place of the
  // game, or -1 to go on into the event loop (the start-up timing quits from there).
  int Start(CVTrixApp& game);

 private:
  QCommandLineParser& m_parser;
  QCommandLineOption m_startup;
  QCommandLineOption m_jet;
  QCommandLineOption m_quitOnSound;
};

}  // namespace vtrix::ui
