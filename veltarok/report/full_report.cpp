/*
 * Runs the calculation and takes each block's text through a sink callback, which writes it to a
 * block file, joins it into a report string, or does both. The two full runs erase the block files
 * before they calculate, so a calculation cut short leaves no text of an earlier run behind. The
 * sink's false return tells the calculation that a file failed, while the fault itself reaches the
 * caller through the captured variable.
 */
#include "veltarok/report/full_report.h"

#include <string>

#include "veltarok/report/errors.h"
#include "veltarok/report/joined_report.h"

FileFault WriteBlockFile(std::string_view fileName, const BlockText& text) {
  TextFile file;
  FileResult result = OpenText(file, fileName, TextFileMode::Create);
  if (result.ok()) {
    // The outcomes of the two writes are not looked at here; the result of CloseText is the one
    // reported.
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

BlockRun RunFullReport(ProjectData& project, ErrorLog& log, std::string& report, const std::string* blockFolder) {
  BlockRun run;
  if (blockFolder)
    for (const BlockEntry& b : ReportBlocks()) {
      run.fault = EraseFile(BlockFilePath(b, *blockFolder));
      if (!run.fault.ok()) return run;
    }
  report.clear();
  std::string file;  // a block file's bytes, as it would be read back
  const BlockTextSink join = [&](const BlockEntry& b, const BlockText& text) {
    if (blockFolder) run.fault = WriteBlockFile(BlockFilePath(b, *blockFolder), text);
    // The same leading empty line that WriteBlockFile puts in the file, so that both ways join the
    // same bytes.
    file.assign("\r\n");
    file += text.bytes;
    AppendLinesToReport(report, file);
    if (b.pageBreakAfter) report += '\f';
    return run.fault.ok();
  };
  run.calculation = Calculate(project, log, &join);
  // Taken only now, because the calculation fills the log.
  report += ErrorReportTail(log);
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
