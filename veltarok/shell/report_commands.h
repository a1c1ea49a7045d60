// The report commands: joining the block files into the user's report,
// viewing a report and printing it.
#pragma once
#include <string_view>

#include "platform/system/files.h"
#include "platform/dos/types.h"

// Copies every line of the block file into the open report. An empty
// block file contributes one empty line. The block file's error, if any.
FileResult AppendFileToReport(TextFile& report, std::string_view blockFileName);
// The joined report: the ten block files of the folder (the current one
// when it is empty) in the report's order, a form feed after each that
// ends a page. Replace (the user's report): an old report of that name is
// replaced only once the new one is complete and on disk; Create (a
// scratch file): written in place. The fault of the file that failed.
FileFault WriteJoinedReport(std::string_view reportFileName, std::string_view blockFolder = {},
                            TextFileMode mode = TextFileMode::Replace);
// Asks for a name and writes name + ".txt" from the ten block files.
// True when the file was written (reportBaseName is then the name);
// false when the user cancelled or a file failed (alert shown, an old
// report of that name left intact).
bool SaveReportAs();
// Main menu items 9 and 10.
void ViewReport();
void PrintReport();
// Sends the file to the printer line by line, asking whether to retry a
// line the printer refused. True when printing was abandoned.
bool PrintTextFile(std::string_view fileName);
// Condensed printing on (ESC SI) or off (ESC DC2); 0 or the error number.
int16 SetCondensedPrint(bool on);
