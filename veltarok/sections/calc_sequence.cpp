#include "veltarok/sections/calc_sequence.h"

#include "veltarok/data/project.h"
#include "veltarok/report/errors.h"
#include "ui/alert.h"
#include "ui/viewer.h"

void RunCalculateSequence(const BlockEntry& block) {
  ClearErrorLog(gProject.errorLog);
  if (AlertFileFault(EraseFile(block.fileName))) return;
  if (AlertFileFault(block.calculate(block.fileName))) return;
  if (AlertFileFault(AppendErrorReport(block.fileName, gProject.errorLog))) return;
  ShowInViewer(block.fileName);
}
