// The report commands of the main menu: the full report made and saved
// under the user's name, a report viewed and printed.
#pragma once
#include <string_view>

#include "platform/dos/types.h"

// Asks for a name and writes name + ".txt" from the ten block files.
// True when the file was written (reportBaseName is then the name);
// false when the user cancelled or a file failed (alert shown, an old
// report of that name left intact).
bool SaveReportAs();
// Main menu items 8, 9 and 10.
void CreateFullReport();
void ViewReport();
void PrintReport();
// Sends the file to the printer line by line, asking whether to retry a
// line the printer refused. True when printing was abandoned.
bool PrintTextFile(std::string_view fileName);
// Condensed printing on (ESC SI) or off (ESC DC2); 0 or the error number.
int16 SetCondensedPrint(bool on);
