/*
 * Tests the work-time form by queueing a whole key sequence, running the screen and then checking
 * cells, colours and gProject. A script cut short ends in KeyScriptExhausted and leaves a field or
 * prompt open on the screen to be measured; one that ends with Esc must let the screen return with
 * no key left over. Some tests call the drawing functions or EditEquipmentStaff directly.
 * Equipment rows count from 1: the first mainEquipmentCount are standard, the rest up to
 * equipmentCount additional.
 */
#include "sections/section31.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/project.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "tests/sections/shows_at.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"

namespace {
// Queues the keys without running anything. The menu starts on item 1, so item 10 takes nine Downs
// and then Enter.
void OpenItem(int item) {
  for (int i = 1; i < item; ++i) ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
}

// Empties a prefilled field before new text is typed. The count must cover the old text: one for
// "1", five for "0.500".
void Clear(int characters) {
  for (int i = 0; i < characters; ++i) ScriptExtended(kScanDelete);
}

// Cells of an open input field (yellow on green) from that place on.
int FieldWidthAt(int column, int row) {
  // Counts to the right until the colours change or column 80 is passed; 0 means no field is open
  // at that place.
  int width = 0;
  while (column + width <= 80 && BgAt(column + width, row) == 2 && FgAt(column + width, row) == 14) ++width;
  return width;
}

bool RowShows(int row, std::string_view utf8) { return RowUtf8(row).find(utf8) != std::string::npos; }

// Names in gProject are held in CP866, while the literals here are UTF-8.
std::string Utf8(std::string_view cp866) { return Cp866ToUtf8(cp866); }

// Rows 1..all named "Машина i", count i, service norm i / 2.
void SetEquipment(int standard, int all) {
  // Rows above the standard count are additional, so SetEquipment(4, 7) makes rows 5 to 7
  // additional. Rows beyond the total keep whatever they held.
  gProject.mainEquipmentCount = static_cast<int16>(standard);
  gProject.equipmentCount = static_cast<int16>(all);
  for (int i = 1; i <= all; ++i) {
    EquipmentRow& r = gProject.equipment[i];
    // Clears price, power and the other fields that an earlier call or test step may have filled.
    r = {};
    r.name = Utf8ToCp866("Машина " + std::to_string(i));
    r.count = static_cast<int16>(i);
    r.serviceNorm = 0.5 * i;
  }
}

class WorkTime : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value inherited from the calling shell would otherwise reach the screens under test.
    unsetenv("VELTAROK_VIEWER");
    ScriptReset();
    ResetProjectData();
  }
  // Being a member, it is entered before SetUp runs and removed when the fixture is destroyed, so
  // each test writes files in a directory of its own.
  ScratchDir scratch_;
};

TEST_F(WorkTime, FreshScreenShowsUndefinedValuesAndAnEmptyEquipmentTable) {
  DrawWorkTimeScreen();
  EXPECT_TRUE(RowShows(2, "РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ, ЯВОЧНОГО СОСТАВА РАБОЧИХ В СМЕНУ"));
  EXPECT_TRUE(ShowsAt(56, 5, "╔"));
  EXPECT_TRUE(ShowsAt(74, 14, "╝"));
  // One entry for each row from 6 on. Numbers not yet entered read X, but the last item reads
  // "Есть" even on a reset project.
  const char* shown[] = {"X дней ", "X дней ", "X дней ", "X дней ", "X % ", "X часов ", "X часов ", "Есть "};
  for (int row = 6; row <= 13; ++row) {
    EXPECT_TRUE(ShowsAt(58, row, shown[row - 6]));
    EXPECT_EQ(FgAt(58, row), 10);
  }
  EXPECT_TRUE(ShowsAt(3, 15, "╔"));
  EXPECT_TRUE(ShowsAt(4, 16, " № │ Наименование оборудования │Количество│Норма обслуживания"));
  EXPECT_TRUE(ShowsAt(4, 17, "───┼───────────────────────────┼──────────┼───────────────────────────────"));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 0 стандартных типов обрудования  и 0 дополнительных ═"));
}

TEST_F(WorkTime, DskSwitchReadsNoOnlyForZero) {
  struct Case {
    int16 value;
    const char* shown;
  };
  // The screen is not cleared between cases, so each text must cover the one before: "Нет  " has
  // to blank the last letter of "Есть ".
  for (Case c : {Case{-1, "Есть "}, Case{0, "Нет  "}, Case{1, "Есть "}, Case{2, "Есть "}}) {
    gProject.dskCalculation = c.value;
    DrawWorkTimeValues();
    EXPECT_TRUE(ShowsAt(58, 13, c.shown)) << c.value;
  }
}

// Each value item: its hint, its field's width at the value's place, and
// the range the field enforces (one above the maximum is refused).
TEST_F(WorkTime, ItemsOpenTheirFieldsWithTheirRanges) {
  struct Case {
    int item;
    const char* hint;
    int width;
    const char* tooBig;
    const char* max;
    int16* field;
    const char* shown;
  };
  // Each width is one cell more than the digits of the largest value: 365 gives 4, 24 gives 3. For
  // item 8 the accepted value is 0, not the limit 1, because "Нет" differs from what a reset
  // project already shows.
  const Case cases[] = {
      {1, "В пределах от 0 до 365 дней", 4, "366", "365", &gProject.daysInYear, "365 дней"},
      {2, "В пределах от 0 до 365 дней", 4, "366", "365", &gProject.holidays, "365 дней"},
      {3, "В пределах от 0 до 365 дней", 4, "366", "365", &gProject.daysOff, "365 дней"},
      {4, "В пределах от 0 до 365 дней", 4, "366", "365", &gProject.leaveDays, "365 дней"},
      {5, "В пределах от 0 до 100 %", 4, "101", "100", &gProject.otherAbsencePercent, "100 %"},
      {6, "В пределах от 0 до 24 часов", 3, "25", "24", &gProject.shiftLength, "24 часов"},
      {7, "В пределах от 0 до 24 часов", 3, "25", "24", &gProject.shiftDowntime, "24 часов"},
      {8, "1 - Есть 0 - Нет ", 2, "2", "0", &gProject.dskCalculation, "Нет "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item);
    // Item 1 stands on row 6 and item 8 on row 13.
    int row = 5 + c.item;
    ScriptReset();
    ResetProjectData();
    OpenItem(c.item);
    // The script ends right after Enter, which leaves the field open for the hint and the width to
    // be read.
    EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_EQ(FieldWidthAt(58, row), c.width);

    ScriptReset();
    OpenItem(c.item);
    // A refused number reopens the same field, so the accepted one follows without another Enter
    // from the menu.
    ScriptText(std::string(c.tooBig) + "\r" + c.max + "\r");
    ScriptKey(kKeyEsc);
    WorkTimeScreen();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(*c.field, std::stoi(c.max));
    EXPECT_TRUE(ShowsAt(58, row, c.shown));
  }
}

TEST_F(WorkTime, EquipmentWindowShowsAdditionalRowsInYellow) {
  SetEquipment(4, 7);
  // A norm of 0 must show as a text in place of the number.
  gProject.equipment[2].serviceNorm = 0;
  // The argument is the top row of the frame. With 15 the heading is on 16 and machine i on 17 +
  // i; the bottom border on 23 leaves room for five, so rows 6 and 7 do not fit.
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
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 4 стандартных типов обрудования  и 3 дополнительных "));

  // Starting at 9, machine i stands on 11 + i, which puts the seventh on 18 and lets the whole
  // table fit above the same bottom border.
  DrawEquipmentStaffTable(9);
  EXPECT_TRUE(ShowsAt(4, 10, " № │"));
  EXPECT_TRUE(ShowsAt(4, 18, "7  │Машина 7 (доп)"));
  EXPECT_EQ(FgAt(4, 18), 14);
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 4 стандартных типов обрудования  и 3 дополнительных "));
}

TEST_F(WorkTime, EditorShowsTheRowAndOpensEachFieldAfterTheLabels) {
  SetEquipment(2, 2);
  struct Case {
    int enters;  // fields left as they are before the one looked at
    int row;
    const char* initial;
    int width;
    const char* hint;
  };
  const Case cases[] = {
      {0, 5, "Машина 1", 21, "Введите тип оборудования"},
      {1, 6, "1", 5, "В пределах от 0 до 9999 штук"},
      {2, 7, "0.500", 7, "В пределах от 0 до 99 , 0-не расчитывать штат"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    ScriptReset();
    // Each Enter accepts a field unchanged and moves on to the next one.
    for (int i = 0; i < c.enters; ++i) ScriptKey(kKeyEnter);
    EXPECT_THROW(EditEquipmentStaff(1), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(4, 4, "╔"));
    EXPECT_TRUE(ShowsAt(41, 9, "╝"));
    EXPECT_TRUE(ShowsAt(6, 5, "Наименование:"));
    EXPECT_TRUE(ShowsAt(6, 6, "  Количество:"));
    EXPECT_TRUE(ShowsAt(6, 7, "Норма обслуж:"));
    // The three labels begin in column 6 and are padded to 13 cells, so the fields line up in
    // column 19.
    EXPECT_TRUE(ShowsAt(19, c.row, c.initial));
    EXPECT_EQ(FieldWidthAt(19, c.row), c.width);
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
  }
  EXPECT_TRUE(ShowsAt(19, 5, "Машина 1 ")) << "a field not yet reached shows its value";

  ScriptReset();
  // Enter keeps the name. The editor returns by itself once the third field is accepted, so no Esc
  // is queued.
  ScriptKey(kKeyEnter);
  Clear(1);
  ScriptText("9\r");
  Clear(5);
  ScriptText("100\r");  // above 99: refused, the field reopens with 0.500
  Clear(5);
  ScriptText("1.25\r");
  EditEquipmentStaff(1);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipment[1].count, 9);
  EXPECT_EQ(gProject.equipment[1].serviceNorm, 1.25);
  EXPECT_TRUE(ShowsAt(6, 6, "  Количество:9 "));
  EXPECT_TRUE(ShowsAt(6, 7, "Норма обслуж:1.250 "));
}

TEST_F(WorkTime, EditFlowAsksForAnyRowStandardOrAdditional) {
  SetEquipment(2, 3);
  OpenItem(10);
  EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
  EXPECT_TRUE(RowShows(5, "Введите номер оборудования?"));
  // The prompt's field is a cell wider than the two digits a row number can need.
  EXPECT_EQ(FieldWidthAt(53, 5), 3);
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 1 до 3 типа оборудования"));
  EXPECT_TRUE(ShowsAt(4, 10, " № │")) << "over the enlarged table";

  ScriptReset();
  OpenItem(10);
  ScriptText("4\r1\r");  // 4 is beyond the table
  // Row 1 is now in the editor: this Enter keeps its name, the count goes from 1 to 5, the next
  // Enter keeps the norm and Esc leaves the form.
  ScriptKey(kKeyEnter);
  Clear(1);
  ScriptText("5\r");
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipment[1].count, 5) << "a standard row is recounted here";
  EXPECT_EQ(gProject.mainEquipmentCount, 2);
  EXPECT_EQ(gProject.equipmentCount, 3);
}

TEST_F(WorkTime, EditAndDeleteDoNothingWithoutARowTheyCouldTake) {
  SetEquipment(0, 0);
  OpenItem(10);
  // Esc must reach the menu directly. Had a prompt opened, it would have taken this key and the
  // menu would have run out of script.
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);

  SetEquipment(3, 3);  // standard rows only
  ScriptReset();
  OpenItem(12);
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentCount, 3);
}

TEST_F(WorkTime, DeleteTakesOnlyAdditionalRowsAndTheLastStandardCancels) {
  // Rows 5 and 6 are additional. The prompt takes 4 to 6, where 4, the last standard row, stands
  // for no deletion.
  SetEquipment(4, 6);
  OpenItem(12);
  EXPECT_THROW(WorkTimeScreen(), KeyScriptExhausted);
  EXPECT_TRUE(RowShows(5, "Введите номер оборудования?"));
  EXPECT_EQ(FieldWidthAt(53, 5), 3);
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 5 до 6 дополнительного оборудования (желтый цвет), 4 - отмена"));

  ScriptReset();
  OpenItem(12);
  ScriptText("3\r4\r");  // 3 is a standard row: refused; 4 cancels
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentCount, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Utf8(gProject.equipment[i].name), "Машина " + std::to_string(i));

  ScriptReset();
  OpenItem(12);
  ScriptText("5\r");
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(gProject.equipmentCount, 5);
  EXPECT_EQ(gProject.mainEquipmentCount, 4);
  // The row after the deleted one moves down a place with all its data: the norm 3.0 is 0.5 * 6,
  // from the former row 6.
  EXPECT_EQ(Utf8(gProject.equipment[5].name), "Машина 6");
  EXPECT_EQ(gProject.equipment[5].serviceNorm, 3.0);
}

TEST_F(WorkTime, AddAppendsAnAdditionalRowStartingFromZero) {
  SetEquipment(2, 3);
  EquipmentRow& slot = gProject.equipment[4];  // left over from an earlier delete
  // Each field is non-zero, so one that the add leaves untouched shows up in the checks below.
  slot = {"Старая", 7, 100, 5, 90, 2, 10};
  OpenItem(11);
  // The name opens empty and needs no Delete. The count opens as one character and the norm as
  // five, hence Clear(1) and Clear(5).
  ScriptText("Насос\r");
  Clear(1);
  ScriptText("3\r");
  Clear(5);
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

  // With the table full, adding must end in an alert and leave the count and the last row as they
  // were.
  SetEquipment(10, kEquipmentCapacity);
  ScriptReset();
  OpenItem(11);
  ScriptKey('x');  // the alert, which empties the keyboard buffer
  ScriptPause();
  ScriptKey(kKeyEsc);
  WorkTimeScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentCount, kEquipmentCapacity);
  // The literal holds while kEquipmentCapacity is 30; a change to the constant needs a change
  // here.
  EXPECT_EQ(Utf8(gProject.equipment[kEquipmentCapacity].name), "Машина 30");
}
}  // namespace
