// The lines of a block file joined in memory exactly as the joined report
// copies them from the file.
#include "veltarok/report/joined_report.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_dir.h"

TEST(JoinedReport, LinesInMemoryAreTheLinesCopiedFromTheFile) {
  ScratchDir dir;
  const std::string cases[] = {
      "",
      "\r\n",
      "a\r\nb\r\n",
      "a\nb",
      "a\r\rb\r\r\n",
      "\r",
      "a\x1A"
      "b\r\n",
      "\x1A",
      "a\r\n\x1A\r\n",
      "\n\n",
      std::string(kReportLineLimit + 2, 'x') + "\r\r\ny",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 20));
    ScratchDir::Put("block.txt", bytes);
    TextFile report;
    ASSERT_TRUE(OpenText(report, "report.txt", TextFileMode::Create).ok());
    ASSERT_TRUE(AppendFileToReport(report, "block.txt").ok());
    ASSERT_TRUE(CloseText(report).ok());
    std::string joined = "head\r\n";
    AppendLinesToReport(joined, bytes);
    EXPECT_EQ(joined, "head\r\n" + ScratchDir::Get("report.txt"));
  }
}
