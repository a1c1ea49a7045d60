// The printer port stand-in. VELTAROK_PRINTER names a device or a file
// (default /dev/lp0), or "|" and a command line that reads the bytes on
// its standard input; the command is split on blanks and run without a
// shell. The printer is opened on first use and again after a failure.
#pragma once
#include <string_view>

// Sends the bytes; 0 on success, otherwise the system's error number.
// After an error the printer is closed, so the next write reopens it.
int PrinterWrite(std::string_view bytes);
// The bytes followed by the printer's line end, CR LF.
int PrinterWriteLine(std::string_view line);
// Closes the printer; a print command is waited for, so its job is
// complete when this returns.
void PrinterClose();
