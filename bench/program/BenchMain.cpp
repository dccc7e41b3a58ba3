// vantorix-bench: the game with the benchmarks' options (BenchHooks.h). Never installed.
#include "BenchHooks.h"
#include "ProcessEnd.h"
#include "VTrixApp.h"

int main(int argc, char* argv[]) {
  vtrix::bench::BenchOptions bench;
  vtrix::ui::EndProcess(RunVantorix(argc, argv, &bench));
}
