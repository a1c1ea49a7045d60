/*
 * Checks the block that turns the section summary into three tables: shop expenses, cost price and
 * the technical and economic figures. The tests write gProject.summary directly instead of running
 * the blocks that would fill it, then run CalcBlock and compare lines of the file or the log. The
 * total of the first table becomes an item of the second, and the total of the second returns in
 * the third, so one changed input can move figures in all of them. Undefined values and zero
 * counts stop the block, which then leaves one empty line.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block7.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block7.txt";

using Block7Test = BlockFileTest;

// 20 workers and 5 specialists with pay funds of 2000000 and 500000.
void SetExample() {
  // All thirteen inputs the block asks for are set here, because a single undefined one would stop
  // it. The tests overwrite single fields afterwards, so this has to run first. Fuel is 0, which
  // is a valid value and leaves raw materials as the first cost item.
  SectionSummary& s = gProject.summary;
  s.annualOutput = 10000;
  s.rawMaterialCost = 1000000;
  s.fuelCost = 0;
  s.electricityCost = 300000;
  s.workersPayFund = 2000000;
  s.workersExtraPayFund = 200000;
  s.equipmentCost = 80500;
  s.specialistsPayFund = 500000;
  s.structuresDepreciation = 9375;
  s.structuresRepairCost = 112.5;
  s.lightingCost = 5000;
  s.workersHeadcount = 20;
  s.specialistsHeadcount = 5;
}

}  // namespace

// One social-insurance rate throughout: the items of each table add up to
// its total. Pay per worker is the workers' fund alone; months are twelve.
TEST_F(Block7Test, ExampleWritesTheThreeTables) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  EXPECT_EQ(LoggedMessages(), std::vector<std::string>{});
  // Social insurance is 35.8% in both tables: 179000 on 500000, and 787600 on the workers' 2000000
  // + 200000. Shop expenses add up to 1093487.50 and enter the cost price as item 7, giving
  // 5461587.50, or 546.16 for each of 10000 tonnes. Average pay is 2500000 / 25 = 100000 for
  // everyone and 2000000 / 20 = 100000 for workers; the extra fund of 200000 is left out, or the
  // workers' figure would be 110000.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔════════════════════════════════════════════════════════════════════╗
║                       СМЕТА ЦЕХОВЫХ РАСХОДОВ                       ║
╚════════════════════════════════════════════════════════════════════╝

┌──────────────────────────────────────────────────┬─────────────────╖
│           Наименование статей расходов           │   Сумма (руб)   ║
├──────────────────────────────────────────────────┼─────────────────╢
│Фонд заработной платы служащих                    │       500000.000║
│Отчисления на социальное страхование служащих     │       179000.000║
│Годовая сумма амортизации капитальных сооружений  │         9375.000║
│Стоимость текущих ремонтов капитальных сооружений │          112.500║
│Охрана труда                                      │       400000.000║
│Освещение                                         │         5000.000║
├──────────────────────────────────────────────────┼─────────────────╢
│ИТОГО                                             │      1093487.500║
╘══════════════════════════════════════════════════╧═════════════════╝

╔═══════════════════════════════════════════════════════════════════════════════════════╗
║                            РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ                             ║
╚═══════════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────────────────────────┬───────────┬─────────────┬────────┬───────────╖
│          Наименование статей           │  Годовой  │    Затраты (руб)     │ Структура ║
│                                        │объем прод.│─────────────┬────────│себестоимос║
│                                        │           │на весь объем│на един.│           ║
├────────────────────────────────────────┼───────────┼─────────────┼────────┼───────────╢
│1. Сырье и материалы                    │   10000.00│   1000000.00│  100.00│      18.31║
│2.Энергия                               │   10000.00│    300000.00│   30.00│       5.49║
│3.Основная з/плата рабочих              │   10000.00│   2000000.00│  200.00│      36.62║
│4.Дополнительный фонд з/платы рабочих   │   10000.00│    200000.00│   20.00│       3.66║
│5.Отчисления на соц.страхование рабочих │   10000.00│    787600.00│   78.76│      14.42║
│6.Расходы на оборудование               │   10000.00│     80500.00│    8.05│       1.47║
│7.Цеховые расходы                       │   10000.00│   1093487.50│  109.35│      20.02║
├────────────────────────────────────────┼───────────┼─────────────┼────────┼───────────╢
│ИТОГО                                   │   10000.00│   5461587.50│  546.16│     100.00║
╘════════════════════════════════════════╧═══════════╧═════════════╧════════╧═══════════╝

╔══════════════════════════════════════════════════════════════════════╗
║                  ТЕХНИКО - ЭКОНОМИЧЕСКИЕ ПОКАЗАТЕЛИ                  ║
╚══════════════════════════════════════════════════════════════════════╝

┌─────────────────────────────────────────────┬───────────┬────────────╖
│          Наименование показателей           │ Измерение │  Значение  ║
├─────────────────────────────────────────────┼───────────┼────────────╢
│Годовой объем продукции                      │   тонна   │    10000.00║
│Численность общая                            │    чел    │          25║
│       -рабочих                              │    чел    │          20║
│       -специалистов                         │    чел    │           5║
│Производительность труда одного работающего  │   т/чел   │      400.00║
│       в том числе одного рабочего           │   т/чел   │      500.00║
│Средняя зарплата одного работающего в год    │    руб    │   100000.00║
│       в том числе одного рабочего           │    руб    │   100000.00║
│Среднемесячная зарплата одного работающего   │    руб    │     8333.33║
│       в том числе одного рабочего           │    руб    │     8333.33║
│Себестоимость продукции                      │    руб    │  5461587.50║
│Затраты на единицу продукции                 │    руб    │      546.16║
╘═════════════════════════════════════════════╧═══════════╧════════════╝

)"));
}

// A negative cost (only a data file holds one) is not shown, so it is not
// counted either: the items still add up to the total.
TEST_F(Block7Test, LightingNotAboveZeroDropsTheLightingRow) {
  // Zero and a negative cost must give the same table. The total is 1093487.50 - 5000 = 1088487.50
  // in both; counting the negative value would give 1083487.50.
  for (Real lighting : {0.0, -5000.0}) {
    SCOPED_TRACE(lighting);
    // The project is global, so the second pass starts from a reset one rather than from what the
    // first left behind.
    ResetProjectData(gProject);
    SetExample();
    gProject.summary.lightingCost = lighting;
    ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
    EXPECT_EQ(FileLine(kFile, 13), "│Охрана труда                                      │       400000.000║");
    EXPECT_EQ(FileLine(kFile, 14), "├──────────────────────────────────────────────────┼─────────────────╢");
    // With the lighting row gone, the separator, the total and the bottom border each stand one
    // line higher than in the example.
    EXPECT_EQ(FileLine(kFile, 15), "│ИТОГО                                             │      1088487.500║");
    EXPECT_EQ(FileLine(kFile, 16), "╘══════════════════════════════════════════════════╧═════════════════╝");
  }
}

namespace {
struct FirstItemCase {
  Real fuelCost;
  Real rawMaterialCost;
  const char* line28;
  const char* line29;
};
}  // namespace

class Block7FirstItem : public Block7Test, public ::testing::WithParamInterface<FirstItemCase> {};

// Fuel replaces raw materials in the first item row, unless both are spent:
// then each has its row.
TEST_P(Block7FirstItem, ShowsRawMaterialsAndFuelAsSpent) {
  SetExample();
  gProject.summary.fuelCost = GetParam().fuelCost;
  gProject.summary.rawMaterialCost = GetParam().rawMaterialCost;
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  EXPECT_EQ(FileLine(kFile, 28), GetParam().line28);
  EXPECT_EQ(FileLine(kFile, 29), GetParam().line29);
}

INSTANTIATE_TEST_SUITE_P(
    CostPrice, Block7FirstItem,
    ::testing::Values(
        FirstItemCase{250000, 0,
                      "│1.Топливо                               │   10000.00│    250000.00│   25.00│       5.31║",
                      "│2.Энергия                               │   10000.00│    300000.00│   30.00│       6.37║"},
        FirstItemCase{250000, 1000000,
                      "│1. Сырье и материалы                    │   10000.00│   1000000.00│  100.00│      17.51║",
                      "│1.Топливо                               │   10000.00│    250000.00│   25.00│       4.38║"}));

TEST_F(Block7Test, ZeroCostPriceShowsNoShares) {
  SectionSummary& s = gProject.summary;
  s.annualOutput = 10000;
  // Zero is a defined value, so the block runs, but the cost price it would divide by to get the
  // shares is 0. The output and the headcounts stay above zero because those would stop the block.
  s.rawMaterialCost = s.fuelCost = s.electricityCost = s.workersPayFund = s.workersExtraPayFund = 0;
  s.equipmentCost = s.specialistsPayFund = s.structuresDepreciation = s.structuresRepairCost = s.lightingCost = 0;
  s.workersHeadcount = 20;
  s.specialistsHeadcount = 5;
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  EXPECT_EQ(FileLine(kFile, 27),
            "│1. Сырье и материалы                    │   10000.00│         0.00│    0.00│          -║");
  EXPECT_EQ(FileLine(kFile, 35),
            "│ИТОГО                                   │   10000.00│         0.00│    0.00│          -║");
  // The file is converted back to UTF-8 and searched as a whole, so a bad figure in any of the
  // three tables is found, not just one in the lines compared above.
  std::string file = Cp866ToUtf8(FileBytes(kFile));
  EXPECT_EQ(file.find("Inf"), std::string::npos);
  EXPECT_EQ(file.find("NaN"), std::string::npos);
}

// Values a data file may hold: headcounts whose sum passes 32 bits, an
// output so small that the cost per unit overflows.
TEST_F(Block7Test, ExtremeValuesNeitherOverflowNorPrintInf) {
  SetExample();
  // 1e-320 is above zero, so it passes the check on the output, but a cost of millions divided by
  // it is beyond a double. Unlike an overflow in the equipment and structures blocks, this does
  // not stop the block: the tables are still written.
  gProject.summary.annualOutput = 1e-320;
  gProject.summary.workersHeadcount = std::numeric_limits<int32>::max();
  gProject.summary.specialistsHeadcount = std::numeric_limits<int32>::max();
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  // 2147483647 + 2147483647 = 4294967294, which a signed 32-bit sum would wrap to -2. The total
  // has to be formed in a wider type.
  EXPECT_EQ(FileLine(kFile, 47), "│Численность общая                            │    чел    │  4294967294║");
  std::string file = Cp866ToUtf8(FileBytes(kFile));
  EXPECT_EQ(file.find("Inf"), std::string::npos);
  EXPECT_EQ(file.find("NaN"), std::string::npos);
}

TEST_F(Block7Test, FreshProjectLogsEveryUndefinedValueInOrder) {
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  // The values of the shop expenses table are checked first, then those of the cost price, then
  // the headcounts. The workers' pay fund is logged once although later figures need it too. An
  // undefined output or headcount adds no message about being zero here.
  const std::vector<std::string> expected = {
      "ОШИБКА!!! Блок 7. Фонд зарплаты служащих не определен",
      "ОШИБКА!!! Блок 7. Сумма аморт.отчисл. капитальных сооружений не определена",
      "ОШИБКА!!! Блок 7. Стоимость текущих ремонтов капитальных сооружений не определена",
      "ОШИБКА!!! Блок 7. Годовой фонд зарплаты рабочих не определе",
      "ОШИБКА!!! Блок 7. Расходы на освещение не определены",
      "ОШИБКА!!! Блок 7. Годовой объем продукции не определен",
      "ОШИБКА!!! Блок 7. Затраты на сырье и материалы не определены",
      "ОШИБКА!!! Блок 7. Затраты на топливо не определены",
      "ОШИБКА!!! Блок 7. Расходы на электроэнергию не определены",
      "ОШИБКА!!! Блок 7. Дополнительный фонд зарплаты рабочих не определен",
      "ОШИБКА!!! Блок 7. Расходы на оборудование не определены",
      "ОШИБКА!!! Блок 7. Численность рабочих не определена",
      "ОШИБКА!!! Блок 7. Численность специалистов не определена"};
  EXPECT_EQ(LoggedMessages(), expected);
  EXPECT_EQ(FileBytes(kFile), "\r\n");
}

namespace {
// These three values serve as divisors for the cost per unit, the output per head and the average
// pay, which is why zero is refused for them while a zero cost is accepted.
struct CountCase {
  Real annualOutput;
  int32 workers;
  int32 specialists;
  std::vector<std::string> messages;
};
}  // namespace

class Block7Counts : public Block7Test, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Block7Counts, ZeroOrUndefinedCountsStopTheBlock) {
  SetExample();
  gProject.summary.annualOutput = GetParam().annualOutput;
  gProject.summary.workersHeadcount = GetParam().workers;
  gProject.summary.specialistsHeadcount = GetParam().specialists;
  // The call still returns ok, as the refusal is a matter of the input and not of writing the
  // file; the log and the single empty line are what show it.
  ASSERT_TRUE(CalcBlock(BlockId::Block7, kFile).ok());
  EXPECT_EQ(LoggedMessages(), GetParam().messages);
  EXPECT_EQ(FileBytes(kFile), "\r\n");
}

// Two zero headcounts log the same text twice, while zero workers beside 5 specialists log it
// once: the second message belongs to a check that 5 specialists satisfy. Valid workers with
// undefined specialists log just the undefined value.
INSTANTIATE_TEST_SUITE_P(
    Validation, Block7Counts,
    ::testing::Values(CountCase{0, 20, 5, {"ОШИБКА!!! Блок 7. Годовой объем продукции не должен быть нулевым"}},
                      CountCase{10000,
                                0,
                                0,
                                {"ОШИБКА!!! Блок 7. Численность рабочих не должна быть нулевой",
                                 "ОШИБКА!!! Блок 7. Численность рабочих не должна быть нулевой"}},
                      CountCase{10000, 0, 5, {"ОШИБКА!!! Блок 7. Численность рабочих не должна быть нулевой"}},
                      CountCase{10000,
                                UNDEFINED,
                                1,
                                {"ОШИБКА!!! Блок 7. Численность рабочих не определена",
                                 "ОШИБКА!!! Блок 7. Численность рабочих не должна быть нулевой"}},
                      CountCase{10000, 20, UNDEFINED, {"ОШИБКА!!! Блок 7. Численность специалистов не определена"}}));
