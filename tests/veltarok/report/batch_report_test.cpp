// The full report without the screen, in a folder of many files: what
// its cost grows with; and of many plants in one run.
#include "veltarok/report/batch_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"

namespace {
constexpr ProgramIdentity kProgram = {"veltarok", "VELTAROK 2.12", ""};

// Each folder is read at most once to look names up in it, whatever the
// names the run looks for, and only the output is made durable.
TEST(BatchReport, ReadsEachFolderOnceAndSyncsOnlyTheOutput) {
  ScratchDir dir;
  std::filesystem::copy_file(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", "DEFAULT.DAT");
  for (int i = 0; i < 200; ++i) ScratchDir::Put("big/file" + std::to_string(i) + ".txt", "");
  struct Case {
    const char* name;
    ReportRequest request;
    long folderReads;
  };
  // A name not there as spelled reads its folder: the working folder for
  // the data file and for a block folder not there yet, big for the output.
  const Case cases[] = {
      {"blocks and output in one folder", {{"DEFAULT.DAT"}, "big/new.txt", "big"}, 1},
      {"the data file in another letter case, the output elsewhere", {{"default.dat"}, "big/SECOND.TXT", ""}, 2},
      {"a block folder made by the run, which is not read", {{"DEFAULT.DAT"}, "big/other.txt", "made"}, 2},
      {"the working folder spelled two ways", {{"default.dat"}, "./out.txt", "./"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileWorkCounts before = CountedFileWork();
    EXPECT_EQ(RunReportCommand(c.request, kProgram), 0);
    const FileWorkCounts after = CountedFileWork();
    EXPECT_EQ(after.folderReadsForNames - before.folderReadsForNames, c.folderReads);
    EXPECT_EQ(after.syncs - before.syncs, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(c.request.outputFile));
  }
}

// The example plant with one value changed, as a data file of that name.
void PutVariant(const std::string& name, const std::string& value, int number) {
  ProjectData p;
  SetProductIdentity(p);
  ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", p).ok());
  int row = 0;
  const StoredValue* stored = FindStoredValue(value, row);
  ASSERT_NE(stored, nullptr) << value;
  SetNumber(stored->at(p, row).number, number);
  ASSERT_TRUE(WriteDataFile(name, p).ok());
}

// Many plants in one run: each one's report is the report its own run
// gives, in its file of the folder; one sync for all; the worst status.
TEST(BatchReport, ManyPlantsGiveEachTheReportOfItsOwnRun) {
  ScratchDir dir;
  std::vector<std::string> plants;
  for (int i = 0; i < 40; ++i) {
    plants.push_back("plant" + std::to_string(i) + ".dat");
    // Every tenth with no days in the year: its blocks log errors.
    PutVariant(plants.back(), "daysInYear", i % 10 == 9 ? UNDEFINED : 300 + i);
  }
  plants.push_back("missing.dat");
  for (ReportFormat format : {ReportFormat::Text, ReportFormat::Json}) {
    const char* extension = format == ReportFormat::Text ? ".txt" : ".json";
    ReportRequest all{plants, "", "", format, "out", {}};
    const long syncs = CountedFileWork().syncs;
    EXPECT_EQ(RunReportCommand(all, kProgram), 2);  // the missing plant's
    EXPECT_EQ(CountedFileWork().syncs - syncs, 1);
    std::size_t made = 0;
    for (const std::string& name : ScratchDir::Names("out")) made += name.ends_with(extension);
    EXPECT_EQ(made, plants.size() - 1);
    for (std::size_t i = 0; i + 1 < plants.size(); ++i) {
      const std::string name = "plant" + std::to_string(i);
      ReportRequest one{{plants[i]}, "one" + std::string(extension), "", format, "", {}};
      EXPECT_EQ(RunReportCommand(one, kProgram), i % 10 == 9 ? 1 : 0);
      EXPECT_EQ(ScratchDir::Get("out/" + name + extension), ScratchDir::Get(one.outputFile)) << name;
    }
  }
}
}  // namespace
