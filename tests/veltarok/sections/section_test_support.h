// What the section tests share: the fixture that gives every test a fresh
// project, screen and working directory; the keys that drive a form; the
// screen assertions; and filled record tables.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/project.h"

// A reset project, an empty key script and screen, the built-in viewer,
// and a directory of the test's own for the block files.
class SectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VELTAROK_VIEWER");
    ScriptReset();
    ResetProjectData(gProject);
  }
  ScratchDir scratch_;
};

// From the first item of a menu down to that item, and chosen.
inline void OpenItem(int item) {
  for (int i = 1; i < item; ++i) ScriptExtended(kScanDown);
  ScriptKey(kKeyEnter);
}

inline void ScriptDeletes(int n) {
  for (int i = 0; i < n; ++i) ScriptExtended(kScanDelete);
}

inline void ScriptEnters(int n) {
  for (int i = 0; i < n; ++i) ScriptKey(kKeyEnter);
}

inline std::string Utf8(std::string_view cp866) { return Cp866ToUtf8(cp866); }

// Whether the screen shows the (UTF-8) text from that place on.
inline testing::AssertionResult ShowsAt(int column, int row, std::string_view expected) {
  int cells = 0;
  for (char c : expected) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  std::string shown = TextAt(column, row, cells);
  if (shown == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << column << "," << row << ") shows \"" << shown << "\", not \"" << expected
                                     << "\"";
}

inline bool RowHas(int row, std::string_view utf8) { return RowUtf8(row).find(utf8) != std::string::npos; }

// The row from first to last whose menu bar is highlighted (white on black)
// at that column; 0 when none is.
inline int HighlightedMenuRow(int column, int first, int last) {
  for (int row = first; row <= last; ++row)
    if (BgAt(column, row) == 0 && FgAt(column, row) == 15) return row;
  return 0;
}

// Whether an input field (yellow on green) starts at that place and is
// exactly that many cells wide.
inline testing::AssertionResult FieldOpenAt(int column, int row, int width) {
  auto open = [row](int c) { return c >= 1 && c <= 80 && BgAt(c, row) == 2 && FgAt(c, row) == 14; };
  int shown = 0;
  while (open(column + shown)) ++shown;
  if (shown == width && !open(column - 1)) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure()
                 << "the field at (" << column << "," << row << ") is " << shown << " cells wide, not " << width;
  if (open(column - 1)) failure << ", and it starts further left";
  return failure;
}

// A value item's field as it opens: after set() on a reset project the
// item is chosen, and the form waits in the field at the value's place
// (value n on row top + n) with the hint on the status line. field is the
// initial text padded to the field's width; the rest of the default 14
// cells of the old value are erased.
struct ValueFieldCase {
  int item;
  void (*set)();
  const char* field;
  const char* hint;
};

inline void ExpectValueFieldOpens(void (*form)(), int column, int top, const ValueFieldCase& c) {
  SCOPED_TRACE(testing::Message() << "item " << c.item << " field \"" << c.field << "\"");
  ScriptReset();
  ResetProjectData(gProject);
  c.set();
  OpenItem(c.item);
  EXPECT_THROW(form(), KeyScriptExhausted);
  int row = top + c.item;
  int width = static_cast<int>(std::string_view(c.field).size());
  EXPECT_TRUE(ShowsAt(column, row, c.field));
  EXPECT_TRUE(FieldOpenAt(column, row, width));
  EXPECT_TRUE(ShowsAt(column + width, row, std::string(static_cast<std::size_t>(14 - width), ' ')))
      << "the old value is erased";
  EXPECT_TRUE(ShowsAt(2, 25, c.hint));
}

// A value item entered through its field: on a reset project the field
// opens empty with the hint and its width; then tooBig (when given) is
// refused, typed is taken, stored and shown at the value's place (value n
// on row top + n).
struct ValueEntryCase {
  int item;
  const char* hint;
  int width;
  const char* tooBig;  // nullptr: nothing refused is typed first
  const char* typed;
  Real (*stored)();
  Real expected;
  const char* shown;
};

inline void ExpectValueEntered(void (*form)(), int column, int top, const ValueEntryCase& c) {
  SCOPED_TRACE(testing::Message() << "item " << c.item);
  int row = top + c.item;
  ScriptReset();
  ResetProjectData(gProject);
  OpenItem(c.item);
  EXPECT_THROW(form(), KeyScriptExhausted);
  EXPECT_TRUE(ShowsAt(2, 25, c.hint));
  EXPECT_TRUE(FieldOpenAt(column, row, c.width));
  EXPECT_TRUE(ShowsAt(column, row, std::string(static_cast<std::size_t>(c.width), ' ')))
      << "an undefined value opens empty";

  ScriptReset();
  OpenItem(c.item);
  if (c.tooBig) ScriptText(std::string(c.tooBig) + "\r");
  ScriptText(std::string(c.typed) + "\r");
  ScriptKey(kKeyEsc);
  form();
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(c.stored(), c.expected);
  EXPECT_TRUE(ShowsAt(column, row, c.shown));
}

// A record editor waiting in each of its fields in turn: run() runs the
// screen (or the editor) until the script is out, after prepare(), when
// given, has set the data and scripted the keys that lead into the editor. For field k, after k Enters, the
// frame stands at its corners, the hint is on the status line, and the
// field opens at the column on row firstRow + k with its initial text
// (when one is given) and its width.
struct EditorLayout {
  int left, top, right, bottom;
  int fieldColumn;
  int firstRow = 5;
};

struct EditorFieldCase {
  const char* hint;
  int width;
  const char* initial = nullptr;
};

inline void ExpectEditorFields(const EditorLayout& e, std::initializer_list<EditorFieldCase> fields, void (*run)(),
                               void (*prepare)() = nullptr) {
  int k = 0;
  for (const EditorFieldCase& f : fields) {
    SCOPED_TRACE(testing::Message() << "field " << k + 1 << ": " << f.hint);
    ScriptReset();
    if (prepare) prepare();
    ScriptEnters(k);
    EXPECT_THROW(run(), KeyScriptExhausted);
    EXPECT_TRUE(ShowsAt(e.left, e.top, "╔"));
    EXPECT_TRUE(ShowsAt(e.right, e.bottom, "╝"));
    EXPECT_TRUE(ShowsAt(2, 25, f.hint));
    int row = e.firstRow + k;
    if (f.initial) {
      EXPECT_TRUE(ShowsAt(e.fieldColumn, row, f.initial));
    }
    EXPECT_TRUE(FieldOpenAt(e.fieldColumn, row, f.width));
    ++k;
  }
}

// Rows 1..all named "Машина i", with count i, price 1000 i, power 10 + i,
// efficiency 90, service norm i / 2 and depreciation norm i; the first
// standard ones are standard equipment, the rest additional.
inline void FillEquipment(int standard, int all) {
  gProject.mainEquipmentCount = static_cast<int16>(standard);
  gProject.equipmentCount = static_cast<int16>(all);
  for (int i = 1; i <= all; ++i)
    gProject.equipment[i] = {Utf8ToCp866("Машина " + std::to_string(i)),
                             static_cast<int16>(i),
                             1000.0 * i,
                             10.0 + i,
                             90.0,
                             0.5 * i,
                             1.0 * i};
}

inline std::string EquipmentName(int row) { return Utf8(gProject.equipment[row].name); }

// n lamps in use; every lamp row holds count 10 i and power 0.25 i.
// Lamp row n as the lighting window shows it from column 4 (UTF-8).
inline std::string LampLine(int n, const std::string& count, const std::string& power) {
  std::string number = std::to_string(n);
  return number + std::string(2 - number.size(), ' ') + "│ Лампа - " + number + std::string(11 - number.size(), ' ') +
         "│   " + count + std::string(7 - count.size(), ' ') + "│   " + power + " ";
}

inline void FillLamps(int n) {
  gProject.lampCount = static_cast<int16>(n);
  for (int i = 1; i <= kLampCapacity; ++i) gProject.lamps[i] = {static_cast<int16>(10 * i), 0.25 * i};
}

// Rows 1..n named "Должность i", i persons at a salary of 1000 i.
inline void FillPosts(int n) {
  gProject.positionCount = static_cast<int16>(n);
  for (int i = 1; i <= n; ++i)
    gProject.positions[i] = {std::string("Должность "_cp) + std::to_string(i), i, 1000.0 * i};
}

// Rows 1..n named "Здание i", of 100 i cubic metres at 10 i.
inline void FillStructures(int n) {
  gProject.structureCount = static_cast<int16>(n);
  for (int i = 1; i <= n; ++i)
    gProject.structures[i] = {std::string("Здание "_cp) + std::to_string(i), 100.0 * i, 10.0 * i};
}

// Rows 1..n named "Профессия i" of grade i, the rest zero.
inline void SetProfessions(int n) {
  gProject.professionCount = static_cast<int16>(n);
  for (int i = 1; i <= n; ++i) {
    ProfessionRow& r = gProject.professions[i];
    r = {};
    r.name = Utf8ToCp866("Профессия " + std::to_string(i));
    r.grade = static_cast<int16>(i);
  }
}

// The count line of the windows that list standard and additional rows.
inline std::string EquipmentFooter(int standard, int additional) {
  return " Существует " + std::to_string(standard) + " стандартных типов обрудования  и " + std::to_string(additional) +
         " дополнительных ";
}
