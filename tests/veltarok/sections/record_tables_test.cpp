// The flows of every section's record table, reached through its form:
// an edit or delete with no row it could take, an add to a full table, and
// a delete answered with 0 and then with a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/section21.h"
#include "veltarok/sections/section211.h"
#include "veltarok/sections/section31.h"
#include "veltarok/sections/section32.h"
#include "veltarok/sections/section4.h"
#include "veltarok/sections/section5.h"
#include "veltarok/sections/section6.h"

namespace {
// The rows in use: all of them, the first `standard` of them standard
// equipment where the table tells the two apart.
struct Rows {
  int standard;
  int all;
};

// The form's items that run the table's flows.
struct Items {
  int edit;
  int add;
  int remove;
};

// A plain table's flows take any row; the equipment table's flows take
// the rows the form allows.
struct SectionTable {
  const char* name;
  void (*form)();
  Items items;
  void (*fill)(int n) = nullptr;  // rows 1..n; none: the equipment table
  const int16* count = &gProject.equipmentCount;
  int capacity = kEquipmentCapacity;
  Rows noRowToEdit{};  // what edit and delete find no row in
  Rows noRowToDelete{};
  int standardWhenFull = 0;
  // Row n as the window shows it from rowColumn, and the count line on
  // row 23 from countColumn.
  std::string (*row)(int n) = EquipmentName;
  int rowColumn = 8;
  // The window's line at a place for a row's text, where it shows more.
  std::string (*lineAt)(int place, const std::string& rowText) = nullptr;
  const char* countNoun = nullptr;           // " Существует " N noun
  std::string (*countLine)(Rows) = nullptr;  // or a line of the form's own
  int countColumn = 6;
};

SectionTable Plain(const char* name, void (*form)(), Items items, void (*fill)(int), const int16* count, int capacity,
                   std::string (*row)(int), int rowColumn, const char* countNoun, int countColumn = 6) {
  return {.name = name,
          .form = form,
          .items = items,
          .fill = fill,
          .count = count,
          .capacity = capacity,
          .row = row,
          .rowColumn = rowColumn,
          .countNoun = countNoun,
          .countColumn = countColumn};
}

SectionTable WithLines(SectionTable t, std::string (*lineAt)(int, const std::string&)) {
  t.lineAt = lineAt;
  return t;
}

SectionTable Equipment(const char* name, void (*form)(), Items items, Rows noRowToEdit, Rows noRowToDelete,
                       int standardWhenFull, std::string (*countLine)(Rows)) {
  return {.name = name,
          .form = form,
          .items = items,
          .noRowToEdit = noRowToEdit,
          .noRowToDelete = noRowToDelete,
          .standardWhenFull = standardWhenFull,
          .countLine = countLine};
}

// A lamp's count and power; its line also shows its place in the table.
std::string LampRowText(int n) {
  const LampRow& lamp = gProject.lamps[n];
  char power[32];
  std::snprintf(power, sizeof power, "%.2f", lamp.power);
  return std::to_string(lamp.count) + "/" + power;
}
std::string LampLineAt(int place, const std::string& rowText) {
  std::size_t slash = rowText.find('/');
  return LampLine(place, rowText.substr(0, slash), rowText.substr(slash + 1));
}
std::string ProfessionName(int n) { return Utf8(gProject.professions[n].name); }
std::string PostName(int n) { return Utf8(gProject.positions[n].name); }
std::string StructureName(int n) { return Utf8(gProject.structures[n].name); }

std::string StandardCountLine(Rows r) {
  return " Расчитывается на " + std::to_string(r.standard) + " различных типов обрудования ";
}
std::string AllEquipmentCountLine(Rows r) { return EquipmentFooter(r.standard, r.all - r.standard); }

const SectionTable kTables[] = {
    WithLines(Plain("lamps", LightingScreen, {4, 5, 6}, FillLamps, &gProject.lampCount, kLampCapacity, LampRowText, 4,
                    " видов ламп "),
              LampLineAt),
    Plain("professions", StaffingScreen, {7, 8, 9}, SetProfessions, &gProject.professionCount, kProfessionCapacity,
          ProfessionName, 5, " профессий ", 4),
    Plain("posts", SpecialistsScreen, {2, 3, 4}, FillPosts, &gProject.positionCount, kPositionCapacity, PostName, 7,
          " должностей "),
    Plain("structures", RunSection6Form, {3, 4, 5}, FillStructures, &gProject.structureCount, kStructureCapacity,
          StructureName, 7, " сооружений "),
    // Edit and delete take the standard rows only.
    Equipment("electricity equipment", ElectricityScreen, {4, 3, 5}, {0, 2}, {0, 2}, 10, StandardCountLine),
    // Delete takes the additional rows only.
    Equipment("work-time equipment", WorkTimeScreen, {10, 11, 12}, {0, 0}, {3, 3}, 10, AllEquipmentCountLine),
    Equipment("depreciation equipment", EquipmentSectionScreen, {4, 5, 6}, {0, 0}, {3, 3}, 20, AllEquipmentCountLine),
};

// The window's line at a place (from 1) for a row's text.
std::string LineAt(const SectionTable& t, int place, const std::string& rowText) {
  return t.lineAt ? t.lineAt(place, rowText) : rowText;
}

// Whether row 23 shows the table's count line for these rows.
testing::AssertionResult ShowsCountLine(const SectionTable& t, Rows rows) {
  std::string line = t.countLine ? t.countLine(rows) : " Существует " + std::to_string(rows.all) + t.countNoun;
  return ShowsAt(t.countColumn, 23, line);
}

// The counts and the rows in use, for comparing a table before and after.
std::string TableState(const SectionTable& t) {
  std::string state = std::to_string(*t.count);
  if (!t.fill) state += " (" + std::to_string(gProject.mainEquipmentCount) + " standard)";
  for (int n = 1; n <= *t.count && n <= t.capacity; ++n) state += " | " + t.row(n);
  return state;
}

// A fresh project with these rows in use, and an empty script.
void Prepare(const SectionTable& t, Rows rows) {
  ScriptReset();
  ResetProjectData(gProject);
  if (t.fill)
    t.fill(rows.all);
  else
    FillEquipment(rows.standard, rows.all);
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
  for (const SectionTable& t : kTables) {
    struct Flow {
      const char* name;
      int item;
      Rows rows;
    };
    for (Flow f : {Flow{"edit", t.items.edit, t.noRowToEdit}, Flow{"delete", t.items.remove, t.noRowToDelete}}) {
      SCOPED_TRACE(testing::Message() << t.name << ", " << f.name);
      Prepare(t, f.rows);
      std::string before = TableState(t);
      // No prompt opens: the Esc after the item is the form's.
      RunItem(t, f.item, nullptr);
      EXPECT_EQ(TableState(t), before);
      EXPECT_TRUE(ShowsCountLine(t, f.rows));
    }
  }
}

TEST_F(RecordTables, AFullTableTakesNoNewRow) {
  for (const SectionTable& t : kTables) {
    SCOPED_TRACE(t.name);
    Rows full = {t.standardWhenFull, t.capacity};
    Prepare(t, full);
    OpenItem(t.items.add);
    EXPECT_THROW(t.form(), KeyScriptExhausted);
    EXPECT_TRUE(RowHas(12, "Таблица заполнена, новую строку добавить нельзя"));

    Prepare(t, full);
    std::string before = TableState(t);
    RunItem(t, t.items.add, [] {
      ScriptKey('x');  // acknowledges the alert, which empties the keyboard buffer
      ScriptPause();
    });
    EXPECT_EQ(TableState(t), before);
    EXPECT_TRUE(ShowsCountLine(t, full));
  }
}

TEST_F(RecordTables, DeleteAnsweredWithZeroKeepsEveryRowAndWithARowMovesTheLaterOnesUp) {
  const Rows three = {0, 3};
  for (const SectionTable& t : kTables) {
    if (!t.fill) continue;  // the equipment flows delete by rules of their own
    SCOPED_TRACE(t.name);
    Prepare(t, three);
    std::string first = t.row(1), second = t.row(2), third = t.row(3);
    std::string before = TableState(t);
    RunItem(t, t.items.remove, [] { ScriptText("0\r"); });
    EXPECT_EQ(TableState(t), before);
    EXPECT_TRUE(ShowsAt(t.rowColumn, 19, LineAt(t, 2, second)));

    Prepare(t, three);
    RunItem(t, t.items.remove, [] {
      ScriptText("0\r");
      ScriptKey(kKeyEnter);  // the menu stayed on the delete item
      ScriptText("2\r");
    });
    EXPECT_EQ(*t.count, 2);
    EXPECT_EQ(t.row(1), first);
    EXPECT_EQ(t.row(2), third);
    EXPECT_TRUE(ShowsAt(t.rowColumn, 19, LineAt(t, 2, third)));
    EXPECT_TRUE(ShowsCountLine(t, {0, 2}));
  }
}
}  // namespace
