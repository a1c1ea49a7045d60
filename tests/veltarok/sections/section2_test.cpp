/*
 * Tests the fuel and energy menu, which leads to the electricity and fuel screens. Scripted keys
 * choose an item, and the screen is examined where the keys run out, either inside the chosen
 * screen or back in the menu. Esc in the menu itself makes it return.
 */
#include "veltarok/sections/section2.h"

#include <gtest/gtest.h>

#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
int HighlightedRow() { return HighlightedMenuRow(30, 9, 11); }

using FuelEnergyMenuTest = SectionTest;

TEST_F(FuelEnergyMenuTest, ShowsTheTitleAndTheThreeItemsInItsBox) {
  EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(24, 2, "РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"));
  EXPECT_TRUE(ShowsAt(20, 8, "╔"));
  EXPECT_TRUE(ShowsAt(60, 12, "╝"));
  EXPECT_TRUE(RowHas(9, "Расчет затрат на эл.энергию"));
  EXPECT_TRUE(RowHas(10, "Расчет сметы на топливо"));
  EXPECT_TRUE(RowHas(11, "Выход в главное меню"));
  EXPECT_EQ(HighlightedRow(), 9);
}

// Each screen is left with Esc; the menu comes back redrawn on the item
// that was chosen.
TEST_F(FuelEnergyMenuTest, ItemsOpenTheirScreensAndTheMenuComesBack) {
  struct Case {
    int item;
    const char* title;
    int titleColumn;
  };
  for (Case c : {Case{1, "РАСЧЕТ ЗАТРАТ НА ЭЛЕКТРО ЭНЕРГИЮ", 25}, Case{2, "РАСЧЕТ СМЕТЫ НА ТОПЛИВО", 29}}) {
    SCOPED_TRACE(c.title);
    ScriptReset();
    OpenItem(c.item);
    // The first run stops inside the opened screen and checks its title. The second adds Esc and
    // so stops in the menu.
    EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(c.titleColumn, 2, c.title));

    ScriptReset();
    OpenItem(c.item);
    ScriptKey(kKeyEsc);
    EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(24, 2, "РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"));
    // Item 1 is on row 9 and item 2 on row 10.
    EXPECT_EQ(HighlightedRow(), 8 + c.item);
  }
}

TEST_F(FuelEnergyMenuTest, EscReturns) {
  ScriptKey(kKeyEsc);
  FuelEnergyMenu();
  EXPECT_EQ(ScriptRemaining(), 0);
}
}  // namespace
