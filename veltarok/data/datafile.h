// Data files: every section value, table row and section summary value,
// one per line, 708 lines in a fixed order, read back by position.
#pragma once
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "veltarok/data/project.h"

// Writes the file, replacing an old one only once the new one is
// complete. No screen output.
FileResult WriteDataFile(std::string_view fileName, const ProjectData& project);
// Reads the file into the record; on a failure nothing of it changes. Row
// counts are clamped to their tables. No screen output.
FileResult ReadDataFile(std::string_view fileName, ProjectData& project);

// The line (from 1) of a data file that holds the field of the project at
// that place; 0 for one the file does not hold.
int DataFileLine(ProjectData& project, const void* field);

// Start-up: "DEFAULT.DAT" loaded when it can be read, and then named in
// dataFileName; true when it was loaded. Silent when it cannot be read.
bool LoadDefaultDataFile();
