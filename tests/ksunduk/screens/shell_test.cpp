/*
 * Drives the whole program from start to exit with scripted keys and checks the globals, the info
 * file and the text screen it leaves behind. StartKSunduk loads or resets the state, the test
 * queues keys, and RunMainMenu uses them up; it returns once leaving is settled. When a wait for a
 * key finds the script empty it throws KeyScriptExhausted, so expecting that exception is how a
 * test stops inside a given screen and then looks at it.
 */
#include "ksunduk/screens/shell.h"

#include <gtest/gtest.h>

#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "platform/system/dirs.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/keyscript.h"
#include "tests/support/screen_snapshot.h"

namespace fs = std::filesystem;

namespace {
// Each test gets a fresh fixture, hence a sandbox of its own; relative names such as ksd_info
// resolve inside it.
class ShellTest : public ::testing::Test {
 protected:
  Sandbox box;
  void SetUp() override { ScriptReset(); }
  // Queues the keys that leave the program: Esc opens the exit question, which stands on "Нет",
  // Right moves to "Да", Enter confirms. Without Right the answer would be no.
  void ScriptExit() {
    ScriptKey(kKeyEsc);
    ScriptExtended(kScanRight);
    ScriptKey(kKeyEnter);
  }
};
}  // namespace

TEST_F(ShellTest, StartsWithDefaultsWithoutAnInfoFile) {
  // Set beforehand so that an empty name afterwards proves the start clears the global
  // description, not that it was empty anyway.
  gDescription.projectName = "left over";
  StartKSunduk();
  EXPECT_EQ(gDescription.projectName, "");
  EXPECT_EQ(gDescription.maskCount, "1");
  EXPECT_EQ(gDescription.masks[1], "*.*");
  // The directory is kept in CP866, so it has to be turned into UTF-8 before it can be compared as
  // a path.
  EXPECT_EQ(fs::path(Cp866ToUtf8(gKSunduk.startDirectory)), box.root);
  EXPECT_EQ(gKSunduk.copiesDirectory, gKSunduk.startDirectory);
  EXPECT_TRUE(gKSunduk.chosenCopy.empty());
  EXPECT_NE(RowUtf8(3).find("Программа \"СОХРАНЕНИЕ КОПИЙ\""), std::string::npos);
  EXPECT_EQ(TextAt(2, 25, 11), "Перемещение");
  EXPECT_EQ(TextAt(1, 1, 1), "░");
}

TEST_F(ShellTest, TheDescriptionSurvivesBetweenRuns) {
  BackupDescription d = SampleDescription();
  ASSERT_TRUE(WriteInfoFile("ksd_info", d).ok());
  StartKSunduk();
  EXPECT_EQ(gDescription.projectName, "Kassa");
  // Changed in memory only; the file gets the new name when the menu is left.
  gDescription.projectName = "Kassa 2";
  ScriptExit();
  RunMainMenu();
  EXPECT_TRUE(gKSunduk.quitRequested);
  BackupDescription back;
  ASSERT_TRUE(ReadInfoFile("ksd_info", back).ok());
  EXPECT_EQ(back.projectName, "Kassa 2");
  EXPECT_EQ(back.backupDirectory, "05_01_02.KSD");

  testing::internal::CaptureStdout();
  EXPECT_EQ(SayGoodBye(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "K_Sunduk 1.00 by Vatrusin\nGood Bye...\n");
  EXPECT_EQ(TextAt(1, 1, 25), "K_Sunduk 1.00 by Vatrusin");
  EXPECT_EQ(FgAt(1, 1), 10);
  // The banner has two colours: column 1 is the K in colour 10, column 15 the "b" of "by" in
  // colour 7.
  EXPECT_EQ(FgAt(15, 1), 7);
  EXPECT_EQ(TextAt(1, 2, 12), "Good Bye... ");
  EXPECT_EQ(BgAt(40, 10), 0);
}

TEST_F(ShellTest, MainMenuAndTheExitQuestion) {
  StartKSunduk();
  // After the refusal the menu goes on and wants a third key, which is where the exception comes
  // from.
  ScriptKeys({kKeyEsc, kKeyEnter});  // Esc asks; " Нет" stays
  EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);
  EXPECT_FALSE(gKSunduk.quitRequested);
  EXPECT_FALSE(fs::exists("ksd_info"));
  // The frame spans rows 9 to 14, leaving rows 10 to 13 for four items; the exit item is the last,
  // on row 13.
  EXPECT_EQ(TextAt(20, 9, 1), "╔");
  EXPECT_EQ(TextAt(60, 14, 1), "╝");
  EXPECT_EQ(RowUtf8(13).find("Выход из программы") != std::string::npos, true);
  EXPECT_EQ(FgAt(40, 13), 11) << "the bar stays on the exit item";
  EXPECT_EQ(FgAt(40, 10), 9);

  ScriptReset();
  StartKSunduk();
  // Esc alone leaves the question open, so the checks below see its window and its own hint on row
  // 25.
  ScriptKey(kKeyEsc);
  EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);
  EXPECT_EQ(TextAt(12, 10, 1), "╔");
  EXPECT_NE(RowUtf8(11).find("Вы действительно хотите выйти из программы? Да Нет"), std::string::npos);
  EXPECT_EQ(TextAt(2, 25, 7), "Нажмите");
}

TEST_F(ShellTest, AnUnwritableInfoFileOffersLeavingWithoutSaving) {
  // A directory under the file's name makes the write fail for any user, whatever the permissions;
  // the file inside shows later that nothing was cleared away to make room.
  fs::create_directory("ksd_info");
  Sandbox::Put("ksd_info/inside", "untouched");
  StartKSunduk();
  ScriptExit();
  EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);  // at the alert
  EXPECT_NE(RowUtf8(12).find("ОШИБКА!!!"), std::string::npos);
  EXPECT_NE(RowUtf8(12).find("ksd_info"), std::string::npos);
  // The shell isn't started again: the menu is simply run once more on the state the exception
  // left, now with enough keys to pass the alert.
  ScriptReset();
  ScriptExit();
  ScriptPause();  // the alert's key wait takes what is typed ahead
  ScriptKey('x');
  EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);  // at the question
  EXPECT_NE(RowUtf8(11).find("Выйти из программы без сохранения описания? Да Нет"), std::string::npos);
  // Refusal goes first because quitRequested must still be false there, and no restart between the
  // rounds would reset it.
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave);
    ScriptReset();
    ScriptExit();
    ScriptPause();
    ScriptKey('x');
    ScriptPause();
    // This question also stands on "Нет": Enter alone returns to the menu, Right and Enter leave.
    if (leave) ScriptExtended(kScanRight);
    ScriptKey(kKeyEnter);
    if (!leave) {
      EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);  // back in the menu
      EXPECT_FALSE(gKSunduk.quitRequested);
    } else {
      RunMainMenu();
      EXPECT_TRUE(gKSunduk.quitRequested);
      // Leaving without saving still reports the failure: the exit status is the system error of
      // the write.
      EXPECT_EQ(gKSunduk.exitStatus, EISDIR);
    }
  }
  EXPECT_EQ(Sandbox::Names("ksd_info"), std::set<std::string>{"inside"});
  EXPECT_EQ(Sandbox::Get("ksd_info/inside"), "untouched");
}

// Wherever the screens were left, the description goes into the start
// folder, or, where that cannot be entered, nowhere: never over a copy's.
TEST_F(ShellTest, TheDescriptionIsWrittenOnlyIntoTheStartFolder) {
  for (bool reachable : {true, false}) {
    SCOPED_TRACE(reachable);
    // The previous round ended inside A.KSD and may have written ksd_info into the root. Both are
    // undone first, or the relative names below would point into the copy and the absence check
    // would find the old file.
    fs::current_path(box.root);
    fs::remove("ksd_info");
    Sandbox::Put("A.KSD/ksd_info", "the copy's");
    StartKSunduk();
    gDescription.projectName = "Kassa 2";
    // From here a plain relative write would land on the copy's ksd_info, which is the accident
    // this test guards against.
    fs::current_path("A.KSD");
    // An empty handle stands for a start folder that can't be entered. The program must then show
    // the alert and not fall back to the current folder.
    if (!reachable) gKSunduk.startFolder = DirHandle();
    ScriptReset();
    ScriptExit();
    if (reachable) {
      RunMainMenu();
      BackupDescription back;
      // An absolute path, so that the check doesn't depend on which folder the exit left current.
      ASSERT_TRUE(ReadInfoFile((box.root / "ksd_info").string(), back).ok());
      EXPECT_EQ(back.projectName, "Kassa 2");
    } else {
      EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);  // at the alert
      EXPECT_NE(RowUtf8(12).find("ОШИБКА!!!"), std::string::npos) << RowUtf8(12);
      EXPECT_NE(RowUtf8(12).find("(код 9)"), std::string::npos) << RowUtf8(12);
      EXPECT_FALSE(fs::exists(box.root / "ksd_info"));
    }
    EXPECT_EQ(Sandbox::Get(box.root / "A.KSD/ksd_info"), "the copy's");
  }
}

// Two Downs from the first item choose item 3. The script ends at the page's own key wait, so the
// snapshot is the finished page, and the item number is already stored by then.
TEST_F(ShellTest, AboutScreen) {
  StartKSunduk();
  ScriptExtended(kScanDown);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  EXPECT_THROW(RunMainMenu(), KeyScriptExhausted);
  EXPECT_EQ(gKSunduk.mainMenuItem, 3);
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      "░░░░░░░░░╔═══════════════════════════════════════════════════════════╗░░░░░░░░░░",
      "░░░░░░░░░║                    ИНФОРМАЦИЯ ОБ АВТОРЕ                   ║░░░░░░░░░░",
      "░░░░░░░░░╚═══════════════════════════════════════════════════════════╝░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░╔═══════════════════════════════════════════════════════════╗░░░░░░░░░░",
      "░░░░░░░░░║                       K_Sunduk 1.00                       ║░░░░░░░░░░",
      "░░░░░░░░░║      Программа сохранения копий программных проектов      ║░░░░░░░░░░",
      "░░░░░░░░░║                 Разработка: Vatrusin Inc.                 ║░░░░░░░░░░",
      "░░░░░░░░░║                   Дата: январь 2002 года                  ║░░░░░░░░░░",
      "░░░░░░░░░║                                                           ║░░░░░░░░░░",
      "░░░░░░░░░║         О выявленных неполадках в работе программы        ║░░░░░░░░░░",
      "░░░░░░░░░║                  просьба сообщить автору.                 ║░░░░░░░░░░",
      "░░░░░░░░░╚═══════════════════════════════════════════════════════════╝░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      " Нажмите любую клавишу для продолжния",
  }));
  // clang-format on
}
