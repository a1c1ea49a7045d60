// A field opened and left as it was keeps its value to the last digit,
// although it shows the value rounded: in every value window and every
// table editor of the example plant.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/datafile.h"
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

// Through the form's menu: each value item chosen in turn and its field
// left with Enter, then the form left with Esc.
void EnterEveryValue(const FormDescription& form) {
  ScriptReset();
  int at = 0;  // the menu starts on the first item
  for (int i = 0; i < static_cast<int>(form.items.size()); ++i) {
    if (form.items[static_cast<std::size_t>(i)].action != FormAction::EditValue) continue;
    for (; at < i; ++at) ScriptExtended(kScanDown);
    ScriptEnters(2);
  }
  ScriptKey(kKeyEsc);
  RunForm(form);
  EXPECT_EQ(ScriptRemaining(), 0) << "a field did not close at once";
}

// Every row in use, each field left with Enter.
template <typename Row, int Capacity>
void EnterEveryRow(const TableDescription<Row, Capacity>& table) {
  for (int k = 1; k <= std::clamp<int>(*table.count, 0, Capacity); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k);
    ScriptReset();
    ScriptEnters(static_cast<int>(table.editor.fields.size()));
    RunRowEditor(table, k);
    EXPECT_EQ(ScriptRemaining(), 0) << "a field did not close at once";
  }
}

TEST_F(SectionTest, EnterInEveryFieldOfTheExamplePlantChangesNoValue) {
  ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", gProject).ok());
  ASSERT_TRUE(WriteDataFile("before.dat", gProject).ok());

  for (const FormDescription* form :
       {&Section1Form(), &ElectricityForm(), &LightingForm(), &FuelForm(), &WorkTimeForm(), &StaffingForm(),
        &EquipmentSectionForm(), &Section6Form(), &Section7Form()}) {
    SCOPED_TRACE(Utf8(form->items[0].text));
    EnterEveryValue(*form);
  }
  EnterEveryRow(ElectricityEquipmentTable());
  EnterEveryRow(LampTable());
  EnterEveryRow(WorkTimeEquipmentTable());
  EnterEveryRow(ProfessionTable());
  EnterEveryRow(PositionTable());
  EnterEveryRow(EquipmentCostTable());
  EnterEveryRow(StructureTable());

  ASSERT_TRUE(WriteDataFile("after.dat", gProject).ok());
  // Line by line, so that a failure names the value.
  const std::string was = ScratchDir::Get("before.dat"), is = ScratchDir::Get("after.dat");
  std::istringstream before(was), after(is);
  int number = 0;
  for (std::string line, saved; std::getline(before, line);) {
    ++number;
    ASSERT_TRUE(std::getline(after, saved)) << "the saved file ends before line " << number;
    EXPECT_EQ(Utf8(line), Utf8(saved)) << "line " << number;
  }
  EXPECT_EQ(was.size(), is.size());
  EXPECT_TRUE(was == is);
}

}  // namespace
