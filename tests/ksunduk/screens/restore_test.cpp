/*
 * Drives RunRestoreScreen with scripted keys over three prepared copies and checks the screen, the
 * files, the description and the current folder. Item 1 lists the copies in copiesDirectory and
 * puts the chosen name in gKSunduk.chosenCopy; item 2 restores that one after a question whose
 * default is No; item 3 changes the directory. Showing a copy, answering No or stopping with
 * Ctrl-C leaves gDescription alone, while a restore that runs through replaces it. The screen
 * enters folders as it works, so tests check that it comes back to the start folder, or go back
 * themselves after an exception.
 */
#include "ksunduk/screens/restore.h"

#include <gtest/gtest.h>

#include "ksunduk/copies/infofile.h"
#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "platform/system/dirs.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/keyscript.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/screen_snapshot.h"

namespace fs = std::filesystem;

namespace {
class RestoreTest : public ::testing::Test {
 protected:
  Sandbox box;
  void SetUp() override {
    ScriptReset();
    SetDefaultDescription(gDescription);
    // Marks the project's own description, so a test can tell whether a copy's description has
    // replaced it; those are named Project plus their folder.
    gDescription.projectName = "Working";
    Sandbox::Put("Main.PAS", "program main; { changed }");
    Sandbox::Put("new.pas", "made after the copies");
    for (const char* copy : {"A.KSD", "b.ksd", "C.KSD"}) MakeCopy(copy);
  }
  // Works in the current folder. The copy's name goes into its project name, comment and Main.PAS,
  // so what is shown or restored tells which copy it came from.
  static void MakeCopy(const std::string& name) {
    BackupDescription d = SampleDescription();
    d.projectName = "Project " + name;
    d.backupDirectory = name;
    d.changesInfo[0] = "comment of " + name;
    d.maskCount = "2";
    d.masks[2] = "*.pas";
    fs::create_directory(name);
    ASSERT_TRUE(WriteInfoFile(name + "/ksd_info", d).ok());
    Sandbox::Put(name + "/Main.PAS", "program main; { " + name + " }");
  }
  void ExpectAtStart() { EXPECT_EQ(fs::current_path(), box.root); }
};
}  // namespace

TEST_F(RestoreTest, ChoosingACopyShowsItsDescription) {
  // Enter on the first item opens the list, and the empty script stops the run there.
  ScriptKey(kKeyEnter);
  EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
  // Three names, sorted, in the box (30,9)-(45,13).
  EXPECT_EQ(TextAt(30, 9, 1), "╔");
  EXPECT_EQ(TextAt(45, 13, 1), "╝");
  EXPECT_EQ(TextAt(35, 10, 5), "A.KSD");
  // Sorted without regard to case: b.ksd stands between A.KSD and C.KSD.
  EXPECT_EQ(TextAt(35, 11, 5), "b.ksd");
  EXPECT_EQ(TextAt(35, 12, 5), "C.KSD");
  EXPECT_EQ(BgAt(35, 10), 0) << "the first is current";

  ScriptReset();
  ScriptKeys({kKeyEnter, kKeyEsc, kKeyEsc});  // Esc chooses the last name
  RunRestoreScreen();
  EXPECT_EQ(gKSunduk.chosenCopy, "C.KSD");
  const std::string root = box.root.string();
  // The path is padded to 60 columns to fill the row: 17 before it, 60, and 3 after make 80. A
  // longer root would make the unsigned 60 - root.size() wrap to a huge count, hence the assertion
  // above.
  ASSERT_LE(root.size(), 60u);
  const std::string folder = "░║Каталог копии: " + root + std::string(60 - root.size(), ' ') + "║░░";
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      "░░░░░░░░░░░░░░░░░░░░░░╔═════════════════════════════════╗░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░║ ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ ║░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░╚═════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░",
      "░╔═══════════════════════════════════════════════════════════════════════════╗░░",
      folder,
      "░╚═══════════════════════════════════════════════════════════════════════════╝░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░╔═════════════════════════╗░░╔════════════════════════════════════════════╗░░░",
      "░░║      Выбрать копию      ║░░║    Имя программы: Project C.KSD            ║░░░",
      "░░║   Восстановить копию    ║░░║ Версия программы: 1.00                     ║░░░",
      "░░║ Изменить каталог копий  ║░░║ Среда разработки: DOS C 3.1                ║░░░",
      "░░║      Выход в меню       ║░░║  Дата сохранения: 05_01_02                 ║░░░",
      "░░╚═════════════════════════╝░░║  Время сохрнения: 09:07                    ║░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║Каталог сохрнения: C.KSD                    ║░░░",
      "░░░░░░╔══════════════════╗░░░░░║─────────── Информация о копии ─────────────║░░░",
      "░░░░░░║ № │ Маска файлов ║░░░░░║ comment of C.KSD                           ║░░░",
      "░░░░░░║───┼──────────────║░░░░░║                                            ║░░░",
      "░░░░░░║1  │*.*           ║░░░░░║                                            ║░░░",
      "░░░░░░║2  │*.pas         ║░░░░░║                                            ║░░░",
      "░░░░░░║                  ║░░░░░║                                            ║░░░",
      "░░░░░░║                  ║░░░░░║                                            ║░░░",
      "░░░░░░║                  ║░░░░░╚════════════════════════════════════════════╝░░░",
      "░░░░░░╚Существует 2 типов╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      " Перемещение <клавиши курсора>, подтверждение <Enter>",
  }));
  // clang-format on
  ExpectAtStart();
  EXPECT_EQ(gDescription.projectName, "Working") << "only shown, not taken";
}

TEST_F(RestoreTest, LongValuesStayInsideTheirBoxes) {
  BackupDescription d = SampleDescription();
  d.programmingEnvironment = std::string(60, 'e');
  d.maskCount = "15";
  d.masks[1] = std::string(30, 'm');
  fs::create_directory("L.KSD");
  ASSERT_TRUE(WriteInfoFile("L.KSD/ksd_info", d).ok());
  // A name set beforehand is shown on opening, without going through the list.
  gKSunduk.chosenCopy = "L.KSD";
  ScriptKey(kKeyEsc);
  RunRestoreScreen();
  EXPECT_EQ(TextAt(52, 11, 26), std::string(25, 'e') + "║");
  // The mask table stands elsewhere than in the form but has the same 14 columns for a mask: 12 to
  // 25, with the frame at 26.
  EXPECT_EQ(TextAt(11, 18, 16), "│" + std::string(14, 'm') + "║");
  EXPECT_EQ(TextAt(8, 23, 19), "Существует 15 типов");
}

TEST_F(RestoreTest, TheChosenCopyOutlivesTheScreen) {
  gKSunduk.chosenCopy = "b.ksd";
  ScriptKey(kKeyEsc);
  RunRestoreScreen();
  EXPECT_EQ(TextAt(34, 9, 31), "   Имя программы: Project b.ksd");
  EXPECT_NE(RowUtf8(2).find("ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"), std::string::npos);
  ExpectAtStart();
}

TEST_F(RestoreTest, RestoringPutsTheFilesAndTheDescriptionBack) {
  gKSunduk.chosenCopy = "b.ksd";
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  // The question opens on No, so Right is needed to reach Yes.
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);
  // No Esc is queued: a restore without errors leaves the screen by itself and waits for no key at
  // its log.
  RunRestoreScreen();
  EXPECT_EQ(ScriptRemaining(), 0) << "the screen is left after a restore";
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main; { b.ksd }");
  EXPECT_EQ(Sandbox::Get("new.pas"), "made after the copies") << "nothing else is touched";
  EXPECT_EQ(gDescription.projectName, "Project b.ksd");
  EXPECT_EQ(gDescription.masks[2], "*.pas");
  EXPECT_TRUE(gKSunduk.chosenCopy.empty());
  ExpectAtStart();

  // The next visit starts with nothing shown.
  ScriptReset();
  ScriptKey(kKeyEsc);
  RunRestoreScreen();
  EXPECT_EQ(TextAt(34, 9, 20), "   Имя программы:   ");
  EXPECT_EQ(TextAt(8, 23, 17), "Существует 0 типо");
}

TEST_F(RestoreTest, AnsweringNoChangesNothing) {
  gKSunduk.chosenCopy = "b.ksd";
  ScriptExtended(kScanDown);
  // Enter for the item, Enter for the default No, Esc to leave. The copy stays chosen, unlike
  // after a completed restore.
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEsc});
  RunRestoreScreen();
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main; { changed }");
  EXPECT_EQ(gDescription.projectName, "Working");
  EXPECT_EQ(gKSunduk.chosenCopy, "b.ksd");
  ExpectAtStart();
}

TEST_F(RestoreTest, MissingCopiesAndDirectoriesAreAlerts) {
  struct Case {
    std::string copies, chosen;
    int item;
    const char* alert;
  };
  // For item 2 the copy is missing, once with no name chosen and once with a name that has no
  // folder. For item 1 the directory is missing, or is there but holds no copies, which has its
  // own text.
  const Case cases[] = {
      {box.root.string(), "", 2, "Каталог копии не существует!"},
      {box.root.string(), "GONE.KSD", 2, "Каталог копии не существует!"},
      {"nowhere", "", 1, "Каталог копии не существует!"},
      {box.root.string() + "/A.KSD", "", 1, "В этом каталоге нет ни одной копии!"},
  };
  for (const Case& c : cases) {
    gKSunduk.copiesDirectory = c.copies;
    gKSunduk.chosenCopy = c.chosen;
    ScriptReset();
    for (int i = 1; i < c.item; ++i) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
    EXPECT_NE(RowUtf8(12).find(c.alert), std::string::npos) << c.copies << " " << c.chosen;
    EXPECT_EQ(BgAt(40, 12), 4);
    // The exception ends the run wherever it stood, so the test itself goes back for the next
    // case.
    fs::current_path(box.root);
  }
}

// A copies directory its user may not read has no copies to show: it is
// named with the reason, not taken for an empty one.
TEST_F(RestoreTest, ACopiesDirectoryThatCannotBeReadIsAnAlert) {
  EXPECT_TRUE(RunAsOrdinaryUser([] {
    const fs::path copies = fs::current_path() / "copies";
    fs::create_directory(copies);
    // Write and execute without read: the folder can be entered but not listed. Root would pass
    // over these bits, hence the ordinary user.
    fs::permissions(copies, fs::perms::owner_write | fs::perms::owner_exec);
    OpenCurrentDirectory(gKSunduk.startFolder);
    gKSunduk.startDirectory = CurrentDirectory();
    gKSunduk.copiesDirectory = copies.string();
    ScriptReset();
    ScriptKey(kKeyEnter);
    EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
    // Given back before the check, so the folder can be listed and removed afterwards.
    fs::permissions(copies, fs::perms::owner_all);
    EXPECT_NE(RowUtf8(12).find("copies': доступ запрещен"), std::string::npos) << RowUtf8(12);
  }));
}

// A start folder that cannot be entered again is named, and the copy the
// screen went into is not taken for it.
TEST_F(RestoreTest, AStartFolderThatCannotBeEnteredIsAnAlert) {
  gKSunduk.chosenCopy = "A.KSD";
  // The copy can be entered to read its description, but the return needs this handle, and with an
  // empty one it fails.
  gKSunduk.startFolder = DirHandle();
  EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
  EXPECT_NE(RowUtf8(12).find("ОШИБКА!!!"), std::string::npos) << RowUtf8(12);
  EXPECT_NE(RowUtf8(12).find("(код 9)"), std::string::npos) << RowUtf8(12);
}

TEST_F(RestoreTest, EntriesThatAreNoCopiesAreAlerts) {
  Sandbox::Put("X.KSD", "a plain file");
  fs::create_directory("Y.KSD");  // without ksd_info
  gKSunduk.copiesDirectory = box.root.string();
  // The names sort as A, b, C, X, Y, so the fourth is a plain file and the fifth a folder without
  // ksd_info. Both are listed, and refused when chosen.
  for (int index : {4, 5}) {
    ScriptReset();
    ScriptKey(kKeyEnter);
    for (int i = 1; i < index; ++i) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
    EXPECT_NE(RowUtf8(12).find("ОШИБКА!!!"), std::string::npos) << RowUtf8(12);
    EXPECT_TRUE(gKSunduk.chosenCopy.empty());
    fs::current_path(box.root);
  }
}

TEST_F(RestoreTest, ManyCopiesScroll) {
  // D14 to D30 make 17, and with the three from SetUp there are 20 names for 14 rows, 10 to 23.
  // The first view ends with the eleventh D name, D24; the last view begins with the seventh name
  // of the list, D17.
  for (int i = 4; i <= 20; ++i) MakeCopy("D" + std::to_string(10 + i) + ".KSD");
  ScriptKey(kKeyEnter);
  EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
  EXPECT_EQ(TextAt(30, 9, 1), "╔");
  EXPECT_EQ(TextAt(45, 24, 1), "╝") << "fourteen rows of names";
  EXPECT_EQ(TextAt(35, 10, 5), "A.KSD");
  EXPECT_EQ(TextAt(34, 23, 7), "D24.KSD");

  ScriptReset();
  fs::current_path(box.root);
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanEnd);
  EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
  EXPECT_EQ(TextAt(34, 23, 7), "D30.KSD");
  EXPECT_EQ(BgAt(34, 23), 0);
  EXPECT_EQ(TextAt(34, 10, 7), "D17.KSD");

  ScriptReset();
  fs::current_path(box.root);
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanUp);  // from the first to the last
  ScriptKeys({kKeyEnter, kKeyEsc});
  RunRestoreScreen();
  EXPECT_EQ(gKSunduk.chosenCopy, "D30.KSD");
}

TEST_F(RestoreTest, ChangingTheCopiesDirectory) {
  fs::create_directory("old");
  // b.ksd is then the one copy in old, so Esc, which takes the last name, chooses it.
  fs::rename("b.ksd", "old/b.ksd");
  ScriptExtended(kScanDown);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptKey(kScanAltS);  // nothing typed yet: keep only the new text
  // One Backspace and one Delete for each character of the old path, so the field is empty
  // wherever the cursor was.
  for (std::size_t i = 0; i < box.root.string().size(); ++i) ScriptKey(kKeyBackspace);
  for (std::size_t i = 0; i < box.root.string().size(); ++i) ScriptExtended(kScanDelete);
  ScriptText("OLD");
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKeys({kKeyEnter, kKeyEsc, kKeyEsc});
  RunRestoreScreen();
  // The directory is kept as typed, though the folder on disk is old: it is found without regard
  // to case.
  EXPECT_EQ(gKSunduk.copiesDirectory, "OLD");
  EXPECT_EQ(gKSunduk.chosenCopy, "b.ksd");
  EXPECT_EQ(TextAt(3, 5, 18), "Каталог копии: OLD");
  EXPECT_EQ(TextAt(34, 9, 31), "   Имя программы: Project b.ksd");
  ExpectAtStart();
}

TEST_F(RestoreTest, TheRestoreLogHasItsOwnAreaAndStaysWhenSomethingFailed) {
  // A folder where the copy has a file: that one cannot be put back.
  fs::remove("new.pas");
  fs::create_directory("new.pas");
  Sandbox::Put("b.ksd/new.pas", "from the copy");
  // Forty more files make the log longer than its area, so it has to scroll between the title and
  // the status line.
  for (int i = 0; i < 40; ++i) Sandbox::Put("b.ksd/f" + std::to_string(10 + i) + ".txt", "x");
  gKSunduk.chosenCopy = "b.ksd";
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);
  // One failed file makes the log wait for a key, and none is queued, so the log stays on the
  // screen.
  EXPECT_THROW(RunRestoreScreen(), KeyScriptExhausted);
  ExpectAtStart();
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += RowUtf8(row) + "\n";
  EXPECT_NE(screen.find("new.pas - не восстановлен: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("        Не восстановлено файлов: 1"), std::string::npos) << screen;
  EXPECT_EQ(RowUtf8(23).find("Нажмите любую клавишу..."), 0u) << screen;
  EXPECT_NE(RowUtf8(2).find("ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"), std::string::npos) << "the title stays";
  EXPECT_EQ(RowUtf8(25), std::string(80, ' ')) << "the status line is empty, and no log line on it";
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main; { b.ksd }") << "the other files came back";
  EXPECT_TRUE(fs::is_directory("new.pas"));
}

TEST_F(RestoreTest, AStartDirectoryCP866CannotSpellIsFoundAgain) {
  // CP866 has no "ü": the start directory is left and found again by its
  // handle, not by its name.
  fs::create_directory("proj-ü");
  fs::current_path("proj-ü");
  MakeCopy("A.KSD");
  // The state has to be taken again in the new folder, as the Sandbox opened its own root as the
  // start folder.
  OpenCurrentDirectory(gKSunduk.startFolder);
  gKSunduk.startDirectory = CurrentDirectory();
  gKSunduk.copiesDirectory = gKSunduk.startDirectory;
  const fs::path start = fs::current_path();
  ScriptKeys({kKeyEnter, kKeyEnter});  // choose the one copy
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);  // and restore it
  RunRestoreScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(fs::current_path(), start);
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main; { A.KSD }");
  EXPECT_EQ(gDescription.projectName, "Project A.KSD");
  // CurrentDirectory gives CP866 text, in which ü has become ?, so going back by this name would
  // not find the folder.
  EXPECT_EQ(Cp866ToUtf8(gKSunduk.startDirectory), box.root.string() + "/proj-?") << "shown with a stand-in";
}

TEST_F(RestoreTest, CtrlCStopsTheRestoreAndTheProjectKeepsItsDescription) {
  gKSunduk.chosenCopy = "b.ksd";
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);  // "Восстановить копию"
  ScriptExtended(kScanRight);
  // 3 is Ctrl-C. It is read after Yes and before Main.PAS is put back, so the file and the
  // description stay the project's.
  ScriptKeys({kKeyEnter, 3});  // " Да", and Ctrl-C as the restore starts
  ScriptPause();
  ScriptKey('x');  // "Нажмите любую клавишу..."
  // A key wait drops what was typed ahead of it, so this pause keeps Esc for the menu.
  ScriptPause();
  ScriptKey(kKeyEsc);  // the screen stays until it is left
  RunRestoreScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(Sandbox::Get("Main.PAS"), "program main; { changed }");
  EXPECT_EQ(gDescription.projectName, "Working");
  // Still chosen, so the restore can be started again.
  EXPECT_EQ(gKSunduk.chosenCopy, "b.ksd");
  ExpectAtStart();
}
