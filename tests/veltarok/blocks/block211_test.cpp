/*
 * Runs block 2.1.1, which totals lighting energy and cost over the lamp rows, and compares its
 * table with the expected text. The stored lightingCost is checked next to the file, as it must
 * hold the new total after a good run and its old value after a refused one. Line indexes in the
 * tests follow from the layout: lamp i is at index 9 + i, and a table of n lamps has 14 + n lines.
 */
#include "veltarok/blocks/block211.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/veltarok/blockfile.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block211.txt";

class Block211Test : public BlockFileTest {
 protected:
  // Sets every input the block needs, so that each refusal case can spoil one of them and expect
  // just its message.
  static void SetExample() {
    gProject.lamps[1] = {20, 0.1};
    gProject.lamps[2] = {10, 0.3};
    gProject.lampCount = 2;
    gProject.lampEfficiency = 80;
    gProject.lampHoursPerYear = 4000;
    gProject.electricityPrice = 2;
  }
};

TEST_F(Block211Test, WorkedExampleWritesTheWholeTable) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block211, kFile).ok());
  // Lamp 1: 20 * 0.1 = 2.00 in total, 2.00 * 0.75 * 4000 / 80 = 75.0 a year, times the price of 2
  // gives 150.00. Lamp 2 gives 112.5 and 225.00 in the same way. The raw string starts with a line
  // break, which is the file's empty first line.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔═════════════════════════════════════════════════════════════════════════════════════╗
║                             РАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ                              ║
╚═════════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬────┬──────┬────────┬─────┬────┬──────┬────────────┬────────────╖
│Наименование обор-ия│К-во│Мощность лампы │ КПД │Коэф│Число │  Годовой   │ Стоимость  ║
│                    │ шт │──────┬────────│     │загр│часов │   расход   │ освещения  ║
│                    │    │ ед.  │ общая  │     │    │работы│эл/эн.(кВт) │  (рублей)  ║
├────────────────────┼────┼──────┼────────┼─────┼────┼──────┼────────────┼────────────╢
│ Лампа - 1          │  20│  0.10│    2.00│80.00│0.75│  4000│        75.0│      150.00║
│ Лампа - 2          │  10│  0.30│    3.00│80.00│0.75│  4000│       112.5│      225.00║
├────────────────────┼────┼──────┼────────┼─────┼────┼──────┼────────────┼────────────╢
│  ИТОГО:            │  30│      │        │     │    │      │       187.5│      375.00║
╘════════════════════╧════╧══════╧════════╧═════╧════╧══════╧════════════╧════════════╝

)"));
  EXPECT_TRUE(LoggedMessages().empty());
  EXPECT_DOUBLE_EQ(gProject.summary.lightingCost, 375.0);
}

TEST_F(Block211Test, LargeCountsAreTotalledWithoutWrapping) {
  SetExample();
  // Each count fits a 16-bit number, but their sum of 39996 is above 32767. A row uses 999.9 *
  // 0.75 * 4000 / 80 = 37496.25, so four give 149985.0.
  for (int i = 1; i <= 4; ++i) gProject.lamps[i] = {9999, 0.1};
  gProject.lampCount = 4;
  ASSERT_TRUE(CalcBlock(BlockId::Block211, kFile).ok());
  std::vector<std::string> lines = FileLines(kFile);
  ASSERT_EQ(lines.size(), 18u);
  // 39996 does not fit the four columns and is cut, never wrapped to a
  // negative 16-bit number.
  EXPECT_EQ(lines[15], "│  ИТОГО:            │399>│      │        │     │    │      │    149985.0│   299970.00║");
  EXPECT_DOUBLE_EQ(gProject.summary.lightingCost, 299970.0);
}

TEST_F(Block211Test, OnlyTheTablesRowsAreRead) {
  SetExample();
  for (int i = 1; i <= kLampCapacity; ++i) gProject.lamps[i] = {1, 1};
  // Larger than the array, so the block must limit the count to kLampCapacity, which is 10 here,
  // before it reads rows. The totals confirm it: 10 * 37.5 = 375.0 and 10 * 75 = 750.00.
  gProject.lampCount = 25;  // a damaged record
  ASSERT_TRUE(CalcBlock(BlockId::Block211, kFile).ok());
  std::vector<std::string> lines = FileLines(kFile);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[19], "│ Лампа - 10         │   1│  1.00│    1.00│80.00│0.75│  4000│        37.5│       75.00║");
  EXPECT_EQ(lines[21], "│  ИТОГО:            │  10│      │        │     │    │      │       375.0│      750.00║");
}

TEST_F(Block211Test, RefusedInputsLogInOrderAndPublishNothing) {
  const std::string prefix = "ОШИБКА!!! Блок 2.1.1. ";
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> messages;
  };
  // A fresh project lacks everything, and its four messages fix the order of the checks. An
  // efficiency of 0 has a message of its own, distinct from an undefined one. At 1e-308 the input
  // passes the checks, but 2 * 0.75 * 4000 / 1e-308 = 6e311 is beyond a double.
  const Case cases[] = {
      {"fresh project",
       [] { ResetProjectData(gProject); },
       {prefix + "Массив ламп пуст", prefix + "Цена 1кВт/ч не определена. (см блок 2.1.)",
        prefix + "КПД лампы не определен", prefix + "Число часов работы ламп не определено"}},
      {"efficiency 0", [] { gProject.lampEfficiency = 0; }, {prefix + "КПД лампы не должне быть равен 0"}},
      {"hours undefined",
       [] { gProject.lampHoursPerYear = UNDEFINED; },
       {prefix + "Число часов работы ламп не определено"}},
      {"result beyond any Real",
       [] { gProject.lampEfficiency = 1e-308; },
       {prefix + "Результаты расчета вне допустимого диапазона"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectData(gProject);
    SetExample();
    c.change();
    // Set after change(), since the first case resets the project; a refused run must leave this
    // 99 in place.
    gProject.summary.lightingCost = 99;
    ASSERT_TRUE(CalcBlock(BlockId::Block211, kFile).ok());
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(LoggedMessages(), c.messages);
    EXPECT_EQ(gProject.summary.lightingCost, 99);
  }
}

}  // namespace
