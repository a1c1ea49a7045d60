/*
 * Checks file lookup by name and by mask against real files in a scratch folder. Before each test
 * the fixture creates that folder and makes it the process's current directory, so the relative
 * names in the tests resolve there; afterwards it goes back and deletes it. The tests cover letter
 * case, backslash paths, the order and capacity of listings, and names in CP866.
 */
#include "platform/system/lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dos/cp866.h"
#include "platform/system/dirs.h"

namespace fs = std::filesystem;

namespace {
class LookupTest : public ::testing::Test {
 protected:
  fs::path root, before;
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("lookup_test_" + std::to_string(rd()));
    fs::create_directories(root);
    before = fs::current_path();
    fs::current_path(root);  // the programs look things up in the current directory
  }
  void TearDown() override {
    // The current directory is shared by the whole process, so it is restored before the folder it
    // points to is deleted.
    fs::current_path(before);
    // With an error code, a failed cleanup does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "line\r\n"; }
  // How many names were stored, or minus the error number.
  static int Listed(std::string_view mask, std::span<std::string> list) {
    // Starting at -1 keeps a success that never set the count from passing for an empty list.
    int count = -1;
    FileResult r = ListFiles(mask, list, count);
    return r.ok() ? count : -r.code;
  }
};

// A name finds its file or folder in any letter case; a mask names none,
// whatever it matches.
TEST_F(LookupTest, NamedFilesAndMasksAreFoundInAnyCase) {
  Touch("Work.txt");
  fs::create_directory("01_02_24.KSD");
  struct Case {
    std::string_view path;
    bool named, matched;
  };
  const Case cases[] = {
      {"Work.txt", true, true},
      {"WORK.TXT", true, true},
      {"01_02_24.KSD", true, true},
      {"01_02_24.ksd", true, true},
      {"*.ksd", false, true},
      {"w*.t?t", false, true},
      {"*.dat", false, false},
      {"nothing.txt", false, false},
      {"", false, false},
      {"missing/*.*", false, false},
      {"01_02_24.KSD\\*.*", false, false},  // an empty directory
  };
  // A failed search and one without results both count as unmatched here; Listed tells them apart.
  auto matched = [](std::string_view mask) {
    std::vector<DirEntry> entries;
    return FindEntries(mask, entries).ok() && !entries.empty();
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamedFileExists(c.path), c.named) << c.path;
    EXPECT_EQ(matched(c.path), c.matched) << c.path;
  }
  // The mask that matched nothing while the folder was empty now matches, and letter case is
  // ignored in both parts of the path.
  Touch(fs::path("01_02_24.KSD") / "ksd_info");
  EXPECT_TRUE(matched("01_02_24.KSD\\*.*"));
  EXPECT_TRUE(NamedFileExists("01_02_24.ksd\\KSD_INFO"));
}

TEST_F(LookupTest, CanOpenFileOnlyForReadableFiles) {
  Touch("DEFAULT.DAT");
  fs::create_directory("dir");
  EXPECT_TRUE(CanOpenFile("DEFAULT.DAT"));
  EXPECT_TRUE(CanOpenFile("default.dat"));
  // NamedFileExists accepts a folder, CanOpenFile does not.
  EXPECT_FALSE(CanOpenFile("dir"));
  EXPECT_FALSE(CanOpenFile("absent.dat"));
  EXPECT_FALSE(CanOpenFile(""));
}

TEST_F(LookupTest, ListFilesSortsAndStopsAtTheListsCapacity) {
  for (const char* name : {"c.ksd", "A.KSD", "b.Ksd", "d.txt"}) fs::create_directory(name);
  Touch("e.ksd");
  std::array<std::string, 200> list;
  ASSERT_EQ(Listed("*.ksd", list), 4);
  EXPECT_EQ(list[0], "A.KSD");
  EXPECT_EQ(list[1], "b.Ksd");
  EXPECT_EQ(list[2], "c.ksd");
  EXPECT_EQ(list[3], "e.ksd");

  std::array<std::string, 2> small{"old", "old"};
  ASSERT_EQ(Listed("*.ksd", small), 2);
  // Second of the four in sorted order, so the cut does not follow the directory's own order.
  EXPECT_EQ(small[1], "b.Ksd");
  EXPECT_EQ(Listed("*.zip", list), 0);
  EXPECT_EQ(Listed("none/*.*", list), -ENOENT) << "no folder is no empty one";
}

TEST_F(LookupTest, NamesComeBackInCp866) {
  fs::create_directory("Копия.ksd");
  std::array<std::string, 4> list;
  ASSERT_EQ(Listed("*.KSD", list), 1);
  EXPECT_EQ(list[0], "Копия.ksd"_cp);
  // Case folding covers Cyrillic letters as well as ASCII.
  EXPECT_TRUE(NamedFileExists("КОПИЯ.KSD"_cp));
}
}  // namespace
