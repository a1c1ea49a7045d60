/*
 * Describes the equipment cost form as constant data and hands it to the shared form, table and
 * value window code. Two percentages are edited in place beside the menu, while the view, edit,
 * add and delete items run the common table flows on one table description. The accessors at the
 * end give outside code the same form and table objects.
 */
#include "veltarok/sections/section5.h"

#include <array>
#include <string>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/equipment_table.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
constexpr std::string_view kPercentHint = "В пределах от 0 до 100 %"_cp;

// A filled hint replaces the range hint while the value is edited; the limits themselves come from
// the stored value's field, so the two have to agree.
constexpr std::array<ValueItem, 2> kValues = {{
    {.stored = &Stored("transportPercent"), .unit = " %", .hint = kPercentHint},
    {.stored = &Stored("installationPercent"), .unit = " %", .hint = kPercentHint},
}};

constexpr ValueWindow kValueWindow = {56, 5, 74, 8, kValues};

// A cell ends just before the next column: the price gets columns 46 to 57, a bar and 11
// characters. The header and rule have their bars in the same places, so widths change in all
// three together.
constexpr std::array<TableColumn<EquipmentRow>, 5> kColumns = {{
    kEquipmentNumberColumn,
    kEquipmentNameColumn,
    kEquipmentCountColumn,
    {.column = 46, .prefix = "│"_cp, .field = &EquipmentRow::price, .decimals = 2},
    {.column = 58, .prefix = "│"_cp, .field = &EquipmentRow::depreciationRate, .decimals = 2},
}};

constexpr std::array<RecordField, 4> kFields = {{
    kEquipmentNameField,
    kEquipmentCountField,
    {.stored = &Stored("equipment.price"), .hint = "рублей"_cp},
    // The norm's range hint has no unit: it ends in the blank before it.
    {.stored = &Stored("equipment.depreciationRate")},
}};

std::string EquipmentEditHint() { return std::string(kEquipmentLastRowHint); }

std::string EquipmentDeleteHint() {
  return AdditionalEquipmentCancelHint("От первого до последнего дополнительного оборудования (желтогый цвет), ~"_cp);
}

// Any row can be edited here, standard or additional.
const TableDescription<EquipmentRow, kEquipmentCapacity> kTable = WithAdditionalRows({
    .header = " № │ Наименование оборудования │Количество│ Стоимость │ Норма амортизации"_cp,
    .rule = "───┼───────────────────────────┼──────────┼───────────┼───────────────────"_cp,
    .columns = kColumns,
    .editHint = EquipmentEditHint,
    .deleteHint = EquipmentDeleteHint,
    .newRow = {"", 1, 0.0, 0.0, 0.0, 0.0, 0.0},
    .editor = {.right = 46, .bottom = 9, .fields = kFields},
});

// The two value items come first and in the order of kValues, because value n is drawn on row n
// below the window's top, beside its item. The run lambdas capture nothing and reach kTable when
// the item is chosen.
constexpr std::array<FormItem, 8> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    {.text = "Просмотр таблицы оборудования ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать обрудование"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить дополнительное оборудование"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить дополнительное оборудование"_cp,
     .action = FormAction::Run,
     .run = [] { RunTableDelete(kTable); }},
    CalculateItem(BlockId::Block5),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {4, 5, 52, 14, kItems, DrawEquipmentScreen, &kValueWindow};
}  // namespace

void DrawEquipmentValues() { DrawValueWindow(kValueWindow); }

void DrawEquipmentScreen() {
  DrawSectionScreen("РАСЧЕТ АМОРТИЗАЦИОННЫХ ОТЧИСЛЕНИЙ И РЕМОНТА ОБОРУДОВАНИЯ"_cp, [] {
    DrawTableWindow(kTable);
    DrawEquipmentValues();
  });
}

void EquipmentSectionScreen() { RunForm(kForm); }

const FormDescription& EquipmentSectionForm() { return kForm; }

const TableDescription<EquipmentRow, kEquipmentCapacity>& EquipmentCostTable() { return kTable; }
