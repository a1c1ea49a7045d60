/*
 * Builds the report by copying blocks line by line, from a file into an open file or from bytes in
 * memory into a string. Both copies run the same loop with the same line limit, so a change to one
 * has to be made to the other, or the two reports will differ.
 */
#include "veltarok/report/joined_report.h"

#include <string>

#include "veltarok/blocks/block_list.h"

FileResult AppendFileToReport(TextFile& report, std::string_view blockFileName) {
  TextFile block;
  FileResult opened = OpenText(block, blockFileName, TextFileMode::Read);
  if (!opened.ok()) return opened;
  std::string line;
  // The end is tested after a line is copied, which gives an empty block its one line.
  do {
    ReadTextLine(block, line, kReportLineLimit);
    WriteTextLine(report, line);
  } while (!TextAtEnd(block));
  return CloseText(block);
}

void AppendLinesToReport(std::string& report, std::string_view bytes) {
  TextLines block{bytes};
  std::string_view line;
  do {
    ReadTextLine(block, line, kReportLineLimit);
    report += line;
    report += "\r\n";
  } while (!TextAtEnd(block));
}

FileFault WriteJoinedReport(std::string_view reportFileName, std::string_view blockFolder, TextFileMode mode) {
  // Replaced: written beside the old report and renamed over it when
  // complete, so a failure leaves an old report of that name as it was.
  TextFile report;
  if (FileResult opened = OpenText(report, reportFileName, mode); !opened.ok()) return FaultOf(reportFileName, opened);
  for (const BlockEntry& block : ReportBlocks()) {
    std::string blockFile = BlockFilePath(block, blockFolder);
    // The first block that fails ends the join before the report is closed, and the fault names
    // that block's file.
    if (FileResult copied = AppendFileToReport(report, blockFile); !copied.ok()) return FaultOf(blockFile, copied);
    if (block.pageBreakAfter) WriteTextRaw(report, "\f");
  }
  return FaultOf(reportFileName, CloseText(report));
}
