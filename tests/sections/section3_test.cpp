/*
 * Drives WorkersMenu through the two forms it opens and back, to show that both work on the one
 * gProject. A script without a final Esc ends in KeyScriptExhausted on whichever screen wanted the
 * next key, and the title on row 2 tells which one that was. Values typed or calculated on one
 * form are then looked for on the other. WorkersMenu starts on item 1 at each call, but within a
 * call it returns to the item chosen last, and the scripts count their arrow keys from there.
 */
#include "sections/section3.h"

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
// For text whose column does not matter, such as centred titles; ShowsAt is for fixed places.
bool RowShows(int row, std::string_view utf8) { return RowUtf8(row).find(utf8) != std::string::npos; }

class Workers : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VELTAROK_VIEWER");
    ScriptReset();
    ResetProjectData();
  }
  ScratchDir scratch_;
};

constexpr const char* kMenuTitle = "РАСЧЕТ ШТАТА И ФОНДА ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ";
constexpr const char* kWorkTimeTitle = "РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ, ЯВОЧНОГО СОСТАВА РАБОЧИХ В СМЕНУ";
constexpr const char* kStaffingTitle = "РАСЧЕТ ЯВОЧНОГО И СПИСОЧНОГО СОСТАВА РАБОЧИХ";

TEST_F(Workers, SubMenuShowsItsThreeItemsAndNoWindow) {
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowShows(2, kMenuTitle));
  EXPECT_TRUE(ShowsAt(5, 8, "╔"));
  EXPECT_TRUE(ShowsAt(75, 12, "╝"));
  EXPECT_TRUE(RowShows(9, "Расчет баланса рабочего времени, явочного состава рабочих в смену"));
  EXPECT_TRUE(RowShows(10, "Расчет явочного и списочного штата, расчет ОФ з/платы рабочих"));
  EXPECT_TRUE(RowShows(11, "Выход в главное меню"));
  // A black background at column 40 marks the highlighted row.
  EXPECT_EQ(BgAt(40, 9), 0) << "the menu starts on item 1";
  EXPECT_TRUE(ShowsAt(1, 14, "░░░░")) << "nothing but the desktop below the menu";
}

TEST_F(Workers, EachItemRunsItsFormAndTheSubMenuComesBack) {
  struct Case {
    int downs;
    const char* title;
    int exitRow;  // the form's last item
  };
  for (Case c : {Case{0, kWorkTimeTitle, 19}, Case{1, kStaffingTitle, 16}}) {
    SCOPED_TRACE(c.title);
    ScriptReset();
    for (int i = 0; i < c.downs; ++i) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
    EXPECT_TRUE(RowShows(2, c.title));
    EXPECT_TRUE(RowShows(c.exitRow, "Выход в предыдущее меню"));

    // The first run ended by exception inside the form. This one starts the menu afresh and adds
    // the Esc that leaves the form.
    ScriptReset();
    for (int i = 0; i < c.downs; ++i) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    ScriptKey(kKeyEsc);  // leaves the form
    EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
    EXPECT_TRUE(RowShows(2, kMenuTitle));
    EXPECT_EQ(BgAt(40, 9 + c.downs), 0) << "on the item chosen last";
  }
  ScriptReset();
  ScriptKey(kKeyEsc);
  WorkersMenu();
  EXPECT_EQ(ScriptRemaining(), 0);
}

// shiftLength is one field shown on both forms.
TEST_F(Workers, ShiftLengthEditedOnOneFormShowsOnTheOther) {
  // Item 2 opens form 3.2, where two Downs reach its third item, the shift length on row 8.
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);  // form 3.2
  ScriptExtended(kScanDown);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptText("8\r");
  ScriptKey(kKeyEsc);
  // The menu has come back on item 2, so one Up reaches item 1.
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);  // form 3.1
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowShows(2, kWorkTimeTitle));
  EXPECT_TRUE(ShowsAt(58, 11, "8 часов "));

  // The project is not reset here, so the field on form 3.1 opens with the 8 typed before and one
  // Delete empties it.
  ScriptReset();
  ScriptKey(kKeyEnter);  // form 3.1
  for (int i = 1; i < 6; ++i) ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptExtended(kScanDelete);
  ScriptText("12\r");
  ScriptKey(kKeyEsc);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);  // form 3.2
  EXPECT_THROW(WorkersMenu(), KeyScriptExhausted);
  EXPECT_TRUE(RowShows(2, kStaffingTitle));
  EXPECT_TRUE(ShowsAt(58, 8, "12 часов "));
  EXPECT_EQ(gProject.shiftLength, 12);
}

// Block 3.1 writes two inputs of form 3.2 over what was typed there.
TEST_F(Workers, CalculatingTheBalanceReplacesTheHandEnteredStaffingInputs) {
  // The expected results follow from these: 365 - 10 - 104 - 24 = 227 days, less 3 % is 220 in
  // whole days. The coefficient is (365 - 10) / 220, about 1.614, shown as 1.61.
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
  // Both differ from the calculated 1.61 and 220, so a value left in place would be noticed.
  gProject.listStaffCoefficient = 2;
  gProject.attendanceTimeFund = 100;

  ScriptKey(kKeyEnter);  // form 3.1
  // Up from the first item wraps round to the last, the exit; the second Up lands on the
  // calculation just above it.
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
  // Get returns an empty string for a missing file, and the two checks for absent text would pass
  // on that. The checks for the title and the first machine rule it out.
  std::string file = Cp866ToUtf8(ScratchDir::Get(scratch_.root / "block31.txt"));
  EXPECT_NE(file.find("РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ"), std::string::npos);
  EXPECT_NE(file.find("Дробилка"), std::string::npos);
  EXPECT_EQ(file.find("Насос"), std::string::npos) << "a row without a service norm is left out";
  EXPECT_EQ(file.find("ОШИБКА"), std::string::npos);
}
}  // namespace
