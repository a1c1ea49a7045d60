/*
 * Tests the working time screen: eight values, and an equipment table whose rows can be edited,
 * added and deleted here. Rows up to mainEquipmentCount are standard and the rest, up to
 * equipmentCount, additional; editing accepts both kinds, while adding and deleting concern
 * additional rows. Some tests call the drawing functions directly and need no keys. The others
 * queue a script first and end by Esc or by KeyScriptExhausted.
 */
#include "veltarok/sections/section31.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
using WorkTime = SectionTest;

TEST_F(WorkTime, FreshScreenShowsUndefinedValuesAndAnEmptyEquipmentTable) {
  DrawWorkTimeScreen();
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ, ЯВОЧНОГО СОСТАВА РАБОЧИХ В СМЕНУ"));
  EXPECT_TRUE(ShowsAt(56, 5, "╔"));
  EXPECT_TRUE(ShowsAt(74, 14, "╝"));
  // The seven numbers start undefined and show X, but the switch on the last row already reads as
  // on.
  const char* shown[] = {"X дней ", "X дней ", "X дней ", "X дней ", "X % ", "X часов ", "X часов ", "Есть "};
  for (int row = 6; row <= 13; ++row) {
    EXPECT_TRUE(ShowsAt(58, row, shown[row - 6]));
    EXPECT_EQ(FgAt(58, row), 10);
  }
  EXPECT_TRUE(ShowsAt(3, 15, "╔"));
  EXPECT_TRUE(ShowsAt(4, 16, " № │ Наименование оборудования │Количество│Норма обслуживания"));
  EXPECT_TRUE(ShowsAt(4, 17, "───┼───────────────────────────┼──────────┼───────────────────────────────"));
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(0, 0) + "═"));
}

TEST_F(WorkTime, DskSwitchReadsNoOnlyForZero) {
  struct Case {
    int16 value;
    const char* shown;
  };
  // The order matters: 0 is drawn over the longer word left by -1, so the blanks after the shorter
  // word show that its last letter is wiped.
  for (Case c : {Case{-1, "Есть "}, Case{0, "Нет  "}, Case{1, "Есть "}, Case{2, "Есть "}}) {
    gProject.dskCalculation = c.value;
    DrawWorkTimeValues();
    EXPECT_TRUE(ShowsAt(58, 13, c.shown)) << c.value;
  }
}

// Each value item: its hint, its field's width at the value's place, and
// the range the field enforces (one above the maximum is refused).
TEST_F(WorkTime, ItemsOpenTheirFieldsWithTheirRanges) {
  // The getters return Real, so the integer values can share one kind of case. The switch is
  // tested with 0 because a fresh screen already shows the text for 1.
  const ValueEntryCase cases[] = {
      {1, "В пределах от 0 до 365 дней", 4, "366", "365", [] { return Real(gProject.daysInYear); }, 365, "365 дней"},
      {2, "В пределах от 0 до 365 дней", 4, "366", "365", [] { return Real(gProject.holidays); }, 365, "365 дней"},
      {3, "В пределах от 0 до 365 дней", 4, "366", "365", [] { return Real(gProject.daysOff); }, 365, "365 дней"},
      {4, "В пределах от 0 до 365 дней", 4, "366", "365", [] { return Real(gProject.leaveDays); }, 365, "365 дней"},
      {5, "В пределах от 0 до 100 %", 4, "101", "100", [] { return Real(gProject.otherAbsencePercent); }, 100, "100 %"},
      {6, "В пределах от 0 до 24 часов", 3, "25", "24", [] { return Real(gProject.shiftLength); }, 24, "24 часов"},
      {7, "В пределах от 0 до 24 часов", 3, "25", "24", [] { return Real(gProject.shiftDowntime); }, 24, "24 часов"},
      {8, "1 - Есть 0 - Нет ", 2, "2", "0", [] { return Real(gProject.dskCalculation); }, 0, "Нет "},
  };
  // A value stands on row 5 plus its item number, so item 8 is on row 13.
  for (const ValueEntryCase& c : cases) ExpectValueEntered(WorkTimeScreen, 58, 5, c);
}

TEST_F(WorkTime, EquipmentWindowShowsAdditionalRowsInYellow) {
  // Four standard rows and seven in total, so rows 5 to 7 are additional. The normal window has
  // five lines, and row 5 is the one additional row it shows.
  FillEquipment(4, 7);
  // A norm of 0 means that no staff is calculated for the row, and the table says so in words
  // instead of showing 0.000.
  gProject.equipment[2].serviceNorm = 0;
  DrawEquipmentStaffTable(15);
  EXPECT_TRUE(ShowsAt(4, 18, "1  │Машина 1"));
  EXPECT_TRUE(ShowsAt(35, 18, "│1 "));
  EXPECT_TRUE(ShowsAt(46, 18, "│0.500 "));
  EXPECT_TRUE(ShowsAt(46, 19, "│штат не расчитывается"));
  EXPECT_TRUE(ShowsAt(7, 21, "│Машина 4 "));
  EXPECT_EQ(FgAt(4, 21), 10);
  EXPECT_TRUE(ShowsAt(4, 22, "5  │Машина 5 (доп)"));
  EXPECT_TRUE(ShowsAt(46, 22, "│2.500"));
  EXPECT_EQ(FgAt(4, 22), 14);
  EXPECT_EQ(FgAt(46, 22), 14);
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(4, 3)));

  DrawEquipmentStaffTable(9);
  EXPECT_TRUE(ShowsAt(4, 10, " № │"));
  EXPECT_TRUE(ShowsAt(4, 18, "7  │Машина 7 (доп)"));
  EXPECT_EQ(FgAt(4, 18), 14);
  EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(4, 3)));
}

TEST_F(WorkTime, EditorShowsTheRowAndOpensEachFieldAfterTheLabels) {
  FillEquipment(2, 2);
  // The third member is the text the field opens with. The values begin in column 19, behind
  // labels of 13 characters that start in column 6.
  ExpectEditorFields({4, 4, 41, 9, 19},
                     {{"Введите тип оборудования", 21, "Машина 1"},
                      {"В пределах от 0 до 9999 штук", 5, "1"},
                      {"В пределах от 0 до 99 , 0-не расчитывать штат", 7, "0.500"}},
                     [] { EditEquipmentStaff(1); });
  EXPECT_TRUE(ShowsAt(6, 5, "Наименование:"));
  EXPECT_TRUE(ShowsAt(6, 6, "  Количество:"));
  EXPECT_TRUE(ShowsAt(6, 7, "Норма обслуж:"));
  EXPECT_TRUE(ShowsAt(19, 5, "Машина 1 ")) << "a field not yet reached shows its value";

  ScriptReset();
  // Keeps the name. The single delete after it clears the count "1", and five deletes clear
  // "0.500".
  ScriptKey(kKeyEnter);
  ScriptDeletes(1);
  ScriptText("9\r");
  ScriptDeletes(5);
  ScriptText("100\r");  // above 99: refused, the field reopens with 0.500
  // The refused 100 is dropped and the old text is back, so it has to be deleted once more.
  ScriptDeletes(5);
  ScriptText("1.25\r");
  EditEquipmentStaff(1);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipment[1].count, 9);
  EXPECT_EQ(gProject.equipment[1].serviceNorm, 1.25);
  EXPECT_TRUE(ShowsAt(6, 6, "  Количество:9 "));
  EXPECT_TRUE(ShowsAt(6, 7, "Норма обслуж:1.250 "));
}

TEST_F(WorkTime, EditFlowAsksForAnyRowStandardOrAdditional) {
  FillEquipment(2, 3);
  OpenItem(10);
  EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
  EXPECT_TRUE(RowHas(5, "Введите номер оборудования?"));
  EXPECT_TRUE(FieldOpenAt(53, 5, 3));
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 1 до 3 типа оборудования"));
  EXPECT_TRUE(ShowsAt(4, 10, " № │")) << "over the enlarged table";

  // Clears the script but not gProject, so the three rows are still there for the second run.
  ScriptReset();
  OpenItem(10);
  ScriptText("4\r1\r");  // 4 is beyond the table
  // Keeps the name; the delete then removes the old count "1", and the Enter after 5 keeps the
  // norm.
  ScriptKey(kKeyEnter);
  ScriptDeletes(1);
  ScriptText("5\r");
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipment[1].count, 5) << "a standard row is recounted here";
  EXPECT_EQ(gProject.mainEquipmentCount, 2);
  EXPECT_EQ(gProject.equipmentCount, 3);
}

TEST_F(WorkTime, DeleteTakesOnlyAdditionalRowsAndTheLastStandardCancels) {
  FillEquipment(4, 6);
  OpenItem(12);
  EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
  EXPECT_TRUE(RowHas(5, "Введите номер оборудования?"));
  EXPECT_TRUE(FieldOpenAt(53, 5, 3));
  // Four rows are standard, so the range starts at 5. The number that cancels is the last standard
  // row, 4, and not 0.
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 5 до 6 дополнительного оборудования (желтый цвет), 4 - отмена"));

  ScriptReset();
  OpenItem(12);
  ScriptText("3\r4\r");  // 3 is a standard row: refused; 4 cancels
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentCount, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(EquipmentName(i), "Машина " + std::to_string(i));

  ScriptReset();
  OpenItem(12);
  ScriptText("5\r");
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  // Deleting an additional row lowers the total alone; the number of standard rows stays at 4.
  EXPECT_EQ(gProject.equipmentCount, 5);
  EXPECT_EQ(gProject.mainEquipmentCount, 4);
  EXPECT_EQ(EquipmentName(5), "Машина 6");
  // Row 6 was filled with a norm of 3.0, so the row that moved up brought its norm along with its
  // name.
  EXPECT_EQ(gProject.equipment[5].serviceNorm, 3.0);
}

// The prompts offer only rows the table holds.
TEST_F(WorkTime, HintsOfCountsBeyondTheTableNameTheRowsItHolds) {
  struct Case {
    int item;
    const char* hint;
  };
  for (Case c : {Case{10, "В пределах от 1 до 30 типа оборудования"},
                 Case{12, "В пределах от 11 до 30 дополнительного оборудования (желтый цвет), 10 - отмена"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    // Fills the table to its capacity of 30 with 10 standard rows; the total is then raised to 35.
    // Hints and footer must still stop at 30, which leaves 20 additional rows.
    FillEquipment(10, kEquipmentCapacity);
    gProject.equipmentCount = 35;
    OpenItem(c.item);
    EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(ShowsAt(6, 23, EquipmentFooter(10, 20)));
  }
}

TEST_F(WorkTime, AddAppendsAnAdditionalRowStartingFromZero) {
  FillEquipment(2, 3);
  // The slot just behind the three rows in use. The reference stays on it, so it shows the new row
  // after the add.
  EquipmentRow& slot = gProject.equipment[4];  // left over from an earlier delete
  // No field is zero or empty, so a value that the add failed to clear would show in the checks
  // below.
  slot = {"Старая", 7, 100, 5, 90, 2, 10};
  OpenItem(11);
  // The name opens empty and needs no deletes. The count opens as "0" and the norm as "0.000",
  // hence one delete and then five.
  ScriptText("Насос\r");
  ScriptDeletes(1);
  ScriptText("3\r");
  ScriptDeletes(5);
  ScriptText("0.5\r");
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentCount, 4);
  EXPECT_EQ(gProject.mainEquipmentCount, 2);
  EXPECT_EQ(Utf8(slot.name), "Насос");
  EXPECT_EQ(slot.count, 3);
  EXPECT_EQ(slot.serviceNorm, 0.5);
  EXPECT_EQ(slot.price, 0.0);
  EXPECT_EQ(slot.power, 0.0);
  EXPECT_EQ(slot.efficiency, 0.0);
  EXPECT_EQ(slot.depreciationRate, 0.0);
  DrawEquipmentStaffTable(9);
  EXPECT_TRUE(ShowsAt(4, 15, "4  │Насос (доп)"));
  EXPECT_EQ(FgAt(4, 15), 14);
}
}  // namespace
