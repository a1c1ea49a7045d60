/*
 * Sets up the capital structures form: one depreciation percentage edited in place, and a table of
 * structures that the shared flows view, edit, add to and delete from. kTable points straight at
 * the rows and the count in gProject, so those flows change the project's data directly. The form
 * description ties the menu items, the screen drawing and the value window together.
 */
#include "veltarok/sections/section6.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
constexpr std::array<ValueItem, 1> kValues = {{
    {.stored = &Stored("structuresDepreciationRate"), .unit = " %", .hint = "В пределах от 0 до 100 %"_cp},
}};

constexpr ValueWindow kValueWindow = {56, 5, 74, 7, kValues};

// The name cell covers columns 6 to 26, a bar and 20 characters; a longer name is cut there, as
// the volume starts at 27.
const std::array<TableColumn<StructureRow>, 4> kColumns = {{
    {.column = 4, .field = RowNumber{}},
    {.column = 6, .prefix = "│"_cp, .field = &StructureRow::name},
    {.column = 27, .prefix = "│"_cp, .field = &StructureRow::volume, .decimals = 1},
    {.column = 38, .prefix = "│"_cp, .field = &StructureRow::pricePerCubicMetre, .decimals = 2},
}};

const std::array<RecordField, 3> kFields = {{
    {.stored = &Stored("structures.name"), .hint = "Введите название сооружения"_cp},
    {.stored = &Stored("structures.volume"), .hint = "куб.м"_cp},
    {.stored = &Stored("structures.pricePerCubicMetre"), .hint = "руб"_cp},
}};

// No delete floor is set, so the delete prompt takes 0 to n, where 0 cancels and row 1 can go too.
// The editor keeps the default top of 4, so its three fields take rows 5 to 7 above the frame on
// row 8.
const TableDescription<StructureRow, kStructureCapacity> kTable = {
    .table = &gProject.structures,
    .count = &gProject.structureCount,
    .header = " №│ Название сооружения│  Объем   │ Стоимость 1 куб.м"_cp,
    .rule = "──┼────────────────────┼──────────┼───────────────────────────────────────"_cp,
    .countNoun = " сооружений "_cp,
    .columns = kColumns,
    .question = "Введите номер сооружения?    "_cp,
    .editHintTail = "~ сооружения "_cp,
    .deleteHintTail = "~ сооружения ~0~ - отмена"_cp,
    .newRow = {"", 0.0, 0.0},
    .editor = {.right = 52, .bottom = 8, .fields = kFields},
};

constexpr std::array<FormItem, 7> kItems = {{
    EditValueItem(kValues, 1),
    {.text = "Просмотр таблицы сооружений ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать сооружение"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить сооружение"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить сооружение"_cp, .action = FormAction::Run, .run = [] { RunTableDelete(kTable); }},
    CalculateItem(BlockId::Block6),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {4, 5, 52, 13, kItems, DrawSection6Screen, &kValueWindow};
}  // namespace

void DrawSection6Values() { DrawValueWindow(kValueWindow); }

// Neither window covers the other: the values take rows 5 to 7 and the table rows 15 to 23.
void DrawSection6Screen() {
  DrawSectionScreen("АМОРТИЗАЦИОННЫЕ ОТЧИСЛЕНИЯ КАПИТАЛЬНЫХ СООРУЖЕНИЙ"_cp, [] {
    DrawSection6Values();
    DrawTableWindow(kTable);
  });
}

void RunSection6Form() { RunForm(kForm); }

const FormDescription& Section6Form() { return kForm; }

const TableDescription<StructureRow, kStructureCapacity>& StructureTable() { return kTable; }
