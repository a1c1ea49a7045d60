// Plain output to the terminal after the screen has been given back (the
// key list of "/?", the farewell), and the messages of the command line.
#pragma once
#include <string_view>

// Writes CP866 text to standard output as UTF-8, in the PC foreground
// colour when standard output is a terminal (fg < 0: the normal colour).
void ConsoleWrite(std::string_view cp866Text, int fg = -1);
// Writes the bytes as they are to standard output: 0, or the error
// number when they could not all be written.
int WriteStandardOutput(std::string_view bytes);
// Writes CP866 text to standard error as UTF-8.
void ConsoleWriteError(std::string_view cp866Text);
// True when the user's locale (LC_ALL, else LC_CTYPE, else LANG) is one
// of UTF-8, the encoding today's pagers, terminals and files expect.
bool LocaleIsUtf8();
