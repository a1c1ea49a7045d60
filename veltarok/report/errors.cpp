/*
 * Builds the error report in layers: numbered messages, a frame around them, blank space before
 * it, then the append to a file. An empty text means no errors, and the append then ends before
 * opening the file.
 */
#include "veltarok/report/errors.h"

#include <string>
#include <vector>

#include "platform/dos/align.h"
#include "platform/dos/cp866.h"
#include "platform/system/files.h"

namespace {
constexpr int kReportWidth = 76;
constexpr char kLineEnd[] = "\r\n";
}  // namespace

std::string FramedReportText(std::string_view heading, std::span<const std::string> lines) {
  const std::string rule(kReportWidth, '=');
  std::string text = rule + kLineEnd;
  text += AlignText(heading, kReportWidth) + kLineEnd;
  text += rule + kLineEnd;
  text += kLineEnd;
  for (const std::string& line : lines) text += line + kLineEnd;
  return text;
}

std::string ErrorReportText(const ErrorLog& log) {
  int count = ErrorCountRounded(log);
  if (count <= 0) return {};
  std::vector<std::string> lines;
  // Messages are read from index 1, so the index is also the printed number.
  for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i) + ": " + log.errorMessages[i]);
  return FramedReportText("\\cОТЧЕТ ОБ ОШИБКАХ"_cp, lines);
}

std::string ErrorReportTail(const ErrorLog& log) {
  std::string text = ErrorReportText(log);
  // An empty report gets no line ends, so that AppendErrorReport can recognise it by the empty
  // tail.
  return text.empty() ? text : std::string(kLineEnd) + kLineEnd + kLineEnd + kLineEnd + text;
}

FileFault AppendErrorReport(std::string_view fileName, const ErrorLog& log) {
  std::string tail = ErrorReportTail(log);
  if (tail.empty()) return {};
  TextFile file;
  FileResult result = OpenText(file, fileName, TextFileMode::Append);
  // The result of the close replaces that of the open, so a failed close reaches the caller.
  if (result.ok()) {
    WriteTextRaw(file, tail);
    result = CloseText(file);
  }
  return FaultOf(fileName, result);
}

FileFault EraseFile(std::string_view fileName) { return FaultOf(fileName, EraseTextFile(fileName)); }
