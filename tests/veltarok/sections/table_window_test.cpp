/*
 * Exercises the generic table window on a small table of its own: drawing, viewing, editing,
 * adding and deleting rows. kTable ties the row storage, the live count, the columns and the
 * editor fields together, and the functions under test reach the rows through it. Because it holds
 * pointers to gRows, gCount and gStandard, a test changes what the window sees simply by assigning
 * to them. Rows are numbered from 1. Keys are scripted before a window runs, and a read from an
 * empty script throws, so a test also notices a prompt that should not have opened.
 */
#include "veltarok/sections/table_window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/sections/section_test_support.h"

namespace {
// One member of each value type, so that the columns and the editor are tried with text, both
// integer sizes and a real number.
struct TestRow {
  std::string name;
  int16 count = 0;
  int32 hours = 0;
  Real price = 0;
};

constexpr int kCapacity = 12;
RecordTable<TestRow, kCapacity> gRows;
int16 gCount = 0;
int16 gStandard = 0;

// A cell's text runs from after its prefix to the next column: the name has its bar at 6 and the
// next column at 27, which leaves cells 7 to 26, twenty characters.
const std::array<TableColumn<TestRow>, 5> kColumns = {{
    {.column = 4, .field = RowNumber{}},
    {.column = 6, .prefix = "│"_cp, .field = &TestRow::name, .additionalSuffix = " (доп)"_cp},
    {.column = 27, .prefix = "│"_cp, .field = &TestRow::count},
    {.column = 33, .prefix = "│"_cp, .field = &TestRow::hours, .zeroText = "нет"_cp},
    {.column = 42, .prefix = "│"_cp, .field = &TestRow::price, .decimals = 2},
}};

// The test's own columns, of its own rows.
constexpr StoredValue kName = {
    .label = "Название"_cp, .at = [](ProjectData&, int k) { return ValueRef(&gRows[k].name); }, .field = {21, 0, 0}};
// The ProjectData argument goes unused: the reference leads into gRows, so edits here never touch
// gProject.
constexpr StoredValue kCount = {
    .label = "Кол-во"_cp, .at = [](ProjectData&, int k) { return ValueRef(&gRows[k].count); }, .field = {5, 0, 9999}};
constexpr StoredValue kHours = {
    .label = "Часы"_cp, .at = [](ProjectData&, int k) { return ValueRef(&gRows[k].hours); }, .field = {7, 0, 999999}};
// The bounds 0 and 999999 also appear in the status line, ahead of the field's own hint: "В
// пределах от 0 до 999999 рублей".
constexpr StoredValue kPrice = {
    .label = "Цена"_cp, .at = [](ProjectData&, int k) { return ValueRef(&gRows[k].price); }, .field = {10, 0, 999999}};

// The labels right-aligned: "Название:", "  Кол-во:" ...
const std::array<RecordField, 4> kFields = {{
    {.stored = &kName, .hint = "Введите название строки"_cp},
    {.stored = &kCount, .hint = "штук"_cp},
    {.stored = &kHours, .hint = "часов"_cp},
    {.stored = &kPrice, .hint = "рублей"_cp},
}};

// The tildes in the hint tails do not reach the screen. The editor box ends at column 48, which
// keeps the row number at column 50 in view beside it.
const TableDescription<TestRow, kCapacity> kTable = {
    .table = &gRows,
    .count = &gCount,
    .header = " №│ Название строки    │Кол-во│Часы    │Цена"_cp,
    .rule = "──┼────────────────────┼──────┼────────┼──────"_cp,
    .countNoun = " строк "_cp,
    .columns = kColumns,
    .question = "Введите номер строки?    "_cp,
    .editHintTail = "~ строки"_cp,
    .deleteHintTail = "~ строки ~0~ - отмена"_cp,
    .newRow = {"", 1, 0, 0.0},
    .editor = {.right = 48, .bottom = 9, .fields = kFields},
};

// The same table whose first rows are standard: they cannot be deleted.
const TableDescription<TestRow, kCapacity> kTableWithStandardRows = [] {
  // Copying is sound because kTable is defined earlier in the same source file and is therefore
  // initialized first. Both pointers share gStandard, so one assignment moves the colouring and
  // the deletion limit together.
  TableDescription<TestRow, kCapacity> t = kTable;
  t.standardCount = &gStandard;
  t.deleteFloor = &gStandard;
  return t;
}();

// Fills the rows beyond n as well, so a window that ignored the count would show a stray "Строка"
// where blanks are expected.
void Fill(int n) {
  gCount = static_cast<int16>(n);
  for (int i = 1; i <= kCapacity; ++i)
    gRows[i] = {std::string("Строка "_cp) + std::to_string(i), static_cast<int16>(i), 100 * i, i + 0.5};
}

class TableWindow : public ::testing::Test {
 protected:
  // The table lives in globals that outlast a test, so the standard count and the rows are set
  // afresh each time.
  void SetUp() override {
    ScriptReset();
    gStandard = 0;
    Fill(3);
  }
};

TEST_F(TableWindow, ShowsAtMostTheRowsThatFitAndTheCount) {
  struct Case {
    int count, top, shown;
  };
  // Data starts three rows below top and ends at row 22, above the count line. From top 15 that
  // leaves rows 18 to 22, five in all; from top 9, rows 12 to 22, eleven, so the twelfth row is
  // not shown.
  for (Case c : {Case{7, 15, 5}, Case{7, 9, 7}, Case{12, 9, 11}, Case{12, 15, 5}, Case{0, 15, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " rows from row " << c.top);
    ScriptReset();
    Fill(c.count);
    DrawTableWindow(kTable, c.top);
    EXPECT_EQ(TextAt(4, c.top + 1, 10), " №│ Назван");
    EXPECT_EQ(TextAt(4, c.top + 2, 3), "──┼");
    std::string countLine = " Существует " + std::to_string(c.count) + " строк ";
    EXPECT_TRUE(ShowsAt(6, 23, countLine));
    for (int i = 1; i <= c.shown; ++i) {
      EXPECT_EQ(TextAt(4, c.top + 2 + i, 3), std::to_string(i) + (i < 10 ? " │" : "│"));
      EXPECT_EQ(TextAt(7, c.top + 2 + i, 10), "Строка " + std::to_string(i) + (i < 10 ? "  " : " "));
    }
    int firstBlankRow = c.top + 3 + c.shown;
    // When the rows fill the window, the next row is 23, which holds the count line and is not
    // blank.
    if (firstBlankRow < 23) {
      EXPECT_EQ(TextAt(4, firstBlankRow, 10), std::string(10, ' '));
    }
    EXPECT_EQ(FgAt(4, c.top + 1), 10);
    EXPECT_EQ(BgAt(4, c.top + 1), 1);
  }
}

TEST_F(TableWindow, RowCellsFollowTheirColumns) {
  gRows[2].hours = 0;
  DrawTableWindow(kTable);
  EXPECT_TRUE(ShowsAt(4, 18, "1 │Строка 1            │1    │100     │1.50    "));
  EXPECT_TRUE(ShowsAt(33, 19, "│нет"));
}

TEST_F(TableWindow, AdditionalRowsAreYellowWithTheirSuffix) {
  // Rows 1 and 2 are now standard and row 3 is additional; with the default top they stand on
  // screen rows 18 to 20.
  gStandard = 2;
  DrawTableWindow(kTableWithStandardRows);
  EXPECT_EQ(FgAt(4, 19), 10);
  EXPECT_TRUE(ShowsAt(7, 19, "Строка 2 "));
  EXPECT_EQ(FgAt(4, 20), 14);
  EXPECT_TRUE(ShowsAt(7, 20, "Строка 3 (доп)"));
}

// A cell too long for its column (a value read from a file) ends in ">"
// before the next column, the last one at the frame, as report cells do;
// the other cells stay as they are.
TEST_F(TableWindow, LongCellsEndInAMarkBeforeTheNextColumn) {
  gCount = 1;
  gRows[1].name = std::string(255, 'W');
  // Written out, this has 309 digits before the point, while the last column has only cells 43 to
  // 77.
  gRows[1].price = 1e308;
  DrawTableWindow(kTable);
  EXPECT_TRUE(ShowsAt(4, 18, "1 │" + std::string(19, 'W') + ">│1    │100     │1000"));
  EXPECT_TRUE(ShowsAt(76, 18, "0>║"));
  EXPECT_TRUE(ShowsAt(1, 19, "  ║")) << "nothing wrapped onto the next row";
}

TEST_F(TableWindow, PromptColumnIsOneBlankAfterTheQuestionMark) {
  struct Case {
    std::string_view question;
    int column;
  };
  // A longer question starts further left, so the field moves by only half the added length: 24
  // characters, trailing blanks included, give column 50, and 28 give 52.
  for (Case c : {Case{"Введите номер должности?    "_cp, 52}, Case{"Введите номер лампы?    "_cp, 50},
                 Case{"Введите номер оборудования?    "_cp, 53}, Case{"Введите номер сооружения?    "_cp, 52}})
    EXPECT_EQ(RowPromptColumn(c.question), c.column) << Utf8(c.question);
}

TEST_F(TableWindow, ViewShowsTheEnlargedTableAndSwallowsTypedAheadKeys) {
  Fill(7);
  // One key would close the view; the other two must be consumed too, or they would reach whatever
  // reads keys next.
  ScriptKeys({'a', 'b', kKeyEnter});
  RunTableView(kTable);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_TRUE(ShowsAt(2, 25, "Нажмите любую клавишу для продолжения"));
  EXPECT_TRUE(ShowsAt(4, 10, " №│"));
  EXPECT_TRUE(ShowsAt(4, 18, "7 │"));
  EXPECT_EQ(gCount, 7);
}

TEST_F(TableWindow, EditAsksForARowInRangeThenEditsItsFields) {
  // 0 and 4 are outside 1..3: the prompt reopens empty until 2 is given.
  ScriptText("0\r4\r2\r");
  ScriptExtended(kScanHome);
  ScriptText("Новая \r");       // typed before the old name
  ScriptExtended(kScanDelete);  // "2" deleted, 7 typed
  ScriptText("7\r");
  ScriptKey(kKeyEnter);  // hours kept
  // The price 2.5 is shown with two decimals, so its text "2.50" takes four Deletes.
  ScriptDeletes(4);
  ScriptText("12.5\r");
  RunTableEdit(kTable);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gCount, 3);
  EXPECT_EQ(Utf8(gRows[2].name), "Новая Строка 2");
  EXPECT_EQ(gRows[2].count, 7);
  EXPECT_EQ(gRows[2].hours, 200);
  EXPECT_EQ(gRows[2].price, 12.5);
  EXPECT_EQ(Utf8(gRows[1].name), "Строка 1");
  EXPECT_TRUE(ShowsAt(50, 5, "2")) << "the row number is written back";
  // The editor box shows the new values after its labels.
  EXPECT_TRUE(ShowsAt(6, 5, "Название:Новая Строка 2"));
  EXPECT_TRUE(ShowsAt(6, 6, "  Кол-во:7"));
  EXPECT_TRUE(ShowsAt(6, 8, "    Цена:12.50 "));
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 0 до 999999 рублей"));
}

TEST_F(TableWindow, EditShowsTheRowPrompt) {
  EXPECT_THROW(RunTableEdit(kTable), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(28, 5, "Введите номер строки?"));
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 1 до 3 строки"));
  EXPECT_TRUE(FieldOpenAt(50, 5, 3)) << "the number field starts one blank after the question mark";
  EXPECT_TRUE(ShowsAt(4, 10, " №│")) << "over the enlarged table";
}

TEST_F(TableWindow, EditAndDeleteDoNothingOnAnEmptyTable) {
  gCount = 0;
  RunTableEdit(kTable);  // an empty script: any key read would throw
  RunTableDelete(kTable);
  EXPECT_EQ(gCount, 0);
}

TEST_F(TableWindow, AddAppendsTheNewRowAndEditsIt) {
  // Fill left "Строка 4" in the slot being taken, so the empty name below proves that newRow was
  // copied over it.
  ScriptKeys({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter});  // every field left as shown
  RunTableAdd(kTable);
  EXPECT_EQ(gCount, 4);
  EXPECT_EQ(gRows[4].name, "");
  EXPECT_EQ(gRows[4].count, 1);
  EXPECT_EQ(gRows[4].hours, 0);
  EXPECT_EQ(gRows[4].price, 0.0);
  EXPECT_TRUE(ShowsAt(6, 7, "    Часы:0"));
  EXPECT_TRUE(ShowsAt(6, 8, "    Цена:0.00"));
}

TEST_F(TableWindow, AddToAFullTableIsRefusedWithAnAlert) {
  Fill(kCapacity);
  // The alert waits for one key, which is the only one read.
  ScriptKey('x');
  RunTableAdd(kTable);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gCount, kCapacity);
  EXPECT_EQ(Utf8(gRows[kCapacity].name), "Строка 12");
  EXPECT_TRUE(RowHas(12, "Таблица заполнена, новую строку добавить нельзя"));
  EXPECT_EQ(BgAt(40, 12), 4);
}

TEST_F(TableWindow, DeleteMovesTheLaterRowsUp) {
  ScriptText("2\r");
  RunTableDelete(kTable);
  EXPECT_EQ(gCount, 2);
  EXPECT_EQ(Utf8(gRows[1].name), "Строка 1");
  EXPECT_EQ(Utf8(gRows[2].name), "Строка 3");
  // The count moves along with the name, so the row was shifted as a whole.
  EXPECT_EQ(gRows[2].count, 3);
  EXPECT_EQ(Utf8(gRows[3].name), "Строка 3") << "the former last row stays beyond the count";
}

TEST_F(TableWindow, DeleteAnsweredWithZeroChangesNothing) {
  // The first run stops inside the prompt so that its hint can be read; the second one answers it.
  EXPECT_THROW(RunTableDelete(kTable), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(2, 25, "В пределах от 1 до 3 строки 0 - отмена"));
  ScriptReset();
  ScriptText("0\r");
  RunTableDelete(kTable);
  EXPECT_EQ(gCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Utf8(gRows[i].name), "Строка " + std::to_string(i));
}

TEST_F(TableWindow, DeleteNeverReachesTheStandardRows) {
  gStandard = 2;
  Fill(4);
  // The floor takes the place of zero as the cancelling answer: with two standard rows out of
  // four, 3 and 4 can be deleted, 2 cancels and anything lower is refused.
  ScriptText("1\r2\r");  // 1 is refused, 2 (the last standard row) cancels
  RunTableDelete(kTableWithStandardRows);
  EXPECT_EQ(gCount, 4);
  ScriptText("3\r");
  RunTableDelete(kTableWithStandardRows);
  EXPECT_EQ(gCount, 3);
  EXPECT_EQ(Utf8(gRows[3].name), "Строка 4");
  // With the count equal to the floor nothing can be deleted, and the script is empty, so a prompt
  // would throw.
  gCount = 2;
  RunTableDelete(kTableWithStandardRows);  // no additional row: nothing asked
  EXPECT_EQ(gCount, 2);
}
}  // namespace
