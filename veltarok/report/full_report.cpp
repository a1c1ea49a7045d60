#include "veltarok/report/full_report.h"

#include <string>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "veltarok/report/errors.h"

BlockRun RunAllBlocks(std::string_view folder) {
  BlockRun run;
  ClearErrorLog(gProject.errorLog);
  for (const BlockEntry& b : ReportBlocks()) {
    run.fault = EraseFile(BlockFilePath(b, folder));
    if (!run.fault.ok()) return run;
  }
  for (const BlockEntry& b : ReportBlocks()) {
    long before = BlockErrorsLogged();
    run.fault = b.calculate(BlockFilePath(b, folder));
    if (!run.fault.ok()) return run;
    // A block publishes exactly when it logged nothing and wrote its file.
    run.published(b.id) = BlockErrorsLogged() == before;
  }
  return run;
}
