/*
 * Runs CreateCopy on real files in a scratch folder, with a scripted keyboard and a screen held in
 * memory, and checks the folder, the log and the alerts it leaves. The fixture fills the folder
 * and gDescription, a test changes either and queues the keys, and CreateCopy works from that
 * global state. When the script runs dry at a key wait, KeyScriptExhausted is thrown, which is how
 * a test stops at a question or an alert and reads the screen there. Keys have to be queued before
 * the call, in the order they are asked for.
 */
#include "ksunduk/screens/copy.h"

#include <gtest/gtest.h>

#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/small_terminal.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/keyscript.h"
#include "tests/support/screen_snapshot.h"

namespace fs = std::filesystem;

namespace {
// The project has two .pas files, a name without an extension and a file in a subfolder, so *.PAS,
// a bare name and *.* give different results, and Lib shows that subfolders stay out of a copy.
class CopyTest : public ::testing::Test {
 protected:
  Sandbox box;
  void SetUp() override {
    ScriptReset();
    Sandbox::Put("Main.PAS", "program main;");
    Sandbox::Put("util.pas", "unit util;");
    Sandbox::Put("README", "read me");
    Sandbox::Put("Lib/inner.pas", "unit inner;");
    gDescription = SampleDescription();
  }
  std::string Screen() {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += RowUtf8(row) + "\n";
    return all;
  }
};
}  // namespace

TEST_F(CopyTest, TheCopyHoldsTheMaskedFilesAndTheDescription) {
  gDescription.maskCount = "2";
  gDescription.masks[1] = "*.PAS";
  gDescription.masks[2] = "readme";
  ScriptPause();   // the copy runs: keys typed meanwhile would be dropped
  ScriptKey('x');  // "Нажмите любую клавишу..."
  CreateCopy();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"),
            (std::set<std::string>{"Main.PAS", "util.pas", "README", "ksd_info", "KSD_LIST"}));
  EXPECT_EQ(Sandbox::Get("05_01_02.KSD/ksd_info"), Sandbox::Get("ksd_info")) << "the description went with it";
  BackupDescription back;
  ASSERT_TRUE(ReadInfoFile("05_01_02.KSD/ksd_info", back).ok());
  EXPECT_EQ(back.masks[2], "readme");
  // The log: its title in yellow, the interpreter's lines in white, all
  // on blue.
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      " ПРОТОКОЛ КОПИРОВАНИЯ 5",
      "Main.PAS",
      "util.pas",
      "        2 file(s) copied",
      "README",
      "        1 file(s) copied",
      "ksd_info",
      "        1 file(s) copied",
      "Нажмите любую клавишу...",
      "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
  }));
  // A letter is one cell, and the last one runs on to the end of the row: Main.PAS gives eight w,
  // then y for the blank rest.
  EXPECT_TRUE(ScreenColoured({{'y', 14, 1}, {'w', 15, 1}}, {
      "y",
      "wwwwwwwwy",
      "wwwwwwwwy",
      "wwwwwwwwwwwwwwwwwwwwwwwwy",
      "wwwwwwy",
      "wwwwwwwwwwwwwwwwwwwwwwwwy",
      "wwwwwwwwy",
      "wwwwwwwwwwwwwwwwwwwwwwwwy",
      "wwwwwwwwwwwwwwwwwwwwwwwwy",
      "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y", "y",
  }));
  // clang-format on
}

// The kept copy is tried first, then the emptied one. Both passes put the same old files back
// beforehand, so the second does not depend on what the first left.
TEST_F(CopyTest, AnExistingCopyKeptOrEmptiedFirst) {
  for (bool empty : {false, true}) {
    Sandbox::Put("05_01_02.KSD/OLD.TXT", "old");
    Sandbox::Put("05_01_02.KSD/Old/old.pas", "old");
    Sandbox::Put("05_01_02.KSD/ksd_info", "stale");
    ScriptReset();
    if (empty) {
      ScriptExtended(kScanRight);    // " Да" to "Катлог существует..."
      ScriptKeys({kKeyEnter, 'y'});  // and to DOS's own question
    } else {
      ScriptKey(kKeyEnter);  // " Нет"
    }
    ScriptPause();
    ScriptKey('x');
    CreateCopy();
    EXPECT_EQ(ScriptRemaining(), 0);
    std::set<std::string> expected{"Main.PAS", "util.pas", "README", "ksd_info", "KSD_LIST"};
    // Keeping means merging: OLD.TXT and the folder Old stay beside the new files. Emptying has to
    // remove the subfolder Old as well as the file.
    if (!empty) expected.insert({"OLD.TXT", "Old"});
    EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), expected) << empty;
    EXPECT_EQ(Sandbox::Get("05_01_02.KSD/ksd_info"), Sandbox::Get("ksd_info"));
  }
}

TEST_F(CopyTest, TheQuestionShowsForAnExistingCopy) {
  // The folder and its info file differ in case from 05_01_02.KSD and ksd_info, and still count as
  // an existing copy.
  Sandbox::Put("05_01_02.ksd/KSD_INFO", "written on DOS");
  EXPECT_THROW(CreateCopy(), KeyScriptExhausted);
  EXPECT_NE(RowUtf8(13).find("Катлог существует. Хотите удалить каталог и перезаписать?"), std::string::npos);
  EXPECT_EQ(TextAt(10, 12, 1), "╔");
  ScriptReset();
  // Yes to the first question is not enough by itself: the run stops at DOS's own question, where
  // the files must still be there.
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);
  EXPECT_THROW(CreateCopy(), KeyScriptExhausted);
  EXPECT_NE(Screen().find("All files in directory will be deleted!"), std::string::npos);
  EXPECT_NE(Screen().find("Are you sure (Y/N)?"), std::string::npos);
  EXPECT_EQ(Sandbox::Get("05_01_02.ksd/KSD_INFO"), "written on DOS") << "nothing deleted before the answer";
}

TEST_F(CopyTest, CopyDirectoriesThatCannotBeAreAlerts) {
  // The name *.ksd matches both of these files, and file.ksd is FILE.KSD in another case, so a
  // name taken as a mask or a file replaced by a folder would show in the checks after the loop.
  Sandbox::Put("KEEP.KSD", "a file a mask would match");
  Sandbox::Put("FILE.KSD", "a file in the way");
  struct Case {
    const char* name;
    const char* alert;
  };
  const Case cases[] = {
      {"", "Произошла ошибка создания каталога. Попробуйте изменить имя каталога"},
      {"*.ksd", "Произошла ошибка создания каталога. Попробуйте изменить имя каталога"},
      {"file.ksd", "Произошла ошибка создания каталога. Попробуйте изменить имя каталога"},
      {"no\\such\\place", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {"..", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {"lib", "Каталог существует, но не является копией. Введите другое имя каталога"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gDescription.backupDirectory = c.name;
    ScriptReset();
    EXPECT_THROW(CreateCopy(), KeyScriptExhausted);  // waiting at the alert, no question asked
    EXPECT_NE(RowUtf8(12).find(c.alert), std::string::npos) << RowUtf8(12);
    EXPECT_EQ(BgAt(40, 12), 4);
    EXPECT_FALSE(fs::exists("ksd_info")) << "nothing was copied or written";
  }
  EXPECT_TRUE(fs::exists("KEEP.KSD"));
  EXPECT_EQ(Sandbox::Get("FILE.KSD"), "a file in the way");
  // Lib is found as lib but holds no ksd_info, so it must not be taken for a copy and written
  // into.
  EXPECT_EQ(Sandbox::Names("Lib"), std::set<std::string>{"inner.pas"});
}

// Left inside another folder with no way back, the form makes no copy of
// it, nor writes the description there.
TEST_F(CopyTest, NoCopyIsMadeOutsideTheStartFolder) {
  Sandbox::Put("A.KSD/ksd_info", "the copy's");
  fs::current_path("A.KSD");
  // An empty handle makes the way back to the start folder fail while the current folder is A.KSD,
  // itself a copy.
  gKSunduk.startFolder = DirHandle();
  EXPECT_THROW(CreateCopy(), KeyScriptExhausted);  // at the alert
  EXPECT_NE(RowUtf8(12).find("(код 9)"), std::string::npos) << RowUtf8(12);
  EXPECT_EQ(Sandbox::Names("."), std::set<std::string>{"ksd_info"});
  EXPECT_EQ(Sandbox::Get("ksd_info"), "the copy's");
}

TEST_F(CopyTest, BlankMasksAndOddNamesAreSafe) {
  // A blank mask would make "copy DIR": the old copy poured over the project.
  Sandbox::Put("MY COPY/Main.PAS", "old copy");
  // Without ksd_info the folder would be refused as no copy, and the masks would not be reached.
  Sandbox::Put("MY COPY/ksd_info", "old description");
  gDescription.backupDirectory = "my copy";
  gDescription.maskCount = "3";
  gDescription.masks[1] = "";
  gDescription.masks[2] = "   ";
  gDescription.masks[3] = "main.pas";
  ScriptKey(kKeyEnter);
  ScriptPause();
  ScriptKey('x');
  CreateCopy();
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main;");
  EXPECT_EQ(Sandbox::Get("MY COPY/Main.PAS"), "program main;");
  // Just the third mask copies anything; a blank mask read as *.* would have brought util.pas and
  // README too.
  EXPECT_EQ(Sandbox::Names("MY COPY"), (std::set<std::string>{"Main.PAS", "ksd_info", "KSD_LIST"}));
}

TEST_F(CopyTest, TheLogScrollsLikeAConsole) {
  for (int i = 0; i < 300; ++i) Sandbox::Put("f" + std::to_string(i) + ".txt", "x");
  ScriptPause();
  ScriptKey('x');
  CreateCopy();
  // The default mask *.* takes the 300 text files and the three in the root, 303 together; Lib is
  // the one subfolder left out. The description is copied by itself and counted apart.
  const char* lastLines[] = {"        303 file(s) copied", "        Не включено подкаталогов: 1", "ksd_info",
                             "        1 file(s) copied", "Нажмите любую клавишу..."};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RowUtf8(20 + i).find(lastLines[i]), 0u) << Screen();
}

// Through the 24-row window the log leaves row 1 empty for the window to
// hide, so its title and every line it scrolls past are seen.
TEST_F(CopyTest, OnATerminalOf24RowsTheLogStartsOnRow2) {
  ScriptTerminalRows(24);
  ScriptPause();
  ScriptKey('x');
  CreateCopy();
  EXPECT_EQ(RowUtf8(1), std::string(80, ' '));
  EXPECT_EQ(TextAt(1, 2, 24), " ПРОТОКОЛ КОПИРОВАНИЯ 5 ");
  EXPECT_EQ(TextAt(1, 3, 8), "Main.PAS");
  EXPECT_EQ(HiddenRow(gScreen.cells), 1);
}

TEST_F(CopyTest, CtrlCStopsTheCopyAndLeavesTheOldOneAsItWas) {
  Sandbox::Put("05_01_02.KSD/ksd_info", "the old copy's");
  Sandbox::Put("05_01_02.KSD/Main.PAS", "the old main");
  const std::set<std::string> before = Sandbox::Names(".");
  ScriptExtended(kScanRight);       // " Да": delete and write again
  ScriptKeys({kKeyEnter, 'y', 3});  // and Ctrl-C as the copy starts
  ScriptPause();
  ScriptKey('x');
  CreateCopy();
  EXPECT_EQ(ScriptRemaining(), 0) << "back to the form after a key";
  EXPECT_NE(Screen().find("Копирование прервано"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("Нажмите любую клавишу..."), std::string::npos);
  EXPECT_EQ(Sandbox::Names("."), before) << "no temporary left, no ksd_info written";
  // Both questions were answered yes, yet the old files must survive, so deleting them cannot come
  // before the copying that Ctrl-C stops.
  EXPECT_EQ(Sandbox::Names("05_01_02.KSD"), (std::set<std::string>{"ksd_info", "Main.PAS"}));
  EXPECT_EQ(Sandbox::Get("05_01_02.KSD/Main.PAS"), "the old main");
}
