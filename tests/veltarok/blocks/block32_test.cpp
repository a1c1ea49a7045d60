/*
 * Runs block 3.2, which turns the profession rows of gProject into list staff and the yearly pay
 * fund of the workers, and checks the three tables in block32.txt. Staff and pay are worked out
 * per profession, then summed into gProject.summary, and each row gets its listStaff back. The
 * block needs the coefficient and the attendance fund that block 3.1 publishes; the tests set them
 * by hand, so block 3.1 need not run first. Missing inputs leave one line end in the file and keep
 * the old results, whereas an overflow still writes the tables but logs an error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block32.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block32.txt";

using Block32Test = BlockFileTest;

// The count is raised before it is used as an index, so the first profession lands in row 1. There
// is no check against the size of the table. The reference points into gProject, which lets a
// caller fill in the pay fields afterwards.
ProfessionRow& AddProfession(std::string_view utf8Name, Real attendanceStaff) {
  ProfessionRow& row = gProject.professions[++gProject.professionCount];
  row.name = Utf8ToCp866(utf8Name);
  row.attendanceStaff = attendanceStaff;
  return row;
}

void SetInputs() {
  gProject.shiftsPerDay = 3;
  gProject.listStaffCoefficient = 1.5;
  gProject.shiftLength = 8;
  gProject.attendanceTimeFund = 220;
  gProject.extraFundPercent = 10;
}

// Two workers per shift × 3 shifts = 6 per day, and × 1.5 = 9 on the list. The rate 10 × 8 hours =
// 80 per shift, and × 220 days = 17600. The night and evening pay of 2600 is 500 × 10 × 0.4 + 300
// × 10 × 0.2.
void SetExample() {
  SetInputs();
  ProfessionRow& row = AddProfession("Дробильщик", 2);
  row.grade = 4;
  row.tariffRate = 10;
  row.nightHours = 500;
  row.eveningHours = 300;
  row.bonusPercent = 40;
  row.extraPay = 5;
}

// The fund of one worker × 9 gives 29160 × 9 = 262440; 15 percent of it, 39366, is added to reach
// 301806. The extra fund is 10 percent of that, 30180.60, and social insurance is 35.8 percent of
// both together, 331986.60, or 118851.20. In the first table the totals row prints its last two
// columns with three decimals, unlike the rows above it.
constexpr std::string_view kExampleFile = R"(
╔════════════════════════════════════════════════════════════════════╗
║                 ЯВОЧНЫЙ И СПИСОЧНЫЙ СОСТАВ РАБОЧИХ                 ║
╚════════════════════════════════════════════════════════════════════╝

┌────────────────────┬────────────┬────────────┬───────────┬─────────╖
│     Профессия      │Явочный штат│Явочный штат│Коэффициент│Списочный║
│                    │за смену,чел│за сутки,чел│списочного │ штат за ║
│                    │            │            │  состава  │сутки,чел║
├────────────────────┼────────────┼────────────┼───────────┼─────────╢
│Дробильщик          │        2.00│        6.00│       1.50│     9.00║
├────────────────────┼────────────┼────────────┼───────────┼─────────╢
│ИТОГО               │        2.00│        6.00│      1.500│    9.000║
╘════════════════════╧════════════╧════════════╧═══════════╧═════════╝

╔═══════════════════════════════════════════════════════════════════════════════════════╗
║                             ФОНД ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ                             ║
╚═══════════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬───┬─────┬──────┬─────┬────────┬───────┬───────┬────────┬─────────╖
│    Наименование    │раз│Тариф.ставка│Фонд │Тарифный│    Доплаты к зар.плате (руб)     ║
│     профессии      │ряд│─────┬──────│рабоч│  фонд  │───────┬───────┬────────┬─────────║
│                    │   │ час │смена │врем.│ (руб)  │ноч/веч│премия │ прочие │  всего  ║
├────────────────────┼───┼─────┼──────┼─────┼────────┼───────┼───────┼────────┼─────────╢
│Дробильщик          │  4│10.00│ 80.00│  220│17600.00│2600.00│7040.00│    5.00│  9645.00║
├────────────────────┼───┼─────┼──────┼─────┼────────┼───────┼───────┼────────┼─────────╢
│ИТОГО               │   │     │      │  220│17600.00│2600.00│7040.00│    5.00│  9645.00║
╘════════════════════╧═══╧═════╧══════╧═════╧════════╧═══════╧═══════╧════════╧═════════╝

╔═════════════════════════════════════════════════════════════════════════════════╗
║                               ПРОДОЛЖЕНИЕ ТАБЛИЦЫ                               ║
╚═════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬─────────────┬──────┬───────────────┬─────────┬─────────────╖
│    Наименование    │Основной фонд│Списоч│ Основной фонд │Районный │Плановый фонд║
│     профессии      │з/платы 1 раб│ штат │заработной плат│коэфф-нт │зар.пл.(руб) ║
├────────────────────┼─────────────┼──────┼───────────────┼─────────┼─────────────╢
│Дробильщик          │     29160.00│  9.00│      262440.00│ 39366.00│    301806.00║
├────────────────────┼─────────────┼──────┼───────────────┼─────────┼─────────────╢
│ИТОГО               │     29160.00│  9.00│      262440.00│ 39366.00│    301806.00║
╘════════════════════╧═════════════╧══════╧═══════════════╧═════════╧═════════════╝

Дополнительный фонд зарплаты = 30180.60 руб
Фонд социального страхования = 118851.20 руб

)";

TEST_F(Block32Test, ExampleWritesThreeTablesAndPublishesTheFunds) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), DosText(kExampleFile));
  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
  // Besides the summary, the block stores the list staff in the profession row itself, so a run
  // changes part of its own table.
  EXPECT_DOUBLE_EQ(gProject.professions[1].listStaff, 9.0);
  EXPECT_EQ(gProject.summary.workersHeadcount, 9);
  EXPECT_DOUBLE_EQ(gProject.summary.workersPayFund, 301806.0);
  EXPECT_DOUBLE_EQ(gProject.summary.workersExtraPayFund, 30180.6);
}

// Two professions: the sums run over both, the headcount is the integer
// part of the list staff, and a second run replaces every stored value.
TEST_F(Block32Test, SumsOverProfessionsTruncateTheHeadcountAndARerunReplacesAll) {
  SetInputs();
  gProject.shiftsPerDay = 1;
  gProject.listStaffCoefficient = 1;
  // The pay fields left unset add nothing, so one worker here costs 220 × 8 × 10 = 17600.
  ProfessionRow& first = AddProfession("Дробильщик", 6);
  first.tariffRate = 10;
  ProfessionRow& second = AddProfession("Машинист мельницы", 6.9);
  second.tariffRate = 12.5;
  second.bonusPercent = 20;
  second.eveningHours = 100;
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_DOUBLE_EQ(gProject.professions[1].listStaff, 6.0);
  EXPECT_DOUBLE_EQ(gProject.professions[2].listStaff, 6.9);
  // 6 + 6.9 = 12.9 loses its fraction; rounding would give 13.
  EXPECT_EQ(gProject.summary.workersHeadcount, 12);
  // 17600 * 6 and (22000 + 250 + 4450) * 6.9, each with 15 % on top.
  const Real pay = (17600.0 * 6 + 26700.0 * 6.9) * 1.15;
  EXPECT_NEAR(gProject.summary.workersPayFund, pay, 1e-6);
  EXPECT_NEAR(gProject.summary.workersExtraPayFund, pay * 0.1, 1e-6);

  // The new coefficient changes both rows: 6 × 2 = 12 and 2 × 2 = 4. The headcount must then be
  // 16; a run that added to the old 12 would give 28.
  gProject.professions[2].attendanceStaff = 2;
  gProject.listStaffCoefficient = 2;
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_DOUBLE_EQ(gProject.professions[1].listStaff, 12.0);
  EXPECT_DOUBLE_EQ(gProject.professions[2].listStaff, 4.0);
  EXPECT_EQ(gProject.summary.workersHeadcount, 16);
  EXPECT_NEAR(gProject.summary.workersPayFund, (17600.0 * 12 + 26700.0 * 4) * 1.15, 1e-6);
}

TEST_F(Block32Test, AHeadcountBeyondItsFieldIsHeldAtTheLimit) {
  SetInputs();
  // 1e12 × 3 × 1.5 = 4.5e12 does not fit an int32, so the headcount stops at the largest value
  // instead of wrapping.
  AddProfession("Дробильщик", 1e12);
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_EQ(gProject.summary.workersHeadcount, std::numeric_limits<int32>::max());
}

// Amounts of a data file that overflow a Real print as "-", never as "inf".
TEST_F(Block32Test, OverflowingAmountsPrintAsDashAndAreNotPublished) {
  SetExample();
  gProject.summary.workersPayFund = 1000;
  // The rate itself is still finite and prints cut to its column, but 1e308 × 8 for a shift is
  // past the largest Real. Everything computed from it turns into a dash, while the attendance
  // fund and the entered 5.00 still print.
  gProject.professions[1].tariffRate = 1e308;
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_EQ(FileLine(kFile, 25),
            "│Дробильщик          │  4│1000>│     -│  220│       -│      -│      -│    5.00│        -║");
  EXPECT_EQ(FileLine(kFile, 43), "Дополнительный фонд зарплаты = - руб");
  EXPECT_EQ(FileLine(kFile, 44), "Фонд социального страхования = - руб");
  // The range error is logged although the tables have been written, so here a full file does not
  // mean that the pay fund was published.
  EXPECT_EQ(LoggedMessages(),
            std::vector<std::string>{"ОШИБКА!!! Блок 3.2. Результаты расчета вне допустимого диапазона"});
  EXPECT_EQ(gProject.summary.workersPayFund, 1000.0);
}

// The markers differ from what the example would give, 9, 9, 301806 and 30180.6. Row 1 is written
// without raising professionCount, so in a project with no professions the table still counts as
// empty.
void KeepPreviousResults() {
  gProject.professions[1].listStaff = 7;
  gProject.summary.workersHeadcount = 5;
  gProject.summary.workersPayFund = 1000;
  gProject.summary.workersExtraPayFund = 100;
}

// Valid only after KeepPreviousResults and a refused run; the single line end shows that no table
// was started.
void ExpectPreviousResults() {
  EXPECT_EQ(FileBytes(kFile), "\r\n");
  EXPECT_EQ(gProject.professions[1].listStaff, 7.0);
  EXPECT_EQ(gProject.summary.workersHeadcount, 5);
  EXPECT_EQ(gProject.summary.workersPayFund, 1000.0);
  EXPECT_EQ(gProject.summary.workersExtraPayFund, 100.0);
}

TEST_F(Block32Test, NothingEnteredLogsEveryMissingValueInOrder) {
  KeepPreviousResults();
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  // The checks do not stop at the first missing value: one run reports all six, in this fixed
  // order.
  const std::vector<std::string> expected = {
      "ОШИБКА!!! Блок 3.2. Массив профессий пуст",
      "ОШИБКА!!! Блок 3.2. Коэффициент списочного состава не определен (считай блок 3.1.)",
      "ОШИБКА!!! Блок 3.2. Количество смен за сутки не определено",
      "ОШИБКА!!! Блок 3.2. Продолжительность смены не определена (см.блок 3.1.)",
      "ОШИБКА!!! Блок 3.2. Явочный фонд рабочего времени не определен",
      "ОШИБКА!!! Блок 3.2. Процент отчислений в дополнительный фонд не определен",
  };
  EXPECT_EQ(LoggedMessages(), expected);
  ExpectPreviousResults();
}

TEST_F(Block32Test, AMissingCoefficientAloneStopsTheBlock) {
  SetExample();
  KeepPreviousResults();
  // The other inputs stay valid, so the single message shows that this value is enough to refuse
  // the run.
  gProject.listStaffCoefficient = UNDEFINED_REAL;
  ASSERT_TRUE(CalcBlock(BlockId::Block32, kFile).ok());
  EXPECT_EQ(
      LoggedMessages(),
      std::vector<std::string>{"ОШИБКА!!! Блок 3.2. Коэффициент списочного состава не определен (считай блок 3.1.)"});
  ExpectPreviousResults();
}

}  // namespace
