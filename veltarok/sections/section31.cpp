/*
 * Runs form 3.1: eight values, the whole equipment table and block 3.1. The table is the array
 * that the electricity screen edits, but here the standard and additional rows are both listed,
 * with the service norm in place of power and efficiency. Adding and deleting touch only the
 * additional rows, so the boundary between the two kinds, held in the equipment counts, decides
 * which row numbers the hints offer.
 */
#include "veltarok/sections/section31.h"

#include <array>
#include <string>

#include "platform/dos/cp866.h"
#include "ui/input.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/equipment_table.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/table_window.h"

namespace {
// The first two values are also on the section 1 form and the shift length is on form 3.2. They
// share one stored value, so a change here shows there too.
constexpr std::array<ValueItem, 8> kValues = {{
    {.stored = &Stored("daysInYear"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("holidays"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("daysOff"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("leaveDays"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("otherAbsencePercent"), .unit = " %", .hintUnit = "%"},
    {.stored = &Stored("shiftLength"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
    {.stored = &Stored("shiftDowntime"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
    // Undefined reads as "Есть" although block 3.1 takes only exactly 1 as yes.
    {.stored = &Stored("dskCalculation"),
     .undefinedText = "Есть"_cp,
     .zeroText = "Нет"_cp,
     .nonZeroText = "Есть"_cp,
     .hint = "~1~ - Есть ~0~ - Нет"_cp},
}};

constexpr ValueWindow kValueWindow = {56, 5, 74, 14, kValues};

std::string EquipmentEditHint() { return RangeHintText(1, HeldEquipmentCounts().all, "типа оборудования"_cp); }

// Built at the time of asking, because adding or deleting on either equipment screen moves the
// bounds. With 3 standard rows of 5 in all, it offers 4 to 5, while the edit hint offers 1 to 5.
std::string EquipmentDeleteHint() {
  EquipmentCounts c = HeldEquipmentCounts();
  return RangeHintText(c.standard + 1, c.all,
                       AdditionalEquipmentCancelHint("дополнительного оборудования (желтый цвет), ~"_cp));
}

// A service norm of zero is a real setting: it means that no staff is calculated for the row, and
// the table says so in words instead of showing 0.000. The editor's hint for the field names the
// same rule.
constexpr std::array<TableColumn<EquipmentRow>, 4> kColumns = {{
    kEquipmentNumberColumn,
    kEquipmentNameColumn,
    kEquipmentCountColumn,
    {.column = 46,
     .prefix = "│"_cp,
     .field = &EquipmentRow::serviceNorm,
     .decimals = 3,
     .zeroText = "штат не расчитывается"_cp},
}};

// Name and count use the same field definitions as the electricity screen's editor, so a standard
// row is entered alike in both places.
constexpr std::array<RecordField, 3> kFields = {{
    kEquipmentNameField,
    kEquipmentCountField,
    {.stored = &Stored("equipment.serviceNorm"), .hint = ", ~0~-не расчитывать штат"_cp},
}};

// Standard rows are only renamed and recounted here: the delete flow
// starts after them, and a new row is appended after the additional ones.
const TableDescription<EquipmentRow, kEquipmentCapacity> kTable = WithAdditionalRows({
    .header = " № │ Наименование оборудования │Количество│Норма обслуживания"_cp,
    .rule = "───┼───────────────────────────┼──────────┼───────────────────────────────"_cp,
    .columns = kColumns,
    .editHint = EquipmentEditHint,
    .deleteHint = EquipmentDeleteHint,
    .newRow = {},
    .editor = {.left = 4, .top = 4, .right = 41, .bottom = 9, .labelColumn = 6, .fields = kFields},
});

constexpr std::array<FormItem, 14> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    EditValueItem(kValues, 3),
    EditValueItem(kValues, 4),
    EditValueItem(kValues, 5),
    EditValueItem(kValues, 6),
    EditValueItem(kValues, 7),
    EditValueItem(kValues, 8),
    {.text = "Просмотр таблицы оборудования ->"_cp, .action = FormAction::Run, .run = [] { RunTableView(kTable); }},
    {.text = "Редактировать обрудование"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kTable); }},
    {.text = "Добавить дополнительное оборудование"_cp, .action = FormAction::Run, .run = [] { RunTableAdd(kTable); }},
    {.text = "Удалить дополнительное оборудование"_cp,
     .action = FormAction::Run,
     .run = [] { RunTableDelete(kTable); }},
    CalculateItem(BlockId::Block31),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

// With fourteen items the frame runs from row 5 to row 20 and so reaches into the rows of the
// equipment window, which starts at row 15 on this form.
constexpr FormDescription kForm = {4, 5, 52, 20, kItems, DrawWorkTimeScreen, &kValueWindow};
}  // namespace

void DrawWorkTimeValues() { DrawValueWindow(kValueWindow); }

void DrawWorkTimeScreen() {
  DrawSectionScreen("РАСЧЕТ БАЛАНСА РАБОЧЕГО ВРЕМЕНИ, ЯВОЧНОГО СОСТАВА РАБОЧИХ В СМЕНУ"_cp, [] {
    DrawEquipmentStaffTable(kTable.normalTop);
    DrawWorkTimeValues();
  });
}

// The top row is a parameter because the same window stands lower on the form than in the table
// flows.
void DrawEquipmentStaffTable(int top) { DrawTableWindow(kTable, top); }

void EditEquipmentStaff(int row) { RunRowEditor(kTable, row); }

void WorkTimeScreen() { RunForm(kForm); }

const FormDescription& WorkTimeForm() { return kForm; }

const TableDescription<EquipmentRow, kEquipmentCapacity>& WorkTimeEquipmentTable() { return kTable; }
