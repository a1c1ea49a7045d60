#include "veltarok/report/full_report.h"

#include <string>

#include "veltarok/report/errors.h"

FileFault WriteBlockFile(std::string_view fileName, const BlockText& text) {
  TextFile file;
  FileResult result = OpenText(file, fileName, TextFileMode::Create);
  if (result.ok()) {
    WriteTextLine(file, "");
    WriteTextRaw(file, text.bytes);
    result = CloseText(file);
  }
  return FaultOf(fileName, result);
}

BlockRun RunAllBlocks(ProjectData& project, ErrorLog& log, std::string_view folder) {
  BlockRun run;
  for (const BlockEntry& b : ReportBlocks()) {
    run.fault = EraseFile(BlockFilePath(b, folder));
    if (!run.fault.ok()) return run;
  }
  const BlockTextSink files = [&](const BlockEntry& b, const BlockText& text) {
    run.fault = WriteBlockFile(BlockFilePath(b, folder), text);
    return run.fault.ok();
  };
  run.calculation = Calculate(project, log, &files);
  return run;
}

FileFault CalculateBlockFile(const BlockEntry& block, std::string_view fileName, ProjectData& project, ErrorLog& log) {
  FileFault fault;
  const BlockTextSink file = [&](const BlockEntry&, const BlockText& text) {
    fault = WriteBlockFile(fileName, text);
    return fault.ok();
  };
  CalculationRun run;
  CalculateBlock(block, project, log, &file, run);
  return fault;
}
