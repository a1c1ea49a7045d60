#include "report/full_report.h"

#include <string>

#include "blocks/block_list.h"
#include "data/project.h"
#include "report/commands.h"
#include "report/errors.h"

bool RunAllBlocks() {
  gProject.errorCount = 0;
  for (const BlockEntry& b : ReportBlocks())
    if (!EraseFile(b.fileName)) return false;
  for (const BlockEntry& b : ReportBlocks())
    if (!b.calculate(b.fileName)) return false;
  return true;
}

void CreateFullReport() {
  if (!RunAllBlocks()) return;
  // A cancelled name prompt writes no report, so there is none to add
  // the errors to or to show: an older file of that name stays untouched.
  if (!SaveReportAs()) return;
  std::string report = gProject.reportBaseName + ".txt";
  if (!AppendErrorReport(report)) return;
  ShowInViewer(report);
}
