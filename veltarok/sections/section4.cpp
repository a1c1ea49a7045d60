/*
 * Runs the specialists form, which consists of the positions table and block 4. It has no single
 * values, so the form gets nullptr for its value window and the screen draws nothing but the
 * table. Viewing, editing, adding and deleting all go through the common flows with kTable.
 */
#include "veltarok/sections/section4.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
// The numbers follow the rule line, which begins at column 4: crossings after 2, 20 and 10 dashes
// fall on 6, 27 and 38. The salary is shown with two decimals.
const std::array<TableColumn<PositionRow>, 4> kColumns = {{
    {.column = 4, .field = RowNumber{}},
    {.column = 6, .prefix = "│"_cp, .field = &PositionRow::name},
    {.column = 27, .prefix = "│"_cp, .field = &PositionRow::headcount},
    {.column = 38, .prefix = "│"_cp, .field = &PositionRow::monthlySalary, .decimals = 2},
}};

const std::array<RecordField, 3> kFields = {{
    {.stored = &Stored("positions.name"), .hint = "Введите название должности"_cp},
    {.stored = &Stored("positions.headcount"), .hint = "человек"_cp},
    {.stored = &Stored("positions.monthlySalary"), .hint = "рублей"_cp},
}};

// A new position starts with one person and a salary of zero. The window's place and the editor's
// left and top are not set here, so the defaults of the description types decide them.
const TableDescription<PositionRow, kPositionCapacity> kTable = {
    .table = &gProject.positions,
    .count = &gProject.positionCount,
    .header = " №│ Название должности │Количество│Должностной оклад"_cp,
    .rule = "──┼────────────────────┼──────────┼───────────────────────────────────────"_cp,
    .countNoun = " должностей "_cp,
    .columns = kColumns,
    .question = "Введите номер должности?    "_cp,
    .editHintTail = "~ должности"_cp,
    .deleteHintTail = "~ должности ~0~ - отмена"_cp,
    .newRow = {"", 1, 0.0},
    .editor = {.right = 51, .bottom = 8, .fields = kFields},
};

constexpr std::array<FormItem, 6> kItems = {{
    {.text = "Просмотр таблицы должностей ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать должность"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить должность"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить должность"_cp, .action = FormAction::Run, .run = [] { RunTableDelete(kTable); }},
    CalculateItem(BlockId::Block4),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

// Six items fill the rows between 5 and 12; another item needs a lower bottom edge.
constexpr FormDescription kForm = {4, 5, 52, 12, kItems, DrawSpecialistsScreen, nullptr};
}  // namespace

void DrawSpecialistsScreen() {
  DrawSectionScreen("РАСЧЕТ ШТАТА ФОНДА ЗАРАБОТНОЙ ПЛАТЫ СПЕЦИАЛИСТОВ"_cp, [] { DrawTableWindow(kTable); });
}

void SpecialistsScreen() { RunForm(kForm); }

const TableDescription<PositionRow, kPositionCapacity>& PositionTable() { return kTable; }
