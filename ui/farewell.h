// The last words of both programs.
#pragma once
#include <string_view>

// "NAME VERSION by Vatrusin" and "Good Bye..." on a cleared screen, the
// name in light green; then, once the terminal is given back, the same on
// the console, where it stays to be read.
void SayFarewell(std::string_view nameAndVersion);
