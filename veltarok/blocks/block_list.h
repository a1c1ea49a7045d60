// The ten calculation blocks in the order of the report, each with its
// number, the file its text goes to and whether a page break follows it
// in the joined report; and the calculation, which runs them. A block's
// number and file are named here only: the section forms, the full report
// and the joined report all take them from this list.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/error_log.h"
#include "veltarok/data/project.h"

inline constexpr std::size_t kBlockCount = 10;
// The blocks, in the order of the list.
enum class BlockId { Block1, Block21, Block211, Block22, Block31, Block32, Block4, Block5, Block6, Block7 };

// What the blocks of a calculation computed; a block's results are whole
// where the run marks it published (block 7 publishes nothing into the
// record: its results are the run's alone).
struct CalculationResults {
  Block1Results block1;
  Block21Results block21;
  Block211Results block211;
  Block22Results block22;
  Block31Results block31;
  Block32Results block32;
  Block4Results block4;
  Block5Results block5;
  Block6Results block6;
  Block7Results block7;
};

struct BlockEntry;
// Where the blocks' texts go, when they are asked for: given each text as
// its block wrote it; false when it could not keep it (its file could not
// be written).
using BlockTextSink = std::function<bool(const BlockEntry& block, const BlockText& text)>;

struct CalculationRun {
  CalculationResults results;
  std::array<bool, kBlockCount> publishedBy{};
  // The block whose text the sink could not keep: the run stopped there.
  const BlockEntry* unkept = nullptr;
  bool& published(BlockId id) { return publishedBy[static_cast<std::size_t>(id)]; }
  bool published(BlockId id) const { return publishedBy[static_cast<std::size_t>(id)]; }
};

// Block 7's cost structure when it calculated one in the run, else none.
const CostStructure* CalculatedCostStructure(const CalculationRun& run);

struct BlockEntry {
  BlockId id;
  std::string_view number;  // "2.1.1"
  std::string_view fileName;
  bool pageBreakAfter;
  bool numbersMessages;  // block 1's messages name no block
};

// Later blocks use what earlier ones published.
std::span<const BlockEntry> ReportBlocks();
const BlockEntry& Block(BlockId id);
// The block's file in that folder; in the current one when it is empty.
std::string BlockFilePath(const BlockEntry& block, std::string_view folder);

// The whole calculation: the log cleared, then the ten blocks in the
// report's order on the project, each publishing into it what the later
// ones read. Texts are written only when a sink is given, and nothing is
// read or written but the project and the log; a block whose text the
// sink cannot keep publishes nothing and ends the run.
CalculationRun Calculate(ProjectData& project, ErrorLog& log, const BlockTextSink* texts = nullptr);
// One block on what the project holds, into the run, adding to the log
// (a section's calculate item clears it first); false when the sink
// could not keep its text.
bool CalculateBlock(const BlockEntry& block, ProjectData& project, ErrorLog& log, const BlockTextSink* texts,
                    CalculationRun& run);
