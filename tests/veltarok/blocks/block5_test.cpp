/*
 * Checks the equipment block by the file it writes, the messages it logs and the upkeep it
 * publishes in gProject.summary.equipmentCost. A test fills the global gProject, runs CalcBlock
 * and then reads the results back through the fixture's helpers. Refused input and overflowing
 * amounts still return ok: the log carries the fault, the file shrinks to one empty line and the
 * published value stays as it was. A file that cannot be opened is reported by the returned code
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block5.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block5.txt";

using Block5Test = BlockFileTest;

// Rows are filled from index 1, and a row takes no part until the caller makes equipmentCount
// cover it. Names are converted because the project keeps CP866, one byte per letter, while the
// literals here are UTF-8.
void SetRow(int i, std::string_view utf8Name, int16 count, Real price, Real rate) {
  EquipmentRow& row = gProject.equipment[i];
  row.name = Utf8ToCp866(utf8Name);
  row.count = count;
  row.price = price;
  row.depreciationRate = rate;
}

// A unit of row 1 costs 100000 + 10% + 5% = 115000, so two cost 230000; row 2 costs 46000.
// Depreciation is 27600 + 4600 = 32200, repairs are 1.5 times that, 48300, and the upkeep is their
// sum, 80500.
void SetExample() {
  gProject.transportPercent = 10;
  gProject.installationPercent = 5;
  SetRow(1, "Дробилка", 2, 100000, 12);
  SetRow(2, "Грохот", 1, 40000, 10);
  gProject.equipmentCount = 2;
}

}  // namespace

// The additional row (Грохот) takes part exactly like the standard one.
TEST_F(Block5Test, ExampleWritesTheWholeFileAndPublishesTheUpkeep) {
  SetExample();
  gProject.mainEquipmentCount = 1;
  ASSERT_TRUE(CalcBlock(BlockId::Block5, kFile).ok());
  EXPECT_EQ(LoggedMessages(), std::vector<std::string>{});
  // The comparison is byte for byte, so cell widths and blank lines count too. The line break that
  // opens the raw string stands for the empty first line of the file.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔═════════════════════════════════════════════════════════════════════════════════╗
║                        РАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ                        ║
╚═════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬────┬─────────┬─────────┬─────────┬──────────┬──────────────╖
│    Наименование    │К-во│ Полная первонач.ст-сть единицы оборуд  │  Стоимость   ║
│    оборудования    │    │─────────┬─────────┬─────────┬──────────│ оборудован.  ║
│                    │    │стоимость│ расходы │стоимость│стоимость │    (руб)     ║
│                    │    │приобрет │ трансп. │ монтажа │  полная  │              ║
├────────────────────┼────┼─────────┼─────────┼─────────┼──────────┼──────────────╢
│Дробилка            │   2│   100000│ 10000.00│  5000.00│ 115000.00│     230000.00║
│Грохот              │   1│    40000│  4000.00│  2000.00│  46000.00│      46000.00║
├────────────────────┼────┼─────────┼─────────┼─────────┼──────────┼──────────────╢
│ИТОГО               │   3│   140000│ 14000.00│  7000.00│ 161000.00│     276000.00║
╘════════════════════╧════╧═════════╧═════════╧═════════╧══════════╧══════════════╝

┌──────────────────────────────┬──────┬───────────┬─────┬──────────╖
│  Наименование оборудования   │Кол-во│ Стоимость │Норма│Амортизац.║
│                              │      │оборудован.│аморт│отчисления║
├──────────────────────────────┼──────┼───────────┼─────┼──────────╢
│Дробилка                      │     2│  230000.00│12.00│  27600.00║
│Грохот                        │     1│   46000.00│10.00│   4600.00║
├──────────────────────────────┼──────┼───────────┼─────┼──────────╢
│ИТОГО                         │     3│  276000.00│     │  32200.00║
╘══════════════════════════════╧══════╧═══════════╧═════╧══════════╝

============================================================================
   Стоимость текущих ремонтов оборудования = 48300.00 руб
============================================================================

╔══════════════════════════════════════════════════════════════════╗
║            СМЕТА РАСХОДОВ НА СОДЕРЖАНИЕ ОБОРУДОВАНИЯ             ║
╚══════════════════════════════════════════════════════════════════╝

┌──────────────────────────────────────────────────┬───────────────╖
│               Наименование статей                │  Сумма (руб)  ║
├──────────────────────────────────────────────────┼───────────────╢
│1. Годовая сумма амортизации оборудования         │       32200.00║
│2. Стоимость текущих ремонтов оборудования        │       48300.00║
├──────────────────────────────────────────────────┼───────────────╢
│ИТОГО                                             │       80500.00║
╘══════════════════════════════════════════════════╧═══════════════╝


)"));
  EXPECT_DOUBLE_EQ(gProject.summary.equipmentCost, 80500);
}

namespace {
// The three numbers replace those of SetExample, and messages is the whole expected log in order.
// A percentage of -1 counts as not entered, while 0 is valid.
struct FaultCase {
  int16 equipmentCount;
  Real transportPercent;
  Real installationPercent;
  std::vector<std::string> messages;
};
}  // namespace

class Block5Faults : public Block5Test, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Block5Faults, LogEveryFaultInOrderAndWriteOnlyTheEmptyLine) {
  SetExample();
  gProject.equipmentCount = GetParam().equipmentCount;
  gProject.transportPercent = GetParam().transportPercent;
  gProject.installationPercent = GetParam().installationPercent;
  // A marker the example cannot produce: finding 123 afterwards shows that the refused run neither
  // overwrote nor cleared the earlier result.
  gProject.summary.equipmentCost = 123;
  ASSERT_TRUE(CalcBlock(BlockId::Block5, kFile).ok());
  EXPECT_EQ(LoggedMessages(), GetParam().messages);
  EXPECT_EQ(FileBytes(kFile), "\r\n");
  EXPECT_EQ(gProject.summary.equipmentCost, 123);
}

// The first case breaks all three inputs at once, which fixes the message order and shows that
// checking goes on after a fault. The last two pair -1 with 0 to tell an undefined percentage from
// a zero one.
INSTANTIATE_TEST_SUITE_P(
    Validation, Block5Faults,
    ::testing::Values(FaultCase{0,
                                -1,
                                -1,
                                {"ОШИБКА!!! Блок 5. Массив оборудования пуст",
                                 "ОШИБКА!!! Блок 5. Процент отчислений на транспортировку не определен",
                                 "ОШИБКА!!! Блок 5. Процент отчислений на монтаж не определен"}},
                      FaultCase{0, 10, 5, {"ОШИБКА!!! Блок 5. Массив оборудования пуст"}},
                      FaultCase{2, -1, 0, {"ОШИБКА!!! Блок 5. Процент отчислений на транспортировку не определен"}},
                      FaultCase{2, 0, -1, {"ОШИБКА!!! Блок 5. Процент отчислений на монтаж не определен"}}));

// The price cell has no decimals and shows 1001, but the calculation goes on with 1000.6: 10% of
// it is 100.06, and 2.5 times that is 250.15. A rounded price carried on would give 100.10 and
// 250.25.
TEST_F(Block5Test, FractionalPriceIsRoundedOnlyInItsOwnCell) {
  gProject.transportPercent = 0;
  gProject.installationPercent = 0;
  SetRow(1, "Насос", 1, 1000.6, 10);
  gProject.equipmentCount = 1;
  ASSERT_TRUE(CalcBlock(BlockId::Block5, kFile).ok());
  EXPECT_EQ(FileLine(kFile, 12), "│Насос               │   1│     1001│     0.00│     0.00│   1000.60│       1000.60║");
  EXPECT_EQ(FileLine(kFile, 21), "│Насос                         │     1│    1000.60│10.00│    100.06║");
  EXPECT_NEAR(gProject.summary.equipmentCost, 250.15, 1e-9);
}

// Thirty rows of 9999 units pass 16 bits; the total is cut to its column,
// never wrapped round to a negative number.
TEST_F(Block5Test, FullTableTotalsCountsWide) {
  gProject.transportPercent = 0;
  gProject.installationPercent = 0;
  for (int i = 1; i <= kEquipmentCapacity; ++i) SetRow(i, "Станок", 9999, 1, 0);
  gProject.equipmentCount = kEquipmentCapacity;
  ASSERT_TRUE(CalcBlock(BlockId::Block5, kFile).ok());
  const int n = kEquipmentCapacity;
  // Each row stands in both tables, so the totals move down by n and by 2n lines. The count is 30
  // * 9999 = 299970: the four-character cell here keeps three digits and a '>', while the
  // six-character cell of the second table holds it whole.
  EXPECT_EQ(FileLine(kFile, n + 13),
            "│ИТОГО               │299>│       30│     0.00│     0.00│     30.00│     299970.00║");
  EXPECT_EQ(FileLine(kFile, 2 * n + 21), "│ИТОГО                         │299970│  299970.00│     │      0.00║");
  std::string file = FileBytes(kFile);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2 * n + 41);
}

// Amounts no Real can hold (only a damaged data file leads there) are a
// fault of the block: neither written nor published, whichever figure
// overflows - a row's, a sum's, or the repairs after the tables.
TEST_F(Block5Test, AmountsBeyondAnyRealAreAFaultOfTheBlock) {
  struct Case {
    const char* name;
    void (*change)();
  };
  // A double ends near 1.8e308. Transport alone takes the first case to 2e308, and the second adds
  // two costs of 1e308. In the last two the final figures would fit; what overflows is the product
  // formed before the division by 100: 1.15e307 * 100, and 1.7e306 * 150 for the repairs.
  const Case cases[] = {
      {"full cost of a unit",
       [] {
         gProject.transportPercent = 100;
         SetRow(1, "Пресс", 2, 1e308, 10);
       }},
      {"sum of the rows",
       [] {
         gProject.transportPercent = 0;
         gProject.installationPercent = 0;
         SetRow(1, "Пресс", 1, 1e308, 0);
         SetRow(2, "Грохот", 1, 1e308, 0);
       }},
      {"depreciation of a row", [] { SetRow(1, "Пресс", 1, 1e307, 100); }},
      {"repairs of the total depreciation",
       [] {
         gProject.transportPercent = 0;
         gProject.installationPercent = 0;
         SetRow(1, "Пресс", 1, 1.7e308, 1);
         SetRow(2, "Грохот", 0, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases change the global project, so each starts from a reset one. The change must follow
    // SetExample, which would otherwise overwrite it.
    ResetProjectData(gProject);
    SetExample();
    c.change();
    gProject.summary.equipmentCost = 123;
    ASSERT_TRUE(CalcBlock(BlockId::Block5, kFile).ok());
    EXPECT_EQ(LoggedMessages(),
              std::vector<std::string>{"ОШИБКА!!! Блок 5. Результаты расчета вне допустимого диапазона"});
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(gProject.summary.equipmentCost, 123);
  }
}

// The input is valid, so the missing directory is the one obstacle. The upkeep may be published
// only once the file is written; publishing first would leave 80500 in place of 123.
TEST_F(Block5Test, UnwritableFilePublishesNothing) {
  SetExample();
  gProject.summary.equipmentCost = 123;
  ScriptReset();
  EXPECT_EQ(CalcBlock(BlockId::Block5, "no_such_dir/block5.txt").code, ENOENT);
  EXPECT_EQ(gProject.summary.equipmentCost, 123);
}
