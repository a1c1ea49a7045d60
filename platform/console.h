// Plain output to the terminal after the screen has been given back: the
// key list of "/?" and the farewell.
#pragma once
#include <string_view>

// Writes CP866 text to standard output as UTF-8, in the PC foreground
// colour when standard output is a terminal (fg < 0: the normal colour).
void ConsoleWrite(std::string_view cp866Text, int fg = -1);
