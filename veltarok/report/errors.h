// The error report appended to block and report files, and the erasing of
// a block file before its block runs. A file that cannot be
// written or erased is the caller's to present (the file alert on the
// screen); the caller then abandons what it was doing.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "veltarok/data/error_log.h"

// Lines under a framed heading (centred between two lines of 76 "=", then
// an empty line), as CP866 lines ended by CR LF.
std::string FramedReportText(std::string_view heading, std::span<const std::string> lines);
// The messages of the error log under their framed heading, numbered, as
// CP866 lines ended by CR LF; empty when the log is empty.
std::string ErrorReportText(const ErrorLog& log);
// Four empty lines and the error report, as they end a block or report
// file; empty when the log is empty.
std::string ErrorReportTail(const ErrorLog& log);
// Appends the error report's tail; nothing when the log is empty. The
// file's fault, if it failed.
FileFault AppendErrorReport(std::string_view fileName, const ErrorLog& log);
// Empties the file whether or not it exists (in place, so the block
// writing it next keeps its mode and links). Its fault, if it could not
// be emptied.
FileFault EraseFile(std::string_view fileName);
