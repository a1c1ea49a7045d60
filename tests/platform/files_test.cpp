#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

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

// A pipe (or a device such as /dev/null) cannot be replaced by a file: a
// replacing save writes to it and leaves it what it was.
TEST(TextFiles, ReplacingAPipeWritesToIt) {
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo("out.txt", 0600));
  int reader = ::open("out.txt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TextFile file;
  ASSERT_TRUE(OpenText(file, "out.txt", TextFileMode::Replace).ok());
  WriteTextLine(file, "report");
  EXPECT_TRUE(CloseText(file).ok());
  char bytes[16] = {};
  EXPECT_EQ(8, ::read(reader, bytes, sizeof bytes));
  ::close(reader);
  EXPECT_STREQ("report\r\n", bytes);
  EXPECT_TRUE(std::filesystem::is_fifo("out.txt"));
  EXPECT_EQ(std::set<std::string>{"out.txt"}, ScratchDir::Names(dir.root));  // no temporary beside it

  std::filesystem::create_directory("folder.txt");
  EXPECT_EQ(EISDIR, OpenText(file, "folder.txt", TextFileMode::Replace).code);
}
