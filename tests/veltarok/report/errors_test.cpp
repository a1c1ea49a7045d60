/*
 * Checks the two file operations around a block's errors: AppendErrorReport adds the logged
 * messages to the end of a block file, and EraseFile clears such a file. Both return a FileFault,
 * which is ok() or carries the file name and the errno code. The tests work on real files, folders
 * and a pipe.
 */
#include "veltarok/report/errors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/screen.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"

namespace fs = std::filesystem;

namespace {
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gProject is global, so messages logged by one test would otherwise be numbered into the next
    // one's report.
    gProject = ProjectData{};
    ScriptReset();
  }
  ScratchDir dir_;
};

std::string ReadBytes(const std::string& path) { return ScratchDir::Get(path); }
}  // namespace

TEST_F(ErrorReportTest, AppendsFramedNumberedMessages) {
  std::ofstream("block1.txt", std::ios::binary) << "\r\n";
  AddError(gProject.errorLog, Utf8ToCp866("ОШИБКА!!! Данные в блоке 1 не определены. "));
  AddError(gProject.errorLog, "second");
  ASSERT_TRUE(AppendErrorReport("block1.txt", gProject.errorLog).ok());
  std::string rule(76, '=');
  // The 16 characters of the heading with 30 spaces on each side make 76, the width of the rule.
  // This holds in CP866, where each letter is one byte.
  std::string heading = std::string(30, ' ') + Utf8ToCp866("ОТЧЕТ ОБ ОШИБКАХ") + std::string(30, ' ');
  // The line already in the file stays. Four empty lines, the framed heading and one more empty
  // line come before the messages, which are numbered from 1.
  std::string expected =
      "\r\n"
      "\r\n\r\n\r\n\r\n" +
      rule + "\r\n" + heading + "\r\n" + rule + "\r\n\r\n" +
      Utf8ToCp866("1: ОШИБКА!!! Данные в блоке 1 не определены. ") + "\r\n" + "2: second\r\n";
  EXPECT_EQ(expected, ReadBytes("block1.txt"));
}

TEST_F(ErrorReportTest, AnEmptyLogLeavesTheFileUntouched) {
  std::ofstream("block1.txt", std::ios::binary) << "x\r\n";
  AddError(gProject.errorLog, "old message");
  // The count alone decides whether there is anything to report, not the text still held.
  gProject.errorLog.errorCount = 0;  // cleared; the old text is still held
  EXPECT_TRUE(AppendErrorReport("block1.txt", gProject.errorLog).ok());
  // With nothing to report, a missing file is not created either.
  EXPECT_TRUE(AppendErrorReport("absent.txt", gProject.errorLog).ok());
  EXPECT_EQ("x\r\n", ReadBytes("block1.txt"));
  EXPECT_FALSE(fs::exists("absent.txt"));
  EXPECT_EQ(0, ScriptRemaining());
}

TEST_F(ErrorReportTest, AFileThatCannotBeWrittenIsTheFault) {
  // A folder of that name cannot be opened for writing, which gives EISDIR.
  fs::create_directory("block1.txt");
  AddError(gProject.errorLog, "message");
  FileFault fault = AppendErrorReport("block1.txt", gProject.errorLog);
  EXPECT_EQ(fault.fileName, "block1.txt");
  EXPECT_EQ(fault.code, EISDIR);
}

TEST_F(ErrorReportTest, EraseEmptiesWhateverIsThere) {
  EXPECT_TRUE(EraseFile("block5.txt").ok());  // nothing there: fine
  EXPECT_FALSE(fs::exists("block5.txt"));
  // Created in capitals and erased in small letters: the name is matched whatever its case, and
  // the file found is the one emptied.
  std::ofstream("BLOCK5.TXT") << "old";
  EXPECT_TRUE(EraseFile("block5.txt").ok());
  // Emptied in place, so the block's file keeps what the user set on it.
  EXPECT_EQ("", ReadBytes("BLOCK5.TXT"));
  // A pipe would make the block's write wait: it goes.
  ASSERT_EQ(0, ::mkfifo("block4.txt", 0600));
  EXPECT_TRUE(EraseFile("block4.txt").ok());
  // symlink_status looks at the name itself without following a link, so this proves that the
  // entry is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status("block4.txt")));

  fs::create_directory("block6.txt");
  // With something inside, the folder could not be removed by a plain delete; the fault must still
  // be EISDIR.
  fs::create_directory("block6.txt/inside");
  FileFault fault = EraseFile("block6.txt");
  EXPECT_EQ(fault.fileName, "block6.txt");
  EXPECT_EQ(fault.code, EISDIR);
}
