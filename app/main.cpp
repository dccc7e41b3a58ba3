// Vantorix: everything but the entry lives in the vtrix_ui library.
#include "ProcessEnd.h"
#include "VTrixApp.h"

int main(int argc, char* argv[]) { vtrix::ui::EndProcess(RunVantorix(argc, argv)); }
