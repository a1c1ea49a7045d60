// The joined report: the ten block files copied one after another into
// the report file, with the page breaks between them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system/files.h"

// Copied and printed lines are passed on whole; only an absurd line is cut.
inline constexpr std::size_t kReportLineLimit = 65536;

// Copies every line of the block file into the open report. An empty
// block file contributes one empty line. The block file's error, if any.
FileResult AppendFileToReport(TextFile& report, std::string_view blockFileName);
// The lines of a block file's bytes appended to a report in memory,
// exactly as AppendFileToReport copies them from the file: each ended by
// CR LF (a line that ends in CR LF or LF, or not at all), a Ctrl-Z ending
// the file.
void AppendLinesToReport(std::string& report, std::string_view fileBytes);
// The joined report: the ten block files of the folder (the current one
// when it is empty) in the report's order, a form feed after each that
// ends a page. Replace (the user's report): an old report of that name is
// replaced only once the new one is complete and on disk; Create (a
// scratch file): written in place. The fault of the file that failed.
FileFault WriteJoinedReport(std::string_view reportFileName, std::string_view blockFolder = {},
                            TextFileMode mode = TextFileMode::Replace);
