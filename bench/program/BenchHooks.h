#pragma once
// The benchmarks' build of the program (vantorix-bench): the game as it ships, plus hidden
// command-line options through which bench/run-bench.sh and the exit stress test drive it
// from outside:
//   --bench-startup  print the time of the main window's first paint (FirstPaint.h) and quit;
//   --bench-jet N    play a fixed-seed game without announcements, answering every question
//                    itself, and print the time from each of N Jet choices to the repainted
//                    main screen. High scores go to a scratch store, never to the player's.
//   --bench-history open|closed   with --bench-jet: the History window open beside the game
//                    from the start, or closed whenever a game's end opens it (the default).
//   --bench-quit-on-sound  once the event loop runs, ask for every sound of the game and close
//                    the main window at once, as a player quitting mid-sound would (the exit
//                    stress test, tests/stress/).
#include <QCommandLineOption>

#include "VTrixApp.h"

namespace vtrix::bench {

class BenchOptions : public vtrix::ui::StartHooks {
 public:
  BenchOptions();

  void AddOptions(QCommandLineParser& parser) override;
  // The timed runs are programs of their own: no hand-over to a running game.
  bool RunsAlone(const QCommandLineParser& parser) const override;
  // Returns the exit code when a benchmark ran in place of the game, or -1 to go on into the
  // event loop (the start-up timing quits from there).
  int Started(const QCommandLineParser& parser, CVTrixApp& game) override;

 private:
  QCommandLineOption m_startup;
  QCommandLineOption m_jet;
  QCommandLineOption m_history;
  QCommandLineOption m_quitOnSound;
};

}  // namespace vtrix::bench
