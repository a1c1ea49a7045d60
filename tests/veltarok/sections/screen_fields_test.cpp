// The fields of the section screens and the table of stored values agree:
// every field is an entry of the table, edits the row its table shows, and
// every value the table gives a field has one on a screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/stored_values.h"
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

namespace {

// Compares addresses, not contents: a StoredValue defined elsewhere with the same label and limits
// is not an entry.
bool InTable(const StoredValue* value) {
  const auto all = StoredValues();
  return value >= all.data() && value < all.data() + all.size();
}

// The entry that each form's items and each editor's lines edit, by the
// screen's section ("2.1" its form, "2.1 table" its editor).
struct ScreenFields {
  // Each list keeps the order of the screen's lines, which the shared-value test indexes into; the
  // set serves lookups across all the screens.
  std::map<std::string, std::vector<const StoredValue*>> byScreen;
  std::set<const StoredValue*> all;
};

// Returns void because the ASSERT macros leave by a plain return. A failed one ends only this
// form's collection, so the caller goes on and later checks may fail as a consequence.
void AddForm(const std::string& screen, const FormDescription& form, ScreenFields& fields) {
  auto& list = fields.byScreen[screen];
  for (const FormItem& item : form.items) {
    // Run and exit items are skipped, so a position in the list counts value items only.
    if (item.action != FormAction::EditValue) continue;
    SCOPED_TRACE(Utf8(item.text));
    ASSERT_NE(form.values, nullptr);
    ASSERT_GE(item.value, 1);
    ASSERT_LE(item.value, static_cast<int>(form.values->items.size()));
    // FormItem counts values from 1, hence the range checks above and the subtraction here.
    const StoredValue* value = form.values->items[static_cast<std::size_t>(item.value - 1)].stored;
    ASSERT_TRUE(InTable(value));
    // A form line edits a single value; columns need a row number and belong to the editors.
    EXPECT_FALSE(IsColumn(*value));
    EXPECT_EQ(item.text, value->label);
    list.push_back(value);
    fields.all.insert(value);
  }
  // The set drops repeats, so a value edited by two items of the same form makes the sizes differ.
  EXPECT_EQ(list.size(), std::set<const StoredValue*>(list.begin(), list.end()).size()) << "a value twice";
}

// Each line of the editor edits the row that the table window shows.
template <typename Row, int Capacity>
void AddEditor(const std::string& screen, const TableDescription<Row, Capacity>& table, ScreenFields& fields) {
  auto& list = fields.byScreen[screen + " table"];
  for (const RecordField& field : table.editor.fields) {
    SCOPED_TRACE(Utf8(field.stored->label));
    ASSERT_TRUE(InTable(field.stored));
    ASSERT_TRUE(IsColumn(*field.stored));
    // Both ends are tried because a column that steps by the wrong row size could still hit row 1
    // and would miss only further down.
    for (int k : {1, Capacity}) {
      const auto* place = static_cast<const char*>(ValuePlace(field.stored->at(gProject, k)));
      // Char pointers make the comparison count bytes: the field must start within the sizeof(Row)
      // bytes of row k in the very table the window draws.
      const auto* row = reinterpret_cast<const char*>(&(*table.table)[k]);
      EXPECT_TRUE(place >= row && place < row + sizeof(Row)) << "row " << k << " is not the table's";
    }
    list.push_back(field.stored);
    fields.all.insert(field.stored);
  }
}

// Section 4 contributes only its table, sections 1, 2.2 and 7 only their forms, the others both.
// The keys given here are the ones the shared-value cases look up.
ScreenFields EveryScreensFields() {
  ScreenFields fields;
  AddForm("1", Section1Form(), fields);
  AddForm("2.1", ElectricityForm(), fields);
  AddForm("2.1.1", LightingForm(), fields);
  AddForm("2.2", FuelForm(), fields);
  AddForm("3.1", WorkTimeForm(), fields);
  AddForm("3.2", StaffingForm(), fields);
  AddForm("5", EquipmentSectionForm(), fields);
  AddForm("6", Section6Form(), fields);
  AddForm("7", Section7Form(), fields);
  AddEditor("2.1", ElectricityEquipmentTable(), fields);
  AddEditor("2.1.1", LampTable(), fields);
  AddEditor("3.1", WorkTimeEquipmentTable(), fields);
  AddEditor("3.2", ProfessionTable(), fields);
  AddEditor("4", PositionTable(), fields);
  AddEditor("5", EquipmentCostTable(), fields);
  AddEditor("6", StructureTable(), fields);
  return fields;
}

TEST_F(SectionTest, EveryValueWithAFieldInTheTableHasOneOnAScreen) {
  const ScreenFields fields = EveryScreensFields();
  // Works in both directions: a value with a field width but no screen gives 0 against 1, and a
  // value of width 0 that some screen edits gives 1 against 0.
  for (const StoredValue& value : StoredValues())
    EXPECT_EQ(fields.all.count(&value), value.field.width > 0 ? 1u : 0u) << value.name;
}

// A value that several screens edit is the one entry on each of them.
TEST_F(SectionTest, AValueThatScreensShareIsOneEntry) {
  struct Case {
    const char* screen;
    std::size_t field;  // from 0
    const char* name;
  };
  const Case cases[] = {
      {"1", 0, "daysInYear"},
      {"3.1", 0, "daysInYear"},
      {"1", 1, "holidays"},
      {"3.1", 1, "holidays"},
      {"3.1", 5, "shiftLength"},
      {"3.2", 2, "shiftLength"},
      {"3.2", 3, "attendanceTimeFund"},
      {"2.1", 0, "equipmentHoursPerYear"},
      {"2.2", 3, "equipmentHoursPerYear"},
      {"7", 1, "summary.lightingCost"},
      {"2.1 table", 1, "equipment.count"},
      {"3.1 table", 1, "equipment.count"},
      {"5 table", 1, "equipment.count"},
      {"2.1 table", 2, "equipment.power"},
      {"5 table", 2, "equipment.price"},
      {"2.1.1 table", 1, "lamps.power"},
      {"3.2 table", 2, "professions.grade"},
  };
  const ScreenFields fields = EveryScreensFields();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.field));
    ASSERT_TRUE(fields.byScreen.count(c.screen));
    const auto& list = fields.byScreen.at(c.screen);
    ASSERT_LT(c.field, list.size());
    // Pointer equality again: two entries that merely look alike would not pass.
    EXPECT_EQ(list[c.field], FindStoredValue(c.name));
  }
}

}  // namespace
