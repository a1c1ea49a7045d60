// The calculation with the blocks' texts in their block files: the ten
// blocks for the full report, one for a section's calculate item.
#pragma once
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "veltarok/blocks/block_list.h"

// A block's file: one empty line, then the block's text, written in place
// (erased before, so that it keeps its mode and links). Its fault, if it
// failed.
FileFault WriteBlockFile(std::string_view fileName, const BlockText& text);

// What a run of the ten blocks leaves besides their files and the error log.
struct BlockRun {
  FileFault fault;  // the block file that failed; the run stopped there
  CalculationRun calculation;
};
// Erases the ten block files in the folder (the current one when it is
// empty) and calculates the project, each block's text into its file.
BlockRun RunAllBlocks(ProjectData& project, ErrorLog& log, std::string_view folder = {});
// The full report made in memory: the project calculated and the blocks'
// texts joined, with the error report at the end, byte for byte as
// RunAllBlocks, WriteJoinedReport and AppendErrorReport make the report
// file. No file is touched unless a block folder is given, where the
// block files are then written as RunAllBlocks writes them.
BlockRun RunFullReport(ProjectData& project, ErrorLog& log, std::string& report, const std::string* blockFolder);
// One block calculated on the project, adding to the log, its text into
// that file; the file's fault, if it could not be written (the block then
// publishes nothing).
FileFault CalculateBlockFile(const BlockEntry& block, std::string_view fileName, ProjectData& project, ErrorLog& log);
