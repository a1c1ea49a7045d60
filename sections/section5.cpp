/*
 * Describes the equipment screen as data: two percentages in a value window, the equipment table
 * with its columns and record editor, and the menu that joins them. RunForm runs the menu, and the
 * shared table functions view, edit, add and delete rows through kTable. The descriptions point
 * into gProject, so they refer to the project's own values and not to copies.
 */
#include "sections/section5.h"

#include <array>
#include <string>

#include "blocks/block5.h"
#include "data/project.h"
#include "platform/cp866.h"
#include "sections/form.h"
#include "sections/table_window.h"

namespace {
constexpr std::string_view kPercentHint = "В пределах от 0 до 100 %"_cp;

// The first two menu items in kItems pick these by position, as values 1 and 2, so both lists must
// change together.
constexpr std::array<ValueItem, 2> kValues = {{
    {.value = &gProject.transportPercent, .unit = " %", .input = {7, 0, 100}, .hint = kPercentHint},
    {.value = &gProject.installationPercent, .unit = " %", .input = {7, 0, 100}, .hint = kPercentHint},
}};

constexpr ValueWindow kValueWindow = {56, 5, 74, 8, kValues};

// The prefix bars at columns 7, 35, 46 and 58 have the same spacing as the bars in the header and
// rule of kTable, which are their 4th, 32nd, 43rd and 55th characters. A column that is moved or
// widened needs the same change there.
const std::array<TableColumn<EquipmentRow>, 5> kColumns = {{
    {.column = 4, .field = RowNumber{}},
    {.column = 7, .prefix = "│"_cp, .field = &EquipmentRow::name, .additionalSuffix = " (доп)"_cp},
    {.column = 35, .prefix = "│"_cp, .field = &EquipmentRow::count},
    {.column = 46, .prefix = "│"_cp, .field = &EquipmentRow::price, .decimals = 2},
    {.column = 58, .prefix = "│"_cp, .field = &EquipmentRow::depreciationRate, .decimals = 2},
}};

// The labels are padded with blanks to one width of 18 characters, set by the longest, "Норма
// амортизации:", so they end at the same column.
const std::array<RecordField<EquipmentRow>, 4> kFields = {{
    {.label = "     Наименование:"_cp,
     .field = &EquipmentRow::name,
     .input = {21, 0, 0},
     .hint = "Введите тип оборудования"_cp},
    {.label = "       Количество:"_cp, .field = &EquipmentRow::count, .input = {5, 0, 9999}, .hint = "штук"_cp},
    {.label = "             Цена:"_cp,
     .field = &EquipmentRow::price,
     .decimals = 2,
     .input = {12, 0, 90100100},
     .hint = "рублей"_cp},
    // The norm's range hint has no unit: it ends in the blank before it.
    {.label = "Норма амортизации:"_cp, .field = &EquipmentRow::depreciationRate, .decimals = 2, .input = {6, 0, 99}},
}};

std::string EquipmentCountLine() {
  // The additional rows are what the standard ones leave over: with 12 rows, 9 of them standard,
  // the line gives 9 and 3.
  int additional = gProject.equipmentCount - gProject.mainEquipmentCount;
  return TableCountLine(gProject.mainEquipmentCount, " стандартных типов обрудования  и "_cp) +
         std::to_string(additional) + std::string(" дополнительных "_cp);
}

std::string EquipmentEditHint() { return std::string("В пределах от 1 до последнего типа оборудования"_cp); }

// The number offered for cancelling is the one deleteFloor points to in kTable: with 9 standard
// rows, 9 cancels and 10 is the first row that can be deleted.
std::string EquipmentDeleteHint() {
  return std::string("От первого до последнего дополнительного оборудования (желтогый цвет), ~"_cp) +
         std::to_string(gProject.mainEquipmentCount) + std::string("~ - отмена"_cp);
}

// Any row can be edited here; only the additional rows (after the standard
// ones, in yellow) can be deleted, and answering the last standard row cancels.
const TableDescription<EquipmentRow, kEquipmentCapacity> kTable = {
    .table = &gProject.equipment,
    .count = &gProject.equipmentCount,
    .header = " № │ Наименование оборудования │Количество│ Стоимость │ Норма амортизации"_cp,
    .rule = "───┼───────────────────────────┼──────────┼───────────┼───────────────────"_cp,
    .countLine = EquipmentCountLine,
    .columns = kColumns,
    .standardCount = &gProject.mainEquipmentCount,
    .question = "Введите номер оборудования?    "_cp,
    .editHint = EquipmentEditHint,
    .deleteHint = EquipmentDeleteHint,
    .deleteFloor = &gProject.mainEquipmentCount,
    .newRow = {"", 1, 0.0, 0.0, 0.0, 0.0, 0.0},
    .editor = {.right = 46, .bottom = 9, .fields = kFields},
};

// The lambdas capture nothing, so they convert to the plain actions stored here, and the array can
// be constexpr although kTable is not: the table is only used once an item runs.
constexpr std::array<FormItem, 8> kItems = {{
    {.text = "Процент отчислений на транспортировку"_cp, .action = FormAction::EditValue, .value = 1},
    {.text = "Процент отчислений на монтаж обор-ия"_cp, .action = FormAction::EditValue, .value = 2},
    {.text = "Просмотр таблицы оборудования ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать обрудование"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить дополнительное оборудование"_cp,
     .action = FormAction::Run,
     .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить дополнительное оборудование"_cp,
     .action = FormAction::Run,
     .run = [] { RunTableDelete(kTable); }},
    {.text = "Просчитать ..."_cp, .action = FormAction::Calculate, .blockFile = "block5.txt", .block = CalcBlock5},
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

// The value window must be passed along, because RunForm ignores EditValue items when the form has
// no values.
constexpr FormDescription kForm = {4, 5, 52, 14, kItems, DrawEquipmentScreen, &kValueWindow};
}  // namespace

void DrawEquipmentValues() { DrawValueWindow(kValueWindow); }

void DrawEquipmentTable(int top) { DrawTableWindow(kTable, top); }

void DrawEquipmentScreen() {
  // The table and the percentages are drawn from the callback because DrawSectionScreen fills the
  // background first and would otherwise paint over them.
  DrawSectionScreen("РАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ И РЕМОНТА ОБОРУДОВАНИЯ"_cp, [] {
    DrawTableWindow(kTable);
    DrawEquipmentValues();
  });
}

void EquipmentCostEditor(int row) {
  // The limit is the capacity and not equipmentCount, so a row that is not counted yet can be
  // edited too. Row 0 is refused because rows start at 1.
  if (row < 1 || row > kEquipmentCapacity) return;
  RunRecordEditor(kTable.editor, gProject.equipment[row], row);
}

void EquipmentSectionScreen() { RunForm(kForm); }
