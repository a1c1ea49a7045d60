/*
 * Runs the whole program, or one of its screens, against scripted keys and compares standard
 * output, screen cells and the global project with what is expected. A run ends in one of two
 * ways: the script leaves through the exit question and the return code and farewell are checked,
 * or the keys run out and KeyScriptExhausted is thrown while the program waits, which leaves that
 * screen in place to be examined. Tests that draw a screen directly must first set the product
 * identity, and for the title screen the menu too. Loops that run several cases reset the script
 * before each one.
 */
#include "veltarok/shell/shell.h"

#include "veltarok/shell/screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/terminal/screen.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"
#include "veltarok/data/project.h"

namespace {
// Builds argc and argv as the system would: {"veltarok", "/?"} gives argc 2. The arguments are
// taken by value because argv needs writable char pointers, and the strings stay alive in args
// until the call returns.
int RunMain(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunVeltarok(static_cast<int>(argv.size()), argv.data());
}

// Esc opens the exit question; Right then Enter answers "Да".
void ScriptLeave() {
  ScriptKey(kKeyEsc);
  // The question opens on "Нет", so Enter alone would go back to the menu.
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);
}

// Returns the screen row of the menu item drawn on background 7, or 0 when there is none, which
// cannot be mistaken for a row since rows count from 1. Item n stands in row n + 7, so item 14 is
// in row 21 and the exit item in row 22.
int HighlightedMenuRow() {
  for (int row = 8; row <= 22; ++row)
    if (BgAt(40, row) == 7) return row;
  return 0;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override { ScriptReset(); }
  ScratchDir scratch_;
};
}  // namespace

TEST_F(Shell, KeyListPrintsFourLinesAndDrawsNothing) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunMain({"veltarok", "/?"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "VELTAROK 2.12 by Vatrusin\nКлючи:\n   /R  (переопределение значений по умолчанию)\n"
            "   /?  (комментарий по ключам)\n");
  // The key list goes to standard output only: the screen was not presented once and its first row
  // is still blank.
  EXPECT_EQ(PresentCount(), 0);
  EXPECT_EQ(RowUtf8(1), std::string(80, ' '));
}

TEST_F(Shell, OnlyAnExactFirstParameterIsAKey) {
  // Near misses of "/?" are ignored and the program starts as usual, which is why each run needs
  // the keys to leave; without them it would throw at the menu.
  for (const char* arg : {"-?", "//?", " /?", "/??"}) {
    ScriptReset();
    ScriptLeave();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunMain({"veltarok", arg}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "VELTAROK 2.12 by Vatrusin\nGood Bye...\n") << arg;
  }
  ScriptReset();
  ScriptLeave();
  testing::internal::CaptureStdout();
  // Only the first parameter is looked at, so "/?" in second place brings the farewell and not the
  // key list.
  RunMain({"veltarok", "/R", "/?"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "VELTAROK 2.12 by Vatrusin\nGood Bye...\n");
}

TEST_F(Shell, TitleScreenLayout) {
  // The screen takes the version and the file name from the global project, so both are set before
  // it is drawn.
  SetProductIdentity(gProject);
  gProject.dataFileName = "DEFAULT.DAT";
  InitMainMenu();
  DrawTitleScreen();
  // The title yellow on red, the version and the file's name yellow on
  // blue, the shadow darkening the desktop, the key names of the hint red.
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      " Vatrusin Inc. ░░░░╔═══════════════════════════════════════╗░░░░Файл:DEFAULT.DAT",
      " Версия: 2.12  ░░░░║                                       ║░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░║     РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ    ║░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░║                                       ║░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░╚═══════════════════════════════════════╝░░░░░░░░░░░░░░░░░░░░",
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
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      " Перемещение <клавиши курсора>, подтверждение <Enter>",
  }));
  // Each legend entry is a letter, its foreground and its background. A row is given only as far
  // as its colours change, and its last letter holds for the rest: the first row stops at column
  // 65, where "Файл:" begins.
  EXPECT_TRUE(ScreenColoured({{'d', 7, 1}, {'s', 8, 0}, {'t', 14, 4}, {'v', 14, 1}, {'h', 0, 7}, {'k', 4, 7}}, {
      "vvvvvvvvvvvvvvvddddtttttttttttttttttttttttttttttttttttttttttddddv",
      "vvvvvvvvvvvvvvvddddtttttttttttttttttttttttttttttttttttttttttssd",
      "dddddddddddddddddddtttttttttttttttttttttttttttttttttttttttttssd",
      "dddddddddddddddddddtttttttttttttttttttttttttttttttttttttttttssd",
      "dddddddddddddddddddtttttttttttttttttttttttttttttttttttttttttssd",
      "dddddddddddddddddddddsssssssssssssssssssssssssssssssssssssssssd",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "d",
      "hhhhhhhhhhhhhkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhhhhv",
  }));
  // clang-format on
  EXPECT_EQ(gScreen.fg, 14);
  EXPECT_EQ(gScreen.bg, 3);  // 11 counts as cyan
}

// The name is seen whole: "Файл:" moves left as far as the name needs,
// up to the title box's shadow; beyond that the name ends in ">".
TEST_F(Shell, TheTitleScreenShowsTheWholeDataFileName) {
  struct Case {
    const char* name;
    int column;
    const char* shown;
  };
  // The label and name end at column 80 once the name has more than 11 characters: "abcdefgh.dat"
  // has 12, and with the 5 of "Файл:" takes 17 cells, from column 64. Shorter names leave the
  // label at column 65. Column 63 is the limit, just right of the shadow in columns 61 and 62, and
  // leaves 18 cells: the label, 12 characters and ">".
  const Case cases[] = {
      {"", 65, "Файл:"},
      {"DEFAULT.DAT", 65, "Файл:DEFAULT.DAT"},
      {"abcdefgh.dat", 64, "Файл:abcdefgh.dat"},
      {"abcdefghi.dat", 63, "Файл:abcdefghi.dat"},
      {"abcdefghijklmnop.dat", 63, "Файл:abcdefghijkl>"},
  };
  SetProductIdentity(gProject);
  InitMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReset();
    gProject.dataFileName = c.name;
    DrawTitleScreen();
    std::string shown = c.shown;
    // CP866 has one byte per character, so the converted size is the width in cells; in UTF-8 the
    // Cyrillic letters would count twice.
    EXPECT_EQ(TextAt(c.column, 1, static_cast<int>(Utf8ToCp866(shown).size())), shown);
    // The cells between the title box and the label must still be desktop, so a label placed too
    // far left is caught as well.
    for (int column = 61; column < c.column; ++column) EXPECT_EQ(TextAt(column, 1, 1), "░") << column;
    EXPECT_EQ(TextAt(1, 2, 15), " Версия: 2.12  ") << "nothing wrapped onto row 2";
  }
}

TEST_F(Shell, EscAsksToLeaveAndNoReturnsToTheExitItem) {
  ScriptKey(kKeyEsc);
  ScriptKey(kKeyEnter);  // "Нет" is the answer at the start
  // The exception is expected: after "Нет" the menu waits for a key that the script does not have,
  // and the screen stays as it was at that moment.
  EXPECT_THROW(RunMain({"veltarok"}), KeyScriptExhausted);
  EXPECT_EQ(HighlightedMenuRow(), 22);
  EXPECT_EQ(TextAt(32, 22, 17), "ВЫХОД ИЗ VELTAROK");
}

TEST_F(Shell, MenuReopensOnTheItemLastUsed) {
  // End goes to the last item and Up to the one before it; Enter opens the about screen and 'x'
  // closes it.
  ScriptKeys({0, kScanEnd, 0, kScanUp, kKeyEnter, 'x'});  // item 14, about, any key
  EXPECT_THROW(RunMain({"veltarok"}), KeyScriptExhausted);
  // Row 21 is item 14, so the menu did not fall back to its first item.
  EXPECT_EQ(HighlightedMenuRow(), 21);
  EXPECT_EQ(gProject.mainMenuChoice, 14);
}

TEST_F(Shell, LeavingShowsTheFarewell) {
  ScriptLeave();
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunMain({"veltarok"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "VELTAROK 2.12 by Vatrusin\nGood Bye...\n");
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(RowUtf8(1).substr(0, 25), "VELTAROK 2.12 by Vatrusin");
  EXPECT_EQ(FgAt(1, 1), 10);
  // "VELTAROK 2.12" fills columns 1 to 13, so column 14 is the first cell after it, where the
  // colour changes from 10 to 7.
  EXPECT_EQ(FgAt(14, 1), 7);
  EXPECT_EQ(RowUtf8(2).substr(0, 11), "Good Bye...");
}

TEST_F(Shell, AboutScreenWaitsForAKeyAndDropsTypeAhead) {
  SetProductIdentity(gProject);
  ScriptKeys({'a', 'b', 'c'});
  ShowAboutScreen();
  // One key would be enough to close the screen; nothing remains because the wait drops the keys
  // typed ahead, so they cannot reach whatever is shown next.
  EXPECT_EQ(ScriptRemaining(), 0);
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      "░░░░░░░░░╔═══════════════════════════════════════════════════════════╗░░░░░░░░░░",
      "░░░░░░░░░║                   ИНФОРМАЦИЯ О ПРОГРАММЕ                  ║░░░░░░░░░░",
      "░░░░░░░░░╚═══════════════════════════════════════════════════════════╝░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░╔═══════════════════════════════════════════════════════════╗░░░░░░░░░░",
      "░░░░░░░░░║       Имя продукта: VELTAROK. Версия продукта: 2.12       ║░░░░░░░░░░",
      "░░░░░░░░░║                 Дата редакции: 27.05.2003                 ║░░░░░░░░░░",
      "░░░░░░░░░║                 Разработка: Vatrusin Inc.                 ║░░░░░░░░░░",
      "░░░░░░░░░║   Расчет себестоимости продукции обогатительной фабрики   ║░░░░░░░░░░",
      "░░░░░░░░░║         О выявленных неполадках в работе программы        ║░░░░░░░░░░",
      "░░░░░░░░░║                  просьба сообщить автору.                 ║░░░░░░░░░░",
      "░░░░░░░░░║                                                           ║░░░░░░░░░░",
      "░░░░░░░░░║      Замечания и предложения направляйте разработчику     ║░░░░░░░░░░",
      "░░░░░░░░░║         вместе с файлом данных и описанием ошибки.        ║░░░░░░░░░░",
      "░░░░░░░░░║                                                           ║░░░░░░░░░░",
      "░░░░░░░░░╚═══════════════════════════════════════════════════════════╝░░░░░░░░░░",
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

TEST_F(Shell, DefaultDataFileLoadsAtStartAndSlashRDiscardsIt) {
  // The copy goes into the current directory, under the name the program looks for at its start.
  std::filesystem::copy_file(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", "DEFAULT.DAT");
  // The empty string stands for a start without a key; "/r" and "/R" must act alike.
  for (const char* key : {"", "/r", "/R"}) {
    ScriptReset();
    ScriptLeave();
    testing::internal::CaptureStdout();
    if (*key)
      RunMain({"veltarok", key});
    else
      RunMain({"veltarok"});
    // The text is not needed, but the capture has to be closed before the next pass opens another,
    // as GoogleTest allows one at a time.
    testing::internal::GetCapturedStdout();
    // The file name stays even where the key discards the data that came from the file.
    EXPECT_EQ(gProject.dataFileName, "DEFAULT.DAT") << key;
    bool reset = *key != '\0';
    // After a reset daysInYear is -1 and equipmentCount is 0; the plain start must show neither,
    // which proves that the file was read.
    EXPECT_EQ(gProject.daysInYear == -1, reset) << key;
    EXPECT_EQ(gProject.equipmentCount == 0, reset) << key;
  }
}

TEST_F(Shell, StartsEmptyWithoutADefaultDataFile) {
  EXPECT_THROW(RunMain({"veltarok"}), KeyScriptExhausted);
  EXPECT_EQ(gProject.dataFileName, "");
  EXPECT_EQ(gProject.reportBaseName, "Work");
  // The label takes 5 of the 16 cells from column 65 to the edge, and the other 11 must be blank
  // when no file is loaded.
  EXPECT_EQ(TextAt(65, 1, 16), "Файл:           ");
}
