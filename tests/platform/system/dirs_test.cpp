/*
 * Checks DOS-style file names against a real folder tree: masks and sorting first, then listing,
 * path lookup, and making and entering folders. Callers pass CP866 names while the disk holds
 * UTF-8 ones, so the fixture keeps its root in both forms and results are converted before they
 * are compared. Lookups ignore letter case but give back the spelling found on disk.
 */
#include "platform/system/dirs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dos/cp866.h"

namespace fs = std::filesystem;

namespace {
struct MaskCase {
  std::string_view name, mask;
  bool matches;
};

TEST(MatchesMask, DosMasksIgnoringCase) {
  // As in DOS, "*.*" takes names without a dot, and "abc.*" takes "abc" but not "abcd". A "?"
  // stands for exactly one character, so "a?c" refuses "ac", and "ян?" refuses "Ян". An empty mask
  // does not match "a", though "*" matches an empty name.
  const MaskCase cases[] = {
      {"README", "*.*", true},
      {"a.txt", "*.*", true},
      {".profile", "*.*", true},
      {"a.txt", "*.TXT", true},
      {"12_03_24.KSD", "*.ksd", true},
      {"x.ksd.bak", "*.ksd", false},
      {"abc", "a?c", true},
      {"abcd", "a?c", false},
      {"ac", "a?c", false},
      {"abc", "abc.*", true},
      {"abc.d", "abc.*", true},
      {"abcd", "abc.*", false},
      {"abc", "*", true},
      {"", "*", true},
      {"a", "", false},
      {"aXbXc", "a*b*c", true},
      {"aXbXd", "a*b*c", false},
      {"ФАЙЛ.txt"_cp, "файл.*"_cp, true},
      {"ёж"_cp, "Ё*"_cp, true},
      {"яблоко"_cp, "Я??ОКО"_cp, true},
      {"Ян"_cp, "ян?"_cp, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << Cp866ToUtf8(c.name) << " ~ " << Cp866ToUtf8(c.mask);
}

TEST(Cp866Names, SortIgnoringCaseThenByBytes) {
  EXPECT_TRUE(Cp866NameLess("a.txt", "B.TXT"));
  EXPECT_TRUE(Cp866NameLess("B.TXT", "c"));
  // Names equal but for case fall back to their bytes, "A" (0x41) before "a" (0x61), so two
  // different names never tie and the order is the same on every run.
  EXPECT_TRUE(Cp866NameLess("ABC", "abc"));
  EXPECT_FALSE(Cp866NameLess("abc", "ABC"));
  EXPECT_TRUE(Cp866NameLess("абв"_cp, "Г"_cp));
  // CP866 keeps а-п at 0xA0-0xAF, 0x20 above their capitals, but р-я at 0xE0-0xEF, 0x50 above
  // theirs, so one fixed offset cannot fold them all.
  EXPECT_TRUE(Cp866NameLess("П"_cp, "р"_cp));  // the two halves of the small letters
  EXPECT_EQ(SlashPath("a\\b\\c.txt"), "a/b/c.txt");
}

class DirsTest : public ::testing::Test {
 protected:
  fs::path root;
  std::string rootCp;  // the temporary folder as the programs name it
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("dirs_test_" + std::to_string(rd()));
    fs::create_directories(root);
    // Utf8ToCp866 drops characters CP866 lacks, so these tests need a temporary path that it can
    // spell.
    rootCp = Utf8ToCp866(root.string());
  }
  void TearDown() override {
    // The error code keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Touch(const std::string& utf8Name) { std::ofstream(root / utf8Name) << "x"; }
  std::string In(std::string_view cp866Name) const { return rootCp + "/" + std::string(cp866Name); }
};

TEST_F(DirsTest, FindEntriesListsEveryKindSorted) {
  Touch("b.txt");
  Touch("A.TXT");
  Touch("c.dat");
  Touch(".hidden");
  Touch("файл.txt");
  Touch("日本.txt");  // CP866 cannot spell it: left out
  fs::create_directory(root / "Sub.KSD");
  std::vector<DirEntry> entries;
  ASSERT_TRUE(FindEntries(In("*.*"), entries).ok());
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(Cp866ToUtf8(e.name));
  // The folder sorts among the files instead of ahead of them. Cyrillic comes last because its
  // bytes are above 0x7F and compare as unsigned; signed ones would put it first.
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.TXT", "b.txt", "c.dat", "Sub.KSD", "файл.txt"}));
  EXPECT_TRUE(entries[4].isDirectory);
  EXPECT_FALSE(entries[1].isDirectory);

  ASSERT_TRUE(FindEntries(In("*.txt"), entries).ok());
  // A.TXT, b.txt and файл.txt; the name CP866 cannot spell stays out although its ending fits.
  EXPECT_EQ(entries.size(), 3u);
  ASSERT_TRUE(FindEntries(rootCp + "\\*.ksd", entries).ok());  // a backslash separates too
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Sub.KSD");
}

TEST_F(DirsTest, FolderOfTheMaskIsFoundIgnoringCase) {
  fs::create_directory(root / "Copies");
  std::ofstream(root / "Copies" / "one.ksd") << "";
  std::vector<DirEntry> entries;
  ASSERT_TRUE(FindEntries(In("COPIES/*.KSD"), entries).ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "one.ksd");
  EXPECT_EQ(FindEntries(In("missing/*.*"), entries).code, ENOENT);
  // The vector still held one.ksd from the call before, so a failed search has to empty it.
  EXPECT_TRUE(entries.empty());
}

TEST_F(DirsTest, ExistenceAndKindIgnoreCase) {
  Touch("Data.TXT");
  fs::create_directory(root / "Folder");
  EXPECT_TRUE(EntryExists(In("data.txt")));
  EXPECT_TRUE(EntryExists(In("FOLDER")));
  EXPECT_FALSE(EntryExists(In("nothing")));
  EXPECT_FALSE(EntryExists(""));
  EXPECT_TRUE(IsDirectory(In("folder")));
  EXPECT_FALSE(IsDirectory(In("Data.TXT")));
  EXPECT_FALSE(IsDirectory(In("nothing")));
}

TEST_F(DirsTest, EveryFolderOfAPathIsFoundIgnoringCase) {
  fs::create_directories(root / "Proj" / "Src");
  Touch("Proj/Src/Main.PAS");
  // The argument is CP866 with mixed separators; the result is the UTF-8 path with each part
  // spelled as on disk.
  EXPECT_EQ(ResolvePath(In("proj\\SRC\\main.pas"), PathLookup::Folders), (root / "Proj" / "Src" / "Main.PAS").string());
  EXPECT_EQ(ResolvePath(In("PROJ/new.txt"), PathLookup::Folders),
            (root / "Proj" / "new.txt").string());  // a new name as typed
  EXPECT_TRUE(MakeDirectory(In("proj\\Doc")).ok());
  EXPECT_TRUE(fs::is_directory(root / "Proj" / "Doc"));
}

TEST_F(DirsTest, MakeDirectories) {
  ASSERT_TRUE(MakeDirectory(In("Новая"_cp)).ok());
  EXPECT_TRUE(fs::is_directory(root / "Новая"));
  // A case-sensitive file system would accept this second spelling, so the refusal has to come
  // from a lookup that ignores case.
  EXPECT_EQ(MakeDirectory(In("НОВАЯ"_cp)).code, EEXIST);  // exists in another case
  // Only the last folder of a path is made; the missing parent "x" is an error.
  EXPECT_EQ(MakeDirectory(In("x/y")).code, ENOENT);
}

TEST_F(DirsTest, ChangeAndReadTheCurrentDirectory) {
  // The current directory belongs to the whole process, so it is put back at the end, before
  // TearDown removes the folder tree.
  fs::path before = fs::current_path();
  fs::create_directory(root / "Work");
  ASSERT_TRUE(ChangeDirectory(In("WORK")).ok());
  // canonical resolves symbolic links, since the system reports the real path even when the
  // temporary folder is reached through a link.
  EXPECT_EQ(CurrentDirectory(), Utf8ToCp866(fs::canonical(root / "Work").string()));
  EXPECT_TRUE(ChangeDirectory("..").ok());
  EXPECT_EQ(CurrentDirectory(), Utf8ToCp866(fs::canonical(root).string()));
  EXPECT_EQ(ChangeDirectory("missing").code, ENOENT);
  fs::current_path(before);
}

TEST(CurrentDateTime, GivesAPlausibleLocalTime) {
  LocalDateTime now = CurrentDateTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.dayOfWeek >= 0 && now.dayOfWeek <= 6);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  // 60 leaves room for a leap second.
  EXPECT_TRUE(now.second >= 0 && now.second <= 60);
  EXPECT_TRUE(now.hundredths >= 0 && now.hundredths <= 99);
}
}  // namespace
