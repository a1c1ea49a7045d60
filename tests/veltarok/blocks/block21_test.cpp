/*
 * Runs block 2.1, the electricity estimate for equipment, and checks its table, its messages and
 * the electricityCost it stores. Equipment rows 1 to mainEquipmentCount are the standard ones the
 * block reads; rows after them, up to equipmentCount, are additional and must not affect the
 * result. A cost of 99 is put in place beforehand, so a test can tell a newly stored total from
 * one left untouched.
 */
#include "veltarok/blocks/block21.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block21.txt";

class Block21Test : public BlockFileTest {
 protected:
  // Runs after the base constructor has reset the project, so the 99 is still there when the test
  // body starts.
  void SetUp() override { gProject.summary.electricityCost = 99; }

  static void SetRow(int i, std::string_view name, int16 count, Real power, Real efficiency) {
    EquipmentRow& row = gProject.equipment[i];
    // The project holds names in CP866, one byte a character, so the name is converted before it
    // is stored.
    row.name = Utf8ToCp866(name);
    row.count = count;
    row.power = power;
    row.efficiency = efficiency;
  }
  // Two standard rows and one additional row, which this block ignores.
  static void SetExample() {
    SetRow(1, "Насос", 2, 10, 50);
    SetRow(2, "Вентилятор", 3, 4.5, 80);
    SetRow(3, "Дробилка", 7, 100, 90);
    gProject.mainEquipmentCount = 2;
    gProject.equipmentCount = 3;
    gProject.equipmentHoursPerYear = 6000;
    gProject.electricityPrice = 2;
  }
};

TEST_F(Block21Test, WorkedExampleWritesTheWholeEstimate) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block21, kFile).ok());
  // The pump row: 2 * 10 * 0.75 * 6000 / 50 = 1800.0, times the price of 2 gives 3600.00. The fan
  // row uses 759.375, printed as 759.4, but its cost of 1518.75 comes from the unrounded value.
  // The total count is 5, not 12, as the third row is left out.
  EXPECT_EQ(FileBytes(kFile), DosText(R"(
╔═════════════════════════════════════════════════════════════════════════════════════╗
║                               СМЕТА НА ЭЛЕКТРОЭНЕРГИЮ                               ║
╚═════════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬────┬──────┬────────┬─────┬────┬──────┬────────────┬────────────╖
│Наименование обор-ия│К-во│Мощность двигат│ КПД │Коэф│Число │  Годовой   │ Стоимость  ║
│                    │ шт │──────┬────────│     │загр│часов │   расход   │ эл/энергии ║
│                    │    │агрег.│ общая  │     │    │работы│эл/эн.(кВт) │  (рублей)  ║
├────────────────────┼────┼──────┼────────┼─────┼────┼──────┼────────────┼────────────╢
│Насос               │   2│ 10.00│   20.00│50.00│0.75│  6000│      1800.0│     3600.00║
│Вентилятор          │   3│  4.50│   13.50│80.00│0.75│  6000│       759.4│     1518.75║
├────────────────────┼────┼──────┼────────┼─────┼────┼──────┼────────────┼────────────╢
│ИТОГО:              │   5│      │        │     │0.75│  6000│      2559.4│     5118.75║
╘════════════════════╧════╧══════╧════════╧═════╧════╧══════╧════════════╧════════════╝

)"));
  EXPECT_TRUE(LoggedMessages().empty());
  EXPECT_DOUBLE_EQ(gProject.summary.electricityCost, 5118.75);
}

TEST_F(Block21Test, EveryStandardRowUpToCapacityIsListedWithItsNameCut) {
  for (int i = 1; i <= kEquipmentCapacity; ++i) SetRow(i, "Компрессор высокого давления", 1, 10, 50);
  // Must be cut to kEquipmentCapacity, 30 here, before any row is read, or the block would run
  // past the table.
  gProject.mainEquipmentCount = 40;  // a damaged record: only the table's rows count
  gProject.equipmentCount = 40;
  gProject.equipmentHoursPerYear = 6000;
  gProject.electricityPrice = 2;
  ASSERT_TRUE(CalcBlock(BlockId::Block21, kFile).ok());

  std::vector<std::string> lines = FileLines(kFile);
  // 14 lines of frame, headings and total plus 30 rows; row 1 is at index 10 and row 30 at index
  // 39.
  ASSERT_EQ(lines.size(), 44u);
  // The name column has 20 places: a longer name keeps its first 19 characters and ends in ">".
  const std::string row = "│Компрессор высокого>│   1│ 10.00│   10.00│50.00│0.75│  6000│       900.0│     1800.00║";
  EXPECT_EQ(lines[10], row);
  EXPECT_EQ(lines[39], row);
  EXPECT_EQ(lines[40], lines[9]);  // the separator under the last row
  EXPECT_EQ(lines[41], "│ИТОГО:              │  30│      │        │     │0.75│  6000│     27000.0│    54000.00║");
  EXPECT_DOUBLE_EQ(gProject.summary.electricityCost, 54000.0);
}

TEST_F(Block21Test, RefusedInputsLogInOrderAndPublishNothing) {
  const std::string prefix = "ОШИБКА!!! Блок 2.1. ";
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"fresh project",
       [] { ResetProjectData(gProject); },
       {prefix + "Массив оборудования пуст", prefix + "Цена 1кВт/ч не определена. ",
        prefix + "Годовое число часов работы не определено (считать блок1)"}},
      {"efficiency 0 in row 3",
       [] {
         // Raising the count makes row 3 a standard row; as an additional row its zero efficiency
         // would not be looked at.
         gProject.mainEquipmentCount = 3;
         SetRow(3, "Дробилка", 1, 5, 0);
       },
       {prefix + "У 3 оборудования КПД не должен = 0"}},
      {"result beyond any Real",
       [] { SetRow(1, "Насос", 2, 1e308, 50); },
       {prefix + "Результаты расчета вне допустимого диапазона"}},
      {"total beyond any Real",
       [] {
         // Each row is still in range: 1e304 * 0.75 * 6000 / 1 = 4.5e307, and its cost is 9e307.
         // The two costs add up to 1.8e308, just above the largest double of about 1.797e308, so
         // the sum needs a check of its own.
         SetRow(1, "Насос", 1, 1e304, 1);
         SetRow(2, "Вентилятор", 1, 1e304, 1);
       },
       {prefix + "Результаты расчета вне допустимого диапазона"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectData(gProject);
    SetExample();
    c.change();
    // Emptied after change(), so that the list compared below holds this run's messages alone.
    gProject.errorLog.errorCount = 0;
    gProject.summary.electricityCost = 99;
    ASSERT_TRUE(CalcBlock(BlockId::Block21, kFile).ok());
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(LoggedMessages(), c.messages);
    EXPECT_EQ(gProject.summary.electricityCost, 99);
  }
}

}  // namespace
