/*
 * Drives a small form of two values, a run item and an exit item with scripted keys, then checks
 * the screen cells and the values left behind. Keys are queued first and RunForm reads them; when
 * the script runs dry it throws KeyScriptExhausted, which freezes the form at the moment it waits
 * for a key. Scripts that end in Esc let RunForm return normally instead. The values sit in
 * file-level variables that SetUp puts back, so no test depends on the one before.
 */
#include "veltarok/sections/form.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "ui/screen.h"

namespace {
int16 gFirst = -1;
Real gSecond = -1.0;
int gRuns = 0;

// Leaves a mark outside every window: only a full redraw removes it.
void Mark() { WriteAt(1, 24, "MARK"); }
// The mark is written during the run, before the form redraws, so finding desktop there afterwards
// proves the full redraw.
void RunAndMark() {
  ++gRuns;
  Mark();
}

// Two values of the test's own, beside the project's.
constexpr StoredValue kFirst = {
    .label = "Первое"_cp, .at = [](ProjectData&, int) { return ValueRef(&gFirst); }, .field = {4, 0, 365}};
constexpr StoredValue kSecond = {
    .label = "Второе"_cp, .at = [](ProjectData&, int) { return ValueRef(&gSecond); }, .field = {8, 0, 9999}};

constexpr std::array<ValueItem, 2> kValues = {{
    {.stored = &kFirst, .unit = " дней"_cp, .hintUnit = "дней"_cp, .afterEdit = Mark},
    {.stored = &kSecond, .unit = " руб"_cp, .hintUnit = "рублей"_cp},
}};
constexpr ValueWindow kWindow = {58, 6, 74, 9, kValues};

void DrawTestScreen() {
  DrawSectionScreen("ТЕСТОВАЯ ФОРМА"_cp, [] { DrawValueWindow(kWindow); });
}

// The value items number their values from 1. The four items take rows 7 to 10 inside the menu
// frame, which spans rows 6 to 11.
constexpr std::array<FormItem, 4> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    {.text = "Действие"_cp, .action = FormAction::Run, .run = RunAndMark},
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};
constexpr FormDescription kForm = {3, 6, 53, 11, kItems, DrawTestScreen, &kWindow};

int HighlightedRow() { return HighlightedMenuRow(28, 7, 10); }

class Form : public ::testing::Test {
 protected:
  // -1 is the undefined state, which the window shows as "X".
  void SetUp() override {
    ScriptReset();
    gFirst = -1;
    gSecond = -1.0;
    gRuns = 0;
  }
};

TEST_F(Form, SectionScreenIsDesktopTitleWindowsAndBlankStatusLine) {
  DrawTestScreen();
  EXPECT_TRUE(ShowsAt(1, 1, "░░░"));
  EXPECT_EQ(FgAt(1, 1), 7);
  EXPECT_EQ(BgAt(1, 1), 1);
  EXPECT_TRUE(ShowsAt(34, 2, "ТЕСТОВАЯ ФОРМА"));
  EXPECT_EQ(BgAt(34, 2), 5);
  EXPECT_EQ(FgAt(34, 2), 15);
  EXPECT_TRUE(ShowsAt(60, 7, "X дней"));
  EXPECT_EQ(FgAt(60, 7), 10);
  EXPECT_TRUE(ShowsAt(58, 6, "╔"));
  EXPECT_EQ(FgAt(58, 6), 14);
  EXPECT_TRUE(ShowsAt(1, 25, std::string(79, ' ')));
  EXPECT_EQ(BgAt(1, 25), 7);
}

// A value from a data file beyond any field's range (1e308 prints 309
// digits) ends at the window's frame in ">", as a report cell does;
// a value that fits is shown whole.
TEST_F(Form, AValueTooLongForTheWindowIsCutAtItsFrame) {
  struct Case {
    Real value;
    const char* shown;  // columns 60-74 of row 8
  };
  // Columns 60 to 73 leave 14 cells for value and unit. "1234567.50 руб" is exactly 14 and fits;
  // "12345678.50 руб" is 15, so 13 characters stay and ">" takes the last cell.
  const Case cases[] = {
      {1e308, "1000000000000>║"},
      {123456789.5, "123456789.50 >║"},
      {12345678.5, "12345678.50 р>║"},
      {1234567.5, "1234567.50 руб║"},
  };
  for (const Case& c : cases) {
    ScriptReset();
    // Set directly, because the field itself would refuse anything above 9999.
    gSecond = c.value;
    DrawTestScreen();
    EXPECT_EQ(TextAt(60, 8, 15), c.shown) << c.value;
    EXPECT_TRUE(ShowsAt(75, 8, "░░")) << "nothing beyond the frame";
    EXPECT_TRUE(ShowsAt(58, 9, "╚═")) << "nor on the rows below";
  }
}

TEST_F(Form, MenuStartsOnItemOneAndShowsTheMovementHint) {
  EXPECT_THROW(RunForm(kForm), KeyScriptExhausted);
  EXPECT_EQ(HighlightedRow(), 7);
  EXPECT_EQ(BgAt(10, 8), 3) << "other items black on cyan";
  EXPECT_TRUE(ShowsAt(2, 25, "Перемещение <клавиши курсора>, подтверждение <Enter>"));
  EXPECT_EQ(FgAt(15, 25), 4) << "the key names in red";
}

TEST_F(Form, EscChoosesTheExitItem) {
  // Moves the bar off item one, so Esc is shown to leave from an item that is not the exit.
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEsc);
  RunForm(kForm);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gRuns, 0);
}

TEST_F(Form, AnEditRedrawsOnlyTheValueWindowAndTheMenuKeepsItsPlace) {
  ScriptKey(kKeyEnter);
  ScriptText("12\r");
  EXPECT_THROW(RunForm(kForm), KeyScriptExhausted);
  EXPECT_EQ(gFirst, 12);
  EXPECT_TRUE(ShowsAt(60, 7, "12 дней   "));
  // Mark ran as the first value's afterEdit; a full redraw following it would have wiped row 24.
  EXPECT_TRUE(ShowsAt(1, 24, "MARK")) << "no full redraw after an edit";
  EXPECT_EQ(HighlightedRow(), 7);
}

TEST_F(Form, ARunItemRedrawsTheWholeScreenAndTheMenuKeepsItsPlace) {
  ScriptExtended(kScanDown);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  EXPECT_THROW(RunForm(kForm), KeyScriptExhausted);
  EXPECT_EQ(gRuns, 1);
  EXPECT_TRUE(ShowsAt(1, 24, "░░░░"));
  EXPECT_EQ(HighlightedRow(), 9);
}

TEST_F(Form, EachOpeningStartsOnItemOneAgain) {
  ScriptExtended(kScanDown);
  ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
  ScriptKey(kKeyEsc);
  RunForm(kForm);
  // The first opening left the bar on item three; with no keys queued, this one stops right after
  // drawing.
  EXPECT_THROW(RunForm(kForm), KeyScriptExhausted);
  EXPECT_EQ(HighlightedRow(), 7);
}
}  // namespace
