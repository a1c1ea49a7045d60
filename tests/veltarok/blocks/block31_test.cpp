/*
 * Runs block 3.1, which works out the yearly balance of working time and the attendance staff of
 * the main workers, and checks the two tables it writes to block31.txt. Helpers fill gProject,
 * CalcBlock reads it, and the tests compare the file, the log and the two published values,
 * attendanceTimeFund and listStaffCoefficient. The staff table depends on the equipment rows and
 * on dskCalculation, the balance on the day and shift fields. When an input is refused, the call
 * still returns ok, the file holds a single line end and both published values stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/blocks/block31.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block31.txt";

using Block31Test = BlockFileTest;

// The file line of the table row that starts with this item text.
std::string RowOf(std::string_view utf8Item) {
  // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
  // first match wins, so the item text must be long enough to tell apart rows such as the two that
  // begin with "Количество".
  for (const std::string& line : FileLines(kFile))
    if (line.rfind("│" + std::string(utf8Item), 0) == 0) return line;
  // Text in place of an empty result makes a failed comparison name the row that was looked for.
  return "(no row " + std::string(utf8Item) + ")";
}

// Rows are numbered from 1. equipmentCount is left alone, so the caller must set it to match. The
// name is stored in CP866, while the expected rows are written in UTF-8.
void SetEquipment(int i, std::string_view utf8Name, int16 count, Real serviceNorm) {
  EquipmentRow& row = gProject.equipment[i];
  row.name = Utf8ToCp866(utf8Name);
  row.count = count;
  row.serviceNorm = serviceNorm;
}

// These values give 365 - (104 + 10) = 251 nominal days. Other absences are 3 percent of the days
// left after leave, 251 - 24 = 227, so 6.81 rounds to 7, and 251 - 24 - 7 = 220 attendance days
// remain. The hours of one worker are 220 × (8 - 1) = 1540.
void SetBalance() {
  ProjectData& p = gProject;
  p.daysInYear = 365;
  p.holidays = 10;
  p.daysOff = 104;
  p.leaveDays = 24;
  p.otherAbsencePercent = 3;
  p.shiftLength = 8;
  p.shiftDowntime = 1;
  p.dskCalculation = 1;
}

// The balance above; a row without a service norm is left out of the
// staff table, and a name longer than its column is cut.
void SetExample() {
  // The staff table follows equipmentCount, not mainEquipmentCount: the third row lies past the
  // main count of 2 and is still expected in the table.
  SetBalance();
  SetEquipment(1, "Дробилка", 3, 0.5);
  SetEquipment(2, "Мельница шаровая", 4, 0);
  SetEquipment(3, "Классификатор спиральный", 2, 0.25);
  gProject.mainEquipmentCount = 2;
  gProject.equipmentCount = 3;
}

// The working days of the enterprise exclude holidays but not days off, 365 - 10 = 355, and the
// coefficient is 355 / 220, shown as 1.61. The line break that opens the literal is the blank
// first line of the file.
constexpr std::string_view kBalanceTable = R"(
╔═══════════════════════════════════════════════════════════════════════════════════╗
║                          РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ                          ║
╚═══════════════════════════════════════════════════════════════════════════════════╝

┌────────────────────────────────────────────────────────────┬──────────┬───────────╖
│                        Наименование                        │Ед.измерен│Количество ║
├────────────────────────────────────────────────────────────┼──────────┼───────────╢
│Календарный фонд рабочего времени                           │      день│        365║
│Количество праздничных и выходных дней                      │      день│        114║
│Номинальное время                                           │      день│        251║
│Невыходы:                                                   │      день│         31║
│1. Очередные и дополнительные отпуска                       │          │         24║
│2. Прочие невыходы                                          │          │          7║
│Явочное время                                               │      день│        220║
│Количество дней работы предприятия                          │      дней│        355║
│Продолжительность смены                                     │       час│          8║
│Внутрисменные простои                                       │       час│          1║
│Среднее число часов работы одного среднесписочного рабочего │       час│       1540║
│Коэффициент списочного состава                              │          │       1.61║
╘════════════════════════════════════════════════════════════╧══════════╧═══════════╝
)";

// The line break at the start becomes the blank line between the two tables. The one at the end
// means that a rows literal must begin directly with its first row.
constexpr std::string_view kStaffTableHead = R"(
╔═══════════════════════════════════════════════════════════════════════════════╗
║                    РАСЧЕТ ЯВОЧНОГО ШТАТА ОСНОВНЫХ РАБОЧИХ                     ║
╚═══════════════════════════════════════════════════════════════════════════════╝

┌────────────────────┬───────┬──────┬───────┬────────┬────────┬─────────────────╖
│Наименование обор-ия│Единица│Кол-во│ Норма │Количество рабоч.│    Профессии    ║
│                    │измерен│      │обслуж.│────────┬────────│                 ║
│                    │       │      │       │расчетн.│принято │                 ║
├────────────────────┼───────┼──────┼───────┼────────┼────────┼─────────────────╢
)";

// Calculated staff is count × service norm: 3 × 0.5 = 1.5 and 2 × 0.25 = 0.5. Rounding is applied
// to the sum, 2.0; rounding row by row would accept 2 + 1 = 3. One duty worker then makes the
// total 3.
constexpr std::string_view kExampleStaffRows =
    R"(│Дробилка            │  шт.  │     3│  0.500│   1.500│        │                 ║
│Классификатор спира>│  шт.  │     2│  0.250│   0.500│        │                 ║
├────────────────────┼───────┼──────┼───────┼────────┼────────┼─────────────────╢
│Принято             │       │      │       │        │       2│                 ║
│Дежурные рабочие    │       │      │       │        │       1│                 ║
├────────────────────┼───────┼──────┼───────┼────────┼────────┼─────────────────╢
│ИТОГО               │       │      │       │        │       3│                 ║
╘════════════════════╧═══════╧══════╧═══════╧════════╧════════╧═════════════════╝

)";

// Duty workers are added even when no row calls for staff, so the total is 2 and not 0.
constexpr std::string_view kNoStaffRows =
    R"(│Принято             │       │      │       │        │       0│                 ║
│Дежурные рабочие    │       │      │       │        │       2│                 ║
├────────────────────┼───────┼──────┼───────┼────────┼────────┼─────────────────╢
│ИТОГО               │       │      │       │        │       2│                 ║
╘════════════════════╧═══════╧══════╧═══════╧════════╧════════╧═════════════════╝

)";

std::string ExpectedFile(std::string_view staffRows) {
  return DosText(std::string(kBalanceTable) + std::string(kStaffTableHead) + std::string(staffRows));
}

TEST_F(Block31Test, ExampleWritesBothTablesAndPublishesTheBalance) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), ExpectedFile(kExampleStaffRows));
  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
  EXPECT_EQ(gProject.attendanceTimeFund, 220);
  // The published coefficient is the full quotient, not the 1.61 printed in the table.
  EXPECT_DOUBLE_EQ(gProject.listStaffCoefficient, 355.0 / 220.0);
}

TEST_F(Block31Test, WithoutStaffedEquipmentTheStaffTableHasOnlyItsTotals) {
  SetBalance();
  gProject.dskCalculation = 0;
  SetEquipment(1, "Мельница шаровая", 4, 0);
  SetEquipment(2, "Грохот", 1, 0);
  gProject.equipmentCount = 2;
  ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), ExpectedFile(kNoStaffRows));
}

TEST_F(Block31Test, AcceptedStaffIsRoundedAndDutyWorkersFollowTheDskSwitch) {
  struct Case {
    std::vector<std::pair<int16, Real>> rows;  // count, serviceNorm
    int16 dsk;
    std::string accepted, duty, total;
  };
  // A switch of 1 gives one duty worker, while 0 and an undefined switch both give two. The
  // accepted number goes to the nearest integer, so 1 × 0.4 is accepted as 0.
  const Case cases[] = {
      {{{3, 0.5}, {2, 0.25}}, 1, "2", "1", "3"},
      {{{3, 0.5}, {2, 0.25}}, 0, "2", "2", "4"},
      {{{3, 0.5}, {2, 0.25}}, static_cast<int16>(UNDEFINED), "2", "2", "4"},
      {{{5, 0.5}}, 1, "3", "1", "4"},  // 2.5 rounds up
      {{{1, 0.4}}, 0, "0", "2", "2"},
  };
  for (const Case& c : cases) {
    // Later cases have fewer rows than earlier ones, so each starts from a reset project and fills
    // it again.
    ResetProjectData(gProject);
    SetBalance();
    gProject.dskCalculation = c.dsk;
    gProject.equipmentCount = static_cast<int16>(c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      SetEquipment(static_cast<int>(i) + 1, "Дробилка", c.rows[i].first, c.rows[i].second);
    ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
    // In the rows of totals the columns for unit, count, norm and calculated staff stay empty.
    const std::string blank = "│       │      │       │        │";
    const std::string rest = "│                 ║";
    // Aligns the number to the right in its 8 character column. The text must not be longer than
    // 8, because the subtraction is unsigned and would wrap.
    auto cell = [](const std::string& v) { return std::string(8 - v.size(), ' ') + v; };
    SCOPED_TRACE("dsk " + std::to_string(c.dsk) + ", total " + c.total);
    EXPECT_EQ(RowOf("Принято"), "│Принято             " + blank + cell(c.accepted) + rest);
    EXPECT_EQ(RowOf("Дежурные"), "│Дежурные рабочие    " + blank + cell(c.duty) + rest);
    EXPECT_EQ(RowOf("ИТОГО"), "│ИТОГО               " + blank + cell(c.total) + rest);
  }
}

TEST_F(Block31Test, AFullEquipmentTableKeepsEveryLine) {
  SetBalance();
  // Each row needs 1 × 1 = 1 worker, so 30 rows and the one duty worker of dskCalculation 1 make
  // the 31 expected below.
  for (int i = 1; i <= kEquipmentCapacity; ++i) SetEquipment(i, "Дробилка", 1, 1);
  gProject.equipmentCount = kEquipmentCapacity;
  ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
  std::vector<std::string> lines = FileLines(kFile);
  // 22 lines up to the staff table, 9 of its title and head, 30 rows, 6
  // lines of totals and borders, and the final empty line.
  ASSERT_EQ(lines.size(), 22u + 9u + 30u + 6u + 1u);
  EXPECT_EQ(RowOf("ИТОГО"), "│ИТОГО               │       │      │       │        │      31│                 ║");
  // The last entry is the empty line after the final line break, so the bottom border is the one
  // before it. A box character takes three bytes in UTF-8, hence the length 3.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 3), "╘");
}

TEST_F(Block31Test, ExtremeFieldValuesAreComputedWideWithoutWrapping) {
  ProjectData& p = gProject;
  // Nominal time is 32767 + 65536 = 98303. Other absences are (98303 + 32768) × 32767 / 100, where
  // the product 4294803457 is already too large for a signed 32-bit integer; the quotient rounds
  // to 42948035. That leaves 131071 - 42948035 = -42816964 days, and a negative fund is published
  // as it is.
  p.daysInYear = 32767;
  p.daysOff = -32768;
  p.holidays = -32768;
  p.leaveDays = -32768;
  p.otherAbsencePercent = 32767;
  p.shiftLength = 32767;
  p.shiftDowntime = -32768;
  SetEquipment(1, "Дробилка", 32767, 1e300);
  p.equipmentCount = 1;
  ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
  EXPECT_EQ(p.attendanceTimeFund, -42816964);
  EXPECT_DOUBLE_EQ(p.listStaffCoefficient, 65535.0 / -42816964.0);
  EXPECT_EQ(RowOf("Количество праздничных"),
            "│Количество праздничных и выходных дней                      │      день│     -65536║");
  EXPECT_EQ(RowOf("Номинальное время"),
            "│Номинальное время                                           │      день│      98303║");
  EXPECT_EQ(RowOf("2. Прочие невыходы"),
            "│2. Прочие невыходы                                          │          │   42948035║");
  // -42816964 × (32767 + 32768) = -2806009735740 needs 64 bits. The 11 character cell shows the
  // first ten characters and the cut mark.
  EXPECT_EQ(RowOf("Среднее число"),
            "│Среднее число часов работы одного среднесписочного рабочего │       час│-280600973>║");
}

TEST_F(Block31Test, NothingEnteredLogsEveryMissingValueInOrder) {
  gProject.attendanceTimeFund = 200;
  gProject.listStaffCoefficient = 1.7;
  ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
  // dskCalculation has no message here, since an undefined switch is accepted and handled like 0.
  const std::vector<std::string> expected = {
      "ОШИБКА!!! Блок 3.1. Массив оборудования пуст",
      "ОШИБКА!!! Блок 3.1. Количество дней в году не определено",
      "ОШИБКА!!! Блок 3.1. Количество праздничных дней не определено",
      "ОШИБКА!!! Блок 3.1. Количество выходных дней не определено",
      "ОШИБКА!!! Блок 3.1. Количество очередных отпусков не определено",
      "ОШИБКА!!! Блок 3.1. Количество невыходов не определено",
      "ОШИБКА!!! Блок 3.1. Продолжительность смены не определена",
      "ОШИБКА!!! Блок 3.1. Внутрисменные простои не определены",
  };
  EXPECT_EQ(LoggedMessages(), expected);
  EXPECT_EQ(FileBytes(kFile), "\r\n");
  EXPECT_EQ(gProject.attendanceTimeFund, 200);
  EXPECT_EQ(gProject.listStaffCoefficient, 1.7);
}

TEST_F(Block31Test, SingleFaultsLogOneMessageAndKeepThePreviousBalance) {
  struct Case {
    const char* what;
    void (*spoil)();
    std::string message;
  };
  // With no attendance days the coefficient would be 355 / 0, so the block stops before that
  // division. A negative equipment count gets the same message as an empty table.
  const Case cases[] = {
      {"days off undefined", [] { gProject.daysOff = static_cast<int16>(UNDEFINED); },
       "ОШИБКА!!! Блок 3.1. Количество выходных дней не определено"},
      // 365 - (104 + 10) = 251 nominal days, all of them leave.
      {"no attendance days",
       [] {
         gProject.leaveDays = 251;
         gProject.otherAbsencePercent = 0;
       },
       "ОШИБКА!!! Блок 3.1. Проверьте данные. Деление на ноль."},
      {"negative equipment count", [] { gProject.equipmentCount = -3; },
       "ОШИБКА!!! Блок 3.1. Массив оборудования пуст"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProjectData(gProject);
    SetExample();
    c.spoil();
    // Set after the reset and the spoiler. 200 and 1.7 differ from the 220 and 1.61 of the
    // example, so a balance published by mistake would show.
    gProject.attendanceTimeFund = 200;
    gProject.listStaffCoefficient = 1.7;
    ASSERT_TRUE(CalcBlock(BlockId::Block31, kFile).ok());
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{c.message});
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(gProject.attendanceTimeFund, 200);
    EXPECT_EQ(gProject.listStaffCoefficient, 1.7);
  }
}

}  // namespace
