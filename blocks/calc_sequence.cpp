#include "blocks/calc_sequence.h"

#include "data/project.h"
#include "report/errors.h"

void RunCalculateSequence(std::string_view fileName, BlockFunction block) {
  gProject.errorCount = 0;
  if (!EraseFile(fileName)) return;
  if (!block(fileName)) return;
  if (!AppendErrorReport(fileName)) return;
  ShowInViewer(fileName);
}
