/*
 * Drives the staffing form with scripted key presses and checks the text, colours and project
 * values that result. A test queues its keys before it runs the form, because the form reads them
 * as it goes. The run ends when Escape leaves the form, or with KeyScriptExhausted when a prompt,
 * menu or viewer wants a key that is not queued. The screen then stays as it was, so checks after
 * the throw see the open prompt or viewer. Tests fill gProject directly and read results back from
 * it, with stored names and report files converted from CP866 before comparing.
 */
#include "veltarok/sections/section32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
using Staffing = SectionTest;

TEST_F(Staffing, FreshScreenShowsWhatBlock31HasNotCalculated) {
  DrawStaffingScreen();
  EXPECT_TRUE(RowHas(2, "РАСЧЕТ ЯВОЧНОГО И СПИСОЧНОГО СОСТАВА РАБОЧИХ"));
  EXPECT_TRUE(ShowsAt(56, 5, "╔"));
  EXPECT_TRUE(ShowsAt(74, 11, "╝"));
  const char* shown[] = {"Не рассчитан ", "X смен ", "X часов ", "Не рассчитан ", "X % "};
  // The values of items 1 to 5 stand in rows 6 to 10, so an item's row is 5 plus its number.
  for (int row = 6; row <= 10; ++row) {
    EXPECT_TRUE(ShowsAt(58, row, shown[row - 6]));
    EXPECT_EQ(FgAt(58, row), 10);
  }
  EXPECT_TRUE(ShowsAt(1, 15, "╔═"));
  EXPECT_TRUE(ShowsAt(78, 15, "╗"));
  EXPECT_TRUE(ShowsAt(2, 16, " №│ Название профессии │Яв.штат│Разряд│Трф.став│Премия│Ноч.вр│Веч.вр│Доплата"));
  EXPECT_TRUE(ShowsAt(2, 17, "──┼────────────────────┼───────┼──────┼────────┼──────┼──────┼──────┼───────"));
  EXPECT_TRUE(ShowsAt(4, 23, " Существует 0 профессий ═"));
}

TEST_F(Staffing, DefinedValuesShowWithTheirUnits) {
  // 355 / 220 is 1.6136..., shown as 1.61: real values get two decimals, while the integer fields
  // below show none.
  gProject.listStaffCoefficient = 355.0 / 220;
  gProject.shiftsPerDay = 3;
  gProject.shiftLength = 8;
  gProject.attendanceTimeFund = 220;
  gProject.extraFundPercent = 10;
  DrawStaffingValues();
  const char* shown[] = {"1.61 ", "3 смен ", "8 часов ", "220 ", "10.00 % "};
  for (int row = 6; row <= 10; ++row) EXPECT_TRUE(ShowsAt(58, row, shown[row - 6]));
}

TEST_F(Staffing, ItemsOpenTheirFieldsWithTheirRanges) {
  // No too big value fits the field of the attendance time fund.
  const ValueEntryCase cases[] = {
      {1, "В пределах от 0 до 9999  ", 8, "10000", "9999", [] { return gProject.listStaffCoefficient; }, 9999,
       "9999.00 "},
      {2, "В пределах от 0 до 100 смен", 4, "101", "100", [] { return Real(gProject.shiftsPerDay); }, 100, "100 смен"},
      {3, "В пределах от 0 до 24 часов", 3, "25", "24", [] { return Real(gProject.shiftLength); }, 24, "24 часов"},
      {4, "В пределах от 0 до 999999  ", 7, nullptr, "999999", [] { return Real(gProject.attendanceTimeFund); }, 999999,
       "999999 "},
      {5, "В пределах от 0 до 100 %", 7, "100.5", "100", [] { return gProject.extraFundPercent; }, 100, "100.00 %"},
  };
  // The accepted entry is the upper limit itself, which proves that the range includes it; a
  // refused entry lies just above, such as 25 for 24 hours.
  for (const ValueEntryCase& c : cases) ExpectValueEntered(StaffingScreen, 58, 5, c);
}

TEST_F(Staffing, ProfessionRowsFollowTheirColumns) {
  SetProfessions(7);
  ProfessionRow& r = gProject.professions[1];
  // The trailing 9 is listStaff, which has no column in this table; the seven numbers before it
  // appear in column order.
  r = {Utf8ToCp866("Машинист"), 2, 5, 10, 40, 500, 300, 5, 9};
  DrawProfessionTable(15);
  struct Cell {
    int column;
    const char* text;
  };
  for (Cell c : {Cell{2, "1 │Машинист "}, Cell{25, "│2.00 "}, Cell{33, "│5 "}, Cell{40, "│10.00 "}, Cell{49, "│40.00 "},
                 Cell{56, "│500 "}, Cell{63, "│300 "}, Cell{70, "│5.00 "}})
    EXPECT_TRUE(ShowsAt(c.column, 18, c.text));
  EXPECT_EQ(FgAt(2, 18), 10);
  EXPECT_TRUE(ShowsAt(2, 22, "5 │Профессия 5"));
  EXPECT_TRUE(ShowsAt(4, 23, " Существует 7 профессий "));

  // The argument is the row of the top border, with the first profession three rows below it. From
  // 15 there is room for 5 rows (18 to 22), from 9 for 11 rows (12 to 22), so profession 7 lands
  // on 12 + 6 = 18.
  DrawProfessionTable(9);
  EXPECT_TRUE(ShowsAt(2, 10, " №│"));
  EXPECT_TRUE(ShowsAt(2, 18, "7 │Профессия 7"));
  EXPECT_TRUE(ShowsAt(33, 18, "│7 "));
}

TEST_F(Staffing, EditorOpensEachFieldAfterItsLabel) {
  SetProfessions(1);
  // The fields start at column 36 because the labels start at column 6 and are padded to 30
  // characters.
  ExpectEditorFields({4, 4, 58, 13, 36},
                     {{"Введите название профессии", 21, "Профессия 1"},
                      {"В пределах от 0 до 9999  ", 8, "0.00"},
                      {"В пределах от 0 до 999  ", 4, "1"},
                      {"В пределах от 0 до 99 рублей", 6, "0.00"},
                      {"В пределах от 0 до 999 %", 7, "0.00"},
                      {"В пределах от 0 до 999999 часов", 7, "0"},
                      {"В пределах от 0 до 999999 часов", 7, "0"},
                      {"В пределах от 0 до 9999 рублей", 8, "0.00"}},
                     [] { EditProfession(1); });
  const char* labels[] = {
      "       Наименование профессии:", "         Явочный штат в смену:", "                       Разряд:",
      "      Часовая тарифная ставка:", "                Размер премии:", "  Часов ночного времени в год:",
      "Часов вечернего времени в год:", "                Размер доплат:"};
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(ShowsAt(6, 5 + k, labels[k]));
}

TEST_F(Staffing, EditorStoresEveryFieldOfTheRow) {
  SetProfessions(1);
  // The editor has no field for listStaff, so a value other than zero shows whether an edit leaves
  // it alone.
  gProject.professions[1].listStaff = 9;
  ScriptKey(kKeyEnter);  // the name stays
  // The number of deletes matches the text each field opens with: four for 0.00, one for 0 or for
  // the grade 1. With fewer, old characters would stay in the entry.
  ScriptDeletes(4);
  ScriptText("2.5\r");
  ScriptDeletes(1);
  ScriptText("5\r");
  ScriptDeletes(4);
  ScriptText("100\r");  // above 99: refused, the field reopens with 0.00
  ScriptDeletes(4);
  ScriptText("10\r");
  ScriptDeletes(4);
  ScriptText("40\r");
  ScriptDeletes(1);
  ScriptText("500\r");
  ScriptDeletes(1);
  ScriptText("300\r");
  ScriptDeletes(4);
  ScriptText("5\r");
  EditProfession(1);
  // This holds only if the 100 costs exactly one extra round: another refusal would run the script
  // dry and throw, and no refusal would leave keys over.
  EXPECT_EQ(ScriptRemaining(), 0);
  const ProfessionRow& r = gProject.professions[1];
  EXPECT_EQ(Utf8(r.name), "Профессия 1");
  EXPECT_EQ(r.attendanceStaff, 2.5);
  EXPECT_EQ(r.grade, 5);
  EXPECT_EQ(r.tariffRate, 10.0);
  EXPECT_EQ(r.bonusPercent, 40.0);
  EXPECT_EQ(r.nightHours, 500);
  EXPECT_EQ(r.eveningHours, 300);
  EXPECT_EQ(r.extraPay, 5.0);
  EXPECT_EQ(r.listStaff, 9.0) << "never entered";
  EXPECT_TRUE(ShowsAt(6, 6, "         Явочный штат в смену:2.50 "));
  EXPECT_TRUE(ShowsAt(6, 8, "      Часовая тарифная ставка:10.00 "));
  EXPECT_TRUE(ShowsAt(6, 12, "                Размер доплат:5.00 "));
}

TEST_F(Staffing, EditAndDeleteAskForAProfessionNumber) {
  SetProfessions(3);
  struct Case {
    int item;
    const char* hint;
  };
  // Both items share one prompt, but only deleting offers 0 as a way out.
  for (Case c : {Case{7, "В пределах от 1 до 3 профессии"}, Case{9, "В пределах от 1 до 3 профессии 0 - отмена"}}) {
    SCOPED_TRACE(testing::Message() << "item " << c.item);
    // Keys left unread by one pass must not reach the next.
    ScriptReset();
    OpenItem(c.item);
    EXPECT_THROW(StaffingScreen(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(5, "Введите номер профессии?"));
    EXPECT_TRUE(FieldOpenAt(52, 5, 3));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(ShowsAt(2, 10, " №│")) << "over the enlarged table";
  }

  ScriptReset();
  OpenItem(9);
  ScriptText("2\r");
  ScriptKey(kKeyEsc);
  StaffingScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.professionCount, 2);
  // Row 3 has moved down into the deleted row's place, so the table keeps no gap.
  EXPECT_EQ(Utf8(gProject.professions[2].name), "Профессия 3");
}

TEST_F(Staffing, AddAppendsAProfessionStartingFromZero) {
  SetProfessions(2);
  ProfessionRow& slot = gProject.professions[3];  // left over from an earlier delete
  // Slot 3 lies beyond the count of 2 and holds no zero, so the zeros checked below can only come
  // from the add.
  slot = {"Старая", 4, 3, 12, 30, 100, 200, 7, 6};
  OpenItem(8);
  ScriptText("Слесарь\r");
  // Seven numeric fields follow the name, and Enter keeps each one as it opened.
  ScriptEnters(7);
  ScriptKey(kKeyEsc);
  StaffingScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.professionCount, 3);
  EXPECT_EQ(Utf8(slot.name), "Слесарь");
  EXPECT_EQ(slot.attendanceStaff, 0.0);
  EXPECT_EQ(slot.grade, 0);
  EXPECT_EQ(slot.tariffRate, 0.0);
  EXPECT_EQ(slot.bonusPercent, 0.0);
  EXPECT_EQ(slot.nightHours, 0);
  EXPECT_EQ(slot.eveningHours, 0);
  EXPECT_EQ(slot.extraPay, 0.0);
}

TEST_F(Staffing, CalculatingWithNothingDefinedReportsEveryMissingInput) {
  // The first Up wraps from item 1 to the exit at the bottom, the second reaches the calculation
  // just above it.
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
  EXPECT_THROW(StaffingScreen(), KeyScriptExhausted);  // in the viewer
  std::string file = Utf8(ScratchDir::Get(scratch_.root / "block32.txt"));
  for (const char* message : {"ОШИБКА!!! Блок 3.2. Массив профессий пуст",
                              "ОШИБКА!!! Блок 3.2. Коэффициент списочного состава не определен (считай блок 3.1.)",
                              "ОШИБКА!!! Блок 3.2. Процент отчислений в дополнительный фонд не определен"})
    EXPECT_NE(file.find(message), std::string::npos) << message;
  // The viewer row of the message is left open, so a hit in one row is enough.
  bool shown = false;
  for (int row = 1; row <= 24; ++row) shown |= RowHas(row, "Массив профессий пуст");
  EXPECT_TRUE(shown) << "the viewer shows the file";
}
}  // namespace
