// The data-file commands of the main menu: their prompts, what they write
// and read, and their alerts.
#include "veltarok/shell/data_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"

namespace fs = std::filesystem;

namespace {
// Each test runs with a fresh project in an empty directory of its own.
using DataCommands = BlockFileTest;

std::string ReadBytes(const std::string& path) { return FileBytes(path); }
}  // namespace

TEST_F(DataCommands, SaveCommandWritesTheTypedNameAndReportsIt) {
  gProject.daysInYear = 240;
  ScriptKey(kKeyEnter);  // the offered name "temp"
  ScriptKey(' ');        // the success panel
  SaveDataFile();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ("temp.dat", gProject.dataFileName);
  EXPECT_EQ(708u, FileLines("temp.dat").size());
  EXPECT_TRUE(ReadBytes("temp.dat").ends_with("\r\n"));
  EXPECT_NE(RowUtf8(2).find("СОХРАНЕНИЕ ДАННЫХ В ФАЙЛ"), std::string::npos);
  EXPECT_NE(RowUtf8(12).find("Данные благополучно сохранены в файле 'temp.dat'"), std::string::npos);

  // A name with a point keeps it.
  ScriptReset();
  ScriptText("a.");
  ScriptKeys({kKeyEnter, ' '});
  SaveDataFile();
  EXPECT_TRUE(fs::exists("a.temp.dat"));
}

TEST_F(DataCommands, SaveCommandCancelledOrRefused) {
  for (int i = 0; i < 4; ++i) ScriptExtended(kScanDelete);  // empties "temp"
  ScriptKey(kKeyEnter);
  SaveDataFile();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_FALSE(fs::exists("temp.dat"));

  // A name the file system refuses: the alert, then nothing changed.
  gProject.dataFileName = "old.dat";
  ScriptReset();
  ScriptText("q/");
  ScriptKeys({kKeyEnter, ' '});
  SaveDataFile();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ("old.dat", gProject.dataFileName);
  std::string row = RowUtf8(12);
  EXPECT_NE(row.find("ОШИБКА!!!"), std::string::npos) << row;
  EXPECT_NE(row.find("q/temp.dat"), std::string::npos) << row;
  EXPECT_EQ(15, FgAt(40, 12));
  EXPECT_EQ(4, BgAt(40, 12));
}

// Loading finds no file by a name with a wildcard, so saving takes none.
TEST_F(DataCommands, SaveCommandRefusesANameThatCouldNotBeLoaded) {
  gProject.dataFileName = "old.dat";
  for (const char* name : {"*", "a*", "?", "a?b", "*.*"}) {
    SCOPED_TRACE(name);
    ScriptReset();
    for (int i = 0; i < 4; ++i) ScriptExtended(kScanDelete);  // empties "temp"
    ScriptText(name);
    ScriptKeys({kKeyEnter, ' '});
    SaveDataFile();
    EXPECT_EQ(0, ScriptRemaining());
    EXPECT_NE(RowUtf8(12).find("ОШИБКА!!! в имени файла не может быть знаков * и ?"), std::string::npos) << RowUtf8(12);
    EXPECT_EQ("old.dat", gProject.dataFileName);
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
  }
}

// The prompts, caught while the name field waits for a key.
TEST_F(DataCommands, NamePrompts) {
  EXPECT_THROW(SaveDataFile(), KeyScriptExhausted);
  // The question, the name field in its blanks, then the extension.
  EXPECT_NE(RowUtf8(12).find("Сохранить данные в файл? temp     .DAT"), std::string::npos) << RowUtf8(12);
  EXPECT_NE(RowUtf8(25).find("Введите имя файла из 8 латинских букв, пустая строка - отмена"), std::string::npos);
  EXPECT_EQ("temp", TextAt(47, 12, 4));
  EXPECT_EQ(2, BgAt(47, 12));
  EXPECT_EQ(2, BgAt(55, 12));
  EXPECT_NE(2, BgAt(56, 12));

  ScriptReset();
  EXPECT_THROW(LoadDataFile(), KeyScriptExhausted);
  EXPECT_NE(RowUtf8(12).find("Загрузить данные из файла?          .DAT "), std::string::npos) << RowUtf8(12);
  EXPECT_EQ(2, BgAt(47, 12));
}

TEST_F(DataCommands, LoadCommand) {
  gProject.daysInYear = 111;
  ASSERT_TRUE(WriteDataFile("mine.dat", gProject).ok());
  gProject.daysInYear = 5;

  // A mask names no file, even where it matches one.
  for (const char* name : {"nofile", "*", "m?ne"}) {
    SCOPED_TRACE(name);
    ScriptReset();
    ScriptText(name);
    ScriptKeys({kKeyEnter, ' '});
    LoadDataFile();
    EXPECT_EQ(0, ScriptRemaining());
    EXPECT_NE(RowUtf8(12).find("ОШИБКА!!! такого файла не существует"), std::string::npos) << RowUtf8(12);
    EXPECT_EQ(5, gProject.daysInYear);
  }

  fs::create_directory("dir.dat");
  ScriptReset();
  ScriptText("dir");
  ScriptKeys({kKeyEnter, ' '});
  LoadDataFile();
  EXPECT_NE(RowUtf8(12).find("dir.dat"), std::string::npos);
  EXPECT_EQ(5, gProject.daysInYear);
  EXPECT_EQ("", gProject.dataFileName);

  ScriptReset();
  ScriptText("MINE");  // found whatever its case
  ScriptKeys({kKeyEnter, ' '});
  LoadDataFile();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ(111, gProject.daysInYear);
  EXPECT_EQ("MINE.dat", gProject.dataFileName);
  EXPECT_NE(RowUtf8(12).find("Данные благополучно загружены из файла 'MINE.dat'"), std::string::npos);
  EXPECT_NE(RowUtf8(2).find("ЗАГРУЗКА ДАННЫХ ИЗ ФАЙЛА"), std::string::npos);

  ScriptReset();
  ScriptKey(kKeyEnter);  // empty name: nothing happens
  LoadDataFile();
  EXPECT_EQ(0, ScriptRemaining());
}

// A disk that fills up while saving: the file-size limit makes every write
// past 2000 bytes fail as a full disk would.
TEST_F(DataCommands, ASaveOntoAFullDiskKeepsTheOldFileAndTheData) {
  gProject.daysInYear = 200;
  ASSERT_TRUE(WriteDataFile("plant.dat", gProject).ok());
  const std::string before = ReadBytes("plant.dat");
  gProject.daysInYear = 300;

  struct rlimit saved {};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  struct rlimit tiny = saved;
  tiny.rlim_cur = 2000;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tiny));
  for (int i = 0; i < 4; ++i) ScriptExtended(kScanDelete);
  ScriptText("plant");
  ScriptKeys({kKeyEnter, ' '});
  SaveDataFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(0, ScriptRemaining());
  std::string row = RowUtf8(12);
  EXPECT_NE(row.find("ОШИБКА!!!"), std::string::npos) << row;
  EXPECT_NE(row.find("plant.dat"), std::string::npos) << row;
  EXPECT_EQ(before, ReadBytes("plant.dat"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator("."), fs::directory_iterator()));  // no temporary left behind
  EXPECT_EQ(300, gProject.daysInYear);
}
