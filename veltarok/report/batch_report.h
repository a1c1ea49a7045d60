// VELTAROK's work without the screen, on the menu's code: the full report
// of a data file in one of five formats, and the check of a data file.
// Nothing waits for a key; messages go to standard error.
#pragma once
#include <string>
#include <string_view>

#include "platform/system/command_line.h"
#include "veltarok/data/project.h"

enum class ReportFormat { Text, Utf8, Json, Csv, Html };
// "text", "utf8", "json", "csv" or "html"; false for any other name.
bool ReportFormatNamed(std::string_view name, ReportFormat& format);

struct ReportRequest {
  std::string dataFile;     // UTF-8, as typed
  std::string outputFile;   // UTF-8; empty: standard output
  std::string blockFolder;  // UTF-8; empty: a temporary folder, removed afterwards
  ReportFormat format = ReportFormat::Text;
};

// Exit statuses besides 0 (complete, no error message), kExitUsage,
// kExitIoError and 128 + a signal.
inline constexpr int kExitDataErrors = 1;  // done, but the data have errors
inline constexpr int kExitUnreadableData = 2;

// The full report as the menu makes it: the data file loaded as the
// menu's load finds it, the error log cleared, the ten blocks, the joined
// report with the error report. Only the output file is written outside
// the block folder; the error messages also go to standard error.
int RunReportCommand(const ReportRequest& request, const ProgramIdentity& program);
// The ten blocks in memory, writing no file, and only the error report
// on standard output: UTF-8 in a UTF-8 locale, else CP866.
int RunCheckCommand(std::string_view dataFile, const ProgramIdentity& program);

// The data file loaded into a reset project, found as the menu's load
// finds it; 0 or the exit status, its message given.
int LoadData(std::string_view utf8Name, ProjectData& project, const ProgramIdentity& program);
// The output in the file (UTF-8 name), which is replaced only once it is
// complete, or on standard output when the name is empty; 0 or the exit
// status, its message given.
int WriteOutput(std::string_view utf8File, const std::string& bytes, const ProgramIdentity& program);
// Whether the output file (UTF-8 name) is the loaded data file.
bool OutputIsTheData(std::string_view utf8File, std::string_view dataFileName);
