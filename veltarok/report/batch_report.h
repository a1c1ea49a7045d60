// VELTAROK's work without the screen, on the menu's code: the full report
// of data files in one of five formats, the check of data files, the list
// of the values a data file stores and a data file made from them.
// Nothing waits for a key; messages go to standard error.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/command_line.h"
#include "veltarok/data/project.h"
#include "veltarok/data/variant.h"

enum class ReportFormat { Text, Utf8, Json, Csv, Html };
// "text", "utf8", "json", "csv" or "html"; false for any other name.
bool ReportFormatNamed(std::string_view name, ReportFormat& format);

struct ReportRequest {
  std::vector<std::string> dataFiles;  // UTF-8, as typed; one, or several with an output folder
  std::string outputFile;              // UTF-8; empty: standard output or the output folder
  std::string blockFolder;             // UTF-8; empty: no block file is written
  ReportFormat format = ReportFormat::Text;
  std::string outputFolder{};              // UTF-8: each plant's report there as NAME.EXT; empty: none
  std::vector<VariantSetting> settings{};  // applied to every plant after loading, in order
};

// Exit statuses besides 0 (complete, no error message), kExitUsage,
// kExitIoError and 128 + a signal.
inline constexpr int kExitDataErrors = 1;  // done, but the data have errors
inline constexpr int kExitUnreadableData = 2;
inline constexpr int kExitBadInputs = 65;  // an inputs file that no data file can be made from

// The full report of each plant as the menu makes it: the data file
// loaded as the menu's load finds it, the settings applied, the error log
// cleared, the ten blocks, the joined report with the error report, made
// in memory. Only the output files (and block files, when asked) are
// written; a setting refused, or two plants whose reports would have one
// name, write nothing. The outputs of a folder are replaced together and
// made durable once at the end. The error messages also go to standard
// error. The status is the worst of the plants'.
int RunReportCommand(const ReportRequest& request, const ProgramIdentity& program);
// The ten blocks of each plant in memory, writing no file, and only the
// error report on standard output: UTF-8 in a UTF-8 locale, else CP866;
// of several plants, each report headed by its data file.
int RunCheckCommand(std::span<const std::string> dataFiles, std::span<const VariantSetting> settings,
                    const ProgramIdentity& program);
// Every value a data file stores, one line each: name, entered or
// published, type, range, label.
int RunInputsCommand(const ProgramIdentity& program);
// A data file written from a json inputs object, or from the inputs of a
// whole --report json; every value that cannot be stored named, and then
// nothing written.
int RunImportCommand(std::string_view inputsFile, std::string_view dataFile, const ProgramIdentity& program);

// The data file loaded into a reset project, found as the menu's load
// finds it; 0 or the exit status, its message given.
int LoadData(std::string_view utf8Name, ProjectData& project, const ProgramIdentity& program);
// The data file loaded so and the settings applied in their order; 0, or
// the exit status with its message given (a refused setting is a usage
// error naming the file).
int LoadVariant(std::string_view utf8Name, std::span<const VariantSetting> settings, ProjectData& project,
                const ProgramIdentity& program);
// The output in the file (UTF-8 name), which is replaced only once it is
// complete, or on standard output when the name is empty; 0 or the exit
// status, its message given.
int WriteOutput(std::string_view utf8File, std::string_view bytes, const ProgramIdentity& program);
// Whether the output file (UTF-8 name) is the loaded data file.
bool OutputIsTheData(std::string_view utf8File, std::string_view dataFileName);
