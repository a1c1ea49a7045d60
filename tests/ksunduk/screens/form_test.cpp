/*
 * Drives RunDescriptionForm with scripted keys and checks the edited gDescription and the drawn
 * screen. The form has a menu of 13 items; Choose moves its bar by counting steps from the item it
 * stands on, so successive calls have to chain, while a new run begins at item 1. A run ends by
 * item 13, by Esc, or by the script running out, and the last of these freezes the screen at a
 * field, a table or an alert. The form works on the global description, so the fixture first puts
 * it and the key script back to a known state.
 */
#include "ksunduk/screens/form.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/dos/cp866.h"
#include "platform/dos/types.h"
#include "platform/system/dirs.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/keyscript.h"
#include "tests/support/screen_snapshot.h"

namespace {
// Keys that move the form's bar from item `from` to item `to` and choose it.
void Choose(int from, int to) {
  // At most one of the two loops runs: Choose(1, 4) gives three Downs, Choose(5, 4) one Up, and
  // Choose(11, 11) just Enter.
  for (int i = from; i < to; ++i) ScriptExtended(kScanDown);
  for (int i = from; i > to; --i) ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
}

void Type(std::string_view utf8) {
  ScriptText(utf8);
  ScriptKey(kKeyEnter);
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptReset();
    SetDefaultDescription(gDescription);
  }
  // SetMasks(3) gives the count as the text "3" and puts *.m1 to *.m3 at indexes 1 to 3; entries
  // above the count keep what they held.
  void SetMasks(int count) {
    gDescription.maskCount = std::to_string(count);
    for (int i = 0; i < count; ++i) gDescription.masks[i + 1] = "*.m" + std::to_string(i + 1);
  }
  // Runs the form until its script ends where the test looks at the screen.
  void RunUntilScriptEnds() { EXPECT_THROW(RunDescriptionForm(), KeyScriptExhausted); }
};
}  // namespace

TEST_F(FormTest, FieldsAreEditedInTheInformationBox) {
  Choose(1, 1);
  Type("Kassa");
  Choose(1, 2);
  ScriptKey(kKeyEnter);  // the version opens as 1.00
  Choose(2, 3);
  Type("gcc");
  Choose(3, 5);
  ScriptKey(kKeyEnter);
  Choose(5, 4);
  ScriptKey(kKeyEnter);
  Choose(4, 13);
  // The clock is read before and after the run and either value is accepted, so a minute or a day
  // that ends in between does not fail the test.
  LocalDateTime before = CurrentDateTime();
  RunDescriptionForm();
  LocalDateTime after = CurrentDateTime();
  EXPECT_EQ(ScriptRemaining(), 0);
  const BackupDescription& d = gDescription;
  EXPECT_EQ(d.projectName, "Kassa");
  EXPECT_EQ(d.projectVersion, "1.00");
  EXPECT_EQ(d.programmingEnvironment, "gcc");
  EXPECT_TRUE(d.dateBackup == FormatBackupDate(before.day, before.month, before.year) ||
              d.dateBackup == FormatBackupDate(after.day, after.month, after.year));
  // The directory was empty and was not edited; it follows from the date, as 05_01_02 would give
  // 05_01_02.KSD.
  EXPECT_EQ(d.backupDirectory, d.dateBackup + ".KSD");
  EXPECT_TRUE(d.timeBackup == FormatBackupTime(before.hour, before.minute) ||
              d.timeBackup == FormatBackupTime(after.hour, after.minute));
  EXPECT_EQ(TextAt(34, 6, 23), "   Имя программы: Kassa");
  EXPECT_EQ(TextAt(34, 7, 22), "Версия программы: 1.00");
  EXPECT_EQ(TextAt(33, 11, 31), "Каталог сохрнения: " + Cp866ToUtf8(d.backupDirectory));
  EXPECT_EQ(TextAt(32, 5, 1), "╔");
  EXPECT_EQ(TextAt(77, 12, 1), "╝");
}

// A stored date and time give way to the current ones when their fields are opened and accepted
// with Enter, but a directory that is already set is left alone.
TEST_F(FormTest, DateIsTodayAtEveryOpeningAndKeepsAGivenDirectory) {
  gDescription.dateBackup = "01_01_99";
  gDescription.backupDirectory = "MY.KSD";
  gDescription.timeBackup = "00:00";
  Choose(1, 4);
  ScriptKey(kKeyEnter);
  Choose(4, 5);
  ScriptKey(kKeyEnter);
  Choose(5, 13);
  LocalDateTime now = CurrentDateTime();
  RunDescriptionForm();
  // substr(3) drops the first field and its separator, 05_01_02 becoming 01_02, so just the last
  // two fields are compared.
  EXPECT_EQ(gDescription.dateBackup.substr(3), FormatBackupDate(now.day, now.month, now.year).substr(3));
  EXPECT_NE(gDescription.timeBackup, "00:00");
  EXPECT_EQ(gDescription.backupDirectory, "MY.KSD");
}

// The first mask stands three rows below the top, under the frame, the heading and the rule, and
// row 22 is the last for masks. From row 17 that is rows 20 to 22, three masks; from row 9 it is
// rows 12 to 22, eleven of the twelve.
TEST_F(FormTest, MaskTableShowsWhatFitsFromItsTopRow) {
  SetMasks(12);
  ScriptKey(kKeyEsc);
  RunDescriptionForm();
  // From row 17: three masks on rows 20..22, the count on the frame.
  EXPECT_EQ(TextAt(33, 18, 18), " № │ Маска файлов ");
  EXPECT_EQ(TextAt(33, 19, 18), "───┼──────────────");
  EXPECT_EQ(TextAt(33, 20, 8), "1  │*.m1");
  EXPECT_EQ(TextAt(33, 22, 8), "3  │*.m3");
  EXPECT_EQ(TextAt(32, 23, 20), "╚Существует 12 типов") << "the whole word, over the corner";
  EXPECT_EQ(TextAt(32, 17, 1), "╔");

  ScriptReset();
  Choose(1, 8);  // the table from row 9 until a key
  RunUntilScriptEnds();
  EXPECT_EQ(TextAt(33, 12, 8), "1  │*.m1");
  EXPECT_EQ(TextAt(33, 22, 9), "11 │*.m11");
  EXPECT_EQ(TextAt(2, 25, 37), "Нажмите любую клавишу для продолжения");

  ScriptReset();
  Choose(1, 8);
  ScriptKey('x');
  RunUntilScriptEnds();
  EXPECT_EQ(TextAt(32, 17, 1), "╔") << "back to row 17";
  EXPECT_EQ(TextAt(33, 20, 8), "1  │*.m1");
}

TEST_F(FormTest, EditingAMask) {
  SetMasks(3);
  Choose(1, 9);
  Type("2");
  // The number picked mask 2, *.m2; End and two Backspaces leave "*.", and pas makes it *.pas.
  ScriptExtended(kScanEnd);
  ScriptKeys({kKeyBackspace, kKeyBackspace});
  Type("pas");
  RunUntilScriptEnds();
  EXPECT_EQ(gDescription.masks[2], "*.pas");
  EXPECT_EQ(gDescription.maskCount, "3");
  EXPECT_EQ(TextAt(32, 15, 1), "╔") << "the table is then drawn from row 15";
  // The first mask is on row 15 + 3 = 18, so mask 2 is on row 19.
  EXPECT_EQ(TextAt(33, 19, 9), "2  │*.pas");
}

TEST_F(FormTest, DeletingMasks) {
  SetMasks(3);
  Choose(1, 11);
  // 0 cancels and leaves the masks alone. The bar stays on item 11, so the next Choose is just
  // Enter.
  Type("0");
  Choose(11, 11);
  Type("4");  // out of range: asked again
  Type("2");
  Choose(11, 13);
  RunDescriptionForm();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gDescription.maskCount, "2");
  EXPECT_EQ(gDescription.masks[1], "*.m1");
  // The masks behind the deleted one move down by one and the freed last entry is cleared, so no
  // old text stays above the count.
  EXPECT_EQ(gDescription.masks[2], "*.m3");
  EXPECT_EQ(gDescription.masks[3], "");
}

TEST_F(FormTest, MaskNumberPromptAndHints) {
  SetMasks(3);
  Choose(1, 11);
  RunUntilScriptEnds();
  EXPECT_EQ(TextAt(29, 5, 20), "Введите номер маски?");
  EXPECT_EQ(BgAt(50, 5), 2) << "the number field inside the panel";
  EXPECT_EQ(TextAt(2, 25, 10), "0 - отмена");
  EXPECT_EQ(FgAt(2, 25), 4);
}

TEST_F(FormTest, NoMasksMeansNothingToEditOrDelete) {
  gDescription.maskCount = "0";
  Choose(1, 9);
  // If either item asked for a number, it would take the keys meant for the menu, and the run
  // would not end at item 13 with the script used up.
  Choose(9, 11);
  Choose(11, 13);
  RunDescriptionForm();
  EXPECT_EQ(ScriptRemaining(), 0) << "neither asked for a number";
  EXPECT_EQ(gDescription.maskCount, "0");
}

TEST_F(FormTest, AddingMasksUpToFifteen) {
  // 14 masks leave room for one: the new mask goes to index 15 and the count follows.
  SetMasks(14);
  Choose(1, 10);
  Type("*.inc");
  RunUntilScriptEnds();
  EXPECT_EQ(gDescription.maskCount, "15");
  EXPECT_EQ(gDescription.masks[15], "*.inc");

  // The key wait of an alert takes every key typed ahead, so the script
  // ends there.
  ScriptReset();
  Choose(1, 10);  // the sixteenth is refused with an alert
  RunUntilScriptEnds();
  EXPECT_NE(RowUtf8(12).find("Больше 15 масок задать нельзя"), std::string::npos);
  EXPECT_EQ(gDescription.maskCount, "15");
  EXPECT_EQ(gDescription.masks[15], "*.inc");
}

TEST_F(FormTest, AnIncompleteDescriptionCreatesNothing) {
  // Item 12 would create files in the current folder, so this test needs a scratch folder of its
  // own; the fixture has none.
  Sandbox box;
  gDescription = SampleDescription();
  // One empty field in an otherwise complete description is enough to be refused.
  gDescription.timeBackup.clear();
  Choose(1, 12);
  RunUntilScriptEnds();
  EXPECT_NE(RowUtf8(12).find("Данные в полях информции заполнены не полностью"), std::string::npos);
  EXPECT_EQ(BgAt(40, 12), 4);
  EXPECT_TRUE(Sandbox::Names(box.root).empty());
}

TEST_F(FormTest, CommentsAndTitle) {
  gDescription.changesInfo[0] = "Первая правка"_cp;
  // Ten characters longer than a line of the box: the 40th column shows > in place of a character,
  // and the mask table in front hides the start.
  gDescription.changesInfo[5] = std::string(50, 'w');
  ScriptKey(kKeyEsc);
  RunDescriptionForm();
  // The comment cut to 40 columns, right of the mask table.
  // The desktop, shadows, the title's panel and text, the menu and its bar,
  // the frames and values of the boxes, the comment, the hint and its keys, a
  // cell never written.
  const std::initializer_list<ColourKey> colours = {{'d', 7, 1}, {'s', 8, 0},  {'p', 0, 5},  {'t', 15, 5},
                                                    {'m', 0, 3}, {'b', 15, 0}, {'f', 14, 1}, {'g', 10, 1},
                                                    {'c', 2, 1}, {'h', 0, 7},  {'k', 4, 7},  {'n', 7, 0}};
  // clang-format off
  EXPECT_TRUE(ScreenShows({
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╔═════════════════╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║  СОЗДАНИЕ КОПИИ ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╚═════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░╔═════════════════════════╗░░╔════════════════════════════════════════════╗░░░",
      "░░║      Изменить имя       ║░░║    Имя программы:                          ║░░░",
      "░░║     Изменить версию     ║░░║ Версия программы:                          ║░░░",
      "░░║     Изменить среду      ║░░║ Среда разработки:                          ║░░░",
      "░░║      Изменить дату      ║░░║  Дата сохранения:                          ║░░░",
      "░░║     Изменить время      ║░░║  Время сохрнения:                          ║░░░",
      "░░║    Изменить каталог     ║░░║Каталог сохрнения:                          ║░░░",
      "░░║  Изменить комментарий   ║░░╚════════════════════════════════════════════╝░░░",
      "░░║Просмотр таблицы масок ->║░░░░╔════════════════════════════════════════╗░░░░░",
      "░░║   Редактировать маску   ║░░░░║Первая правка                           ║░░░░░",
      "░░║     Добавить маску      ║░░░░║                                        ║░░░░░",
      "░░║      Удалить маску      ║░░░░║                                        ║░░░░░",
      "░░║      Создать копию      ║░░╔══════════════════╗                       ║░░░░░",
      "░░║ Выход в предыдущее меню ║░░║ № │ Маска файлов ║                       ║░░░░░",
      "░░╚═════════════════════════╝░░║───┼──────────────║wwwwwwwwwwwwwwwwwwwwww>║░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║1  │*.*           ║═══════════════════════╝░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║                  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║                  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╚Существует 1 типов╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
      " Перемещение <клавиши курсора>, подтверждение <Enter>",
  }));
  // Shadows lie two columns right and one row down and change the colour but not the text: beside
  // the mask table two cells of the comment are s here, yet still w in the text above. The last
  // letter of a row stands for the rest of it.
  EXPECT_TRUE(ScreenColoured(colours, {
      "ddddddddddddddddddddddddddddddpppppppppppppppppppd",
      "ddddddddddddddddddddddddddddddpppttttttttttttttppssd",
      "ddddddddddddddddddddddddddddddpppppppppppppppppppssd",
      "ddddddddddddddddddddddddddddddddsssssssssssssssssssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmddffffffffffffffffffffffffffffffffffffffffffffffd",
      "ddmmbbbbbbbbbbbbbbbbbbbbbbbmmssffggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssfgggggggggggggggggggffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffffffffffffffffffffffffffffffffffffffffffffffssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssddssssssssssssssssssssssssssssssssssssssssssssssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssddfccccccccccccccccccccccccccccccccccccccccfssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssddfccccccccccccccccccccccccccccccccccccccccfssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssddfccccccccccccccccccccccccccccccccccccccccfssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssffffffffffffffffffffcccccccccccccccccccccccfssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssfggggggggggggggggggfsscccccccccccccccccccccfssd",
      "ddmmmmmmmmmmmmmmmmmmmmmmmmmmmssfggggggggggggggggggfsscccccccccccccccccccccfssd",
      "ddddsssssssssssssssssssssssssssfgffggggffffffffffffssffffffffffffffffffffffssd",
      "dddddddddddddddddddddddddddddddffffffffffffffffffffssssssssssssssssssssssssssd",
      "dddddddddddddddddddddddddddddddffffffffffffffffffffssd",
      "dddddddddddddddddddddddddddddddfggggggggggggggggggfssd",
      "dddddddddddddddddddddddddddddddddssssssssssssssssssssd",
      "hhhhhhhhhhhhhkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhhhhn",
  }));
  // clang-format on
}

TEST_F(FormTest, TheCommentIsEditedLineByLineInItsBox) {
  SetMasks(3);
  gDescription.changesInfo[1] = "kept as it was";
  gDescription.changesInfo[4] = std::string(50, 'L');  // from a file: comes back whole
  Choose(1, 7);
  ScriptKey(kKeyEsc);  // does not leave the field
  Type("Первая правка");
  // Enter on an untouched line moves on and leaves the line as it was; Tab moves on as Enter does.
  ScriptKey(kKeyEnter);
  ScriptText("third");
  ScriptKey(kKeyTab);
  RunUntilScriptEnds();  // in the fourth field
  EXPECT_EQ(TextAt(2, 25, 27), "Введите комментарий к копии");
  EXPECT_EQ(TextAt(34, 14, 16), "║Первая правка  ");
  EXPECT_EQ(FgAt(35, 14), 2) << "in the comment box's green";
  EXPECT_EQ(TextAt(35, 16, 5), "third");
  // Line n of the comment is on row 13 + n, so the fourth is on row 17.
  EXPECT_EQ(BgAt(35, 17), 2) << "the field, yellow on green, on the fourth line";
  EXPECT_EQ(FgAt(35, 17), 14);
  EXPECT_EQ(TextAt(34, 20, 3), "╚══") << "the whole box in front of the mask table";
  // The fifth line is not being edited, so its 50 characters are shown cut: 39 of them and the
  // mark.
  EXPECT_EQ(TextAt(35, 18, 41), std::string(39, 'L') + ">║");

  ScriptReset();
  SetMasks(3);
  gDescription.changesInfo = {"a", "b", "c", "d", "e", "f"};
  Choose(1, 7);
  for (int line = 1; line <= 5; ++line) ScriptKey(kKeyEnter);
  ScriptExtended(kScanHome);
  // 45 characters go to a line that holds 40: just 40 x are left and the old f is gone. The Enter
  // after them, on the last line, leaves the box.
  Type(std::string(45, 'x'));
  Choose(7, 13);
  RunDescriptionForm();
  EXPECT_EQ(ScriptRemaining(), 0);
  const std::array<std::string, kCommentLines> expected{"a", "b", "c", "d", "e", std::string(40, 'x')};
  EXPECT_EQ(gDescription.changesInfo, expected) << "40 characters a line";
  EXPECT_EQ(TextAt(32, 17, 1), "╔") << "the form drawn again, the mask table in front";
}

TEST_F(FormTest, WhatWouldLeaveTheProjectIsRefusedWhereTyped) {
  struct Case {
    int item;
    const char* typed;
    const char* alert;
  };
  const Case cases[] = {
      {6, "..", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {6, ".", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {6, "/tmp", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {6, "a\\b", "Каталог копии должен быть одним именем в каталоге проекта!"},
      {10, "..\\*.*", "Маска выходит за пределы каталога проекта!"},  // a new mask 2
      {9, "/etc/", "Маска выходит за пределы каталога проекта!"},     // mask 1 becomes /etc/*.m1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A refused value ends the run at an alert, so the description, the keys and the bar begin
    // anew for the next case.
    SetDefaultDescription(gDescription);
    SetMasks(1);
    ScriptReset();
    Choose(1, c.item);
    if (c.item == 9) Type("1");
    Type(c.typed);
    RunUntilScriptEnds();  // at the alert
    EXPECT_NE(RowUtf8(12).find(c.alert), std::string::npos) << RowUtf8(12);
    EXPECT_EQ(gDescription.backupDirectory, "") << "the value before is kept";
    EXPECT_EQ(gDescription.masks[1], "*.m1");
    // For the added mask, index 2 must stay empty: the refusal comes before anything is stored.
    EXPECT_EQ(gDescription.masks[2], "");
  }
}

TEST_F(FormTest, LongValuesStayInsideTheirBoxes) {
  gDescription.projectName = std::string(60, 'n');
  gDescription.backupDirectory = std::string(60, 'd');
  SetMasks(15);
  gDescription.masks[1] = std::string(30, 'm');
  ScriptKey(kKeyEsc);
  RunDescriptionForm();
  // The value column is 25 wide, columns 52 to 76, with the frame at 77; a longer value is cut
  // there without a mark.
  EXPECT_EQ(TextAt(52, 6, 26), std::string(25, 'n') + "║");
  EXPECT_EQ(TextAt(52, 11, 26), std::string(25, 'd') + "║");
  // A mask gets 14 columns, 37 to 50, before the frame at 51.
  EXPECT_EQ(TextAt(36, 20, 16), "│" + std::string(14, 'm') + "║");
  EXPECT_EQ(TextAt(33, 23, 19), "Существует 15 типов");
}
