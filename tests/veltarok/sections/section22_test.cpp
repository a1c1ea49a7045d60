/*
 * Tests the fuel screen: how its four values are shown, entered and limited, and how the calculate
 * item writes a report and returns to the menu. The values live in gProject, which the tests set
 * before a run and read after it. Keys are queued first; running out of them stops the screen with
 * KeyScriptExhausted, and Esc in the menu lets it return.
 */
#include "veltarok/sections/section22.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {

int HighlightedRow() { return HighlightedMenuRow(27, 7, 12); }

using Fuel = SectionTest;

TEST_F(Fuel, FreshScreen) {
  EXPECT_THROW(FuelScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(29, 2, "РАСЧЕТ СМЕТЫ НА ТОПЛИВО"));
  EXPECT_EQ(HighlightedRow(), 7);
  EXPECT_TRUE(RowHas(11, "Просчитать ..."));
  EXPECT_TRUE(RowHas(12, "Выход в предыдущее меню"));
  EXPECT_TRUE(ShowsAt(3, 6, "╔"));
  EXPECT_TRUE(ShowsAt(52, 13, "╝"));
  EXPECT_TRUE(ShowsAt(56, 6, "╔"));
  EXPECT_TRUE(ShowsAt(74, 11, "╝"));
  const char* shown[] = {"X тонн ", "X куб.м ", "X руб ", "X часов "};
  for (int row = 7; row <= 10; ++row) {
    EXPECT_TRUE(ShowsAt(58, row, shown[row - 7]));
    EXPECT_EQ(FgAt(58, row), 10);
  }
}

TEST_F(Fuel, FieldsOpenWithTheirRangeAndInitialText) {
  // The text's length is the field's width, 11 for the tonnes, and it stays blank while the value
  // is undefined. The norm opens with five decimals, so 1.5 appears as 1.50000.
  const ValueFieldCase cases[] = {
      {1, [] {}, "           ", "В пределах от 0 до 2000000000 тонн"},
      {2, [] { gProject.fuelNorm = 1.5; }, "1.50000   ", "В пределах от 0 до 999 куб.м"},
      {2, [] {}, "          ", "В пределах от 0 до 999 куб.м"},
      {3, [] {}, "        ", "В пределах от 0 до 9999 руб"},
      {4, [] { gProject.equipmentHoursPerYear = 6000; }, "6000   ", "В пределах от 0 до 999999 часов"},
  };
  for (const ValueFieldCase& c : cases) ExpectValueFieldOpens(FuelScreen, 58, 6, c);
}

TEST_F(Fuel, EnteredValuesShowAndTheLampHoursStayAsTheyWere) {
  gProject.lampHoursPerYear = 100;
  // The first entry is one above the maximum and is refused; the second is the maximum itself,
  // which still fits a signed 32-bit integer.
  const char* typed[] = {"2000000001\r2000000000\r", "0.123456\r", "150\r", "7000\r"};
  for (int item = 1; item <= 4; ++item) {
    // The menu starts on item 1 and stays on the item just entered, so one step down leads to the
    // next.
    if (item > 1) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    ScriptText(typed[item - 1]);
  }
  ScriptKey(kKeyEsc);
  FuelScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_TRUE(ShowsAt(58, 7, "2000000000 тонн"));
  // The screen rounds to five decimals, while the stored norm checked below keeps the sixth.
  EXPECT_TRUE(ShowsAt(58, 8, "0.12346 куб.м "));
  EXPECT_TRUE(ShowsAt(58, 9, "150.00 руб "));
  EXPECT_TRUE(ShowsAt(58, 10, "7000 часов "));
  EXPECT_EQ(gProject.oreToDrying, 2000000000);
  EXPECT_EQ(gProject.fuelNorm, 0.123456);
  EXPECT_EQ(gProject.fuelPrice, 150.0);
  EXPECT_EQ(gProject.equipmentHoursPerYear, 7000);
  // Unlike the electricity screen, this one leaves the lamp hours alone when the equipment hours
  // change.
  EXPECT_EQ(gProject.lampHoursPerYear, 100);
}

TEST_F(Fuel, CalculateWritesBlock22AndShowsIt) {
  OpenItem(5);
  ScriptKey(kKeyEsc);  // leaves the viewer
  EXPECT_THROW(FuelScreen(), KeyScriptExhausted);
  std::string block = ScratchDir::Get(scratch_.root / "block22.txt");
  EXPECT_NE(block.find("Объем руды на сушку не определен"_cp), std::string::npos);
  EXPECT_TRUE(ShowsAt(29, 2, "РАСЧЕТ СМЕТЫ НА ТОПЛИВО"));
  EXPECT_EQ(HighlightedRow(), 11);
}
}  // namespace
