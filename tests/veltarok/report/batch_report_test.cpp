// The full report without the screen, in a folder of many files: what
// its cost grows with.
#include "veltarok/report/batch_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/files.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/project.h"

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
      {"blocks and output in one folder", {"DEFAULT.DAT", "big/new.txt", "big"}, 1},
      {"the data file in another letter case, the output elsewhere", {"default.dat", "big/SECOND.TXT", ""}, 2},
      {"a block folder made by the run, which is not read", {"DEFAULT.DAT", "big/other.txt", "made"}, 2},
      {"the working folder spelled two ways", {"default.dat", "./out.txt", "./"}, 1},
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
}  // namespace
