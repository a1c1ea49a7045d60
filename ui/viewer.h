// The text viewer through which reports and the help text are shown.
#pragma once
#include <string_view>

// Shows a CP866 text file full screen until the user leaves with Esc;
// of a file that fails to read midway, or is too long to hold, the part
// read, the status line saying so until the first key.
// When VELTAROK_VIEWER names a program, that program shows it instead
// (started without a shell, the file as its one argument). The caller's
// screen is not kept: the caller redraws; colours, window and cursor are
// given back as they were.
void ShowInViewer(std::string_view cp866Path);
