/*
 * Gathers the numbers a user can enter on the section screens, with their limits and labels,
 * straight from the forms and tables that edit them. A value is identified by its place in the
 * project, which is how duplicates are found, data file lines looked up and labels matched. The
 * list reflects the rows in use at the time of the call, so it has to be built again after a table
 * grows or shrinks.
 */
#include "veltarok/sections/screen_inputs.h"

#include <algorithm>

#include "veltarok/blocks/published_values.h"
#include "veltarok/data/datafile.h"
#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/section1.h"
#include "veltarok/sections/section21.h"
#include "veltarok/sections/section211.h"
#include "veltarok/sections/section22.h"
#include "veltarok/sections/section31.h"
#include "veltarok/sections/section32.h"
#include "veltarok/sections/section4.h"
#include "veltarok/sections/section5.h"
#include "veltarok/sections/section6.h"
#include "veltarok/sections/section7.h"
#include "veltarok/sections/table_window.h"

namespace {
using InputList = std::vector<ScreenInput>;

// The forms that have a value window, in the order of the sections.
const FormDescription& (*const kValueForms[])() = {Section1Form, ElectricityForm, LightingForm,         FuelForm,
                                                   WorkTimeForm, StaffingForm,    EquipmentSectionForm, Section6Form,
                                                   Section7Form};

// The value a form's item edits; none for another kind of item.
const ValueItem* EditedValue(const FormDescription& form, const FormItem& item) {
  // Value numbers count from 1, so 0, the default of an item that edits nothing, is turned away
  // here.
  if (item.action != FormAction::EditValue || !form.values || item.value < 1 ||
      item.value > static_cast<int>(form.values->items.size()))
    return nullptr;
  return &form.values->items[static_cast<std::size_t>(item.value - 1)];
}

void AddFormInputs(const FormDescription& form, InputList& list) {
  // Values that are published are left out, even though a form has an item for them.
  for (const FormItem& item : form.items)
    if (const ValueItem* v = EditedValue(form, item); v && !IsPublished(gProject, NumberPlace(v->value)))
      list.push_back({.value = v->value, .input = v->input, .label = item.text});
}

// An editor's label is right-aligned by its blanks and ends in a colon.
std::string_view Trimmed(std::string_view label) {
  // "   Цена: " becomes "Цена": blanks go from the front, blanks and colons from the end. A label
  // of nothing else gives an empty text.
  std::size_t first = label.find_first_not_of(' ');
  std::size_t last = label.find_last_not_of(": ");
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {};
  return label.substr(first, last - first + 1);
}

template <typename Row, int Capacity>
void AddTableInputs(const TableDescription<Row, Capacity>& t, std::string_view rowName, InputList& list) {
  // Rows count from 1, and the clamp keeps a stored count beyond the capacity from leading outside
  // the table.
  for (int k = 1; k <= std::clamp<int>(*t.count, 0, Capacity); ++k)
    for (const RecordField<Row>& f : t.editor.fields) {
      BoundField bound = BindField(f.field, (*t.table)[k], k);
      // Text fields are skipped, and so are fields bound to no stored number.
      if (bound.text || (!bound.number.int16Value && !bound.number.int32Value && !bound.number.realValue)) continue;
      list.push_back({.value = bound.number, .input = f.input, .label = Trimmed(f.label), .table = rowName, .row = k});
    }
}

}  // namespace

std::vector<ScreenInput> ScreenInputs() {
  // The order of these calls matters: when several screens edit one value, the first to list it
  // gives its label and limits. The count of an equipment row, for one, is shared by the equipment
  // editors.
  InputList all;
  AddFormInputs(Section1Form(), all);
  AddFormInputs(ElectricityForm(), all);
  AddTableInputs(ElectricityEquipmentTable(), "Оборудование"_cp, all);
  AddFormInputs(LightingForm(), all);
  AddTableInputs(LampTable(), "Лампа"_cp, all);
  AddFormInputs(FuelForm(), all);
  AddFormInputs(WorkTimeForm(), all);
  AddTableInputs(WorkTimeEquipmentTable(), "Оборудование"_cp, all);
  AddFormInputs(StaffingForm(), all);
  AddTableInputs(ProfessionTable(), "Профессия"_cp, all);
  AddTableInputs(PositionTable(), "Должность"_cp, all);
  AddFormInputs(EquipmentSectionForm(), all);
  AddTableInputs(EquipmentCostTable(), "Оборудование"_cp, all);
  AddFormInputs(Section6Form(), all);
  AddTableInputs(StructureTable(), "Сооружение"_cp, all);

  InputList inputs;
  for (ScreenInput& input : all) {
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const ScreenInput& listed) { return NumberPlace(listed.value) == NumberPlace(input.value); }))
      continue;
    // Looked up only for the values that are kept, and needed before the sort below.
    input.dataFileLine = DataFileLine(NumberPlace(input.value));
    inputs.push_back(input);
  }
  // A stable sort keeps values with the same data file line in the order of the screens.
  std::stable_sort(inputs.begin(), inputs.end(),
                   [](const ScreenInput& a, const ScreenInput& b) { return a.dataFileLine < b.dataFileLine; });
  return inputs;
}

// Returns the label of the first form item that edits the place, or an empty text if there is
// none. Unlike ScreenInputs it does not pass over published values, and it does not search the
// tables.
std::string_view FieldLabel(const void* place) {
  for (const auto form : kValueForms)
    for (const FormItem& item : form().items)
      if (const ValueItem* v = EditedValue(form(), item); v && NumberPlace(v->value) == place) return item.text;
  return {};
}

bool OutOfRange(const ScreenInput& input, Real value) {
  // Row 0 marks a single value, which may be undefined. In a table row the same number is checked
  // against the limits like any other. Both limits belong to the range: with 0 to 100, 100 passes
  // and 100.5 does not.
  if (input.row == 0 && value == UNDEFINED_REAL) return false;
  return value < input.input.min || value > input.input.max;
}
