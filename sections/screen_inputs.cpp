/*
 * Builds one list of the numbers a user can type in on the section screens, taken from form and
 * table descriptions. The sources are walked in a fixed order, a value reached more than once
 * keeps its first entry, and the rest are sorted by their line in the data file. OutOfRange then
 * tests an entry against the limits of its own input field.
 */
#include "sections/screen_inputs.h"

#include <algorithm>

#include "data/datafile.h"
#include "platform/cp866.h"
#include "sections/form.h"
#include "sections/section1.h"
#include "sections/section21.h"
#include "sections/section211.h"
#include "sections/section22.h"
#include "sections/section31.h"
#include "sections/section32.h"
#include "sections/section4.h"
#include "sections/section5.h"
#include "sections/section6.h"
#include "sections/table_window.h"

namespace {
using InputList = std::vector<ScreenInput>;

// item.value counts from 1, so 2 means values[1]. Numbers outside the form's values are passed
// over, and values marked as results are left out because they are not typed in.
void AddFormInputs(const FormDescription& form, InputList& list) {
  if (!form.values) return;
  const std::span<const ValueItem> values = form.values->items;
  for (const FormItem& item : form.items) {
    if (item.action != FormAction::EditValue || item.value < 1 || item.value > static_cast<int>(values.size()))
      continue;
    const ValueItem& v = values[static_cast<std::size_t>(item.value - 1)];
    if (!v.result) list.push_back({.value = v.value, .input = v.input, .label = item.text});
  }
}

// An editor's label is right-aligned by its blanks and ends in a colon.
std::string_view Trimmed(std::string_view label) {
  // Blanks are cut in front, blanks and colons behind, so "  Цена:" gives "Цена". The result is a
  // view into the label and must not outlive its text.
  std::size_t first = label.find_first_not_of(' ');
  std::size_t last = label.find_last_not_of(": ");
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {};
  return label.substr(first, last - first + 1);
}

template <typename Row, int Capacity>
void AddTableInputs(const TableDescription<Row, Capacity>& t, std::string_view rowName, InputList& list) {
  // Rows count from 1, and clamping the stored count keeps the loop within the table's capacity.
  for (int k = 1; k <= std::clamp<int>(*t.count, 0, Capacity); ++k)
    for (const RecordField<Row>& f : t.editor.fields) {
      BoundField bound = BindField(f.field, (*t.table)[k], k);
      if (bound.text || (!bound.number.int16Value && !bound.number.int32Value && !bound.number.realValue)) continue;
      list.push_back({.value = bound.number, .input = f.input, .label = Trimmed(f.label), .table = rowName, .row = k});
    }
}

int LineOf(const NumberRef& n) {
  if (n.int16Value) return DataFileLine(*n.int16Value);
  if (n.int32Value) return DataFileLine(*n.int32Value);
  if (n.realValue) return DataFileLine(*n.realValue);
  return 0;
}

// Compares where the references point, not the numbers there: two variables that both hold 5
// remain separate entries.
bool SameValue(const NumberRef& a, const NumberRef& b) {
  return a.int16Value == b.int16Value && a.int32Value == b.int32Value && a.realValue == b.realValue;
}
}  // namespace

std::vector<ScreenInput> ScreenInputs() {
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
    // The first entry wins with its label, range and table name, so the order of the calls above
    // decides which description is kept.
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const ScreenInput& listed) { return SameValue(listed.value, input.value); }))
      continue;
    input.dataFileLine = LineOf(input.value);
    inputs.push_back(input);
  }
  // Being stable, the sort keeps the order of the calls above for entries that share a line
  // number.
  std::stable_sort(inputs.begin(), inputs.end(),
                   [](const ScreenInput& a, const ScreenInput& b) { return a.dataFileLine < b.dataFileLine; });
  return inputs;
}

bool OutOfRange(const ScreenInput& input) {
  // An undefined value is accepted on a form, where row is 0, but in a table row it goes on to the
  // comparison. Both limits belong to the range: with 0 to 100, 100 passes and 100.5 does not.
  if (input.row == 0 && IsUndefined(input.value)) return false;
  Real value = NumberValue(input.value);
  return value < input.input.min || value > input.input.max;
}
