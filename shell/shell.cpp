#include "shell/shell.h"
int RunVeltarok(int, char**) { return 0; }
