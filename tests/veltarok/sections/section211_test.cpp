/*
 * Drives the lighting screen, its lamp window and the lamp editor with scripted keys, then checks
 * the text on the screen and the values left in the global gProject. A test queues its keys first
 * and calls the screen afterwards. When the keys run out, KeyScriptExhausted ends the call at the
 * point where it waits, and that state is examined; a script that ends with Esc in the menu lets
 * the call return instead.
 */
#include "veltarok/sections/section211.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {

// The menu's items stand on rows 7 to 14, so item n is highlighted on row 6 + n: item 3 gives 9,
// item 7 gives 13.
int HighlightedRow() { return HighlightedMenuRow(27, 7, 14); }

using Lighting = SectionTest;

TEST_F(Lighting, FreshScreen) {
  EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(28, 2, "РАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"));
  EXPECT_EQ(HighlightedRow(), 7);
  EXPECT_TRUE(RowHas(9, "Просмотр таблицы ламп ->"));
  EXPECT_TRUE(RowHas(14, "Выход в предыдущее меню"));
  EXPECT_TRUE(ShowsAt(56, 6, "╔"));
  EXPECT_TRUE(ShowsAt(72, 9, "╝"));
  EXPECT_TRUE(ShowsAt(58, 7, "X % "));
  EXPECT_TRUE(ShowsAt(58, 8, "X часов "));
  EXPECT_TRUE(ShowsAt(78, 15, "╗"));
  EXPECT_TRUE(ShowsAt(4, 16, " №│    Наименование    │Количество│ Мощность, кВт "));
  EXPECT_TRUE(ShowsAt(4, 17, "──┼────────────────────┼──────────┼───────────────────────────────────────║"));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 0 видов ламп ═"));
}

TEST_F(Lighting, ValuesAreEnteredInTheirFields) {
  // The hours case has a null where the efficiency case has "100.5", so no refused entry is tried
  // for it.
  const ValueEntryCase cases[] = {
      {1, "В пределах от 0 до 100 %", 7, "100.5", "85.5", [] { return gProject.lampEfficiency; }, 85.5, "85.50 % "},
      {2, "В пределах от 0 до 999999 часов", 7, nullptr, "4000", [] { return Real(gProject.lampHoursPerYear); }, 4000,
       "4000 часов "},
  };
  // A value stands on row 6 plus its item number: item 1 on row 7, item 2 on row 8.
  for (const ValueEntryCase& c : cases) ExpectValueEntered(LightingScreen, 58, 6, c);
  EXPECT_EQ(gProject.equipmentHoursPerYear, UNDEFINED) << "the lamp hours are the lamps' own";
}

TEST_F(Lighting, TheNormalWindowListsFiveLampsTheTallOneAllTen) {
  FillLamps(10);
  DrawLightingScreen();
  // FillLamps gives lamp n a count of 10n and a power of 0.25n, so each line identifies its lamp.
  // In the normal window lamp n is on row 17 + n, which puts lamp 5 on the last line, 22.
  EXPECT_TRUE(ShowsAt(4, 18, LampLine(1, "10", "0.25")));
  EXPECT_TRUE(ShowsAt(4, 22, LampLine(5, "50", "1.25")));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 10 видов ламп ═"));

  OpenItem(3);
  EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(2, 25, "Нажмите любую клавишу для продолжения"));
  EXPECT_TRUE(ShowsAt(4, 10, " №│"));
  // The tall window's heading is on row 10 and lamp n on row 11 + n, so lamp 10 lands on row 21.
  EXPECT_TRUE(ShowsAt(4, 21, LampLine(10, "100", "2.50")));

  ScriptReset();
  OpenItem(3);
  ScriptPause();
  ScriptKey('x');  // leaves the view
  // This time the keys run out in the menu, after the view has been left, so the checks below see
  // the normal window again.
  EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(4, 16, " №│")) << "the window is back at row 15";
  EXPECT_EQ(HighlightedRow(), 9);
}

TEST_F(Lighting, EditorEditsCountThenPower) {
  FillLamps(2);
  // Column 21 is where the values begin: the labels start in column 6 and take 15 characters with
  // their colon and space.
  ExpectEditorFields({4, 4, 29, 7, 21}, {{"В пределах от 0 до 9999 шт.", 5}, {"В пределах от 0 до 999 кВт", 7}},
                     [] { LampEditor(2); });
  EXPECT_TRUE(ShowsAt(6, 5, "   Количество: 20 "));
  EXPECT_TRUE(ShowsAt(6, 6, "Мощность, кВт: "));

  ScriptReset();
  // A field opens with its old text and typing goes in front of it, so "20" needs two deletes and
  // "0.50" four before the new value.
  ScriptDeletes(2);
  ScriptText("12\r");
  ScriptDeletes(4);
  ScriptText("1.5\r");
  LampEditor(2);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.lamps[2].count, 12);
  EXPECT_EQ(gProject.lamps[2].power, 1.5);
  EXPECT_TRUE(ShowsAt(6, 6, "Мощность, кВт: 1.50 "));
}

TEST_F(Lighting, ANewLampStartsAtZeroAndIsListedByItsNumber) {
  FillLamps(2);  // row 3 holds an old lamp beyond the count
  OpenItem(5);
  EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(4, 10, " №│")) << "over the tall window";
  EXPECT_TRUE(ShowsAt(6, 5, "   Количество: 0 "));
  EXPECT_TRUE(ShowsAt(6, 6, "Мощность, кВт: 0.00 "));

  ScriptReset();
  // Filled again so that the second run also starts from two lamps.
  FillLamps(2);
  OpenItem(5);
  ScriptKeys({kKeyEnter, kKeyEnter});
  ScriptKey(kKeyEsc);
  LightingScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.lampCount, 3);
  EXPECT_EQ(gProject.lamps[3].count, 0);
  EXPECT_EQ(gProject.lamps[3].power, 0.0);
  // Lamp 3 stands on row 17 + 3.
  EXPECT_TRUE(ShowsAt(4, 20, LampLine(3, "0", "0.00")));
  EXPECT_TRUE(ShowsAt(6, 23, " Существует 3 видов ламп "));
}

TEST_F(Lighting, RowPromptsAskForALampNumber) {
  struct Case {
    int item;
    const char* hint;
  };
  // Item 4 names no way to cancel, while item 6 offers 0 for it.
  for (Case c : {Case{4, "В пределах от 1 до 3 лампы "}, Case{6, "В пределах от 1 до 3 лампы 0 - отмена"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    FillLamps(3);
    OpenItem(c.item);
    EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(29, 5, "Введите номер лампы?"));
    EXPECT_TRUE(FieldOpenAt(50, 5, 3));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(ShowsAt(4, 10, " №│")) << "over the tall window";
  }
}

TEST_F(Lighting, EditChangesTheChosenLamp) {
  FillLamps(3);
  OpenItem(4);
  ScriptText("4\r0\r2\r");  // outside 1..3 twice
  // Clears the old count "20". The last Enter of the next text keeps the power at 0.5.
  ScriptDeletes(2);
  ScriptText("7\r\r");
  ScriptKey(kKeyEsc);
  LightingScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.lamps[2].count, 7);
  EXPECT_EQ(gProject.lamps[2].power, 0.5);
  EXPECT_EQ(gProject.lamps[1].count, 10);
  EXPECT_TRUE(ShowsAt(4, 19, LampLine(2, "7", "0.50")));
}

TEST_F(Lighting, CalculateWritesBlock211AndShowsIt) {
  OpenItem(7);
  ScriptKey(kKeyEsc);  // leaves the viewer
  EXPECT_THROW(LightingScreen(), KeyScriptExhausted);
  std::string block = ScratchDir::Get(scratch_.root / "block211.txt");
  // No lamp data was entered, so the report must say that the efficiency is undefined. The text is
  // sought in code page 866, the encoding of the report.
  EXPECT_NE(block.find("КПД лампы не определен"_cp), std::string::npos);
  EXPECT_TRUE(ShowsAt(28, 2, "РАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"));
  EXPECT_EQ(HighlightedRow(), 13);
}
}  // namespace
