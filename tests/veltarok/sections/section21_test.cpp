/*
 * Tests the electricity screen: its two values, the window of standard equipment, the row editor,
 * and the add, edit, delete and calculate items. The equipment table in gProject holds the
 * standard rows first, 1 to mainEquipmentCount, and the additional rows behind them up to
 * equipmentCount. Many tests here check that this order and both counts survive a change made from
 * the menu. Keys are queued before the screen is called, and it ends either by Esc or by
 * KeyScriptExhausted when they run out.
 */
#include "veltarok/sections/section21.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/data/project.h"

namespace {
// Item n is on row 5 + n, so item 6 is highlighted on row 11 and item 7 on row 12.
int HighlightedRow() { return HighlightedMenuRow(21, 6, 13); }

// The filled table with standard rows named S1.., then additional rows
// A1.. behind them.
void FillStandardAndAdditional(int standard, int additional) {
  // FillEquipment takes the number of standard rows and then the total, not the number of
  // additional rows.
  FillEquipment(standard, standard + additional);
  for (int i = 1; i <= standard + additional; ++i)
    gProject.equipment[i].name = i <= standard ? "S" + std::to_string(i) : "A" + std::to_string(i - standard);
}

// The names of rows 1..equipmentCount, for comparing whole tables.
std::string Names() {
  // Names are stored in code page 866 and turned into UTF-8 for comparison. A space follows each
  // name, the last one too, so expected strings end in a space.
  std::string names;
  for (int i = 1; i <= gProject.equipmentCount; ++i) names += Utf8(gProject.equipment[i].name) + " ";
  return names;
}

using Electricity = SectionTest;

TEST_F(Electricity, FreshScreen) {
  EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(25, 2, "РАСЧЕТ ЗАТРАТ НА ЭЛЕКТРО ЭНЕРГИЮ"));
  EXPECT_EQ(HighlightedRow(), 6);
  EXPECT_TRUE(RowHas(11, "Расчет стоимости освещения..."));
  EXPECT_TRUE(RowHas(12, "Просчитать ..."));
  EXPECT_TRUE(RowHas(13, "Выход в предыдущее меню"));
  EXPECT_TRUE(ShowsAt(44, 5, "╔"));
  EXPECT_TRUE(ShowsAt(62, 8, "╝"));
  EXPECT_TRUE(ShowsAt(46, 6, "Не рассчитано "));
  EXPECT_TRUE(ShowsAt(46, 7, "X руб "));
  EXPECT_EQ(FgAt(46, 6), 10);
  EXPECT_TRUE(ShowsAt(3, 15, "╔"));
  EXPECT_TRUE(ShowsAt(78, 23, "╝"));
  EXPECT_TRUE(ShowsAt(4, 16, " № │ Наименование оборудования │Количество│Мощность│КПД "));
  EXPECT_TRUE(ShowsAt(4, 17, "───┼───────────────────────────┼──────────┼────────┼──────────────────────║"));
  EXPECT_TRUE(ShowsAt(6, 23, " Расчитывается на 0 различных типов обрудования ═"));
}

TEST_F(Electricity, ValueFieldsOpenWithTheirRangeAndInitialText) {
  // The third member is the field's text padded to its full width. An undefined value opens as
  // blanks although the screen shows X for it, and a defined one opens as its number, the price
  // with two decimals.
  const ValueFieldCase cases[] = {
      {1, [] {}, "       ", "В пределах от 0 до 999999 часов"},
      {1, [] { gProject.equipmentHoursPerYear = 6000; }, "6000   ", "В пределах от 0 до 999999 часов"},
      {2, [] {}, "      ", "В пределах от 0 до 99 рублей"},
      {2, [] { gProject.electricityPrice = 0.25; }, "0.25  ", "В пределах от 0 до 99 рублей"},
  };
  for (const ValueFieldCase& c : cases) ExpectValueFieldOpens(ElectricityScreen, 46, 5, c);
}

TEST_F(Electricity, EnteredValuesShowAndTheHoursAlsoBecomeTheLampHours) {
  // Starts the lamp hours at a defined value, so the test shows that entering the equipment hours
  // overwrites it and does not merely fill a gap.
  gProject.lampHoursPerYear = 100;
  OpenItem(1);
  ScriptText("7000\r");
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  // The refused number leaves the price undefined and its field blank again, so 0.25 needs no
  // deletes before it.
  ScriptText("1000000\r0.25\r");  // above the range, then accepted
  ScriptKey(kKeyEsc);
  ElectricityScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.equipmentHoursPerYear, 7000);
  EXPECT_EQ(gProject.lampHoursPerYear, 7000);
  EXPECT_EQ(gProject.electricityPrice, 0.25);
  EXPECT_TRUE(ShowsAt(46, 6, "7000 часов "));
  EXPECT_TRUE(ShowsAt(46, 7, "0.25 руб "));
}

TEST_F(Electricity, TheLightingScreenShowsTheHoursEnteredHere) {
  OpenItem(1);
  ScriptText("7000\r");
  ScriptKey(kKeyEnter);  // the menu stays on item 1
  // The field reopens with "7000", and these four deletes clear it. The second entry shows that
  // the lamp hours follow a later change too, not just the first one.
  ScriptDeletes(4);
  ScriptText("6500\r");
  OpenItem(6);
  EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(28, 2, "РАСЧЕТ СТОИМОСТИ ОСВЕЩЕНИЯ"));
  EXPECT_TRUE(ShowsAt(58, 8, "6500 часов "));

  ScriptReset();
  // The menu starts again on item 1, and gProject keeps the 6500 hours from the first run.
  OpenItem(6);
  ScriptKey(kKeyEsc);  // leaves the lighting screen
  EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(25, 2, "РАСЧЕТ ЗАТРАТ НА ЭЛЕКТРО ЭНЕРГИЮ"));
  EXPECT_EQ(HighlightedRow(), 11);
}

TEST_F(Electricity, OnlyTheFirstFiveStandardRowsAreListed) {
  FillStandardAndAdditional(7, 2);
  // In this order 3 is the count, 15 the power and 85 the efficiency, the three numbers the window
  // shows after the name.
  gProject.equipment[1] = {std::string("Насос"_cp), 3, 0, 15, 85, 0, 0};
  DrawElectricityScreen();
  EXPECT_TRUE(ShowsAt(4, 18, "1  │Насос                      │3         │15.00   │85.00 "));
  EXPECT_TRUE(ShowsAt(4, 22, "5  │S5 "));
  // The footer counts the seven standard rows, two more than the five lines can show, and leaves
  // out the two additional ones.
  EXPECT_TRUE(ShowsAt(6, 23, " Расчитывается на 7 различных типов обрудования ═"));

  FillStandardAndAdditional(2, 2);
  DrawEquipmentWindow();
  EXPECT_TRUE(ShowsAt(4, 19, "2  │S2 "));
  EXPECT_TRUE(ShowsAt(4, 20, std::string(74, ' '))) << "additional rows are not shown";
  EXPECT_TRUE(ShowsAt(6, 23, " Расчитывается на 2 различных типов обрудования ═"));
}

TEST_F(Electricity, EditorShowsTheRowThenEditsEachFieldInTurn) {
  gProject.mainEquipmentCount = gProject.equipmentCount = 1;
  gProject.equipment[1] = {std::string("Насос"_cp), 3, 0, 15, 85, 0, 0};
  // The values begin in column 18, straight after the 13 characters of the labels that start in
  // column 5. The pairs give the hint and width of each field in the order the editor visits them.
  ExpectEditorFields({3, 4, 40, 9, 18},
                     {{"Введите тип оборудования", 21},
                      {"В пределах от 0 до 9999 штук", 5},
                      {"В пределах от 0 до 999 кВт", 7},
                      {"В пределах от 0 до 100 %", 7}},
                     [] { EquipmentEditor(1); });
  EXPECT_TRUE(ShowsAt(5, 5, "Наименование:Насос "));
  EXPECT_TRUE(ShowsAt(5, 6, "  Количество:3 "));
  EXPECT_TRUE(ShowsAt(5, 7, "    Мощность:15.00 "));
  EXPECT_EQ(FgAt(5, 7), 10);

  ScriptReset();
  ScriptText("Большой \r");  // typed before the old name
  // Removes the old count "3", after which 4 is typed. The second Enter keeps the power, and the
  // five deletes that follow clear "85.00".
  ScriptExtended(kScanDelete);
  ScriptText("4\r\r");
  ScriptDeletes(5);
  ScriptText("92.5\r");
  EquipmentEditor(1);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(Utf8(gProject.equipment[1].name), "Большой Насос");
  EXPECT_EQ(gProject.equipment[1].count, 4);
  EXPECT_EQ(gProject.equipment[1].power, 15.0);
  EXPECT_EQ(gProject.equipment[1].efficiency, 92.5);
  EXPECT_TRUE(ShowsAt(5, 8, "         КПД:92.50 "));
}

// The new row goes behind the standard rows, whatever follows them.
TEST_F(Electricity, AddInsertsAClearedStandardRowBeforeTheAdditionalOnes) {
  struct Case {
    int standard, additional;
    const char* names;  // after the add; "-" is the new row
  };
  // Covers a new row between two groups, at the very start of the table, and at its very end.
  for (Case c : {Case{3, 2, "S1 S2 S3 - A1 A2 "}, Case{0, 2, "- A1 A2 "}, Case{2, 0, "S1 S2 - "}}) {
    SCOPED_TRACE(c.names);
    ScriptReset();
    FillStandardAndAdditional(c.standard, c.additional);
    // Has to be a copy: after the add this slot holds the new row, and a reference would compare
    // the wrong one.
    EquipmentRow firstAdditional = gProject.equipment[c.standard + 1];
    OpenItem(3);
    // The name field of an added row opens empty, so "-" becomes the whole name.
    ScriptText("-\r");
    ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter});  // the other fields left at 0
    ScriptKey(kKeyEsc);
    ElectricityScreen();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(gProject.mainEquipmentCount, c.standard + 1);
    EXPECT_EQ(gProject.equipmentCount, c.standard + c.additional + 1);
    EXPECT_EQ(Names(), c.names);
    const EquipmentRow& added = gProject.equipment[c.standard + 1];
    EXPECT_EQ(added.count, 0);
    EXPECT_EQ(added.price, 0.0);
    EXPECT_EQ(added.power, 0.0);
    EXPECT_EQ(added.efficiency, 0.0);
    EXPECT_EQ(added.serviceNorm, 0.0);
    EXPECT_EQ(added.depreciationRate, 0.0);
    // Without additional rows nothing is moved, and slot standard + 2 lies beyond the table.
    if (c.additional > 0) {
      // The first additional row has moved one slot down: with 3 standard rows, A1 goes from slot
      // 4 to slot 5.
      const EquipmentRow& moved = gProject.equipment[c.standard + 2];
      EXPECT_EQ(moved.count, firstAdditional.count);
      EXPECT_EQ(moved.price, firstAdditional.price);
      EXPECT_EQ(moved.depreciationRate, firstAdditional.depreciationRate);
    }
    // The new row is the last standard one, so its line is known: after 3 standard rows it has
    // number 4 and stands on row 21.
    EXPECT_TRUE(ShowsAt(4, 18 + c.standard, std::to_string(c.standard + 1) + "  │-  "));
    EXPECT_TRUE(ShowsAt(6, 23, " Расчитывается на " + std::to_string(c.standard + 1)));
  }
}

TEST_F(Electricity, AddedRowOpensTheEditorWithZeros) {
  // Slot 2 holds A1 before the add. The zeros checked below therefore show that the slot is
  // cleared after A1 has moved out of it.
  FillStandardAndAdditional(1, 1);
  OpenItem(3);
  // Accepts the empty name, so the run stops in the count field with all four lines of the editor
  // drawn.
  ScriptKey(kKeyEnter);
  EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(5, 5, "Наименование:  "));
  EXPECT_TRUE(ShowsAt(5, 6, "  Количество:0 "));
  EXPECT_TRUE(ShowsAt(5, 7, "    Мощность:0.00 "));
  EXPECT_TRUE(ShowsAt(5, 8, "         КПД:0.00 "));
}

TEST_F(Electricity, DeletingAStandardRowMovesEveryLaterRowUp) {
  FillStandardAndAdditional(4, 2);
  OpenItem(5);
  ScriptText("1\r");
  ScriptKey(kKeyEsc);
  ElectricityScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  // Deleting a standard row lowers both counts, here from 4 and 6 to 3 and 5. If
  // mainEquipmentCount stayed at 4, A1 would become a standard row.
  EXPECT_EQ(gProject.mainEquipmentCount, 3);
  EXPECT_EQ(gProject.equipmentCount, 5);
  EXPECT_EQ(Names(), "S2 S3 S4 A1 A2 ");
  // A1 was row 5 of the filled table, and 5.0 is the rate that row was given.
  EXPECT_EQ(gProject.equipment[4].depreciationRate, 5.0) << "A1 moved with all its fields";
  EXPECT_TRUE(ShowsAt(4, 18, "1  │S2 "));
  // S4 was on this line. It must be blank now, not taken over by A1, which has moved into slot 4.
  EXPECT_TRUE(ShowsAt(4, 21, std::string(20, ' ')));
}

// The prompt stands below the menu and the equipment window stays put.
TEST_F(Electricity, RowPromptsAskForAStandardRowOnly) {
  struct Case {
    int item;
    const char* hint;
  };
  // These hints speak of the last type without giving its number; the tests below show that the
  // last standard row is meant.
  for (Case c : {Case{4, "В пределах от 1 до последнего типа оборудования "},
                 Case{5, "В пределах от 1 до последнего типа оборудования, 0 - отмена"}}) {
    SCOPED_TRACE(c.hint);
    ScriptReset();
    FillStandardAndAdditional(2, 1);
    OpenItem(c.item);
    EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(25, 12, "Введите номер оборудования?"));
    EXPECT_TRUE(FieldOpenAt(53, 12, 3));
    EXPECT_TRUE(ShowsAt(2, 25, c.hint));
    EXPECT_TRUE(ShowsAt(4, 16, " № │ Наименование"));
    EXPECT_TRUE(ShowsAt(4, 18, "1  │S1"));
  }
}

TEST_F(Electricity, EditTakesOnlyAStandardRow) {
  FillStandardAndAdditional(2, 1);
  OpenItem(4);
  ScriptText("3\r0\r2\r");  // 3 is additional, 0 below the range
  // End puts the cursor behind "S2", so x is appended; without it the name would become "xS2".
  ScriptExtended(kScanEnd);
  ScriptText("x\r");
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter});
  ScriptKey(kKeyEsc);
  ElectricityScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(Names(), "S1 S2x A1 ");
  EXPECT_TRUE(ShowsAt(4, 19, "2  │S2x "));
}

TEST_F(Electricity, DeleteAnsweredWithZeroOrAnAdditionalRowChangesNothing) {
  FillStandardAndAdditional(2, 1);
  OpenItem(5);
  // 3 is refused and the prompt asks again, then 0 cancels. Had 3 been taken, A1 would be gone and
  // equipmentCount would be 2.
  ScriptText("3\r0\r");
  ScriptKey(kKeyEsc);
  ElectricityScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.mainEquipmentCount, 2);
  EXPECT_EQ(gProject.equipmentCount, 3);
  EXPECT_EQ(Names(), "S1 S2 A1 ");
}

// Counts the table cannot hold never lead outside it.
TEST_F(Electricity, CountsBeyondTheTableAreHeldToIt) {
  // The table is full with 30 rows, and the counts are then set past it, with more standard rows
  // than rows in total.
  FillStandardAndAdditional(30, 0);
  gProject.mainEquipmentCount = 40;
  gProject.equipmentCount = 35;
  OpenItem(3);
  // A full table takes no new row. This one key is all the script spends on the add item before
  // the menu, still on item 3, reads on.
  ScriptKey('x');
  ScriptPause();
  ScriptExtended(kScanDown);  // from item 3 to the delete item
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  // 31 is refused although both counts claim such a row. 30 is the last real one, and deleting it
  // leaves 29 in both counts, not 39 and 34.
  ScriptText("31\r30\r");
  ScriptKey(kKeyEsc);
  ElectricityScreen();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gProject.mainEquipmentCount, 29);
  EXPECT_EQ(gProject.equipmentCount, 29);
  EXPECT_EQ(Utf8(gProject.equipment[29].name), "S29");
}

TEST_F(Electricity, CalculateWritesBlock21AndShowsIt) {
  OpenItem(7);
  ScriptKey(kKeyEsc);  // leaves the viewer
  EXPECT_THROW(ElectricityScreen(), KeyScriptExhausted);
  std::string block = ScratchDir::Get(scratch_.root / "block21.txt");
  // The price was not entered, so the report names it as undefined. The text is converted to code
  // page 866 to match the file.
  EXPECT_NE(block.find("Цена 1кВт/ч не определена"_cp), std::string::npos);
  EXPECT_TRUE(ShowsAt(25, 2, "РАСЧЕТ ЗАТРАТ НА ЭЛЕКТРО ЭНЕРГИЮ"));
  EXPECT_EQ(HighlightedRow(), 12);
}
}  // namespace
