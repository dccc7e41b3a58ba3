// Vantorix: everything but the entry lives in the vtrix_ui library.
#include "VTrixApp.h"

int main(int argc, char* argv[]) { return RunVantorix(argc, argv); }
