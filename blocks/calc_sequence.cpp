/*
 * Runs the steps in order and stops at the first failure, which leaves the viewer closed.
 */
#include "blocks/calc_sequence.h"

#include "data/project.h"
#include "report/errors.h"

void RunCalculateSequence(const BlockEntry& block) {
  gProject.errorCount = 0;
  if (!EraseFile(block.fileName)) return;
  if (!block.calculate(block.fileName)) return;
  if (!AppendErrorReport(block.fileName)) return;
  ShowInViewer(block.fileName);
}
