#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/scratch_dir.h"

// Only plain files are read: a FIFO would block the open for ever, a
// directory cannot be read.
TEST(TextFiles, OnlyPlainFilesOpenForReading) {
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo("pipe.dat", 0600));
  std::filesystem::create_directory("folder.dat");
  ScratchDir::Put("plain.dat", "one\r\ntwo\n\x1A");
  TextFile file;
  EXPECT_EQ(EINVAL, OpenText(file, "pipe.dat", TextFileMode::Read).code);
  EXPECT_EQ(EISDIR, OpenText(file, "folder.dat", TextFileMode::Read).code);
  EXPECT_EQ(ENOENT, OpenText(file, "missing.dat", TextFileMode::Read).code);
  ASSERT_TRUE(OpenText(file, "PLAIN.DAT", TextFileMode::Read).ok());  // found whatever its case
  std::string line;
  ASSERT_TRUE(ReadTextLine(file, line));
  EXPECT_EQ("one", line);
  ASSERT_TRUE(ReadTextLine(file, line));
  EXPECT_EQ("two", line);
  EXPECT_FALSE(ReadTextLine(file, line));
  EXPECT_TRUE(CloseText(file).ok());
}
