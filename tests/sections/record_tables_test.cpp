// The flows of every section's record table, reached through its form:
// an edit or delete with no row it could take, an add to a full table, and
// a delete answered with 0 and then with a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/project.h"
#include "platform/keys.h"
#include "sections/section21.h"
#include "sections/section211.h"
#include "sections/section31.h"
#include "sections/section32.h"
#include "sections/section4.h"
#include "sections/section5.h"
#include "sections/section6.h"
#include "tests/sections/section_test_support.h"
#include "tests/support/keyscript.h"

namespace {
// The rows that fill() puts in use: all of them, the first `standard` of
// them standard equipment where the table tells the two apart.
struct Rows {
  int standard;
  int all;
};

struct SectionTable {
  const char* name;
  void (*form)();
  int editItem;
  int addItem;
  int deleteItem;
  int capacity;
  void (*fill)(Rows rows);
  const int16* count;
  const int16* standardCount;  // equipment only
  Rows noRowToEdit;            // edit finds no row it could take
  Rows noRowToDelete;
  int standardWhenFull;
  // Row n as the window shows it from rowColumn, and the count line on
  // row 23 from countColumn.
  std::string (*row)(int n);
  int rowColumn;
  std::string (*countLine)(Rows rows);
  int countColumn;
};

std::string Counted(int n, const char* noun) { return " Существует " + std::to_string(n) + noun; }

std::string LampRowText(int n) {
  const LampRow& lamp = gProject.lamps[n];
  std::string count = std::to_string(lamp.count);
  char power[32];
  std::snprintf(power, sizeof power, "%.2f", lamp.power);
  return count + std::string(7 - count.size(), ' ') + "│   " + power;
}

const SectionTable kLamps = {
    .name = "lamps",
    .form = LightingScreen,
    .editItem = 4,
    .addItem = 5,
    .deleteItem = 6,
    .capacity = kLampCapacity,
    .fill = [](Rows r) { FillLamps(r.all); },
    .count = &gProject.lampCount,
    .standardCount = nullptr,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {0, 0},
    .standardWhenFull = 0,
    .row = LampRowText,
    .rowColumn = 31,
    .countLine = [](Rows r) { return Counted(r.all, " видов ламп "); },
    .countColumn = 6,
};

// Edit and delete take the standard rows only.
const SectionTable kElectricity = {
    .name = "electricity equipment",
    .form = ElectricityScreen,
    .editItem = 4,
    .addItem = 3,
    .deleteItem = 5,
    .capacity = kEquipmentCapacity,
    .fill = [](Rows r) { FillEquipment(r.standard, r.all); },
    .count = &gProject.equipmentCount,
    .standardCount = &gProject.mainEquipmentCount,
    .noRowToEdit = {0, 2},
    .noRowToDelete = {0, 2},
    .standardWhenFull = 10,
    .row = EquipmentName,
    .rowColumn = 8,
    .countLine =
        [](Rows r) { return " Расчитывается на " + std::to_string(r.standard) + " различных типов обрудования "; },
    .countColumn = 6,
};

// Delete takes the additional rows only.
const SectionTable kWorkTime = {
    .name = "work-time equipment",
    .form = WorkTimeScreen,
    .editItem = 10,
    .addItem = 11,
    .deleteItem = 12,
    .capacity = kEquipmentCapacity,
    .fill = [](Rows r) { FillEquipment(r.standard, r.all); },
    .count = &gProject.equipmentCount,
    .standardCount = &gProject.mainEquipmentCount,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {3, 3},
    .standardWhenFull = 10,
    .row = EquipmentName,
    .rowColumn = 8,
    .countLine = [](Rows r) { return EquipmentFooter(r.standard, r.all - r.standard); },
    .countColumn = 6,
};

const SectionTable kProfessions = {
    .name = "professions",
    .form = StaffingScreen,
    .editItem = 7,
    .addItem = 8,
    .deleteItem = 9,
    .capacity = kProfessionCapacity,
    .fill = [](Rows r) { SetProfessions(r.all); },
    .count = &gProject.professionCount,
    .standardCount = nullptr,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {0, 0},
    .standardWhenFull = 0,
    .row = [](int n) { return Utf8(gProject.professions[n].name); },
    .rowColumn = 5,
    .countLine = [](Rows r) { return Counted(r.all, " профессий "); },
    .countColumn = 4,
};

const SectionTable kPosts = {
    .name = "posts",
    .form = SpecialistsScreen,
    .editItem = 2,
    .addItem = 3,
    .deleteItem = 4,
    .capacity = kPositionCapacity,
    .fill = [](Rows r) { FillPosts(r.all); },
    .count = &gProject.positionCount,
    .standardCount = nullptr,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {0, 0},
    .standardWhenFull = 0,
    .row = [](int n) { return Utf8(gProject.positions[n].name); },
    .rowColumn = 7,
    .countLine = [](Rows r) { return Counted(r.all, " должностей "); },
    .countColumn = 6,
};

// Delete takes the additional rows only.
const SectionTable kDepreciationEquipment = {
    .name = "depreciation equipment",
    .form = EquipmentSectionScreen,
    .editItem = 4,
    .addItem = 5,
    .deleteItem = 6,
    .capacity = kEquipmentCapacity,
    .fill = [](Rows r) { FillEquipment(r.standard, r.all); },
    .count = &gProject.equipmentCount,
    .standardCount = &gProject.mainEquipmentCount,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {3, 3},
    .standardWhenFull = 20,
    .row = EquipmentName,
    .rowColumn = 8,
    .countLine = [](Rows r) { return EquipmentFooter(r.standard, r.all - r.standard); },
    .countColumn = 6,
};

const SectionTable kStructures = {
    .name = "structures",
    .form = RunSection6Form,
    .editItem = 3,
    .addItem = 4,
    .deleteItem = 5,
    .capacity = kStructureCapacity,
    .fill = [](Rows r) { FillStructures(r.all); },
    .count = &gProject.structureCount,
    .standardCount = nullptr,
    .noRowToEdit = {0, 0},
    .noRowToDelete = {0, 0},
    .standardWhenFull = 0,
    .row = [](int n) { return Utf8(gProject.structures[n].name); },
    .rowColumn = 7,
    .countLine = [](Rows r) { return Counted(r.all, " сооружений "); },
    .countColumn = 6,
};

const SectionTable* const kAllTables[] = {&kLamps, &kElectricity,           &kWorkTime,  &kProfessions,
                                          &kPosts, &kDepreciationEquipment, &kStructures};
// The tables whose delete takes any row.
const SectionTable* const kPlainDeleteTables[] = {&kLamps, &kProfessions, &kPosts, &kStructures};

// The counts and the rows in use, for comparing a table before and after.
std::string TableState(const SectionTable& t) {
  std::string state = std::to_string(*t.count);
  if (t.standardCount) state += " (" + std::to_string(*t.standardCount) + " standard)";
  for (int n = 1; n <= *t.count && n <= t.capacity; ++n) state += " | " + t.row(n);
  return state;
}

// A fresh project with these rows in use, and an empty script.
void Prepare(const SectionTable& t, Rows rows) {
  ScriptReset();
  ResetProjectData();
  t.fill(rows);
}

// The form runs the item, then the keys, then leaves on Esc; every key is
// read.
void RunItem(const SectionTable& t, int item, void (*keys)()) {
  OpenItem(item);
  if (keys) keys();
  ScriptKey(kKeyEsc);
  EXPECT_NO_THROW(t.form());
  EXPECT_EQ(ScriptRemaining(), 0);
}

using RecordTables = SectionTest;

TEST_F(RecordTables, EditAndDeleteDoNothingWithoutARowTheyCouldTake) {
  for (const SectionTable* t : kAllTables) {
    struct Flow {
      const char* name;
      int item;
      Rows rows;
    };
    for (Flow f : {Flow{"edit", t->editItem, t->noRowToEdit}, Flow{"delete", t->deleteItem, t->noRowToDelete}}) {
      SCOPED_TRACE(testing::Message() << t->name << ", " << f.name);
      Prepare(*t, f.rows);
      std::string before = TableState(*t);
      // No prompt opens: the Esc after the item is the form's.
      RunItem(*t, f.item, nullptr);
      EXPECT_EQ(TableState(*t), before);
      EXPECT_TRUE(ShowsAt(t->countColumn, 23, t->countLine(f.rows)));
    }
  }
}

TEST_F(RecordTables, AFullTableTakesNoNewRow) {
  for (const SectionTable* t : kAllTables) {
    SCOPED_TRACE(t->name);
    Rows full = {t->standardWhenFull, t->capacity};
    Prepare(*t, full);
    OpenItem(t->addItem);
    EXPECT_THROW(t->form(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(12, "Таблица заполнена, новую строку добавить нельзя"));

    Prepare(*t, full);
    std::string before = TableState(*t);
    RunItem(*t, t->addItem, [] {
      ScriptKey('x');  // acknowledges the alert, which empties the keyboard buffer
      ScriptPause();
    });
    EXPECT_EQ(TableState(*t), before);
    EXPECT_TRUE(ShowsAt(t->countColumn, 23, t->countLine(full)));
  }
}

TEST_F(RecordTables, DeleteAnsweredWithZeroKeepsEveryRowAndWithARowMovesTheLaterOnesUp) {
  const Rows three = {0, 3};
  for (const SectionTable* t : kPlainDeleteTables) {
    SCOPED_TRACE(t->name);
    Prepare(*t, three);
    std::string first = t->row(1), second = t->row(2), third = t->row(3);
    std::string before = TableState(*t);
    RunItem(*t, t->deleteItem, [] { ScriptText("0\r"); });
    EXPECT_EQ(TableState(*t), before);
    EXPECT_TRUE(ShowsAt(t->rowColumn, 19, second));

    Prepare(*t, three);
    RunItem(*t, t->deleteItem, [] {
      ScriptText("0\r");
      ScriptKey(kKeyEnter);  // the menu stayed on the delete item
      ScriptText("2\r");
    });
    EXPECT_EQ(*t->count, 2);
    EXPECT_EQ(t->row(1), first);
    EXPECT_EQ(t->row(2), third);
    EXPECT_TRUE(ShowsAt(t->rowColumn, 19, third));
    EXPECT_TRUE(ShowsAt(t->countColumn, 23, t->countLine({0, 2})));
  }
}
}  // namespace
