/*
 * Runs FuelEnergyMenu on scripted keys and reads the screen cells back. A script that runs dry
 * throws KeyScriptExhausted out of the menu, so a test expecting the throw sees the screen as it
 * stood when the menu wanted another key. SetUp resets the script and the global project, since
 * both outlive a single test.
 */
#include "sections/section2.h"

#include <gtest/gtest.h>

#include "data/project.h"
#include "platform/keys.h"
#include "tests/sections/shows_at.h"
#include "tests/support/keyscript.h"

namespace {
// The item row drawn in bright white on black at column 30, or 0 when none of the three is.
int HighlightedRow() {
  for (int row = 9; row <= 11; ++row)
    if (BgAt(30, row) == 0 && FgAt(30, row) == 15) return row;
  return 0;
}

class FuelEnergyMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptReset();
    ResetProjectData();
  }
};

TEST_F(FuelEnergyMenuTest, ShowsTheTitleAndTheThreeItemsInItsBox) {
  EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(24, 2, "РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"));
  EXPECT_TRUE(ShowsAt(20, 8, "╔"));
  EXPECT_TRUE(ShowsAt(60, 12, "╝"));
  EXPECT_NE(RowUtf8(9).find("Расчет затрат на эл.энергию"), std::string::npos);
  EXPECT_NE(RowUtf8(10).find("Расчет сметы на топливо"), std::string::npos);
  EXPECT_NE(RowUtf8(11).find("Выход в главное меню"), std::string::npos);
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
    // Also clears the screen, so the title found below was drawn by this run.
    ScriptReset();
    for (int i = 1; i < c.item; ++i) ScriptExtended(kScanDown);
    ScriptKey(kKeyEnter);
    EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(c.titleColumn, 2, c.title));

    ScriptReset();
    for (int i = 1; i < c.item; ++i) ScriptExtended(kScanDown);
    ScriptKeys({kKeyEnter, kKeyEsc});
    EXPECT_THROW(FuelEnergyMenu(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(24, 2, "РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"));
    // Items start on row 9: item 2 is expected on 8 + 2 = 10.
    EXPECT_EQ(HighlightedRow(), 8 + c.item);
  }
}

TEST_F(FuelEnergyMenuTest, EscReturns) {
  ScriptKey(kKeyEsc);
  FuelEnergyMenu();
  EXPECT_EQ(ScriptRemaining(), 0);
}
}  // namespace
