/*
 * Appends the error log to a report file, empties block files and opens texts in the viewer. The
 * file operations turn a failed result into an alert and a false return, so a caller only has to
 * stop.
 */
#include "report/errors.h"

#include <string>

#include "data/project.h"
#include "platform/cp866.h"
#include "platform/datadir.h"
#include "platform/files.h"
#include "platform/viewer.h"
#include "ui/alert.h"
#include "ui/align.h"

namespace {
constexpr int kReportWidth = 76;
}

bool AppendErrorReport(std::string_view fileName) {
  int count = ErrorCountRounded();
  if (count <= 0) return true;
  TextFile file;
  FileResult result = OpenText(file, fileName, TextFileMode::Append);
  if (result.ok()) {
    const std::string rule(kReportWidth, '=');
    for (int i = 0; i < 4; ++i) WriteTextLine(file, "");
    WriteTextLine(file, rule);
    WriteTextLine(file, AlignText("\\cОТЧЕТ ОБ ОШИБКАХ"_cp, kReportWidth));
    WriteTextLine(file, rule);
    WriteTextLine(file, "");
    // Messages are numbered from 1, both in the printed text and in errorMessages.
    for (int i = 1; i <= count; ++i)
      WriteTextLine(file, std::to_string(i) + ": " + gProject.errorMessages[i]);
    // The result of the close replaces that of the open, so a failure reported only at closing
    // still reaches the alert.
    result = CloseText(file);
  }
  if (!result.ok()) ShowFileErrorAlert(fileName, result.code);
  return result.ok();
}

bool EraseFile(std::string_view fileName) {
  FileResult result = EraseTextFile(fileName);
  if (!result.ok()) ShowFileErrorAlert(fileName, result.code);
  return result.ok();
}

void ShowInViewer(std::string_view fileName) { ViewTextFile(fileName); }

void ShowHelpText() { ShowInViewer(LocateProgramFile("veltarok.txt")); }
