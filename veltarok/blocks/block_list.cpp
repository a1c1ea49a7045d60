#include "veltarok/blocks/block_list.h"

#include <utility>

namespace {

// A block computes from the inputs it is given; its text is written only
// when it is asked for and the block computed what it shows; it
// publishes exactly when it logged nothing and its text, where asked
// for, was kept.
template <auto Results, auto Compute, auto Write, auto Publish>
bool RunBlock(const BlockEntry& block, ProjectData& project, ErrorLog& errors, const BlockTextSink* texts,
              BlockText& text, CalculationRun& run) {
  BlockLog log{errors, block.numbersMessages ? block.number : std::string_view()};
  auto& results = run.results.*Results;
  results = {};
  run.published(block.id) = false;
  const bool computed = Compute(std::as_const(project), log, results);
  if (texts) {
    text.bytes.clear();
    if (computed) Write(std::as_const(project), results, text);
    if (!(*texts)(block, text)) {
      run.unkept = &block;
      return false;
    }
  }
  if (log.logged > 0) return true;
  Publish(std::as_const(results), project);
  run.published(block.id) = true;
  return true;
}

template <auto Results, auto Compute, auto Write, auto Publish>
constexpr BlockSteps kSteps = RunBlock<Results, Compute, Write, Publish>;

using R = CalculationResults;

// Production programme and all of section 2 on the first page, every
// later section on a page of its own.
constexpr std::array<BlockEntry, kBlockCount> kBlocks = {{
    {BlockId::Block1, "1", "block1.txt", false, false, kSteps<&R::block1, ComputeBlock1, WriteBlock1, PublishBlock1>},
    {BlockId::Block21, "2.1", "block21.txt", false, true,
     kSteps<&R::block21, ComputeBlock21, WriteBlock21, PublishBlock21>},
    {BlockId::Block211, "2.1.1", "block211.txt", false, true,
     kSteps<&R::block211, ComputeBlock211, WriteBlock211, PublishBlock211>},
    {BlockId::Block22, "2.2", "block22.txt", true, true,
     kSteps<&R::block22, ComputeBlock22, WriteBlock22, PublishBlock22>},
    {BlockId::Block31, "3.1", "block31.txt", true, true,
     kSteps<&R::block31, ComputeBlock31, WriteBlock31, PublishBlock31>},
    {BlockId::Block32, "3.2", "block32.txt", true, true,
     kSteps<&R::block32, ComputeBlock32, WriteBlock32, PublishBlock32>},
    {BlockId::Block4, "4", "block4.txt", true, true, kSteps<&R::block4, ComputeBlock4, WriteBlock4, PublishBlock4>},
    {BlockId::Block5, "5", "block5.txt", true, true, kSteps<&R::block5, ComputeBlock5, WriteBlock5, PublishBlock5>},
    {BlockId::Block6, "6", "block6.txt", true, true, kSteps<&R::block6, ComputeBlock6, WriteBlock6, PublishBlock6>},
    {BlockId::Block7, "7", "block7.txt", true, true, kSteps<&R::block7, ComputeBlock7, WriteBlock7, PublishBlock7>},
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

const CostStructure* CalculatedCostStructure(const CalculationRun& run) {
  return run.published(BlockId::Block7) ? &run.results.block7.cost : nullptr;
}

bool CalculateBlock(const BlockEntry& block, ProjectData& project, ErrorLog& log, const BlockTextSink* texts,
                    CalculationRun& run) {
  BlockText text;
  return block.steps(block, project, log, texts, text, run);
}

CalculationRun Calculate(ProjectData& project, ErrorLog& log, const BlockTextSink* texts) {
  CalculationRun run;
  ClearErrorLog(log);
  // One buffer for every text: it grows to the longest once.
  BlockText text;
  for (const BlockEntry& block : ReportBlocks())
    if (!block.steps(block, project, log, texts, text, run)) break;
  return run;
}
