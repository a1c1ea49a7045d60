/*
 * Checks the structures block by its file, its log and the two values it publishes, the
 * depreciation and the repair cost. A test appends structures to the global gProject, sets the
 * common depreciation norm and runs CalcBlock, then compares the outcome. Missing input or an
 * amount out of range leaves a file of one empty line and keeps both earlier values, although the
 * call itself returns ok.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block6.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block6.txt";

using Block6Test = BlockFileTest;

// The counter is raised before it is used, so the first structure lands at index 1 and the count
// always matches the rows added. Calls append, so a test that needs a fresh list has to reset the
// project first.
void AddStructure(std::string_view utf8Name, Real volume, Real price) {
  StructureRow& row = gProject.structures[++gProject.structureCount];
  row.name = Utf8ToCp866(utf8Name);
  row.volume = volume;
  row.pricePerCubicMetre = price;
}

}  // namespace

TEST_F(Block6Test, OneStructureWritesTheEighteenLineFile) {
  AddStructure("Цех", 1500, 250);
  gProject.structuresDepreciationRate = 2.5;
  ASSERT_TRUE(CalcBlock(BlockId::Block6, kFile).ok());
  EXPECT_EQ(LoggedMessages(), std::vector<std::string>{});
  // The cost is 1500 * 250 = 375000 and 2.5% of it is 9375. The repairs are 0.03% of the cost,
  // 112.50, and are taken from the cost rather than from the depreciation. The totals row repeats
  // the norm instead of adding it up.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║              АМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ               ║
╚══════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬─────┬──────────┬─────────┬───────────┬─────┬────────────╖
│    Наименование    │Измер│  Объем   │Стоимость│ Стоимость │Норма│   Сумма    ║
│     сооружения     │     │ (м.куб)  │ 1 куб.м │общая (руб)│аморт│амортиз(руб)║
├────────────────────┼─────┼──────────┼─────────┼───────────┼─────┼────────────╢
│Цех                 │куб.м│    1500.0│   250.00│  375000.00│ 2.50│     9375.00║
├────────────────────┼─────┼──────────┼─────────┼───────────┼─────┼────────────╢
│ИТОГО               │     │    1500.0│   250.00│  375000.00│ 2.50│     9375.00║
╘════════════════════╧═════╧══════════╧═════════╧═══════════╧═════╧════════════╝

============================================================================
   Стоимость текущих ремонтов капитальных сооружений = 112.50 руб
============================================================================

)"));
  EXPECT_DOUBLE_EQ(gProject.summary.structuresDepreciation, 9375);
  EXPECT_DOUBLE_EQ(gProject.summary.structuresRepairCost, 112.5);
}

// The price column totals as a plain sum; only the last structure is
// followed by a separator.
TEST_F(Block6Test, TwoStructuresTotalEveryColumn) {
  AddStructure("Склад", 100, 10);
  AddStructure("Гараж", 200, 20);
  gProject.structuresDepreciationRate = 10;
  ASSERT_TRUE(CalcBlock(BlockId::Block6, kFile).ok());
  // The costs are 100 * 10 = 1000 and 200 * 20 = 4000. The total of 5000 is the sum of these
  // products; multiplying the column totals, 300 * 30, would give 9000. The repairs are again
  // 0.03%: 1.50.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║              АМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ               ║
╚══════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬─────┬──────────┬─────────┬───────────┬─────┬────────────╖
│    Наименование    │Измер│  Объем   │Стоимость│ Стоимость │Норма│   Сумма    ║
│     сооружения     │     │ (м.куб)  │ 1 куб.м │общая (руб)│аморт│амортиз(руб)║
├────────────────────┼─────┼──────────┼─────────┼───────────┼─────┼────────────╢
│Склад               │куб.м│     100.0│    10.00│    1000.00│10.00│      100.00║
│Гараж               │куб.м│     200.0│    20.00│    4000.00│10.00│      400.00║
├────────────────────┼─────┼──────────┼─────────┼───────────┼─────┼────────────╢
│ИТОГО               │     │     300.0│    30.00│    5000.00│10.00│      500.00║
╘════════════════════╧═════╧══════════╧═════════╧═══════════╧═════╧════════════╝

============================================================================
   Стоимость текущих ремонтов капитальных сооружений = 1.50 руб
============================================================================

)"));
  EXPECT_DOUBLE_EQ(gProject.summary.structuresDepreciation, 500);
  EXPECT_DOUBLE_EQ(gProject.summary.structuresRepairCost, 1.5);
}

namespace {
struct NormCase {
  Real rate;
  const char* row;
  Real depreciation;
};
}  // namespace

class Block6Norms : public Block6Test, public ::testing::WithParamInterface<NormCase> {};

// The repair cost does not depend on the norm; a norm too wide for its
// cell is cut with ">".
TEST_P(Block6Norms, NormShapesOnlyTheDepreciation) {
  AddStructure("Цех", 1500, 250);
  gProject.structuresDepreciationRate = GetParam().rate;
  ASSERT_TRUE(CalcBlock(BlockId::Block6, kFile).ok());
  EXPECT_EQ(FileLine(kFile, 10), GetParam().row);
  // The volume and price are the same in each case, so this line and the published 112.5 must not
  // move while the norm goes from 0 to 100.
  EXPECT_EQ(FileLine(kFile, 16), "   Стоимость текущих ремонтов капитальных сооружений = 112.50 руб");
  EXPECT_DOUBLE_EQ(gProject.summary.structuresDepreciation, GetParam().depreciation);
  EXPECT_DOUBLE_EQ(gProject.summary.structuresRepairCost, 112.5);
}

// A norm of 0 is a valid entry and gives zero depreciation, not a fault. At 100 the text "100.00"
// needs six characters in a cell of five, so it shows as "100.>", while the depreciation is still
// worked out from the full norm: 375000.
INSTANTIATE_TEST_SUITE_P(
    Calculation, Block6Norms,
    ::testing::Values(
        NormCase{0, "│Цех                 │куб.м│    1500.0│   250.00│  375000.00│ 0.00│        0.00║", 0},
        NormCase{100, "│Цех                 │куб.м│    1500.0│   250.00│  375000.00│100.>│   375000.00║", 375000}));

namespace {
// Without a structure the list stays empty, which is a fault in itself; a rate of -1 counts as not
// entered.
struct FaultCase {
  bool withStructure;
  Real rate;
  std::vector<std::string> messages;
};
}  // namespace

class Block6Faults : public Block6Test, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Block6Faults, LogEveryFaultAndKeepThePublishedValues) {
  if (GetParam().withStructure) AddStructure("Цех", 1500, 250);
  gProject.structuresDepreciationRate = GetParam().rate;
  // Two different markers, so that a cleared value, an overwritten one or a mix-up of the two
  // fields would show after the refused run.
  gProject.summary.structuresDepreciation = 7;
  gProject.summary.structuresRepairCost = 8;
  ASSERT_TRUE(CalcBlock(BlockId::Block6, kFile).ok());
  EXPECT_EQ(LoggedMessages(), GetParam().messages);
  EXPECT_EQ(FileBytes(kFile), "\r\n");
  EXPECT_EQ(gProject.summary.structuresDepreciation, 7);
  EXPECT_EQ(gProject.summary.structuresRepairCost, 8);
}

// The first case has both faults and fixes their order: the empty list is logged before the norm,
// and the first fault does not hide the second.
INSTANTIATE_TEST_SUITE_P(
    Validation, Block6Faults,
    ::testing::Values(FaultCase{false,
                                -1,
                                {"ОШИБКА!!! Блок 6. Массив строений пуст",
                                 "ОШИБКА!!! Блок 6. Норма амортизации сооружений не определена"}},
                      FaultCase{false, 2.5, {"ОШИБКА!!! Блок 6. Массив строений пуст"}},
                      FaultCase{true, -1, {"ОШИБКА!!! Блок 6. Норма амортизации сооружений не определена"}}));

// Amounts no Real can hold (only a damaged data file leads there) are a
// fault of the block: neither written nor published, whichever figure
// overflows.
TEST_F(Block6Test, AmountsBeyondAnyRealAreAFaultOfTheBlock) {
  struct Case {
    const char* name;
    void (*change)();
  };
  // The first product is 1e400, far beyond a double. In the second case each cost fits but two of
  // 1.7e308 do not add up. In the third, 100% of 1e307 would fit, yet the product 1e307 * 100
  // formed before the division by 100 does not.
  const Case cases[] = {
      {"cost of a structure", [] { AddStructure("Цех", 1e200, 1e200); }},
      {"sum of the costs",
       [] {
         AddStructure("Цех", 1.7e308, 1);
         AddStructure("Склад", 1.7e308, 1);
       }},
      {"depreciation of a structure",
       [] {
         AddStructure("Цех", 1e307, 1);
         gProject.structuresDepreciationRate = 100;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddStructure appends, so without the reset a later case would still hold the structures of
    // the earlier ones and overflow because of them. The norm is set before the change because the
    // last case replaces it with 100.
    ResetProjectData(gProject);
    gProject.structuresDepreciationRate = 2.5;
    c.change();
    gProject.summary.structuresDepreciation = 7;
    gProject.summary.structuresRepairCost = 8;
    ASSERT_TRUE(CalcBlock(BlockId::Block6, kFile).ok());
    EXPECT_EQ(LoggedMessages(),
              std::vector<std::string>{"ОШИБКА!!! Блок 6. Результаты расчета вне допустимого диапазона"});
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(gProject.summary.structuresDepreciation, 7);
    EXPECT_EQ(gProject.summary.structuresRepairCost, 8);
  }
}
