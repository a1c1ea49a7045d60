/*
 * Runs block 2.2, the yearly fuel cost estimate, on inputs placed in the shared gProject, then
 * checks the bytes of block22.txt, the logged messages and summary.fuelCost. The block multiplies
 * ore by hours and by the norm, rounds this consumption and multiplies it by the price. Refused
 * inputs still make CalcBlock return ok, so the tests tell a refusal by the log, the nearly empty
 * file and an unchanged fuelCost. Inputs must be in gProject before CalcBlock runs.
 */
#include "veltarok/blocks/block22.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/veltarok/blockfile.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block22.txt";

class Block22Test : public BlockFileTest {
 protected:
  // The marker 99 differs from the computed costs below, so a cost that was written, even 0, can
  // be told from one left alone.
  void SetUp() override { gProject.summary.fuelCost = 99; }

  // Both equipment counts become 1 so that the table is written; a test without equipment must
  // clear mainEquipmentCount after this call.
  static void SetFuel(int32 ore, int32 hours, Real norm, Real price) {
    gProject.oreToDrying = ore;
    gProject.equipmentHoursPerYear = hours;
    gProject.fuelNorm = norm;
    gProject.fuelPrice = price;
    gProject.mainEquipmentCount = 1;
    gProject.equipmentCount = 1;
  }
  // The one data row of the table: line 11 of the file.
  static std::string DataRow() { return FileLine(kFile, 11); }
};

TEST_F(Block22Test, WorkedExampleWritesTheWholeEstimate) {
  // 10 × 6000 gives an output of 60000, × 0.005 gives 300 of fuel, and × 1500 gives the cost
  // 450000.
  SetFuel(10, 6000, 0.005, 1500);
  ASSERT_TRUE(CalcBlock(BlockId::Block22, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔═══════════════════════════════════════════════════════════════════════════╗
║                          СМЕТА ЗАТРАТ НА ТОПЛИВО                          ║
╚═══════════════════════════════════════════════════════════════════════════╝

┌──────────────┬───────┬─────────────┬─────────────┬──────────┬─────────────╖
│   Годовой    │Еденица│Норма расхода│   Годовой   │   Цена   │    Общая    ║
│    объем     │измерен│ топлива на  │   расход    │ единицы  │  стоимость  ║
│  продукции   │       │единицу обор.│   топлива   │топл.(руб)│топлива(руб) ║
├──────────────┼───────┼─────────────┼─────────────┼──────────┼─────────────╢
│         60000│ тонна │      0.00500│          300│   1500.00│    450000.00║
╘══════════════╧═══════╧═════════════╧═════════════╧══════════╧═════════════╝

)"));
  EXPECT_TRUE(LoggedMessages().empty());
  EXPECT_DOUBLE_EQ(gProject.summary.fuelCost, 450000.0);
}

TEST_F(Block22Test, ConsumptionIsRoundedAndComputedIn64Bits) {
  struct Case {
    int32 ore, hours;
    Real norm, price;
    const char* row;
    Real cost;
  };
  // The cost uses the rounded consumption: 7 × 5001 × 0.5 = 17503.5 becomes 17504, and × 2 gives
  // 35008, not 35007. In the second case 2000000000 × 999999 is about 2e15, far past 32 bits; a
  // value too wide for its column ends in >, while fuelCost keeps the full amount.
  const Case cases[] = {
      // 17503.5 rounds away from zero.
      {7, 5001, 0.5, 2, "│         35007│ тонна │      0.50000│        17504│      2.00│     35008.00║", 35008.0},
      // The largest inputs the forms accept: nothing wraps, the columns cut.
      {2000000000, 999999, 999, 9999, "│1999998000000>│ тонна │    999.00000│199799800200>│   9999.00│199779820220>║",
       1997998002000000000.0 * 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ore);
    SetFuel(c.ore, c.hours, c.norm, c.price);
    ASSERT_TRUE(CalcBlock(BlockId::Block22, kFile).ok());
    EXPECT_EQ(DataRow(), c.row);
    EXPECT_EQ(gProject.summary.fuelCost, c.cost);
  }
}

TEST_F(Block22Test, WithoutStandardEquipmentTheCostIsZeroAndNoTableIsWritten) {
  SetFuel(10, 6000, 0.005, 1500);
  gProject.mainEquipmentCount = 0;
  ASSERT_TRUE(CalcBlock(BlockId::Block22, kFile).ok());
  // Two line ends, where a refused calculation leaves one. The zero cost is a result and replaces
  // the 99.
  EXPECT_EQ(FileBytes(kFile), "\r\n\r\n");
  EXPECT_TRUE(LoggedMessages().empty());
  EXPECT_EQ(gProject.summary.fuelCost, 0.0);
}

TEST_F(Block22Test, RefusedInputsLogInOrderAndPublishNothing) {
  const std::string prefix = "ОШИБКА!!! Блок 2.2. ";
  const std::string tooLarge = prefix + "Результаты расчета вне допустимого диапазона";
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> messages;
  };
  // Undefined and zero inputs have different messages. The norm 1e300 makes the consumption 6e304,
  // which a Real holds but a 64-bit integer cannot; the price 1e307 makes the cost 300 × 1e307 =
  // 3e309, too large even for a Real.
  const Case cases[] = {
      {"fresh project",
       [] { ResetProjectData(gProject); },
       {prefix + "Годовое число часов работы не определено (считать блок1)",
        prefix + "Объем руды на сушку не определен", prefix + "Норма расхода топлива не определена",
        prefix + "Цена топлива не определена"}},
      {"hours and norm 0",
       [] {
         gProject.equipmentHoursPerYear = 0;
         gProject.fuelNorm = 0;
       },
       {prefix + "Годовое число часов работы не должно быть равно 0 (считать блок1)",
        prefix + "Норма расхода топлива не должно быть равна 0"}},
      {"consumption beyond 64 bits", [] { gProject.fuelNorm = 1e300; }, {tooLarge}},
      {"cost beyond any Real", [] { gProject.fuelPrice = 1e307; }, {tooLarge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectData(gProject);
    SetFuel(10, 6000, 0.005, 1500);
    c.change();
    // Set after change(), because the fresh project case resets gProject and could wipe the
    // marker.
    gProject.summary.fuelCost = 99;
    ASSERT_TRUE(CalcBlock(BlockId::Block22, kFile).ok());
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(LoggedMessages(), c.messages);
    EXPECT_EQ(gProject.summary.fuelCost, 99);
  }
}

}  // namespace
