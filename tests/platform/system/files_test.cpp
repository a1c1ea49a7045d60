#include "platform/system/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/system/dirs.h"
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

// A save onto a device or a pipe (a report sent to /dev/null or to
// standard output) writes into it: the device node or the pipe stays, and
// a pipe nobody reads is refused rather than waited for.
TEST(TextFiles, ASaveOntoADeviceOrAPipeWritesIntoIt) {
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo("pipe.txt", 0600));
  for (TextFileMode mode : {TextFileMode::Replace, TextFileMode::Create}) {
    TextFile file;
    EXPECT_EQ(ENXIO, OpenText(file, "pipe.txt", mode).code) << "no reader";
  }
  int reader = ::open("pipe.txt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    TextFile file;
    ASSERT_TRUE(OpenText(file, "pipe.txt", TextFileMode::Replace).ok());
    WriteTextLine(file, "line");
    EXPECT_TRUE(CloseText(file).ok());
  }
  char bytes[16] = {};
  EXPECT_EQ(6, ::read(reader, bytes, sizeof bytes));
  EXPECT_EQ(std::string("line\r\n"), std::string(bytes, 6));
  ::close(reader);
  struct stat st {};
  ASSERT_EQ(0, ::lstat("pipe.txt", &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()))
      << "no temporary file left";

  // A device node of its own, where the tests may make one (as root).
  if (::mknod("null.txt", S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "no device node can be made here";
  TextFile file;
  ASSERT_TRUE(OpenText(file, "null.txt", TextFileMode::Replace).ok());
  WriteTextLine(file, "gone");
  EXPECT_TRUE(CloseText(file).ok());
  ASSERT_EQ(0, ::lstat("null.txt", &st));
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced by a file";
}

// A name not there as spelled is looked for in any letter case, which
// reads its folder: within a FolderListings once per folder, and not at
// all for a folder just made; outside one afresh every time.
TEST(FolderListings, AFolderIsReadOnceForTheNamesLookedUpInIt) {
  ScratchDir dir;
  ScratchDir::Put("big/Work.TXT", "");
  ScratchDir::Put("big/other.txt", "");
  auto reads = [] { return CountedFileWork().folderReadsForNames; };

  long before = reads();
  EXPECT_EQ(ResolvePath("big/work.txt"), "big/Work.TXT");
  EXPECT_EQ(ResolvePath("big/new.txt"), "big/new.txt");
  EXPECT_EQ(reads() - before, 2);
  {
    FolderListings listings;
    before = reads();
    EXPECT_EQ(ResolvePath("big/work.txt"), "big/Work.TXT");
    EXPECT_EQ(ResolvePath("./big/new.txt"), "./big/new.txt");
    EXPECT_EQ(ResolvePath("big/OTHER.TXT"), "big/other.txt");
    EXPECT_EQ(ResolvePath("BIG/x.txt", PathLookup::Folders), "big/x.txt");
    EXPECT_EQ(reads() - before, 2) << "the working folder and big, each once";
    ASSERT_TRUE(MakeDirectory("made").ok());
    EXPECT_EQ(ResolvePath("made/x.txt"), "made/x.txt");
    EXPECT_EQ(reads() - before, 2) << "a folder just made is not read";
  }
  // A name made since is found afterwards.
  ScratchDir::Put("big/LATE.TXT", "");
  EXPECT_EQ(ResolvePath("big/late.txt"), "big/LATE.TXT");
}

// The program knows its own temporary names, and whether the process that
// made one still runs (a pid beyond any process's, or 1, which always
// runs).
TEST(TemporaryNames, AreKnownWithTheirProcess) {
  struct Case {
    std::string name;
    bool temporary, leftover;
    std::string givesBack;
  };
  const Case cases[] = {
      {TemporaryName(), true, false, ""},  // this process's
      {TemporaryName("05_01_02.KSD"), true, false, "05_01_02.KSD"},
      {".~999999999.1", true, true, ""},
      {".~999999999.7~05_01_02.KSD~", true, true, "05_01_02.KSD"},
      {".~1.3", true, false, ""},
      {".ksd999999999.2", true, true, ""},  // as earlier versions named them
      {".ksd999999999.2~X~", false, false, ""},
      {".~", false, false, ""},
      {".~12.", false, false, ""},
      {".~a.1", false, false, ""},
      {".~12.3x", false, false, ""},
      {".~12.3~~", false, false, ""},
      {"x.~12.3", false, false, ""},
      {".ksd_info", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryNameInfo info = ExamineTemporaryName(c.name);
    EXPECT_EQ(info.temporary, c.temporary);
    EXPECT_EQ(info.leftover, c.leftover);
    EXPECT_EQ(info.givesBack, c.givesBack);
  }
  EXPECT_NE(TemporaryName(), TemporaryName());
}

// A save's temporary file has one of those names, and goes with the save.
TEST(TextFiles, AReplaceWritesUnderATemporaryNameOfItsOwn) {
  ScratchDir dir;
  TextFile file;
  ASSERT_TRUE(OpenText(file, "data.txt", TextFileMode::Replace).ok());
  std::set<std::string> names = ScratchDir::Names(".");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(ExamineTemporaryName(*names.begin()).temporary) << *names.begin();
  WriteTextLine(file, "saved");
  ASSERT_TRUE(CloseText(file).ok());
  EXPECT_EQ(ScratchDir::Names("."), std::set<std::string>{"data.txt"});
}

// Files replaced together keep the old ones until the commit, which
// syncs once for all of them; what is never committed leaves nothing.
TEST(TextFiles, FilesReplacedTogetherAppearAtOnceAfterOneSync) {
  ScratchDir dir;
  ScratchDir::Put("a.txt", "old a");
  const auto write = [](Replacements& later, const std::string& name) {
    TextFile file;
    ASSERT_TRUE(OpenText(file, name, TextFileMode::ReplaceLater).ok());
    WriteTextRaw(file, "new " + name);
    ASSERT_TRUE(CloseReplacement(file, name, later).ok());
  };
  {
    Replacements abandoned;
    write(abandoned, "a.txt");
  }
  EXPECT_EQ(ScratchDir::Names("."), std::set<std::string>{"a.txt"});
  EXPECT_EQ(ScratchDir::Get("a.txt"), "old a");

  Replacements later;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) write(later, name);
  EXPECT_EQ(ScratchDir::Get("a.txt"), "old a");
  EXPECT_EQ(ScratchDir::Names(".").size(), 4u);  // the old file and three new ones under temporary names
  const long syncs = CountedFileWork().syncs;
  EXPECT_TRUE(CommitReplacements(later).ok());
  EXPECT_EQ(CountedFileWork().syncs - syncs, 1);
  EXPECT_EQ(ScratchDir::Names("."), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(ScratchDir::Get("a.txt"), "new a.txt");
  EXPECT_EQ(ScratchDir::Get("c.txt"), "new c.txt");
}

// One that cannot take its name (a folder is there) is named and
// removed; the others take theirs.
TEST(TextFiles, AReplacementThatCannotBeRenamedIsNamedAndRemoved) {
  ScratchDir dir;
  std::filesystem::create_directory("b.txt");
  {
    Replacements later;
    for (const char* name : {"b.txt", "a.txt"}) {
      TextFile file;
      ASSERT_TRUE(OpenText(file, name, TextFileMode::ReplaceLater).ok()) << name;
      ASSERT_TRUE(CloseReplacement(file, name, later).ok());
    }
    const FileFault fault = CommitReplacements(later);
    EXPECT_EQ(fault.fileName, "b.txt");
    EXPECT_EQ(fault.code, EISDIR);
  }
  EXPECT_EQ(ScratchDir::Names("."), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(std::filesystem::is_regular_file("a.txt"));
}
