/*
 * Runs block 4, the yearly pay fund of the specialists, on the position rows of gProject and
 * checks block4.txt, the log, specialistsHeadcount and specialistsPayFund. For each post the block
 * takes headcount × monthly salary × 12, adds 15 percent and sums the rows. Bad data is reported
 * in the log while CalcBlock returns ok; a file that cannot be opened comes back as an error code
 * instead. In both cases the old pay fund stays in place.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block4.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block4.txt";

class Block4Test : public BlockFileTest {
 protected:
  void SetUp() override { ScriptReset(); }
};

// Appends after the current last row, counting from 1, and does not check the capacity, so a test
// must not add more than kPositionCapacity posts.
void AddPost(std::string_view utf8Name, int32 headcount, Real monthlySalary) {
  PositionRow& row = gProject.positions[++gProject.positionCount];
  row.name = Utf8ToCp866(utf8Name);
  row.headcount = headcount;
  row.monthlySalary = monthlySalary;
}

// Two posts; the second name is longer than its column.
void SetExample() {
  // 2 × 15000 × 12 = 360000, and 15 percent more, 54000, gives 414000. The second post gives
  // 264000 + 39600 = 303600, so the fund is 717600 for 3 people.
  AddPost("Главный инженер", 2, 15000);
  AddPost("Начальник смены участка", 1, 22000);
}

// The second name keeps its first 19 characters, and the cut mark fills the 20th place.
constexpr std::string_view kExampleFile = R"(
╔═══════════════════════════════════════════════════════════════════════════════╗
║                      ФОНД ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ                       ║
╚═══════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬──────┬─────────┬──────────────┬──────────┬───────────────╖
│    Наименование    │Кол-во│Месячный │ Годовой фонд │ Районный │ Основной фонд ║
│     должности      │      │  оклад  │заработн.платы│ коэфф-нт │зар.платы (руб)║
├────────────────────┼──────┼─────────┼──────────────┼──────────┼───────────────╢
│Главный инженер     │     2│ 15000.00│     360000.00│  54000.00│      414000.00║
│Начальник смены уча>│     1│ 22000.00│     264000.00│  39600.00│      303600.00║
├────────────────────┼──────┼─────────┼──────────────┼──────────┼───────────────╢
│ИТОГО               │     3│         │     624000.00│  93600.00│      717600.00║
╘════════════════════╧══════╧═════════╧══════════════╧══════════╧═══════════════╝

)";

TEST_F(Block4Test, ExampleWritesTheTableAndPublishesTheFund) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block4, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), DosText(kExampleFile));
  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
  EXPECT_EQ(gProject.summary.specialistsHeadcount, 3);
  EXPECT_DOUBLE_EQ(gProject.summary.specialistsPayFund, 717600.0);
}

TEST_F(Block4Test, AnUneditedPostCountsItsPersonAndNoPay) {
  SetExample();
  // An empty name and a zero salary are accepted: the headcount goes from 3 to 4 and the fund
  // stays at 717600.
  AddPost("", 1, 0);
  ASSERT_TRUE(CalcBlock(BlockId::Block4, kFile).ok());
  EXPECT_EQ(gProject.summary.specialistsHeadcount, 4);
  EXPECT_DOUBLE_EQ(gProject.summary.specialistsPayFund, 717600.0);
}

TEST_F(Block4Test, AHeadcountSumBeyondItsFieldIsHeldAtTheLimit) {
  // Two such rows already exceed an int32, so the sum has to be held at the limit and must not
  // wrap to a negative number. The zero salary keeps the pay at 0, so no amount overflows here.
  for (int i = 1; i <= kPositionCapacity; ++i) AddPost("Мастер", std::numeric_limits<int32>::max(), 0);
  ASSERT_TRUE(CalcBlock(BlockId::Block4, kFile).ok());
  EXPECT_EQ(gProject.summary.specialistsHeadcount, std::numeric_limits<int32>::max());
}

// Amounts of a data file that overflow a Real print as "-", never as "inf".
TEST_F(Block4Test, OverflowingAmountsPrintAsDashAndAreNotPublished) {
  gProject.summary.specialistsPayFund = 1000;
  // The salary is finite, but 2 × 1e308 is already past the largest Real.
  AddPost("Мастер", 2, 1e308);
  ASSERT_TRUE(CalcBlock(BlockId::Block4, kFile).ok());
  EXPECT_EQ(LoggedMessages(),
            std::vector<std::string>{"ОШИБКА!!! Блок 4. Результаты расчета вне допустимого диапазона"});
  EXPECT_EQ(gProject.summary.specialistsPayFund, 1000.0);
  // The entered salary prints cut to its column; the amounts computed from it print as dashes here
  // and in the totals, whose headcount is still 2.
  EXPECT_EQ(FileLine(kFile, 10), "│Мастер              │     2│10000000>│             -│         -│              -║");
  EXPECT_EQ(FileLine(kFile, 12), "│ИТОГО               │     2│         │             -│         -│              -║");
}

TEST_F(Block4Test, AnEmptyTableLogsOneMessageAndKeepsThePreviousResults) {
  gProject.summary.specialistsHeadcount = 5;
  gProject.summary.specialistsPayFund = 1000;
  ASSERT_TRUE(CalcBlock(BlockId::Block4, kFile).ok());
  // An empty table is refused, not treated as a fund of zero, so the earlier headcount and fund
  // survive.
  EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"ОШИБКА!!! Блок 4. Массив специалистов пуст"});
  EXPECT_EQ(FileBytes(kFile), "\r\n");
  EXPECT_EQ(gProject.summary.specialistsHeadcount, 5);
  EXPECT_EQ(gProject.summary.specialistsPayFund, 1000.0);
}

TEST_F(Block4Test, AFileThatCannotBeWrittenPublishesNothing) {
  SetExample();
  gProject.summary.specialistsHeadcount = 5;
  gProject.summary.specialistsPayFund = 1000;
  // The directory does not exist, so opening the file fails with ENOENT. The inputs are valid,
  // which shows that results are published only once the file has been written.
  EXPECT_EQ(CalcBlock(BlockId::Block4, "no-such-dir/block4.txt").code, ENOENT);
  EXPECT_EQ(gProject.summary.specialistsHeadcount, 5);
  EXPECT_EQ(gProject.summary.specialistsPayFund, 1000.0);
}

}  // namespace
