/*
 * Runs the workers sub-menu and the two forms it opens, 3.1 for the working time balance and 3.2
 * for staffing, with one key script that passes through both menu levels. The forms work on the
 * same gProject, so a value typed or calculated in one must appear in the other. Key order matters
 * because the sub-menu comes back on the item chosen last, while a new call of WorkersMenu starts
 * on item 1.
 */
#include "veltarok/sections/section3.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
// Item n of the sub-menu is in row 8 + n, so a highlight on item 2 gives 10.
int HighlightedRow() { return HighlightedMenuRow(40, 9, 11); }

using Workers = SectionTest;

constexpr const char* kMenuTitle = "РАСЧЕТ ШТАТА И ФОНДА ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ";
constexpr const char* kWorkTimeTitle = "РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ, ЯВОЧНОГО СОСТАВА РАБОЧИХ В СМЕНУ";
constexpr const char* kStaffingTitle = "РАСЧЕТ ЯВОЧНОГО И СПИСОЧНОГО СОСТАВА РАБОЧИХ";

TEST_F(Workers, SubMenuShowsItsThreeItemsAndNoWindow) {
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowHas(2, kMenuTitle));
  EXPECT_TRUE(ShowsAt(5, 8, "╔"));
  EXPECT_TRUE(ShowsAt(75, 12, "╝"));
  EXPECT_TRUE(RowHas(9, "Расчет баланса рабочего времени, явочного состава рабочих в смену"));
  EXPECT_TRUE(RowHas(10, "Расчет явочного и списочного штата, расчет ОФ з/платы рабочих"));
  EXPECT_TRUE(RowHas(11, "Выход в главное меню"));
  EXPECT_EQ(HighlightedRow(), 9) << "the menu starts on item 1";
  EXPECT_TRUE(ShowsAt(1, 14, "░░░░")) << "nothing but the desktop below the menu";
}

TEST_F(Workers, EachItemRunsItsFormAndTheSubMenuComesBack) {
  struct Case {
    int item;
    const char* title;
    int exitRow;  // the form's last item
  };
  // The exit row is 5 plus the number of the form's last item: 14 items on form 3.1, 11 on form
  // 3.2.
  for (Case c : {Case{1, kWorkTimeTitle, 19}, Case{2, kStaffingTitle, 16}}) {
    SCOPED_TRACE(c.title);
    ScriptReset();
    OpenItem(c.item);
    EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(2, c.title));
    EXPECT_TRUE(RowHas(c.exitRow, "Выход в предыдущее меню"));

    // The first pass stops inside the form to look at it; this one repeats the way in and leaves
    // again, to look at the sub-menu.
    ScriptReset();
    OpenItem(c.item);
    ScriptKey(kKeyEsc);  // leaves the form
    EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(2, kMenuTitle));
    EXPECT_EQ(HighlightedRow(), 8 + c.item) << "on the item chosen last";
  }
  ScriptReset();
  ScriptKey(kKeyEsc);
  WorkersMenu();
  EXPECT_EQ(ScriptRemaining(), 0);
}

// shiftLength is one field shown on both forms.
TEST_F(Workers, ShiftLengthEditedOnOneFormShowsOnTheOther) {
  // The shift length is still undefined, so its field opens empty and 8 needs no deletes. Back on
  // item 2 of the sub-menu, one Up reaches form 3.1.
  OpenItem(2);  // form 3.2
  OpenItem(3);
  ScriptText("8\r");
  ScriptKey(kKeyEsc);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);  // form 3.1
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowHas(2, kWorkTimeTitle));
  EXPECT_TRUE(ShowsAt(58, 11, "8 часов "));

  // The new call starts on item 1, but gProject still holds the 8, which one delete removes before
  // 12 is typed.
  ScriptReset();
  OpenItem(1);  // form 3.1
  OpenItem(6);
  ScriptDeletes(1);
  ScriptText("12\r");
  ScriptKey(kKeyEsc);
  OpenItem(2);  // form 3.2, from item 1
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowHas(2, kStaffingTitle));
  EXPECT_TRUE(ShowsAt(58, 8, "12 часов "));
  EXPECT_EQ(gProject.shiftLength, 12);
}

// Block 3.1 writes two inputs of form 3.2 over what was typed there.
TEST_F(Workers, CalculatingTheBalanceReplacesTheHandEnteredStaffingInputs) {
  // The expected fund of 220 fits 365 - 10 - 104 - 24 = 227 days less 3 percent, 220.19, without
  // the fraction. The 355 in the coefficient is 365 days less 10 holidays.
  gProject.daysInYear = 365;
  gProject.holidays = 10;
  gProject.daysOff = 104;
  gProject.leaveDays = 24;
  gProject.otherAbsencePercent = 3;
  gProject.shiftLength = 8;
  gProject.shiftDowntime = 1;
  gProject.dskCalculation = 1;
  gProject.mainEquipmentCount = 1;
  gProject.equipmentCount = 2;
  gProject.equipment[1] = {Utf8ToCp866("Дробилка"), 3, 0, 0, 0, 0.5, 0};
  gProject.equipment[2] = {Utf8ToCp866("Насос"), 2, 0, 0, 0, 0, 0};
  // Both values differ from the calculated ones, so the checks fail if the calculation does not
  // overwrite them.
  gProject.listStaffCoefficient = 2;
  gProject.attendanceTimeFund = 100;

  ScriptKey(kKeyEnter);  // form 3.1
  // Two steps up from item 1 wrap past the exit to the calculation.
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);  // "Просчитать ..."
  ScriptKey(kKeyEsc);    // leaves the viewer
  ScriptKey(kKeyEsc);    // leaves the form
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);  // form 3.2
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_EQ(gProject.attendanceTimeFund, 220);
  EXPECT_DOUBLE_EQ(gProject.listStaffCoefficient, 355.0 / 220);
  EXPECT_TRUE(ShowsAt(58, 6, "1.61 "));
  EXPECT_TRUE(ShowsAt(58, 9, "220 "));
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block31.txt"));
  EXPECT_NE(file.find("РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ"), std::string::npos);
  EXPECT_NE(file.find("Дробилка"), std::string::npos);
  EXPECT_EQ(file.find("Насос"), std::string::npos) << "a row without a service norm is left out";
  EXPECT_EQ(file.find("ОШИБКА"), std::string::npos);
}
}  // namespace
