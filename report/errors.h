// The error report appended to block and report files, the erasing of a
// block file before its block runs, and the viewer. A file that cannot be
// written or erased gives the file alert; the functions then return false
// and the caller abandons what it was doing.
#pragma once
#include <string_view>

// Appends the messages of the error log under a framed heading; nothing
// when the log is empty. False when the file failed (alert shown).
bool AppendErrorReport(std::string_view fileName);
// Empties the file whether or not it exists (in place, so the block
// writing it next keeps its mode and links). False when it could not be
// emptied (alert shown).
bool EraseFile(std::string_view fileName);
void ShowInViewer(std::string_view fileName);
// Main menu item 13: the help text from the current directory, else from
// the program's data directory.
void ShowHelpText();
