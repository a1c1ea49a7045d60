// The program's own data directory (the help text, the example plant),
// found relative to the executable so that it works in the build tree and
// wherever the programs are installed.
#pragma once
#include <string>
#include <string_view>

// The directory as a native path; empty when there is none.
std::string ProgramDataDirectory();
// A file the program ships (the help text): the current directory's copy
// when there is one (found case-insensitively), else the data directory's,
// else the name as given. The result is a CP866 path.
std::string LocateProgramFile(std::string_view cp866Name);
