// The calculation as a function of its inputs: on a copy of the screens'
// record it leaves that record alone and gives what the block files of the
// full report hold; calculations of different plants in one process do
// not meet; without texts it writes nothing.
#include "veltarok/blocks/block_list.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/veltarok/blockfile.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/report/full_report.h"

namespace {

using BlockTexts = std::array<std::string, kBlockCount>;

// A sink that keeps each block's text.
BlockTextSink Keep(BlockTexts& texts) {
  return [&texts](const BlockEntry& block, const BlockText& text) {
    texts[static_cast<std::size_t>(block.id)] = text.bytes;
    return true;
  };
}

// The example plant with the results of an earlier run that no block
// would publish, so that a record the calculation touched shows it.
ProjectData ExamplePlant() {
  ProjectData p;
  SetProductIdentity(p);
  ResetProjectData(p);
  EXPECT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", p).ok());
  p.summary = SectionSummary{};
  p.equipmentHoursPerYear = p.lampHoursPerYear = 1;
  for (ProfessionRow& row : p.professions) row.listStaff = 0;
  return p;
}

// The entries of the log in use: a cleared log keeps older texts after them.
std::vector<std::string> Messages(const ErrorLog& log) {
  std::vector<std::string> messages;
  for (int i = 1; i <= ErrorCountRounded(log); ++i) messages.push_back(log.errorMessages[i]);
  return messages;
}

// A run in memory, with its texts, its log and the record it leaves.
struct MemoryRun {
  ProjectData project;
  ErrorLog log;
  BlockTexts texts;
  CalculationRun run;
};

MemoryRun CalculateInMemory(const ProjectData& plant) {
  MemoryRun m{plant, {}, {}, {}};
  const BlockTextSink keep = Keep(m.texts);
  m.run = Calculate(m.project, m.log, &keep);
  return m;
}

struct Variant {
  const char* name;
  void (*change)(ProjectData&);
};
// Plants that reach every path of the pattern: every block publishing,
// every block refusing, and a block whose text shows figures it may not
// publish.
const Variant kVariants[] = {
    {"the example", [](ProjectData&) {}},
    {"nothing entered", [](ProjectData& p) { ResetProjectData(p); }},
    {"a tariff beyond any pay fund", [](ProjectData& p) { p.professions[1].tariffRate = 1e308; }},
    {"a dearer tariff", [](ProjectData& p) { p.electricityPrice *= 1.1; }},
};

using Calculation = BlockFileTest;

TEST_F(Calculation, OnACopyLeavesTheScreensRecordAndGivesWhatTheBlockFilesHold) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    gProject = ExamplePlant();
    v.change(gProject);
    const ProjectData before = gProject;
    const MemoryRun memory = CalculateInMemory(gProject);
    EXPECT_TRUE(gProject == before);

    ErrorLog fileLog;
    const BlockRun files = RunAllBlocks(gProject, fileLog);
    ASSERT_TRUE(files.fault.ok());
    EXPECT_TRUE(gProject == memory.project);
    EXPECT_TRUE(fileLog == memory.log);
    EXPECT_EQ(files.calculation.publishedBy, memory.run.publishedBy);
    for (const BlockEntry& b : ReportBlocks())
      EXPECT_EQ(FileBytes(b.fileName), "\r\n" + memory.texts[static_cast<std::size_t>(b.id)]) << b.fileName;
  }
}

TEST_F(Calculation, VariantsOneAfterAnotherDoNotMeet) {
  ProjectData plants[std::size(kVariants)];
  MemoryRun alone[std::size(kVariants)];
  for (std::size_t i = 0; i < std::size(kVariants); ++i) {
    plants[i] = ExamplePlant();
    kVariants[i].change(plants[i]);
    alone[i] = CalculateInMemory(plants[i]);
  }
  // Each again, after every other one and in the opposite order, one log
  // for all of them: the same record, log, texts and cost price.
  ErrorLog shared;
  for (std::size_t i = std::size(kVariants); i-- > 0;) {
    SCOPED_TRACE(kVariants[i].name);
    MemoryRun again{plants[i], {}, {}, {}};
    const BlockTextSink keep = Keep(again.texts);
    again.run = Calculate(again.project, shared, &keep);
    EXPECT_TRUE(again.project == alone[i].project);
    EXPECT_EQ(Messages(shared), Messages(alone[i].log));
    EXPECT_EQ(again.texts, alone[i].texts);
    EXPECT_EQ(again.run.publishedBy, alone[i].run.publishedBy);
    EXPECT_EQ(again.run.results.block7.cost.unitCost, alone[i].run.results.block7.cost.unitCost);
  }

  const MemoryRun& example = alone[0];
  const MemoryRun& dearer = alone[3];
  EXPECT_EQ(example.log.errorCount, 0.0);
  EXPECT_GT(alone[1].log.errorCount, 10.0);
  EXPECT_FALSE(alone[2].run.published(BlockId::Block32));
  EXPECT_DOUBLE_EQ(dearer.project.summary.electricityCost, example.project.summary.electricityCost * 1.1);
  EXPECT_GT(dearer.run.results.block7.cost.unitCost, example.run.results.block7.cost.unitCost);
}

TEST_F(Calculation, WithoutTextsWritesNothingAndCalculatesTheSame) {
  ScratchDir::Put("block1.txt", "an earlier block file\r\n");
  const ProjectData plant = ExamplePlant();
  const MemoryRun withTexts = CalculateInMemory(plant);
  ProjectData project = plant;
  ErrorLog log;
  const CalculationRun run = Calculate(project, log);
  EXPECT_TRUE(project == withTexts.project);
  EXPECT_TRUE(log == withTexts.log);
  EXPECT_EQ(run.publishedBy, withTexts.run.publishedBy);
  EXPECT_EQ(run.results.block7.cost.unitCost, withTexts.run.results.block7.cost.unitCost);
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "block1.txt");
  }
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(FileBytes("block1.txt"), "an earlier block file\r\n");
}

// A sink that cannot keep a text stops the run at that block, which
// publishes nothing; the blocks before it have published.
TEST_F(Calculation, ATextNotKeptStopsTheRunThere) {
  ProjectData project = ExamplePlant();
  ErrorLog log;
  const BlockTextSink refuseBlock4 = [](const BlockEntry& block, const BlockText&) {
    return block.id != BlockId::Block4;
  };
  const CalculationRun run = Calculate(project, log, &refuseBlock4);
  ASSERT_EQ(run.unkept, &Block(BlockId::Block4));
  for (const BlockEntry& b : ReportBlocks()) EXPECT_EQ(run.published(b.id), b.id < BlockId::Block4) << b.fileName;
  EXPECT_EQ(project.summary.specialistsPayFund, UNDEFINED_REAL);
  EXPECT_NE(project.summary.workersPayFund, UNDEFINED_REAL);
}

}  // namespace
