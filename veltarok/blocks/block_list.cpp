#include "veltarok/blocks/block_list.h"

namespace {

// Production programme and all of section 2 on the first page, every
// later section on a page of its own.
constexpr std::array<BlockEntry, kBlockCount> kBlocks = {{
    {BlockId::Block1, "1", "block1.txt", false, false},
    {BlockId::Block21, "2.1", "block21.txt", false, true},
    {BlockId::Block211, "2.1.1", "block211.txt", false, true},
    {BlockId::Block22, "2.2", "block22.txt", true, true},
    {BlockId::Block31, "3.1", "block31.txt", true, true},
    {BlockId::Block32, "3.2", "block32.txt", true, true},
    {BlockId::Block4, "4", "block4.txt", true, true},
    {BlockId::Block5, "5", "block5.txt", true, true},
    {BlockId::Block6, "6", "block6.txt", true, true},
    {BlockId::Block7, "7", "block7.txt", true, true},
}};

constexpr bool EachBlockStandsAtItsId() {
  for (std::size_t i = 0; i < kBlocks.size(); ++i)
    if (static_cast<std::size_t>(kBlocks[i].id) != i) return false;
  return true;
}
static_assert(EachBlockStandsAtItsId(), "the list follows the order of BlockId");

// Where a calculation is: its log, the texts asked for, the one buffer
// every text is written into, and what it has run so far.
struct CalculationState {
  ErrorLog& log;
  const BlockTextSink* texts;
  BlockText text;
  CalculationRun& run;
};

// The pattern of every block, with its three steps: it computes from the
// inputs it is given; its text is written only when texts are asked for
// and the block computed what the text shows; it publishes exactly when
// it logged nothing and its text, where asked for, was kept. False when
// the text was not kept.
template <typename Results, typename Compute, typename Write, typename Publish>
bool RunBlock(const BlockEntry& block, CalculationState& c, Results& results, Compute compute, Write write,
              Publish publish) {
  BlockLog log{c.log, block.numbersMessages ? block.number : std::string_view()};
  results = {};
  c.run.published(block.id) = false;
  const bool computed = compute(log);
  if (c.texts) {
    c.text.bytes.clear();
    if (computed) write(c.text);
    if (!(*c.texts)(block, c.text)) {
      c.run.unkept = &block;
      return false;
    }
  }
  if (log.logged > 0) return true;
  publish();
  c.run.published(block.id) = true;
  return true;
}

// Each block's three steps, named, on the record and on its results: a
// value can be followed from the record into every block that reads it
// and out of the one that publishes it.
bool RunSteps(const BlockEntry& b, ProjectData& p, CalculationState& c) {
  CalculationResults& r = c.run.results;
  switch (b.id) {
    case BlockId::Block1:
      return RunBlock(
          b, c, r.block1, [&](BlockLog& log) { return ComputeBlock1(p, log, r.block1); },
          [&](BlockText& text) { WriteBlock1(p, r.block1, text); }, [&] { PublishBlock1(r.block1, p); });
    case BlockId::Block21:
      return RunBlock(
          b, c, r.block21, [&](BlockLog& log) { return ComputeBlock21(p, log, r.block21); },
          [&](BlockText& text) { WriteBlock21(p, r.block21, text); }, [&] { PublishBlock21(r.block21, p); });
    case BlockId::Block211:
      return RunBlock(
          b, c, r.block211, [&](BlockLog& log) { return ComputeBlock211(p, log, r.block211); },
          [&](BlockText& text) { WriteBlock211(p, r.block211, text); }, [&] { PublishBlock211(r.block211, p); });
    case BlockId::Block22:
      return RunBlock(
          b, c, r.block22, [&](BlockLog& log) { return ComputeBlock22(p, log, r.block22); },
          [&](BlockText& text) { WriteBlock22(p, r.block22, text); }, [&] { PublishBlock22(r.block22, p); });
    case BlockId::Block31:
      return RunBlock(
          b, c, r.block31, [&](BlockLog& log) { return ComputeBlock31(p, log, r.block31); },
          [&](BlockText& text) { WriteBlock31(p, r.block31, text); }, [&] { PublishBlock31(r.block31, p); });
    case BlockId::Block32:
      return RunBlock(
          b, c, r.block32, [&](BlockLog& log) { return ComputeBlock32(p, log, r.block32); },
          [&](BlockText& text) { WriteBlock32(p, r.block32, text); }, [&] { PublishBlock32(r.block32, p); });
    case BlockId::Block4:
      return RunBlock(
          b, c, r.block4, [&](BlockLog& log) { return ComputeBlock4(p, log, r.block4); },
          [&](BlockText& text) { WriteBlock4(p, r.block4, text); }, [&] { PublishBlock4(r.block4, p); });
    case BlockId::Block5:
      return RunBlock(
          b, c, r.block5, [&](BlockLog& log) { return ComputeBlock5(p, log, r.block5); },
          [&](BlockText& text) { WriteBlock5(p, r.block5, text); }, [&] { PublishBlock5(r.block5, p); });
    case BlockId::Block6:
      return RunBlock(
          b, c, r.block6, [&](BlockLog& log) { return ComputeBlock6(p, log, r.block6); },
          [&](BlockText& text) { WriteBlock6(p, r.block6, text); }, [&] { PublishBlock6(r.block6, p); });
    case BlockId::Block7:
      return RunBlock(
          b, c, r.block7, [&](BlockLog& log) { return ComputeBlock7(p, log, r.block7); },
          [&](BlockText& text) { WriteBlock7(p, r.block7, text); }, [&] { PublishBlock7(r.block7, p); });
  }
  return true;
}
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
  CalculationState c{log, texts, {}, run};
  return RunSteps(block, project, c);
}

CalculationRun Calculate(ProjectData& project, ErrorLog& log, const BlockTextSink* texts) {
  CalculationRun run;
  ClearErrorLog(log);
  // One buffer for every text: it grows to the longest once.
  CalculationState c{log, texts, {}, run};
  for (const BlockEntry& block : ReportBlocks())
    if (!RunSteps(block, project, c)) break;
  return run;
}
