// The ten blocks run one after another for the full report, each writing
// its block file.
#pragma once
#include <array>
#include <string_view>

#include "veltarok/blocks/block_list.h"
#include "platform/system/files.h"

// What a run of the ten blocks leaves besides their files and the error log.
struct BlockRun {
  FileFault fault;  // the block file that failed; the run stopped there
  std::array<bool, kBlockCount> publishedBy{};
  bool& published(BlockId id) { return publishedBy[static_cast<std::size_t>(id)]; }
  bool published(BlockId id) const { return publishedBy[static_cast<std::size_t>(id)]; }
};
// Clears the error log, erases the ten block files in the folder (the
// current one when it is empty) and runs the ten blocks in the report's
// order.
BlockRun RunAllBlocks(std::string_view folder = {});
