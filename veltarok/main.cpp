/*
 * Hands the process's arguments to RunVeltarok unchanged and returns its exit status.
 */
#include "veltarok/shell/shell.h"

int main(int argc, char** argv) { return RunVeltarok(argc, argv); }
