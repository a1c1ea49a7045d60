// Start-up of VELTAROK: its command line, the screen or the work without
// one, the main loop and the end.
#pragma once

void InitMainMenu();
// Start-up, the main loop and the farewell; returns the exit code.
int RunVeltarok(int argc, char** argv);
