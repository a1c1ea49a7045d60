#include "report/full_report.h"

#include <string>
#include <string_view>

#include "blocks/block1.h"
#include "blocks/block21.h"
#include "blocks/block211.h"
#include "blocks/block22.h"
#include "blocks/block31.h"
#include "blocks/block32.h"
#include "blocks/block4.h"
#include "blocks/block5.h"
#include "blocks/block6.h"
#include "blocks/block7.h"
#include "blocks/calc_sequence.h"
#include "data/project.h"
#include "report/commands.h"
#include "report/errors.h"

namespace {
struct ReportBlock {
  std::string_view fileName;
  BlockFunction calculate;
};

// The order of the report; later blocks use what earlier ones published.
constexpr ReportBlock kReportBlocks[] = {
    {"block1.txt", CalcBlock1},   {"block21.txt", CalcBlock21}, {"block211.txt", CalcBlock211},
    {"block22.txt", CalcBlock22}, {"block31.txt", CalcBlock31}, {"block32.txt", CalcBlock32},
    {"block4.txt", CalcBlock4},   {"block5.txt", CalcBlock5},   {"block6.txt", CalcBlock6},
    {"block7.txt", CalcBlock7},
};
}  // namespace

bool RunAllBlocks() {
  gProject.errorCount = 0;
  for (const ReportBlock& b : kReportBlocks)
    if (!EraseFile(b.fileName)) return false;
  for (const ReportBlock& b : kReportBlocks)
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
