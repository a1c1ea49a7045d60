/*
 * Checks the window that shows and edits thirteen results, item n on screen row 6 + n. The tests
 * work on the shared gProject, which the fixture resets, and either draw the window directly or
 * run its form on scripted keys, then read the outcome back from gProject and the screen. Keys
 * have to be queued before the form runs. Esc ends the form normally, while a script that runs out
 * throws KeyScriptExhausted and leaves the screen as it stood, which is how an open field can be
 * examined.
 */
#include "veltarok/sections/section7.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
using Section7 = SectionTest;

TEST_F(Section7, AfterAResetNothingIsCalculated) {
  DrawSection7Screen();
  EXPECT_TRUE(ShowsAt(23, 2, "РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ И ТЭП"));
  EXPECT_TRUE(ShowsAt(54, 6, "╔"));
  EXPECT_TRUE(ShowsAt(77, 20, "╝"));
  // Items 1 to 11 stand on these rows; the two headcounts below them mark a missing value with X
  // and keep their unit.
  for (int row = 7; row <= 17; ++row) EXPECT_TRUE(ShowsAt(56, row, "Не рассчитано "));
  EXPECT_TRUE(ShowsAt(56, 18, "X человек "));
  EXPECT_TRUE(ShowsAt(56, 19, "X человек "));
  EXPECT_EQ(FgAt(56, 7), 10);
}

// A zero is replaced by words for lighting, whereas a headcount of zero is still printed as a
// number.
TEST_F(Section7, ValuesShowWithTheirUnitsAndZeroLightingIsNotCounted) {
  gProject.summary.annualOutput = 103500;
  gProject.summary.lightingCost = 0;
  gProject.summary.rawMaterialCost = 20700000;
  gProject.summary.workersHeadcount = 0;
  gProject.summary.specialistsHeadcount = 12;
  DrawSection7Values();
  EXPECT_TRUE(ShowsAt(56, 7, "103500.00 тонн "));
  EXPECT_TRUE(ShowsAt(56, 8, "Не считать "));
  EXPECT_TRUE(ShowsAt(56, 13, "20700000.00 рублей "));
  EXPECT_TRUE(ShowsAt(56, 18, "0 человек "));
  EXPECT_TRUE(ShowsAt(56, 19, "12 человек "));
}

TEST_F(Section7, EnteringZeroLightingShowsNotCounted) {
  OpenItem(2);
  ScriptText("0\r");
  ScriptKey(kKeyEsc);
  RunSection7Form();
  EXPECT_EQ(gProject.summary.lightingCost, 0.0);
  EXPECT_TRUE(ShowsAt(56, 8, "Не считать"));
}

TEST_F(Section7, EnteredValuesOverwriteThePublishedOnes) {
  gProject.summary.fuelCost = 5000;
  OpenItem(8);
  ScriptDeletes(7);  // "5000.00"
  ScriptText("1234.5\r");
  // The menu stays on item 8 when its field closes, so OpenItem counts from there: 5 sends four
  // Downs.
  OpenItem(5);  // from item 8 on to item 12
  ScriptText("42\r");
  ScriptKey(kKeyEsc);
  RunSection7Form();
  EXPECT_EQ(gProject.summary.fuelCost, 1234.5);
  EXPECT_EQ(gProject.summary.workersHeadcount, 42);
  EXPECT_TRUE(ShowsAt(56, 14, "1234.50 рублей"));
  EXPECT_TRUE(ShowsAt(56, 18, "42 человек"));
}

// The open field of each kind of item: its hint with the two blanks
// before the unit, and the blanks written over the old value.
TEST_F(Section7, FieldsOpenWithTheirHintAndErase) {
  struct Case {
    int item;
    void (*set)();
    int blanks;  // erased from column 56
    const char* hint;
  };
  // Each value is long enough to reach past the blanks. For item 1, "123456789.50 тонн" fills
  // columns 56 to 72 and the 16 blanks end at 71, so the last letter survives.
  const Case cases[] = {
      {1, [] { gProject.summary.annualOutput = 123456789.5; }, 16, "В пределах от 0 до 2000000000  тонн"},
      {2, [] { gProject.summary.lightingCost = 123456789012.5; }, 21,
       "В пределах от 0 до 2000000000  рублей, 0 - не считать освещение"},
      {11, [] { gProject.summary.equipmentCost = 123456789012.5; }, 21, "В пределах от 0 до 2000000000  рублей"},
      {12, [] { gProject.summary.workersHeadcount = 1234567; }, 14, "В пределах от 0 до 999999  человек"},
  };
  // Indexed by item number, so entry 0 is only a filler.
  const int fieldWidth[] = {0, 11, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 7, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item);
    // SetUp runs once for the whole test, so each case must clear what the previous one left
    // behind.
    ScriptReset();
    ResetProjectData(gProject);
    c.set();
    OpenItem(c.item);
    EXPECT_THROW(RunSection7Form(), KeyScriptExhausted);
    int row = 6 + c.item, width = fieldWidth[c.item];
    EXPECT_TRUE(FieldOpenAt(56, row, width));
    EXPECT_TRUE(ShowsAt(56 + width, row, std::string(static_cast<std::size_t>(c.blanks - width), ' ')));
    EXPECT_NE(TextAt(56 + c.blanks, row, 1), " ") << "the old value stays after the blanks";
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
  }
}

// The words for a missing value must not become the field's initial text; with their trailing
// blank they fill just the 14 cells checked here.
TEST_F(Section7, AnUndefinedValueOpensAnEmptyField) {
  OpenItem(3);
  EXPECT_THROW(RunSection7Form(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(56, 9, std::string(14, ' ')));
  EXPECT_TRUE(FieldOpenAt(56, 9, 14));
}

TEST_F(Section7, CalculatingAfterAResetReportsEveryMissingValue) {
  // The menu starts on its first item, so two Ups go round its top to the item that calculates.
  ScriptExtended(kScanUp);
  ScriptExtended(kScanUp);
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);  // leaves the viewer
  ScriptKey(kKeyEsc);
  RunSection7Form();
  std::string file = Utf8(ScratchDir::Get(scratch_.root / "block7.txt"));
  ASSERT_EQ(file.substr(0, 2), "\r\n");
  ASSERT_NE(file.find("ОТЧЕТ ОБ ОШИБКАХ"), std::string::npos);
  int messages = 0;
  std::istringstream lines(file);
  // A line counts only if it carries the next number in sequence, so a total of 13 means messages
  // 1 to 13 came in order. The carriage return that getline leaves at the end does not disturb the
  // prefix test.
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(std::to_string(messages + 1) + ": ОШИБКА!!! ")) ++messages;
  EXPECT_EQ(messages, 13) << file;
  EXPECT_TRUE(ShowsAt(56, 7, "Не рассчитано")) << "the screen is drawn again";
}
}  // namespace
