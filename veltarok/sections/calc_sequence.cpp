/*
 * Runs one block's calculation on the shared project. Any file fault ends the sequence, so the
 * viewer opens only after every step before it succeeded.
 */
#include "veltarok/sections/calc_sequence.h"

#include "ui/alert.h"
#include "ui/viewer.h"
#include "veltarok/data/project.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"

void RunCalculateSequence(const BlockEntry& block) {
  ErrorLog& log = gProject.errorLog;
  // Cleared first, so that the appended report holds no messages of an earlier run.
  ClearErrorLog(log);
  if (AlertFileFault(EraseFile(block.fileName))) return;
  if (AlertFileFault(CalculateBlockFile(block, block.fileName, gProject, log))) return;
  if (AlertFileFault(AppendErrorReport(block.fileName, log))) return;
  ShowInViewer(block.fileName);
}
