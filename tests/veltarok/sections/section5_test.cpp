/*
 * Checks the depreciation and repair form, which works on the equipment table it shares with other
 * screens. Rows 1 to mainEquipmentCount are standard, and the rows after them up to equipmentCount
 * are additional. This boundary decides the colour, the mark after the name, the footer and which
 * rows can be deleted. Tests set the table and both counts, queue keys, run the form and then
 * compare the screen, gProject and block5.txt. Without a final Escape the run ends in
 * KeyScriptExhausted, with the waiting prompt or view still on the screen.
 */
#include "veltarok/sections/section5.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
using Section5 = SectionTest;

TEST_F(Section5, FreshScreenShowsTheMenuUndefinedPercentagesAndTheEmptyTable) {
  ScriptKey(kKeyEsc);
  EquipmentSectionScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ И РЕМОНТА ОБОРУДОВАНИЯ"));
  const char* items[] = {"Процент отчислений на транспортировку",
                         "Процент отчислений на монтаж обор-ия",
                         "Просмотр таблицы оборудования ->",
                         "Редактировать обрудование",
                         "Добавить дополнительное оборудование",
                         "Удалить дополнительное оборудование",
                         "Просчитать ...",
                         "Выход в предыдущее меню"};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(RowHas(6 + i, items[i])) << items[i];
  EXPECT_TRUE(ShowsAt(4, 5, "╔"));
  EXPECT_TRUE(ShowsAt(52, 14, "╝"));
  EXPECT_TRUE(ShowsAt(56, 5, "╔"));
  EXPECT_TRUE(ShowsAt(74, 8, "╝"));
  EXPECT_TRUE(ShowsAt(58, 6, "X % "));
  EXPECT_TRUE(ShowsAt(58, 7, "X % "));
  // 10 is light green in the text mode palette; below, 14 is yellow and 4 is red.
  EXPECT_EQ(FgAt(58, 6), 10);
  EXPECT_TRUE(ShowsAt(4, 16, " № │ Наименование оборудования │Количество│ Стоимость │ Норма амортизации"));
  EXPECT_TRUE(ShowsAt(4, 17, "───┼───────────────────────────┼──────────┼───────────┼───────────────────"));
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(0, 0)));
}

TEST_F(Section5, StandardRowsAreGreenAndAdditionalRowsYellowWithTheirMark) {
  // Three standard rows of four in all, so row 4 is the only additional one and is drawn in row 18
  // + 3 = 21.
  FillEquipment(3, 4);
  gProject.transportPercent = 10;
  gProject.installationPercent = 5.5;
  DrawEquipmentScreen();
  EXPECT_TRUE(ShowsAt(58, 6, "10.00 % "));
  EXPECT_TRUE(ShowsAt(58, 7, "5.50 % "));
  EXPECT_TRUE(ShowsAt(4, 18,
                      "1  │Машина 1" + std::string(19, ' ') + "│1" + std::string(9, ' ') + "│1000.00" +
                          std::string(4, ' ') + "│1.00 "));
  EXPECT_TRUE(ShowsAt(4, 21, "4  │Машина 4 (доп) "));
  EXPECT_TRUE(ShowsAt(58, 21, "│4.00 "));
  // Column 8 is the first character of the name: the number cell takes columns 4 to 6 and the
  // separator column 7.
  for (int row = 18; row <= 20; ++row) EXPECT_EQ(FgAt(8, row), 10);
  EXPECT_EQ(FgAt(8, 21), 14);
  EXPECT_EQ(FgAt(60, 21), 14);
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(3, 1)));
}

TEST_F(Section5, AnAddedRowIsAdditionalWithOneUnitAndZeroCosts) {
  FillEquipment(3, 3);
  OpenItem(5);
  // Four Enters for name, count, price and depreciation rate. The other numbers have no field
  // here, so the add itself must set them to zero.
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter});
  ScriptKey(kKeyEsc);
  EquipmentSectionScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.mainEquipmentCount, 3);
  EXPECT_EQ(gProject.equipmentCount, 4);
  const EquipmentRow& row = gProject.equipment[4];
  EXPECT_EQ(row.name, "");
  EXPECT_EQ(row.count, 1);
  for (Real v : {row.price, row.power, row.efficiency, row.serviceNorm, row.depreciationRate}) EXPECT_EQ(v, 0.0);
  // The mark is added for display only: the stored name stays empty.
  EXPECT_TRUE(ShowsAt(4, 21, "4  │ (доп)"));
  EXPECT_TRUE(ShowsAt(35, 21, "│1" + std::string(9, ' ') + "│0.00" + std::string(7, ' ') + "│0.00 "));
  EXPECT_EQ(FgAt(8, 21), 14);
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(3, 1)));
}

// Counts set beyond what the table holds show as it holds them, never as
// a negative number of additional rows.
TEST_F(Section5, TheCountLineShowsTheRowsTheTableHolds) {
  struct Case {
    int standard, all;
    int shownStandard, shownAdditional;
  };
  // The table holds 30 rows, and both counts are limited to that range before they are subtracted.
  // For 10 standard of 35 this gives 30 - 10 = 20 additional; for 3 of 1 the difference of -2
  // becomes 0; and -2 standard counts as 0, which leaves 2 additional.
  for (Case c : {Case{3, 1, 3, 0}, Case{40, 35, 30, 0}, Case{10, 35, 10, 20}, Case{-2, 2, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.standard << " standard of " << c.all);
    ScriptReset();
    // Fills the whole table first, so that the drawing has real rows to show even when a count
    // goes beyond it.
    FillEquipment(0, kEquipmentCapacity);
    gProject.mainEquipmentCount = static_cast<int16>(c.standard);
    gProject.equipmentCount = static_cast<int16>(c.all);
    DrawEquipmentScreen();
    // The border character right after the footer proves that no further digits or text follow it.
    EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(c.shownStandard, c.shownAdditional) + "═"));
  }
}

TEST_F(Section5, EightRowsShowFiveNormallyAndAllInTheView) {
  // The view starts its rows at 12, so row 8 is at 12 + 7 = 19 and row 20 must be blank.
  FillEquipment(6, 8);
  OpenItem(3);
  EXPECT_THROW(EquipmentSectionScreen(), KeyScriptExhausted);  // the view waits for a key
  EXPECT_TRUE(ShowsAt(4, 10, " № │"));
  EXPECT_TRUE(ShowsAt(4, 12, "1  │Машина 1 "));
  EXPECT_TRUE(ShowsAt(4, 19, "8  │Машина 8 (доп)"));
  EXPECT_TRUE(ShowsAt(4, 20, std::string(20, ' ')));

  ScriptReset();
  DrawEquipmentScreen();
  EXPECT_TRUE(ShowsAt(4, 22, "5  │Машина 5 "));
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(6, 2)));
}

// The delete prompt starts at the last standard row, which cancels.
TEST_F(Section5, DeleteReachesOnlyTheAdditionalRows) {
  struct Case {
    const char* answers;
    int count;
    const char* fifth;
  };
  // With 3 standard rows of 6, the prompt takes 3 to 6. A refused number leaves the prompt open,
  // so its case needs a second answer: 2 is followed by 3, which cancels, and 7 by 6, which
  // deletes the last row.
  const Case cases[] = {
      {"3\r", 6, "Машина 5"},
      {"2\r3\r", 6, "Машина 5"},  // a standard row is refused
      {"5\r", 5, "Машина 6"},
      {"7\r6\r", 5, "Машина 5"},  // beyond the last row is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ScriptReset();
    // Each case starts again from six rows, because a successful delete shortens the table.
    FillEquipment(3, 6);
    OpenItem(6);
    ScriptText(c.answers);
    ScriptKey(kKeyEsc);
    EquipmentSectionScreen();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(gProject.mainEquipmentCount, 3);
    EXPECT_EQ(gProject.equipmentCount, c.count);
    // Rows 1 to 4 lie before each deleted row, so they must neither move nor change.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(EquipmentName(i), "Машина " + std::to_string(i));
    // After deleting row 5 the old row 6 takes its place; after deleting row 6, row 5 stays.
    EXPECT_EQ(EquipmentName(5), c.fifth);
  }
}

TEST_F(Section5, RowPromptsOfEditAndDelete) {
  struct Case {
    int item;
    const char* hint;
  };
  for (Case c : {Case{4, "В пределах от 1 до последнего типа оборудования"},
                 // longer than the status line, which cuts it at column 79
                 Case{6, "От первого до последнего дополнительного оборудования (желтогый цвет), 3 - отм"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    FillEquipment(3, 5);
    OpenItem(c.item);
    EXPECT_THROW(EquipmentSectionScreen(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(5, "Введите номер оборудования?"));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    if (c.item == 6) {
      // The hint starts in column 2 and the number is its 72nd character, hence column 73.
      EXPECT_EQ(FgAt(73, 25), 4) << "the cancelling row number in red";
    }
    EXPECT_TRUE(FieldOpenAt(53, 5, 3)) << "the number field";
    EXPECT_TRUE(ShowsAt(4, 10, " № │")) << "over the enlarged table";
  }
}

TEST_F(Section5, EditorOpensEachFieldInTurn) {
  // The hints keep their trailing blanks.
  ExpectEditorFields(
      {4, 4, 46, 9, 24},
      {{"Введите тип оборудования  ", 21, "Машина 2"},
       {"В пределах от 0 до 9999 штук  ", 5, "2"},
       {"В пределах от 0 до 90100100 рублей  ", 12, "2000.00"},
       {"В пределах от 0 до 99   ", 6, "2.00"}},
      [] { EquipmentSectionScreen(); },
      [] {
        // Row 2 is an additional one here, yet its name opens without the mark that the table
        // adds.
        FillEquipment(1, 3);
        OpenItem(4);
        ScriptText("2\r");
      });
  EXPECT_TRUE(ShowsAt(6, 5, "     Наименование:"));
  EXPECT_TRUE(ShowsAt(6, 6, "       Количество:"));
  EXPECT_TRUE(ShowsAt(6, 7, "             Цена:"));
  EXPECT_TRUE(ShowsAt(6, 8, "Норма амортизации:"));
}

// The table is shared: what the other screens entered stays.
TEST_F(Section5, EditingAStandardRowKeepsItsElectricalData) {
  FillEquipment(2, 3);
  OpenItem(4);
  ScriptText("4\r1\r");  // 4 is beyond the last row
  // Home puts the cursor before the existing name, so the typed text is inserted in front of it.
  ScriptExtended(kScanHome);
  ScriptText("Новая \r");
  ScriptDeletes(1);
  ScriptText("7\r");
  // Seven deletes clear 1000.00. The new price is the upper limit of the field.
  ScriptDeletes(7);
  ScriptText("90100100\r");
  ScriptDeletes(4);
  ScriptText("12.5\r");
  ScriptKey(kKeyEsc);
  EquipmentSectionScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  const EquipmentRow& row = gProject.equipment[1];
  EXPECT_EQ(EquipmentName(1), "Новая Машина 1");
  EXPECT_EQ(row.count, 7);
  EXPECT_EQ(row.price, 90100100.0);
  EXPECT_EQ(row.depreciationRate, 12.5);
  // These three come from the filled row and have no field in this editor; an edit that built the
  // row anew would lose them.
  EXPECT_EQ(row.power, 11.0);
  EXPECT_EQ(row.efficiency, 90.0);
  EXPECT_EQ(row.serviceNorm, 0.5);
  EXPECT_EQ(gProject.mainEquipmentCount, 2);
  EXPECT_EQ(gProject.equipmentCount, 3);
  EXPECT_TRUE(ShowsAt(4, 18, "1  │Новая Машина 1"));
  // 90100100.00 has 11 characters and fills the price column exactly, up to the next separator.
  EXPECT_TRUE(ShowsAt(46, 18, "│90100100.00│12.50 "));
}

TEST_F(Section5, PercentagesOpenWithTheirFixedHintAndAreStored) {
  const ValueEntryCase cases[] = {
      {1, "В пределах от 0 до 100 %", 7, "101", "12.5", [] { return gProject.transportPercent; }, 12.5, "12.50 % "},
      {2, "В пределах от 0 до 100 %", 7, "101", "12.5", [] { return gProject.installationPercent; }, 12.5, "12.50 % "},
  };
  // The refused 101 and the accepted 12.5 go into the same field, so the test also shows that a
  // refusal does not end the entry.
  for (const ValueEntryCase& c : cases) ExpectValueEntered(EquipmentSectionScreen, 58, 5, c);
}

TEST_F(Section5, CalculatingWritesBlock5WithTheAdditionalRows) {
  // The figures fit this trace: depreciation is 12 percent of 200000 plus 10 percent of 40000,
  // 28000 together. Raised by 10 + 5 percent it is 32200, and with the repairs of 48300 that makes
  // 80500.
  gProject.transportPercent = 10;
  gProject.installationPercent = 5;
  gProject.mainEquipmentCount = 1;
  gProject.equipmentCount = 2;
  gProject.equipment[1] = {std::string("Дробилка"_cp), 2, 100000.0, 0, 0, 0, 12.0};
  gProject.equipment[2] = {std::string("Грохот"_cp), 1, 40000.0, 0, 0, 0, 10.0};
  OpenItem(7);
  ScriptKey(kKeyEsc);  // leaves the viewer
  ScriptKey(kKeyEsc);  // leaves the form
  EquipmentSectionScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block5.txt"));
  // Грохот is the additional row, and its 4000.00 is depreciation before the two percentages are
  // added.
  EXPECT_NE(file.find("│Грохот              │   1│    40000│  4000.00│"), std::string::npos);
  EXPECT_NE(file.find("Стоимость текущих ремонтов оборудования = 48300.00 руб"), std::string::npos);
  EXPECT_EQ(gProject.summary.equipmentCost, 80500.0);
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ И РЕМОНТА ОБОРУДОВАНИЯ")) << "the screen is drawn again";
}

TEST_F(Section5, CalculatingAFreshProjectReportsEveryMissingInput) {
  OpenItem(7);
  EXPECT_THROW(EquipmentSectionScreen(), KeyScriptExhausted);  // in the viewer
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block5.txt"));
  EXPECT_NE(file.find("1: ОШИБКА!!! Блок 5. Массив оборудования пуст"), std::string::npos);
  // The messages are numbered in one sequence, so the number 3 also shows that two others came
  // before it.
  EXPECT_NE(file.find("3: ОШИБКА!!! Блок 5. Процент отчислений на монтаж не определен"), std::string::npos);
  EXPECT_EQ(gProject.summary.equipmentCost, UNDEFINED_REAL);
}
}  // namespace
