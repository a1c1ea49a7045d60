// The ten calculation blocks in the order of the report, each with its
// number, the file it writes and whether a page break follows it in the
// joined report. A block's file is named here only: the section forms,
// the full report and the joined report all take it from this list.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/files.h"

// Writes the block to the file; the file's fault, if it failed.
using BlockFunction = FileFault (*)(std::string_view fileName);

inline constexpr std::size_t kBlockCount = 10;
// The blocks, in the order of the list.
enum class BlockId { Block1, Block21, Block211, Block22, Block31, Block32, Block4, Block5, Block6, Block7 };

struct BlockEntry {
  BlockId id;
  std::string_view number;  // "2.1.1"
  std::string_view fileName;
  BlockFunction calculate;
  bool pageBreakAfter;
};

// Later blocks use what earlier ones published.
std::span<const BlockEntry> ReportBlocks();
const BlockEntry& Block(BlockId id);
// The block's file in that folder; in the current one when it is empty.
std::string BlockFilePath(const BlockEntry& block, std::string_view folder);
