// Data files: every section value, table row and section summary value,
// one per line, 708 lines in a fixed order, read back by position.
#pragma once
#include <string>
#include <string_view>

#include "platform/files.h"

inline constexpr int kDataFileLines = 708;

// Main menu items 11 and 12. A file that cannot be written or read gives
// the file alert and leaves the data in memory as they were.
void SaveDataFile();
void LoadDataFile();

// Writes the file, replacing an old one only once the new one is
// complete. No screen output.
FileResult WriteDataFile(std::string_view fileName);
// Reads the file into the project record; on a failure nothing of the
// record changes. Row counts are clamped to their tables. No screen
// output.
FileResult ReadDataFile(std::string_view fileName);

// Start-up: "DEFAULT.DAT" loaded when it can be read, and then named in
// dataFileName; true when it was loaded. Silent when it cannot be read.
bool LoadDefaultDataFile();

// The background of the data and report commands.
void DrawDataFileScreen(std::string_view title);
// The name prompt of those commands: their screen, the file-name hint, a
// prompt panel on row 12 with the name field at the column, the screen
// again afterwards. An empty result means the user cancelled.
std::string PromptFileName(std::string_view title, std::string_view prompt, int column,
                           std::string_view initial);
