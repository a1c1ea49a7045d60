/*
 * Runs form 3.2: five values, the professions table and block 3.2. Two of the values come from
 * block 3.1, so that block is normally run first, though both can also be typed in. The
 * professions have one count and one kind of row, and the common table flows handle them without
 * functions of their own. The form, the flows and the row editor all work from the same kTable.
 */
#include "veltarok/sections/section32.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
// Shown for the two values that block 3.1 writes, for as long as they are undefined.
constexpr std::string_view kNotCalculated = "Не рассчитан"_cp;

// Items 1 and 4 are what block 3.1 writes; a typed value stands until it runs again.
constexpr std::array<ValueItem, 5> kValues = {{
    {.stored = &Stored("listStaffCoefficient"), .undefinedText = kNotCalculated},
    {.stored = &Stored("shiftsPerDay"), .unit = " смен"_cp, .hintUnit = "смен"_cp},
    {.stored = &Stored("shiftLength"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
    {.stored = &Stored("attendanceTimeFund"), .undefinedText = kNotCalculated},
    {.stored = &Stored("extraFundPercent"), .unit = " %", .hintUnit = "%"},
}};

constexpr ValueWindow kValueWindow = {56, 5, 74, 11, kValues};

// Each column starts on a crossing of the rule line, which begins at column 2. Two dashes put the
// first crossing at 4, twenty more put the next at 4+1+20 = 25, then seven at 33. Changing a width
// means moving every later column, the header and the rule together.
const std::array<TableColumn<ProfessionRow>, 9> kColumns = {{
    {.column = 2, .field = RowNumber{}},
    {.column = 4, .prefix = "│"_cp, .field = &ProfessionRow::name},
    {.column = 25, .prefix = "│"_cp, .field = &ProfessionRow::attendanceStaff},
    {.column = 33, .prefix = "│"_cp, .field = &ProfessionRow::grade},
    {.column = 40, .prefix = "│"_cp, .field = &ProfessionRow::tariffRate},
    {.column = 49, .prefix = "│"_cp, .field = &ProfessionRow::bonusPercent},
    {.column = 56, .prefix = "│"_cp, .field = &ProfessionRow::nightHours},
    {.column = 63, .prefix = "│"_cp, .field = &ProfessionRow::eveningHours},
    {.column = 70, .prefix = "│"_cp, .field = &ProfessionRow::extraPay},
}};

// Listed in the order of the table's columns after the row number, so the editor asks for them as
// they read from left to right. Its frame, rows 4 to 13, leaves exactly eight rows for these eight
// fields.
const std::array<RecordField, 8> kFields = {{
    {.stored = &Stored("professions.name"), .hint = "Введите название профессии"_cp},
    {.stored = &Stored("professions.attendanceStaff")},
    {.stored = &Stored("professions.grade")},
    {.stored = &Stored("professions.tariffRate"), .hint = "рублей"_cp},
    {.stored = &Stored("professions.bonusPercent"), .hint = "%"},
    {.stored = &Stored("professions.nightHours"), .hint = "часов"_cp},
    {.stored = &Stored("professions.eveningHours"), .hint = "часов"_cp},
    {.stored = &Stored("professions.extraPay"), .hint = "рублей"_cp},
}};

// One column further left and wider than the other tables.
const TableDescription<ProfessionRow, kProfessionCapacity> kTable = {
    .table = &gProject.professions,
    .count = &gProject.professionCount,
    .left = 1,
    .right = 78,
    .headerColumn = 2,
    .countColumn = 4,
    .header = " №│ Название профессии │Яв.штат│Разряд│Трф.став│Премия│Ноч.вр│Веч.вр│Доплата"_cp,
    .rule = "──┼────────────────────┼───────┼──────┼────────┼──────┼──────┼──────┼───────"_cp,
    .countNoun = " профессий "_cp,
    .columns = kColumns,
    .question = "Введите номер профессии?    "_cp,
    .editHintTail = "~ профессии"_cp,
    .deleteHintTail = "~ профессии ~0~ - отмена"_cp,
    .newRow = {},
    .editor = {.left = 4, .top = 4, .right = 58, .bottom = 13, .labelColumn = 6, .fields = kFields},
};

// The first five numbers are positions in kValues counted from 1; the table items need lambdas
// because an action takes no arguments.
constexpr std::array<FormItem, 11> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    EditValueItem(kValues, 3),
    EditValueItem(kValues, 4),
    EditValueItem(kValues, 5),
    {.text = "Просмотр таблицы профессий ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать профессию"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить профессию"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить профессию"_cp, .action = FormAction::Run, .run = [] { RunTableDelete(kTable); }},
    CalculateItem(BlockId::Block32),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

// Eleven items need rows 5 to 17, so the lower part of the menu shares rows with the professions
// window, which starts at row 15.
constexpr FormDescription kForm = {4, 5, 52, 17, kItems, DrawStaffingScreen, &kValueWindow};
}  // namespace

void DrawStaffingValues() { DrawValueWindow(kValueWindow); }

// Draws the table at its normal place, below the value window, whose last row is 11.
void DrawStaffingScreen() {
  DrawSectionScreen("РАСЧЕТ ЯВОЧНОГО И СПИСОЧНОГО СОСТАВА РАБОЧИХ"_cp, [] {
    DrawProfessionTable(kTable.normalTop);
    DrawStaffingValues();
  });
}

void DrawProfessionTable(int top) { DrawTableWindow(kTable, top); }

void EditProfession(int row) { RunRowEditor(kTable, row); }

void StaffingScreen() { RunForm(kForm); }

const FormDescription& StaffingForm() { return kForm; }

const TableDescription<ProfessionRow, kProfessionCapacity>& ProfessionTable() { return kTable; }
