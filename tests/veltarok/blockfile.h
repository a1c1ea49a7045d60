// What the block tests share: a reset project and a fresh working
// directory for each test, the bytes and lines of the files a block
// writes, expected texts written in UTF-8, and the error log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"
#include "veltarok/report/full_report.h"

// Each test runs with a fresh project (reset, the product named, no keys
// scripted) in a temporary directory of its own, the working directory
// while it runs; the directory is removed after it.
class BlockFileTest : public ::testing::Test {
 protected:
  BlockFileTest();
  ScratchDir dir_{"veltarok_blocks"};
};

// The block calculated on gProject, its messages in gProject's log and
// its text in that file (not erased first, no error report appended):
// the fault of the file, if it could not be written.
inline FileFault CalcBlock(BlockId id, std::string_view fileName) {
  return CalculateBlockFile(Block(id), fileName, gProject, gProject.errorLog);
}

// The inputs of section 1's worked example: 8280 hours a year.
void SetSection1Example();

// The whole file; empty when it does not exist.
std::string FileBytes(std::string_view path);
// The file's lines in UTF-8, without their CR LF.
std::vector<std::string> FileLines(std::string_view path);
// Line number (from 1) of the file in UTF-8; empty beyond the last line.
std::string FileLine(std::string_view path, int number);
// UTF-8 text with "\n" line ends as the CP866 bytes with CR LF a block writes.
std::string DosText(std::string_view utf8);
// The error log, entries 1..n, in UTF-8.
std::vector<std::string> LoggedMessages();
