/*
 * Passes the command line to RunTolvane and returns its result as exit status.
 */
#include "Program.h"

int main(int argc, char** argv) { return RunTolvane(argc, argv); }
