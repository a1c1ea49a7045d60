/*
 * Checks the description file, 47 lines of CP866 text whose meaning hangs on their position, by
 * writing it, reading it and editing it in between. The tests split the bytes with Lines, change
 * lines by index and put them together again with Join. They go from the plain layout and the
 * round trip to short, hand-edited and overlong input and to failed reads and writes. The last
 * tests deal with when a description is complete and how its date and time are spelled. Line
 * numbers in the tables count from 1, vector indices from 0.
 */
#include "ksunduk/copies/infofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/ksunduk/sandbox.h"

namespace {
// The CR LF ends a line rather than parting two, so "a\r\nb\r\n" gives two lines and no empty
// third, and empty input gives none.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    // Without this stop, npos + 2 would wrap round to 1 and the loop would begin again near the
    // start.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Undoes Lines: the last line gets its CR LF too.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}
}  // namespace

TEST(InfoFile, WritesTheFortySevenLinesByPosition) {
  Sandbox box;
  ASSERT_TRUE(WriteInfoFile("ksd_info", SampleDescription()).ok());
  std::vector<std::string> lines = Lines(Sandbox::Get("ksd_info"));
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[0], "Файл параметров для программы K_Sunduk 1.00"_cp);
  EXPECT_EQ(lines[2], "Пожалуйста не изменяйте данные в этом файле"_cp);
  // Pairs of line number, from 1, and text; the loop below takes one off for the index. A key
  // stands on the line before its value, as 5 and 6 for the project name.
  const std::pair<int, std::string> expected[] = {
      {4, ""},
      {5, "[PROJECT_NAME]"},
      {6, "Kassa"},
      {8, "[PROJECT_VERSION]"},
      {9, "1.00"},
      {11, "[PROGRAMMING_ENVIRONMENT]"},
      {12, "DOS C 3.1"},
      {14, "[DATE_BACKUP]"},
      {15, "05_01_02"},
      {17, "[TIME_BACKUP]"},
      {18, "09:07"},
      {20, "[BACKUP_DIRECTORY]"},
      {21, "05_01_02.KSD"},
      {23, "[CHANGES_INFO]"},
      {31, "[BACKUP_MASK]"},
      {32, "1"},
      {33, "*.*"},
  };
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], text) << line;
  for (int line : {7, 10, 13, 16, 19, 22}) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], "") << line;
  for (int line = 24; line <= 30; ++line) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], "") << line;
  for (int line = 34; line <= 47; ++line) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], "") << line;
}

TEST(InfoFile, WriteThenReadGivesBackEveryField) {
  Sandbox box;
  BackupDescription d = SampleDescription();
  // A different text on each line, so that swapped or shifted lines would show.
  for (int i = 0; i < kCommentLines; ++i)
    d.changesInfo[static_cast<std::size_t>(i)] = std::string("Изменение "_cp) + std::to_string(i);
  d.maskCount = "15";
  for (int i = 0; i < kMaskPlaces; ++i) d.masks[i + 1] = "*.m" + std::to_string(i + 1);
  ASSERT_TRUE(WriteInfoFile("ksd_info", d).ok());
  BackupDescription back;
  ClearDescription(back);
  ASSERT_TRUE(ReadInfoFile("ksd_info", back).ok());
  EXPECT_EQ(back.projectName, d.projectName);
  EXPECT_EQ(back.projectVersion, d.projectVersion);
  EXPECT_EQ(back.programmingEnvironment, d.programmingEnvironment);
  EXPECT_EQ(back.dateBackup, d.dateBackup);
  EXPECT_EQ(back.timeBackup, d.timeBackup);
  EXPECT_EQ(back.backupDirectory, d.backupDirectory);
  EXPECT_EQ(back.changesInfo, d.changesInfo);
  EXPECT_EQ(back.maskCount, "15");
  EXPECT_EQ(back.masks, d.masks);
}

TEST(InfoFile, ReadsByPositionNotByKey) {
  Sandbox box;
  ASSERT_TRUE(WriteInfoFile("ksd_info", SampleDescription()).ok());
  std::vector<std::string> lines = Lines(Sandbox::Get("ksd_info"));
  // Overwrites the key lines alone; the values must still be found by their line numbers.
  for (int key : {5, 8, 11, 14, 17, 20, 23, 31}) lines[static_cast<std::size_t>(key - 1)] = "[EDITED BY HAND]";
  lines[0] = "something else";
  Sandbox::Put("ksd_info", Join(lines));
  BackupDescription d;
  ASSERT_TRUE(ReadInfoFile("ksd_info", d).ok());
  EXPECT_EQ(d.projectName, "Kassa");
  EXPECT_EQ(d.backupDirectory, "05_01_02.KSD");
  EXPECT_EQ(d.maskCount, "1");
  EXPECT_EQ(d.masks[1], "*.*");

  // A missing line shifts every later value up by one.
  lines.erase(lines.begin() + 6);
  Sandbox::Put("ksd_info", Join(lines));
  ASSERT_TRUE(ReadInfoFile("ksd_info", d).ok());
  EXPECT_EQ(d.projectName, "Kassa");
  EXPECT_EQ(d.projectVersion, "") << "the empty line after the old version";
  EXPECT_EQ(d.maskCount, "0") << "the count comes from the mask line *.*";
}

TEST(InfoFile, LoadsAFileWrittenOnDos) {
  Sandbox box;
  // CP866 bytes, CR LF, a final Ctrl-Z, and only 40 lines: the rest reads empty.
  std::vector<std::string> lines(40);
  lines[5] = "Бухгалтерия"_cp;
  lines[8] = "2.1";
  lines[31] = "2";
  lines[32] = "*.PAS";
  lines[33] = "*.EXE";
  // A third mask beyond the count of 2: the count that spells a number wins over the filled
  // places.
  lines[34] = "EXTRA";
  Sandbox::Put("KSD_INFO", Join(lines) + "\x1A");
  BackupDescription d;
  ASSERT_TRUE(ReadInfoFile("ksd_info", d).ok()) << "found whatever the letter case";
  EXPECT_EQ(d.projectName, "Бухгалтерия"_cp);
  EXPECT_EQ(d.projectVersion, "2.1");
  EXPECT_EQ(d.maskCount, "2");
  EXPECT_EQ(d.masks[2], "*.EXE");
  EXPECT_EQ(d.masks[15], "");
}

TEST(InfoFile, DistrustsWhatItReads) {
  Sandbox box;
  // Text of the count line and what it must read as. Numbers are held to 0 through 15. The texts
  // that are no number give 0 here because the mask lines are empty.
  const std::pair<std::string, std::string> counts[] = {{"99", "15"}, {"-3", "0"}, {"abc", "0"}, {"", "0"}, {"7", "7"}};
  for (const auto& [text, clamped] : counts) {
    std::vector<std::string> lines(47);
    // An overlong name is cut to its first 255 bytes, and the read still succeeds.
    lines[5] = std::string(400, 'x');
    lines[31] = text;
    Sandbox::Put("ksd_info", Join(lines));
    BackupDescription d;
    ASSERT_TRUE(ReadInfoFile("ksd_info", d).ok());
    EXPECT_EQ(d.maskCount, clamped) << text;
    EXPECT_EQ(d.projectName.size(), 255u);
  }
}

// Hand edits: the count is read as the number it spells, and a count that
// is none keeps every mask there is, so that the next write loses none.
TEST(InfoFile, AMaskCountEditedByHandKeepsTheMasks) {
  Sandbox box;
  struct Case {
    std::string count;
    std::vector<std::string> masks;  // places 1..
    std::string read;
  };
  // Blanks around a number do not matter. "three" is no number, so the last filled place decides:
  // it is the fourth, and the empty third place still counts. "3 masks" is no number either,
  // though it starts with one.
  const Case cases[] = {
      {"3 ", {"*.c", "*.h", "src"}, "3"},
      {" 3  ", {"*.c", "*.h", "src"}, "3"},
      {"2", {"*.c", "*.h", "src"}, "2"},
      {"three", {"*.c", "*.h", "", "src"}, "4"},
      {"", {"*.c"}, "1"},
      {"3 masks", {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count '" + c.count + "'");
    std::vector<std::string> lines(47);
    lines[31] = c.count;
    for (std::size_t i = 0; i < c.masks.size(); ++i) lines[32 + i] = c.masks[i];
    Sandbox::Put("ksd_info", Join(lines));
    BackupDescription d;
    ASSERT_TRUE(ReadInfoFile("ksd_info", d).ok());
    EXPECT_EQ(d.maskCount, c.read);
    // Writes back what was read, as the masks could get lost on this second trip.
    ASSERT_TRUE(WriteInfoFile("ksd_info", d).ok());
    std::vector<std::string> written = Lines(Sandbox::Get("ksd_info"));
    ASSERT_EQ(written.size(), 47u);
    EXPECT_EQ(written[31], c.read);
    // Only places within both the input and the count are compared: for "2" with three masks that
    // is two of them.
    const std::size_t kept = std::min(c.masks.size(), static_cast<std::size_t>(std::stoi(c.read)));
    for (std::size_t i = 0; i < kept; ++i) EXPECT_EQ(written[32 + i], c.masks[i]) << "mask " << i + 1;
  }
}

TEST(InfoFile, FailuresLeaveEverythingAsItWas) {
  Sandbox box;
  BackupDescription d = SampleDescription();
  // A failed read must not clear or half fill the description it was given.
  EXPECT_FALSE(ReadInfoFile("missing", d).ok());
  EXPECT_EQ(d.projectName, "Kassa");
  EXPECT_TRUE(WriteInfoFile("", d).ok());
  EXPECT_TRUE(Sandbox::Names(box.root).empty()) << "an empty name writes nothing";

  // A folder cannot be replaced by the file, so the write fails at that name. The one entry
  // counted below is the folder itself.
  std::filesystem::create_directory("ksd_info");
  FileResult r = WriteInfoFile("ksd_info", d);
  EXPECT_FALSE(r.ok()) << "a directory in the way";
  EXPECT_TRUE(std::filesystem::is_directory("ksd_info"));
  EXPECT_EQ(Sandbox::Names(box.root).size(), 1u) << "no temporary file left behind";
}

TEST(Description, CompleteNeedsTheFiveFieldsAndMasks) {
  struct Case {
    void (*change)(BackupDescription&);
    bool complete;
  };
  // Each change is made to a fresh sample, so a case tests one field by itself. The backup
  // directory may be empty and the change notes may be filled without a difference.
  const Case cases[] = {
      {[](BackupDescription&) {}, true},
      {[](BackupDescription& d) { d.backupDirectory.clear(); }, true},
      {[](BackupDescription& d) { d.changesInfo[0] = "x"; }, true},
      {[](BackupDescription& d) { d.maskCount = "0"; }, false},
      {[](BackupDescription& d) { d.projectName.clear(); }, false},
      {[](BackupDescription& d) { d.projectVersion.clear(); }, false},
      {[](BackupDescription& d) { d.programmingEnvironment.clear(); }, false},
      {[](BackupDescription& d) { d.dateBackup.clear(); }, false},
      {[](BackupDescription& d) { d.timeBackup.clear(); }, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    BackupDescription d = SampleDescription();
    c.change(d);
    EXPECT_EQ(DescriptionComplete(d), c.complete) << "case " << n++;
  }
}

TEST(Description, DateAndTimeHaveTwoDigitsEach) {
  // The year keeps its last two digits, 2002 giving "02" and 1999 "99"; day, month, hour and
  // minute are padded with a zero.
  EXPECT_EQ(FormatBackupDate(5, 1, 2002), "05_01_02");
  EXPECT_EQ(FormatBackupDate(31, 12, 1999), "31_12_99");
  EXPECT_EQ(FormatBackupTime(9, 7), "09:07");
  EXPECT_EQ(FormatBackupTime(23, 59), "23:59");
}
