/*
 * Checks the form for capital structures: one depreciation rate for the whole table, the rows with
 * volume and price, and the calculation that writes block6.txt. Tests fill gProject, queue keys
 * and call RunSection6Form, or draw the screen directly when no key is needed. Edits must reach
 * gProject.structures and show in the table again, while the calculation publishes its two results
 * in gProject.summary. Where the script ends without Escape, KeyScriptExhausted stops the form and
 * the assertions read the screen as it stood.
 */
#include "veltarok/sections/section6.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
// Turns the stored CP866 name into UTF-8, the encoding of the literals it is compared with.
std::string Name(int row) { return Cp866ToUtf8(gProject.structures[row].name); }

using Section6 = SectionTest;

TEST_F(Section6, AfterAResetTheNormIsUndefinedAndTheTableEmpty) {
  ScriptKey(kKeyEsc);
  RunSection6Form();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_TRUE(RowHas(2, "АМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ"));
  const char* items[] = {"Норма амортизации сооружений", "Просмотр таблицы сооружений ->",
                         "Редактировать сооружение",     "Добавить сооружение",
                         "Удалить сооружение",           "Просчитать ...",
                         "Выход в предыдущее меню"};
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(RowHas(6 + i, items[i])) << items[i];
  EXPECT_TRUE(ShowsAt(4, 5, "╔"));
  EXPECT_TRUE(ShowsAt(52, 13, "╝"));
  EXPECT_TRUE(ShowsAt(56, 5, "╔"));
  EXPECT_TRUE(ShowsAt(74, 7, "╝"));
  EXPECT_TRUE(ShowsAt(58, 6, "X % "));
  // The undefined rate is drawn in light green, the same colour that defined values get.
  EXPECT_EQ(FgAt(58, 6), 10);
  EXPECT_TRUE(ShowsAt(4, 16, " №│ Название сооружения│  Объем   │ Стоимость 1 куб.м"));
  EXPECT_TRUE(ShowsAt(4, 17, "──┼────────────────────┼──────────┼───────────────────────────────────────"));
  EXPECT_TRUE(ShowsAt(4, 18, std::string(20, ' ')));
  EXPECT_TRUE(ShowsAt(3, 23, "╚══ Существует 0 сооружений ══"));
}

TEST_F(Section6, RowShowsVolumeWithOneDecimalAndPriceWithTwo) {
  gProject.structureCount = 1;
  // A name of 20 characters fills its cell, so the separator must follow without a blank and the
  // later columns must not shift.
  gProject.structures[1] = {std::string("Главный корпус фабри"_cp), 1500.0, 250.0};  // 20 characters
  DrawSection6Screen();
  EXPECT_TRUE(ShowsAt(4, 18, "1 │Главный корпус фабри│1500.0    │250.00 "));
  // The number cell, the name and two separators put the volume at column 28. Its 10 cells and
  // another separator put the price at 39.
  EXPECT_TRUE(ShowsAt(28, 18, "1500.0"));
  EXPECT_TRUE(ShowsAt(39, 18, "250.00"));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 1 сооружений "));
}

TEST_F(Section6, SevenStructuresShowFiveRowsNormallyAndAllInTheView) {
  // Volume and price grow with the row, 100 and 10 times its number, so row 7 shows 700.0 and
  // 70.00.
  FillStructures(7);
  OpenItem(2);
  EXPECT_THROW(RunSection6Form(), KeyScriptExhausted);  // the view waits for a key
  EXPECT_TRUE(ShowsAt(4, 10, " №│ Название сооружения"));
  EXPECT_TRUE(ShowsAt(4, 12, "1 │Здание 1"));
  EXPECT_TRUE(ShowsAt(4, 18, "7 │Здание 7            │700.0     │70.00 "));
  EXPECT_TRUE(ShowsAt(4, 19, std::string(20, ' ')));

  // Clears the script before the normal screen is drawn over the view that the exception left
  // standing.
  ScriptReset();
  DrawSection6Screen();
  EXPECT_TRUE(ShowsAt(4, 22, "5 │Здание 5"));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 7 сооружений "));
}

// A new row's numbers are defined zeros: their fields open with 0.0 and
// 0.00, not empty.
TEST_F(Section6, EditorOfANewRowOpensEachFieldInTurn) {
  ExpectEditorFields(
      {4, 4, 52, 8, 30},
      {{"Введите название сооружения", 21, " "},
       {"В пределах от 0 до 99999999 куб.м", 12, "0.0 "},
       {"В пределах от 0 до 999999 руб", 10, "0.00 "}},
      [] { RunSection6Form(); },
      [] {
        // Item 4 adds a row whenever it is chosen, so the setup clears the project first. However
        // often it runs, the count checked afterwards is 1.
        ResetProjectData(gProject);
        OpenItem(4);
      });
  EXPECT_EQ(gProject.structureCount, 1);
  EXPECT_TRUE(ShowsAt(6, 5, "Наименование сооружения:"));
  EXPECT_TRUE(ShowsAt(6, 6, "                  Объем:"));
  EXPECT_TRUE(ShowsAt(6, 7, "       Цена 1 куб.метра:"));
}

TEST_F(Section6, AnAddedRowLeftUnchangedIsNamelessAndZero) {
  FillStructures(2);
  OpenItem(4);
  // One Enter for each field: name, volume and price.
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter});
  ScriptKey(kKeyEsc);
  RunSection6Form();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.structureCount, 3);
  EXPECT_EQ(gProject.structures[3].name, "");
  EXPECT_EQ(gProject.structures[3].volume, 0.0);
  EXPECT_EQ(gProject.structures[3].pricePerCubicMetre, 0.0);
  // Two rows exist already, so the new one is drawn in row 18 + 2 = 20, with a name cell of 20
  // blanks.
  EXPECT_TRUE(ShowsAt(4, 20, "3 │" + std::string(20, ' ') + "│0.0       │0.00 "));
}

TEST_F(Section6, EditTakesATwentyCharacterNameAndShowsTheValuesBack) {
  FillStructures(2);
  OpenItem(3);
  ScriptText("2\r");
  // Each group of deletes covers the text the field opens with, so the new entry replaces it
  // instead of joining it.
  ScriptDeletes(8);  // "Здание 2"
  ScriptText("Склад готовой продук\r");
  ScriptDeletes(5);  // "200.0"
  ScriptText("1234.56\r");
  ScriptDeletes(5);  // "20.00"
  ScriptText("999999\r");
  EXPECT_THROW(RunSection6Form(), KeyScriptExhausted);  // back in the menu
  EXPECT_EQ(Name(2), "Склад готовой продук");
  // The volume is stored with both decimals; only the table rounds it, to 1234.6.
  EXPECT_EQ(gProject.structures[2].volume, 1234.56);
  EXPECT_EQ(gProject.structures[2].pricePerCubicMetre, 999999.0);
  // The neighbouring row shows that the number typed at the prompt selected the row to change.
  EXPECT_EQ(Name(1), "Здание 1");
  EXPECT_TRUE(ShowsAt(4, 19, "2 │Склад готовой продук│1234.6    │999999.00 "));
}

TEST_F(Section6, EditAndDeleteAskForTheStructureNumber) {
  struct Case {
    int item;
    const char* hint;
  };
  for (Case c : {Case{3, "В пределах от 1 до 3 сооружения "}, Case{5, "В пределах от 1 до 3 сооружения 0 - отмена"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    // Three rows fix the upper limit in both hints.
    FillStructures(3);
    OpenItem(c.item);
    EXPECT_THROW(RunSection6Form(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(5, "Введите номер сооружения?"));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(FieldOpenAt(52, 5, 3)) << "the number field";
    EXPECT_TRUE(ShowsAt(4, 10, " №│")) << "over the enlarged table";
  }
}

TEST_F(Section6, TheNormOpensWithItsFixedHintAndIsStored) {
  // 100.5 is just above the limit and must be refused before 2.5 is taken. The rate is item 1, so
  // its value stands in row 5 + 1 = 6.
  ExpectValueEntered(RunSection6Form, 58, 5,
                     {1, "В пределах от 0 до 100 %", 7, "100.5", "2.5",
                      [] { return gProject.structuresDepreciationRate; }, 2.5, "2.50 % "});
}

TEST_F(Section6, CalculatingWritesBlock6AndPublishesBothResults) {
  // 1500 * 250 = 375000, and 2.5 percent of that is the depreciation of 9375. The repair cost of
  // 112.5 is 1.2 percent of the depreciation.
  gProject.structuresDepreciationRate = 2.5;
  gProject.structureCount = 1;
  gProject.structures[1] = {std::string("Корпус"_cp), 1500.0, 250.0};
  OpenItem(6);
  // The report opens in the viewer first, so the form gets only the second Escape.
  ScriptKey(kKeyEsc);  // leaves the viewer
  ScriptKey(kKeyEsc);  // leaves the form
  RunSection6Form();
  EXPECT_EQ(ScriptRemaining(), 0);
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block6.txt"));
  EXPECT_NE(file.find("Стоимость текущих ремонтов капитальных сооружений = 112.50 руб"), std::string::npos);
  EXPECT_EQ(gProject.summary.structuresDepreciation, 9375.0);
  EXPECT_EQ(gProject.summary.structuresRepairCost, 112.5);
  EXPECT_TRUE(RowHas(2, "АМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ")) << "the screen is drawn again";
}

TEST_F(Section6, CalculatingAfterAResetReportsBothMissingInputs) {
  OpenItem(6);
  EXPECT_THROW(RunSection6Form(), KeyScriptExhausted);  // in the viewer
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block6.txt"));
  EXPECT_NE(file.find("1: ОШИБКА!!! Блок 6. Массив строений пуст"), std::string::npos);
  EXPECT_NE(file.find("2: ОШИБКА!!! Блок 6. Норма амортизации сооружений не определена"), std::string::npos);
  // With inputs missing nothing is published, and the summary keeps its undefined mark instead of
  // a zero that would look like a result.
  EXPECT_EQ(gProject.summary.structuresDepreciation, UNDEFINED_REAL);
}
}  // namespace
