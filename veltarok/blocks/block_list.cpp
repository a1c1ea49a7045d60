#include "veltarok/blocks/block_list.h"

#include <array>
#include <cstddef>

#include "veltarok/blocks/block1.h"
#include "veltarok/blocks/block21.h"
#include "veltarok/blocks/block211.h"
#include "veltarok/blocks/block22.h"
#include "veltarok/blocks/block31.h"
#include "veltarok/blocks/block32.h"
#include "veltarok/blocks/block4.h"
#include "veltarok/blocks/block5.h"
#include "veltarok/blocks/block6.h"
#include "veltarok/blocks/block7.h"

namespace {
// Production programme and all of section 2 on the first page, every
// later section on a page of its own.
constexpr std::array<BlockEntry, kBlockCount> kBlocks = {{
    {BlockId::Block1, "1", "block1.txt", CalcBlock1, false},
    {BlockId::Block21, "2.1", "block21.txt", CalcBlock21, false},
    {BlockId::Block211, "2.1.1", "block211.txt", CalcBlock211, false},
    {BlockId::Block22, "2.2", "block22.txt", CalcBlock22, true},
    {BlockId::Block31, "3.1", "block31.txt", CalcBlock31, true},
    {BlockId::Block32, "3.2", "block32.txt", CalcBlock32, true},
    {BlockId::Block4, "4", "block4.txt", CalcBlock4, true},
    {BlockId::Block5, "5", "block5.txt", CalcBlock5, true},
    {BlockId::Block6, "6", "block6.txt", CalcBlock6, true},
    {BlockId::Block7, "7", "block7.txt", CalcBlock7, true},
}};

constexpr bool EachBlockStandsAtItsId() {
  for (std::size_t i = 0; i < kBlocks.size(); ++i)
    if (static_cast<std::size_t>(kBlocks[i].id) != i) return false;
  return true;
}
static_assert(EachBlockStandsAtItsId(), "the list follows the order of BlockId");
}  // namespace

std::span<const BlockEntry> ReportBlocks() { return kBlocks; }

const BlockEntry& Block(BlockId id) { return kBlocks[static_cast<std::size_t>(id)]; }

std::string BlockFilePath(const BlockEntry& block, std::string_view folder) {
  if (folder.empty()) return std::string(block.fileName);
  std::string path(folder);
  if (path.back() != '/') path += '/';
  return path + std::string(block.fileName);
}
