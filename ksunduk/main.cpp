/*
 * Hands the command line to RunKSunduk, whose result becomes the exit status.
 */
#include "ksunduk/screens/shell.h"

int main(int argc, char** argv) { return RunKSunduk(argc, argv); }
