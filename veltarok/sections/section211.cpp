/*
 * Runs the lighting form: two values, the lamp table and block 2.1.1. Every table action, from
 * viewing to deleting, goes through the common flows with kLampTable as their only description,
 * since all lamp rows are of one kind and one count covers them. The screen draws the values first
 * and the lamp window after them.
 */
#include "veltarok/sections/section211.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
// The lamp hours have a second writer: editing the equipment hours on the electricity screen
// copies them over this value. If 4000 is entered here and 6000 there afterwards, the lamps are
// left with 6000.
constexpr std::array<ValueItem, 2> kValues = {{
    {.stored = &Stored("lampEfficiency"), .unit = " %", .hintUnit = "%"},
    {.stored = &Stored("lampHoursPerYear"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
}};

constexpr ValueWindow kValueWindow = {56, 6, 72, 9, kValues};

constexpr std::array<RecordField, 2> kEditorFields = {{
    {.stored = &Stored("lamps.count"), .hint = "шт."_cp},
    {.stored = &Stored("lamps.power"), .hint = "кВт"_cp},
}};

constexpr RecordEditor kEditor = {
    .left = 4, .top = 4, .right = 29, .bottom = 7, .labelEnd = ": ", .fields = kEditorFields};

// Lamps have no name of their own: each is called by its row number.
constexpr std::array<TableColumn<LampRow>, 4> kColumns = {{
    {.column = 4, .field = RowNumber{}},
    {.column = 6, .prefix = "│ Лампа - "_cp, .field = RowNumber{}},
    {.column = 27, .prefix = "│   "_cp, .field = &LampRow::count},
    {.column = 38, .prefix = "│   "_cp, .field = &LampRow::power},
}};

// The count line and hints are given as text pieces, not as functions as in the equipment table,
// because the lamp count alone sets their numbers. A new lamp row starts with count and power at
// zero.
constexpr TableDescription<LampRow, kLampCapacity> kLampTable = {
    .table = &gProject.lamps,
    .count = &gProject.lampCount,
    .header = " №│    Наименование    │Количество│ Мощность, кВт"_cp,
    .rule = "──┼────────────────────┼──────────┼───────────────────────────────────────"_cp,
    .countNoun = " видов ламп "_cp,
    .columns = kColumns,
    .question = "Введите номер лампы?    "_cp,
    .editHintTail = "~ лампы "_cp,
    .deleteHintTail = "~ лампы ~0~ - отмена"_cp,
    .newRow = {.count = 0, .power = 0.0},
    .editor = kEditor,
};

// A form item's action takes no arguments, so each table item wraps its flow in a lambda that
// names kLampTable.
constexpr std::array<FormItem, 8> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    {.text = "Просмотр таблицы ламп ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kLampTable); }},
    {.text = "Редактировать лампы"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kLampTable); }},
    {.text = "Добавить лампы"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kLampTable); }},
    {.text = "Удалить лампы"_cp, .action = FormAction::Run, .run = [] { RunTableDelete(kLampTable); }},
    CalculateItem(BlockId::Block211),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 6, 52, 15, kItems, DrawLightingScreen, &kValueWindow};
}  // namespace

void DrawLightingValues() { DrawValueWindow(kValueWindow); }

void DrawLampWindow() { DrawTableWindow(kLampTable); }

void DrawLightingScreen() {
  DrawSectionScreen("РАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"_cp, [] {
    DrawLightingValues();
    DrawLampWindow();
  });
}

void LampEditor(int k) { RunRowEditor(kLampTable, k); }

void LightingScreen() { RunForm(kForm); }

const FormDescription& LightingForm() { return kForm; }

const TableDescription<LampRow, kLampCapacity>& LampTable() { return kLampTable; }
