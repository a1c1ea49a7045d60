/*
 * Starts the program and returns RunKSunduk's result as exit status.
 */
#include "backup/shell.h"

int main() { return RunKSunduk(); }
