/*
 * Runs the electricity form: two values, the standard equipment rows and block 2.1. Its table
 * description points at the shared equipment array but counts only the standard rows at its front.
 * Editing goes through the common table flow, while adding and deleting have their own functions
 * here, because they must also shift the additional rows and change both counts. The lighting form
 * opens from this menu and gets its lamp hours from the equipment hours edited here.
 */
#include "veltarok/sections/section21.h"

#include <array>
#include <string>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/equipment_table.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/section211.h"
#include "veltarok/sections/table_window.h"

namespace {
// The lamps burn as long as the equipment runs unless the user says
// otherwise on the lighting screen.
void CopyHoursToLamps() { gProject.lampHoursPerYear = gProject.equipmentHoursPerYear; }

constexpr std::array<ValueItem, 2> kValues = {{
    {.stored = &Stored("equipmentHoursPerYear"),
     .unit = " часов"_cp,
     .undefinedText = "Не рассчитано"_cp,
     .hintUnit = "часов"_cp,
     .afterEdit = CopyHoursToLamps},
    {.stored = &Stored("electricityPrice"), .unit = " руб"_cp, .hintUnit = "рублей"_cp},
}};

constexpr ValueWindow kValueWindow = {44, 5, 62, 8, kValues};

constexpr std::array<RecordField, 4> kEditorFields = {{
    kEquipmentNameField,
    kEquipmentCountField,
    {.stored = &Stored("equipment.power"), .hint = "кВт"_cp},
    {.stored = &Stored("equipment.efficiency"), .hint = "%"},
}};

constexpr RecordEditor kEditor = {
    .left = 3, .top = 4, .right = 40, .bottom = 9, .labelColumn = 5, .fields = kEditorFields};

// Column numbers must agree with the dashes of the table's header and rule. The rule begins at
// column 4, so its third crossing, after 3, 27 and 10 dashes, falls on 4+3+1+27+1+10 = 46 and the
// fourth, 8 dashes later, on 55.
constexpr std::array<TableColumn<EquipmentRow>, 5> kColumns = {{
    kEquipmentNumberColumn,
    kEquipmentNameColumn,
    kEquipmentCountColumn,
    {.column = 46, .prefix = "│"_cp, .field = &EquipmentRow::power},
    {.column = 55, .prefix = "│"_cp, .field = &EquipmentRow::efficiency},
}};

// Used by the table description and by the delete function's own question, so that both ask in the
// same place.
constexpr int kPromptRow = 12;

std::string StandardCountLine() {
  return std::string(" Расчитывается на "_cp) + std::to_string(HeldEquipmentCounts().standard) +
         std::string(" различных типов обрудования "_cp);
}

std::string EditHint() { return std::string(kEquipmentLastRowHint); }

// Only the standard rows are counted and listed. The window never grows:
// the flows redraw it where it stands and ask for the row below the menu.
const TableDescription<EquipmentRow, kEquipmentCapacity> kEquipmentTable = {
    .table = &gProject.equipment,
    .count = &gProject.mainEquipmentCount,
    .normalTop = 15,
    .enlargedTop = 15,
    .header = " № │ Наименование оборудования │Количество│Мощность│КПД"_cp,
    .rule = "───┼───────────────────────────┼──────────┼────────┼──────────────────────"_cp,
    .countLine = StandardCountLine,
    .columns = kColumns,
    .question = kEquipmentQuestion,
    .promptRow = kPromptRow,
    .editHint = EditHint,
    .newRow = {},
    .editor = kEditor,
};

// The new standard row goes right behind the last one; the additional rows
// move down to make room.
void AddStandardEquipment() {
  // Works on a local copy of the two counts; nothing is written back until the rows have been
  // moved.
  EquipmentCounts c = HeldEquipmentCounts();
  // Additional rows take up the same capacity, so the table can be full even with few standard
  // rows. The check also keeps index i + 1 below within kEquipmentCapacity.
  if (c.all >= kEquipmentCapacity) {
    ShowTableFullAlert();
    return;
  }
  // Runs from the end so that no row is overwritten before it has been moved. With 3 standard rows
  // of 5, row 5 goes to 6 and row 4 to 5, which frees row 4 for the new one.
  for (int i = c.all; i > c.standard; --i) gProject.equipment[i + 1] = gProject.equipment[i];
  ++c.standard;
  ++c.all;
  StoreEquipmentCounts(c);
  // After the shift this slot still holds a copy of the first additional row, so it is reset
  // before the editor shows it.
  gProject.equipment[c.standard] = EquipmentRow{};
  EquipmentEditor(c.standard);
}

// Every later row, additional ones included, moves up, so the additional
// rows keep their order behind the standard ones.
void DeleteStandardEquipment() {
  EquipmentCounts c = HeldEquipmentCounts();
  if (c.standard < 1) return;
  int k = AskRowNumber(kEquipmentQuestion, kPromptRow,
                       "В пределах от 1 до последнего типа оборудования, ~0~ - отмена"_cp, 0, c.standard);
  // Zero is the cancel answer, and rows count from 1.
  if (k < 1) return;
  // Runs upwards, each row taking the content of the next. Deleting row 2 with 3 standard rows of
  // 5 moves rows 3, 4 and 5 to 2, 3 and 4. The old row 5 is not cleared but lies behind the new
  // count of 4.
  for (int i = k; i < c.all; ++i) gProject.equipment[i] = gProject.equipment[i + 1];
  --c.standard;
  --c.all;
  StoreEquipmentCounts(c);
}

constexpr std::array<FormItem, 8> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    {.text = "Добавить оборудование"_cp, .action = FormAction::Run, .run = AddStandardEquipment},
    {.text = "Изменить оборудование"_cp, .action = FormAction::Run, .run = [] { RunTableEdit(kEquipmentTable); }},
    {.text = "Удалить оборудование"_cp, .action = FormAction::Run, .run = DeleteStandardEquipment},
    {.text = "Расчет стоимости освещения..."_cp, .action = FormAction::Run, .run = LightingScreen},
    CalculateItem(BlockId::Block21),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 5, 40, 14, kItems, DrawElectricityScreen, &kValueWindow};
}  // namespace

void DrawElectricityValues() { DrawValueWindow(kValueWindow); }

void DrawEquipmentWindow() { DrawTableWindow(kEquipmentTable); }

void DrawElectricityScreen() {
  DrawSectionScreen("РАСЧЕТ ЗАТРАТ НА ЭЛЕКТРО ЭНЕРГИЮ"_cp, [] {
    DrawElectricityValues();
    DrawEquipmentWindow();
  });
}

void EquipmentEditor(int k) { RunRowEditor(kEquipmentTable, k); }

void ElectricityScreen() { RunForm(kForm); }

const FormDescription& ElectricityForm() { return kForm; }

const TableDescription<EquipmentRow, kEquipmentCapacity>& ElectricityEquipmentTable() { return kEquipmentTable; }
