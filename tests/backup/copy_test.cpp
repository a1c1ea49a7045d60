/*
 * Tests CreateCopy on real files in a sandbox, with scripted keys for the user's answers and the
 * screen read back as text. The fixture puts down a small project and a sample description; the
 * tests then change the description or the files, queue keys and check what is on disk and on
 * screen. When the script runs out, KeyScriptExhausted is thrown, which some tests use to stop at
 * a question or an alert and inspect it.
 */
#include "backup/copy.h"

#include <gtest/gtest.h>

#include "backup/infofile.h"
#include "platform/cp866.h"
#include "tests/backup/sandbox.h"
#include "tests/support/keyscript.h"
#include "ui/types.h"

namespace fs = std::filesystem;

namespace {
class CopyTest : public ::testing::Test {
 protected:
  // As a member, the sandbox exists before SetUp puts files into it, and each test gets a new one.
  Sandbox box;
  void SetUp() override {
    ScriptReset();
    Sandbox::Put("Main.PAS", "program main;");
    Sandbox::Put("util.pas", "unit util;");
    Sandbox::Put("README", "read me");
    Sandbox::Put("Lib/inner.pas", "unit inner;");
    gDescription = SampleDescription();
  }
  // Joins the 25 rows with line breaks, so a search only finds text that stands within one row.
  std::string Screen() {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += RowUtf8(row) + "\n";
    return all;
  }
};
}  // namespace

TEST_F(CopyTest, TheCopyHoldsTheMaskedFilesAndTheDescription) {
  gDescription.maskCount = "2";
  gDescription.masks[0] = "*.PAS";
  gDescription.masks[1] = "readme";
  ScriptKey('x');  // "Нажмите любую клавишу..."
  CreateCopy();
  // A key left over would mean that the copy asked for fewer answers than expected.
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"Main.PAS", "util.pas", "README", "ksd_info"}));
  EXPECT_EQ(Sandbox::Get("05_01_02.KSD/ksd_info"), Sandbox::Get("ksd_info")) << "the description went with it";
  BackupDescription back;
  ASSERT_TRUE(ReadInfoFile("05_01_02.KSD/ksd_info", back).ok());
  EXPECT_EQ(back.masks[1], "readme");
  // The log: its title in yellow, the interpreter's lines in white.
  EXPECT_EQ(TextAt(1, 1, 24), " ПРОТОКОЛ КОПИРОВАНИЯ 5 ");
  // The column comes before the row here: (2, 1) lies in the title and (1, 2) in the first logged
  // name.
  EXPECT_EQ(FgAt(2, 1), 14);
  EXPECT_EQ(BgAt(2, 1), 1);
  EXPECT_EQ(TextAt(1, 2, 8), "Main.PAS");
  EXPECT_EQ(FgAt(1, 2), 15);
  std::string screen = Screen();
  // The two files are those of *.PAS; README came in through the other mask and is not part of
  // this count.
  EXPECT_NE(screen.find("2 file(s) copied"), std::string::npos);
  EXPECT_NE(screen.find("Нажмите любую клавишу..."), std::string::npos);
  EXPECT_EQ(screen.find("Произошла ошибка"), std::string::npos);
}

TEST_F(CopyTest, AnExistingDirectoryKeptOrEmptiedFirst) {
  // Both passes use one sandbox, so the second finds the directory as the first left it. OLD.TXT
  // and the stale description are put back each time: OLD.TXT must survive only when the directory
  // is kept, while ksd_info is replaced either way.
  for (bool empty : {false, true}) {
    Sandbox::Put("05_01_02.KSD/OLD.TXT", "old");
    Sandbox::Put("05_01_02.KSD/ksd_info", "stale");
    ScriptReset();
    if (empty) {
      ScriptExtended(kScanRight);  // " Да" to "Катлог существует..."
      ScriptKeys({kKeyEnter, 'y'});  // and to the interpreter's own question
    } else {
      ScriptKey(kKeyEnter);  // " Нет"
    }
    ScriptKey('x');
    CreateCopy();
    EXPECT_EQ(ScriptRemaining(), 0);
    std::set<std::string> expected{"Main.PAS", "util.pas", "README", "ksd_info"};
    if (!empty) expected.insert("OLD.TXT");
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), expected) << empty;
    EXPECT_EQ(Sandbox::Get("05_01_02.KSD/ksd_info"), Sandbox::Get("ksd_info"));
  }
}

TEST_F(CopyTest, TheQuestionShowsWhenTheDirectoryExists) {
  fs::create_directory("05_01_02.ksd");
  // With no key scripted, the wait for an answer throws and leaves the question on the screen for
  // the checks below.
  EXPECT_THROW(CreateCopy(), KeyScriptExhausted);
  EXPECT_NE(RowUtf8(13).find("Катлог существует. Хотите удалить каталог и перезаписать?"), std::string::npos);
  EXPECT_EQ(TextAt(10, 12, 1), "╔");
}

TEST_F(CopyTest, ADirectoryThatCannotBeMadeStopsTheCopy) {
  Sandbox::Put("KEEP.KSD", "a file a mask would match");
  // An empty name, a name with a missing parent and a mask. The mask would match KEEP.KSD, which
  // must still be there after the loop.
  const char* names[] = {"", "no\\such\\place", "*.ksd"};
  for (const char* name : names) {
    gDescription.backupDirectory = name;
    ScriptReset();
    EXPECT_THROW(CreateCopy(), KeyScriptExhausted);  // waiting at the alert
    EXPECT_NE(RowUtf8(12).find("Произошла ошибка создания каталога. Попробуйте изменить имя каталога"),
              std::string::npos)
        << name;
    EXPECT_EQ(BgAt(40, 12), 4);
    EXPECT_FALSE(fs::exists("ksd_info")) << "nothing was copied or written";
  }
  EXPECT_TRUE(fs::exists("KEEP.KSD")) << "no question, nothing deleted";
  // A plain file of that name also brings up the question. After a No the directory still cannot
  // be made, so the same alert follows and the file keeps its contents.
  Sandbox::Put("FILE.KSD", "a file in the way");
  gDescription.backupDirectory = "file.ksd";
  ScriptReset();
  ScriptKey(kKeyEnter);  // it exists: not emptied
  EXPECT_THROW(CreateCopy(), KeyScriptExhausted);
  EXPECT_NE(RowUtf8(12).find("Произошла ошибка создания каталога"), std::string::npos);
  EXPECT_EQ(Sandbox::Get("FILE.KSD"), "a file in the way");
  EXPECT_FALSE(fs::exists("ksd_info"));
}

TEST_F(CopyTest, BlankMasksAndOddNamesAreSafe) {
  // A blank mask would make "copy DIR": the old copy poured over the project.
  Sandbox::Put("MY COPY/Main.PAS", "old copy");
  gDescription.backupDirectory = "my copy";
  gDescription.maskCount = "3";
  gDescription.masks[0] = "";
  gDescription.masks[1] = "   ";
  gDescription.masks[2] = "main.pas";
  ScriptKeys({kKeyEnter, 'x'});
  CreateCopy();
  // If a blank mask had been run as a copy, "old copy" would have replaced this text.
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main;");
  EXPECT_EQ(Sandbox::Get("MY COPY/Main.PAS"), "program main;");
  EXPECT_EQ(Sandbox::Names("MY COPY"), (std::set<std::string>{"Main.PAS", "ksd_info"}));
}
