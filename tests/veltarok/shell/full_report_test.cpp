/*
 * Plays scripted keys through the full-report command and checks the text file it writes and the
 * project state it leaves. The fixture puts the global project into a known state with the report
 * name "Work", and relative file names land in a scratch directory. Keys are queued before the
 * command starts, because it reads them while it runs. The tests cover a filled plant, an empty
 * project whose errors end the report, and a cancelled name.
 */
#include "veltarok/shell/report_commands.h"

#include "veltarok/report/full_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"

namespace {
class FullReport : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VELTAROK_VIEWER");
    ScriptReset();
    SetProductIdentity(gProject);
    ResetProjectData(gProject);
    gProject.reportBaseName = "Work";
  }
  // Accepts the offered report name, with the text typed after it, and
  // leaves the viewer.
  void RunAcceptingTheName(std::string_view typed = {}) {
    // End puts the cursor behind the offered name, so "Abc" typed next turns "Work" into
    // "WorkAbc".
    ScriptExtended(kScanEnd);
    ScriptBytes(typed);
    ScriptKey(kKeyEnter);
    ScriptKey(kKeyEsc);
    CreateFullReport();
    EXPECT_EQ(ScriptRemaining(), 0);
  }
  ScratchDir scratch_;
};

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }
}  // namespace

TEST_F(FullReport, ExamplePlantGivesAWholeReportWithoutErrors) {
  ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", gProject).ok());
  RunAcceptingTheName();
  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
  std::string report = ScratchDir::Get("Work.txt");
  EXPECT_EQ(Count(report, '\f'), 7);
  // An error list would stand behind the last form feed, so a report that ends in one has none.
  EXPECT_EQ(report.back(), '\f');
  EXPECT_EQ(report.find("ОТЧЕТ ОБ ОШИБКАХ"_cp), std::string::npos);
  // The blocks stand in the report's order.
  std::size_t last = 0;
  for (std::string_view title : {"РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"_cp, "СМЕТА НА ЭЛЕКТРОЭНЕРГИЮ"_cp,
                                 "ТЕХНИКО - ЭКОНОМИЧЕСКИЕ ПОКАЗАТЕЛИ"_cp}) {
    std::size_t at = report.find(title);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, last);
    last = at;
  }
  EXPECT_GT(gProject.summary.annualOutput, 0.0);
}

TEST_F(FullReport, FreshStartListsEveryBlocksMessagesAfterTheLastFormFeed) {
  RunAcceptingTheName("Abc");
  EXPECT_EQ(gProject.reportBaseName, "WorkAbc");
  std::string report = ScratchDir::Get("WorkAbc.txt");
  EXPECT_EQ(Count(report, '\f'), 7);
  std::size_t ff = report.rfind('\f');
  std::size_t heading = report.find("ОТЧЕТ ОБ ОШИБКАХ"_cp);
  ASSERT_NE(heading, std::string::npos);
  EXPECT_GT(heading, ff);
  // Every block reports, in the order the blocks ran.
  int n = ErrorCountRounded(gProject.errorLog);
  ASSERT_GT(n, 10);
  EXPECT_EQ(gProject.errorLog.errorMessages[1], "ОШИБКА!!! Данные в блоке 1 не определены. "_cp);
  // Searching on from the previous hit makes the loop check the order of the lines as well as
  // their presence.
  std::size_t at = ff;
  for (int i = 1; i <= n; ++i) {
    std::string line = std::to_string(i) + ": " + gProject.errorLog.errorMessages[i];
    std::size_t found = report.find(line, at);
    ASSERT_NE(found, std::string::npos) << i;
    at = found;
  }
  // The blank after the last point matters: "Блок 2.1. " does not match inside "Блок 2.1.1. ".
  const std::string_view order[] = {"Блок 2.1. "_cp, "Блок 2.1.1. "_cp, "Блок 2.2. "_cp,
                                    "Блок 3.1. "_cp, "Блок 3.2. "_cp,   "Блок 4. "_cp,
                                    "Блок 5. "_cp,   "Блок 6. "_cp,     "Блок 7. "_cp};
  int i = 2;
  for (std::string_view tag : order) {
    while (i <= n && gProject.errorLog.errorMessages[i].find(tag) == std::string::npos) ++i;
    // The index is not set back between tags, so a tag that comes too early or not at all runs it
    // past n and fails this check and the later ones.
    EXPECT_LE(i, n) << Cp866ToUtf8(tag);
  }
}

TEST_F(FullReport, CancelledNameLeavesAnOldReportUntouched) {
  ScratchDir::Put("Work.txt", "old report\r\n");
  // Erasing the offered name cancels.
  ScriptKeys({0, kScanEnd, 8, 8, 8, 8, kKeyEnter});
  // Four backspaces (8) take away the four letters of "Work"; no Esc is queued, as a cancelled
  // command opens no viewer.
  CreateFullReport();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(ScratchDir::Get("Work.txt"), "old report\r\n");
  EXPECT_EQ(gProject.reportBaseName, "Work");
  EXPECT_TRUE(std::ifstream("block7.txt").good());  // the blocks have run
}
